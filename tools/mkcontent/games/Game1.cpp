// game1.zip, most frequent picture: the game draws the stage pack's tiles on a board of its own, so
// its pack is str.cfg, the explanation picture and the board. The diagram is a small grid of stage
// tiles in the packs' own look, the pointer on a star and every star lit by the hover glow, with the
// tally below.
//
//   bot0/bot1   604 x 398   the board, composed into the scene background at (56, 86): its panel,
//                           x 57..656 and y 87..479, holds the 8 x 5 grid of any stage, whose tiles
//                           of 48 to 64 pixels are centred on (357, 283)
#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"
#include "mkcontent/games/TileBoard.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kTile = 48, kGap = 10, kGrid = 4;

struct Kind {
    const char* Shape;
    uint32_t Main, Accent;
};

// Kind 0 is the most frequent: five stars, four hearts, three leaves, two drops.
constexpr Kind kKinds[] = {
    {"star", 0xF4C452, 0xF7A440},
    {"heart", 0xE987A6, 0xE987A6},
    {"leaf", 0x79BC62, 0x79BC62},
    {"drop", 0x5B9BD5, 0x5B9BD5},
};
// The grid row by row, -1 an empty cell.
constexpr int kBoard[kGrid][kGrid] = {{0, 1, 2, 0}, {3, 0, 1, -1}, {1, 2, 0, 3}, {-1, 1, 2, 0}};
constexpr int kPointedRow = 2, kPointedColumn = 2;
const Colour kGlow = Colour::Hex(0xFFF2B0);

int CountOf(int kind) {
    int n = 0;
    for (const auto& row : kBoard)
        for (int k : row)
            n += k == kind;
    return n;
}

}  // namespace

std::string BuildGame1(GamePackContext& g) {
    const bool zh = g.Zh();
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    std::vector<Image> plain, lit, small;
    for (const Kind& k : kKinds) {
        plain.push_back(StageTile(*shapes, k.Shape, Colour::Hex(k.Main), Colour::Hex(k.Accent), kTile));
        small.push_back(StageTile(*shapes, k.Shape, Colour::Hex(k.Main), Colour::Hex(k.Accent), 26));
        if (plain.back().Width != kTile) return std::string("art/tiles.svg has no shape ") + k.Shape;
        lit.push_back(StageHighlighted(plain.back(), StageHoverGlow(kTile, kGlow)));
    }
    const Colour tint = kTeal;

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"格子里有几种图片。", "点一张数量最多的那种图片。",
                                                "指向图片时，同种的都会亮起。"}
                     : std::vector<std::string>{"Several kinds of picture fill the grid.",
                                                "Click any picture of the kind that appears most often.",
                                                "Point at a picture to light up all of its kind."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double) {
        // The grid on a soft stage-like backdrop.
        const double boardH = 236;
        RoundedRect(cr, x + 10, y + 10, w - 20, boardH, 8);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, y + 10, 0, y + 10 + boardH);
        const Colour top = kPlum.Lighter(0.8), bottom = kSky.Lighter(0.7);
        cairo_pattern_add_color_stop_rgb(sky, 0, top.R, top.G, top.B);
        cairo_pattern_add_color_stop_rgb(sky, 1, bottom.R, bottom.G, bottom.B);
        cairo_set_source(cr, sky);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(sky);
        SetColour(cr, kInk, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const double span = kGrid * kTile + (kGrid - 1) * kGap;
        const double left = x + 10 + (w - 20 - span) / 2, topY = y + 10 + (boardH - span) / 2;
        for (int row = 0; row < kGrid; ++row) {
            for (int column = 0; column < kGrid; ++column) {
                const int k = kBoard[row][column];
                if (k < 0) continue;
                const double tx = left + column * (kTile + kGap), ty = topY + row * (kTile + kGap);
                if (k == 0) {
                    // A soft halo behind each lit picture, so the whole kind reads at a glance.
                    const double cx = tx + kTile / 2.0, cy = ty + kTile / 2.0;
                    cairo_pattern_t* halo =
                        cairo_pattern_create_radial(cx, cy, kTile * 0.2, cx, cy, kTile * 0.62);
                    cairo_pattern_add_color_stop_rgba(halo, 0, kGlow.R, kGlow.G, kGlow.B, 0.95);
                    cairo_pattern_add_color_stop_rgba(halo, 1, kGlow.R, kGlow.G, kGlow.B, 0);
                    cairo_set_source(cr, halo);
                    cairo_arc(cr, cx, cy, kTile * 0.62, 0, 2 * kPi);
                    cairo_fill(cr);
                    cairo_pattern_destroy(halo);
                }
                DrawImage(cr, k == 0 ? lit[k] : plain[k], tx, ty);
            }
        }
        DrawExplainPointer(cr, left + kPointedColumn * (kTile + kGap) + 28,
                           topY + kPointedRow * (kTile + kGap) + 28);

        // The tally: the most frequent kind on a teal pill, the others after it.
        const Font f{17, true, g.Ctx.Ed.Id};
        const double itemW = 26 + 3 + 24, spacing = 9;
        const double total = 4 * itemW + 3 * spacing;
        double ix = x + (w - total) / 2;
        const double cy = y + boardH + 32;
        for (int k = 0; k < 4; ++k, ix += itemW + spacing) {
            if (k == 0) {
                RoundedRect(cr, ix - 6, cy - 17, itemW + 11, 34, 17);
                LitFill(cr, ix - 6, cy - 17, itemW + 11, 34, tint);
                Outline(cr, 1.6);
            }
            DrawImage(cr, small[k], ix, cy - 13);
            SetColour(cr, k == 0 ? Colour{1, 1, 1} : kInk);
            DrawTextCentred(cr, "\xC3\x97" + std::to_string(CountOf(k)), f, ix + 26 + 3 + 12, cy);
        }
    };
    Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show("7 game 1", "game1.zip Explain.bmp", explain);
    const Image board = tileboard::DrawBoard(604, 398, 7, kPlum.Lighter(0.8), kSky.Lighter(0.7));
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    g.Out.Show("7 game 1", "bot0.bmp + bot1.bmp", OnChecker(board));
    return {};
}

}  // namespace tessaly::mkcontent
