#pragma once
// The house style: one palette, light from the top left, one outline weight, one soft shadow,
// and the drawing helpers every picture is made with (cairo, pango, librsvg).
#include <cairo.h>

#include <numbers>
#include <string>

#include "mkcontent/Image.h"
#include "mkcontent/Text.h"

namespace tessaly::mkcontent {

inline constexpr double kPi = std::numbers::pi;

struct Colour {
    double R, G, B;  // 0..1
    static Colour Hex(uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }
    Colour Mix(Colour o, double t) const { return {R + (o.R - R) * t, G + (o.G - G) * t, B + (o.B - B) * t}; }
    Colour Lighter(double t) const { return Mix({1, 1, 1}, t); }
    Colour Darker(double t) const { return Mix({0, 0, 0}, t); }
    uint32_t Argb() const;
    std::string Css() const;  // "#rrggbb"
};

namespace palette {
inline const Colour kInk = Colour::Hex(0x34405A);    // outlines and text
inline const Colour kPaper = Colour::Hex(0xFBF8F1);  // light surfaces
inline const Colour kCream = Colour::Hex(0xF1EADB);
inline const Colour kTeal = Colour::Hex(0x3AA6A0);
inline const Colour kSky = Colour::Hex(0x5B9BD5);
inline const Colour kCoral = Colour::Hex(0xEF7F68);
inline const Colour kSun = Colour::Hex(0xF4C452);
inline const Colour kLeaf = Colour::Hex(0x79BC62);
inline const Colour kPlum = Colour::Hex(0x9583CC);
inline const Colour kRose = Colour::Hex(0xE987A6);
inline const Colour kSlate = Colour::Hex(0x6B7A92);
inline const Colour kNight = Colour::Hex(0x2B3550);
inline const Colour kFooter = Colour::Hex(0x4A5672);  // the loading screen's bottom band
}  // namespace palette

inline constexpr double kOutline = 2.0;   // outline weight in output pixels, everywhere
inline constexpr double kShadowDx = 1.5;  // the light comes from the top left
inline constexpr double kShadowDy = 2.5;
inline constexpr double kShadowAlpha = 0.30;
inline constexpr double kCornerRadius = 10.0;  // rounded panels

// A cairo ARGB32 canvas; ToImage un-premultiplies.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* Cr() const { return cr_; }
    Image ToImage() const;
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Loads a straight-alpha image into a cairo surface (the caller destroys it).
cairo_surface_t* ToSurface(const Image& img);
void DrawImage(cairo_t* cr, const Image& img, double x, double y, double alpha = 1.0);

void SetColour(cairo_t* cr, Colour c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fill with the house light: lighter at the top left, a little darker at the bottom right.
void LitFill(cairo_t* cr, double x, double y, double w, double h, Colour base, double strength = 0.22);
void Outline(cairo_t* cr, double width = kOutline);
// A five-pointed star path; inner is the inner radius as a share of r, turn a rotation in radians.
void StarPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, double turn = 0);
// The brand mark: four rounded tiles of the palette, one of them turned; s is a tile's side.
void BrandMark(cairo_t* cr, double cx, double cy, double s);

// The soft drop shadow of a drawing, from its opacity, offset down-right.
Image Shadow(const Image& drawing, double blurRadius, double dx = kShadowDx, double dy = kShadowDy,
             double alpha = kShadowAlpha);
Image WithShadow(const Image& drawing, double blurRadius = 1.5);
void BoxBlur(Image& img, int radius);

// Text with pango. Sizes are pixel heights of the em box.
struct Font {
    double Size = 16;
    bool Bold = false;
    Edition Ed = Edition::Latin;
};
struct TextExtent {
    double Width, Height;           // logical box
    double InkX, InkY, InkW, InkH;  // ink box relative to the layout origin
};
TextExtent MeasureText(cairo_t* cr, const std::string& utf8, const Font& font);
// Draws with the layout's top-left at (x, y).
void DrawText(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y);
// Centres the ink of the text on (cx, cy).
void DrawTextCentred(cairo_t* cr, const std::string& utf8, const Font& font, double cx, double cy);
// Adds the text's outline to the current path (for outlined or filled headings), top-left at (x, y).
void TextPath(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y);

// Renders an SVG document into a w x h image (nullopt-like empty image on failure).
Image RenderSvg(const std::string& svg, int w, int h);

}  // namespace tessaly::mkcontent
