/*
 * Draws sixteen small pictures and four one-colour signs as cairo vector paths. DrawPicture and
 * DrawSign are the entry points: each saves the context, moves and scales it, clears the path and
 * then runs drawing code that works in fixed units about (0, 0), with y growing downwards. A
 * picture is built from back to front, so the order of its calls decides what hides what. The
 * helpers at the top share the context's current path: one call builds it, and the Shape, Line,
 * Dot or fill after it uses it up, so a new part has to start from an empty path.
 */
#pragma once
// The pictures of game 13's sheet: four groups (fruit, animals, vehicles, clothes), four members
// each, and the small white sign of each group that its button carries. Every picture is drawn
// about its own centre in a box of 210 x 76, the size the game shows it at; the diagrams draw the
// same pictures smaller. Included by Game13.cpp only.
#include <algorithm>
#include <array>
#include <cmath>

#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent::categories {

using namespace palette;

// These sizes shape the table in DrawPicture and serve as its bounds check, so they must change
// together with the rows and columns there.
inline constexpr int kGroups = 4, kVersions = 4;

// Output pixels per unit of the current drawing, so outlines keep the house weight at any scale.
inline double DeviceScale(cairo_t* cr) {
    double x = 1, y = 0;
    // The unit vector (1, 0) is sent through the current matrix as a distance, so translation
    // drops out, and hypot makes the result independent of rotation. Only the x axis is measured,
    // so the answer holds for uniform scaling; this is why Ellipse undoes its stretching before
    // anyone asks for a line width.
    cairo_user_to_device_distance(cr, &x, &y);
    return std::hypot(x, y);
}
// The house outline; drawn small it thins, but never below a crisp 1.1 pixels.
inline void Ink(cairo_t* cr, double width = kOutline) {
    const double s = DeviceScale(cr);
    // The width is compared in pixels and divided by s again to get back to drawing units. With
    // width 1.4 at scale 0.5 it would be 0.7 pixels, so 1.1 is taken and 2.2 units are passed on.
    // The scale must not be zero.
    Outline(cr, std::max(1.1, width * s) / s);
}
// Adds a turned ellipse to the path without painting it. A unit circle is drawn under a stretched
// matrix, and the restore comes before any stroke, so the pen itself is not stretched; cairo keeps
// the path across a restore. Both radii must be non-zero, since a zero scale puts the context into
// an error state. A positive turn is clockwise on the screen.
inline void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would join the arc to the current point with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}
// The light's glint on a rounded surface: a soft white oval high on the left.
inline void Glint(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = -0.5,
                  double alpha = 0.55) {
    // The fill takes everything on the path, not just this oval, so the path must be empty when
    // Glint is called.
    Ellipse(cr, cx, cy, rx, ry, turn);
    SetColour(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
}
// A filled shape of the current path, lit from the top left over the box, then outlined.
inline void Shape(cairo_t* cr, double x0, double y0, double x1, double y1, Colour base,
                  double strength = 0.28, double line = kOutline) {
    // The corners become an origin and a size here. The box steers only the light, not the
    // outline, so it need not fit the path: Cat passes one box for both ears, and Wheel lights its
    // hub over the box of the whole wheel. LitFill has to leave the path in place for the outline
    // that follows.
    LitFill(cr, x0, y0, x1 - x0, y1 - y0, base, strength);
    Ink(cr, line);
}
// A line in the current colour, round-capped, of the given width in output pixels.
inline void Line(cairo_t* cr, double width) {
    const double s = DeviceScale(cr);
    // The width scales with the drawing down to a floor of 0.8 pixels, lower than the floor in Ink
    // because these are inner details. Width 1 at scale 0.5 gives 0.5 pixels, so 0.8 is used,
    // which is 1.6 units. Cap, join and width stay set on the context until the next restore.
    cairo_set_line_width(cr, std::max(0.8, width * s) / s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes all sub-paths gathered so far at once and clears them, which is why callers collect
    // several strokes before a single call.
    cairo_stroke(cr);
}
inline void Dot(cairo_t* cr, double cx, double cy, double r, Colour c, double alpha = 1.0) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}
// An eye: white, a dark pupil looking a little forward, and its spark of light.
inline void Eye(cairo_t* cr, double cx, double cy, double r, double look = 0.25) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Ink(cr, 1.4);
    // The pupil moves to the right by look times r. It stays inside the white while look + 0.58 is
    // at most 1: with r = 6 and look = 0.25 it is shifted by 1.5, has a radius of 3.48 and so
    // reaches 4.98.
    Dot(cr, cx + r * look, cy, r * 0.58, kInk);
    Dot(cr, cx + r * look - r * 0.22, cy - r * 0.25, r * 0.2, {1, 1, 1});
}
inline void Wheel(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Shape(cr, cx - r, cy - r, cx + r, cy + r, kNight.Lighter(0.12), 0.25);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    // The hub is lit over the full wheel's box, so its shading runs on the same slope as the
    // tyre's instead of starting afresh at the smaller circle.
    Shape(cr, cx - r, cy - r, cx + r, cy + r, Colour::Hex(0xD5DAE2), 0.3, 1.3);
    Dot(cr, cx, cy, r * 0.16, kSlate);
}

// --- Fruit -----------------------------------------------------------------------------------

inline void Leaf(cairo_t* cr, double x, double y, double len, double turn) {
    // The leaf grows from its base at (x, y) along the turned x axis, so a negative turn lifts the
    // tip, y being downwards. All measures are fractions of len, so the shape stays the same at
    // any length.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.42, len * 0.75, -len * 0.4, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.38, len * 0.3, len * 0.36, 0, 0);
    cairo_close_path(cr);
    Shape(cr, 0, -len * 0.4, len, len * 0.4, kLeaf, 0.3, 1.6);
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.8, 0);
    SetColour(cr, kLeaf.Darker(0.3), 0.8);
    Line(cr, 1.1);
    cairo_restore(cr);
}

inline void Apple(cairo_t* cr) {
    const Colour red = Colour::Hex(0xDE4B45);
    // The stem, behind the fruit's top.
    cairo_move_to(cr, 0, -22);
    // The stem starts at y -22, just below the dip of the fruit at -23, so the body painted next
    // covers its foot.
    cairo_curve_to(cr, 0, -30, 2, -35, 6, -39);
    OutlinedStroke(cr, 3.4, Colour::Hex(0x8A5A3A));
    cairo_move_to(cr, 0, -23);
    cairo_curve_to(cr, 11, -34, 34, -30, 34, -5);
    cairo_curve_to(cr, 34, 18, 18, 34, 6, 33);
    cairo_curve_to(cr, 3, 32.5, -3, 32.5, -6, 33);
    cairo_curve_to(cr, -18, 34, -34, 18, -34, -5);
    cairo_curve_to(cr, -34, -30, -11, -34, 0, -23);
    cairo_close_path(cr);
    Shape(cr, -34, -30, 34, 34, red, 0.3);
    Glint(cr, -17, -10, 5, 10, 0.35);
    Glint(cr, -12, 14, 2.2, 3.5, 0.3, 0.35);
    // The leaf comes last so that it lies over both the stem and the fruit.
    Leaf(cr, 3, -31, 22, -0.45);
}

inline void Banana(cairo_t* cr) {
    const Colour yellow = Colour::Hex(0xF6CF4E);
    cairo_save(cr);
    cairo_translate(cr, 0, -2);
    // The slight turn raises the right end and lowers the left one, by about 6 units each at the
    // tips.
    cairo_rotate(cr, -0.1);
    // The stalk at the right end.
    cairo_move_to(cr, 58, -15);
    cairo_line_to(cr, 68, -28);
    OutlinedStroke(cr, 5, Colour::Hex(0x9C7A3C));
    cairo_move_to(cr, -64, -14);
    // The first curve is the lower edge and the one two lines below is the upper edge. Their
    // control points set the thickness: in the middle the lower edge lies near y 23 and the upper
    // one near y 1, so the fruit is about 22 units thick there.
    cairo_curve_to(cr, -40, 36, 40, 36, 62, -17);
    cairo_curve_to(cr, 60, -20, 56, -20, 54, -17);
    cairo_curve_to(cr, 34, 6, -30, 8, -58, -18);
    cairo_curve_to(cr, -61, -20, -65, -18, -64, -14);
    cairo_close_path(cr);
    Shape(cr, -64, -22, 62, 28, yellow, 0.3);
    // The ridge along its length and the brown tip.
    cairo_move_to(cr, -52, -10);
    cairo_curve_to(cr, -28, 16, 28, 16, 52, -10);
    SetColour(cr, yellow.Darker(0.25), 0.7);
    Line(cr, 1.4);
    cairo_move_to(cr, -40, 6);
    cairo_curve_to(cr, -20, 18, 10, 19, 30, 12);
    SetColour(cr, {1, 1, 1}, 0.5);
    Line(cr, 2.6);
    Dot(cr, -62, -15, 3, Colour::Hex(0x5A4030));
    cairo_restore(cr);
}

inline void Grapes(cairo_t* cr) {
    const Colour grape = Colour::Hex(0x8C68C4);
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 0, -30, -2, -34, -6, -38);
    OutlinedStroke(cr, 3, Colour::Hex(0x8A6A40));
    // Rows of berries from the top down, each row in front of the one above it.
    const double rows[][2] = {{-21, 4}, {-6, 3}, {9, 3}, {23, 2}, {35, 1}};
    // The number of berries per row, read side by side with the row heights, so both tables and
    // the loop limit of 5 must stay in step.
    const int counts[] = {4, 3, 3, 2, 1};
    const double r = 9.2;
    for (int row = 0; row < 5; ++row) {
        const double y = rows[row][0] - 3;
        const int n = counts[row];
        for (int i = 0; i < n; ++i) {
            // Centres a row of n berries on x = 0: four berries land at -26.25, -8.75, 8.75 and
            // 26.25. The step of 17.5 is a little less than the diameter of 18.4, so neighbours
            // overlap. Row 2 has three berries like the row above it, so it is shifted by 3 to
            // keep them from standing in straight columns.
            const double x = (i - (n - 1) / 2.0) * 17.5 + (row == 2 ? 3 : 0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            Shape(cr, x - r, y - r, x + r, y + r, grape, 0.32, 1.6);
            Glint(cr, x - 3.2, y - 3.5, 2.2, 3.2, -0.6, 0.6);
        }
    }
    Leaf(cr, 2, -31, 24, -0.5);
}

inline void Watermelon(cairo_t* cr) {
    const double cx = 0, cy = -20;
    // Makes the lower half of an ellipse hanging from the line y = cy. An arc from 0 to pi runs
    // through the bottom because y points down, and closing it gives the flat top. It starts with
    // a new path, so whatever the last fill left behind is dropped.
    auto half = [&](double rx, double ry) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    // Rind, pale layer and flesh are three nested halves with the same flat top, each painted over
    // the one before; the differences in radius leave the bands visible.
    half(76, 54);
    Shape(cr, -76, cy, 76, cy + 54, Colour::Hex(0x3E8E4A), 0.3);
    half(69, 47);
    SetColour(cr, Colour::Hex(0xBFE3A0));
    cairo_fill(cr);
    half(64, 42);
    LitFill(cr, -64, cy, 128, 42, Colour::Hex(0xEE5A5E), 0.25);
    // LitFill leaves the flesh outline on the path; without this reset the highlight stroke below
    // would trace it as well.
    cairo_new_path(cr);
    // The flat cut face, a little lighter where the light falls on it.
    cairo_move_to(cr, -62, cy + 1.5);
    cairo_line_to(cr, 62, cy + 1.5);
    SetColour(cr, {1, 1, 1}, 0.35);
    Line(cr, 2);
    const double seeds[][2] = {{-40, 6}, {-18, 10}, {6, 9}, {30, 6}, {-28, 24}, {0, 25}, {24, 22}, {-6, -4}};
    for (const auto& s : seeds) {
        cairo_save(cr);
        // Seed heights are counted from 14 units below the cut and squeezed by 0.9: the seed {0,
        // 25} lands at -20 + 14 + 22.5 = 16.5, above the bottom of the flesh at 22.
        cairo_translate(cr, s[0], cy + 14 + s[1] * 0.9);
        // The turn grows with the distance from the middle, so the pointed tips lean outwards: the
        // seed at x = -40 turns by -0.48 radians, to the left.
        cairo_rotate(cr, s[0] * 0.012);
        cairo_move_to(cr, 0, -4.5);
        cairo_curve_to(cr, 3.2, -1, 3, 3.5, 0, 3.5);
        cairo_curve_to(cr, -3, 3.5, -3.2, -1, 0, -4.5);
        SetColour(cr, kNight);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The inner layers share the flat top and have painted over part of the rind's outline there,
    // so the outline is drawn once more on top.
    half(76, 54);
    Ink(cr);
}

// --- Animals ---------------------------------------------------------------------------------

inline void Cat(cairo_t* cr) {
    const Colour fur = Colour::Hex(0xA9B3C4), dark = fur.Darker(0.3), pink = Colour::Hex(0xF2A3B3);
    // The tail curling round from behind.
    cairo_move_to(cr, 14, 32);
    // The tail goes first so that the body covers its root at (14, 32).
    cairo_curve_to(cr, 40, 34, 50, 18, 42, 2);
    cairo_curve_to(cr, 38, -6, 44, -12, 50, -10);
    OutlinedStroke(cr, 7, fur.Darker(0.05));
    // The body: a pear sitting on the ground.
    cairo_move_to(cr, -22, 35);
    cairo_curve_to(cr, -28, 18, -22, 0, -12, -4);
    cairo_line_to(cr, 12, -4);
    cairo_curve_to(cr, 22, 0, 28, 18, 22, 35);
    cairo_close_path(cr);
    Shape(cr, -28, -4, 28, 35, fur);
    Ellipse(cr, 0, 20, 9, 13);
    SetColour(cr, kPaper, 0.85);
    cairo_fill(cr);
    // Front paws.
    for (double x : {-9.0, 9.0}) {
        Ellipse(cr, x, 33, 7, 4.2);
        Shape(cr, x - 7, 29, x + 7, 37, kPaper, 0.2, 1.6);
    }
    // The head with its ears.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 19, -20);
        cairo_line_to(cr, side * 17, -39);
        cairo_line_to(cr, side * 4, -29);
        cairo_close_path(cr);
        // Both ears use the box of the pair, so the light falls across them as one form. Their
        // lower corners lie inside the head ellipse, which is painted afterwards and hides the
        // joins.
        Shape(cr, -19, -39, 19, -20, fur);
        cairo_move_to(cr, side * 16, -23);
        cairo_line_to(cr, side * 15.5, -34);
        cairo_line_to(cr, side * 8, -28);
        cairo_close_path(cr);
        SetColour(cr, pink);
        cairo_fill(cr);
    }
    Ellipse(cr, 0, -16, 22, 17);
    Shape(cr, -22, -33, 22, 1, fur);
    // Stripes on the forehead.
    for (double x : {-6.0, 0.0, 6.0}) {
        cairo_move_to(cr, x, -32);
        cairo_line_to(cr, x * 0.8, -26);
    }
    SetColour(cr, dark, 0.8);
    Line(cr, 2);
    // The face: eyes, nose, mouth and whiskers.
    for (int side : {-1, 1}) {
        Ellipse(cr, side * 9, -18, 4.2, 5);
        SetColour(cr, Colour::Hex(0x9BCB6B));
        // Keeps the ellipse on the path so that Ink can outline the same eye; a plain fill would
        // leave it nothing to stroke.
        cairo_fill_preserve(cr);
        Ink(cr, 1.3);
        Ellipse(cr, side * 9, -18, 1.5, 3.8);
        SetColour(cr, kInk);
        cairo_fill(cr);
        Dot(cr, side * 9 - 1.4, -20, 1.1, {1, 1, 1});
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, side * 11, -8 + k * 0.5);
            // The three whiskers start close together and fan out: for k = -1, 0 and 1 they begin
            // at y -8.5, -8 and -7.5 and end at -14.5, -10 and -5.5.
            cairo_line_to(cr, side * 30, -10 + k * 4.5);
        }
        SetColour(cr, kInk, 0.75);
        // Stroked inside the loop, because the Ellipse of the second eye would otherwise be added
        // to a path still holding these whiskers.
        Line(cr, 1);
    }
    cairo_move_to(cr, -3, -11);
    cairo_line_to(cr, 3, -11);
    cairo_line_to(cr, 0, -7.5);
    cairo_close_path(cr);
    SetColour(cr, pink.Darker(0.1));
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    cairo_move_to(cr, 0, -7.5);
    cairo_curve_to(cr, 0, -4, -4, -3.5, -5.5, -5.5);
    cairo_move_to(cr, 0, -7.5);
    cairo_curve_to(cr, 0, -4, 4, -3.5, 5.5, -5.5);
    SetColour(cr, kInk);
    Line(cr, 1.3);
}

inline void Fish(cairo_t* cr) {
    const Colour body = Colour::Hex(0xF39A45), fin = Colour::Hex(0xF6C05A);
    // Tail and fins behind the body.
    cairo_move_to(cr, -36, -2);
    // The tail's root ends at x = -36, while the body reaches to about -41, so the body painted
    // later overlaps the join.
    cairo_curve_to(cr, -48, -14, -56, -26, -64, -28);
    cairo_curve_to(cr, -58, -12, -58, 12, -64, 28);
    cairo_curve_to(cr, -56, 26, -48, 14, -36, 2);
    cairo_close_path(cr);
    Shape(cr, -64, -28, -36, 28, fin);
    cairo_move_to(cr, -14, -22);
    cairo_curve_to(cr, -10, -36, 10, -38, 20, -24);
    cairo_close_path(cr);
    Shape(cr, -14, -38, 20, -22, fin);
    cairo_move_to(cr, -6, 22);
    cairo_curve_to(cr, -4, 32, 8, 34, 14, 22);
    cairo_close_path(cr);
    Shape(cr, -6, 22, 14, 34, fin);
    // The body, nose to the right.
    cairo_move_to(cr, 54, 2);
    cairo_curve_to(cr, 46, -26, -10, -34, -40, -2);
    cairo_curve_to(cr, -41, -0.5, -41, 0.5, -40, 2);
    cairo_curve_to(cr, -10, 32, 46, 28, 54, 2);
    cairo_close_path(cr);
    Shape(cr, -40, -26, 54, 26, body, 0.32);
    // Gill, scales, eye and a smile.
    cairo_move_to(cr, 26, -16);
    cairo_curve_to(cr, 20, -6, 20, 8, 26, 16);
    SetColour(cr, body.Darker(0.3));
    Line(cr, 1.6);
    for (int row = -1; row <= 1; ++row) {
        for (int i = 0; i < 3; ++i) {
            // The middle row is moved by 5.5, half the spacing of 11, so the scales interlock like
            // bricks: -14, -3, 8 in the outer rows and -8.5, 2.5, 13.5 between them.
            const double x = -14 + i * 11 + (row == 0 ? 5.5 : 0), y = row * 9;
            cairo_new_sub_path(cr);
            // Each arc spans 72 degrees to either side of the nose direction, giving a bow open
            // towards the tail. The sub-path started before it keeps the nine bows from being
            // linked.
            cairo_arc(cr, x, y, 5, -kPi * 0.4, kPi * 0.4);
        }
    }
    SetColour(cr, body.Darker(0.25), 0.6);
    Line(cr, 1.2);
    Glint(cr, 4, -14, 12, 3.5, -0.12, 0.45);
    Eye(cr, 38, -4, 6);
    cairo_move_to(cr, 46, 9);
    cairo_curve_to(cr, 49, 10, 51, 8.5, 52, 6.5);
    SetColour(cr, kInk);
    Line(cr, 1.4);
}

inline void Bird(cairo_t* cr) {
    const Colour blue = Colour::Hex(0x5B9BD5), belly = Colour::Hex(0xF6D9A8), beak = Colour::Hex(0xF2A43C);
    // Legs and tail behind the body.
    for (double x : {-6.0, 6.0}) {
        cairo_move_to(cr, x, 24);
        // The legs start at y 24, inside the body, whose underside is near 28, so no gap shows
        // once the body is painted over them.
        cairo_line_to(cr, x, 34);
        cairo_move_to(cr, x - 4, 35);
        cairo_line_to(cr, x + 5, 35);
    }
    SetColour(cr, beak.Darker(0.1));
    Line(cr, 2.4);
    cairo_move_to(cr, -26, 4);
    cairo_line_to(cr, -50, -14);
    cairo_curve_to(cr, -52, -8, -50, 2, -46, 6);
    cairo_line_to(cr, -24, 14);
    cairo_close_path(cr);
    Shape(cr, -52, -14, -24, 14, blue.Darker(0.12));
    // One round body with the head.
    cairo_move_to(cr, 30, -16);
    cairo_curve_to(cr, 30, -34, 4, -38, -2, -22);
    cairo_curve_to(cr, -18, -20, -32, -8, -30, 8);
    cairo_curve_to(cr, -28, 24, -10, 30, 6, 28);
    cairo_curve_to(cr, 24, 26, 32, 12, 28, -2);
    cairo_curve_to(cr, 30, -6, 30, -10, 30, -16);
    cairo_close_path(cr);
    Shape(cr, -32, -36, 32, 30, blue, 0.3);
    // The save is needed because a clip can only be widened again by a restore; without it the
    // wing, beak and eye would be cut off at the body's edge.
    cairo_save(cr);
    cairo_move_to(cr, 30, -16);
    cairo_curve_to(cr, 30, -34, 4, -38, -2, -22);
    cairo_curve_to(cr, -18, -20, -32, -8, -30, 8);
    cairo_curve_to(cr, -28, 24, -10, 30, 6, 28);
    cairo_curve_to(cr, 24, 26, 32, 12, 28, -2);
    // The outline is traced again, since painting used up the first one, and closed with a
    // straight line instead of the last curve. That line ends at y -2, while the belly reaches up
    // only to about -1.4, so the belly is not affected. A change to the body above has to be made
    // here too.
    cairo_close_path(cr);
    cairo_clip(cr);
    Ellipse(cr, 12, 14, 19, 15, -0.3);
    SetColour(cr, belly);
    cairo_fill(cr);
    cairo_restore(cr);
    // The wing folded on the side.
    cairo_move_to(cr, -4, -6);
    cairo_curve_to(cr, 8, -6, 12, 8, 2, 16);
    cairo_curve_to(cr, -8, 22, -22, 18, -26, 10);
    cairo_curve_to(cr, -20, 2, -12, -6, -4, -6);
    cairo_close_path(cr);
    Shape(cr, -26, -6, 12, 22, blue.Darker(0.15), 0.3, 1.6);
    cairo_move_to(cr, -18, 10);
    cairo_curve_to(cr, -12, 12, -6, 10, -2, 6);
    SetColour(cr, blue.Darker(0.4), 0.6);
    Line(cr, 1.2);
    Glint(cr, 8, -26, 6, 3, -0.4, 0.5);
    // The beak and the eye.
    cairo_move_to(cr, 28, -18);
    cairo_line_to(cr, 42, -12);
    cairo_line_to(cr, 28, -7);
    cairo_close_path(cr);
    Shape(cr, 28, -18, 42, -7, beak, 0.3, 1.6);
    Eye(cr, 17, -19, 4.6, 0.3);
    Dot(cr, 20, -8, 3, kRose, 0.7);
}

inline void Turtle(cairo_t* cr) {
    const Colour shell = Colour::Hex(0x5FA04E), plate = Colour::Hex(0x86C466), skin = Colour::Hex(0xB9D98A);
    cairo_save(cr);
    cairo_translate(cr, -4, 2);
    // Legs, tail and head, then the shell over them.
    // The far legs a little darker behind the near ones: stubby and round.
    const double legs[][2] = {{-16, 1}, {38, 1}, {-34, 0}, {20, 0}};
    for (const auto& leg : legs) {
        const double x = leg[0], y = leg[1] > 0 ? 20 : 22;
        Ellipse(cr, x, y, 9.5, 10.5);
        Shape(cr, x - 9.5, y - 10.5, x + 9.5, y + 10.5, leg[1] > 0 ? skin.Darker(0.16) : skin);
        // Far legs get no toes; the marks below are drawn only on the near pair.
        if (leg[1] > 0) continue;
        for (double t : {-4.0, 0.0, 4.0}) {
            cairo_move_to(cr, x + t, y + 7.5);
            cairo_line_to(cr, x + t, y + 9.5);
        }
        SetColour(cr, kInk, 0.7);
        Line(cr, 1.2);
    }
    cairo_move_to(cr, -50, 12);
    cairo_line_to(cr, -64, 18);
    cairo_line_to(cr, -48, 20);
    cairo_close_path(cr);
    Shape(cr, -64, 12, -48, 20, skin);
    cairo_move_to(cr, 40, 4);
    cairo_curve_to(cr, 48, -4, 50, -18, 62, -20);
    cairo_curve_to(cr, 76, -22, 80, -4, 70, 2);
    cairo_curve_to(cr, 64, 6, 54, 10, 44, 16);
    cairo_close_path(cr);
    Shape(cr, 40, -22, 80, 16, skin);
    Eye(cr, 66, -12, 3.8, 0.35);
    cairo_move_to(cr, 68, -2);
    cairo_curve_to(cr, 71, -1, 74, -2, 75, -5);
    SetColour(cr, kInk);
    Line(cr, 1.3);
    // The shell: a dome on a rim, with its plates.
    auto dome = [&] {
        cairo_move_to(cr, -52, 12);
        // The control points at -40 only pull the curve: its highest point is (12 - 120 - 120 +
        // 12) / 8 = -27, which is why the shell's light box begins at -28.
        cairo_curve_to(cr, -50, -40, 46, -40, 48, 12);
        cairo_close_path(cr);
    };
    dome();
    Shape(cr, -52, -28, 48, 12, shell, 0.3);
    cairo_save(cr);
    dome();
    // Clipping uses up the path and limits the plates to the shell; the upper cells, centred at y
    // -30 above the dome's top, show only their lower parts.
    cairo_clip(cr);
    const double cells[][2] = {{-2, -12}, {-30, -2}, {26, -2}, {-18, -30}, {14, -30}};
    for (const auto& c : cells) {
        cairo_new_sub_path(cr);
        for (int k = 0; k < 6; ++k) {
            // Corners start at 30 degrees and step by 60, so the six-sided plate points up and
            // down. The first line_to after a new sub-path acts as a move, so the loop needs no
            // special first corner.
            const double a = kPi / 6 + k * kPi / 3;
            cairo_line_to(cr, c[0] + 12.5 * std::cos(a), c[1] + 11 * std::sin(a));
        }
        cairo_close_path(cr);
        LitFill(cr, c[0] - 12, c[1] - 11, 24, 22, plate, 0.25);
        SetColour(cr, shell.Darker(0.35), 0.85);
        // Strokes the outline LitFill left on the path and clears it, so the next cell starts
        // clean.
        Line(cr, 1.4);
    }
    cairo_restore(cr);
    // The plates have covered the inner half of the shell's outline, so it is inked again once the
    // clip is gone. The rim then hides the dome's flat foot.
    dome();
    Ink(cr);
    cairo_move_to(cr, -54, 12);
    cairo_line_to(cr, 50, 12);
    cairo_line_to(cr, 48, 18);
    cairo_line_to(cr, -52, 18);
    cairo_close_path(cr);
    Shape(cr, -54, 12, 50, 18, shell.Darker(0.12), 0.25, 1.6);
    Glint(cr, -22, -18, 9, 3.5, -0.5, 0.4);
    cairo_restore(cr);
}

// --- Vehicles --------------------------------------------------------------------------------

inline void WindowPane(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(cr, x, y, w, h, r);
    Shape(cr, x, y, x + w, y + h, Colour::Hex(0xBFE0F4), 0.35, 1.5);
    // The reflection slants from lower left to upper right and stops 2 units short of the pane's
    // edges: a 20 by 20 pane at (-24, -24) gets a streak from (-19, -6) to (-13, -22).
    cairo_move_to(cr, x + w * 0.25, y + h - 2);
    cairo_line_to(cr, x + w * 0.55, y + 2);
    SetColour(cr, {1, 1, 1}, 0.6);
    Line(cr, 2);
}

inline void Car(cairo_t* cr) {
    const Colour paint = Colour::Hex(0xE8534B);
    // The cabin, then the body over its foot.
    cairo_move_to(cr, -34, -2);
    cairo_line_to(cr, -22, -26);
    cairo_curve_to(cr, -20, -29, -18, -30, -14, -30);
    cairo_line_to(cr, 16, -30);
    cairo_curve_to(cr, 20, -30, 22, -29, 25, -26);
    cairo_line_to(cr, 42, -2);
    cairo_close_path(cr);
    Shape(cr, -34, -30, 42, -2, paint.Lighter(0.05));
    WindowPane(cr, -24, -24, 20, 20, 3);
    WindowPane(cr, 1, -24, 20, 20, 3);
    // The body starts at y -4 while the cabin ends at -2; the overlap of 2 hides the cabin's lower
    // outline.
    RoundedRect(cr, -66, -4, 134, 26, 10);
    Shape(cr, -66, -4, 68, 22, paint, 0.3);
    cairo_move_to(cr, -60, 4);
    cairo_line_to(cr, 60, 4);
    SetColour(cr, {1, 1, 1}, 0.45);
    Line(cr, 2);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, 18);
    SetColour(cr, paint.Darker(0.35));
    Line(cr, 1.4);
    RoundedRect(cr, 6, 6, 8, 3, 1.5);
    SetColour(cr, paint.Darker(0.4));
    cairo_fill(cr);
    // Lamps, bumpers and wheels.
    Ellipse(cr, 63, 4, 4, 5);
    Shape(cr, 59, -1, 67, 9, kSun.Lighter(0.2), 0.3, 1.4);
    RoundedRect(cr, -67, 0, 5, 8, 2);
    Shape(cr, -67, 0, -62, 8, Colour::Hex(0xB83A3A), 0.2, 1.4);
    // The wheels come last so that they stand in front of the body, with their lowest point at 22
    // + 13 = 35.
    Wheel(cr, -38, 22, 13);
    Wheel(cr, 40, 22, 13);
}

inline void Bus(cairo_t* cr) {
    const Colour paint = Colour::Hex(0xF4C03E);
    RoundedRect(cr, -88, -32, 176, 54, 9);
    Shape(cr, -88, -32, 88, 22, paint, 0.3);
    // A row of windows, the windscreen and the door at the front.
    for (int i = 0; i < 5; ++i)
        WindowPane(cr, -80 + i * 24, -25, 19, 18, 3);
    WindowPane(cr, 62, -25, 21, 26, 3);
    RoundedRect(cr, 38, -25, 19, 42, 2.5);
    Shape(cr, 38, -25, 57, 17, Colour::Hex(0xBFE0F4), 0.3, 1.5);
    cairo_move_to(cr, 47.5, -25);
    cairo_line_to(cr, 47.5, 17);
    SetColour(cr, kInk, 0.8);
    Line(cr, 1.3);
    cairo_move_to(cr, -86, 4);
    // The stripe stops at x 35 so that it does not cross the door.
    cairo_line_to(cr, 35, 4);
    SetColour(cr, kNight.Lighter(0.1));
    Line(cr, 3.5);
    Ellipse(cr, 83, 12, 3.5, 4);
    Shape(cr, 79, 8, 87, 16, kPaper, 0.2, 1.3);
    RoundedRect(cr, -90, 16, 180, 6, 3);
    Shape(cr, -90, 16, 90, 22, kSlate.Lighter(0.25), 0.25, 1.5);
    Wheel(cr, -56, 22, 12.5);
    Wheel(cr, 60, 22, 12.5);
}

inline void Train(cairo_t* cr) {
    const Colour cab = Colour::Hex(0xE4574E), boiler = Colour::Hex(0x3E9C8E), trim = Colour::Hex(0xF4C452);
    cairo_save(cr);
    cairo_translate(cr, -4, 2);
    // A puff of steam above the chimney.
    for (const auto& c :
         std::array<std::array<double, 3>, 4>{{{38, -33, 5}, {47, -35, 6.5}, {58, -35, 5.5}, {67, -33, 4}}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * kPi);
    }
    SetColour(cr, {1, 1, 1}, 0.95);
    // All four circles are on one path and are filled in one go, so the nearly opaque white is not
    // laid on twice where they overlap. The path is kept for the grey outline.
    cairo_fill_preserve(cr);
    SetColour(cr, kSlate, 0.6);
    Line(cr, 1.2);
    // The chimney, the dome and the boiler with its bands.
    cairo_move_to(cr, 30, -12);
    cairo_line_to(cr, 28, -26);
    cairo_line_to(cr, 44, -26);
    cairo_line_to(cr, 42, -12);
    cairo_close_path(cr);
    Shape(cr, 28, -26, 44, -12, kNight.Lighter(0.15));
    RoundedRect(cr, 26, -31, 20, 6, 2);
    Shape(cr, 26, -31, 46, -25, kNight.Lighter(0.15), 0.3, 1.6);
    Ellipse(cr, 6, -14, 8, 7);
    Shape(cr, -2, -21, 14, -7, trim);
    // The boiler is painted over the lower half of the dome and the foot of the chimney, so both
    // seem to rise from it; the cab then covers the boiler's left end.
    RoundedRect(cr, -28, -14, 84, 26, 12);
    Shape(cr, -28, -14, 56, 12, boiler, 0.3);
    for (double x : {-6.0, 18.0, 40.0}) {
        cairo_move_to(cr, x, -13);
        cairo_line_to(cr, x, 11);
    }
    SetColour(cr, trim);
    Line(cr, 2.5);
    // The cab with its roof and window.
    RoundedRect(cr, -66, -28, 40, 42, 3);
    Shape(cr, -66, -28, -26, 14, cab, 0.3);
    RoundedRect(cr, -70, -34, 48, 7, 3);
    Shape(cr, -70, -34, -22, -27, kNight.Lighter(0.15), 0.3, 1.6);
    WindowPane(cr, -58, -22, 22, 16, 3);
    // The frame, the buffer beam and the wheels with their rod.
    RoundedRect(cr, -70, 10, 130, 8, 2);
    Shape(cr, -70, 10, 60, 18, kNight.Lighter(0.2), 0.25, 1.6);
    cairo_move_to(cr, 58, 6);
    cairo_line_to(cr, 72, 22);
    cairo_line_to(cr, 58, 22);
    cairo_close_path(cr);
    Shape(cr, 58, 6, 72, 22, cab.Darker(0.1), 0.25, 1.6);
    // The radii differ but the wheels share one ground line: 20 + 15 and 24 + 11 both give 35.
    // Changing a radius means moving its centre as well.
    Wheel(cr, -46, 20, 15);
    Wheel(cr, 4, 24, 11);
    Wheel(cr, 32, 24, 11);
    cairo_move_to(cr, -46, 22);
    // The rod joins points 2 units below the centres of the first and last wheels, so it slopes
    // from 22 to 26.
    cairo_line_to(cr, 32, 26);
    SetColour(cr, Colour::Hex(0xD5DAE2));
    cairo_set_line_width(cr, 3);
    // The wide pale stroke keeps the path for a thin dark line along its middle. Its width is set
    // directly in drawing units, so unlike Line it has no smallest pixel size.
    cairo_stroke_preserve(cr);
    SetColour(cr, kInk);
    Line(cr, 0.9);
    cairo_restore(cr);
}

inline void Sailboat(cairo_t* cr) {
    const Colour hull = Colour::Hex(0xE4574E), water = Colour::Hex(0x5B9BD5);
    cairo_save(cr);
    cairo_translate(cr, 0, -2);
    // The mast, the mainsail and the jib.
    cairo_move_to(cr, -2, 14);
    // The mast's foot at y 14 reaches below the deck line at 12 and is hidden by the hull painted
    // later.
    cairo_line_to(cr, -2, -36);
    SetColour(cr, Colour::Hex(0x8A5A3A));
    Line(cr, 3.4);
    cairo_move_to(cr, -6, -32);
    cairo_curve_to(cr, -22, -18, -34, -2, -44, 8);
    cairo_line_to(cr, -6, 8);
    cairo_close_path(cr);
    Shape(cr, -44, -32, -6, 8, kPaper, 0.15);
    cairo_move_to(cr, 2, -30);
    cairo_curve_to(cr, 18, -18, 30, -4, 36, 8);
    cairo_line_to(cr, 2, 8);
    cairo_close_path(cr);
    Shape(cr, 2, -30, 36, 8, kSun, 0.3);
    cairo_move_to(cr, 2, -6);
    // The stripe ends at x 26, about where the curved edge of the sail lies at this height.
    cairo_line_to(cr, 26, -6);
    SetColour(cr, kCoral);
    Line(cr, 3);
    cairo_move_to(cr, -2, -36);
    cairo_line_to(cr, 12, -33);
    cairo_line_to(cr, -2, -29);
    cairo_close_path(cr);
    Shape(cr, -2, -36, 12, -29, kCoral, 0.2, 1.4);
    // The hull riding on a wave.
    cairo_move_to(cr, -52, 12);
    cairo_line_to(cr, 54, 12);
    cairo_curve_to(cr, 48, 22, 42, 28, 34, 29);
    cairo_line_to(cr, -36, 29);
    cairo_curve_to(cr, -44, 28, -48, 22, -52, 12);
    cairo_close_path(cr);
    Shape(cr, -52, 12, 54, 29, hull, 0.3);
    cairo_move_to(cr, -48, 18);
    cairo_line_to(cr, 50, 18);
    SetColour(cr, kPaper);
    Line(cr, 2.4);
    cairo_move_to(cr, -70, 32);
    for (int i = 0; i < 7; ++i) {
        const double x = -70 + i * 20;
        // Seven humps of 20 units lead from x -70 to exactly 70, where the straight lines below
        // close the water. The hump rises to (32 + 78 + 78 + 32) / 8 = 27.5, above the hull's
        // bottom at 29, so the boat sits in the wave.
        cairo_curve_to(cr, x + 5, 26, x + 15, 26, x + 20, 32);
    }
    cairo_line_to(cr, 70, 39);
    cairo_line_to(cr, -70, 39);
    cairo_close_path(cr);
    Shape(cr, -70, 26, 70, 39, water, 0.3, 1.6);
    cairo_restore(cr);
}

// --- Clothes ---------------------------------------------------------------------------------

inline void TShirt(cairo_t* cr) {
    const Colour cloth = Colour::Hex(0x3AA6A0);
    cairo_move_to(cr, -13, -34);
    cairo_curve_to(cr, -8, -24, 8, -24, 13, -34);
    cairo_line_to(cr, 30, -30);
    cairo_line_to(cr, 50, -12);
    cairo_line_to(cr, 38, 2);
    cairo_line_to(cr, 28, -7);
    cairo_line_to(cr, 28, 34);
    cairo_line_to(cr, -28, 34);
    cairo_line_to(cr, -28, -7);
    cairo_line_to(cr, -38, 2);
    cairo_line_to(cr, -50, -12);
    cairo_line_to(cr, -30, -30);
    cairo_close_path(cr);
    Shape(cr, -50, -34, 50, 34, cloth, 0.3);
    // The collar rib, the sleeve hems and a star on the chest.
    cairo_move_to(cr, -12, -32);
    cairo_curve_to(cr, -7, -22, 7, -22, 12, -32);
    SetColour(cr, cloth.Darker(0.3));
    Line(cr, 2.2);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 46, -15.5);
        // The hem runs nearly parallel to the sleeve's open edge, from (50, -12) to (38, 2), a few
        // units further in.
        cairo_line_to(cr, side * 35, -2.5);
    }
    SetColour(cr, cloth.Darker(0.25), 0.8);
    Line(cr, 1.5);
    StarPath(cr, 0, 4, 11, 0.45);
    Shape(cr, -11, -7, 11, 15, kSun, 0.3, 1.5);
}

inline void Trousers(cairo_t* cr) {
    const Colour denim = Colour::Hex(0x4E7FC2);
    cairo_move_to(cr, -25, -30);
    cairo_line_to(cr, 25, -30);
    cairo_line_to(cr, 32, 36);
    cairo_line_to(cr, 7, 36);
    cairo_line_to(cr, 0, -4);
    cairo_line_to(cr, -7, 36);
    cairo_line_to(cr, -32, 36);
    cairo_close_path(cr);
    Shape(cr, -32, -30, 32, 36, denim, 0.3);
    // The waistband reaches down to y -29, one unit past the top of the legs at -30, and so covers
    // their upper outline.
    RoundedRect(cr, -26, -38, 52, 9, 2);
    Shape(cr, -26, -38, 26, -29, denim.Darker(0.1), 0.25, 1.6);
    // Belt loops, the button, pockets, the fly and the hems.
    for (double x : {-16.0, 0.0, 16.0}) {
        cairo_move_to(cr, x, -39);
        cairo_line_to(cr, x, -28);
    }
    SetColour(cr, kInk);
    Line(cr, 1.4);
    Dot(cr, 7, -33.5, 2.4, kSun);
    cairo_move_to(cr, -23, -24);
    cairo_curve_to(cr, -16, -22, -12, -18, -11, -12);
    cairo_move_to(cr, 23, -24);
    cairo_curve_to(cr, 16, -22, 12, -18, 11, -12);
    cairo_move_to(cr, 0, -29);
    cairo_curve_to(cr, 1, -20, 2, -14, 0, -6);
    cairo_move_to(cr, -30.5, 31);
    cairo_line_to(cr, -8, 31);
    cairo_move_to(cr, 8, 31);
    cairo_line_to(cr, 30.5, 31);
    SetColour(cr, kSun.Lighter(0.2), 0.9);
    const double s = DeviceScale(cr);
    // Dash lengths are in drawing units, so dividing by the scale keeps them at 2.5 pixels at any
    // size. The round caps set by Line lengthen each dash: at width 1.3 a dash shows as about 3.8
    // pixels and a gap as 1.2.
    const double dash[] = {2.5 / s, 2.5 / s};
    cairo_set_dash(cr, dash, 2, 0);
    Line(cr, 1.3);
    // The dash pattern stays on the context after the stroke; without this reset the light streak
    // below would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, -20, 2);
    cairo_line_to(cr, -20, 26);
    SetColour(cr, {1, 1, 1}, 0.35);
    Line(cr, 3);
}

inline void Dress(cairo_t* cr) {
    const Colour cloth = Colour::Hex(0xE987A6);
    // The outline is needed twice, for the painted cloth and for the clip, because each use clears
    // the path.
    auto outline = [&] {
        cairo_move_to(cr, -12, -37);
        cairo_line_to(cr, -9, -37);
        cairo_curve_to(cr, -6, -28, 6, -28, 9, -37);
        cairo_line_to(cr, 12, -37);
        cairo_curve_to(cr, 14, -28, 18, -24, 17, -18);
        cairo_curve_to(cr, 15, -14, 14, -10, 14, -6);
        cairo_curve_to(cr, 24, 6, 36, 20, 44, 32);
        for (int i = 0; i < 5; ++i) {
            const double x = 44 - i * 17.6;
            // Five scallops of 17.6 run from x 44 to -44, so count and step must multiply to the
            // skirt's width of 88. They dip to about y 35.75, since the curve does not reach its
            // control points at 37.
            cairo_curve_to(cr, x - 4, 37, x - 13, 37, x - 17.6, 32);
        }
        cairo_curve_to(cr, -36, 20, -24, 6, -14, -6);
        cairo_curve_to(cr, -14, -10, -15, -14, -17, -18);
        cairo_curve_to(cr, -18, -24, -14, -28, -12, -37);
        cairo_close_path(cr);
    };
    outline();
    Shape(cr, -44, -37, 44, 37, cloth, 0.28);
    cairo_save(cr);
    outline();
    // Keeps the dots on the cloth. With the present table they all lie inside the outline, so the
    // clip matters when a dot is moved or enlarged.
    cairo_clip(cr);
    const double dots[][2] = {{-20, 12}, {0, 8},   {20, 12}, {-30, 26},
                              {-10, 24}, {10, 24}, {30, 26}, {0, -18}};
    for (const auto& d : dots)
        Dot(cr, d[0], d[1], 2.8, kPaper, 0.95);
    cairo_restore(cr);
    // The sash at the waist with its bow.
    cairo_move_to(cr, -15, -6);
    cairo_line_to(cr, 15, -6);
    SetColour(cr, kPlum.Darker(0.05));
    Line(cr, 5);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, side * 10, -12);
        cairo_line_to(cr, side * 10, 0);
        cairo_close_path(cr);
        Shape(cr, -10, -12, 10, 0, kPlum, 0.3, 1.4);
    }
    // The knot covers the point where the two triangles of the bow meet.
    Dot(cr, 0, -6, 2.6, kPlum.Darker(0.2));
    cairo_move_to(cr, -7, 0);
    cairo_curve_to(cr, -14, 12, -22, 22, -26, 30);
    SetColour(cr, {1, 1, 1}, 0.35);
    Line(cr, 2.5);
}

inline void Jumper(cairo_t* cr) {
    const Colour wool = Colour::Hex(0xE0A43A), rib = wool.Darker(0.18);
    cairo_move_to(cr, -12, -35);
    cairo_curve_to(cr, -7, -27, 7, -27, 12, -35);
    cairo_line_to(cr, 30, -30);
    cairo_curve_to(cr, 40, -26, 44, -16, 46, -6);
    cairo_line_to(cr, 52, 26);
    cairo_line_to(cr, 40, 28);
    cairo_line_to(cr, 30, -6);
    cairo_line_to(cr, 28, 30);
    cairo_line_to(cr, -28, 30);
    cairo_line_to(cr, -30, -6);
    cairo_line_to(cr, -40, 28);
    cairo_line_to(cr, -52, 26);
    cairo_line_to(cr, -46, -6);
    cairo_curve_to(cr, -44, -16, -40, -26, -30, -30);
    cairo_close_path(cr);
    Shape(cr, -52, -35, 52, 30, wool, 0.28);
    // A zigzag band of cream across the chest.
    cairo_move_to(cr, -29, -4);
    for (int i = 0; i < 8; ++i)
        cairo_line_to(cr, -29 + (i + 0.5) * 7.25, i % 2 ? -4 : 2);
    // The corners lie half a step inside each side: the first ones are (-25.4, 2) and (-18.1, -4),
    // and the eighth is at x 25.4. This last line carries the band to the right side at 29.
    cairo_line_to(cr, 29, -4);
    SetColour(cr, kPaper);
    Line(cr, 2.6);
    // Ribbed collar, cuffs and waist.
    RoundedRect(cr, -29, 28, 58, 8, 2);
    Shape(cr, -29, 28, 29, 36, rib, 0.2, 1.6);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 46, 30);
        // The sleeve's end runs from (40, 28) to (52, 26), a slope of about 0.165 radians, so the
        // cuff is turned to match, with the sign flipped for the other arm.
        cairo_rotate(cr, side * -0.17);
        RoundedRect(cr, -8, -3, 16, 8, 2);
        Shape(cr, -8, -3, 8, 5, rib, 0.2, 1.6);
        cairo_restore(cr);
    }
    for (int k = 0; k < 7; ++k) {
        cairo_move_to(cr, -24 + k * 8, 30);
        cairo_line_to(cr, -24 + k * 8, 34);
    }
    SetColour(cr, rib.Darker(0.25), 0.7);
    Line(cr, 1);
    cairo_move_to(cr, -13, -34);
    cairo_curve_to(cr, -7, -25, 7, -25, 13, -34);
    SetColour(cr, rib);
    Line(cr, 3.2);
    cairo_move_to(cr, -42, -8);
    cairo_line_to(cr, -46, 16);
    SetColour(cr, {1, 1, 1}, 0.3);
    Line(cr, 3);
}

// Picture (group, version) at (cx, cy), scale 1 as the game shows it.
inline void DrawPicture(cairo_t* cr, int group, int version, double cx, double cy, double scale = 1.0) {
    using Draw = void (*)(cairo_t*);
    // Rows are groups and columns are versions, so the order here is what the two indices mean. A
    // missing entry would still compile but leave a null pointer for the call below, so every
    // place must be filled when the table grows.
    static constexpr std::array<std::array<Draw, kVersions>, kGroups> kDraw = {{
        {&Apple, &Banana, &Grapes, &Watermelon},
        {&Cat, &Fish, &Bird, &Turtle},
        {&Car, &Bus, &Train, &Sailboat},
        {&TShirt, &Trousers, &Dress, &Jumper},
    }};
    // Indices outside the table draw nothing and leave the context untouched.
    if (group < 0 || group >= kGroups || version < 0 || version >= kVersions) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale must not be zero: cairo would go into an error state, and Ink and Line divide by
    // the scale they measure.
    cairo_scale(cr, scale, scale);
    // A path is not part of what cairo_save keeps, so anything the caller left would be drawn into
    // the picture's first shape.
    cairo_new_path(cr);
    kDraw[group][version](cr);
    // Brings back the caller's matrix, colour, dash and line settings, which the pictures change
    // freely.
    cairo_restore(cr);
}

// --- The groups' signs, white on the buttons ---------------------------------------------------

// Sign of a group centred on (cx, cy), about 2s across, in `c`.
inline void DrawSign(cairo_t* cr, int group, double cx, double cy, double s, Colour c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The signs are drawn in units of about 12 to each side, so s = 18 enlarges them by 1.5. Line
    // widths grow along with them, without the pixel floor that Ink and Line apply.
    cairo_scale(cr, s / 12.0, s / 12.0);
    cairo_new_path(cr);
    // Set once for all cases: none of the calls in the switch changes the colour, which keeps each
    // sign in a single tone.
    SetColour(cr, c);
    switch (group) {
        case 0:  // an apple with its leaf
            cairo_move_to(cr, 0, -6);
            cairo_curve_to(cr, 4, -10, 12, -9, 12, 0);
            cairo_curve_to(cr, 12, 8, 6, 12, 2, 11.5);
            cairo_line_to(cr, -2, 11.5);
            cairo_curve_to(cr, -6, 12, -12, 8, -12, 0);
            cairo_curve_to(cr, -12, -9, -4, -10, 0, -6);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, 1, -8);
            cairo_curve_to(cr, 3, -13, 8, -14, 10, -13);
            cairo_curve_to(cr, 9, -9, 5, -8, 1, -8);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 1:  // a paw
            Ellipse(cr, 0, 5, 7.5, 6.5);
            cairo_fill(cr);
            for (const auto& t : std::array<std::array<double, 3>, 4>{
                     {{-10, -3, -0.5}, {-4, -9.5, -0.15}, {4, -9.5, 0.15}, {10, -3, 0.5}}}) {
                // The third value turns each toe outwards, more for the outer ones: -0.5 leans the
                // left toe to the left.
                Ellipse(cr, t[0], t[1], 2.8, 3.8, t[2]);
                cairo_fill(cr);
            }
            break;
        case 2:  // a little car
            cairo_move_to(cr, -7, -2);
            cairo_line_to(cr, -4, -9);
            cairo_line_to(cr, 5, -9);
            cairo_line_to(cr, 9, -2);
            cairo_close_path(cr);
            cairo_fill(cr);
            RoundedRect(cr, -13, -3, 26, 8, 3);
            cairo_fill(cr);
            for (double x : {-7.0, 7.0}) {
                cairo_new_sub_path(cr);
                // The body ends at y 5 and the wheels begin at 9 - 3.4 = 5.6. This thin gap is
                // what separates them, as everything has the same colour.
                cairo_arc(cr, x, 9, 3.4, 0, 2 * kPi);
                cairo_fill(cr);
            }
            break;
        case 3:  // a coat hanger
            cairo_move_to(cr, 0, -3);
            cairo_line_to(cr, 0, -5);
            cairo_curve_to(cr, 0, -7, 3.5, -7.5, 3.5, -10);
            cairo_curve_to(cr, 3.5, -12.5, -3, -12.8, -3.4, -9.8);
            cairo_move_to(cr, 0, -3);
            cairo_line_to(cr, -12.5, 6);
            cairo_line_to(cr, 12.5, 6);
            // Closes only the second sub-path, the triangle, back to (0, -3); the hook stays open,
            // and both are stroked together.
            cairo_close_path(cr);
            cairo_set_line_width(cr, 2.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        // An unknown group draws nothing, but still reaches the restore that pairs with the save
        // above.
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace tessaly::mkcontent::categories
