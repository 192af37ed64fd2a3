/*
 * Owns 16-bit pixel memory and draws one surface onto another. The blits share one path: Place
 * trims the source rectangle and the target to what may be drawn, then a pixel routine gets raw
 * pointers, pitches and the trimmed records. Pictures from files arrive as 32-bit pixels and are
 * converted row by row into memory that Create has sized beforehand.
 */
#include "gfx/Surface.h"

#include <algorithm>
#include <array>
#include <new>

#include "gfx/PixelOps.h"
#include "platform/Picture.h"

namespace tessaly {

namespace {

// Nothing here checks the source range: s may not be wider than pic, and firstRow + s.Height() may
// not exceed the picture's height. Rows of pic lie exactly pic.Width pixels apart, without
// padding.
void ConvertRows(const Picture& pic, int firstRow, CGDISurface& s) {
    const PixelKernels& k = ActiveKernels();
    for (int y = 0; y < s.Height(); ++y)
        k.FromRgb32(s.Row(y), pic.Pixels.data() + static_cast<size_t>(firstRow + y) * pic.Width, s.Width());
}

ClipRecord ClipOf(const CGDISurface& dst) {
    // A clip rectangle set wider than the surface must not let a blit write outside it.
    const CGDISurface::ClipRect& c = dst.Clipper();
    // Both ends are inclusive, hence the - 1: on a surface 640 wide, a clip from -10 to 800
    // becomes 0 to 639.
    return {std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, dst.Width() - 1),
            std::min(c.bottom, dst.Height() - 1)};
}

// Trims the source rectangle (top, left, bottom, right) to the source surface, and to limitWidth x
// limitHeight (a mask's size), then both to dst's clip. False when nothing remains to draw.
bool Place(const CGDISurface& dst, const CGDISurface& src, int x, int y, int top, int left, int bottom,
           int right, float scale, TargetRecord& t, SourceRecord& s, int limitWidth, int limitHeight) {
    if (dst.empty() || src.empty()) return false;
    // The record is ordered left, top, right, bottom, unlike the parameters. Right and bottom are
    // exclusive here, so they are limited to the full width and height, without the - 1 of the
    // clip.
    s = {std::max(left, 0), std::max(top, 0), std::min({right, src.Width(), limitWidth}),
         std::min({bottom, src.Height(), limitHeight})};
    t = {};
    t.x = x;
    t.y = y;
    return ClipperRect(ClipOf(dst), t, s, scale);
}

bool Place(const CGDISurface& dst, const CGDISurface& src, int x, int y, int top, int left, int bottom,
           int right, TargetRecord& t, SourceRecord& s) {
    return Place(dst, src, x, y, top, left, bottom, right, 1.0f, t, s, src.Width(), src.Height());
}

}  // namespace

bool CGDISurface::Create(int width, int height) {
    // The cast wraps large sizes: 65546 becomes 10, while 40000 becomes -25536 and is refused
    // below.
    const int w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
    TranColor = kDefaultKeyColour;
    SelectedFont.reset();
    // Zeroed before anything can fail, so a refused size or a failed allocation leaves an empty
    // surface, not old dimensions over missing memory.
    width_ = height_ = pitch_ = 0;
    clip_ = {};
    if (w <= 0 || h <= 0) {
        pixels_ = {};
        return false;
    }
    // Two bytes per pixel, rounded up to a multiple of 4: width 5 gives (10 + 2) & ~3 = 12, width
    // 6 gives 14 & ~3 = 12. An odd width therefore has one spare pixel at the end of each row, and
    // rows must be stepped by pitch, not width.
    const int pitch = (2 * w + 2) & ~3;
    try {
        pixels_.assign(static_cast<size_t>(pitch / 2) * h, 0);
    } catch (const std::bad_alloc&) {
        pixels_ = {};
        return false;
    }
    width_ = w;
    height_ = h;
    pitch_ = pitch;
    clip_ = {0, 0, w - 1, h - 1};
    return true;
}

bool CGDISurface::Read(const std::string& file) {
    std::optional<Picture> pic = LoadPicture(file);
    // Create resets the key colour, clip rectangle and font, so they have to be set after a
    // successful read, not before.
    if (!pic || !Create(pic->Width, pic->Height)) return false;
    ConvertRows(*pic, 0, *this);
    return true;
}

// Also puts the key colour and clip rectangle back to their defaults and lets go of the selected
// font.
void CGDISurface::Release() {
    *this = CGDISurface();
}

void CGDISurface::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
}

void CGDISurface::FillColor(int red, int green, int blue) {
    GDIMemset(ptr(), pixels_.size(), color32_16(red, green, blue));
}

void CGDISurface::SetClipper(int left, int top, int right, int bottom) {
    // Stored as given, even beyond the surface; ClipOf cuts it to the surface at each blit.
    clip_ = {left, top, right, bottom};
}

uint16_t CGDISurface::mGDIGetPixel(int x, int y) const {
    // Outside the picture reads as black rather than past the pixel memory.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return GDIGetPixel(ptr(), pitch_, x, y);
}

void CGDISurface::Blt(const CGDISurface& src, int x, int y) {
    BltClip(src, x, y, 0, 0, src.Height(), src.Width());
}

void CGDISurface::BltClip(const CGDISurface& src, int x, int y, int top, int left, int bottom, int right) {
    TargetRecord t;
    SourceRecord s;
    if (!Place(*this, src, x, y, top, left, bottom, right, t, s)) return;
    // The key colour comes from the source surface; the target's own TranColor plays no part.
    GDIBlt_16(ptr(), pitch_, t, src.ptr(), src.pitch(), s.left, s.top, src.TranColor);
}

void CGDISurface::FastBlt(const CGDISurface& src, int x, int y) {
    FastBltClip(src, x, y, 0, 0, src.Height(), src.Width());
}

void CGDISurface::FastBltClip(const CGDISurface& src, int x, int y, int top, int left, int bottom,
                              int right) {
    TargetRecord t;
    SourceRecord s;
    if (!Place(*this, src, x, y, top, left, bottom, right, t, s)) return;
    // No key colour is passed, so the source's TranColor has no effect on this blit.
    GDIBltFast_16(ptr(), pitch_, t, src.ptr(), src.pitch(), s.left, s.top);
}

void CGDISurface::BltZoom(const CGDISurface& src, int x, int y, int bottom, int right, float scale) {
    // An exact 1.0 needs no scaling and takes the ordinary keyed blit.
    if (scale == 1.0f) {
        BltClip(src, x, y, 0, 0, bottom, right);
        return;
    }
    TargetRecord t;
    SourceRecord s;
    if (!Place(*this, src, x, y, 0, 0, bottom, right, scale, t, s, src.Width(), src.Height())) return;
    GDIBltZoom_16(ptr(), pitch_, t, src.ptr(), src.pitch(), s, src.TranColor);
}

void CGDISurface::EffectBlt(const CGDISurface& src, int mode, int x, int y, int amount) {
    EffectBltClip(src, x, y, amount, 0, 0, src.Height(), src.Width(), mode);
}

void CGDISurface::EffectBltClip(const CGDISurface& src, int x, int y, int amount, int top, int left,
                                int bottom, int right, int mode) {
    // Checked first because the choice below would treat any other number as subtractive.
    if (mode < 0 || mode > 2) return;
    TargetRecord t;
    SourceRecord s;
    if (!Place(*this, src, x, y, top, left, bottom, right, t, s)) return;
    auto* blend = mode == 0 ? GDIAlphaBlend_16 : mode == 1 ? GDIAdditive_16 : GDISubitive_16;
    blend(ptr(), pitch_, t, src.ptr(), src.pitch(), s.left, s.top, src.TranColor, amount, ActiveKernels());
}

void CGDISurface::EffectBltClipAlpha(const CGDISurface& src, int x, int y, int top, int left, int bottom,
                                     int right, const CGDISurface& mask, int level) {
    TargetRecord t;
    SourceRecord s;
    // A mask smaller than the source limits the blend to where both exist.
    if (mask.empty() ||
        !Place(*this, src, x, y, top, left, bottom, right, 1.0f, t, s, mask.Width(), mask.Height())) {
        return;
    }
    GDIAlphaBlendByAlphaChannel2_16(ptr(), pitch_, t, src.ptr(), src.pitch(), s.left, s.top, mask.ptr(),
                                    mask.pitch(), level);
}

void CGDISurface::EffectBltClipAlpha2(const CGDISurface& src, int x, int y, int top, int left, int bottom,
                                      int right, const CGDISurface& mask) {
    // Level 32 of 32 leaves the mask's own opacity unchanged.
    EffectBltClipAlpha(src, x, y, top, left, bottom, right, mask, 32);
}

bool LoadImageBands(const std::string& file, CGDISurface* s1, CGDISurface* s2, CGDISurface* s3,
                    CGDISurface* s4, int n) {
    if (n < 2 || n > 4) return false;
    std::optional<Picture> pic = LoadPicture(file);
    if (!pic) return false;
    // Rounds down: a picture 100 high cut in 3 gives bands of 33 rows, and the last row is not
    // used.
    const int h = pic->Height / n;
    CGDISurface* bands[4] = {s1, s2, s3, s4};
    for (int b = 0; b < n; ++b) {
        // A null surface, or one that cannot be created, is passed over; the remaining bands keep
        // their places in the picture and are still filled.
        if (bands[b] && bands[b]->Create(pic->Width, h)) ConvertRows(*pic, b * h, *bands[b]);
    }
    return true;
}

bool SaveSurfacePng(const CGDISurface& s, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height && y < s.Height(); ++y) {
        const uint16_t* row = s.Row(y);
        for (int x = 0; x < width && x < s.Width(); ++x) {
            const uint32_t v = row[x];
            // Each 5-bit channel is widened to 8 bits by repeating its top three bits below it, so
            // the full range is reached: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0
            // stays 0.
            const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            rgb[static_cast<size_t>(y) * width + x] =
                (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
        }
    }
    return SavePng(path, rgb.data(), width, height, width);
}

}  // namespace tessaly
