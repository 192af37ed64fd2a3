// game18.zip, odd one out. Every size comes from where the game draws:
//
//   pic0/pic1    1392 x 1200  the two sheets: kind k (column), picture r (row) in the cell 232 x 120
//                             at (232k, 120r), drawn opaquely 4 pixels inside a card's frame
//   border.bmp   240 x 128    the card frame, burned into the scene background at (76, 160),
//                             (396, 160), (76, 320) and (396, 320); its inner 232 x 120 is covered
//   txt0/txt1    632 x 36     the title strip over its mask, burned in at (44, 80)
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/games/ExplainPointer.h"
#include "mkcontent/games/Game18Animals.h"
#include "mkcontent/games/Game18Plants.h"
#include "mkcontent/games/Game18Things.h"

namespace tessaly::mkcontent {

using namespace palette;
using namespace oddcards;

namespace {

// The animals of both sheets: rows 0..9 on the first, 10..19 on the second.
const Fish kFish[2 * kRows] = {
    {130, 62, 0.5, 1, 0, 0, 0xF59A54, 0xEF7F68, 0xF59A54, false},
    {144, 52, 0.2, 0, 2, 1, 0x5B9BD5, 0x3F78B5, 0xF4C452, true},
    {110, 78, 0.6, 2, 1, 0, 0xF4C452, 0xF7A440, 0xF4C452, false},
    {120, 56, 0.6, 1, 2, 1, 0xF59A54, 0xE8604C, 0xFBF8F1, true},
    {148, 40, 0.1, 0, 1, 3, 0x6B7A92, 0x5B6A82, 0x9CC9EE, false},
    {146, 48, 0.3, 2, 0, 2, 0x79BC62, 0x5E9A4A, 0x3F6E36, true},
    {105, 64, 0.5, 3, 3, 1, 0x9583CC, 0x7A68B5, 0xFBF8F1, false},
    {135, 58, 0.4, 3, 0, 4, 0xE987A6, 0xD96E90, 0xFBE3EA, true},
    {140, 62, 0.5, 0, 2, 5, 0x3AA6A0, 0x2C857F, 0x1F6A65, false},
    {145, 60, 0.3, 0, 2, 4, 0xE8604C, 0xC94A3A, 0xF6B9A8, true},
    {148, 42, 0.05, 3, 1, 3, 0x5B9BD5, 0x3F78B5, 0xFBF8F1, true},
    {112, 66, 0.8, 1, 3, 0, 0xF4C452, 0xEF7F68, 0xF4C452, false},
    {140, 58, 0.4, 0, 2, 1, 0x9CC9EE, 0x5B9BD5, 0x34405A, true},
    {125, 66, 0.7, 2, 0, 2, 0xF59A54, 0xC8764A, 0xFBF8F1, false},
    {142, 50, 0.2, 0, 0, 5, 0x79BC62, 0x4E8A3E, 0x34405A, true},
    {120, 60, 0.9, 1, 2, 4, 0x6B7A92, 0x4A5672, 0xF1EADB, false},
    {144, 48, 0.25, 2, 1, 1, 0xE987A6, 0x9583CC, 0x34405A, true},
    {105, 64, 0.5, 3, 3, 2, 0x3AA6A0, 0x2B3550, 0xFBF8F1, false},
    {135, 56, 0.35, 1, 1, 3, 0xF1EADB, 0x9CC9EE, 0x5B9BD5, true},
    {145, 64, 0.6, 0, 0, 0, 0xE8604C, 0xF4C452, 0xE8604C, false},
};

const Bird kBirds[2 * kRows] = {
    {30, 0, 0, 0, 0xB0815A, 0x8A6244, 0xEF7F68, 0x6B7A92, false, false},
    {28, 4, 0, 0, 0x5B9BD5, 0x3F78B5, 0xF4D06F, 0x6B7A92, true, false},
    {29, 2, 1, 0, 0x79BC62, 0x3AA6A0, 0xF4C452, 0xD8D2C4, false, false},
    {29, 0, 1, 1, 0xE8604C, 0xC24A3C, 0xEF7F68, 0xF4A640, true, false},
    {31, 3, 0, 0, 0xF4D06F, 0xF4C452, 0xF7E27A, 0xF59A54, false, true},
    {28, 1, 0, 0, 0x3AA6A0, 0x2D6FA0, 0xF59A54, 0x34405A, true, false},
    {27, 4, 4, 0, 0x2B3550, 0x34405A, 0xFBF8F1, 0x34405A, false, false},
    {30, 0, 3, 3, 0xF6E7C8, 0xC8764A, 0xF6E7C8, 0xF4C452, true, true},
    {27, 4, 2, 0, 0xB0815A, 0x8A6244, 0xE6CFA8, 0x6B7A92, false, false},
    {29, 0, 0, 2, 0x9583CC, 0x6E5FA8, 0xE6DDF5, 0xF4A640, true, true},
    {29, 1, 2, 0, 0xC8764A, 0x8A6244, 0xF1EADB, 0x34405A, true, false},
    {30, 2, 1, 1, 0xE8604C, 0x5B9BD5, 0xF4C452, 0xF1EADB, false, false},
    {31, 3, 3, 0, 0xFBF8F1, 0xD8D2C4, 0xFBF8F1, 0xF59A54, true, true},
    {27, 0, 4, 2, 0x34405A, 0x2B3550, 0xEF7F68, 0x6B7A92, false, false},
    {28, 4, 0, 1, 0xF4C452, 0x79BC62, 0xF7E27A, 0xF59A54, true, false},
    {30, 0, 2, 3, 0xC8764A, 0x34405A, 0xF6B9A8, 0xF4C452, false, true},
    {28, 2, 0, 0, 0x9CC9EE, 0x5B9BD5, 0xFBF8F1, 0x34405A, true, false},
    {29, 1, 1, 2, 0x3AA6A0, 0x79BC62, 0xF1EADB, 0x34405A, false, false},
    {27, 4, 3, 0, 0xE987A6, 0x9583CC, 0xFBE3EA, 0x6B7A92, true, false},
    {30, 0, 4, 1, 0x6B7A92, 0x4A5672, 0xF1EADB, 0xF4A640, false, true},
};

const Flower kFlowers[2 * kRows] = {
    {1, 6, 0, 30, 0xE987A6, 0xF4C452, true, 1},   {3, 12, 2, 19, 0xFBF8F1, 0xF4C452, false, 1},
    {2, 0, 3, 24, 0xE8604C, 0xF4C452, false, 1},  {1, 16, 2, 36, 0xF4C452, 0x8A6244, false, 2},
    {1, 5, 1, 30, 0x9583CC, 0xF7E27A, true, 0},   {3, 5, 0, 18, 0x5B9BD5, 0xFBF8F1, false, 1},
    {1, 8, 4, 32, 0xEF7F68, 0xF4C452, false, 2},  {2, 5, 5, 20, 0x9583CC, 0xF4C452, false, 0},
    {3, 0, 3, 19, 0xF4C452, 0xF4C452, true, 0},   {2, 8, 1, 24, 0xF59A54, 0xE8604C, false, 1},
    {1, 7, 0, 32, 0xF4C452, 0xE8604C, false, 2},  {2, 14, 2, 24, 0xE987A6, 0xF4C452, true, 0},
    {3, 6, 1, 19, 0xFBF8F1, 0x5B9BD5, false, 1},  {1, 0, 3, 30, 0x9583CC, 0xF4C452, true, 1},
    {2, 6, 4, 22, 0xE8604C, 0x34405A, false, 1},  {1, 4, 5, 26, 0xFBF8F1, 0xF4C452, false, 0},
    {1, 10, 1, 34, 0x5B9BD5, 0xF4C452, false, 2}, {3, 5, 0, 19, 0xE987A6, 0xF4C452, true, 0},
    {2, 0, 3, 24, 0xFBF8F1, 0xF4C452, false, 2},  {1, 20, 2, 36, 0xF59A54, 0x6B4A2E, true, 0},
};

const Tree kTrees[2 * kRows] = {
    {0, 86, 0x79BC62, 0xB0815A, 0, false},        {2, 90, 0x3F8F5A, 0x8A6244, 0, false},
    {4, 79, 0x79BC62, 0xC8A070, 0xB0815A, false}, {1, 81, 0x6DB35A, 0x8A6244, 0, true},
    {3, 90, 0x4E9A4A, 0x8A6244, 0, false},        {7, 86, 0x79BC62, 0xB0815A, 0xE8604C, false},
    {5, 88, 0xA8D46F, 0xF1EADB, 0, false},        {6, 83, 0x8CC46A, 0x8A6244, 0, false},
    {0, 85, 0xF59A54, 0x8A6244, 0, true},         {1, 81, 0xE987A6, 0x8A6244, 0, false},
    {2, 90, 0x6DB35A, 0x8A6244, 0, true},         {0, 83, 0x3F8F5A, 0xB0815A, 0xF4C452, false},
    {3, 86, 0xA8D46F, 0x8A6244, 0, true},         {4, 82, 0x3AA6A0, 0xB0815A, 0, false},
    {1, 83, 0xF4C452, 0x8A6244, 0, false},        {6, 86, 0x79BC62, 0xB0815A, 0, true},
    {7, 85, 0xE987A6, 0x8A6244, 0, false},        {5, 90, 0x79BC62, 0xFBF8F1, 0, true},
    {0, 88, 0x6DB35A, 0x8A6244, 0xE8604C, false}, {2, 86, 0x2F7A55, 0x6B4A2E, 0, false},
};

const House kHouses[2 * kRows] = {
    {90, 50, 0, 1, 2, 0, true, 0, 0xF4D06F, 0xE8604C, 0x8A6244},
    {110, 60, 1, 2, 3, 0, false, 0, 0xF1EADB, 0x5B7FB5, 0x3AA6A0},
    {96, 58, 2, 2, 3, 1, false, 1, 0xF6B9A8, 0x6B7A92, 0x5B9BD5},
    {70, 52, 3, 1, 1, 0, true, 3, 0xFBF8F1, 0x9583CC, 0xE8604C},
    {96, 56, 4, 1, 2, 0, false, 0, 0xE6CFA8, 0x79BC62, 0x8A6244},
    {96, 54, 0, 2, 2, -1, true, 2, 0x9CC9EE, 0xE8604C, 0xF4C452},
    {124, 46, 1, 1, 4, 0, true, 4, 0xF1EADB, 0xC8764A, 0x5B9BD5},
    {76, 84, 2, 3, 2, 0, false, 0, 0xE987A6, 0x6B7A92, 0x34405A},
    {100, 55, 0, 1, 3, 1, false, 3, 0x79BC62, 0x8A6244, 0xF4C452},
    {80, 50, 3, 2, 2, 0, true, 4, 0xF59A54, 0x5B7FB5, 0xFBF8F1},
    {100, 60, 1, 2, 2, 1, true, 3, 0xF4C452, 0x3AA6A0, 0xE8604C},
    {84, 62, 0, 2, 2, 0, false, 4, 0xF6B9A8, 0x6B7A92, 0x8A6244},
    {118, 50, 2, 1, 4, -1, false, 0, 0xFBF8F1, 0x9583CC, 0xF4C452},
    {90, 58, 4, 1, 2, 0, true, 1, 0x9CC9EE, 0xE8604C, 0x34405A},
    {72, 52, 3, 1, 1, 0, false, 2, 0xE6CFA8, 0x79BC62, 0x5B9BD5},
    {108, 56, 0, 2, 3, 0, true, 0, 0xE8604C, 0x34405A, 0xF1EADB},
    {80, 74, 1, 3, 2, 0, false, 0, 0xF1EADB, 0xF59A54, 0x3AA6A0},
    {100, 52, 0, 1, 2, 1, true, 1, 0x79BC62, 0xE8604C, 0xFBF8F1},
    {92, 60, 2, 2, 2, -1, false, 3, 0xF4D06F, 0x6B7A92, 0xE8604C},
    {96, 54, 1, 1, 3, 0, true, 4, 0x9583CC, 0x34405A, 0xF4C452},
};

const Vehicle kVehicles[2 * kRows] = {
    {170, 22, 0.25, 0.75, 22, 2, 14, 0, 0xE8604C, 0x34405A, false, 2},
    {190, 30, 0.02, 0.98, 30, 5, 13, 5, 0xF4C452, 0xE8604C, true, 2},
    {190, 24, 0.02, 0.3, 32, 1, 14, 1, 0x5B9BD5, 0xF1EADB, false, 3},
    {160, 26, 0.05, 0.95, 30, 3, 14, 0, 0xF1EADB, 0x3AA6A0, true, 2},
    {180, 16, 0.35, 0.78, 16, 1, 13, 6, 0xF59A54, 0x34405A, false, 2},
    {168, 22, 0.25, 0.78, 22, 2, 14, 2, 0xF4D06F, 0x34405A, true, 2},
    {196, 28, 0.02, 0.26, 30, 1, 14, 3, 0xE8604C, 0xF1EADB, false, 3},
    {160, 28, 0.04, 0.9, 28, 3, 14, 4, 0xFBF8F1, 0xE8604C, true, 2},
    {140, 22, 0.25, 0.95, 24, 2, 14, 0, 0x79BC62, 0x34405A, false, 2},
    {150, 26, 0.3, 0.9, 24, 2, 16, 7, 0x3AA6A0, 0xB0815A, true, 2},
    {176, 20, 0.22, 0.8, 22, 2, 14, 5, 0x5B9BD5, 0xFBF8F1, true, 2},
    {190, 26, 0.02, 0.3, 30, 1, 15, 1, 0xE8604C, 0xF4C452, false, 2},
    {186, 30, 0.02, 0.98, 32, 4, 13, 0, 0x79BC62, 0xF1EADB, true, 3},
    {172, 15, 0.38, 0.8, 15, 1, 13, 5, 0xF4C452, 0x34405A, false, 2},
    {146, 24, 0.22, 0.92, 26, 2, 15, 7, 0xE987A6, 0x9583CC, true, 2},
    {164, 28, 0.04, 0.9, 28, 2, 14, 5, 0xF1EADB, 0x5B9BD5, false, 2},
    {168, 22, 0.25, 0.76, 22, 2, 14, 4, 0x34405A, 0xFBF8F1, true, 2},
    {196, 26, 0.02, 0.26, 30, 1, 14, 3, 0xF59A54, 0xF1EADB, false, 3},
    {150, 22, 0.3, 0.85, 22, 2, 15, 6, 0x9583CC, 0xF4C452, true, 2},
    {180, 24, 0.02, 0.32, 32, 1, 14, 1, 0x3AA6A0, 0xF6B9A8, false, 2},
};

// The second sheet's prints, one colour a card: a kind's ten pictures take all ten, each kind from
// another start, so that three cards of one kind never share a colour.
const Colour kPrintHues[kRows] = {kTeal,
                                  kCoral,
                                  kPlum,
                                  kSky,
                                  kLeaf.Darker(0.1),
                                  kSun.Darker(0.18),
                                  kRose,
                                  kSlate,
                                  kNight.Lighter(0.2),
                                  Colour::Hex(0xF59A54)};

Look LookOf(int sheet, int kind, int row) {
    if (sheet == 0) return {};
    return {true, kPrintHues[(row + kind * 3) % kRows]};
}

void DrawPicture(cairo_t* cr, const Look& look, int kind, int i) {
    switch (kind) {
        case 0:
            DrawFish(cr, look, kFish[i]);
            break;
        case 1:
            DrawBird(cr, look, kBirds[i]);
            break;
        case 2:
            DrawFlower(cr, look, kFlowers[i]);
            break;
        case 3:
            DrawTree(cr, look, kTrees[i]);
            break;
        case 4:
            DrawHouse(cr, look, kHouses[i]);
            break;
        default:
            DrawVehicle(cr, look, kVehicles[i]);
            break;
    }
}

// The box a drawing's ink covers, measured on a canvas three cards wide and high round its origin.
struct Box {
    double X0, Y0, X1, Y1;
};
Box InkBox(const Look& look, int kind, int i) {
    const int w = kCardW * 3, h = kCardH * 3;
    Canvas c(w, h);
    cairo_translate(c.Cr(), w / 2.0, h / 2.0);
    DrawPicture(c.Cr(), look, kind, i);
    const Image img = c.ToImage();
    Box b{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (A(img.At(x, y)) < 8) continue;
            b.X0 = std::min(b.X0, x - w / 2.0), b.X1 = std::max(b.X1, x + 1 - w / 2.0);
            b.Y0 = std::min(b.Y0, y - h / 2.0), b.Y1 = std::max(b.Y1, y + 1 - h / 2.0);
        }
    }
    return b;
}

// The room a drawing may fill: the card less a margin, a little more below for its shadow.
constexpr double kMarginX = 9, kMarginTop = 7, kMarginBottom = 9;

// One cell: the card's ground, then the drawing with the house shadow, centred in the room and
// made smaller only where it would not fit.
Image Cell(int sheet, int kind, int row) {
    const Look look = LookOf(sheet, kind, row);
    const int i = sheet * kRows + row;
    const Box b = InkBox(look, kind, i);
    const double roomW = kCardW - 2 * kMarginX, roomH = kCardH - kMarginTop - kMarginBottom;
    const double scale = std::min({1.0, roomW / (b.X1 - b.X0), roomH / (b.Y1 - b.Y0)});
    Image cell = Backdrop(look);
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, kMarginX + roomW / 2, kMarginTop + roomH / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(b.X0 + b.X1) / 2, -(b.Y0 + b.Y1) / 2);
    DrawPicture(cr, look, kind, i);
    Blend(cell, WithShadow(c.ToImage(), 1.5), 0, 0);
    return cell;
}

Image Sheet(int sheet) {
    Image out(kCardW * kKinds, kCardH * kRows);
    for (int k = 0; k < kKinds; ++k) {
        for (int r = 0; r < kRows; ++r)
            Paste(out, Cell(sheet, k, r), kCardW * k, kCardH * r);
    }
    return DitherTo5Bits(out);
}

// The frame and where the game puts the frames and the title strip, in screen pixels.
constexpr int kFrameW = 240, kFrameH = 128, kInset = 4;
constexpr int kFrameX[2] = {76, 396}, kFrameY[2] = {160, 320};
constexpr int kStripX = 44, kStripY = 80, kStripW = 632, kStripH = 36;

// border.bmp: opaque and square (it is blitted onto whatever stage lies behind), a thin ink edge
// round a light rim that is brighter along the top and left, where the light falls.
Image Frame() {
    Canvas c(kFrameW, kFrameH);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, kFrameW, kFrameH);
    SetColour(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, 1.5, 1.5, kFrameW - 3, kFrameH - 3);
    LitFill(cr, 0, 0, kFrameW, kFrameH, kPaper.Mix(kCream, 0.4), 0.5);
    cairo_new_path(cr);
    // The bright top and left, the shaded bottom and right of the rim.
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 2, kFrameH - 2.5);
    cairo_line_to(cr, 2, 2);
    cairo_line_to(cr, kFrameW - 2.5, 2);
    SetColour(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, kFrameW - 2, 2.5);
    cairo_line_to(cr, kFrameW - 2, kFrameH - 2);
    cairo_line_to(cr, 2.5, kFrameH - 2);
    SetColour(cr, kCream.Darker(0.25));
    cairo_stroke(cr);
    // The inner edge the picture sits against.
    cairo_rectangle(cr, kInset - 0.5, kInset - 0.5, kFrameW - 2 * kInset + 1, kFrameH - 2 * kInset + 1);
    SetColour(cr, kInk, 0.55);
    cairo_stroke(cr);
    return c.ToImage();
}

// The category's colour, for the title strip and the explanation's badges.
const Colour kTint = Colour::Hex(0xE0A43A);

// txt0.bmp over txt1.bmp: the question on a pill-shaped band, with its soft shadow.
Image TitleStrip(bool zh) {
    Canvas c(kStripW, kStripH);
    cairo_t* cr = c.Cr();
    const double x = 2, y = 1.5, w = kStripW - 6, h = kStripH - 6;
    RoundedRect(cr, x, y, w, h, h / 2);
    LitFill(cr, x, y, w, h, kTint, 0.3);
    Outline(cr);
    // Four small cards at each end, the last one turned: the odd one.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) {
            const double cx = side == 0 ? x + 24 + i * 13 : x + w - 24 - (3 - i) * 13, cy = y + h / 2;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            if (i == (side == 0 ? 3 : 0)) cairo_rotate(cr, 0.35);
            RoundedRect(cr, -5, -7.5, 10, 15, 2);
            cairo_restore(cr);
            LitFill(cr, cx - 5, cy - 7.5, 10, 15, i == (side == 0 ? 3 : 0) ? kCoral : kPaper, 0.3);
            Outline(cr, 1.4);
        }
    }
    const std::string text = zh ? "哪一张卡片与众不同？" : "Which card is the odd one out?";
    const Font font =
        FitFont(cr, text, Font{zh ? 19.0 : 18.0, true, zh ? Edition::Chinese : Edition::Latin}, w - 150);
    SetColour(cr, kInk.Darker(0.3), 0.4);
    DrawTextCentred(cr, text, font, x + w / 2 + 1.2, y + h / 2 + 1.6);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, text, font, x + w / 2, y + h / 2);
    return WithShadow(c.ToImage(), 1.5);
}

// A card as the game shows it: the frame with a cell of a sheet inside.
Image FramedCard(const Image& frame, const Image& sheet, int kind, int row) {
    Image card = frame;
    Paste(card, Crop(sheet, kCardW * kind, kCardH * row, kCardW, kCardH), kInset, kInset);
    return card;
}

// The explanation's diagram: a small question of four cards (three birds and a fish), the fish
// ringed and clicked, and under it the six kinds.
void Diagram(cairo_t* cr, double x, double y, double w, bool zh, const Image& frame, const Image& sheet) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    auto label = [&](const std::string& text, double cy, const Font& font) {
        SetColour(cr, kSlate);
        DrawTextCentred(cr, text, FitFont(cr, text, font, w - 24), x + w / 2, cy);
    };
    label(zh ? "哪一张不是同一类？" : "Which one does not belong?", y + 20, Font{15, true, ed});
    constexpr double k = 0.45, gap = 14;
    const double cw = kFrameW * k, ch = kFrameH * k;
    const double left = x + (w - 2 * cw - gap) / 2, top = y + 38;
    // Card c in column c / 2 and row c % 2, as in the game; card 2 is the odd one.
    const int shown[4][2] = {{1, 0}, {1, 3}, {0, 1}, {1, 8}};
    constexpr int kOdd = 2;
    for (int c = 0; c < 4; ++c) {
        const double cx = left + (c / 2) * (cw + gap), cy = top + (c % 2) * (ch + gap);
        const Image card = FramedCard(frame, sheet, shown[c][0], shown[c][1]);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, k, k);
        DrawImage(cr, Shadow(card, 3), 0, 0);
        DrawImage(cr, card, 0, 0);
        cairo_restore(cr);
        if (c == kOdd) {
            RoundedRect(cr, cx - 4, cy - 4, cw + 8, ch + 8, 6);
            OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
        }
    }
    DrawExplainPointer(cr, left + cw + gap + cw * 0.62, top + ch * 0.55);
    // The six kinds, each a small drawing from the first sheet over its name, three a row.
    const double row = top + 2 * ch + gap + 16;
    label(zh ? "六类" : "Six kinds", row, Font{15, true, ed});
    const char* const names[2][kKinds] = {{"fish", "birds", "flowers", "trees", "houses", "vehicles"},
                                          {"鱼", "鸟", "花", "树", "房子", "车"}};
    const double cellW = (w - 24) / 3, cellH = 46, gridTop = row + 12;
    const int sample[kKinds] = {0, 1, 6, 0, 0, 0};
    for (int kind = 0; kind < kKinds; ++kind) {
        const double cx = x + 12 + cellW * (kind % 3 + 0.5), cy = gridTop + cellH * (kind / 3);
        const Box b = InkBox({}, kind, sample[kind]);
        const double s = std::min((cellW - 12) / (b.X1 - b.X0), 30 / (b.Y1 - b.Y0));
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 16);
        cairo_scale(cr, s, s);
        cairo_translate(cr, -(b.X0 + b.X1) / 2, -(b.Y0 + b.Y1) / 2);
        DrawPicture(cr, {}, kind, sample[kind]);
        cairo_restore(cr);
        SetColour(cr, kSlate);
        DrawTextCentred(cr, names[zh ? 1 : 0][kind], Font{12, false, ed}, cx, cy + 38);
    }
}

// The four cards as the game composes them on a plain stage, the first one under the hover veil.
Image Preview(const Image& frame, const Image& strip, const Image& sheet0, const Image& sheet1) {
    Image out(720, 540, Rgb(150, 172, 160));
    Blend(out, strip, kStripX, kStripY);
    const int cards[4][3] = {{0, 3, 4}, {1, 3, 2}, {0, 3, 7}, {1, 2, 5}};  // sheet, kind, row
    for (int c = 0; c < 4; ++c) {
        const int x = kFrameX[c / 2], y = kFrameY[c % 2];
        Paste(out, FramedCard(frame, cards[c][0] ? sheet1 : sheet0, cards[c][1], cards[c][2]), x, y);
        if (c != 0) continue;
        for (int yy = 0; yy < kFrameH; ++yy) {
            for (int xx = 0; xx < kFrameW; ++xx)
                out.At(x + xx, y + yy) = Over(Argb(64, 255, 255, 255), out.At(x + xx, y + yy));
        }
    }
    return out;
}

}  // namespace

std::string BuildGame18(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 18";
    const Image sheets[2] = {Sheet(0), Sheet(1)};
    const Image frame = DitherTo5Bits(Frame());
    const Image strip = DitherTo5Bits(TitleStrip(zh));

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"三张卡片画着同一类的东西，第四张是别的类。",
                                      "点击不属于这一类的那张卡片。",
                                      "看形状，别看颜色。级别越高，时间越短。"}
           : std::vector<std::string>{"Three cards show things of one kind, the fourth a thing of another.",
                                      "Click the card that does not belong.",
                                      "Look at the shapes, not the colours. Higher levels give less time."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double) {
        Diagram(cr, x, y, w, zh, frame, sheets[0]);
    };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    for (int s = 0; s < 2; ++s) {
        const std::string name = "pic" + std::to_string(s) + ".bmp";
        g.Pack.AddBmp(name, sheets[s]);
        g.Out.Show(group, name + (s == 0 ? " (levels 0 and 2)" : " (levels 1 and 2)"), sheets[s]);
    }
    g.Pack.AddBmp("border.bmp", frame);
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", strip);
    g.Out.Show(group, "txt0.bmp + txt1.bmp", OnChecker(strip));
    g.Out.Show(group, "border.bmp + pic0/pic1 (as played, first card hovered)",
               Preview(frame, strip, sheets[0], sheets[1]));
    return {};
}

}  // namespace tessaly::mkcontent
