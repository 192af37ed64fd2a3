// game14.zip, the lightest item: seesaws that carry the stage's tiles on blocks. Every size comes
// from where the game draws:
//
//   bot0/bot1    700 x 420   the playfield, burned into the scene background at (10, 75) with the
//                            edges (0, 0, 420, 700)
//   tp0/tp1      232 x 276   the plank in three bands of 92 rows: level, right end down, left end
//                            down; a seesaw at (x, y) shows its band at (x, y)
//   bk.bmp       72 x 72     the block under an item, keyed; the left one at (x + 17, y - 47 + s),
//                            the right one at (x + 147, y - 47 - s), s = 12 when the left item is
//                            heavier, -12 when the right one is; the tile centred on it
//   GameDate.cfg 288 bytes   ClueX(0..35) then ClueY(0..35), signed 32-bit: seesaw i of a question
//                            of k + 1 seesaws stands at place 6k + i
//
// So a block's bottom edge is row 25 + s of the band at the block's centre (x 53 and 183): the plank
// carries a level tray there for the block to stand on, and tips about x 118 between them.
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

constexpr int kFieldW = 700, kFieldH = 420, kFieldX = 10, kFieldY = 75;
constexpr int kPlankW = 232, kBand = 92, kBlock = 72;
constexpr int kTilt = 12;
// Band geometry: the blocks' centres, the axis, the trays' top row when level.
constexpr double kLeftCentre = 17 + kBlock / 2.0, kRightCentre = 147 + kBlock / 2.0;
constexpr double kAxis = (kLeftCentre + kRightCentre) / 2, kTrayTop = 25;
constexpr double kTrayHalf = 39, kTrayThick = 5, kTrayGap = 9;  // the board's top, below a tray's top
constexpr double kBoardHalf = 106, kBoardThick = 9;
constexpr double kFootTop = 84, kFootHalf = 34;

// The places: seesaw i of a question with k + 1 seesaws, k = 0..5. One or two in a row through the
// middle; three and four in two rows of two (three with one below); five and six in rows of three,
// which fill the playfield's width with the planks' ends clear of its frame.
struct Place {
    int X, Y;
};
// A seesaw's axis stands at x + 118; a seesaw spans from y - 59 (a raised block) to y + 92.
constexpr int Centred(int axis) {
    return axis - static_cast<int>(kAxis);
}
constexpr int kRowTop = 178, kRowBottom = 358, kRowMiddle = 268;
const std::vector<std::vector<Place>> kLayouts = {
    {{Centred(360), kRowMiddle}},
    {{Centred(212), kRowMiddle}, {Centred(508), kRowMiddle}},
    {{Centred(212), kRowTop}, {Centred(508), kRowTop}, {Centred(360), kRowBottom}},
    {{Centred(212), kRowTop},
     {Centred(508), kRowTop},
     {Centred(212), kRowBottom},
     {Centred(508), kRowBottom}},
    {{Centred(124), kRowTop},
     {Centred(360), kRowTop},
     {Centred(596), kRowTop},
     {Centred(242), kRowBottom},
     {Centred(478), kRowBottom}},
    {{Centred(124), kRowTop},
     {Centred(360), kRowTop},
     {Centred(596), kRowTop},
     {Centred(124), kRowBottom},
     {Centred(360), kRowBottom},
     {Centred(596), kRowBottom}},
};

const Colour kTint = kSky;  // logic and space
const Colour kWood = kSun.Mix(kCoral, 0.35).Darker(0.05);
const Colour kTray = kSlate.Lighter(0.35);
const Colour kPanel = kCream.Mix(kPaper, 0.5);

// One seesaw band with its top-left at (ox, oy), tilt s in band pixels (s > 0: left end down), at
// scale k (1 in the game).
void DrawSeesaw(cairo_t* cr, double ox, double oy, double s, double k) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, k, k);
    const double line = kOutline / std::max(k, 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // The stand: a rounded foot and a tapering post up to the pivot.
    const double pivotY = kTrayTop + kTrayGap + kBoardThick / 2;
    cairo_move_to(cr, kAxis - 7, pivotY);
    cairo_line_to(cr, kAxis + 7, pivotY);
    cairo_line_to(cr, kAxis + 22, kFootTop);
    cairo_line_to(cr, kAxis - 22, kFootTop);
    cairo_close_path(cr);
    LitFill(cr, kAxis - 22, pivotY, 44, kFootTop - pivotY, kTint, 0.3);
    Outline(cr, line);
    RoundedRect(cr, kAxis - kFootHalf, kFootTop - 1, 2 * kFootHalf, 7, 3.5);
    LitFill(cr, kAxis - kFootHalf, kFootTop - 1, 2 * kFootHalf, 7, kTint.Darker(0.15), 0.3);
    Outline(cr, line);

    // The board, turned about the pivot so that its top meets both trays' hinges.
    const double angle = std::atan2(-2 * s, kRightCentre - kLeftCentre);
    cairo_save(cr);
    cairo_translate(cr, kAxis, kTrayTop + kTrayGap);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -kBoardHalf, 0, 2 * kBoardHalf, kBoardThick, 4);
    LitFill(cr, -kBoardHalf, 0, 2 * kBoardHalf, kBoardThick, kWood, 0.35);
    Outline(cr, line);
    // The grain, and a light edge along the top.
    cairo_move_to(cr, -kBoardHalf + 8, kBoardThick * 0.55);
    cairo_line_to(cr, kBoardHalf - 30, kBoardThick * 0.55);
    cairo_move_to(cr, -kBoardHalf + 40, kBoardThick * 0.3);
    cairo_line_to(cr, kBoardHalf - 8, kBoardThick * 0.3);
    SetColour(cr, kWood.Darker(0.35), 0.35);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, -kBoardHalf + 5, 2);
    cairo_line_to(cr, kBoardHalf - 5, 2);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The pivot bolt.
    cairo_arc(cr, kAxis, pivotY, 4.2, 0, 2 * kPi);
    LitFill(cr, kAxis - 4.2, pivotY - 4.2, 8.4, 8.4, kTray, 0.4);
    Outline(cr, line * 0.8);

    // The trays stay level on their hinges, each at its block's bottom edge.
    for (double side : {-1.0, 1.0}) {
        const double cx = side < 0 ? kLeftCentre : kRightCentre;
        const double top = kTrayTop + (side < 0 ? s : -s);
        cairo_move_to(cr, cx - 6, top + kTrayThick);
        cairo_line_to(cr, cx + 6, top + kTrayThick);
        cairo_line_to(cr, cx + 3, top + kTrayGap + 1.5);
        cairo_line_to(cr, cx - 3, top + kTrayGap + 1.5);
        cairo_close_path(cr);
        SetColour(cr, kTray.Darker(0.2));
        cairo_fill_preserve(cr);
        Outline(cr, line * 0.8);
        RoundedRect(cr, cx - kTrayHalf, top, 2 * kTrayHalf, kTrayThick, 2.5);
        LitFill(cr, cx - kTrayHalf, top, 2 * kTrayHalf, kTrayThick, kTray, 0.4);
        Outline(cr, line * 0.8);
    }
    cairo_restore(cr);
}

// The block an item stands on, 72 x 72 at (x, y) and scale k: a paper face with a blue rim over
// a darker lip, so the stage tile on it reads on any stage.
void DrawBlock(cairo_t* cr, double x, double y, double k) {
    const double w = kBlock * k, r = 9 * k, lip = 5 * k;
    const double line = std::max(1.2, kOutline * k);
    RoundedRect(cr, x + 1, y + 1, w - 2, w - 2, r);
    SetColour(cr, kCream.Darker(0.16));
    cairo_fill(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, w - 2 - lip, r);
    LitFill(cr, x, y, w, w - lip, kPaper, 0.18);
    RoundedRect(cr, x + 3.5 * k, y + 3.5 * k, w - 7 * k, w - 7 * k - lip, r - 2.5 * k);
    SetColour(cr, kTint, 0.55);
    cairo_set_line_width(cr, 1.4 * k);
    cairo_stroke(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, w - 2, r);
    Outline(cr, line);
}

// tp0.bmp / tp1.bmp: the three bands, with the house shadow.
Image PlankBands() {
    std::vector<Image> bands;
    for (double s : {0.0, double(-kTilt), double(kTilt)}) {
        Canvas c(kPlankW, kBand);
        DrawSeesaw(c.Cr(), 0, 0, s, 1.0);
        bands.push_back(WithShadow(c.ToImage(), 1.5));
    }
    return DitherTo5Bits(StackVertically(bands));
}

Image BlockPicture() {
    Canvas c(kBlock, kBlock);
    DrawBlock(c.Cr(), 0, 0, 1.0);
    return c.ToImage();
}

// bot0.bmp / bot1.bmp: a paper board with a blue rim and the explanation's faint dot grid.
Image Playfield() {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    const double x = 1, y = 1, w = kFieldW - 5, h = kFieldH - 6, radius = 14;
    Canvas shape(kFieldW, kFieldH);
    RoundedRect(shape.Cr(), x, y, w, h, radius);
    cairo_fill(shape.Cr());
    DrawImage(cr, Shadow(shape.ToImage(), 3), 0, 0);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x + w * 0.5, y + h);
    const Colour top = kPanel.Lighter(0.35), bottom = kPanel.Darker(0.04);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.R, top.G, top.B, 0.94);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.R, bottom.G, bottom.B, 0.94);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    for (double dy = 18; dy < h; dy += 24) {
        for (double dx = 18; dx < w; dx += 24) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dx, y + dy, 1.3, 0, 2 * kPi);
        }
    }
    SetColour(cr, kTint, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, radius - 3);
    SetColour(cr, kTint);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, x, y, w, h, radius);
    Outline(cr);
    return DitherTo5Bits(c.ToImage());
}

// GameDate.cfg: ClueX(0..35), then ClueY(0..35); places no layout uses stay 0.
DataFile PlaceFile(CodePage cp) {
    std::array<int, 36> xs{}, ys{};
    for (size_t k = 0; k < kLayouts.size(); ++k) {
        for (size_t i = 0; i < kLayouts[k].size(); ++i) {
            xs[6 * k + i] = kLayouts[k][i].X;
            ys[6 * k + i] = kLayouts[k][i].Y;
        }
    }
    DataFile d(cp);
    for (int v : xs)
        d.I32(v);
    for (int v : ys)
        d.I32(v);
    return d;
}

// The tiles of the previews and the diagram, in the meadow stage's look.
struct ItemLook {
    const char* Shape;
    uint32_t Main, Accent;
};
constexpr ItemLook kLooks[] = {{"star", 0x9583CC, 0x9583CC}, {"heart", 0xE987A6, 0xE987A6},
                               {"leaf", 0x79BC62, 0x79BC62}, {"apple", 0xE8604C, 0x79BC62},
                               {"drop", 0x5B9BD5, 0x5B9BD5}, {"sun", 0xF4C452, 0xF7A440}};

// One seesaw composed the way the game draws it, onto `out` at (x, y): plank band, blocks, tiles.
void ComposeSeesaw(Image& out, const Image& bands, const Image& block, const Image& left, const Image& right,
                   int x, int y, int s) {
    const int band = s > 0 ? 2 * kBand : s < 0 ? kBand : 0;
    Blend(out, Crop(bands, 0, band, kPlankW, kBand), x, y);
    const int lx = x + 17, ly = y - 47 + s, rx = x + 147, ry = y - 47 - s;
    Blend(out, block, lx, ly);
    Blend(out, block, rx, ry);
    Blend(out, left, lx + (kBlock - left.Width) / 2, ly + (kBlock - left.Height) / 2);
    Blend(out, right, rx + (kBlock - right.Width) / 2, ry + (kBlock - right.Height) / 2);
}

// The screen as a question of six seesaws shows it, for the contact sheet.
Image Preview(const Image& field, const Image& bands, const Image& block, const std::vector<Image>& tiles) {
    Image out(720, 540, Rgb(120, 150, 170));
    Blend(out, field, kFieldX, kFieldY);
    const int pairs[6][3] = {{0, 1, -1}, {2, 1, 0}, {3, 4, 1}, {0, 5, -1}, {4, 2, 1}, {1, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        const Place& at = kLayouts[5][i];
        ComposeSeesaw(out, bands, block, tiles[pairs[i][0]], tiles[pairs[i][1]], at.X, at.Y,
                      kTilt * pairs[i][2]);
    }
    return out;
}

// The explanation's diagram: a level seesaw (heart and leaf weigh the same) above one that sinks
// under the heart against the star, so the star is the lightest: lit and clicked. Below, the chain
// that says why.
void Diagram(cairo_t* cr, double x, double y, double w, const std::vector<Image>& tiles,
             const std::vector<Image>& small, const Image& litStar, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    constexpr double k = 0.72;
    const double sw = kPlankW * k, sx = x + (w - sw) / 2 - 6;
    SetColour(cr, kSlate);
    DrawTextCentred(cr, zh ? "哪一个最轻？" : "Which is the lightest?", Font{15, true, ed}, x + w / 2,
                    y + 18);
    struct Shown {
        double Top;             // of the band; the raised block reaches 59 rows above it
        int Left, Right, Tilt;  // tilt: 1 left down, -1 right down
    };
    const Shown seesaws[2] = {{y + 38 + 59 * k, 1, 2, 0}, {y + 150 + 59 * k, 0, 1, -1}};
    for (const Shown& shown : seesaws) {
        const double s = kTilt * shown.Tilt;
        Canvas one(kPlankW + 8, kBand + 8);
        DrawSeesaw(one.Cr(), 0, 0, s, 1.0);
        Image band = WithShadow(one.ToImage(), 1.5);
        cairo_save(cr);
        cairo_translate(cr, sx, shown.Top);
        cairo_scale(cr, k, k);
        DrawImage(cr, band, 0, 0);
        for (int side = 0; side < 2; ++side) {
            const double bx = side == 0 ? 17 : 147, by = -47 + (side == 0 ? s : -s);
            DrawBlock(cr, bx, by, 1.0);
            const int item = side == 0 ? shown.Left : shown.Right;
            const Image& tile = item == 0 ? litStar : tiles[item];
            DrawImage(cr, tile, bx + (kBlock - tile.Width) / 2.0, by + (kBlock - tile.Height) / 2.0);
        }
        cairo_restore(cr);
    }
    // The pointer on the star of the lower seesaw.
    const double starX = sx + (17 + kBlock / 2.0) * k,
                 starY = seesaws[1].Top + (-47 - kTilt + kBlock / 2.0) * k;
    DrawExplainPointer(cr, starX + 6, starY + 4);

    // The chain: star < heart = leaf.
    const double cy = y + 280, item = small[0].Width, sign = 20, gap = 6;
    const double total = 3 * item + 2 * sign + 4 * gap;
    double ix = x + (w - total) / 2;
    RoundedRect(cr, ix - 8, cy - item / 2 - 5, item + 16, item + 10, (item + 10) / 2);
    LitFill(cr, ix - 8, cy - item / 2 - 5, item + 16, item + 10, kTint.Lighter(0.55), 0.3);
    Outline(cr, 1.6);
    const Font f{20, true};
    for (int i = 0; i < 3; ++i) {
        DrawImage(cr, small[i], ix, cy - item / 2);
        ix += item + gap;
        if (i == 2) break;
        SetColour(cr, kInk);
        DrawTextCentred(cr, i == 0 ? "<" : "=", f, ix + sign / 2, cy);
        ix += sign + gap;
    }
}

}  // namespace

std::string BuildGame14(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 14";
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    std::vector<Image> tiles, diagramTiles, small;
    for (const ItemLook& look : kLooks) {
        const Colour main = Colour::Hex(look.Main), accent = Colour::Hex(look.Accent);
        tiles.push_back(StageTile(*shapes, look.Shape, main, accent, 56));
        diagramTiles.push_back(StageTile(*shapes, look.Shape, main, accent, 52));
        small.push_back(StageTile(*shapes, look.Shape, main, accent, 26));
        if (tiles.back().Width != 56) return std::string("art/tiles.svg has no shape ") + look.Shape;
    }
    const Image litStar = StageHighlighted(diagramTiles[0], StageHoverGlow(52, Colour::Hex(0xFFF2B0)));

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"跷跷板向较重的一边下沉，两边一样重时保持水平。",
                                                "只有一件东西比其他的都轻。", "找出它，在任一跷跷板上点它。"}
                     : std::vector<std::string>{
                           "A seesaw sinks on the heavier side and stays level when "
                           "both weigh the same.",
                           "One item is lighter than all the others.", "Find it and click it on any seesaw."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double) {
        Diagram(cr, x, y, w, diagramTiles, small, litStar, zh);
    };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    const Image field = Playfield();
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    const Image bands = PlankBands();
    g.Pack.AddPictureAndMask("tp0.bmp", "tp1.bmp", bands);
    const Image block = BlockPicture();
    g.Pack.AddKeyed("bk.bmp", block, kPanel.Argb());
    g.Pack.AddData("GameDate.cfg", PlaceFile(g.Ctx.Ed.Cp));

    g.Out.Show(group, "tp0.bmp through tp1.bmp: level, right down, left down", OnChecker(bands));
    g.Out.Show(group, "bk.bmp", KeyedOnChecker(Keyed(block, kPanel.Argb())));
    g.Out.Show(group, "six seesaws on bot0.bmp (as played)", Preview(field, bands, block, tiles));
    return {};
}

}  // namespace tessaly::mkcontent
