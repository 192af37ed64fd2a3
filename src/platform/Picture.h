#pragma once
// Picture files: BMP, GIF and JPEG in, PNG out (screenshots).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, top row first, Width * Height
};

// Pictures larger than this on a side are refused (a damaged or hostile file must not exhaust memory).
inline constexpr int kMaxPictureSide = 8192;

// Loads a BMP, GIF or JPEG file; nullopt when the file is missing, not a picture, damaged or too large.
std::optional<Picture> LoadPicture(const std::string& path);

// Writes 0x00RRGGBB pixels (rowPixels per row) as a PNG file.
bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int rowPixels);

}  // namespace tessaly
