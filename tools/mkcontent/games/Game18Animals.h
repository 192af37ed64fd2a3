/*
 * Draws a fish or a bird with cairo from a small record of sizes, style numbers and colours. Both
 * are built facing left, the snout or beak toward negative x, and mirrored afterwards when Right
 * is set. The path helpers only lay down outlines in proportion to the body; DrawFish and DrawBird
 * then paint them back to front, so that later parts hide the roots of earlier ones. All of them
 * share the context's current path, which cairo_save does not protect, so each step must use up or
 * clear what it drew before the next begins.
 */
#pragma once
// Game 18's animal kinds: fish (seen from the side, with a few bubbles) and birds (on a branch or
// on a tuft of grass). Each is one drawing made from a handful of choices, so that the ten
// pictures of a kind differ in build, fins or feathers, markings and colour, yet read at a glance
// as that kind.
#include "mkcontent/games/Game18Painter.h"

namespace tessaly::mkcontent::oddcards {

struct Fish {
    // Length leaves out the tail, which reaches about another 0.3 of Length behind the body. It
    // must be above zero, because Edge divides by it.
    double Length, Height;  // the body's
    double Blunt;           // 0 a pointed snout .. 1 a round head
    // A number outside the list is not rejected: the switches' default cases draw tail 3, fin 3
    // and pattern 0. The deeper belly fin, however, goes only with a Fin of exactly 3.
    int Tail;               // 0 forked, 1 fan, 2 square, 3 crescent
    int Fin;                // on the back: 0 round, 1 long and low, 2 spiny, 3 a tall sail
    int Pattern;            // 0 plain, 1 bands, 2 spots, 3 a stripe along the side, 4 a pale belly, 5 scales
    // Fins colours the tail, back fin, belly fin and side fin alike. Mark goes unused when Pattern
    // is 0.
    uint32_t Body, Fins, Mark;
    bool Right;  // facing right
};

namespace fish {

// The body's top and bottom edges at x, for placing fins on it.
inline double Edge(const Fish& f, double x, double side) {
    // Treats the body as an ellipse, which is close to BodyPath's curves but not the same. Side is
    // -1 for the back and 1 for the belly, as y grows downwards. With Height 60, x = 0 gives 28.8
    // and x = 0.3 of Length gives 23.04; past either end the clamp gives 0.
    const double u = std::clamp(x / (f.Length / 2), -1.0, 1.0);
    return side * f.Height / 2 * std::sqrt(std::max(0.0, 1 - u * u)) * 0.96;
}

// Adds the body to the current path without clearing it, so callers must start with an empty one.
// The outline runs from the snout along the back to a short upright edge where the tail joins,
// then home along the belly.
inline void BodyPath(cairo_t* cr, const Fish& f) {
    const double l = f.Length, h = f.Height, x0 = -l / 2, x1 = l / 2, hr = h * 0.14;
    // Bluntness moves the front control points: at 1 they sit 0.02 of the length behind the snout,
    // so the head rises steeply, and at 0 they sit 0.24 behind it, which draws the head out to a
    // point.
    const double c1 = x0 + l * (0.02 + 0.22 * (1 - f.Blunt)), c2 = x0 + l * 0.64;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, h * 0.04);
    // The control points lie beyond the body's real height because a curve only leans towards
    // them: halfway along, the back is at about -0.5 h and the belly at 0.53 h.
    cairo_curve_to(cr, c1 - l * 0.03, -h * 0.64, c2, -h * 0.66, x1, -hr);
    cairo_line_to(cr, x1, hr);
    cairo_curve_to(cr, c2, h * 0.7, c1, h * 0.66, x0, h * 0.04);
    cairo_close_path(cr);
}

inline void TailPath(cairo_t* cr, const Fish& f) {
    // The root starts 6 units inside the body's end and has the same half-height, 0.14 h, as the
    // body there, so no gap shows once the body is painted over it.
    const double l = f.Length, h = f.Height, x1 = l / 2 - 6, hr = h * 0.14;
    // The cap holds back the tails of deep fish. Even the crescent, which reaches 1.1 s, stays
    // within 50.6 units of the middle line, against 60 for half the card's height.
    const double t = l * 0.3, s = std::min(h * 0.62, 46.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x1, -hr);
    switch (f.Tail) {
        case 0:  // forked
            cairo_curve_to(cr, x1 + t * 0.4, -hr * 1.5, x1 + t * 0.8, -s * 0.8, x1 + t, -s);
            cairo_curve_to(cr, x1 + t * 0.8, -s * 0.45, x1 + t * 0.5, -s * 0.12, x1 + t * 0.55, 0);
            cairo_curve_to(cr, x1 + t * 0.5, s * 0.12, x1 + t * 0.8, s * 0.45, x1 + t, s);
            cairo_curve_to(cr, x1 + t * 0.8, s * 0.8, x1 + t * 0.4, hr * 1.5, x1, hr);
            break;
        case 1:  // fan
            cairo_curve_to(cr, x1 + t * 0.5, -s * 1.05, x1 + t * 1.1, -s * 0.95, x1 + t * 1.05, 0);
            cairo_curve_to(cr, x1 + t * 1.1, s * 0.95, x1 + t * 0.5, s * 1.05, x1, hr);
            break;
        case 2:  // square
            cairo_line_to(cr, x1 + t * 0.9, -s * 0.85);
            cairo_curve_to(cr, x1 + t * 0.8, -s * 0.3, x1 + t * 0.8, s * 0.3, x1 + t * 0.9, s * 0.85);
            cairo_line_to(cr, x1, hr);
            break;
        default:  // crescent
            cairo_curve_to(cr, x1 + t * 0.45, -hr, x1 + t * 0.7, -s * 0.9, x1 + t * 1.1, -s * 1.1);
            cairo_curve_to(cr, x1 + t * 0.65, -s * 0.35, x1 + t * 0.65, s * 0.35, x1 + t * 1.1, s * 1.1);
            cairo_curve_to(cr, x1 + t * 0.7, s * 0.9, x1 + t * 0.45, hr, x1, hr);
            break;
    }
    cairo_close_path(cr);
}

inline void BackFinPath(cairo_t* cr, const Fish& f) {
    const double l = f.Length, h = f.Height;
    // The 5 units push the fin's base down into the body, where the body's fill hides it along
    // with the straight closing line.
    auto top = [&](double x) { return Edge(f, x, -1) + 5; };
    cairo_new_path(cr);
    switch (f.Fin) {
        case 0: {  // round
            const double a = -0.12 * l, b = 0.22 * l, rise = h * 0.34;
            cairo_move_to(cr, a, top(a));
            cairo_curve_to(cr, a + 0.02 * l, top(a) - rise * 1.3, b - 0.04 * l, top(b) - rise * 1.2,
                           b + 0.05 * l, top(b));
            break;
        }
        case 1: {  // long and low
            const double a = -0.22 * l, b = 0.4 * l, rise = h * 0.22;
            cairo_move_to(cr, a, top(a));
            cairo_curve_to(cr, a + 0.1 * l, top(a) - rise * 1.4, b - 0.1 * l, top(b) - rise * 1.5, b,
                           top(b) - 2);
            break;
        }
        case 2: {  // spiny
            const double a = -0.16 * l, b = 0.3 * l, rise = h * 0.36;
            cairo_move_to(cr, a, top(a));
            const int spines = 5;
            for (int i = 0; i < spines; ++i) {
                // Each turn adds a tip and then a lower notch behind it. The first spine stands at
                // 0.12 of the way from a to b and the last at 0.92.
                const double x = a + (b - a) * (i + 0.6) / spines;
                // The spines are tallest at the second and third: the factors for i = 0 to 4 are
                // 0.82, 0.94, 0.94, 0.82 and 0.70.
                const double y = top(x) - rise * (1.0 - 0.12 * std::abs(i - 1.5));
                cairo_line_to(cr, x + 0.02 * l, y);
                cairo_line_to(cr, x + (b - a) / spines * 0.45, top(x) - rise * 0.45);
            }
            cairo_line_to(cr, b, top(b));
            break;
        }
        default: {  // a tall sail sweeping back
            const double a = -0.06 * l, b = 0.22 * l, rise = h * 0.5;
            cairo_move_to(cr, a, top(a));
            cairo_curve_to(cr, a + 0.08 * l, top(a) - rise * 0.7, b + 0.1 * l, top(b) - rise * 1.0,
                           b + 0.2 * l, top(b) - rise * 0.95);
            cairo_curve_to(cr, b + 0.1 * l, top(b) - rise * 0.5, b + 0.05 * l, top(b) - rise * 0.2,
                           b + 0.06 * l, top(b));
            break;
        }
    }
    cairo_close_path(cr);
}

inline void BellyFinPath(cairo_t* cr, const Fish& f) {
    const double l = f.Length, h = f.Height;
    auto bottom = [&](double x) { return Edge(f, x, 1) - 5; };
    // A fish with the tall sail gets a deeper belly fin to balance it. As on the back, the base is
    // tucked 5 units inside the body's edge.
    const double a = 0.1 * l, b = 0.3 * l, drop = f.Fin == 3 ? h * 0.34 : h * 0.24;
    cairo_new_path(cr);
    cairo_move_to(cr, a, bottom(a));
    cairo_curve_to(cr, a + 0.04 * l, bottom(a) + drop, b, bottom(b) + drop * 1.1, b + 0.06 * l,
                   bottom(b) + drop);
    cairo_line_to(cr, b, bottom(b));
    cairo_close_path(cr);
}

inline void Markings(cairo_t* cr, const Look& look, const Fish& f) {
    const double l = f.Length, h = f.Height;
    const Colour mark = Colour::Hex(f.Mark);
    cairo_save(cr);
    BodyPath(cr, f);
    // The clip lets the marks below run past the body and still end exactly at its edge. It also
    // uses up the path, so each pattern starts from an empty one; the restore at the end lifts the
    // clip again.
    cairo_clip(cr);
    switch (f.Pattern) {
        case 1:  // bands
            for (double x : {-0.2, 0.05, 0.3}) {
                cairo_move_to(cr, x * l - 0.03 * l, -h);
                cairo_curve_to(cr, x * l + 0.04 * l, -h * 0.3, x * l + 0.04 * l, h * 0.3, x * l - 0.03 * l,
                               h);
                Stroke(cr, look, mark, l * 0.075);
            }
            break;
        case 2: {  // spots
            // Each row holds x as a part of the length, y as a part of the height, and a size that
            // is multiplied by 1.6 h: 0.08 on a body 60 high gives a radius of 7.68.
            const double spots[][3] = {{-0.12, -0.22, 0.08}, {0.05, -0.02, 0.07}, {0.22, -0.18, 0.065},
                                       {-0.02, 0.24, 0.06},  {0.3, 0.12, 0.05},   {0.15, 0.3, 0.05},
                                       {-0.2, 0.1, 0.055},   {0.38, -0.06, 0.04}};
            for (const auto& s : spots) {
                cairo_arc(cr, s[0] * l, s[1] * h, s[2] * h * 1.6, 0, 2 * kPi);
                Flat(cr, look, mark);
            }
            break;
        }
        case 3:  // a stripe along the side
            cairo_move_to(cr, -l * 0.45, -h * 0.02);
            cairo_curve_to(cr, -l * 0.1, -h * 0.12, l * 0.2, -h * 0.06, l * 0.55, 0);
            Stroke(cr, look, mark, h * 0.16);
            break;
        case 4:  // a pale belly
            cairo_move_to(cr, -l * 0.6, h * 0.08);
            cairo_curve_to(cr, -l * 0.2, -h * 0.02, l * 0.2, h * 0.02, l * 0.6, h * 0.14);
            cairo_line_to(cr, l * 0.6, h);
            cairo_line_to(cr, -l * 0.6, h);
            cairo_close_path(cr);
            Flat(cr, look, mark);
            break;
        case 5:  // scales
            for (int row = -2; row <= 2; ++row) {
                for (int i = 0; i < 7; ++i) {
                    // Odd rows shift by half a scale's spacing, like roof tiles. In C++ -1 % 2 is
                    // -1, which still counts as true, so the rows above the middle shift as well.
                    const double x = -0.1 * l + i * 0.075 * l + (row % 2 ? 0.037 * l : 0), y = row * h * 0.17;
                    // Without a new sub-path, cairo would join each half circle to the one before
                    // with a straight line.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, h * 0.1, -kPi * 0.5, kPi * 0.5);
                }
            }
            // All the scales are stroked as one path, so places where they cross do not come out
            // darker in the see-through colour.
            Stroke(cr, look, mark, 1.4, 0.8);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace fish

inline void DrawFish(cairo_t* cr, const Look& look, const Fish& f) {
    using namespace fish;
    const double l = f.Length, h = f.Height;
    const double tail = l * 0.3;
    cairo_save(cr);
    // The mirror comes before the shift, so the shift is mirrored too and the fish stays centred
    // whichever way it faces.
    if (f.Right) cairo_scale(cr, -1, 1);
    // Centres body and tail together. For a length of 120 with a forked tail they span -60 to 90,
    // and the shift of -14 makes that -74 to 76.
    cairo_translate(cr, -tail / 2 + 4, 0);
    const Colour body = Colour::Hex(f.Body), fins = Colour::Hex(f.Fins);
    // The bubbles rise before the mouth.
    const double bx = -l / 2 - 10;
    const double bubbles[][3] = {
        {bx, -h * 0.25, 3.2}, {bx - 8, -h * 0.25 - 12, 4.2}, {bx - 3, -h * 0.25 - 26, 2.6}};
    for (const auto& b : bubbles) {
        // Leaves out bubbles that would come within 4 units of the card's top. With a height of
        // 112 the highest one would reach -56.6 and is dropped.
        if (b[1] - b[2] < -56) continue;
        cairo_new_path(cr);
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.7);
        cairo_fill_preserve(cr);
        Stroke(cr, look, palette::kSky.Darker(0.15), 1.3);
    }
    // Tail and fins come before the body, whose fill then covers their inner edges.
    TailPath(cr, f);
    Part(cr, look, fins, 1.8);
    BackFinPath(cr, f);
    Part(cr, look, fins, 1.8);
    BellyFinPath(cr, f);
    Part(cr, look, fins, 1.8);
    // The tail's rays.
    for (int i = -2; i <= 2; ++i) {
        // The rays spread from a narrow root to a wider end: the outermost go from 0.06 h to 0.28
        // h off the middle line.
        cairo_move_to(cr, l / 2 + 2, i * h * 0.03);
        cairo_line_to(cr, l / 2 + tail * 0.7, i * h * 0.14);
    }
    Stroke(cr, look, fins.Darker(0.3), 1.1, 0.55);
    BodyPath(cr, f);
    // LitPath takes its colour as given, so the look's tint has to be applied here; Part and
    // Stroke do that themselves.
    LitPath(cr, Tone(look, body));
    // LitPath keeps the path, and Markings would add the body to it a second time.
    cairo_new_path(cr);
    Markings(cr, look, f);
    // The body path is laid again for each step, since Shine uses it up. The outline goes last so
    // that the ink lies over the ends of the markings.
    BodyPath(cr, f);
    Shine(cr, 0.35);
    BodyPath(cr, f);
    Outline(cr);
    // Gill, side fin, eye and mouth.
    const double gx = -l / 2 + l * (0.24 + 0.04 * f.Blunt);
    cairo_move_to(cr, gx, -h * 0.3);
    cairo_curve_to(cr, gx + l * 0.05, -h * 0.1, gx + l * 0.05, h * 0.12, gx, h * 0.3);
    Stroke(cr, look, palette::kInk, 1.5, 0.55);
    const double px = gx + l * 0.06, py = h * 0.1;
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + l * 0.06, py - h * 0.12, px + l * 0.16, py - h * 0.02, px + l * 0.17,
                   py + h * 0.08);
    cairo_curve_to(cr, px + l * 0.1, py + h * 0.14, px + l * 0.04, py + h * 0.1, px, py);
    cairo_close_path(cr);
    Part(cr, look, fins, 1.5);
    const double er = std::clamp(h * 0.12, 4.5, 8.0);
    // Adding the radius keeps the eye's front edge at a fixed share of the length behind the
    // snout, however large the eye is.
    Eye(cr, -l / 2 + l * (0.11 + 0.03 * f.Blunt) + er, -h * 0.12, er);
    cairo_move_to(cr, -l / 2 + 1.5, h * 0.08);
    cairo_curve_to(cr, -l / 2 + 4, h * 0.12, -l / 2 + 7, h * 0.12, -l / 2 + 9, h * 0.1);
    Stroke(cr, look, palette::kInk, 1.5);
    cairo_restore(cr);
}

struct Bird {
    double Size;  // the body's radius
    // As with the fish, unlisted numbers are accepted: they give the tiny beak, the forked tail
    // and no crest.
    int Beak;     // 0 a seed cone, 1 long and thin, 2 hooked, 3 a flat bill, 4 tiny
    int Tail;     // 0 short, 1 long, 2 cocked up, 3 fanned, 4 forked
    int Crest;    // 0 none, 1 a tuft, 2 a long plume, 3 a comb
    // Wing also colours the tail and crests 1 and 2, while the comb has its own red. The legs are
    // a darker BeakColour.
    uint32_t Body, Wing, Belly, BeakColour;
    bool Right;
    bool Ground;  // standing on grass rather than perched on a branch
};

namespace bird {

struct Frame {
    double R, Hx, Hy, Hr;  // body radius, head centre and radius
};

// Places the head up and forward of the body, whose centre is the origin. For a size of 30 the
// head's centre is (-22.2, -27) and its radius 16.8, so the two overlap.
inline Frame FrameOf(const Bird& b) {
    const double r = b.Size;
    return {r, -0.74 * r, -0.9 * r, 0.56 * r};
}

// Adds body and head as two overlapping shapes. Both are traced in the same direction, so cairo's
// default winding rule fills the overlap instead of leaving a hole. The path is not cleared first.
inline void BodyShapes(cairo_t* cr, const Frame& f) {
    Ellipse(cr, 0, 0, 1.15 * f.R, 0.9 * f.R, -0.28);
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.Hx, f.Hy, f.Hr, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Every shape starts and ends 0.55 to 0.7 r from the centre, inside the body, which is painted
// later and hides the root.
inline void TailPath(cairo_t* cr, const Bird& b, const Frame& f) {
    const double r = f.R;
    cairo_new_path(cr);
    switch (b.Tail) {
        case 0:  // short
            cairo_move_to(cr, 0.7 * r, -0.1 * r);
            cairo_line_to(cr, 1.6 * r, 0.3 * r);
            cairo_line_to(cr, 1.45 * r, 0.7 * r);
            cairo_line_to(cr, 0.6 * r, 0.5 * r);
            break;
        case 1:  // long
            cairo_move_to(cr, 0.7 * r, 0.0);
            cairo_line_to(cr, 2.35 * r, 0.78 * r);
            cairo_line_to(cr, 2.2 * r, 1.02 * r);
            cairo_line_to(cr, 0.55 * r, 0.55 * r);
            break;
        case 2:  // cocked up
            cairo_move_to(cr, 0.6 * r, -0.1 * r);
            cairo_curve_to(cr, 1.1 * r, -0.5 * r, 1.3 * r, -1.0 * r, 1.35 * r, -1.45 * r);
            cairo_curve_to(cr, 1.6 * r, -1.3 * r, 1.65 * r, -0.9 * r, 1.5 * r, -0.5 * r);
            cairo_curve_to(cr, 1.35 * r, -0.1 * r, 1.0 * r, 0.3 * r, 0.7 * r, 0.4 * r);
            break;
        case 3:  // fanned
            cairo_move_to(cr, 0.7 * r, 0.0);
            cairo_line_to(cr, 1.75 * r, -0.25 * r);
            cairo_curve_to(cr, 2.05 * r, 0.2 * r, 2.0 * r, 0.75 * r, 1.7 * r, 1.05 * r);
            cairo_line_to(cr, 0.6 * r, 0.5 * r);
            break;
        default:  // forked
            cairo_move_to(cr, 0.7 * r, 0.0);
            cairo_line_to(cr, 2.3 * r, 0.35 * r);
            cairo_line_to(cr, 1.45 * r, 0.55 * r);
            cairo_line_to(cr, 2.15 * r, 1.0 * r);
            cairo_line_to(cr, 0.55 * r, 0.55 * r);
            break;
    }
    cairo_close_path(cr);
}

inline void BeakPath(cairo_t* cr, const Bird& b, const Frame& f) {
    // The beak's base lies inside the head's front edge, so it joins without a gap. It is painted
    // after the head and therefore shows on top of it.
    const double r = f.R, x = f.Hx - f.Hr * 0.86, y = f.Hy + 0.08 * r;
    cairo_new_path(cr);
    switch (b.Beak) {
        case 0:  // a seed cone
            cairo_move_to(cr, x + 4, y - 0.2 * r);
            cairo_line_to(cr, x - 0.42 * r, y + 0.02 * r);
            cairo_line_to(cr, x + 4, y + 0.2 * r);
            break;
        case 1:  // long and thin
            cairo_move_to(cr, x + 4, y - 0.1 * r);
            cairo_line_to(cr, x - 1.0 * r, y + 0.06 * r);
            cairo_line_to(cr, x + 4, y + 0.1 * r);
            break;
        case 2:  // hooked
            cairo_move_to(cr, x + 4, y - 0.22 * r);
            cairo_curve_to(cr, x - 0.2 * r, y - 0.3 * r, x - 0.45 * r, y - 0.1 * r, x - 0.38 * r,
                           y + 0.24 * r);
            cairo_curve_to(cr, x - 0.3 * r, y + 0.1 * r, x - 0.15 * r, y + 0.1 * r, x - 0.05 * r,
                           y + 0.16 * r);
            cairo_line_to(cr, x + 4, y + 0.2 * r);
            break;
        case 3:  // a flat bill
            cairo_move_to(cr, x + 4, y - 0.16 * r);
            cairo_curve_to(cr, x - 0.3 * r, y - 0.2 * r, x - 0.62 * r, y - 0.08 * r, x - 0.62 * r,
                           y + 0.06 * r);
            cairo_curve_to(cr, x - 0.6 * r, y + 0.2 * r, x - 0.3 * r, y + 0.18 * r, x + 4, y + 0.16 * r);
            break;
        default:  // tiny
            cairo_move_to(cr, x + 3, y - 0.12 * r);
            cairo_line_to(cr, x - 0.24 * r, y);
            cairo_line_to(cr, x + 3, y + 0.12 * r);
            break;
    }
    cairo_close_path(cr);
}

inline void Crest(cairo_t* cr, const Look& look, const Bird& b, const Frame& f) {
    const Colour c = b.Crest == 3 ? palette::kCoral.Darker(0.1) : Colour::Hex(b.Wing);
    const double top = f.Hy - f.Hr;
    if (b.Crest == 1) {  // a tuft
        for (int i = 0; i < 3; ++i) {
            // The three feathers lean back, away from the beak, each 0.3 radians further and a
            // little shorter than the last: 0.8, 0.68 and 0.56 of the head's radius.
            const double a = -kPi / 2 + 0.35 + i * 0.3;
            LeafPath(cr, f.Hx + 0.1 * f.R + i * 2, top + 4, a, f.Hr * (0.8 - 0.12 * i), f.Hr * 0.2);
        }
        Part(cr, look, c, 1.5);
    } else if (b.Crest == 2) {  // a long plume
        cairo_move_to(cr, f.Hx, top + 2);
        cairo_curve_to(cr, f.Hx + 0.1 * f.R, top - 0.5 * f.R, f.Hx + 0.6 * f.R, top - 0.6 * f.R,
                       f.Hx + 0.9 * f.R, top - 0.35 * f.R);
        InkedStroke(cr, look, c, 3);
        cairo_arc(cr, f.Hx + 0.92 * f.R, top - 0.33 * f.R, 3.2, 0, 2 * kPi);
        Part(cr, look, c, 1.4);
    } else if (b.Crest == 3) {  // a comb
        // The comb's circles overlap, 0.26 R apart with a radius of 0.168 R, so they are joined
        // under one outline with no seams between them.
        UnionPart(cr, look, c, [&] {
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, f.Hx - 0.2 * f.R + i * 0.26 * f.R, top + 1 - (i == 1 ? 3 : 0), f.Hr * 0.3, 0,
                          2 * kPi);
            }
        });
    }
    cairo_new_path(cr);
}

}  // namespace bird

inline void DrawBird(cairo_t* cr, const Look& look, const Bird& b) {
    using namespace bird;
    const Frame f = FrameOf(b);
    const double r = f.R;
    const Colour body = Colour::Hex(b.Body), wing = Colour::Hex(b.Wing), belly = Colour::Hex(b.Belly);
    const Colour beak = Colour::Hex(b.BeakColour), wood = Colour::Hex(0xB0815A);
    cairo_save(cr);
    // The lift is the same for both directions. The sideways shift comes after the mirror, so it
    // always moves the bird towards its beak and makes room for the tail.
    cairo_translate(cr, 0, -0.15 * r);
    if (b.Right) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -0.2 * r, 0);
    // The height where the feet stand, which the branch, legs and grass all share. For a size of
    // 30 it is 39, while the body ends near 27.6, so a short length of leg shows.
    const double footY = 1.3 * r;
    if (!b.Ground) {
        // The branch, with a twig and a leaf, under the feet.
        cairo_move_to(cr, -2.3 * r, footY + 5);
        cairo_curve_to(cr, -0.8 * r, footY + 1, 1.0 * r, footY + 4, 2.7 * r, footY - 3);
        InkedStroke(cr, look, wood, 5);
        cairo_move_to(cr, 1.6 * r, footY + 0.5);
        cairo_line_to(cr, 2.1 * r, footY - 0.45 * r);
        InkedStroke(cr, look, wood, 2.5);
        LeafPath(cr, 2.1 * r, footY - 0.45 * r, -0.6, 0.55 * r, 0.2 * r);
        Part(cr, look, palette::kLeaf, 1.5);
    }
    TailPath(cr, b, f);
    Part(cr, look, wing, 1.8);
    // Legs and toes, behind the body.
    for (double x : {-0.18 * r, 0.16 * r}) {
        cairo_move_to(cr, x, 0.7 * r);
        cairo_line_to(cr, x - 0.05 * r, footY);
        cairo_move_to(cr, x - 0.05 * r, footY);
        cairo_line_to(cr, x - 0.3 * r, footY + 1.5);
        cairo_move_to(cr, x - 0.05 * r, footY);
        cairo_line_to(cr, x + 0.12 * r, footY + 2);
    }
    Stroke(cr, look, beak.Darker(0.2), 2.2);
    // Drawn after the legs and before the body, so the blades stand in front of the toes but
    // behind the bird.
    if (b.Ground) GrassTuft(cr, look, 0, footY + 3, 2.6 * r, 9);
    UnionPart(cr, look, body, [&] { BodyShapes(cr, f); });
    // The belly patch is larger than the part that should show, so it is clipped to the body. The
    // restore must come before the wing, crest and beak, which reach outside that clip.
    cairo_save(cr);
    BodyShapes(cr, f);
    cairo_clip(cr);
    Ellipse(cr, -0.45 * r, 0.32 * r, 0.78 * r, 0.58 * r, -0.3);
    LitPath(cr, Tone(look, belly), 0.15);
    // Clears the belly's ellipse, which LitPath kept; otherwise the shine would be placed and
    // clipped by the ellipse as well as the body.
    cairo_new_path(cr);
    BodyShapes(cr, f);
    Shine(cr, 0.3);
    cairo_restore(cr);
    // The wing, with two feather lines.
    cairo_move_to(cr, -0.3 * r, -0.15 * r);
    cairo_curve_to(cr, 0.1 * r, -0.62 * r, 0.95 * r, -0.42 * r, 1.3 * r, 0.32 * r);
    cairo_curve_to(cr, 0.7 * r, 0.58 * r, -0.1 * r, 0.5 * r, -0.3 * r, -0.15 * r);
    cairo_close_path(cr);
    Part(cr, look, wing, 1.8);
    cairo_move_to(cr, 0.3 * r, 0.05 * r);
    cairo_curve_to(cr, 0.55 * r, 0.15 * r, 0.8 * r, 0.22 * r, 1.0 * r, 0.3 * r);
    cairo_move_to(cr, 0.2 * r, 0.25 * r);
    cairo_curve_to(cr, 0.45 * r, 0.35 * r, 0.65 * r, 0.4 * r, 0.85 * r, 0.42 * r);
    Stroke(cr, look, wing.Darker(0.35), 1.3, 0.7);
    Crest(cr, look, b, f);
    BeakPath(cr, b, f);
    Part(cr, look, beak, 1.6);
    // The minimum keeps the eye readable on small birds; it applies below a size of about 20.6.
    Eye(cr, f.Hx - f.Hr * 0.3, f.Hy - f.Hr * 0.15, std::max(3.5, 0.17 * r));
    cairo_restore(cr);
}

}  // namespace tessaly::mkcontent::oddcards
