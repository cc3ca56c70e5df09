#pragma once
// The size of a PNG picture from its first 24 bytes (signature and IHDR chunk), for runs without a
// renderer that still need to lay pictures out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine
{

struct PngSize
{
    int width = 0;
    int height = 0;
};

class PngHeader
{
public:
    static constexpr size_t HEADER_BYTES = 24;

    // Null unless the bytes start a PNG file with a sane IHDR.
    static std::optional<PngSize> Parse(const uint8_t* bytes_, size_t size_);
    static std::optional<PngSize> ReadFile(const std::string& filePath_);
};

} // namespace engine
