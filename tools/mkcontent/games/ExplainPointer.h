#pragma once
// The mouse pointer of the explanation diagrams: the white arrow with the ink outline and the
// house shadow, its tip at (x, y).
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

inline void DrawExplainPointer(cairo_t* cr, double x, double y) {
    const double pts[][2] = {{0, 0},     {0, 25},      {6.2, 19.4}, {10.6, 29.4},
                             {15, 27.5}, {10.6, 18.1}, {18.8, 18.1}};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (int pass = 0; pass < 2; ++pass) {
        const double dx = pass ? 0 : kShadowDx, dy = pass ? 0 : kShadowDy;
        cairo_move_to(cr, pts[0][0] + dx, pts[0][1] + dy);
        for (const auto& pt : pts)
            cairo_line_to(cr, pt[0] + dx, pt[1] + dy);
        cairo_close_path(cr);
        if (pass == 0) {
            SetColour(cr, {0, 0, 0}, kShadowAlpha);
            cairo_fill(cr);
        } else {
            SetColour(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.8);
            SetColour(cr, palette::kInk);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace tessaly::mkcontent
