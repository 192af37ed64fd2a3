#pragma once
// Pointer pictures from Windows cursor files (.cur): the picture and its hotspot, ready for the
// window to turn into a system cursor.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaly {

struct CursorImage {
    int Width = 0;
    int Height = 0;
    int HotX = 0;  // the pixel that points, always inside the picture
    int HotY = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, straight alpha, top row first, Width * Height
};

// The format allows no larger pictures; bigger sizes in a file mean it is damaged.
inline constexpr int kMaxCursorSide = 256;

// Reads the cursor file's picture (a BMP with its AND mask, or a PNG) and its hotspot.
// nullopt for a missing, truncated or damaged file, never a read outside the bytes.
std::optional<CursorImage> ParseCursor(std::span<const uint8_t> bytes);
std::optional<CursorImage> LoadCursorFile(const std::string& path);

}  // namespace tessaly
