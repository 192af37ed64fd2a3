// game3.zip, spot the difference: the two trays the boards stand on (bot0.bmp over its mask
// bot1.bmp) and the explanation. The tiles themselves come from the stage pack.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// The game composes bot0.bmp whole at (10, 70) into the scene background: 708 x 436, which
// reaches from below the header's shadow (y 64) to the footer band (y 508).
constexpr int kPictureX = 10, kPictureY = 70, kPictureW = 708, kPictureH = 436;
// Whatever the stage's tile size, the game centres the left board on (177, 283) and the right one
// on (537, 283). The largest tiles (64) make a board 4 x 64 + 18 = 274 wide and 5 x 64 + 24 = 344
// tall; each tray's well holds that with 11 pixels to spare, inside a frame of 9.
constexpr double kLeftCentreX = 177 - kPictureX, kRightCentreX = 537 - kPictureX, kCentreY = 283 - kPictureY;
constexpr double kWellW = 274 + 22, kWellH = 344 + 22, kFrame = 9;
constexpr double kTrayW = kWellW + 2 * kFrame, kTrayH = kWellH + 2 * kFrame;

// The observation category's colour, as on the explanation picture.
const Colour kTint = kTeal;
// The well a little warmer than the paper frame, with a breath of the stage behind it.
const Colour kWell = kCream.Mix(kPaper, 0.4);
constexpr double kWellAlpha = 0.95;

// A tray centred on (cx, cy) on a canvas of canvasW x canvasH: a paper frame with a teal inner rim
// round a recessed well. `s` scales the frame (1 for the board picture, smaller in the diagram).
void Tray(cairo_t* cr, int canvasW, int canvasH, double cx, double cy, double wellW, double wellH, double s) {
    const double frame = kFrame * s, w = wellW + 2 * frame, h = wellH + 2 * frame;
    const double x = cx - w / 2, y = cy - h / 2;
    const double outerR = kCornerRadius * 1.4 * s, innerR = kCornerRadius * 0.8 * s;
    // The shadow of the whole tray.
    Canvas shape(canvasW, canvasH);
    RoundedRect(shape.Cr(), x, y, w, h, outerR);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    DrawImage(cr, Shadow(shape.ToImage(), 2.5 * std::max(s, 0.6), kShadowDx * 1.4, kShadowDy * 1.4), 0, 0);
    // The frame, with the well cut out of it.
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, outerR);
    cairo_new_sub_path(cr);
    RoundedRect(cr, x + frame, y + frame, wellW, wellH, innerR);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    LitFill(cr, x, y, w, h, kPaper, 0.32);
    cairo_restore(cr);
    // The well: lit like every surface, its top and left rims in shade.
    const double wx = x + frame, wy = y + frame;
    RoundedRect(cr, wx, wy, wellW, wellH, innerR);
    cairo_pattern_t* fill = cairo_pattern_create_linear(wx, wy, wx + wellW * 0.6, wy + wellH);
    const Colour top = kWell.Lighter(0.25), bottom = kWell.Darker(0.05);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.R, top.G, top.B, kWellAlpha);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.R, bottom.G, bottom.B, kWellAlpha);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_save(cr);
    RoundedRect(cr, wx, wy, wellW, wellH, innerR);
    cairo_clip(cr);
    // The explanation paper's faint dot grid, in the category's colour.
    const double step = 22 * s;
    for (double dy = step / 2; dy < wellH; dy += step) {
        for (double dx = step / 2; dx < wellW; dx += step) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, wx + dx, wy + dy, 1.3 * s, 0, 2 * kPi);
        }
    }
    SetColour(cr, kTint, 0.16);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double d = (i + 0.5) * 1.6 * s;
        cairo_move_to(cr, wx + d, wy + wellH);
        cairo_line_to(cr, wx + d, wy + d);
        cairo_line_to(cr, wx + wellW, wy + d);
        SetColour(cr, kInk, 0.10 - 0.03 * i);
        cairo_set_line_width(cr, 1.6 * s);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The teal rim round the well and the ink outlines.
    RoundedRect(cr, wx - 1.5 * s, wy - 1.5 * s, wellW + 3 * s, wellH + 3 * s, innerR + 1.5 * s);
    SetColour(cr, kTint);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    RoundedRect(cr, wx, wy, wellW, wellH, innerR);
    Outline(cr, std::max(1.0, kOutline * s));
    RoundedRect(cr, x, y, w, h, outerR);
    Outline(cr, std::max(1.2, kOutline * s));
    // Four teal studs in the frame's corners.
    for (double sx : {x + frame / 2 + 1.5 * s, x + w - frame / 2 - 1.5 * s}) {
        for (double sy : {y + frame / 2 + 1.5 * s, y + h - frame / 2 - 1.5 * s}) {
            cairo_arc(cr, sx, sy, 2.4 * s, 0, 2 * kPi);
            LitFill(cr, sx - 2.4 * s, sy - 2.4 * s, 4.8 * s, 4.8 * s, kTint, 0.35);
            Outline(cr, std::max(0.8, 1.0 * s));
        }
    }
}

// A magnifying glass centred on (cx, cy), its lens of radius r, the handle to the lower right.
void Magnifier(cairo_t* cr, double cx, double cy, double r) {
    const double a = kPi / 4, lx = cx - r * 0.25, ly = cy - r * 0.25;
    cairo_move_to(cr, lx + std::cos(a) * r * 1.05, ly + std::sin(a) * r * 1.05);
    cairo_line_to(cr, lx + std::cos(a) * r * 2.0, ly + std::sin(a) * r * 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    OutlinedStroke(cr, r * 0.5, kSun.Darker(0.1));
    cairo_arc(cr, lx, ly, r, 0, 2 * kPi);
    cairo_pattern_t* glass = cairo_pattern_create_radial(lx - r * 0.4, ly - r * 0.4, 0, lx, ly, r);
    const Colour light = kSky.Lighter(0.85), deep = kSky.Lighter(0.45);
    cairo_pattern_add_color_stop_rgb(glass, 0, light.R, light.G, light.B);
    cairo_pattern_add_color_stop_rgb(glass, 1, deep.R, deep.G, deep.B);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_set_line_width(cr, r * 0.32);
    SetColour(cr, kSlate);
    cairo_stroke_preserve(cr);
    Outline(cr, 1.4);
    cairo_arc(cr, lx, ly, r * 0.62, kPi * 1.1, kPi * 1.45);
    SetColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
}

// The round badge between the two trays.
void Badge(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx + kShadowDx, cy + kShadowDy, r, 0, 2 * kPi);
    SetColour(cr, {0, 0, 0}, kShadowAlpha);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    LitFill(cr, cx - r, cy - r, 2 * r, 2 * r, kPaper, 0.35);
    Outline(cr);
    cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * kPi);
    SetColour(cr, kTint);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Magnifier(cr, cx, cy, r * 0.38);
}

Image BoardPicture() {
    Canvas c(kPictureW, kPictureH);
    cairo_t* cr = c.Cr();
    Tray(cr, kPictureW, kPictureH, kLeftCentreX, kCentreY, kWellW, kWellH, 1);
    Tray(cr, kPictureW, kPictureH, kRightCentreX, kCentreY, kWellW, kWellH, 1);
    Badge(cr, (kLeftCentreX + kRightCentreX) / 2, kCentreY, 19);
    return DitherTo5Bits(c.ToImage());
}

// The diagram's question: 4 x 5 cells, -1 empty; the right board differs in one cell.
constexpr int kCols = 4, kRowsN = 5;
constexpr std::array<int, kCols* kRowsN> kLeftBoard = {0, -1, 1,  2, -1, 3,  -1, 4,  5,  -1,
                                                       2, -1, -1, 6, 0,  -1, 7,  -1, -1, 3};
constexpr int kDiffCell = 13;  // column 1, row 3
constexpr int kDiffTile = 8;

struct DiagramTile {
    const char* Shape;
    uint32_t Main, Accent;
};
// Tiles of the seaside stage's look.
constexpr DiagramTile kTiles[] = {
    {"fish", 0xF59A54, 0xEF7F68},   {"shell", 0xF6B9A8, 0xE987A6}, {"star", 0xEF7F68, 0xEF7F68},
    {"anchor", 0x5B7FB5, 0x9CC9EE}, {"boat", 0xE8604C, 0xF4C452},  {"drop", 0x7FC4E6, 0x7FC4E6},
    {"sun", 0xF4C452, 0xF7A440},    {"heart", 0xE987A6, 0xE987A6}, {"cloud", 0xB9C8E8, 0xB9C8E8},
};

// The pointer: white with the ink outline, its tip at (x, y).
void Pointer(cairo_t* cr, double x, double y, double s) {
    const double pts[][2] = {{0, 0},     {0, 25},      {6.2, 19.4}, {10.6, 29.4},
                             {15, 27.5}, {10.6, 18.1}, {18.8, 18.1}};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    for (int pass = 0; pass < 2; ++pass) {
        const double off = pass ? 0 : 1;
        cairo_move_to(cr, pts[0][0] + off * 1.5, pts[0][1] + off * 2.5);
        for (const auto& pt : pts)
            cairo_line_to(cr, pt[0] + off * 1.5, pt[1] + off * 2.5);
        cairo_close_path(cr);
        if (pass == 0) {
            SetColour(cr, {0, 0, 0}, kShadowAlpha);
            cairo_fill(cr);
        } else {
            SetColour(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.8);
            SetColour(cr, kInk);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// A ring round a cell, in the hover glow's warm colour with the house outline.
void CellRing(cairo_t* cr, double x, double y, double side) {
    RoundedRect(cr, x - 3, y - 3, side + 6, side + 6, 6);
    OutlinedStroke(cr, 2.6, kSun);
}

}  // namespace

std::string BuildGame3(GamePackContext& g) {
    const bool zh = g.Zh();
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    constexpr int kCell = 24, kGap = 4;
    std::vector<Image> tiles;
    for (const DiagramTile& t : kTiles) {
        tiles.push_back(StageTile(*shapes, t.Shape, Colour::Hex(t.Main), Colour::Hex(t.Accent), kCell));
        if (tiles.back().Width != kCell) return std::string("art/tiles.svg has no shape ") + t.Shape;
    }
    constexpr int kZoom = 48;
    const Image zoomLeft = StageTile(*shapes, kTiles[kLeftBoard[kDiffCell]].Shape,
                                     Colour::Hex(kTiles[kLeftBoard[kDiffCell]].Main),
                                     Colour::Hex(kTiles[kLeftBoard[kDiffCell]].Accent), kZoom);
    const Image zoomRight = StageTile(*shapes, kTiles[kDiffTile].Shape, Colour::Hex(kTiles[kDiffTile].Main),
                                      Colour::Hex(kTiles[kDiffTile].Accent), kZoom);
    const Image glow = StageHoverGlow(kCell, Colour::Hex(0xE8FBFF));

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"两块板上的图片只有一格不一样。",
                                                "找出右边板上换了图片的格子。", "在哪块板上点它都可以。"}
                     : std::vector<std::string>{"The two boards match in every cell but one.",
                                                "Find the cell where the right board shows another picture.",
                                                "Click it on either board."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double) {
        // The scene: a calm sea under the trays, as a stage background at half brightness.
        cairo_rectangle(cr, x, y, w, 300);
        cairo_pattern_t* sea = cairo_pattern_create_linear(0, y, 0, y + 300);
        const Colour top = kSky.Lighter(0.7), bottom = kTeal.Lighter(0.55);
        cairo_pattern_add_color_stop_rgb(sea, 0, top.R, top.G, top.B);
        cairo_pattern_add_color_stop_rgb(sea, 1, bottom.R, bottom.G, bottom.B);
        cairo_set_source(cr, sea);
        cairo_fill(cr);
        cairo_pattern_destroy(sea);

        const double boardW = kCols * kCell + (kCols - 1) * kGap,
                     boardH = kRowsN * kCell + (kRowsN - 1) * kGap;
        const double s = 0.55, wellW = boardW + 10, wellH = boardH + 10;
        const double cy = y + 28 + (wellH + 2 * kFrame * s) / 2;
        const double centres[2] = {x + w / 2 - 68, x + w / 2 + 68};
        for (int board = 0; board < 2; ++board) {
            Tray(cr, 720, 540, centres[board], cy, wellW, wellH, s);
            const double bx = centres[board] - boardW / 2, by = cy - boardH / 2;
            for (int i = 0; i < kCols * kRowsN; ++i) {
                const int tile = board == 1 && i == kDiffCell ? kDiffTile : kLeftBoard[i];
                if (tile < 0) continue;
                const double tx = bx + (i % kCols) * (kCell + kGap), ty = by + (i / kCols) * (kCell + kGap);
                const Image& shown =
                    board == 1 && i == kDiffCell ? StageHighlighted(tiles[tile], glow) : tiles[tile];
                DrawImage(cr, shown, tx, ty);
                if (i == kDiffCell) CellRing(cr, tx, ty, kCell);
            }
        }
        const double diffX = (kDiffCell % kCols) * (kCell + kGap),
                     diffY = (kDiffCell / kCols) * (kCell + kGap);
        const double rightX = centres[1] - boardW / 2 + diffX, rightY = cy - boardH / 2 + diffY;

        // Below: the two cells side by side, not equal.
        const double bandY = cy + (wellH + 2 * kFrame * s) / 2 + 22, bandH = 64;
        RoundedRect(cr, x + 40, bandY, w - 80, bandH, kCornerRadius);
        SetColour(cr, kPaper, 0.92);
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
        const double zy = bandY + (bandH - kZoom) / 2;
        DrawImage(cr, zoomLeft, x + w / 2 - 30 - kZoom, zy);
        DrawImage(cr, zoomRight, x + w / 2 + 30, zy);
        const double ex = x + w / 2, ey = bandY + bandH / 2;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double dy : {-5.0, 5.0}) {
            cairo_move_to(cr, ex - 10, ey + dy);
            cairo_line_to(cr, ex + 10, ey + dy);
        }
        cairo_move_to(cr, ex + 6, ey - 13);
        cairo_line_to(cr, ex - 6, ey + 13);
        OutlinedStroke(cr, 3.2, kCoral);

        Pointer(cr, rightX + kCell * 0.55, rightY + kCell * 0.5, 0.85);
    };
    Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    const Image board = BoardPicture();
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    g.Out.Show("7 game 3", "game3.zip Explain.bmp", explain);
    g.Out.Show("7 game 3", "bot0.bmp through bot1.bmp", OnChecker(board));
    return {};
}

}  // namespace tessaly::mkcontent
