#pragma once
// Drawing for the companion programs: the house palette and anti-aliased shapes (rounded panels,
// rings, discs, soft shadows) painted straight onto a 5-5-5 surface, and text helpers over the
// font slots.
#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/Surface.h"
#include "gfx/Text.h"

namespace tessaly::companion {

struct Rgb {
    int R = 0, G = 0, B = 0;  // 0..255
    static constexpr Rgb Hex(uint32_t v) {
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    Rgb Mix(Rgb o, double t) const;
    Rgb Lighter(double t) const { return Mix({255, 255, 255}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
    // The 0x00BBGGRR form the text drawing takes.
    uint32_t TextColour() const {
        return static_cast<uint32_t>(R) | (G << 8) | (static_cast<uint32_t>(B) << 16);
    }
};

// The palette every picture of the game is drawn with (the content generator's house style).
namespace palette {
inline constexpr Rgb kInk = Rgb::Hex(0x34405A);
inline constexpr Rgb kPaper = Rgb::Hex(0xFBF8F1);
inline constexpr Rgb kCream = Rgb::Hex(0xF1EADB);
inline constexpr Rgb kTeal = Rgb::Hex(0x3AA6A0);
inline constexpr Rgb kSky = Rgb::Hex(0x5B9BD5);
inline constexpr Rgb kCoral = Rgb::Hex(0xEF7F68);
inline constexpr Rgb kSun = Rgb::Hex(0xF4C452);
inline constexpr Rgb kLeaf = Rgb::Hex(0x79BC62);
inline constexpr Rgb kPlum = Rgb::Hex(0x9583CC);
inline constexpr Rgb kRose = Rgb::Hex(0xE987A6);
inline constexpr Rgb kSlate = Rgb::Hex(0x6B7A92);
inline constexpr Rgb kNight = Rgb::Hex(0x2B3550);
inline constexpr Rgb kAmber = Rgb::Hex(0xE0A43A);
}  // namespace palette

// The colours of the five categories, as their pictures in the game use them.
Rgb CategoryColour(int category);

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool Contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Blends one pixel; alpha 0..255. Pixels outside the surface are left alone.
void BlendPixel(CGDISurface& s, int x, int y, Rgb c, int alpha);
void FillRect(CGDISurface& s, int x, int y, int w, int h, Rgb c, int alpha = 255);
// A rounded rectangle, its edges smoothed. top and bottom give a vertical gradient.
void FillRoundRect(CGDISurface& s, Box b, double radius, Rgb top, Rgb bottom, int alpha = 255);
inline void FillRoundRect(CGDISurface& s, Box b, double radius, Rgb c, int alpha = 255) {
    FillRoundRect(s, b, radius, c, c, alpha);
}
// The outline just inside the rounded rectangle's edge.
void StrokeRoundRect(CGDISurface& s, Box b, double radius, double width, Rgb c, int alpha = 255);
void FillDisc(CGDISurface& s, double cx, double cy, double radius, Rgb c, int alpha = 255);
// A straight line of the given width, its ends rounded.
void StrokeLine(CGDISurface& s, double x0, double y0, double x1, double y1, double width, Rgb c,
                int alpha = 255);
// The game's soft shadow under a rounded panel: offset down-right, the light from the top left.
void DropShadow(CGDISurface& s, Box b, double radius, int alpha = 70);
// A panel of the house style: shadow, lit fill, ink outline.
void Panel(CGDISurface& s, Box b, double radius, Rgb fill, Rgb outline = palette::kInk);
// The brand mark: four small rounded tiles of the palette, one of them turned.
void BrandMark(CGDISurface& s, double cx, double cy, double tile);

// Text in a font slot at a cell height. The drawing surface's selected font is changed.
class Writer {
public:
    explicit Writer(FontTable& fonts) : fonts_(fonts) {}
    void Use(CGDISurface& s, int slot, int height);
    int Width(CGDISurface& s, std::string_view text) const { return MeasureText(text, s).right; }
    void At(CGDISurface& s, std::string_view text, int x, int y, Rgb c) const;
    void Centred(CGDISurface& s, std::string_view text, Box b, Rgb c) const;
    void RightAligned(CGDISurface& s, std::string_view text, int right, int y, Rgb c) const;
    // The text cut with an ellipsis where it would pass maxWidth.
    std::string Fit(CGDISurface& s, std::string_view text, int maxWidth) const;

private:
    FontTable& fonts_;
};

}  // namespace tessaly::companion
