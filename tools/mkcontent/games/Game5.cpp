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

// The game's countdowns wear the face of the countdown before every game. cd0.bmp / cd1.bmp: the
// memorising countdown's faces 5..1, 88 x 88, digit d in rows 88 (d - 1), and below them from row
// 440 the second countdown's 2 and 1, 160 x 160; each face centred in its square with its shadow.
constexpr int kSmallFace = 88, kBigFace = 160;
constexpr double kSmallRadius = 38, kBigRadius = 70;
Image CountdownFaces() {
    Image strip(kBigFace, 5 * kSmallFace + 2 * kBigFace);
    auto face = [&](int size, double r, int digit, int top) {
        Canvas c(size, size);
        CountdownFace(c.Cr(), size / 2.0, size / 2.0, r, std::to_string(digit));
        Paste(strip, WithShadow(c.ToImage(), r / 20), 0, top);
    };
    for (int d = 1; d <= 5; ++d)
        face(kSmallFace, kSmallRadius, d, kSmallFace * (d - 1));
    for (int d = 1; d <= 2; ++d)
        face(kBigFace, kBigRadius, d, 5 * kSmallFace + kBigFace * (d - 1));
    return strip;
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
        Canvas badge(720, 540);
        CountdownFace(badge.Cr(), x + 230, y + 80, 30, "5");
        DrawImage(cr, WithShadow(badge.ToImage(), 1.5), 0, 0);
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
    std::string built = BuildPictureCountPack(g, layout);
    if (!built.empty()) return built;
    const Image faces = DitherTo5Bits(CountdownFaces());
    g.Pack.AddPictureAndMask("cd0.bmp", "cd1.bmp", faces);
    // Side by side on the sheet: the five small faces, then the two large ones.
    Image row(5 * kSmallFace + 2 * kBigFace, kBigFace);
    for (int d = 0; d < 5; ++d)
        Paste(row, Crop(faces, 0, kSmallFace * d, kSmallFace, kSmallFace), kSmallFace * d, 0);
    for (int d = 0; d < 2; ++d)
        Paste(row, Crop(faces, 0, 5 * kSmallFace + kBigFace * d, kBigFace, kBigFace),
              5 * kSmallFace + kBigFace * d, 0);
    g.Out.Show("7 game 5", "cd0.bmp through cd1.bmp", OnChecker(row));
    return {};
}

}  // namespace tessaly::mkcontent
