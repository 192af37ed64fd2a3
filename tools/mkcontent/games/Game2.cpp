// Game 2, cube count: the cube in two shades (fk0.bmp, fk1.bmp) with its mask (fk2.bmp), the answer
// board (bot0.bmp over its mask bot1.bmp) and the explanation.
//
// Where the game draws, in screen pixels: the board is composed at (496, 62) from its top-left
// 224 x 444; the four choices are numbers in the hit boxes 525..592 + 96c, 208..276 + 89r, as in
// the arithmetic game, so the board holds the same tray of keys. Cube (a, b, h) lands with its
// 92 x 100 picture's top-left at (204 - 45a + 45b, 220 + 23a + 23b - 50h): one step along a floor
// axis moves it 45 across and 23 down, one layer 50 up. The picture's top face is therefore a
// diamond 90 wide and 46 high and its sides are 50 high, so neighbours meet edge to edge. The floor
// and the back walls the heap leans on are drawn in the same projection behind it.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "mkcontent/games/ArithmeticBoard.h"

namespace tessaly::mkcontent {

using namespace palette;
namespace ar = arithmetic;

namespace {

constexpr int kCubeW = 92, kCubeH = 100;
constexpr int kBoardX = 496, kBoardY = 62, kBoardW = 224, kBoardH = 444;

// The two shades: alternate rows of the heap take turns, so the colours must tell apart at a glance
// on every stage, and each face must stay clear of the other shade's faces.
const Colour kShadeA = kSun.Mix(kCoral, 0.15);
const Colour kShadeB = kSky.Mix(kTeal, 0.2);

// The corners of the cube picture: the top face T, L, B, R; the bottom corners L2, B2, R2.
struct Corner {
    double X, Y;
};
constexpr Corner kT{46, 2}, kL{1, 25}, kB{46, 48}, kR{91, 25}, kL2{1, 75}, kB2{46, 98}, kR2{91, 75};

void Face(cairo_t* cr, std::initializer_list<Corner> corners) {
    bool first = true;
    for (const Corner& c : corners) {
        if (first) {
            cairo_move_to(cr, c.X, c.Y);
        } else {
            cairo_line_to(cr, c.X, c.Y);
        }
        first = false;
    }
    cairo_close_path(cr);
}

// One cube with its picture's top-left at (x, y), `scale` 1 at the game's size. Lit from the top
// left: the top brightest, the left side in the base colour, the right side in shade.
void DrawCube(cairo_t* cr, double x, double y, double scale, Colour base) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    const double outline = std::max(kOutline, 1.3 / scale);
    Face(cr, {kT, kR, kB, kL});
    LitFill(cr, kL.X, kT.Y, kR.X - kL.X, kB.Y - kT.Y, base.Lighter(0.38), 0.18);
    cairo_new_path(cr);
    Face(cr, {kL, kB, kB2, kL2});
    LitFill(cr, kL.X, kL.Y, kB.X - kL.X, kB2.Y - kL.Y, base, 0.16);
    cairo_new_path(cr);
    Face(cr, {kB, kR, kR2, kB2});
    LitFill(cr, kB.X, kR.Y, kR.X - kB.X, kB2.Y - kR.Y, base.Darker(0.24), 0.12);
    cairo_new_path(cr);
    // A soft glint along the two lit edges of the top, just inside the outline.
    cairo_move_to(cr, kL.X + 7, kL.Y);
    cairo_line_to(cr, kT.X, kT.Y + 3.5);
    cairo_line_to(cr, kR.X - 7, kR.Y);
    SetColour(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The inner edges, then the outline of the whole cube.
    cairo_move_to(cr, kL.X, kL.Y);
    cairo_line_to(cr, kB.X, kB.Y);
    cairo_line_to(cr, kR.X, kR.Y);
    cairo_move_to(cr, kB.X, kB.Y);
    cairo_line_to(cr, kB2.X, kB2.Y);
    Outline(cr, outline);
    Face(cr, {kT, kR, kR2, kB2, kL2, kL});
    Outline(cr, outline);
    cairo_restore(cr);
}

// The room the heap stands in, in screen pixels: the floor's back corner, where the two back walls
// meet, lies under cube (0, 0, 0)'s back edge; RoomPoint(a, b, h) is the corner of the cells that
// cube (a, b, h) fills from, so cube (a, b, h) spans a..a + 1, b..b + 1, h..h + 1.
Corner RoomPoint(double a, double b, double h) {
    return {250 + 45 * (b - a), 272 + 23 * (a + b) - 50 * h};
}
constexpr int kSide = 5, kLayers = 4;
// room0.bmp / room1.bmp: the floor, composed into the background at (12, 264), 476 x 244 (it ends
// at the stage's caption band, y 508). wall0.bmp / wall1.bmp: the back walls at (12, 62), three
// bands of 476 x 332 (the wall at b = 0 alone, the one at a = 0 alone, both).
constexpr int kFloorX = 12, kFloorY = 264, kFloorW = 476, kFloorH = 244;
constexpr int kWallX = 12, kWallY = 62, kWallW = 476, kWallH = 332;
constexpr double kWallThick = 0.16;  // in cells
const Colour kFloorTop = kCream.Lighter(0.2);
// Lit as the cubes are: what faces +a (the left sides of the cubes, the wall at a = 0) in the base
// colour, what faces +b in shade, what faces up brightest.
const Colour kWallLit = kSlate.Lighter(0.78), kWallShade = kSlate.Lighter(0.66),
             kWallTop = kSlate.Lighter(0.9);

void Quad(cairo_t* cr, Corner p0, Corner p1, Corner p2, Corner p3) {
    cairo_move_to(cr, p0.X, p0.Y);
    cairo_line_to(cr, p1.X, p1.Y);
    cairo_line_to(cr, p2.X, p2.Y);
    cairo_line_to(cr, p3.X, p3.Y);
    cairo_close_path(cr);
}

void Line(cairo_t* cr, Corner p0, Corner p1) {
    cairo_move_to(cr, p0.X, p0.Y);
    cairo_line_to(cr, p1.X, p1.Y);
}

// The floor: a low slab with a cell for each place a cube can stand, its grid faint.
Image FloorPicture() {
    Canvas c(kFloorW, kFloorH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kFloorX, -kFloorY);
    const double slab = 4;
    const Corner back = RoomPoint(0, 0, 0), left = RoomPoint(kSide, 0, 0), front = RoomPoint(kSide, kSide, 0),
                 right = RoomPoint(0, kSide, 0);
    auto down = [&](Corner p) { return Corner{p.X, p.Y + slab}; };
    ar::DropShadow(cr, kFloorW, kFloorH, -kFloorX, -kFloorY, 3, [&](cairo_t* s) {
        cairo_move_to(s, back.X, back.Y);
        cairo_line_to(s, left.X, left.Y);
        cairo_line_to(s, left.X, left.Y + slab);
        cairo_line_to(s, front.X, front.Y + slab);
        cairo_line_to(s, right.X, right.Y + slab);
        cairo_line_to(s, right.X, right.Y);
        cairo_close_path(s);
    });
    Quad(cr, left, front, down(front), down(left));
    SetColour(cr, kFloorTop.Darker(0.16));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    Quad(cr, front, right, down(right), down(front));
    SetColour(cr, kFloorTop.Darker(0.26));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    Quad(cr, back, left, front, right);
    LitFill(cr, left.X, back.Y, right.X - left.X, front.Y - back.Y, kFloorTop, 0.12);
    cairo_new_path(cr);
    for (int i = 1; i < kSide; ++i) {
        Line(cr, RoomPoint(i, 0, 0), RoomPoint(i, kSide, 0));
        Line(cr, RoomPoint(0, i, 0), RoomPoint(kSide, i, 0));
    }
    SetColour(cr, kInk, 0.16);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Quad(cr, back, left, front, right);
    Outline(cr, 1.4);
    return c.ToImage();
}

// The back walls as high as the heap can grow: the one at b = 0 (on the left of the screen), the
// one at a = 0 (on the right) or both, each a thin panel with a cap and a visible end, and a faint
// grid of cube-sized squares on its face.
void DrawWalls(cairo_t* cr, bool atB0, bool atA0) {
    const double t = kWallThick, top = kLayers;
    auto face = [&](Corner p0, Corner p1, Corner p2, Corner p3, Colour col) {
        Quad(cr, p0, p1, p2, p3);
        SetColour(cr, col);
        cairo_fill_preserve(cr);
        Outline(cr, 1.4);
    };
    auto grid = [&](bool alongA) {
        for (int i = 1; i < kSide; ++i) {
            Line(cr, alongA ? RoomPoint(i, 0, 0) : RoomPoint(0, i, 0),
                 alongA ? RoomPoint(i, 0, top) : RoomPoint(0, i, top));
        }
        for (int h = 1; h < kLayers; ++h) {
            Line(cr, RoomPoint(0, 0, h), alongA ? RoomPoint(kSide, 0, h) : RoomPoint(0, kSide, h));
        }
        SetColour(cr, kInk, 0.14);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    if (atB0) {
        face(RoomPoint(kSide, 0, 0), RoomPoint(kSide, 0, top), RoomPoint(kSide, -t, top),
             RoomPoint(kSide, -t, 0), kWallLit.Darker(0.06));
        face(RoomPoint(0, 0, 0), RoomPoint(kSide, 0, 0), RoomPoint(kSide, 0, top), RoomPoint(0, 0, top),
             kWallShade);
        grid(true);
        face(RoomPoint(atA0 ? -t : 0, 0, top), RoomPoint(kSide, 0, top), RoomPoint(kSide, -t, top),
             RoomPoint(atA0 ? -t : 0, -t, top), kWallTop);
    }
    if (atA0) {
        face(RoomPoint(0, kSide, 0), RoomPoint(0, kSide, top), RoomPoint(-t, kSide, top),
             RoomPoint(-t, kSide, 0), kWallShade.Darker(0.06));
        face(RoomPoint(0, 0, 0), RoomPoint(0, kSide, 0), RoomPoint(0, kSide, top), RoomPoint(0, 0, top),
             kWallLit);
        grid(false);
        face(RoomPoint(0, 0, top), RoomPoint(0, kSide, top), RoomPoint(-t, kSide, top), RoomPoint(-t, 0, top),
             kWallTop);
    }
    // The edge where the walls meet, or where the lone wall ends at the corner.
    Line(cr, RoomPoint(0, 0, 0), RoomPoint(0, 0, top));
    Outline(cr, 1.4);
}

Image WallPicture() {
    Image strip(kWallW, 3 * kWallH);
    for (int band = 0; band < 3; ++band) {
        Canvas c(kWallW, kWallH);
        cairo_translate(c.Cr(), -kWallX, -kWallY);
        DrawWalls(c.Cr(), band != 1, band != 0);
        Paste(strip, c.ToImage(), 0, kWallH * band);
    }
    return strip;
}

Image CubePicture(Colour base) {
    Canvas c(kCubeW, kCubeH);
    DrawCube(c.Cr(), 0, 0, 1, base);
    return c.ToImage();
}

// A little heap of three cubes on a cream card with a question mark: what the keys below answer.
void CountSign(cairo_t* cr, double l, double t, double w, double h) {
    const auto [il, it, iw, ih] =
        ar::WoodenWell(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, l, t, w, h, 18, 9, 11, 14);
    // A cube standing on a hidden one behind two others: the question in small, beside the mark.
    const double s = 0.36, cx = il + 52, top = it + 8;
    DrawCube(cr, cx - 46 * s, top, s, kShadeB);
    DrawCube(cr, cx - 46 * s - 45 * s, top + 23 * s + 50 * s, s, kShadeA);
    DrawCube(cr, cx - 46 * s + 45 * s, top + 23 * s + 50 * s, s, kShadeA);
    const double mx = il + iw - 40, my = it + ih / 2;
    cairo_arc(cr, mx, my, 21, 0, 2 * kPi);
    LitFill(cr, mx - 21, my - 21, 42, 42, kCoral, 0.3);
    Outline(cr);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, "?", Font{30, true}, mx, my + 1);
}

// bot0.bmp / bot1.bmp: the board as one drawing with transparency, 224 x 444. The tray of four keys
// for the choices with the count sign behind it; the rest shows the stage, where the heap stands.
Image DrawBoard() {
    using ar::kTrayB, ar::kTrayL, ar::kTrayR, ar::kTrayT, ar::kWood;
    Canvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kBoardX, -kBoardY);  // draw in screen pixels
    const double signL = 524, signR = 690, signT = 88, signB = 204;
    ar::DropShadow(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, 3, [&](cairo_t* s) {
        RoundedRect(s, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 16);
        RoundedRect(s, signL, signT, signR - signL, signB - signT, 18);
    });
    CountSign(cr, signL, signT, signR - signL, signB - signT);

    ar::KeyTray(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kTrayL, kTrayT, kTrayR, kTrayB, ar::KeyCentreX, ar::KeyCentreY);
    return c.ToImage();
}

// The heap of the explanation, pushed into the corner: heights by a (rows) and b (columns).
constexpr int kDiagramHeights[3][3] = {{3, 2, 1}, {2, 1, 0}, {1, 0, 0}};  // 10 cubes

// The explanation diagram: the heap in the corner of its two walls, and the tray of four choices
// with the right count ringed and clicked.
void DrawDiagram(cairo_t* cr, double x0, double y0, double w, const std::array<int, 4>& choices, int right) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // The room: a 3 x 3 floor and the two back walls, in the picture's projection at a smaller size.
    const double s = 0.44, ox = w / 2, oy = 80;  // (ox, oy): the floor's back corner
    auto at = [&](double a, double b, double h) {
        return Corner{ox + s * 45 * (b - a), oy + s * (23 * (a + b) - 50 * h)};
    };
    auto quad = [&](Corner p0, Corner p1, Corner p2, Corner p3) {
        cairo_move_to(cr, p0.X, p0.Y);
        cairo_line_to(cr, p1.X, p1.Y);
        cairo_line_to(cr, p2.X, p2.Y);
        cairo_line_to(cr, p3.X, p3.Y);
        cairo_close_path(cr);
    };
    const double side = 3.4, high = 3.2;
    quad(at(0, 0, 0), at(side, 0, 0), at(side, side, 0), at(0, side, 0));
    SetColour(cr, kFloorTop.Darker(0.04));
    cairo_fill(cr);
    quad(at(0, 0, 0), at(side, 0, 0), at(side, 0, high), at(0, 0, high));
    SetColour(cr, kWallShade);
    cairo_fill(cr);
    quad(at(0, 0, 0), at(0, side, 0), at(0, side, high), at(0, 0, high));
    SetColour(cr, kWallLit);
    cairo_fill(cr);
    SetColour(cr, kInk, 0.18);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i <= 3; ++i) {
        const Corner f0 = at(i, 0, 0), f1 = at(i, side, 0), g0 = at(0, i, 0), g1 = at(side, i, 0);
        cairo_move_to(cr, f0.X, f0.Y), cairo_line_to(cr, f1.X, f1.Y);
        cairo_move_to(cr, g0.X, g0.Y), cairo_line_to(cr, g1.X, g1.Y);
        const Corner w0 = at(0, 0, i), w1 = at(side, 0, i), w2 = at(0, side, i);
        cairo_move_to(cr, w1.X, w1.Y), cairo_line_to(cr, w0.X, w0.Y), cairo_line_to(cr, w2.X, w2.Y);
    }
    cairo_stroke(cr);
    for (const auto& [p0, p1] : {std::pair{at(0, 0, 0), at(0, 0, high)},
                                 {at(0, 0, 0), at(side, 0, 0)},
                                 {at(0, 0, 0), at(0, side, 0)}}) {
        cairo_move_to(cr, p0.X, p0.Y);
        cairo_line_to(cr, p1.X, p1.Y);
    }
    SetColour(cr, kInk, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The cubes in the game's order, the rows along b in turns of the two shades.
    for (int h = 0; h < 4; ++h) {
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                if (kDiagramHeights[a][b] <= h) continue;
                const Corner top = at(a, b, h + 1);
                DrawCube(cr, top.X - 46 * s, top.Y - 2 * s, s, b % 2 == 0 ? kShadeA : kShadeB);
            }
        }
    }

    // The tray with the keys.
    using ar::kWood;
    const double kw = 62, kh = 44, gap = 10, tl = w / 2 - kw - gap / 2 - 10, tt = 162;
    const double tw = 2 * kw + gap + 20, th = 2 * kh + gap + 24;
    ar::DropShadow(cr, 720, 540, x0, y0, 2, [&](cairo_t* sh) { RoundedRect(sh, tl, tt, tw, th, 10); });
    RoundedRect(cr, tl, tt, tw, th, 10);
    LitFill(cr, tl, tt, tw, th, kWood, 0.3);
    Outline(cr);
    RoundedRect(cr, tl + 5, tt + 5, tw - 10, th - 10, 7);
    LitFill(cr, tl + 5, tt + 5, tw - 10, th - 10, kCream, 0.3);
    Outline(cr);
    for (int i = 0; i < 4; ++i) {
        const double kx = tl + 10 + (i % 2) * (kw + gap), ky = tt + 10 + (i / 2) * (kh + gap);
        ar::KeyCap(cr, kx, ky, kw, kh - 3, 3, 8);
        const Font f{24, true, Edition::Latin};
        const std::string v = std::to_string(choices[i]);
        const TextExtent e = MeasureText(cr, v, f);
        const double tx = kx + kw / 2 - e.InkX - e.InkW / 2, ty = ky + (kh - 3) / 2 - e.InkY - e.InkH / 2;
        SetColour(cr, ar::GameColour(0x646464));
        DrawText(cr, v, f, tx + 1.5, ty + 1.5);
        SetColour(cr, ar::GameColour(0xABFEFF));
        DrawText(cr, v, f, tx, ty);
        if (i == right) {
            RoundedRect(cr, kx - 5, ky - 5, kw + 10, kh + 10, 12);
            OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
        }
    }
    // The mouse pointer on the right choice.
    const double mx = tl + 10 + (right % 2) * (kw + gap) + kw * 0.8;
    const double my = tt + 10 + (right / 2) * (kh + gap) + kh * 0.7;
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, mx, my + 22);
    cairo_line_to(cr, mx + 5.5, my + 17);
    cairo_line_to(cr, mx + 9.5, my + 25.5);
    cairo_line_to(cr, mx + 13, my + 24);
    cairo_line_to(cr, mx + 9, my + 15.5);
    cairo_line_to(cr, mx + 16, my + 15.5);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_restore(cr);
}

}  // namespace

std::string BuildGame2(GamePackContext& g) {
    ExplainLayout ex;
    ex.Name = g.Name;
    ex.Category = g.Category;
    if (g.Zh()) {
        ex.Rule = {"数一数这堆方块一共有几块，被挡住的也要算上。",
                   "方块都落在地面或别的方块上，并推向后面的墙角。", "在右边的四个数里点出答案。"};
    } else {
        ex.Rule = {"Count every cube in the heap, the hidden ones too.",
                   "Each cube rests on the floor or on another cube, pushed back into the corner.",
                   "Click the number of cubes among the four on the right."};
    }
    ex.Diagram = [](cairo_t* cr, double x, double y, double w, double) {
        DrawDiagram(cr, x, y, w, {9, 11, 10, 12}, 2);
    };
    Image explain = DrawExplain(ex, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);

    Image board = DrawBoard();
    board = DitherTo5Bits(board);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    // Both shades share the one mask: the same cube, only the colours differ.
    Image first = CubePicture(kShadeA), second = CubePicture(kShadeB);
    first = DitherTo5Bits(first);
    second = DitherTo5Bits(second);
    g.Pack.AddBmp("fk0.bmp", ColourBand(first));
    g.Pack.AddBmp("fk1.bmp", ColourBand(second));
    g.Pack.AddBmp("fk2.bmp", MaskBand(first));
    const Image floor = DitherTo5Bits(FloorPicture()), walls = DitherTo5Bits(WallPicture());
    g.Pack.AddPictureAndMask("room0.bmp", "room1.bmp", floor);
    g.Pack.AddPictureAndMask("wall0.bmp", "wall1.bmp", walls);

    const std::string group = "7 game 2";
    g.Out.Show(group, "Explain.bmp", explain);
    g.Out.Show(group, "bot0.bmp through bot1.bmp", OnChecker(board));
    g.Out.Show(group, "fk0.bmp through fk2.bmp", OnChecker(first));
    g.Out.Show(group, "fk1.bmp through fk2.bmp", OnChecker(second));
    g.Out.Show(group, "room0.bmp through room1.bmp", OnChecker(floor));
    g.Out.Show(group, "wall0.bmp through wall1.bmp, band 2 (both walls)",
               OnChecker(Crop(walls, 0, 2 * kWallH, kWallW, kWallH)));
    return {};
}

}  // namespace tessaly::mkcontent
