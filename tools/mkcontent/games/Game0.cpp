// game0.zip, find the pair: the game draws the stage pack's tiles on a board of its own, so its pack
// is str.cfg, the explanation picture and the board. The diagram is a small board of stage tiles in
// the packs' own look: the first heart selected (the selection stripes), its twin under the pointer
// (the hover glow).
//
//   bot0/bot1   710 x 439   the board, composed into the scene background at (7, 69): its panel,
//                           x 8..712 and y 70..502, holds every place a tile can take (x 17..704,
//                           y 81..492) inside its 5-pixel rim
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"
#include "mkcontent/games/TileBoard.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kTile = 56;

struct Placed {
    const char* Shape;
    uint32_t Main, Accent;
    double X, Y;  // inside the diagram box
};

// Scattered as the game scatters them, one heart twice (the first and the last).
constexpr Placed kBoard[] = {
    {"heart", 0xE987A6, 0xE987A6, 28, 30},   {"star", 0x9583CC, 0x9583CC, 118, 16},
    {"sun", 0xF4C452, 0xF7A440, 202, 26},    {"drop", 0x5B9BD5, 0x5B9BD5, 210, 104},
    {"leaf", 0x79BC62, 0x79BC62, 22, 124},   {"apple", 0xE8604C, 0x79BC62, 40, 192},
    {"cloud", 0x9CC9EE, 0x9CC9EE, 108, 192}, {"heart", 0xE987A6, 0xE987A6, 184, 176},
};
const Colour kGlow = Colour::Hex(0xFFF2B0), kSelect = Colour::Hex(0xF4A640);

void Badge(cairo_t* cr, double cx, double cy, int n, Colour tint, Edition ed) {
    cairo_arc(cr, cx, cy, 13, 0, 2 * kPi);
    LitFill(cr, cx - 13, cy - 13, 26, 26, tint);
    Outline(cr);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, std::to_string(n), Font{15, true, ed}, cx, cy);
}

// A mouse seen from above with its right button lit.
void Mouse(cairo_t* cr, double x, double y) {
    RoundedRect(cr, x, y, 22, 30, 10);
    LitFill(cr, x, y, 22, 30, kPaper, 0.3);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x + 11, y, 11, 12);
    SetColour(cr, kCoral);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x + 1, y + 12);
    cairo_line_to(cr, x + 21, y + 12);
    cairo_move_to(cr, x + 11, y + 1);
    cairo_line_to(cr, x + 11, y + 12);
    Outline(cr, 1.4);
    RoundedRect(cr, x, y, 22, 30, 10);
    Outline(cr, 1.6);
}

}  // namespace

std::string BuildGame0(GamePackContext& g) {
    const bool zh = g.Zh();
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    std::vector<Image> tiles;
    for (const Placed& t : kBoard) {
        tiles.push_back(StageTile(*shapes, t.Shape, Colour::Hex(t.Main), Colour::Hex(t.Accent), kTile));
        if (tiles.back().Width != kTile) return std::string("art/tiles.svg has no shape ") + t.Shape;
    }
    const size_t first = 0, twin = tiles.size() - 1;
    tiles[first] = StageHighlighted(tiles[first], StageSelection(kTile, kSelect));
    tiles[twin] = StageHighlighted(tiles[twin], StageHoverGlow(kTile, kGlow));
    const std::string cancel = zh ? "右键：取消选择" : "Right button: cancel";
    const Colour tint = Colour::Hex(0x3AA6A0);

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"只有一张图片出现了两次。", "先点这张图片，再点它的另一张。",
                                              "按右键可以取消选择。"}
                   : std::vector<std::string>{"One picture is shown twice, all others once.",
                                              "Click that picture, then its twin.",
                                              "Right-click to cancel a choice."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double) {
        // The board as a soft meadow, like a stage background at half brightness.
        RoundedRect(cr, x + 10, y + 10, w - 20, 246, 8);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, y + 10, 0, y + 256);
        const Colour top = kSky.Lighter(0.72), bottom = kLeaf.Lighter(0.62);
        cairo_pattern_add_color_stop_rgb(sky, 0, top.R, top.G, top.B);
        cairo_pattern_add_color_stop_rgb(sky, 1, bottom.R, bottom.G, bottom.B);
        cairo_set_source(cr, sky);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(sky);
        SetColour(cr, kInk, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The way from the first heart to its twin.
        cairo_move_to(cr, x + 88, y + 74);
        cairo_curve_to(cr, x + 150, y + 84, x + 176, y + 130, x + 192, y + 172);
        const double dash[] = {5, 5};
        cairo_set_dash(cr, dash, 2, 0);
        SetColour(cr, kInk, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_move_to(cr, x + 185, y + 164);
        cairo_line_to(cr, x + 193, y + 174);
        cairo_line_to(cr, x + 197, y + 162);
        SetColour(cr, kInk, 0.55);
        cairo_stroke(cr);
        for (size_t i = 0; i < tiles.size(); ++i)
            DrawImage(cr, tiles[i], x + kBoard[i].X, y + kBoard[i].Y);
        Badge(cr, x + kBoard[first].X + 2, y + kBoard[first].Y + 2, 1, tint, g.Ctx.Ed.Id);
        Badge(cr, x + kBoard[twin].X + kTile - 2, y + kBoard[twin].Y + 2, 2, tint, g.Ctx.Ed.Id);
        DrawExplainPointer(cr, x + kBoard[twin].X + 30, y + kBoard[twin].Y + 30);
        // The cancel key under the board.
        Mouse(cr, x + 24, y + 262);
        Font f{zh ? 16.0 : 15.0, false, g.Ctx.Ed.Id};
        const TextExtent e = MeasureText(cr, cancel, f);
        SetColour(cr, kInk);
        DrawText(cr, cancel, f, x + 58, y + 277 - e.Height / 2);
    };
    Image explain = DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);
    g.Out.Show("7 game 0", "game0.zip Explain.bmp", explain);
    const Image board = tileboard::DrawBoard(710, 439, 5, kSky.Lighter(0.72), kLeaf.Lighter(0.62));
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    g.Out.Show("7 game 0", "bot0.bmp + bot1.bmp", OnChecker(board));
    return {};
}

}  // namespace tessaly::mkcontent
