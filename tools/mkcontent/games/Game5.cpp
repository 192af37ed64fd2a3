// Game 5, picture count from memory: the board shows for five seconds, then the question.
#include "mkcontent/games/PictureCountBoard.h"

namespace tessaly::mkcontent {

namespace {

// Twelve pictures of three kinds; the hearts (kind 0) are asked, four of them.
const std::vector<picturecount::TileLook> kTiles = {
    {"heart", 0xE987A6, 0xE987A6}, {"sun", 0xF4C452, 0xF7A440}, {"leaf", 0x79BC62, 0x79BC62}};
constexpr std::array<int, 20> kBoard = {1, -1, 0, 2, -1, -1, 0, 2, -1, 0, 2, -1, 1, 0, -1, 1, 2, -1, -1, 1};
constexpr std::array<int, 4> kChoices = {2, 4, 6, 3};
constexpr int kRight = 1;

// The memorising countdown as the game shows it: a black digit in a white outline, on a clock.
void CountdownBadge(cairo_t* cr, double cx, double cy, Edition ed) {
    using namespace palette;
    cairo_arc(cr, cx, cy, 30, 0, 2 * kPi);
    LitFill(cr, cx - 30, cy - 30, 60, 60, kSun, 0.3);
    Outline(cr);
    cairo_arc(cr, cx, cy, 30, -kPi / 2, -kPi / 2 + 2 * kPi * 0.2);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    SetColour(cr, kPaper, 0.55);
    cairo_fill(cr);
    const Font f{34, true, ed};
    cairo_save(cr);
    const TextExtent e = MeasureText(cr, "5", f);
    TextPath(cr, "5", f, cx - e.InkX - e.InkW / 2, cy - e.InkY - e.InkH / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColour(cr, {1, 1, 1});
    cairo_stroke_preserve(cr);
    SetColour(cr, {0, 0, 0});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::string BuildGame5(GamePackContext& g) {
    using namespace picturecount;
    PictureCountPack layout;
    const Edition ed = g.Ctx.Ed.Id;
    layout.BoardLook = {palette::kPlum, g.Zh() ? "有几个？" : "How many?", ed};
    if (g.Zh()) {
        layout.Rule = {"先记住板上的图片，只有五秒。", "盖住后，回答某种图片有几个。",
                       "在四个数里点出正确的数。"};
    } else {
        layout.Rule = {"Remember the board: it shows for five seconds only.",
                       "Then it is hidden, and you are asked how many of one picture it held.",
                       "Click the right number among the four."};
    }
    std::vector<Image> small, sample;
    std::string err = DiagramTiles(g, kTiles, 26, small);
    if (err.empty()) err = DiagramTiles(g, {kTiles[0]}, 30, sample);
    if (!err.empty()) return err;
    const Look look = layout.BoardLook;
    layout.Diagram = [&](cairo_t* cr, double x, double y, double, double) {
        MiniTray(cr, x + 12, y + 14, 31, look, small, kBoard);
        CountdownBadge(cr, x + 230, y + 80, ed);
        // Then the board is hidden and the question comes.
        cairo_move_to(cr, x + 142, y + 158);
        cairo_line_to(cr, x + 142, y + 176);
        OutlinedStroke(cr, 4, palette::kSun);
        cairo_move_to(cr, x + 134, y + 171);
        cairo_line_to(cr, x + 142, y + 181);
        cairo_line_to(cr, x + 150, y + 171);
        OutlinedStroke(cr, 4, palette::kSun);
        MiniSample(cr, x + 64, y + 196, 92, look, sample[0]);
        MiniKeys(cr, x + 128, y + 190, 60, 42, 8, kChoices, kRight, ed);
    };
    return BuildPictureCountPack(g, layout);
}

}  // namespace tessaly::mkcontent
