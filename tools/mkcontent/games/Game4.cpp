// Game 4, picture count: count the pictures of one kind on a board that stays in view.
#include "mkcontent/games/PictureCountBoard.h"

namespace tessaly::mkcontent {

namespace {

// A full board of four kinds; the hearts (kind 0) are asked, five of them.
const std::vector<picturecount::TileLook> kTiles = {{"heart", 0xE987A6, 0xE987A6},
                                                    {"star", 0x9583CC, 0x9583CC},
                                                    {"sun", 0xF4C452, 0xF7A440},
                                                    {"leaf", 0x79BC62, 0x79BC62}};
// Five cells to a row, each an index into kTiles; the zeros at 1, 7, 11, 15 and 19 make the five
// hearts, so a change here has to keep kChoices and kRight in step.
constexpr std::array<int, 20> kBoard = {1, 0, 2, 3, 1, 2, 1, 0, 1, 3, 3, 0, 1, 2, 2, 0, 3, 2, 1, 0};
constexpr std::array<int, 4> kChoices = {3, 5, 7, 4};
// An index into kChoices, not the answer itself: kChoices[1] is 5, the number of hearts.
constexpr int kRight = 1;

}  // namespace

std::string BuildGame4(GamePackContext& g) {
    using namespace picturecount;
    PictureCountPack layout;
    const Edition ed = g.Ctx.Ed.Id;
    layout.BoardLook = {palette::kTeal, g.Zh() ? "有几个？" : "How many?", ed};
    if (g.Zh()) {
        layout.Rule = {"板上摆着几种图片。", "数出和右边一样的图片有几个。", "在下面的四个数里点出这个数。"};
    } else {
        layout.Rule = {"The board holds pictures of a few kinds.",
                       "Count the pictures that match the one on the right.",
                       "Click that number among the four below it."};
    }
    std::vector<Image> small, sample;
    std::string err = DiagramTiles(g, kTiles, 30, small);
    // Runs only if the first call succeeded, so the first error is the one returned.
    if (err.empty()) err = DiagramTiles(g, {kTiles[0]}, 34, sample);
    if (!err.empty()) return err;
    const Look look = layout.BoardLook;
    // Holds references to this function's locals, so layout.Diagram may be called only until
    // BuildGame4 returns.
    layout.Diagram = [&](cairo_t* cr, double x, double y, double, double) {
        const double tx = x + 10, ty = y + 18, cell = 36;
        MiniTray(cr, tx, ty, cell, look, small, kBoard);
        int n = 0;
        // Numbers the hearts in reading order, so the last badge shows the answer: i = 7 is column
        // 2, row 1, centred at (tx + 96, ty + 60), and gets badge 2.
        for (int i = 0; i < 20; ++i) {
            if (kBoard[i] != 0) continue;
            const double cx = tx + 6 + cell * (i % 5 + 0.5), cy = ty + 6 + cell * (i / 5 + 0.5);
            CountBadge(cr, cx + 12, cy - 12, ++n, palette::kTeal.Darker(0.1), ed);
        }
        MiniSample(cr, x + 241, y + 30, 74, look, sample[0]);
        MiniKeys(cr, x + 72, y + 188, 60, 42, 8, kChoices, kRight, ed);
    };
    return BuildPictureCountPack(g, layout);
}

}  // namespace tessaly::mkcontent
