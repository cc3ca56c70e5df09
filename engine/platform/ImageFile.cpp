/*
 * Reads picture files into plain memory or just finds their size. ReadRgba decodes through
 * SDL_image and packs the rows without gaps; ReadSize tries the PNG header first and falls back to
 * a full decode. On failure both return false with a reason in error_ and leave the caller's size
 * and pixels untouched.
 */
#include "engine/platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>

namespace engine
{

uint32_t ImageRgba::Pixel(int x_, int y_) const
{
    if (x_ < 0 || y_ < 0 || x_ >= width || y_ >= height)
        return 0;
    // The cast makes the whole product size_t, so large pictures do not overflow int. In a picture
    // 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y_) * width + x_) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool ImageFile::ReadRgba(const std::string& path_, ImageRgba& image_, std::string& error_)
{
    SDL_Surface* loaded = IMG_Load(path_.c_str());
    if (loaded == nullptr)
    {
        error_ = IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which Pixel relies on.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
    {
        error_ = SDL_GetError();
        return false;
    }
    image_.width = converted->w;
    image_.height = converted->h;
    image_.rgba.resize(static_cast<size_t>(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y)
    {
        // Copied row by row because pitch, the distance between surface rows, may be larger than
        // the width * 4 bytes of pixels.
        std::memcpy(&image_.rgba[static_cast<size_t>(y) * converted->w * 4],
                    static_cast<const uint8_t*>(converted->pixels) +
                        static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool ImageFile::ReadSize(const std::string& path_, int& width_, int& height_, std::string& error_)
{
    std::ifstream file(path_, std::ios::binary);
    if (!file)
    {
        error_ = "cannot open the file";
        return false;
    }
    // PNG: 8-byte signature, then the IHDR chunk (length, "IHDR", width, height; big-endian).
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes or without this signature is left to the decoder below.
    if (file.gcount() == sizeof header && std::memcmp(header, SIGNATURE, 8) == 0 &&
        std::memcmp(header + 12, "IHDR", 4) == 0)
    {
        const auto be32 = [&](int at)
        {
            return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
                   (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
        };
        // The width follows 8 signature bytes, 4 of length and 4 of chunk type; bytes 00 00 05 00
        // read as 1280.
        const uint32_t w = be32(16);
        const uint32_t h = be32(20);
        // The upper bound keeps the casts to int below from overflowing.
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
        {
            error_ = "PNG header with an impossible size";
            return false;
        }
        width_ = static_cast<int>(w);
        height_ = static_cast<int>(h);
        return true;
    }
    SDL_Surface* loaded = IMG_Load(path_.c_str());
    if (loaded == nullptr)
    {
        error_ = IMG_GetError();
        return false;
    }
    width_ = loaded->w;
    height_ = loaded->h;
    SDL_FreeSurface(loaded);
    return true;
}

} // namespace engine
