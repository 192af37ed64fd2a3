// The title's figures and category icons.
//
// head.bmp: a grid of 108 x 108 cells, column 0 and column 1 the two figures a player can pick,
// one row per player type (0..4 the five categories, 5 the newcomer, 6 the all-rounder). The
// title copies a cell keyed onto the player card, the save slots and the name panel, all of which
// are paper-coloured there. The left figure of the name panel is column 1.
//
// five.bmp: a grid of 84 x 84 cells, column 0 normal, column 1 the current page, one row per
// category. Each icon is blended at (cos a x 132 + cx - 42, sin a x 132 + cy - 38) and clicked in the
// 64 x 64 box at that corner, so the badge sits in the cell's upper left with its label below.
#include <cmath>

#include "mkcontent/Interface.h"
#include "mkcontent/Title.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kCell = 108;
constexpr int kIcon = 84;

const Colour kSkin = Colour::Hex(0xF6D2B4);
const Colour kSkinShade = Colour::Hex(0xE9B794);

Colour TypeColour(int type) {
    const Colour c[] = {kCoral, kPlum, kTeal, kSky, Colour::Hex(0xE0A43A), kLeaf, kSun};
    return c[type];
}

void Bulb(cairo_t* cr, double cx, double cy, double s, Colour ink) {
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.55, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, cx + s * 0.25, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.55);
    cairo_close_path(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.8);
    cairo_stroke(cr);
}

void Magnifier(cairo_t* cr, double cx, double cy, double s, Colour ink) {
    cairo_arc(cr, cx - s * 0.15, cy - s * 0.15, s * 0.45, 0, 2 * kPi);
    SetColour(cr, ink);
    cairo_set_line_width(cr, s * 0.17);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + s * 0.18, cy + s * 0.18);
    cairo_line_to(cr, cx + s * 0.62, cy + s * 0.62);
    cairo_set_line_width(cr, s * 0.24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Puzzle(cairo_t* cr, double cx, double cy, double s) {
    const double h = s * 0.5, k = s * 0.17;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx - k, cy - h);
    cairo_arc(cr, cx, cy - h, k, kPi, 0);
    cairo_line_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx + h, cy - k);
    cairo_arc(cr, cx + h, cy, k, -kPi / 2, kPi / 2);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_close_path(cr);
}

void Bolt(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.15, cy - s * 0.7);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.7);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.12);
    cairo_close_path(cr);
}

void Sprout(cairo_t* cr, double cx, double cy, double s, Colour ink) {
    cairo_move_to(cr, cx, cy + s * 0.6);
    cairo_curve_to(cr, cx, cy + s * 0.2, cx, cy, cx, cy - s * 0.1);
    SetColour(cr, ink);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - s * 0.05);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 0.15, -s * 0.45, s * 0.55, -s * 0.5, s * 0.62, -s * 0.35);
        cairo_curve_to(cr, s * 0.5, -s * 0.05, s * 0.2, s * 0.05, 0, 0);
        cairo_restore(cr);
        SetColour(cr, ink);
        cairo_fill(cr);
    }
}

// The sign of a player type or category in white on its badge, in a box of size s around (cx, cy).
void TypeSign(cairo_t* cr, int type, double cx, double cy, double s) {
    const Colour white{1, 1, 1};
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (type) {
        case 0: {  // sums: plus, minus, times, equals
            const double q = s * 0.24, w = s * 0.13;
            SetColour(cr, white);
            cairo_set_line_width(cr, w);
            cairo_move_to(cr, cx - q - q * 0.6, cy - q);
            cairo_line_to(cr, cx - q + q * 0.6, cy - q);
            cairo_move_to(cr, cx - q, cy - q - q * 0.6);
            cairo_line_to(cr, cx - q, cy - q + q * 0.6);
            cairo_move_to(cr, cx + q - q * 0.6, cy - q);
            cairo_line_to(cr, cx + q + q * 0.6, cy - q);
            cairo_move_to(cr, cx - q - q * 0.45, cy + q - q * 0.45);
            cairo_line_to(cr, cx - q + q * 0.45, cy + q + q * 0.45);
            cairo_move_to(cr, cx - q + q * 0.45, cy + q - q * 0.45);
            cairo_line_to(cr, cx - q - q * 0.45, cy + q + q * 0.45);
            cairo_move_to(cr, cx + q - q * 0.6, cy + q - q * 0.35);
            cairo_line_to(cr, cx + q + q * 0.6, cy + q - q * 0.35);
            cairo_move_to(cr, cx + q - q * 0.6, cy + q + q * 0.35);
            cairo_line_to(cr, cx + q + q * 0.6, cy + q + q * 0.35);
            cairo_stroke(cr);
            break;
        }
        case 1:
            Bulb(cr, cx, cy, s * 0.62, white);
            break;
        case 2:
            Magnifier(cr, cx, cy, s * 0.6, white);
            break;
        case 3:
            Puzzle(cr, cx - s * 0.04, cy + s * 0.04, s * 0.62);
            SetColour(cr, white);
            cairo_fill(cr);
            break;
        case 4:
            Bolt(cr, cx, cy, s * 0.62);
            SetColour(cr, white);
            cairo_fill(cr);
            break;
        case 5:
            Sprout(cr, cx, cy, s * 0.62, white);
            break;
        default:
            StarPath(cr, cx, cy, s * 0.42);
            SetColour(cr, white);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// One figure: a bust in front of a disc of the type's colour, the type's badge at the lower right.
// Figure 1 (the left one on the name panel) has a bob with a clip, figure 0 short tousled hair.
void Figure(cairo_t* cr, double ox, double oy, int figure, int type) {
    const Colour tint = TypeColour(type);
    const double cx = ox + 54, cy = oy + 52;
    cairo_arc(cr, cx, cy, 48, 0, 2 * kPi);
    LitFill(cr, cx - 48, cy - 48, 96, 96, tint.Lighter(0.55), 0.25);
    Outline(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, 47, 0, 2 * kPi);
    cairo_clip(cr);
    // Shoulders and shirt.
    cairo_move_to(cr, cx - 40, oy + 108);
    cairo_curve_to(cr, cx - 40, oy + 80, cx - 26, oy + 74, cx, oy + 74);
    cairo_curve_to(cr, cx + 26, oy + 74, cx + 40, oy + 80, cx + 40, oy + 108);
    cairo_close_path(cr);
    LitFill(cr, cx - 40, oy + 74, 80, 34, tint, 0.3);
    Outline(cr);
    // Collar.
    cairo_move_to(cr, cx - 10, oy + 75);
    cairo_line_to(cr, cx, oy + 85);
    cairo_line_to(cr, cx + 10, oy + 75);
    SetColour(cr, kPaper);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Neck and head.
    cairo_rectangle(cr, cx - 6, oy + 62, 12, 14);
    SetColour(cr, kSkinShade);
    cairo_fill(cr);
    const double hx = cx, hy = oy + 45, r = 21;
    const Colour hair = figure == 1 ? Colour::Hex(0x8A4B2E) : Colour::Hex(0x3B3340);
    if (figure == 1) {  // the bob falls behind the head to the jaw
        RoundedRect(cr, hx - r - 4, hy - r - 3, 2 * r + 8, 2 * r + 10, 16);
        LitFill(cr, hx - r - 4, hy - r - 3, 2 * r + 8, 2 * r + 10, hair, 0.25);
        Outline(cr);
    }
    for (int side : {-1, 1}) {  // ears
        cairo_arc(cr, hx + side * r, hy + 2, 4.5, 0, 2 * kPi);
        LitFill(cr, hx + side * r - 5, hy - 3, 10, 10, kSkin, 0.15);
        Outline(cr, 1.5);
    }
    cairo_arc(cr, hx, hy, r, 0, 2 * kPi);
    LitFill(cr, hx - r, hy - r, 2 * r, 2 * r, kSkin, 0.2);
    Outline(cr);
    // Hair on top.
    if (figure == 1) {
        cairo_move_to(cr, hx - r - 1, hy + 2);
        cairo_curve_to(cr, hx - r - 2, hy - r - 6, hx + r + 2, hy - r - 6, hx + r + 1, hy + 2);
        cairo_curve_to(cr, hx + 12, hy - 8, hx - 4, hy - 12, hx - r - 1, hy + 2);
        cairo_close_path(cr);
        LitFill(cr, hx - r, hy - r - 4, 2 * r, r, hair, 0.3);
        Outline(cr);
        cairo_arc(cr, hx + 12, hy - 12, 4, 0, 2 * kPi);  // a clip in the type's colour
        LitFill(cr, hx + 8, hy - 16, 8, 8, tint, 0.3);
        Outline(cr, 1.4);
    } else {
        cairo_move_to(cr, hx - r - 1, hy - 2);
        cairo_curve_to(cr, hx - r, hy - r - 8, hx + r, hy - r - 8, hx + r + 1, hy - 2);
        cairo_line_to(cr, hx + 14, hy - 9);
        cairo_line_to(cr, hx + 8, hy - 4);
        cairo_line_to(cr, hx + 2, hy - 10);
        cairo_line_to(cr, hx - 5, hy - 5);
        cairo_line_to(cr, hx - 11, hy - 10);
        cairo_close_path(cr);
        LitFill(cr, hx - r, hy - r - 6, 2 * r, r, hair, 0.3);
        Outline(cr);
    }
    // Face: eyes, cheeks, smile.
    for (int side : {-1, 1}) {
        cairo_arc(cr, hx + side * 8, hy + 3, 2.4, 0, 2 * kPi);
        SetColour(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, hx + side * 8 + 0.8, hy + 2.2, 0.8, 0, 2 * kPi);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, hx + side * 13, hy + 10, 3.2, 0, 2 * kPi);
        SetColour(cr, kRose, 0.45);
        cairo_fill(cr);
    }
    cairo_arc(cr, hx, hy + 8, 6, 0.25 * kPi, 0.75 * kPi);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (type == 6) {  // the all-rounder's crown
        cairo_move_to(cr, hx - 13, hy - r + 2);
        cairo_line_to(cr, hx - 15, hy - r - 12);
        cairo_line_to(cr, hx - 6, hy - r - 5);
        cairo_line_to(cr, hx, hy - r - 15);
        cairo_line_to(cr, hx + 6, hy - r - 5);
        cairo_line_to(cr, hx + 15, hy - r - 12);
        cairo_line_to(cr, hx + 13, hy - r + 2);
        cairo_close_path(cr);
        LitFill(cr, hx - 15, hy - r - 15, 30, 17, kSun, 0.35);
        Outline(cr, 1.6);
    }
    // The type's badge.
    const double bx = ox + 86, by = oy + 84;
    cairo_arc(cr, bx, by, 14, 0, 2 * kPi);
    LitFill(cr, bx - 14, by - 14, 28, 28, tint.Darker(0.05), 0.3);
    Outline(cr);
    TypeSign(cr, type, bx, by, 24);
}

}  // namespace

Image PlayerFigures() {
    Canvas c(2 * kCell, 7 * kCell);
    cairo_t* cr = c.Cr();
    for (int type = 0; type < 7; ++type) {
        for (int column = 0; column < 2; ++column)
            Figure(cr, column * kCell, type * kCell, column, type);
    }
    return c.ToImage();
}

Image CategoryIcons(const Context& ctx, const std::map<std::string, std::string>& words) {
    std::map<int, Colour> colours;
    if (auto rows = ReadTable(ctx.Path("text/categories.tsv"))) {
        for (const auto& r : *rows) {
            if (r.size() >= 4)
                colours[std::stoi(r[0])] = Colour::Hex(static_cast<uint32_t>(std::stoul(r[3], nullptr, 16)));
        }
    }
    Canvas c(2 * kIcon, 5 * kIcon);
    cairo_t* cr = c.Cr();
    const bool zh = ctx.Ed.Id == Edition::Chinese;
    for (int cat = 0; cat < 5; ++cat) {
        const Colour tint = colours.count(cat) ? colours[cat] : kSlate;
        for (int column = 0; column < 2; ++column) {
            const bool current = column == 1;
            const double ox = column * kIcon, oy = cat * kIcon;
            const double cx = ox + 36, cy = oy + 32;
            if (current) {  // a glow ring marks the page shown in the list
                cairo_arc(cr, cx, cy, 33, 0, 2 * kPi);
                SetColour(cr, kSun, 0.55);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            Canvas disc(2 * kIcon, 5 * kIcon);
            cairo_arc(disc.Cr(), cx, cy, 28, 0, 2 * kPi);
            cairo_fill(disc.Cr());
            DrawImage(cr, Shadow(disc.ToImage(), 1.5), 0, 0);
            cairo_arc(cr, cx, cy, 28, 0, 2 * kPi);
            LitFill(cr, cx - 28, cy - 28, 56, 56, current ? tint.Lighter(0.1) : tint, 0.35);
            Outline(cr);
            TypeSign(cr, cat, cx, cy, 40);
            // The label on a pill below the badge.
            const std::string& label = words.at("cat" + std::to_string(cat));
            Font font = FitFont(cr, label, Font{zh ? 12.0 : 11.0, true, ctx.Ed.Id}, 70);
            TextExtent e = MeasureText(cr, label, font);
            const double pw = e.Width + 12, py = oy + 64;
            RoundedRect(cr, cx - pw / 2, py, pw, 16, 8);
            LitFill(cr, cx - pw / 2, py, pw, 16, current ? kSun.Lighter(0.3) : kPaper, 0.15);
            Outline(cr, 1.2);
            SetColour(cr, kInk);
            DrawTextCentred(cr, label, font, cx, py + 8);
        }
    }
    return c.ToImage();
}

}  // namespace tessaly::mkcontent
