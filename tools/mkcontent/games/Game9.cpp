// game9.zip, spot the newcomer: the game draws the stage pack's tiles, so its pack is str.cfg, the
// explanation picture and the playfield. Where the game draws, in screen pixels:
//
//   bot0/bot1   636 x 444   the playfield, burned into the scene background at (86, 62) with the
//                           edges (0, 0, 444, 636), so it covers x 86..721 and y 62..505
//   the window              one tile at a time, centred in the 70 x 70 box at (149, 236)
//   the grid                3 x 4 cells, cell (c, r) centred on (467 + 70 c, 218 + 70 r); tiles
//                           are 48..64 pixels square
//   the countdown           the 168-pixel square at (454, 232), drawn over the grid before it fills
//   dot0/dot1   16 x 48     the progress dots, a row of them centred on (184, 350)
#include <algorithm>
#include <cmath>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kFieldX = 86, kFieldY = 62, kFieldW = 636, kFieldH = 444;
constexpr double kBox = 70, kWindowX = 149, kWindowY = 236;
constexpr double kGridX = 467, kGridY = 218;
// A cell's well: a little wider than the largest tile, so every tile sits inside it.
constexpr double kWell = 66;

// The viewer card round the window, the tray round the grid, and the tab above the tray that asks
// the question; all in screen pixels.
constexpr double kCardL = 100, kCardT = 150, kCardW = 168, kCardH = 232, kCardBand = 44;
constexpr double kTrayL = 420, kTrayT = 171, kTrayR = 654, kTrayB = 475;
constexpr double kTabL = 450, kTabT = 112, kTabR = 624, kTabB = 190;
// dot0.bmp / dot1.bmp: the progress dots the game lays in a row under the window, one for each
// presented tile, centred on y 350: three 16 x 16 frames stacked, a tile still to come, the one in
// the window now, one seen.
constexpr int kDot = 16;
constexpr double kDotsY = 350;

// The memory category's colour.
const Colour kTint = kPlum;
const Colour kBed = kCream.Mix(kPlum, 0.10);

// The soft shadow of some shapes, painted under them; `shapes` adds their paths.
template <typename F>
void DropShadow(cairo_t* cr, int w, int h, double tx, double ty, double blur, F&& shapes) {
    Canvas s(w, h);
    cairo_translate(s.Cr(), tx, ty);
    shapes(s.Cr());
    cairo_set_source_rgb(s.Cr(), 0, 0, 0);
    cairo_fill(s.Cr());
    cairo_save(cr);
    cairo_identity_matrix(cr);
    DrawImage(cr, Shadow(s.ToImage(), blur), 0, 0);
    cairo_restore(cr);
}

// A recessed square: a bed a shade darker than its surround, shaded along the top and left rims
// where the light from the top left cannot reach, lit along the bottom and right.
void Well(cairo_t* cr, double x, double y, double s, double r, Colour bed) {
    RoundedRect(cr, x, y, s, s, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + s * 0.4, y + s);
    const Colour top = bed.Darker(0.10), bottom = bed.Lighter(0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x + 1, y + s);
    cairo_line_to(cr, x + 1, y + 1);
    cairo_line_to(cr, x + s, y + 1);
    SetColour(cr, kInk, 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, x + s - 1, y);
    cairo_line_to(cr, x + s - 1, y + s - 1);
    cairo_line_to(cr, x, y + s - 1);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundedRect(cr, x, y, s, s, r);
    SetColour(cr, kInk, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A heading in white on a band of the category's colour, with a soft dark shadow.
void Heading(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, bool zh) {
    const Font font =
        FitFont(cr, text, Font{zh ? 21.0 : 19.0, true, zh ? Edition::Chinese : Edition::Latin}, maxWidth);
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawTextCentred(cr, text, font, cx + 1.5, cy + 2);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, text, font, cx, cy);
}

// An eye, for the viewer's heading: what it shows is to be watched.
void Eye(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.72, cx + s * 0.5, cy - s * 0.72, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.72, cx - s * 0.5, cy + s * 0.72, cx - s, cy);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    cairo_arc(cr, cx, cy, s * 0.34, 0, 2 * kPi);
    SetColour(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx - s * 0.12, cy - s * 0.12, s * 0.1, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// bot0.bmp / bot1.bmp: on the left a viewer card whose framed window shows the tiles one by one; on
// the right a tray of twelve wells where they all come back, under a tab with the question; a
// dotted arrow leads from one to the other. Between them the stage shows.
Image Playfield(bool zh) {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kFieldX, -kFieldY);  // draw in screen pixels
    DropShadow(cr, kFieldW, kFieldH, -kFieldX, -kFieldY, 3, [&](cairo_t* s) {
        RoundedRect(s, kCardL, kCardT, kCardW, kCardH, kCornerRadius + 4);
        RoundedRect(s, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
        RoundedRect(s, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 16);
    });

    // The viewer card.
    RoundedRect(cr, kCardL, kCardT, kCardW, kCardH, kCornerRadius + 4);
    LitFill(cr, kCardL, kCardT, kCardW, kCardH, kPaper, 0.4);
    Outline(cr);
    cairo_save(cr);
    RoundedRect(cr, kCardL + 1, kCardT + 1, kCardW - 2, kCardH - 2, kCornerRadius + 3);
    cairo_clip(cr);
    cairo_rectangle(cr, kCardL, kCardT, kCardW, kCardBand);
    LitFill(cr, kCardL, kCardT, kCardW, kCardBand, kTint, 0.25);
    cairo_new_path(cr);
    cairo_rectangle(cr, kCardL, kCardT + kCardBand, kCardW, 2);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    const double cardX = kCardL + kCardW / 2;
    Eye(cr, kCardL + 24, kCardT + kCardBand / 2, 11);
    Heading(cr, zh ? "看仔细" : "Watch", cardX + 12, kCardT + kCardBand / 2, kCardW - 60, zh);

    // The window: a frame in the category's colour round the 70 x 70 box, its glass a pale well.
    const double fw = 11, fx = kWindowX - fw, fy = kWindowY - fw, fs = kBox + 2 * fw;
    DropShadow(cr, kFieldW, kFieldH, -kFieldX, -kFieldY, 2,
               [&](cairo_t* s) { RoundedRect(s, fx, fy, fs, fs, 12); });
    RoundedRect(cr, fx, fy, fs, fs, 12);
    LitFill(cr, fx, fy, fs, fs, kTint, 0.35);
    Outline(cr);
    // Four rivets on the frame.
    for (double rx : {fx + 6, fx + fs - 6}) {
        for (double ry : {fy + 6, fy + fs - 6}) {
            cairo_arc(cr, rx, ry, 2.2, 0, 2 * kPi);
            SetColour(cr, kTint.Lighter(0.6));
            cairo_fill_preserve(cr);
            Outline(cr, 1);
        }
    }
    Well(cr, kWindowX - 1, kWindowY - 1, kBox + 2, 6, kPaper.Mix(kSky, 0.08));
    // Under the window a shallow groove where the game lays its progress dots.
    RoundedRect(cr, kCardL + 12, kDotsY - 10, kCardW - 24, 20, 10);
    SetColour(cr, kTint, 0.10);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.18);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // The dotted way from the window to the tray.
    cairo_move_to(cr, kCardL + kCardW + 12, kWindowY + kBox / 2 + 4);
    cairo_curve_to(cr, 320, 236, 370, 236, kTrayL - 14, kWindowY + kBox / 2 + 4);
    const double dash[] = {0.1, 11};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 8.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, kSun);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double ax = kTrayL - 8, ay = kWindowY + kBox / 2 + 4;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax - 14, ay - 9);
    cairo_line_to(cr, ax - 14, ay + 9);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);

    // The tab with the question, behind the tray's top edge.
    RoundedRect(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
    LitFill(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, kTint, 0.3);
    Outline(cr);
    Heading(cr, zh ? "哪张是新的？" : "Which one is new?", (kTabL + kTabR) / 2, kTabT + 29,
            kTabR - kTabL - 24, zh);

    // The tray: a frame in the category's colour, a pale bed, twelve wells.
    RoundedRect(cr, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 16);
    LitFill(cr, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, kTint.Lighter(0.15), 0.3);
    Outline(cr);
    const double bl = kTrayL + 9, bt = kTrayT + 9, bw = kTrayR - kTrayL - 18, bh = kTrayB - kTrayT - 18;
    RoundedRect(cr, bl, bt, bw, bh, 10);
    LitFill(cr, bl, bt, bw, bh, kBed, 0.3);
    Outline(cr, 1.5);
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 3; ++col) {
            const double cx = kGridX + 70 * col, cy = kGridY + 70 * r;
            Well(cr, cx - kWell / 2, cy - kWell / 2, kWell, 8, kBed.Lighter(0.25));
        }
    }
    return DitherTo5Bits(c.ToImage());
}

Image Dots() {
    Canvas c(kDot, 3 * kDot);
    cairo_t* cr = c.Cr();
    const double m = kDot / 2.0;
    // To come: an open ring.
    cairo_arc(cr, m, m, 4, 0, 2 * kPi);
    SetColour(cr, kPaper);
    cairo_fill_preserve(cr);
    SetColour(cr, kTint.Darker(0.1));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Now: a larger lit dot in the pointer's gold.
    cairo_arc(cr, m, kDot + m, 5.5, 0, 2 * kPi);
    LitFill(cr, m - 5.5, kDot + m - 5.5, 11, 11, kSun, 0.4);
    Outline(cr, 1.4);
    // Seen: filled in the category's colour.
    cairo_arc(cr, m, 2 * kDot + m, 4.2, 0, 2 * kPi);
    LitFill(cr, m - 4.2, 2 * kDot + m - 4.2, 8.4, 8.4, kTint, 0.3);
    Outline(cr, 1.2);
    return DitherTo5Bits(c.ToImage());
}

// The explanation's tiles, in the meadow pack's colours.
struct DiagramTile {
    const char* Shape;
    uint32_t Main, Accent;
};
constexpr DiagramTile kShown[] = {
    {"star", 0x9583CC, 0x9583CC}, {"heart", 0xE987A6, 0xE987A6}, {"sun", 0xF4C452, 0xF7A440}};
constexpr DiagramTile kNewcomer = {"leaf", 0x79BC62, 0x79BC62};
const Colour kGlow = Colour::Hex(0xFFF2B0);

// The pointer: white with the ink outline, its tip at (x, y).
void Pointer(cairo_t* cr, double x, double y) {
    const double pts[][2] = {{0, 0},     {0, 25},      {6.2, 19.4}, {10.6, 29.4},
                             {15, 27.5}, {10.6, 18.1}, {18.8, 18.1}};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (int pass = 0; pass < 2; ++pass) {
        const double o = pass == 0 ? 1.5 : 0;
        cairo_move_to(cr, pts[0][0] + o, pts[0][1] + o * 1.6);
        for (const auto& pt : pts)
            cairo_line_to(cr, pt[0] + o, pt[1] + o * 1.6);
        cairo_close_path(cr);
        if (pass == 0) {
            SetColour(cr, {0, 0, 0}, kShadowAlpha);
            cairo_fill(cr);
        } else {
            SetColour(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Outline(cr, 1.8);
        }
    }
    cairo_restore(cr);
}

// The diagram: the window showing three tiles in turn, a second each, then the small tray with
// those three and one more, the newcomer glowing under the pointer.
void Diagram(cairo_t* cr, double x, double y, double w, double h, bool zh, const std::vector<Image>& shown,
             const Image& newcomer) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    const int t = shown.front().Width;
    auto label = [&](const std::string& text, double cy) {
        SetColour(cr, kSlate);
        DrawTextCentred(cr, text, FitFont(cr, text, Font{15, true, ed}, w - 24), x + w / 2, cy);
    };
    y += (h - 272) / 2;  // the drawing is about 272 rows high: centred in the card

    label(zh ? "每秒出现一张" : "One a second", y + 14);
    const double frame = t + 14, gap = 22, row = x + (w - 3 * frame - 2 * gap) / 2, top = y + 30;
    for (int i = 0; i < 3; ++i) {
        const double fx = row + i * (frame + gap);
        RoundedRect(cr, fx, top, frame, frame, 8);
        LitFill(cr, fx, top, frame, frame, kTint, 0.35);
        Outline(cr);
        Well(cr, fx + 5, top + 5, frame - 10, 4, kPaper.Mix(kSky, 0.08));
        DrawImage(cr, shown[i], fx + 7, top + 7);
        if (i < 2) {
            const double ax = fx + frame + 6, ay = top + frame / 2;
            cairo_move_to(cr, ax, ay - 6);
            cairo_line_to(cr, ax + 10, ay);
            cairo_line_to(cr, ax, ay + 6);
            cairo_close_path(cr);
            SetColour(cr, kSun);
            cairo_fill_preserve(cr);
            Outline(cr, 1.4);
        }
    }

    // Then all together.
    const double ay = top + frame + 8;
    cairo_move_to(cr, x + w / 2, ay);
    cairo_line_to(cr, x + w / 2, ay + 16);
    OutlinedStroke(cr, 5, kSun);
    cairo_move_to(cr, x + w / 2 - 10, ay + 14);
    cairo_line_to(cr, x + w / 2 + 10, ay + 14);
    cairo_line_to(cr, x + w / 2, ay + 26);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    label(zh ? "点出新来的那张" : "Click the new one", ay + 40);

    // A tray of 3 x 2 wells: the three seen tiles in a new order, the newcomer, two empty cells.
    const double cell = t + 10, tl = x + (w - 3 * cell - 16) / 2, tt = ay + 54;
    const double tw = 3 * cell + 16, th = 2 * cell + 16;
    DropShadow(cr, static_cast<int>(x + w) + 20, static_cast<int>(y + h) + 40, 0, 0, 2,
               [&](cairo_t* s) { RoundedRect(s, tl, tt, tw, th, 10); });
    RoundedRect(cr, tl, tt, tw, th, 10);
    LitFill(cr, tl, tt, tw, th, kTint.Lighter(0.15), 0.3);
    Outline(cr);
    RoundedRect(cr, tl + 5, tt + 5, tw - 10, th - 10, 7);
    LitFill(cr, tl + 5, tt + 5, tw - 10, th - 10, kBed, 0.3);
    Outline(cr, 1.2);
    const int order[6] = {1, -1, 3, 0, 2, -1};  // 0..2 the seen tiles, 3 the newcomer, -1 empty
    for (int k = 0; k < 6; ++k) {
        const double cx = tl + 8 + (k % 3) * cell, cy = tt + 8 + (k / 3) * cell;
        Well(cr, cx + 1, cy + 1, cell - 2, 6, kBed.Lighter(0.25));
        if (order[k] < 0) continue;
        const Image& tile = order[k] == 3 ? newcomer : shown[order[k]];
        DrawImage(cr, tile, cx + 5, cy + 5);
        if (order[k] != 3) continue;
        // A little star on the newcomer's corner: the one never seen.
        StarPath(cr, cx + cell - 7, cy + 7, 9);
        LitFill(cr, cx + cell - 16, cy - 2, 18, 18, kSun, 0.4);
        Outline(cr, 1.4);
        Pointer(cr, cx + 5 + t * 0.55, cy + 5 + t * 0.5);
    }
}

}  // namespace

std::string BuildGame9(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 9";
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    constexpr int kTile = 44;
    auto tile = [&](const DiagramTile& d) {
        return StageTile(*shapes, d.Shape, Colour::Hex(d.Main), Colour::Hex(d.Accent), kTile);
    };
    std::vector<Image> shown;
    for (const DiagramTile& d : kShown) {
        shown.push_back(tile(d));
        if (shown.back().Width != kTile) return std::string("art/tiles.svg has no shape ") + d.Shape;
    }
    Image newcomer = tile(kNewcomer);
    if (newcomer.Width != kTile) return std::string("art/tiles.svg has no shape ") + kNewcomer.Shape;
    newcomer = StageHighlighted(newcomer, StageHoverGlow(kTile, kGlow));

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"小窗口里每秒出现一张图片，要记住它们。",
                                      "然后它们一起回到格子里，还多了一张新的。",
                                      "点出刚才没有出现过的那一张。"}
           : std::vector<std::string>{"Pictures show in the small window, one a second: remember them.",
                                      "Then they all come back in the grid, with one new picture.",
                                      "Click the picture you have not seen before."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, zh, shown, newcomer);
    };
    Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    Image field = Playfield(zh);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    g.Out.Show(group, "bot0.bmp + bot1.bmp", OnChecker(field));
    Image dots = Dots();
    g.Pack.AddPictureAndMask("dot0.bmp", "dot1.bmp", dots);
    g.Out.Show(group, "dot0.bmp + dot1.bmp", OnChecker(dots));
    return {};
}

}  // namespace tessaly::mkcontent
