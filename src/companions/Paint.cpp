/*
 * Paints smooth-edged shapes and text onto a surface of 5-5-5 pixels. A shape is measured as a
 * distance from the pixel's centre to its edge, the distance becomes a coverage, Alpha turns
 * coverage into 0..255, and BlendPixel mixes the colour with what is already there. Order
 * therefore matters: later shapes lie over earlier ones. Writer measures and draws with the font
 * selected on the surface, so Use comes before its other methods.
 */
#include "companions/Paint.h"

#include <algorithm>
#include <cmath>

namespace tessaly::companion {

namespace {

// Repeating the top bits in the low ones stretches 0..31 over the full 0..255: 31 gives 248 | 7 =
// 255, where a plain shift would stop at 248.
int Expand5(int v) {
    return (v << 3) | (v >> 2);
}

// Signed distance from (px, py) to the edge of a rounded rectangle: negative inside.
double RoundRectDistance(const Box& b, double radius, double px, double py) {
    const double hx = b.w / 2, hy = b.h / 2;
    // A radius above half the shorter side is cut to it, which gives fully round ends.
    const double r = std::clamp(radius, 0.0, std::min(hx, hy));
    // The absolute value folds the four corners into one; qx and qy are then measured from the
    // centre of that corner's arc. At the middle of a 20 x 10 box with radius 5 they are -5 and 0,
    // and the result is -5.
    const double qx = std::fabs(px - (b.x + hx)) - (hx - r);
    const double qy = std::fabs(py - (b.y + hy)) - (hy - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// Calls paint(x, y, coverage 0..1) for the pixels of the box (grown by margin) inside the surface.
template <typename Fn>
void ForPixels(CGDISurface& s, const Box& b, double margin, Fn&& paint) {
    // The start is rounded down and the end, which is exclusive, up, so partly covered pixels are
    // visited. paint gets just the coordinates; its callers work out the coverage themselves.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y - margin)));
    const int x1 = std::min(s.Width(), static_cast<int>(std::ceil(b.x + b.w + margin)));
    const int y1 = std::min(s.Height(), static_cast<int>(std::ceil(b.y + b.h + margin)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            paint(x, y);
    }
}

int Alpha(double coverage, int alpha) {
    return static_cast<int>(std::lround(std::clamp(coverage, 0.0, 1.0) * alpha));
}

}  // namespace

Rgb Rgb::Mix(Rgb o, double t) const {
    // t = 0 keeps this colour and t = 1 gives the other; t is not clamped here.
    auto m = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {m(R, o.R), m(G, o.G), m(B, o.B)};
}

Rgb CategoryColour(int category) {
    constexpr Rgb kColours[] = {palette::kCoral, palette::kPlum, palette::kTeal, palette::kSky,
                                palette::kAmber};
    // Any other number, such as the -1 of the age test, gets slate.
    return category >= 0 && category < 5 ? kColours[category] : palette::kSlate;
}

void BlendPixel(CGDISurface& s, int x, int y, Rgb c, int alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    uint16_t& d = s.Row(y)[x];
    const int a = std::min(alpha, 255);
    const int dr = Expand5((d >> 10) & 31), dg = Expand5((d >> 5) & 31), db = Expand5(d & 31);
    // Adding 127 before the division rounds instead of cutting: white over black at alpha 128
    // gives 32767 / 255 = 128.
    const int r = dr + ((c.R - dr) * a + 127) / 255, g = dg + ((c.G - dg) * a + 127) / 255,
              b = db + ((c.B - db) * a + 127) / 255;
    // Adding 4 rounds to the nearest of the 32 steps; 255 would come out as 32 and spill into the
    // next channel, hence the clamp.
    auto to5 = [](int v) { return std::clamp((v + 4) >> 3, 0, 31); };
    d = static_cast<uint16_t>((to5(r) << 10) | (to5(g) << 5) | to5(b));
}

void FillRect(CGDISurface& s, int x, int y, int w, int h, Rgb c, int alpha) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(s.Width(), x + w), y1 = std::min(s.Height(), y + h);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx)
            BlendPixel(s, xx, yy, c, alpha);
    }
}

void FillRoundRect(CGDISurface& s, Box b, double radius, Rgb top, Rgb bottom, int alpha) {
    // An empty box has to stop here, since the gradient below divides by b.h.
    if (b.w <= 0 || b.h <= 0) return;
    ForPixels(s, b, 1, [&](int x, int y) {
        const double d = RoundRectDistance(b, radius, x + 0.5, y + 0.5);
        if (d >= 0.5) return;
        const double t = std::clamp((y + 0.5 - b.y) / b.h, 0.0, 1.0);
        // Coverage falls from 1 to 0 across one pixel around the edge: d = 0.1 gives 0.4, so alpha
        // 255 becomes 102.
        BlendPixel(s, x, y, top.Mix(bottom, t), Alpha(0.5 - d, alpha));
    });
}

void StrokeRoundRect(CGDISurface& s, Box b, double radius, double width, Rgb c, int alpha) {
    if (b.w <= 0 || b.h <= 0) return;
    ForPixels(s, b, 1, [&](int x, int y) {
        const double d = RoundRectDistance(b, radius, x + 0.5, y + 0.5);
        const double inside = std::clamp(0.5 - d, 0.0, 1.0);
        // The ring is the shape minus the same shape shrunk by width. With width 2, d = -1 gives 1
        // - 0 and is painted, while d = -3 gives 1 - 1 and is left alone.
        const double inner = std::clamp(0.5 - (d + width), 0.0, 1.0);
        BlendPixel(s, x, y, c, Alpha(inside - inner, alpha));
    });
}

void FillDisc(CGDISurface& s, double cx, double cy, double radius, Rgb c, int alpha) {
    const Box b{cx - radius, cy - radius, 2 * radius, 2 * radius};
    ForPixels(s, b, 1, [&](int x, int y) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
        BlendPixel(s, x, y, c, Alpha(0.5 - d, alpha));
    });
}

void StrokeLine(CGDISurface& s, double x0, double y0, double x1, double y1, double width, Rgb c, int alpha) {
    const double half = width / 2;
    const Box b{std::min(x0, x1) - half, std::min(y0, y1) - half, std::abs(x1 - x0) + width,
                std::abs(y1 - y0) + width};
    // A line whose ends coincide has length2 = 0; t then stays 0 and a round dot is drawn.
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    ForPixels(s, b, 1, [&](int x, int y) {
        const double px = x + 0.5 - x0, py = y + 0.5 - y0;
        // The distance to the segment, its ends rounded.
        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(px - t * dx, py - t * dy) - half;
        BlendPixel(s, x, y, c, Alpha(0.5 - d, alpha));
    });
}

void DropShadow(CGDISurface& s, Box b, double radius, int alpha) {
    constexpr double kDx = 1.5, kDy = 2.5, kBlur = 3.0;
    const Box moved{b.x + kDx, b.y + kDy, b.w, b.h};
    ForPixels(s, moved, kBlur + 1, [&](int x, int y) {
        const double d = RoundRectDistance(moved, radius, x + 0.5, y + 0.5);
        // The inside is covered by the panel; only the soft rim shows.
        if (d < -kBlur) return;
        // t runs from 1 at kBlur inside the edge to 0 at kBlur outside. The smooth curve below
        // keeps 0.5 at the edge itself, so the default alpha 70 gives 35 there.
        const double t = std::clamp((kBlur - d) / (2 * kBlur), 0.0, 1.0);
        BlendPixel(s, x, y, palette::kNight, Alpha(t * t * (3 - 2 * t), alpha));
    });
}

void Panel(CGDISurface& s, Box b, double radius, Rgb fill, Rgb outline) {
    DropShadow(s, b, radius);
    // Flat: a gentle gradient falls into uneven steps of the 5-5-5 channels and shows as tinted bands.
    FillRoundRect(s, b, radius, fill);
    StrokeRoundRect(s, b, radius, 2.0, outline);
}

void BrandMark(CGDISurface& s, double cx, double cy, double tile) {
    const double gap = tile * 0.18, r = tile * 0.28;
    const Rgb colours[4] = {palette::kTeal, palette::kSun, palette::kCoral, palette::kSky};
    for (int i = 0; i < 4; ++i) {
        // Even i go left and i below 2 go above the centre. With tile 10 the gap is 1.8, so the
        // columns start at cx - 10.9 and cx + 0.9.
        const double x = cx + (i % 2 == 0 ? -gap / 2 - tile : gap / 2);
        const double y = cy + (i / 2 == 0 ? -gap / 2 - tile : gap / 2);
        if (i < 3) {
            const Box b{x, y, tile, tile};
            FillRoundRect(s, b, r, colours[i].Lighter(0.15), colours[i].Darker(0.05));
            StrokeRoundRect(s, b, r, 1.5, palette::kInk);
            continue;
        }
        // The fourth tile stands on its corner: measured in coordinates turned by 45 degrees.
        const double tx = x + tile / 2, ty = y + tile / 2, k = std::sqrt(0.5);
        // The smaller side keeps the turned tile within its place: its rounded corners reach about
        // 0.48 of a tile from the centre.
        const Box local{-tile * 0.42, -tile * 0.42, tile * 0.84, tile * 0.84};
        ForPixels(s, {x - 2, y - 2, tile + 4, tile + 4}, 1, [&](int px, int py) {
            const double dx = px + 0.5 - tx, dy = py + 0.5 - ty;
            const double d = RoundRectDistance(local, r, (dx + dy) * k, (dy - dx) * k);
            const double fill = std::clamp(0.5 - d, 0.0, 1.0);
            const double inner = std::clamp(0.5 - (d + 1.5), 0.0, 1.0);
            BlendPixel(s, px, py, colours[3], Alpha(fill, 255));
            BlendPixel(s, px, py, palette::kInk, Alpha(fill - inner, 255));
        });
    }
}

void Writer::Use(CGDISurface& s, int slot, int height) {
    SelectFont(fonts_, s, slot, height);
}

void Writer::At(CGDISurface& s, std::string_view text, int x, int y, Rgb c) const {
    DrawTextAt(s, text, x, y, c.TextColour());
}

void Writer::Centred(CGDISurface& s, std::string_view text, Box b, Rgb c) const {
    // Text larger than the box hangs over equally on both sides.
    const TextRect r = MeasureText(text, s);
    const int x = static_cast<int>(std::lround(b.x + (b.w - r.right) / 2));
    const int y = static_cast<int>(std::lround(b.y + (b.h - r.bottom) / 2));
    DrawTextAt(s, text, x, y, c.TextColour());
}

void Writer::RightAligned(CGDISurface& s, std::string_view text, int right, int y, Rgb c) const {
    DrawTextAt(s, text, right - Width(s, text), y, c.TextColour());
}

std::string Writer::Fit(CGDISurface& s, std::string_view text, int maxWidth) const {
    if (Width(s, text) <= maxWidth) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    // Each pass drops one whole UTF-8 character, stepping back over continuation bytes (10xxxxxx)
    // so that none is split: "n\xC3\xA9" becomes "n". If nothing fits, the ellipsis alone is
    // returned, even when it is wider than maxWidth.
    std::string cut(text);
    while (!cut.empty()) {
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.erase(end);
        if (Width(s, cut + std::string(kEllipsis)) <= maxWidth) break;
    }
    return cut + std::string(kEllipsis);
}

}  // namespace tessaly::companion
