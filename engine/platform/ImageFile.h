#pragma once
// Picture files read without a renderer: the size of a texture for the headless back end, and the
// pixels of a screenshot for tests that compare what was drawn.

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

struct ImageRgba
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, 4 bytes per pixel

    // 0xRRGGBBAA of the pixel; 0 outside the picture.
    uint32_t Pixel(int x_, int y_) const;
};

class ImageFile
{
public:
    // Decodes a PNG (or any format the image library reads) into RGBA bytes.
    static bool ReadRgba(const std::string& path_, ImageRgba& image_, std::string& error_);
    // The size only: read from a PNG's header without decoding, other formats are decoded.
    static bool ReadSize(const std::string& path_, int& width_, int& height_, std::string& error_);
};

} // namespace engine
