/*
 * Works pixel by pixel on pictures in memory: compositing, copying, splitting into colour and
 * opacity bands, keying and shrinking. Blend and Paste change the destination they are given,
 * while the other picture functions return a new image and leave their input alone. Keyed and
 * Flatten mix through Over, which needs a solid backdrop; Blend uses OverAlpha, because its
 * destination may be transparent too. TwoBand is built from ColourBand, MaskBand and
 * StackVertically, which in turn relies on Paste.
 */
#include "mkcontent/Image.h"

#include <algorithm>

namespace tessaly::mkcontent {

// The backdrop's own alpha is ignored and the result is always opaque. Adding 127 rounds to
// nearest: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
uint32_t Over(uint32_t c, uint32_t backdrop) {
    int a = A(c);
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return Rgb(mix(R(c), R(backdrop)), mix(G(c), G(backdrop)), mix(B(c), B(backdrop)));
}

namespace {

// Straight-alpha source-over of two possibly transparent colours.
uint32_t OverAlpha(uint32_t s, uint32_t d) {
    int sa = A(s), da = A(d);
    // These two exits return a colour unchanged. Past them sa is at least 1, so oa, the divisor
    // below, cannot be zero.
    if (sa == 255 || da == 0) return s;
    if (sa == 0) return d;
    int oa = sa + da * (255 - sa) / 255;
    auto ch = [&](int sc, int dc) { return (sc * sa + dc * da * (255 - sa) / 255 + oa / 2) / oa; };
    return Argb(oa, ch(R(s), R(d)), ch(G(s), G(d)), ch(B(s), B(d)));
}

}  // namespace

// x and y may be negative; pixels that fall outside dst are skipped.
void Blend(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.Height) continue;
        for (int sx = 0; sx < src.Width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.Width) continue;
            dst.At(dx, dy) = OverAlpha(src.At(sx, sy), dst.At(dx, dy));
        }
    }
}

// Alpha is copied as well, so a transparent source pixel erases what dst held there.
void Paste(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.Height) continue;
        for (int sx = 0; sx < src.Width; ++sx) {
            int dx = x + sx;
            if (dx >= 0 && dx < dst.Width) dst.At(dx, dy) = src.At(sx, sy);
        }
    }
}

// The result is w x h even where the rectangle leaves src; those pixels stay 0, fully transparent.
// With x = -2 the first two columns are empty.
Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            int sx = x + xx, sy = y + yy;
            if (sx >= 0 && sy >= 0 && sx < src.Width && sy < src.Height) out.At(xx, yy) = src.At(sx, sy);
        }
    }
    return out;
}

// The result is as wide as the widest part, with narrower ones at the left and transparent pixels
// beside them: 20 x 28 and 30 x 10 give 30 x 38. An empty list gives a 0 x 0 image.
Image StackVertically(const std::vector<Image>& parts) {
    int w = 0, h = 0;
    for (const auto& p : parts) {
        w = std::max(w, p.Width);
        h += p.Height;
    }
    Image out(w, h);
    int y = 0;
    for (const auto& p : parts) {
        Paste(out, p, 0, y);
        y += p.Height;
    }
    return out;
}

// Partly transparent pixels keep their full colour, not mixed with `under`, because the mask band
// carries their opacity.
Image ColourBand(const Image& drawing, uint32_t under) {
    Image out(drawing.Width, drawing.Height);
    for (size_t i = 0; i < drawing.Pixels.size(); ++i) {
        uint32_t c = drawing.Pixels[i];
        // Where nothing is drawn the mask hides the colour; a neutral value keeps the file tidy.
        out.Pixels[i] = A(c) == 0 ? (under | 0xFF000000u) : (c | 0xFF000000u);
    }
    return out;
}

// Alpha becomes an opaque grey, so 128 turns into 0xFF808080.
Image MaskBand(const Image& drawing) {
    Image out(drawing.Width, drawing.Height);
    for (size_t i = 0; i < drawing.Pixels.size(); ++i) {
        int a = A(drawing.Pixels[i]);
        out.Pixels[i] = Rgb(a, a, a);
    }
    return out;
}

Image TwoBand(const Image& drawing) {
    return StackVertically({ColourBand(drawing), MaskBand(drawing)});
}

Image Keyed(const Image& drawing, uint32_t backdrop) {
    Image out(drawing.Width, drawing.Height);
    for (size_t i = 0; i < drawing.Pixels.size(); ++i) {
        uint32_t c = drawing.Pixels[i];
        if (A(c) < 128) {
            out.Pixels[i] = kKeyColour;
            continue;
        }
        // Edge pixels: spread the coverage over the remaining half so the rim stays smooth.
        int a = std::min(255, (A(c) - 128) * 2 + 2);
        // The alpha range 128..255 is stretched to 2..255: 128 gives 2, 200 gives 146, and 255
        // would give 256 but for the cap.
        uint32_t o = Over((c & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24), backdrop);
        // Only the top five bits of each channel count here. A mix such as (250, 3, 252) would
        // match the key, so green rises to 8, the lowest value that differs in those bits.
        if ((R(o) >> 3) == 31 && (G(o) >> 3) == 0 && (B(o) >> 3) == 31) o = Rgb(R(o), 8, B(o));
        out.Pixels[i] = o;
    }
    return out;
}

Image Flatten(const Image& drawing, uint32_t backdrop) {
    Image out(drawing.Width, drawing.Height);
    for (size_t i = 0; i < drawing.Pixels.size(); ++i)
        out.Pixels[i] = Over(drawing.Pixels[i], backdrop);
    return out;
}

// f must be at least 1. Columns and rows that do not fill a whole block are dropped: a width of
// 101 at f = 2 gives 50.
Image Downscale(const Image& src, int f) {
    Image out(src.Width / f, src.Height / f);
    const int n = f * f;
    for (int y = 0; y < out.Height; ++y) {
        for (int x = 0; x < out.Width; ++x) {
            // Average in premultiplied form so transparent pixels do not darken the rim.
            long a = 0, r = 0, g = 0, b = 0;
            for (int yy = 0; yy < f; ++yy) {
                for (int xx = 0; xx < f; ++xx) {
                    uint32_t c = src.At(x * f + xx, y * f + yy);
                    int ca = A(c);
                    a += ca;
                    r += R(c) * ca;
                    g += G(c) * ca;
                    b += B(c) * ca;
                }
            }
            // A wholly transparent block has no colour to average, and the divisions below would
            // be by zero.
            if (a == 0) {
                out.At(x, y) = 0;
                continue;
            }
            // Alpha is averaged over all n pixels, but colour only over the summed alpha. At f =
            // 2, one opaque pixel with red 200 among three clear ones gives alpha 257 / 4 = 64 and
            // red still 200.
            out.At(x, y) = Argb(static_cast<int>((a + n / 2) / n), static_cast<int>((r + a / 2) / a),
                                static_cast<int>((g + a / 2) / a), static_cast<int>((b + a / 2) / a));
        }
    }
    return out;
}

}  // namespace tessaly::mkcontent
