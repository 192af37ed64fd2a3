// game19.zip, rotated pattern matching. Every size comes from where the game draws:
//
//   txt0/txt1           496 x 32   the question, composed at (144, 80) with the edges (0, 0, 32, 496)
//   r20/r21             240 x 340  the panel behind the large picture, composed at (24, 120)
//   border.bmp          185 x 170  a board's frame, keyed, at (276, 122), (496, 122), (276, 310) and
//                                  (496, 310); the hover veil covers the same 185 x 170
//   square<L>, dissquare<L>        a small lit and dark cell: 16, 12, 12 at levels 0, 1, 2
//   bigsquare<L>, bigdissquare<L>  a large lit and dark cell: 24, 18, 18
//
// The cells are added onto the picture below them (lit at 223, dark at 64), so they are light on
// black and the frame and the panel hold a dark screen, one flat 5-bit colour, under them. A
// board's cells start 63 pixels right and 57 below its frame's corner and span 54 pixels at every
// level; the large picture starts at (78, 90) of the panel and spans 81. Where the game's pitch is
// shorter than a cell (level 2: 12 on 11 small, 18 on 16.5 large), the tile keeps to the top-left of
// its picture and the rest stays black, so neighbours never add up.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kTitleW = 496, kTitleH = 32;
constexpr int kPanelW = 240, kPanelH = 340;
constexpr int kFrameW = 185, kFrameH = 170;
// The pattern inside a frame and inside the panel, as the game places it.
constexpr int kCellLeft = 63, kCellTop = 57, kCellSpan = 54;
constexpr int kBigLeft = 78, kBigTop = 90, kBigSpan = 81;
// The screens round them.
constexpr int kScreenMargin = 20, kBigScreenMargin = 19;
constexpr int kLitAmount = 223, kDarkAmount = 64;

// The screen under the cells, exactly a 5-bit colour so that the sums come out as drawn.
constexpr int kScreen5[3] = {5, 6, 10};

int To8(int five) {
    return static_cast<int>(std::lround(five * 255 / 31.0));
}
int To5(int eight) {
    return (eight * 31 + 127) / 255;  // as the game converts a loaded picture
}
uint32_t ScreenArgb() {
    return Rgb(To8(kScreen5[0]), To8(kScreen5[1]), To8(kScreen5[2]));
}
Colour ScreenColour() {
    return Colour::Hex(ScreenArgb() & 0xFFFFFF);
}

// What each level's cells look like: the pictures' sizes, the tile inside them, the lit colour.
struct LevelCells {
    int Size, Tile;        // small picture, small tile
    int BigSize, BigTile;  // large picture, large tile
    Colour Lit;
};
const std::array<LevelCells, 3> kLevels = {{
    {16, 16, 24, 24, kSun},
    {12, 12, 18, 18, kLeaf.Lighter(0.1)},
    {12, 10, 18, 15, kCoral.Lighter(0.05)},
}};

// One tile as it should look on the screen, `tile` pixels wide at the top-left of a `size` picture.
Image TileOnScreen(int size, int tile, bool lit, Colour colour) {
    constexpr int k = 4;  // supersampled, then boxed down
    Canvas c(size * k, size * k);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, size * k, size * k);
    SetColour(cr, ScreenColour());
    cairo_fill(cr);
    const double s = tile * k, r = s * 0.22, e = std::max(1.0, tile * 0.09) * k;
    if (lit) {
        RoundedRect(cr, 0, 0, s, s, r);
        LitFill(cr, 0, 0, s, s, colour, 0.35);
        cairo_new_path(cr);
        // A bright rim where the light comes from, a glowing face.
        RoundedRect(cr, e * 0.5, e * 0.5, s - e, s - e, r * 0.8);
        SetColour(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, e);
        cairo_stroke(cr);
        cairo_arc(cr, s * 0.36, s * 0.34, s * 0.18, 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.25);
        cairo_fill(cr);
    } else {
        const Colour dim = ScreenColour().Lighter(0.14);
        RoundedRect(cr, 0, 0, s, s, r);
        SetColour(cr, dim);
        cairo_fill(cr);
        RoundedRect(cr, e * 0.5, e * 0.5, s - e, s - e, r * 0.8);
        SetColour(cr, ScreenColour().Lighter(0.24));
        cairo_set_line_width(cr, e);
        cairo_stroke(cr);
    }
    return Downscale(c.ToImage(), k);
}

// The picture the game adds at `amount` so that the screen shows `look`: per 5-bit channel the
// smallest value whose weighted sum reaches the wanted level (the game adds value * w >> 8 with
// w = amount + amount >> 7); black where the look is the screen itself.
Image AdditiveSource(const Image& look, int amount) {
    const int w = amount + (amount >> 7);
    Image out(look.Width, look.Height, Rgb(0, 0, 0));
    for (size_t i = 0; i < look.Pixels.size(); ++i) {
        const uint32_t c = look.Pixels[i];
        const int want[3] = {To5(R(c)), To5(G(c)), To5(B(c))};
        int src[3] = {0, 0, 0};
        for (int ch = 0; ch < 3; ++ch) {
            const int need = std::max(0, want[ch] - kScreen5[ch]);
            while (src[ch] < 31 && (src[ch] * w >> 8) < need)
                ++src[ch];
        }
        out.Pixels[i] = Rgb(To8(src[0]), To8(src[1]), To8(src[2]));
    }
    return out;
}

// The screen as the game shows it with `src` added at `amount` at (x, y): for the previews.
void AddOnto(Image& dst, const Image& src, int x, int y, int amount) {
    const int w = amount + (amount >> 7);
    for (int sy = 0; sy < src.Height; ++sy) {
        for (int sx = 0; sx < src.Width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= dst.Width || dy >= dst.Height) continue;
            const uint32_t s = src.At(sx, sy), d = dst.At(dx, dy);
            auto add = [w](int sv, int dv) { return To8(std::min(31, To5(dv) + (To5(sv) * w >> 8))); };
            dst.At(dx, dy) = Rgb(add(R(s), R(d)), add(G(s), G(d)), add(B(s), B(d)));
        }
    }
}

// A dark screen sunk into a card: flat inside, shaded under its top and left edges, a light lip
// along its bottom and right ones.
void Screen(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(cr, x - 3, y - 3, w + 6, h + 6, r + 3);
    LitFill(cr, x - 3, y - 3, w + 6, h + 6, kSky.Darker(0.1), 0.25);
    cairo_new_path(cr);
    RoundedRect(cr, x - 3, y - 3, w + 6, h + 6, r + 3);
    SetColour(cr, kInk, 0.75);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, ScreenColour());
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, y, 0, y + 6);
    cairo_pattern_add_color_stop_rgba(top, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(top, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, x, y, w, 6);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    cairo_pattern_t* left = cairo_pattern_create_linear(x, 0, x + 5, 0);
    cairo_pattern_add_color_stop_rgba(left, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(left, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, x, y, 5, h);
    cairo_set_source(cr, left);
    cairo_fill(cr);
    cairo_pattern_destroy(left);
    cairo_restore(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The flat part of a screen under the cells must stay exactly the screen colour.
void KeepScreenFlat(Image& img, int x, int y, int span) {
    for (int j = y - 2; j < y + span + 2; ++j) {
        for (int i = x - 2; i < x + span + 2; ++i)
            img.At(i, j) = ScreenArgb();
    }
}

// A quarter-turn arrow, anticlockwise on screen, round (cx, cy) at radius r from angle a0 to a1
// (radians, cairo's: clockwise from the right), the head at a1.
void TurnArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width,
               Colour colour) {
    cairo_new_path(cr);
    const double len = width * 2.6, half = width * 1.7;
    cairo_arc_negative(cr, cx, cy, r, a0, a1 + len * 0.3 / r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    OutlinedStroke(cr, width, colour);
    // The head: a triangle along the tangent, pointing anticlockwise.
    const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    const double tx = std::sin(a1), ty = -std::cos(a1);  // anticlockwise tangent on screen
    const double nx = std::cos(a1), ny = std::sin(a1);
    cairo_move_to(cr, hx + tx * len * 0.55, hy + ty * len * 0.55);
    cairo_line_to(cr, hx - tx * len * 0.45 + nx * half, hy - ty * len * 0.45 + ny * half);
    cairo_line_to(cr, hx - tx * len * 0.45 - nx * half, hy - ty * len * 0.45 - ny * half);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
}

// border.bmp: a light card with the dark screen for the small board.
Image Frame() {
    Canvas c(kFrameW, kFrameH);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 1, kFrameW - 2, kFrameH - 2, 8);
    LitFill(cr, 1, 1, kFrameW - 2, kFrameH - 2, kSky.Lighter(0.62), 0.3);
    Outline(cr);
    // A faint inner rim, lit from the top left.
    RoundedRect(cr, 5, 5, kFrameW - 10, kFrameH - 10, 5);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double m = kScreenMargin;
    Screen(cr, kCellLeft - m, kCellTop - m, kCellSpan + 2 * m, kCellSpan + 2 * m, 6);
    // Four rivets hold the screen.
    for (int i = 0; i < 4; ++i) {
        const double rx = i % 2 ? kFrameW - 16 : 16, ry = i / 2 ? kFrameH - 16 : 16;
        cairo_arc(cr, rx, ry, 3.5, 0, 2 * kPi);
        LitFill(cr, rx - 3.5, ry - 3.5, 7, 7, kSky.Lighter(0.3), 0.4);
        Outline(cr, 1.2);
    }
    Image img = c.ToImage();
    KeepScreenFlat(img, kCellLeft, kCellTop, kCellSpan);
    return img;
}

// A letter on a small paper tile, turned by `turn` (radians, cairo's), for the panel's legend.
void LetterTile(cairo_t* cr, double x, double y, double s, const std::string& letter, double turn,
                Edition ed) {
    RoundedRect(cr, x, y, s, s, 6);
    LitFill(cr, x, y, s, s, kCream, 0.35);
    Outline(cr, 1.6);
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, turn);
    SetColour(cr, kSky.Darker(0.3));
    DrawTextCentred(cr, letter, Font{s * 0.62, true, ed}, 0, 0);
    cairo_restore(cr);
}

// r20/r21: the panel with the large screen, the quarter-turn arrow over it, its caption, and a
// legend of a letter before and after the same turn.
Image Panel(const std::string& caption, Edition ed) {
    Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.Cr();
    Canvas shade(kPanelW, kPanelH);
    RoundedRect(shade.Cr(), 4, 4, kPanelW - 10, kPanelH - 10, kCornerRadius);
    cairo_fill(shade.Cr());
    DrawImage(cr, Shadow(shade.ToImage(), 3), 0, 0);
    RoundedRect(cr, 4, 4, kPanelW - 10, kPanelH - 10, kCornerRadius);
    LitFill(cr, 4, 4, kPanelW - 10, kPanelH - 10, kPaper, 0.4);
    Outline(cr);
    const double m = kBigScreenMargin;
    const double sx = kBigLeft - m, sy = kBigTop - m, side = kBigSpan + 2 * m;
    Screen(cr, sx, sy, side, side, 8);
    // The arrow over the screen, a quarter of a circle clear of its corners: the pattern has been
    // turned this way.
    const double cx = sx + side / 2, cy = sy + side / 2, r = side / 2 * std::sqrt(2.0) + 12;
    TurnArrow(cr, cx, cy, r, -kPi * 0.25, -kPi * 0.75, 4.5, kSky);
    SetColour(cr, kSky.Darker(0.35));
    DrawTextCentred(cr, "90\xC2\xB0", Font{15, true, ed}, cx, cy - r - 11);
    // The caption on a tag under the screen.
    const Font base{ed == Edition::Chinese ? 17.0 : 16.0, true, ed};
    const Font font = FitFont(cr, caption, base, kPanelW - 70);
    const TextExtent e = MeasureText(cr, caption, font);
    const double tw = e.Width + 26, th = 30, tx = (kPanelW - 2 - tw) / 2, ty = sy + side + 18;
    RoundedRect(cr, tx, ty, tw, th, th / 2);
    LitFill(cr, tx, ty, tw, th, kSky, 0.3);
    Outline(cr, 1.6);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, caption, font, tx + tw / 2, ty + th / 2);
    // The legend: F, the turn, F turned.
    const double ls = 46, ly = ty + th + 22, mid = (kPanelW - 2) / 2.0;
    LetterTile(cr, mid - 30 - ls, ly, ls, "F", 0, ed);
    LetterTile(cr, mid + 30, ly, ls, "F", -kPi / 2, ed);
    // Under its centre an anticlockwise arc runs left to right, as the legend reads.
    TurnArrow(cr, mid, ly + ls / 2 - 12, 19, kPi * 0.78, kPi * 0.22, 3, kSky);
    Image img = c.ToImage();
    KeepScreenFlat(img, kBigLeft, kBigTop, kBigSpan);
    return img;
}

// txt0/txt1: the question on a soft white pill.
Image TitleStrip(const std::string& text, Edition ed) {
    Canvas c(kTitleW, kTitleH);
    cairo_t* cr = c.Cr();
    const Font font = FitFont(cr, text, Font{ed == Edition::Chinese ? 20.0 : 19.0, true, ed}, kTitleW - 40);
    const TextExtent e = MeasureText(cr, text, font);
    const double w = std::min<double>(kTitleW - 4, e.Width + 36), x = (kTitleW - w) / 2;
    RoundedRect(cr, x, 2, w, kTitleH - 4, (kTitleH - 4) / 2.0);
    SetColour(cr, {1, 1, 1}, 0.88);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetColour(cr, kInk);
    DrawTextCentred(cr, text, font, kTitleW / 2.0, kTitleH / 2.0);
    return c.ToImage();
}

// A board of the diagram: `cells` (row by row) in a small frame at (x, y), cell pitch `step`.
void DiagramBoard(cairo_t* cr, double x, double y, double step, const std::vector<int>& cells, int side,
                  Colour lit) {
    const double span = step * side, m = step * 0.6;
    RoundedRect(cr, x, y, span + 2 * m, span + 2 * m, 5);
    SetColour(cr, ScreenColour());
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    for (int r = 0; r < side; ++r) {
        for (int col = 0; col < side; ++col) {
            const double cx = x + m + step * col + step * 0.1, cy = y + m + step * r + step * 0.1,
                         s = step * 0.8;
            RoundedRect(cr, cx, cy, s, s, s * 0.22);
            if (cells[r * side + col]) {
                LitFill(cr, cx, cy, s, s, lit, 0.35);
                cairo_new_path(cr);
            } else {
                SetColour(cr, ScreenColour().Lighter(0.16));
                cairo_fill(cr);
            }
        }
    }
}

// The explanation's diagram: the large turned pattern with its arrow above, the four boards below,
// the one that turns into it ringed and clicked.
void Diagram(cairo_t* cr, double x, double y, double w, double, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    constexpr int kSide = 3;
    // The target, row by row; the large picture shows it a quarter turn anticlockwise.
    const std::vector<int> target = {1, 1, 0, 1, 0, 0, 0, 1, 1};
    std::vector<int> turned(9);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            turned[r * kSide + c] = target[c * kSide + (kSide - 1 - r)];
    auto flipped = [&](std::initializer_list<int> cells) {
        std::vector<int> b = target;
        for (int i : cells)
            b[i] = 1 - b[i];
        return b;
    };
    const std::vector<int> boards[4] = {flipped({4}), flipped({2, 6}), target, flipped({1})};
    const int right = 2;
    const Colour lit = kSun;

    // The large pattern on the left, as in the game, with the arrow of its turn over it.
    const double bigStep = 20, bigSpan = bigStep * kSide + 2 * bigStep * 0.6, middle = y + 142;
    const double bx = x + 24, by = middle - bigSpan / 2;
    DiagramBoard(cr, bx, by, bigStep, turned, kSide, lit);
    const double r = bigSpan / 2 * std::sqrt(2.0) + 8;
    TurnArrow(cr, bx + bigSpan / 2, by + bigSpan / 2, r, -kPi * 0.25, -kPi * 0.75, 3.5, kSky);
    SetColour(cr, kSky.Darker(0.35));
    DrawTextCentred(cr, "90\xC2\xB0", Font{14, true, ed}, bx + bigSpan / 2, by + bigSpan / 2 - r - 10);

    // The four boards in their 2 x 2 grid on the right.
    const double step = 14, span = step * kSide + 2 * step * 0.6, gap = 16;
    const double gx = x + w - 18 - 2 * span - gap, gy = middle - span - gap / 2;
    for (int b = 0; b < 4; ++b) {
        const double px = gx + (span + gap) * (b % 2), py = gy + (span + gap) * (b / 2);
        DiagramBoard(cr, px, py, step, boards[b], kSide, lit);
        if (b == right) {
            RoundedRect(cr, px - 5, py - 5, span + 10, span + 10, 8);
            OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
        }
    }
    // Under them the rule once more: the board, turned, is the pattern.
    const double ly = y + 242, ls = 42, mid = x + w / 2;
    LetterTile(cr, mid - 26 - ls, ly, ls, "F", 0, ed);
    LetterTile(cr, mid + 26, ly, ls, "F", -kPi / 2, ed);
    TurnArrow(cr, mid, ly + ls / 2 - 10, 16, kPi * 0.78, kPi * 0.22, 2.6, kSky);
    const double rx = gx + (span + gap) * (right % 2), ry = gy + (span + gap) * (right / 2);
    DrawExplainPointer(cr, rx + span * 0.6, ry + span * 0.62);
}

}  // namespace

std::string BuildGame19(GamePackContext& g) {
    const bool zh = g.Zh();
    const Edition ed = g.Ctx.Ed.Id;
    const std::string group = "7 game 19";

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"左边的大图案，是右边一块小板逆时针转了90度。",
                                      "另外三块小板有几个格子不一样。", "点出转过来和大图案一样的小板。"}
           : std::vector<std::string>{
                 "The big pattern is one of the four small boards, turned a quarter turn "
                 "anticlockwise.",
                 "The other three boards differ from it in a few cells.",
                 "Click the board that, turned, gives the big pattern."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, zh);
    };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    const Image title = TitleStrip(
        zh ? "哪块小板转过来就是左边的大图案？" : "Which board, turned, gives the big pattern?", ed);
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", title);
    const Image panel = DitherTo5Bits(Panel(zh ? "逆时针转了90度" : "Turned anticlockwise", ed));
    g.Pack.AddPictureAndMask("r20.bmp", "r21.bmp", panel);
    // Keyed: its rounded corners are smoothed against a middling stage colour.
    const Image frame = DitherTo5Bits(Frame());
    g.Pack.AddKeyed("border.bmp", frame, Rgb(150, 160, 170));

    for (int level = 0; level < 3; ++level) {
        const LevelCells& lc = kLevels[level];
        const std::string n = std::to_string(level);
        const Image lit = AdditiveSource(TileOnScreen(lc.Size, lc.Tile, true, lc.Lit), kLitAmount);
        const Image dark = AdditiveSource(TileOnScreen(lc.Size, lc.Tile, false, lc.Lit), kDarkAmount);
        const Image bigLit = AdditiveSource(TileOnScreen(lc.BigSize, lc.BigTile, true, lc.Lit), kLitAmount);
        const Image bigDark =
            AdditiveSource(TileOnScreen(lc.BigSize, lc.BigTile, false, lc.Lit), kDarkAmount);
        g.Pack.AddBmp("square" + n + ".bmp", lit);
        g.Pack.AddBmp("dissquare" + n + ".bmp", dark);
        g.Pack.AddBmp("bigsquare" + n + ".bmp", bigLit);
        g.Pack.AddBmp("bigdissquare" + n + ".bmp", bigDark);

        // A board and the large picture as the game shows them, for the contact sheet.
        const int side = level + 3;
        const int pitch = (3 - level) + (level == 0 ? 16 : level == 1 ? 12 : 10);
        Image preview(kPanelW + 12 + kFrameW, kPanelH, Rgb(150, 160, 170));
        Blend(preview, panel, 0, 0);
        Blend(preview, frame, kPanelW + 12, 0);
        for (int col = 0; col < side; ++col) {
            for (int r = 0; r < side; ++r) {
                const bool on = (col * 7 + r * 3 + level) % 5 < 2;
                AddOnto(preview, on ? lit : dark, kPanelW + 12 + kCellLeft + pitch * col,
                        kCellTop + pitch * r, on ? kLitAmount : kDarkAmount);
                const int bx = static_cast<int>(std::nearbyint(pitch * col * 1.5 + kBigLeft));
                const int by = static_cast<int>(std::nearbyint(pitch * r * 1.5 + kBigTop));
                AddOnto(preview, on ? bigLit : bigDark, bx, by, on ? kLitAmount : kDarkAmount);
            }
        }
        g.Out.Show(group, "level " + n + " as played", preview);
    }
    g.Out.Show(group, "txt0.bmp + txt1.bmp", OnChecker(title));
    return {};
}

}  // namespace tessaly::mkcontent
