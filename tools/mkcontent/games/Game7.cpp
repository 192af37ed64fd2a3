// game7.zip, the ladder path. Every size below comes from where the game draws the picture (screen
// pixels; the board's own pixels are 10 left and 70 up of them):
//
//   bot0/bot1   700 x 420   the meadow, burned into the scene background at (10, 70) with the edges
//                           (0, 0, 420, 700). Line L is the path whose rows are 170..181 + 80 L: the
//                           4-pixel red trail (rows 174..177) runs along its middle, from x 80 at
//                           the start to x 633 under the girls
//   line.bmp    20 x 68     one rung, drawn opaquely at (122 + 50 c, 182 + 80 g): it fills the
//                           grass between two paths exactly, its middle on the vertical trail (x
//                           130..133 + 50 c), so it carries the meadow's flat grass colour itself
//   boy0/boy1   72 x 64     the boy, his picture's top-left on a path point: the trail passes 30..33
//                           right and 48..51 below it, so that is where his feet are
//   girl2.bmp   84 x 288    the four girls, frame i (rows 72 i ..) seen at (628, 128 + 80 i), line i
//                           crossing it at rows 42..53; the boy arrives with his feet at x 630..633,
//                           so each girl stands right of that, about x 678
//   girl0/girl1 84 x 288    the girls' masks: girl0 the girls alone, girl1 with the glow round the
//                           girl under the mouse (girl2 holds the glow's colour where only girl1
//                           lets it through)
#include <algorithm>
#include <cmath>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kBoardW = 700, kBoardH = 420;
constexpr int kRungW = 20, kRungH = 68;
constexpr int kBoyW = 72, kBoyH = 64;
constexpr int kGirlW = 84, kGirlH = 72, kGirls = 4;
constexpr int kColumns = 10;

// Board pixels of the picture: the paths' rows, the rungs' columns, the boy's start and the girls.
constexpr double kPathTop = 100, kPathStep = 80, kPathWidth = 12;
constexpr double kPathLeft = 58, kPathRight = 686;
constexpr double kRungLeft = 112, kRungTop = 112, kRungStep = 50;
constexpr double kStartX = 72;  // the boy's feet at his first point (trail x 80..83 on screen)
constexpr double kGirlX = 668;  // a girl's feet, board pixels
inline double PathMiddle(int line) {
    return kPathTop + kPathStep * line + kPathWidth / 2;
}

// The girl and boy pictures: where the feet stand, in each picture's own pixels.
constexpr double kBoyFootX = 32, kBoyFootY = 51;
constexpr double kGirlFootX = 50, kGirlFootY = 52;

// The grass in the middle of the meadow is one flat colour that 5-5-5 holds exactly, since the
// rungs are opaque rectangles laid on it.
const Colour kGrass = Colour::Hex(0x94CE73);  // levels 18, 25, 14
const Colour kGrassDark = Colour::Hex(0x5E9E4E);
const Colour kSand = Colour::Hex(0xF0DDB0);
const Colour kSandEdge = Colour::Hex(0xB8925E);
const Colour kWood = kSun.Mix(kCoral, 0.3).Darker(0.08);
const Colour kSkin = Colour::Hex(0xF7D2B4);
const Colour kDresses[kGirls] = {kCoral, kSun, kTeal, kPlum};

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- figures

// A soft shadow on the ground under a figure.
void FootShadow(cairo_t* cr, double cx, double cy, double rx) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, rx);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.2, 0.1, 0.32);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.2, 0.1, 0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.3);
    cairo_translate(cr, -cx, -cy);
    cairo_arc(cr, cx, cy, rx, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void Face(cairo_t* cr, double cx, double cy, bool blush) {
    for (double dx : {-3.4, 3.4}) {
        Ellipse(cr, cx + dx, cy, 1.25, 1.6);
        SetColour(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, cx + dx + 0.45, cy - 0.55, 0.45, 0, 2 * kPi);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    if (blush) {
        for (double dx : {-5.6, 5.6}) {
            Ellipse(cr, cx + dx, cy + 2.8, 1.8, 1.1);
            SetColour(cr, kRose, 0.55);
            cairo_fill(cr);
        }
    }
    cairo_arc(cr, cx, cy + 2.4, 2.4, 0.15 * kPi, 0.85 * kPi);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Shoe(cairo_t* cr, double cx, double cy, Colour c) {
    Ellipse(cr, cx, cy, 3.6, 2.2);
    LitFill(cr, cx - 3.6, cy - 2.2, 7.2, 4.4, c, 0.3);
    Outline(cr, 1.5);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    OutlinedStroke(cr, width, c);
}

// The boy standing with his feet at (fx, fy): blue cap, sun-yellow shirt, navy shorts.
void DrawBoy(cairo_t* cr, double fx, double fy) {
    const double cx = fx;
    const Colour shirt = kSky, shorts = kNight.Lighter(0.25), cap = kSky.Darker(0.15);
    FootShadow(cr, cx, fy + 0.5, 15);
    // Legs and shoes.
    Limb(cr, cx - 3.5, fy - 14, cx - 4, fy - 2, 3.2, kSkin);
    Limb(cr, cx + 3.5, fy - 14, cx + 4, fy - 2, 3.2, kSkin);
    Shoe(cr, cx - 5, fy - 1.5, kCoral.Darker(0.2));
    Shoe(cr, cx + 5, fy - 1.5, kCoral.Darker(0.2));
    // Arms behind the shirt's sides.
    Limb(cr, cx - 9, fy - 27, cx - 12.5, fy - 16, 3, kSkin);
    Limb(cr, cx + 9, fy - 27, cx + 12.5, fy - 16, 3, kSkin);
    // Shorts.
    RoundedRect(cr, cx - 8, fy - 19, 16, 8, 2.5);
    LitFill(cr, cx - 8, fy - 19, 16, 8, shorts, 0.3);
    Outline(cr, 1.6);
    // Shirt with short sleeves.
    cairo_move_to(cr, cx - 8, fy - 31);
    cairo_line_to(cr, cx - 12.5, fy - 26);
    cairo_line_to(cr, cx - 10, fy - 23.5);
    cairo_line_to(cr, cx - 8, fy - 25);
    cairo_line_to(cr, cx - 8, fy - 16.5);
    cairo_line_to(cr, cx + 8, fy - 16.5);
    cairo_line_to(cr, cx + 8, fy - 25);
    cairo_line_to(cr, cx + 10, fy - 23.5);
    cairo_line_to(cr, cx + 12.5, fy - 26);
    cairo_line_to(cr, cx + 8, fy - 31);
    cairo_close_path(cr);
    LitFill(cr, cx - 12, fy - 31, 24, 15, shirt, 0.3);
    Outline(cr, 1.6);
    // A star on the shirt.
    StarPath(cr, cx, fy - 23.5, 3.6, 0.45);
    SetColour(cr, kSun.Lighter(0.2));
    cairo_fill(cr);
    // Head.
    const double hy = fy - 39;
    cairo_arc(cr, cx, hy, 8.5, 0, 2 * kPi);
    LitFill(cr, cx - 8.5, hy - 8.5, 17, 17, kSkin, 0.25);
    Outline(cr, 1.6);
    // Ears.
    for (double dx : {-8.6, 8.6}) {
        Ellipse(cr, cx + dx, hy + 1, 1.7, 2.4);
        SetColour(cr, kSkin.Darker(0.06));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    // The cap: a dome over the top of the head and a peak to the front right.
    cairo_move_to(cr, cx - 9, hy - 1.5);
    cairo_curve_to(cr, cx - 9, hy - 12, cx + 9, hy - 12, cx + 9, hy - 1.5);
    cairo_curve_to(cr, cx + 4, hy - 3.5, cx - 4, hy - 3.5, cx - 9, hy - 1.5);
    cairo_close_path(cr);
    LitFill(cr, cx - 9, hy - 11, 18, 10, cap, 0.35);
    Outline(cr, 1.6);
    cairo_move_to(cr, cx + 2, hy - 3);
    cairo_curve_to(cr, cx + 8, hy - 5, cx + 13, hy - 3.5, cx + 14, hy - 1.5);
    cairo_curve_to(cr, cx + 10, hy - 0.5, cx + 5, hy - 1.5, cx + 2, hy - 3);
    cairo_close_path(cr);
    SetColour(cr, cap.Darker(0.2));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    cairo_arc(cr, cx, hy - 10, 1.6, 0, 2 * kPi);
    SetColour(cr, kSun);
    cairo_fill(cr);
    Face(cr, cx, hy + 1.5, false);
}

// Girl `which` standing with her feet at (fx, fy); each has her own hair and dress colour.
void DrawGirl(cairo_t* cr, int which, double fx, double fy) {
    const double cx = fx;
    const Colour dress = kDresses[which];
    const Colour hairs[kGirls] = {Colour::Hex(0x7A4A2A), Colour::Hex(0x3A3448), Colour::Hex(0xE8B84A),
                                  Colour::Hex(0xC8602E)};
    const Colour hair = hairs[which];
    const double hy = fy - 39;
    FootShadow(cr, cx, fy + 0.5, 15);
    // Hair that falls behind the head and shoulders.
    if (which == 0) {
        RoundedRect(cr, cx - 10, hy - 4, 20, 22, 8);
        LitFill(cr, cx - 10, hy - 4, 20, 22, hair, 0.25);
        Outline(cr, 1.6);
    } else if (which == 2) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * 7, hy + 1);
            cairo_curve_to(cr, cx + side * 15, hy + 2, cx + side * 15, hy + 11, cx + side * 11.5, hy + 15);
            cairo_curve_to(cr, cx + side * 10, hy + 10, cx + side * 8, hy + 6, cx + side * 6, hy + 4);
            cairo_close_path(cr);
            LitFill(cr, cx - 15, hy, 30, 16, hair, 0.3);
            Outline(cr, 1.5);
        }
    }
    // Legs and shoes.
    Limb(cr, cx - 3.2, fy - 12, cx - 3.6, fy - 2, 3, kSkin);
    Limb(cr, cx + 3.2, fy - 12, cx + 3.6, fy - 2, 3, kSkin);
    Shoe(cr, cx - 4.6, fy - 1.5, dress.Darker(0.35));
    Shoe(cr, cx + 4.6, fy - 1.5, dress.Darker(0.35));
    // Arms.
    Limb(cr, cx - 6.5, fy - 28, cx - 11, fy - 17, 2.8, kSkin);
    Limb(cr, cx + 6.5, fy - 28, cx + 11, fy - 17, 2.8, kSkin);
    // The dress: narrow at the shoulders, flaring to the hem.
    cairo_move_to(cr, cx - 6, fy - 31);
    cairo_curve_to(cr, cx - 7, fy - 24, cx - 12, fy - 16, cx - 13, fy - 12);
    cairo_curve_to(cr, cx - 6, fy - 10, cx + 6, fy - 10, cx + 13, fy - 12);
    cairo_curve_to(cr, cx + 12, fy - 16, cx + 7, fy - 24, cx + 6, fy - 31);
    cairo_close_path(cr);
    LitFill(cr, cx - 13, fy - 31, 26, 21, dress, 0.32);
    Outline(cr, 1.6);
    // A collar and a band of dots near the hem.
    cairo_move_to(cr, cx - 4.5, fy - 30.5);
    cairo_curve_to(cr, cx - 2, fy - 27, cx + 2, fy - 27, cx + 4.5, fy - 30.5);
    SetColour(cr, kPaper);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    for (int k = -2; k <= 2; ++k) {
        cairo_arc(cr, cx + 4.6 * k, fy - 14 + 0.12 * k * k, 1.05, 0, 2 * kPi);
        SetColour(cr, kPaper, 0.9);
        cairo_fill(cr);
    }
    // Head.
    cairo_arc(cr, cx, hy, 8.5, 0, 2 * kPi);
    LitFill(cr, cx - 8.5, hy - 8.5, 17, 17, kSkin, 0.25);
    Outline(cr, 1.6);
    // The hair on top: a cap of hair with a parting, then each girl's own touch.
    cairo_move_to(cr, cx - 9, hy + 1.5);
    cairo_curve_to(cr, cx - 10.5, hy - 12, cx + 10.5, hy - 12, cx + 9, hy + 1.5);
    cairo_curve_to(cr, cx + 6, hy - 3.5, cx + 2, hy - 5, cx - 1, hy - 4.5);
    cairo_curve_to(cr, cx - 4, hy - 3.5, cx - 7, hy - 2, cx - 9, hy + 1.5);
    cairo_close_path(cr);
    LitFill(cr, cx - 10, hy - 10, 20, 12, hair, 0.3);
    Outline(cr, 1.6);
    if (which == 0) {
        // A coral bow on the side.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + 6, hy - 7);
            cairo_line_to(cr, cx + 6 + side * 5, hy - 10.5);
            cairo_line_to(cr, cx + 6 + side * 5, hy - 3.5);
            cairo_close_path(cr);
            SetColour(cr, kCoral.Lighter(0.15));
            cairo_fill_preserve(cr);
            Outline(cr, 1.3);
        }
    } else if (which == 1) {
        // A bob: the hair comes down to the chin on both sides.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * 8.8, hy - 2);
            cairo_curve_to(cr, cx + side * 11, hy + 3, cx + side * 10.5, hy + 7, cx + side * 9, hy + 8.5);
            cairo_line_to(cr, cx + side * 6.5, hy + 8);
            cairo_curve_to(cr, cx + side * 7.5, hy + 4, cx + side * 7.5, hy, cx + side * 6.5, hy - 2.5);
            cairo_close_path(cr);
            LitFill(cr, cx - 11, hy - 2, 22, 11, hair, 0.3);
            Outline(cr, 1.4);
        }
        // A sunny hair clip.
        StarPath(cr, cx - 5, hy - 6.5, 2.8, 0.45);
        SetColour(cr, kSun.Lighter(0.1));
        cairo_fill_preserve(cr);
        Outline(cr, 1);
    } else if (which == 2) {
        // Bobbles where the pigtails are tied.
        for (double side : {-1.0, 1.0}) {
            cairo_arc(cr, cx + side * 9, hy + 1, 1.9, 0, 2 * kPi);
            SetColour(cr, kCoral);
            cairo_fill_preserve(cr);
            Outline(cr, 1.1);
        }
    } else {
        // A bun at the back of the head, low enough to stay inside her frame.
        cairo_arc(cr, cx + 7.5, hy - 6.5, 4.4, 0, 2 * kPi);
        LitFill(cr, cx + 3, hy - 11, 9, 9, hair, 0.3);
        Outline(cr, 1.5);
        cairo_arc(cr, cx + 5.4, hy - 4.6, 1.9, 0, 2 * kPi);
        SetColour(cr, kLeaf.Darker(0.1));
        cairo_fill_preserve(cr);
        Outline(cr, 1.1);
    }
    Face(cr, cx, hy + 2, true);
}

// The glow round a girl under the mouse: a warm halo behind her and a ring on the ground.
void DrawGlow(cairo_t* cr, double fx, double fy) {
    const double cx = fx, cy = fy - 23, r = 28;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 4, cx, cy, r);
    const Colour glow = kSun.Lighter(0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, glow.R, glow.G, glow.B, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.6, glow.R, glow.G, glow.B, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.R, glow.G, glow.B, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Ellipse(cr, cx, fy + 0.5, 21, 6);
    SetColour(cr, kSun.Darker(0.05));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Small sparkles round her head.
    const double sparks[][3] = {{-21, -36, 3.6}, {21, -33, 3}, {-22, -15, 2.4}, {24, -13, 2.6}};
    for (const auto& s : sparks) {
        const double x = cx + s[0], y = fy + s[1], r = s[2];
        cairo_move_to(cr, x, y - r * 1.6);
        cairo_curve_to(cr, x + r * 0.25, y - r * 0.25, x + r * 0.25, y - r * 0.25, x + r * 1.6, y);
        cairo_curve_to(cr, x + r * 0.25, y + r * 0.25, x + r * 0.25, y + r * 0.25, x, y + r * 1.6);
        cairo_curve_to(cr, x - r * 0.25, y + r * 0.25, x - r * 0.25, y + r * 0.25, x - r * 1.6, y);
        cairo_curve_to(cr, x - r * 0.25, y - r * 0.25, x - r * 0.25, y - r * 0.25, x, y - r * 1.6);
        cairo_close_path(cr);
        SetColour(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        SetColour(cr, kSun.Darker(0.2));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

Image Boy() {
    Canvas c(kBoyW, kBoyH);
    DrawBoy(c.Cr(), kBoyFootX, kBoyFootY);
    return c.ToImage();
}

// The girls alone and the girls with their glows, frame i at rows 72 i.
Image Girls(bool glowing) {
    Canvas c(kGirlW, kGirlH * kGirls);
    for (int i = 0; i < kGirls; ++i) {
        cairo_save(c.Cr());
        cairo_rectangle(c.Cr(), 0, kGirlH * i, kGirlW, kGirlH);
        cairo_clip(c.Cr());
        if (glowing) DrawGlow(c.Cr(), kGirlFootX, kGirlH * i + kGirlFootY);
        DrawGirl(c.Cr(), i, kGirlFootX, kGirlH * i + kGirlFootY);
        cairo_restore(c.Cr());
    }
    return c.ToImage();
}

// girl2.bmp's colours: each girl's own colour where she is drawn, the glow's colour round her.
Image GirlColours(const Image& girls, const Image& glowing) {
    Image out(girls.Width, girls.Height);
    for (size_t i = 0; i < out.Pixels.size(); ++i) {
        const uint32_t g = girls.Pixels[i], w = glowing.Pixels[i];
        out.Pixels[i] = A(g) > 0 ? (g | 0xFF000000u) : A(w) > 0 ? (w | 0xFF000000u) : Rgb(0, 0, 0);
    }
    return out;
}

// ---------------------------------------------------------------- board

// A ladder lying on the grass between two paths: two rails and six steps, in the box (x, y, w, h).
void DrawLadder(cairo_t* cr, double x, double y, double w, double h) {
    // The rails' outlines keep clear of the box's left and right columns.
    const double rail = w * 0.2, inset = w * 0.1;
    // The shade it casts on the grass, down and right.
    cairo_rectangle(cr, x + inset + 1.5, y, w - 2 * inset - 1, h);
    SetColour(cr, kGrassDark, 0.35);
    cairo_fill(cr);
    const int steps = 6;
    for (int k = 0; k < steps; ++k) {
        const double sy = y + h * (k + 0.5) / steps - 2;
        cairo_rectangle(cr, x + inset + rail * 0.5, sy, w - 2 * inset - rail, 4.5);
        LitFill(cr, x, sy, w, 4.5, kWood.Lighter(0.08), 0.3);
        SetColour(cr, kInk, 0.85);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (double rx : {x + inset, x + w - inset - rail}) {
        cairo_rectangle(cr, rx, y - 2, rail, h + 4);
        LitFill(cr, rx, y, rail, h, kWood, 0.35);
        SetColour(cr, kInk, 0.9);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

Image Rung() {
    Canvas c(kRungW, kRungH);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, kRungW, kRungH);
    SetColour(cr, kGrass);
    cairo_fill(cr);
    DrawLadder(cr, 0, 0, kRungW, kRungH);
    return Flatten(c.ToImage(), kGrass.Argb());
}

// One sandy path from x0 to x1 with its middle at y.
void DrawPath(cairo_t* cr, double x0, double x1, double y, double width) {
    // The edge is stroked inside the path's rows, so the grass next to it stays untouched.
    RoundedRect(cr, x0, y - width / 2 + 0.75, x1 - x0, width - 1.5, width / 2 - 0.75);
    SetColour(cr, kSand);
    cairo_fill_preserve(cr);
    SetColour(cr, kSandEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A lighter streak along the top edge: the light comes from above.
    cairo_move_to(cr, x0 + width / 2, y - width / 2 + 2.2);
    cairo_line_to(cr, x1 - width / 2, y - width / 2 + 2.2);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A round stepping stone (the boy's start) or a flower mat in a girl's colour (her goal).
void Pad(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
    Ellipse(cr, cx + 1, cy + 1.5, rx, ry);
    SetColour(cr, kGrassDark, 0.4);
    cairo_fill(cr);
    Ellipse(cr, cx, cy, rx, ry);
    LitFill(cr, cx - rx, cy - ry, 2 * rx, 2 * ry, c, 0.35);
    Outline(cr, 1.6);
}

void Flower(cairo_t* cr, double cx, double cy, double r, Colour c) {
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 5;
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.72, 0, 2 * kPi);
        LitFill(cr, cx - 2 * r, cy - 2 * r, 4 * r, 4 * r, c, 0.3);
        Outline(cr, 1.2);
    }
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * kPi);
    SetColour(cr, kSun.Lighter(0.1));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
}

void Bush(cairo_t* cr, double cx, double cy, double s) {
    const double puffs[][3] = {{-1.0, 0.2, 0.62}, {-0.35, -0.3, 0.8}, {0.45, -0.2, 0.72}, {1.0, 0.25, 0.55}};
    Ellipse(cr, cx + 2, cy + s * 0.55, s * 1.5, s * 0.3);
    SetColour(cr, kGrassDark, 0.45);
    cairo_fill(cr);
    for (const auto& pf : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + pf[0] * s, cy + pf[1] * s, pf[2] * s, 0, 2 * kPi);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    LitFill(cr, cx - 1.6 * s, cy - 1.1 * s, 3.2 * s, 1.8 * s, kLeaf.Darker(0.12), 0.35);
    Outline(cr, 1.6);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, cx + (k - 1) * s * 0.6, cy - s * 0.15 + (k % 2) * s * 0.2, s * 0.1, 0, 2 * kPi);
        SetColour(cr, k == 1 ? kRose : kPaper);
        cairo_fill(cr);
    }
}

// Three blades of grass, dark on the flat green.
void Tuft(cairo_t* cr, double x, double y, double s) {
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x + k * s * 0.7, y);
        cairo_curve_to(cr, x + k * s * 0.8, y - s * 0.6, x + k * s * 1.3, y - s, x + k * s * 1.6,
                       y - s * 1.4);
    }
    SetColour(cr, kGrassDark, 0.55);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A small deterministic spread of numbers in [0, 1), so the same sources give the same meadow.
double Jitter(int i) {
    uint32_t v = static_cast<uint32_t>(i) * 2654435761u + 0x9E3779B9u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return (v & 0xFFFFFF) / 16777216.0;
}

Image Board() {
    Canvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    Canvas panel(kBoardW, kBoardH);
    RoundedRect(panel.Cr(), 1, 1, kBoardW - 4, kBoardH - 5, kCornerRadius);
    cairo_fill(panel.Cr());
    DrawImage(cr, Shadow(panel.ToImage(), 1.5), 0, 0);
    cairo_save(cr);
    RoundedRect(cr, 1, 1, kBoardW - 4, kBoardH - 5, kCornerRadius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kBoardW, kBoardH);
    SetColour(cr, kGrass);
    cairo_fill(cr);
    // Darker grass framing the meadow at its top and bottom, where nothing of the game goes.
    for (auto [y0, y1] : {std::pair{0.0, 44.0}, std::pair{kBoardH - 40.0, double(kBoardH)}}) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        const Colour d = kGrass.Mix(kGrassDark, 0.45);
        const bool top = y0 == 0;
        cairo_pattern_add_color_stop_rgba(p, 0, d.R, d.G, d.B, top ? 1 : 0);
        cairo_pattern_add_color_stop_rgba(p, 1, d.R, d.G, d.B, top ? 0 : 1);
        cairo_rectangle(cr, 0, y0, kBoardW, y1 - y0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Tufts: in the margins and between the rung columns, never where a rung can lie.
    for (int i = 0; i < 150; ++i) {
        const double x = 14 + Jitter(i) * (kBoardW - 28), y = 12 + Jitter(i + 500) * (kBoardH - 24);
        bool clear = true;
        for (int line = 0; line < 4; ++line)
            clear = clear && std::abs(y - PathMiddle(line)) > 16;
        for (int col = 0; col < kColumns; ++col) {
            for (int gap = 0; gap < 3; ++gap) {
                const double rx = kRungLeft + kRungStep * col, ry = kRungTop + kPathStep * gap;
                const bool near = x > rx - 9 && x < rx + kRungW + 9 && y > ry - 9 && y < ry + kRungH + 9;
                clear = clear && !near;
            }
        }
        // The boy's start and the girls' places stay plain.
        if ((x < 118 && x > 30) || x > 620) clear = clear && (y < 52 || y > 372);
        if (clear) Tuft(cr, x, y, 3 + 2 * Jitter(i + 900));
    }
    // Flowers and bushes along the top and the bottom edge.
    const Colour petals[] = {kRose, kPaper, kPlum.Lighter(0.2), kCoral.Lighter(0.2), kSky.Lighter(0.25)};
    for (int i = 0; i < 13; ++i) {
        const double x = 30 + i * 53 + 10 * Jitter(i + 40);
        if (i % 4 == 1) {
            Bush(cr, x, 26 + 6 * Jitter(i + 60), 13);
        } else {
            Flower(cr, x, 22 + 14 * Jitter(i + 80), 4 + 1.5 * Jitter(i + 20), petals[i % 5]);
        }
    }
    for (int i = 0; i < 13; ++i) {
        const double x = 52 + i * 52 + 10 * Jitter(i + 140);
        if (i % 4 == 3) {
            Bush(cr, x, kBoardH - 30 + 4 * Jitter(i + 160), 12);
        } else {
            Flower(cr, x, kBoardH - 34 + 14 * Jitter(i + 180), 4 + 1.5 * Jitter(i + 120),
                   petals[(i + 2) % 5]);
        }
    }
    // The four paths, the stones where the boy can start and the girls' mats.
    for (int line = 0; line < 4; ++line) {
        const double y = PathMiddle(line);
        DrawPath(cr, kPathLeft, kPathRight, y, kPathWidth);
        Pad(cr, kStartX, y + 2, 18, 7.5, kCream.Darker(0.08));
        Pad(cr, kGirlX, y + 2, 20, 8, kDresses[line].Lighter(0.35));
    }
    cairo_restore(cr);
    RoundedRect(cr, 1, 1, kBoardW - 4, kBoardH - 5, kCornerRadius);
    Outline(cr);
    Image board = c.ToImage();
    board = DitherTo5Bits(board);  // exact 5-bit values (the flat grass) stay as they are
    return board;
}

// The board as the game composes it, for the contact sheet: rungs, the trail of a walk from line 1
// half-way along, the boy there and the girl he will reach glowing, with the pictures exactly as the
// pack holds them. Screen y 70 is y 10 here.
Image Preview(const Image& board, const Image& rung, const Image& girls, const Image& glowing,
              const Image& boy) {
    constexpr int kUp = 60;
    Canvas c(720, 440);
    cairo_t* cr = c.Cr();
    DrawImage(cr, board, 10, 10);
    int rungs[3][kColumns] = {};
    for (auto [col, gap] : {std::pair{0, 1}, {2, 0}, {3, 2}, {5, 1}, {7, 0}, {8, 2}}) {
        rungs[gap][col] = 1;
        DrawImage(cr, rung, 122 + 50 * col, 182 + 80 * gap - kUp);
    }
    int line = 1, x = 50;
    cairo_set_source_rgb(cr, 1, 0, 0);
    for (int col = 0; col < kColumns; ++col) {
        const int y = 126 + 80 * line;
        if (col < 6) cairo_rectangle(cr, x + 30, y + 48 - kUp, 54, 4);
        x += 50;
        const int next = line > 0 && rungs[line - 1][col] ? line - 1
                         : line < 3 && rungs[line][col]   ? line + 1
                                                          : line;
        if (next != line && col < 6)
            cairo_rectangle(cr, x + 30, 126 + 80 * std::min(line, next) + 48 - kUp, 4, 83);
        line = next;
        if (col == 5) {
            cairo_fill(cr);
            DrawImage(cr, boy, x, 126 + 80 * line - kUp);
        }
    }
    for (int i = 0; i < kGirls; ++i)
        DrawImage(cr, Crop(i == line ? glowing : girls, 0, 72 * i, 84, 72), 628, 128 + 80 * i - kUp);
    return c.ToImage();
}

// ---------------------------------------------------------------- explanation

// The explanation's diagram: a small meadow with the paths, three ladders, the boy, the girls, his
// red trail to the right girl and the pointer on her.
void Diagram(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, kGrass);
    cairo_fill(cr);
    const double left = 28, right = w - 46, top = 74, step = 64, s = 0.8;
    auto lineY = [&](int line) { return top + step * line; };
    for (int i = 0; i < 6; ++i)
        Flower(cr, 20 + i * 38 + 6 * Jitter(i + 300), 22 + 10 * Jitter(i + 320), 3.5, kCream.Lighter(0.3));
    for (int line = 0; line < 4; ++line) {
        DrawPath(cr, left - 10, right + 12, lineY(line), 10);
        Pad(cr, right, lineY(line) + 1.5, 15, 6, kDresses[line].Lighter(0.35));
    }
    Pad(cr, left + 4, lineY(1) + 1.5, 14, 5.5, kCream.Darker(0.08));
    // Ladders: column x and the upper line of the two they join.
    const std::pair<double, int> ladders[] = {{70, 1}, {112, 0}, {144, 2}, {186, 1}};
    for (auto [lx, g] : ladders)
        DrawLadder(cr, lx - 7, lineY(g) + 5, 14, step - 10);
    // His way from line 1, down the ladders at 70 and 144 to the last girl, in the trail's red.
    cairo_move_to(cr, left + 4, lineY(1));
    cairo_line_to(cr, 70, lineY(1));
    cairo_line_to(cr, 70, lineY(2));
    cairo_line_to(cr, 144, lineY(2));
    cairo_line_to(cr, 144, lineY(3));
    cairo_line_to(cr, right, lineY(3));
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
    // Arrow heads along it.
    for (auto [ax, line] : {std::pair{104.0, 2}, std::pair{192.0, 3}}) {
        cairo_move_to(cr, ax + 5, lineY(line));
        cairo_line_to(cr, ax - 3, lineY(line) - 5);
        cairo_line_to(cr, ax - 3, lineY(line) + 5);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
    }
    // The girls, the right one glowing, and the boy at his start.
    for (int i = 0; i < kGirls; ++i) {
        cairo_save(cr);
        cairo_translate(cr, right + 4, lineY(i) + 4);
        cairo_scale(cr, s, s);
        if (i == 3) DrawGlow(cr, 0, 0);
        DrawGirl(cr, i, 0, 0);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, left + 4, lineY(1) + 4);
    cairo_scale(cr, s, s);
    DrawBoy(cr, 0, 0);
    cairo_restore(cr);
    // The mouse pointer on the right girl.
    const double mx = right + 11, my = lineY(3) - 13;
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, mx, my + 22);
    cairo_line_to(cr, mx + 5.5, my + 17);
    cairo_line_to(cr, mx + 9.5, my + 25.5);
    cairo_line_to(cr, mx + 13, my + 24);
    cairo_line_to(cr, mx + 9, my + 15.5);
    cairo_line_to(cr, mx + 16, my + 15.5);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_restore(cr);
}

}  // namespace

std::string BuildGame7(GamePackContext& g) {
    const bool zh = g.Zh();
    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"男孩沿着自己的小路向右走，遇到梯子就走到另一条路上。",
                                      "在时间用完之前，点出他会走到的女孩。",
                                      "然后看他走一遍：红色的足迹告诉你对不对。"}
           : std::vector<std::string>{"The boy walks right and takes every ladder he meets.",
                                      "Click the girl he will reach before the time runs out.",
                                      "Then watch him walk: his red trail shows if you were right."};
    layout.Diagram = Diagram;
    Image explain = DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
    explain = DitherTo5Bits(explain);
    g.Pack.SetExplain(explain);

    const Image board = Board(), rung = Rung(), boy = Boy();
    const Image girls = Girls(false), glowing = Girls(true);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    g.Pack.AddBmp("line.bmp", rung);
    g.Pack.AddPictureAndMask("boy0.bmp", "boy1.bmp", boy);
    g.Pack.AddBmp("girl2.bmp", GirlColours(girls, glowing));
    g.Pack.AddBmp("girl0.bmp", MaskBand(girls));
    g.Pack.AddBmp("girl1.bmp", MaskBand(glowing));

    const std::string group = "7 game 7";
    g.Out.Show(group, "Explain.bmp", explain);
    g.Out.Show(group, "bot0.bmp board (as played)", Preview(board, rung, girls, glowing, boy));
    g.Out.Show(group, "girl0 mask", OnChecker(girls));
    g.Out.Show(group, "girl1 hover", OnChecker(glowing));
    g.Out.Show(group, "boy0.bmp", OnChecker(boy));
    g.Out.Show(group, "line.bmp", rung);
    return {};
}

}  // namespace tessaly::mkcontent
