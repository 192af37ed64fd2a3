#pragma once
// The board that games 0 and 1 lay the stage's tiles on: a soft panel in the colours of their
// explanation diagrams, in a rim of the observation category's colour, so the tiles stand on a
// light ground of their own with the stage round it. Included by Game0.cpp and Game1.cpp.
#include "mkcontent/Dither.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent::tileboard {

// w x h with the board filling it from (1, 1) but for its shadow (so w - 5 by h - 6), its rim `rim`
// wide; `top` and `bottom` the ground's colours.
inline Image DrawBoard(int w, int h, double rim, Colour top, Colour bottom) {
    using namespace palette;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    const double l = 1, t = 1, bw = w - 5, bh = h - 6;
    Canvas s(w, h);
    RoundedRect(s.Cr(), l, t, bw, bh, kCornerRadius + 4);
    cairo_fill(s.Cr());
    DrawImage(cr, Shadow(s.ToImage(), 2), 0, 0);
    RoundedRect(cr, l, t, bw, bh, kCornerRadius + 4);
    LitFill(cr, l, t, bw, bh, kTeal.Lighter(0.2), 0.3);
    Outline(cr);
    const double il = l + rim, it = t + rim, iw = bw - 2 * rim, ih = bh - 2 * rim;
    RoundedRect(cr, il, it, iw, ih, kCornerRadius);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, it, 0, it + ih);
    cairo_pattern_add_color_stop_rgb(ground, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(ground, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, ground);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ground);
    Outline(cr, 1.5);
    // A faint dotted grain on the ground, as on the other games' boards.
    cairo_save(cr);
    RoundedRect(cr, il, it, iw, ih, kCornerRadius);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (double y = it + 12; y < it + ih; y += 24) {
        for (double x = il + 12; x < il + iw; x += 24) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.2, 0, 2 * kPi);
        }
    }
    SetColour(cr, kInk, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
    // A faint shade along the inside's top and left edge: the ground lies a little below the rim.
    cairo_save(cr);
    RoundedRect(cr, il, it, iw, ih, kCornerRadius);
    cairo_clip(cr);
    RoundedRect(cr, il - 3, it - 3, iw + 3, ih + 3, kCornerRadius + 2);
    SetColour(cr, kInk, 0.16);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    return DitherTo5Bits(c.ToImage());
}

}  // namespace tessaly::mkcontent::tileboard
