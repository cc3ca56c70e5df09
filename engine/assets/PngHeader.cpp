/*
 * Gets a picture's width and height from fixed positions at the start of a PNG, without decoding
 * pixels. ReadFile loads just that prefix and leaves all validation to Parse.
 */
#include "engine/assets/PngHeader.h"

#include <cstring>
#include <fstream>

namespace engine
{

namespace
{

uint32_t ReadBigEndian(const uint8_t* bytes_)
{
    // Each byte is widened to unsigned before shifting, because a promoted int shifted by 24 could
    // run into its sign bit. Bytes 00 00 01 00 give 256.
    return (uint32_t{bytes_[0]} << 24) | (uint32_t{bytes_[1]} << 16) | (uint32_t{bytes_[2]} << 8) |
           uint32_t{bytes_[3]};
}

} // namespace

std::optional<PngSize> PngHeader::Parse(const uint8_t* bytes_, size_t size_)
{
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!bytes_ || size_ < HEADER_BYTES || std::memcmp(bytes_, signature, sizeof signature) != 0)
        return std::nullopt;
    // The first chunk must be IHDR, 13 bytes long.
    if (ReadBigEndian(bytes_ + 8) != 13 || std::memcmp(bytes_ + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Width starts at offset 16, after 8 signature bytes, 4 of chunk length and 4 of chunk type.
    const uint32_t width = ReadBigEndian(bytes_ + 16);
    const uint32_t height = ReadBigEndian(bytes_ + 20);
    // The format caps both at 2^31 - 1 and forbids zero.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngSize> PngHeader::ReadFile(const std::string& filePath_)
{
    std::ifstream file(filePath_, std::ios::binary);
    uint8_t bytes[HEADER_BYTES];
    if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return std::nullopt;
    return Parse(bytes, sizeof bytes);
}

} // namespace engine
