// cursors/0.cur .. 3.cur: the normal pointer, the pointer over something clickable, a third
// pointer (cross-hairs, for aiming), the text-entry beam. 32 x 32 with alpha; the hotspot is the
// pixel that points.
#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"
#include "mkcontent/Interface.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

struct Cursor {
    Image Picture;
    int HotX, HotY;
};

// Paints the current path and uses it up: the fill preserves it for the stroke, which then clears
// it for the caller's next shape. Ink goes on last, so the inner half of the line stays visible
// over the white.
void WhiteWithOutline(cairo_t* cr) {
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Used by the arrow and the hand; the other two pointers return their picture without a shadow.
Image Finish(Canvas& c) {
    Image img = c.ToImage();
    return WithShadow(img, 1);
}

Cursor Arrow() {
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 2, 22);
    cairo_line_to(cr, 7, 17.5);
    cairo_line_to(cr, 10.5, 25.5);
    cairo_line_to(cr, 14, 24);
    cairo_line_to(cr, 10.5, 16.5);
    cairo_line_to(cr, 17, 16.5);
    cairo_close_path(cr);
    WhiteWithOutline(cr);
    return {Finish(c), 2, 2};
}

Cursor Hand() {
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    // Three folded fingers and the palm, then the raised index finger and the thumb.
    RoundedRect(cr, 9, 13, 16, 15, 5);
    WhiteWithOutline(cr);
    // Left edges fall at 13, 17.2 and 21.4 with a width of 4.6, so neighbours overlap by 0.4 and
    // their outlines merge into one line.
    for (int i = 0; i < 3; ++i) {
        RoundedRect(cr, 13 + i * 4.2, 11.5 - (i == 0 ? 0 : 0.5), 4.6, 8, 2.3);
        WhiteWithOutline(cr);
    }
    RoundedRect(cr, 8.5, 1.5, 5, 19, 2.5);
    WhiteWithOutline(cr);
    cairo_move_to(cr, 9.5, 24);
    cairo_curve_to(cr, 6, 22, 3.5, 18.5, 4.5, 16.5);
    cairo_curve_to(cr, 5.5, 14.5, 8, 16, 9.5, 18);
    WhiteWithOutline(cr);
    // Clipped to the palm, a white patch from y 19 down hides the finger and thumb outlines that
    // run into it. It also covers the inner half of the palm's own outline, which is why that is
    // stroked again afterwards. Clipping consumes the path, so the palm is rebuilt for that
    // stroke.
    RoundedRect(cr, 9, 13, 16, 15, 5);
    cairo_clip(cr);
    RoundedRect(cr, 9, 19, 16, 9, 4);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_reset_clip(cr);
    RoundedRect(cr, 9, 13, 16, 15, 5);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The index finger spans x 8.5 to 13.5, so its middle is 11.
    return {Finish(c), 11, 2};
}

Cursor CrossHairs() {
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 15.5, 15.5, 9, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    // White at 4.2 under colour at 2 leaves a rim of 1.1 on both sides, which keeps the ring
    // visible on dark and light backgrounds.
    cairo_set_line_width(cr, 4.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, kCoral.Darker(0.1));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double d[4][4] = {
            {15.5, 2, 15.5, 10}, {15.5, 21, 15.5, 29}, {2, 15.5, 10, 15.5}, {21, 15.5, 29, 15.5}};
        cairo_move_to(cr, d[i][0], d[i][1]);
        cairo_line_to(cr, d[i][2], d[i][3]);
    }
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 15.5, 15.5, 1.6, 0, 2 * kPi);
    SetColour(cr, kCoral.Darker(0.1));
    cairo_fill(cr);
    // The drawing is centred on 15.5, the middle of pixel 15.
    return {c.ToImage(), 15, 15};
}

Cursor Beam() {
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    // Stem, serifs and the short bar form one path, so all the white lies beneath all the ink.
    // Stroked one by one, a later part's white would cut into earlier ink.
    cairo_move_to(cr, 11, 6);
    cairo_curve_to(cr, 14, 6, 15.5, 7, 15.5, 9);
    cairo_line_to(cr, 15.5, 22);
    cairo_curve_to(cr, 15.5, 24, 14, 25, 11, 25);
    cairo_move_to(cr, 20, 6);
    cairo_curve_to(cr, 17, 6, 15.5, 7, 15.5, 9);
    cairo_move_to(cr, 20, 25);
    cairo_curve_to(cr, 17, 25, 15.5, 24, 15.5, 22);
    cairo_move_to(cr, 12.5, 15.5);
    cairo_line_to(cr, 18.5, 15.5);
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return {c.ToImage(), 15, 15};
}

}  // namespace

// The position in the array is the file number, so reordering it changes which pointer each file
// holds.
std::string MakeCursors(const Context&, Bundle& out) {
    const Cursor cursors[] = {Arrow(), Hand(), CrossHairs(), Beam()};
    for (int i = 0; i < 4; ++i) {
        const Cursor& cur = cursors[i];
        out.Add("cursors/" + std::to_string(i) + ".cur", EncodeCur(cur.Picture, cur.HotX, cur.HotY));
        Image view = Checker(32, 32);
        Blend(view, cur.Picture, 0, 0);
        // The red mark goes on the preview only; the encoded cursor never carries it.
        view.At(cur.HotX, cur.HotY) = Rgb(255, 0, 0);
        Image big(96, 96);
        for (int y = 0; y < 96; ++y) {
            // Integer division repeats each pixel three times: columns 0 to 2 read 0, and 93 to 95
            // read 31, the last one.
            for (int x = 0; x < 96; ++x)
                big.At(x, y) = view.At(x / 3, y / 3);
        }
        out.Show("4 cursors", std::to_string(i) + ".cur (x3, hotspot red)", big);
    }
    return {};
}

}  // namespace tessaly::mkcontent
