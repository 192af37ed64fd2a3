#pragma once
// Pictures in memory while the generator works on them: straight (not premultiplied) 0xAARRGGBB.
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::mkcontent {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // top row first, Width * Height

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

inline constexpr uint32_t kKeyColour = 0xFFFF00FF;  // magenta: transparent in keyed pictures

inline uint8_t A(uint32_t c) {
    return c >> 24;
}
inline uint8_t R(uint32_t c) {
    return (c >> 16) & 0xFF;
}
inline uint8_t G(uint32_t c) {
    return (c >> 8) & 0xFF;
}
inline uint8_t B(uint32_t c) {
    return c & 0xFF;
}
inline uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
inline uint32_t Rgb(int r, int g, int b) {
    return Argb(255, r, g, b);
}

// Straight-alpha "over" of c onto an opaque backdrop.
uint32_t Over(uint32_t c, uint32_t backdrop);

// Copies src into dst with its top-left at (x, y), alpha-composited; parts outside are dropped.
void Blend(Image& dst, const Image& src, int x, int y);
// The same without blending (rows replaced).
void Paste(Image& dst, const Image& src, int x, int y);
Image Crop(const Image& src, int x, int y, int w, int h);
Image StackVertically(const std::vector<Image>& parts);

// One drawing with transparency becomes a colour band and an opacity band (grey, white opaque).
Image ColourBand(const Image& drawing, uint32_t under = Rgb(0, 0, 0));
Image MaskBand(const Image& drawing);
// Picture band over mask band, the layout the game cuts with its band loader.
Image TwoBand(const Image& drawing);

// A keyed picture: edge pixels are composited onto `backdrop` (the colour the picture will mostly
// be seen on) and pixels below half opacity become the key colour. No opaque pixel may equal the key
// in 5-5-5, so those are nudged.
Image Keyed(const Image& drawing, uint32_t backdrop);

// Flattens transparency onto an opaque colour.
Image Flatten(const Image& drawing, uint32_t backdrop);

// Box-filter downscale by an integer factor (for supersampled drawings).
Image Downscale(const Image& src, int factor);

}  // namespace tessaly::mkcontent
