#pragma once
// A 16-bit 5-5-5 off-screen picture (top bit unused, then red, green, blue; top row first) with a key
// colour, an inclusive clip rectangle and the blits every scene draws with.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessaly {

class Font;

inline constexpr int kDefaultKeyColour = 0x7C1F;  // magenta

class CGDISurface {
public:
    CGDISurface() = default;
    CGDISurface(const CGDISurface&) = delete;
    CGDISurface& operator=(const CGDISurface&) = delete;
    CGDISurface(CGDISurface&&) noexcept = default;
    CGDISurface& operator=(CGDISurface&&) noexcept = default;

    // New pixel memory of that size, cleared to black; key colour and clip rectangle reset; the
    // selected font is dropped. Sizes are taken as 16-bit values like the file formats hold them.
    bool Create(int width, int height);
    // Loads a BMP, GIF or JPEG file at its own size. False (and the surface unchanged) when the file
    // gives no picture.
    bool Read(const std::string& file);
    // Gives up the pixel memory: the surface is empty again (0 x 0, draws nothing).
    void Release();

    void Clear();
    void FillColor(int red, int green, int blue);
    void SetClipper(int left, int top, int right, int bottom);  // inclusive
    uint16_t mGDIGetPixel(int x, int y) const;

    // Source rectangles are top, left, bottom, right with bottom and right exclusive; (x, y) is
    // where the source's top-left pixel would land.
    void Blt(const CGDISurface& src, int x, int y);
    void BltClip(const CGDISurface& src, int x, int y, int top, int left, int bottom, int right);
    void FastBlt(const CGDISurface& src, int x, int y);
    void FastBltClip(const CGDISurface& src, int x, int y, int top, int left, int bottom, int right);
    void BltZoom(const CGDISurface& src, int x, int y, int bottom, int right, float scale);
    // mode 0 alpha blend by amount, 1 additive, 2 subtractive; other modes draw nothing.
    void EffectBlt(const CGDISurface& src, int mode, int x, int y, int amount);
    void EffectBltClip(const CGDISurface& src, int x, int y, int amount, int top, int left, int bottom, int right,
                       int mode);
    // Blends through the per-pixel opacity of mask (same size and pitch as src) times level / 32.
    void EffectBltClipAlpha(const CGDISurface& src, int x, int y, int top, int left, int bottom, int right,
                            const CGDISurface& mask, int level);
    void EffectBltClipAlpha2(const CGDISurface& src, int x, int y, int top, int left, int bottom, int right,
                             const CGDISurface& mask);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int pitch() const { return pitch_; }  // bytes per row: 2 * Width rounded up to a multiple of 4
    int rowPixels() const { return pitch_ / 2; }
    bool empty() const { return pixels_.empty(); }
    uint16_t* ptr() { return pixels_.empty() ? nullptr : pixels_.data(); }
    const uint16_t* ptr() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * rowPixels(); }
    const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * rowPixels(); }

    struct ClipRect {
        int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    };
    const ClipRect& Clipper() const { return clip_; }

    int TranColor = kDefaultKeyColour;

    // The font selected on this surface for text drawing (null: none selected yet).
    std::shared_ptr<const Font> SelectedFont;

private:
    std::vector<uint16_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    ClipRect clip_;
};

// Cuts one picture file into n (2..4) stacked bands of height H / n, copied opaquely into the given
// surfaces in order (surfaces 3 and 4 only when n needs them). False when the file gives no picture.
bool LoadImageBands(const std::string& file, CGDISurface* s1, CGDISurface* s2, CGDISurface* s3,
                    CGDISurface* s4, int n);

// Writes the surface's top-left width x height pixels as a PNG (parts outside it black).
bool SaveSurfacePng(const CGDISurface& s, int width, int height, const std::string& path);

}  // namespace tessaly
