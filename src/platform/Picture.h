#pragma once
// Picture files: BMP, GIF and JPEG in, PNG out (screenshots).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaly {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, top row first, Width * Height
};

// A damaged or hostile file must not exhaust memory: what a file declares is checked against these
// before any pixel memory is taken. No side may be longer than kMaxPictureSide, and the pixels a file
// makes us hold (the picture, and for a GIF also the frame that is decoded) must stay within
// kMaxPicturePixels (a 4096 x 4096 picture); larger files are not read at all.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = uint64_t{4096} * 4096;
inline constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;

// Loads a BMP, GIF or JPEG file, told by its first bytes whatever its name says (only the first
// picture of a GIF); nullopt when the file is missing, of another kind, damaged or too large.
std::optional<Picture> LoadPicture(const std::string& path);
std::optional<Picture> DecodePicture(std::span<const uint8_t> bytes);

// Writes 0x00RRGGBB pixels (rowPixels per row) as a PNG file.
bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int rowPixels);

}  // namespace tessaly
