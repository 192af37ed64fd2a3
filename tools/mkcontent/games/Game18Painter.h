#pragma once
// How game 18's card pictures are painted. The first sheet shows every part in its own colour; the
// second prints each picture in tints of one colour (a different one from card to card), so that
// on neither sheet does colour tell the kind: only the shape does. Pictures are drawn round the
// origin at the card's centre; a mirrored picture keeps the light at the top left, because the
// fills are lit in device space.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent::oddcards {

inline constexpr int kCardW = 232, kCardH = 120;
inline constexpr int kKinds = 6, kRows = 10;

struct Look {
    bool Tinted = false;
    Colour Hue{};
};

inline double Lightness(Colour c) {
    return 0.3 * c.R + 0.59 * c.G + 0.11 * c.B;
}

// A part's colour as the look prints it: tinted pictures keep each part's lightness, in the hue.
inline Colour Tone(const Look& look, Colour c) {
    if (!look.Tinted) return c;
    const double l = Lightness(c), lh = std::clamp(Lightness(look.Hue), 0.2, 0.8);
    if (l >= lh) return look.Hue.Lighter(std::min(0.94, (l - lh) / (1 - lh)));
    return look.Hue.Darker(std::min(0.7, (lh - l) / lh * 0.8));
}

struct Point {
    double X, Y;
};

// Fills the current path with the house light, lit in device space, and keeps the path.
inline void LitPath(cairo_t* cr, Colour c, double strength = 0.24) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    LitFill(cr, x0, y0, x1 - x0, y1 - y0, c, strength);
    cairo_restore(cr);
}

// One part: the current path lit in its colour and outlined in ink (no outline when width is 0).
inline void Part(cairo_t* cr, const Look& look, Colour c, double width = kOutline, double strength = 0.24) {
    LitPath(cr, Tone(look, c), strength);
    if (width > 0) {
        Outline(cr, width);
    } else {
        cairo_new_path(cr);
    }
}

// A part made of several overlapping shapes with one outline round all of them: the ink is
// stroked twice as wide first and the fill then covers its inner half and every inner seam.
template <typename F>
void UnionPart(cairo_t* cr, const Look& look, Colour c, F&& shapes, double width = kOutline) {
    cairo_new_path(cr);
    shapes();
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2 * width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    shapes();
    LitPath(cr, Tone(look, c));
    cairo_new_path(cr);
}

// A plain fill of the current path (details, marks), no outline.
inline void Flat(cairo_t* cr, const Look& look, Colour c, double alpha = 1.0) {
    SetColour(cr, Tone(look, c), alpha);
    cairo_fill(cr);
}

// A stroke of the current path in a part's colour, round ends.
inline void Stroke(cairo_t* cr, const Look& look, Colour c, double width, double alpha = 1.0) {
    SetColour(cr, Tone(look, c), alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A stroke with the house outline round it (stems, legs, branches).
inline void InkedStroke(cairo_t* cr, const Look& look, Colour c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, width + 2 * kOutline);
    cairo_stroke_preserve(cr);
    SetColour(cr, Tone(look, c));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A soft white shine on the top-left of the current path (device space), clipped to it; the path
// is used up.
inline void Shine(cairo_t* cr, double alpha = 0.4) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    const double w = x1 - x0, h = y1 - y0;
    const double cx = x0 + w * 0.3, cy = y0 + h * 0.28, r = std::max(w, h) * 0.42;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// A closed polygon whose corners are rounded with radius r (cut to half the shorter edge).
inline void RoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r) {
    const size_t n = pts.size();
    if (n < 3) return;
    auto corner = [&](size_t i, Point& in, Point& out) {
        const Point& a = pts[(i + n - 1) % n];
        const Point& b = pts[i];
        const Point& c = pts[(i + 1) % n];
        const double la = std::hypot(a.X - b.X, a.Y - b.Y), lc = std::hypot(c.X - b.X, c.Y - b.Y);
        const double d = std::min({r, la / 2, lc / 2});
        in = {b.X + (a.X - b.X) / la * d, b.Y + (a.Y - b.Y) / la * d};
        out = {b.X + (c.X - b.X) / lc * d, b.Y + (c.Y - b.Y) / lc * d};
    };
    Point in{}, out{};
    corner(0, in, out);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, out.X, out.Y);
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = k % n;
        corner(i, in, out);
        cairo_line_to(cr, in.X, in.Y);
        const Point& b = pts[i];
        cairo_curve_to(cr, (in.X + 2 * b.X) / 3, (in.Y + 2 * b.Y) / 3, (out.X + 2 * b.X) / 3,
                       (out.Y + 2 * b.Y) / 3, out.X, out.Y);
    }
    cairo_close_path(cr);
}

inline void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A cartoon eye: white, an ink pupil looking forward (to negative x), a glint.
inline void Eye(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.2, r * 0.28));
    cairo_arc(cr, cx - r * 0.22, cy, r * 0.58, 0, 2 * kPi);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.22, r * 0.2, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A leaf from base (x, y) pointing at angle a (radians), length l and width w.
inline void LeafPath(cairo_t* cr, double x, double y, double a, double l, double w) {
    const double ca = std::cos(a), sa = std::sin(a);
    auto at = [&](double u, double v) { return Point{x + u * ca - v * sa, y + u * sa + v * ca}; };
    const Point tip = at(l, 0), c1 = at(l * 0.3, -w), c2 = at(l * 0.75, -w * 0.8), c3 = at(l * 0.75, w * 0.8),
                c4 = at(l * 0.3, w);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, c1.X, c1.Y, c2.X, c2.Y, tip.X, tip.Y);
    cairo_curve_to(cr, c3.X, c3.Y, c4.X, c4.Y, x, y);
    cairo_close_path(cr);
}

// A tuft of grass blades standing on (x, y), about w wide.
inline void GrassTuft(cairo_t* cr, const Look& look, double x, double y, double w, int blades = 7) {
    const Colour grass = palette::kLeaf.Darker(0.05);
    for (int i = 0; i < blades; ++i) {
        const double u = blades > 1 ? i / double(blades - 1) : 0.5;
        const double bx = x - w / 2 + u * w, lean = (u - 0.5) * 0.9 + (i % 2 ? 0.12 : -0.12);
        const double len = 9 + 5 * ((i * 7) % 3);
        LeafPath(cr, bx, y + 1, -kPi / 2 + lean, len, 2.2);
        Part(cr, look, i % 2 ? grass : grass.Lighter(0.12), 1.1);
    }
}

// The card's own ground: paper (or a pale tint of the hue) lit from the top left, with the shade
// that the frame's inner rim casts along the top and left edges.
inline Image Backdrop(const Look& look) {
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.Cr();
    const Colour base = look.Tinted ? look.Hue.Lighter(0.84).Mix(palette::kPaper, 0.35) : palette::kPaper;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kCardW * 0.45, kCardH);
    const Colour hi = base.Lighter(0.5), lo = base.Mix(palette::kCream, 0.7).Darker(0.03);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int side = 0; side < 2; ++side) {
        cairo_pattern_t* s =
            side == 0 ? cairo_pattern_create_linear(0, 0, 0, 6) : cairo_pattern_create_linear(0, 0, 6, 0);
        cairo_pattern_add_color_stop_rgba(s, 0, 0.1, 0.12, 0.2, 0.22);
        cairo_pattern_add_color_stop_rgba(s, 1, 0.1, 0.12, 0.2, 0);
        cairo_set_source(cr, s);
        if (side == 0) {
            cairo_rectangle(cr, 0, 0, kCardW, 6);
        } else {
            cairo_rectangle(cr, 0, 0, 6, kCardH);
        }
        cairo_fill(cr);
        cairo_pattern_destroy(s);
    }
    return c.ToImage();
}

// A soft ground shadow under a standing thing (drawn on the backdrop before the thing).
inline void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.12, 0.2, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.12, 0.2, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace tessaly::mkcontent::oddcards
