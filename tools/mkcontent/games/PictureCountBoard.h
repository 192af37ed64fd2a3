#pragma once
// The board that games 4 and 5 share (one scene class plays both) and the pieces of their
// explanation pictures. Included by Game4.cpp and Game5.cpp only. The keys, the wood and the
// 5-5-5 dither are the arithmetic board's, since the choices are the arithmetic game's 2 x 2 grid.
//
// Where the game draws, in screen pixels: the board is composed at (86, 62) from its top-left
// 636 x 444; the pictures (stage tiles of 48..64 pixels) are centred on a 70-pixel grid of 5 x 4
// cells, centres (122 + 70c, 176 + 70r), so the cells span x 87..437 and y 141..421; the asked
// kind's picture is centred in the box 567..637 x 137..207; the four choices are numbers in the
// hit boxes 525..592 + 96c, 316..384 + 89r (the arithmetic grid 108 pixels lower). Game 5 draws
// its countdown digits over the board: "5" to "1" with their ink about 240..290 x 72..135, then
// "2" and "1" over the middle of the grid.
#include <array>
#include <string>
#include <vector>

#include "mkcontent/games/ArithmeticBoard.h"

namespace tessaly::mkcontent::picturecount {

using arithmetic::kBoardH;
using arithmetic::kBoardW;
using arithmetic::kBoardX;
using arithmetic::kBoardY;

inline constexpr int kColumns = 5, kRows = 4, kCell = 70;
inline constexpr int kGridX = 122, kGridY = 176;         // centre of cell (0, 0)
inline constexpr double kSampleX = 602, kSampleY = 172;  // centre of the asked kind's box

// The tray of the grid: a thin wooden frame round a felt the colour of the game's category, with
// a dimple for each cell. The board's left edge is the frame's, so the frame is thin.
inline constexpr double kTrayL = 86, kTrayT = 136, kTrayR = 438, kTrayB = 426, kTrayFrame = 5;
inline constexpr double kDimple = 56;
// The sign with the question and the sample, standing behind the key tray.
inline constexpr double kSignL = 524, kSignT = 72, kSignR = 680, kSignB = 320;
// The key tray round the 2 x 2 keys (the arithmetic tray, lower).
inline constexpr double kKeysL = 500, kKeysT = 294, kKeysR = 713, kKeysB = 496;
inline double KeyCentreX(int c) {
    return arithmetic::KeyCentreX(c);
}
inline double KeyCentreY(int r) {
    return 350 + 89 * r;
}

// What differs between the two games' boards and explanations.
struct Look {
    Colour Felt;           // the category's colour
    std::string Question;  // over the sample, in the edition's language
    Edition Ed = Edition::Latin;
};

// A recessed rounded square of felt: darker, shaded at its top and left rims, lit at the others.
inline void Dimple(cairo_t* cr, int w, int h, double tx, double ty, double cx, double cy, double s,
                   Colour felt) {
    const double x = cx - s / 2, y = cy - s / 2, r = s * 0.18;
    RoundedRect(cr, x, y, s, s, r);
    LitFill(cr, x, y, s, s, felt.Darker(0.16), 0.12);
    cairo_new_path(cr);
    arithmetic::InsetShade(cr, w, h, tx, ty, x, y, s, s, r);
    // The lit lower and right rims.
    cairo_move_to(cr, x + s - r * 0.4, y + r);
    cairo_line_to(cr, x + s - r * 0.4, y + s - r);
    cairo_arc(cr, x + s - r, y + s - r, r * 0.6, 0, kPi / 2);
    cairo_line_to(cr, x + r, y + s - r * 0.4);
    SetColour(cr, {1, 1, 1}, 0.16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// bot0.bmp / bot1.bmp: the board as one drawing with transparency, 636 x 444.
inline Image DrawBoard(const Look& look) {
    using namespace palette;
    using arithmetic::kWood;
    Canvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kBoardX, -kBoardY);  // draw in screen pixels
    const double trayW = kTrayR - kTrayL, trayH = kTrayB - kTrayT;
    const double signW = kSignR - kSignL, signH = kSignB - kSignT;
    const double keysW = kKeysR - kKeysL, keysH = kKeysB - kKeysT;
    arithmetic::DropShadow(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, 3, [&](cairo_t* s) {
        RoundedRect(s, kTrayL, kTrayT, trayW, trayH, 14);
        RoundedRect(s, kSignL, kSignT, signW, signH, 16);
        RoundedRect(s, kKeysL, kKeysT, keysW, keysH, 16);
    });

    // The grid's tray.
    RoundedRect(cr, kTrayL, kTrayT, trayW, trayH, 14);
    LitFill(cr, kTrayL, kTrayT, trayW, trayH, kWood, 0.3);
    Outline(cr);
    const double fl = kTrayL + kTrayFrame, ft = kTrayT + kTrayFrame;
    const double fw = trayW - 2 * kTrayFrame, fh = trayH - 2 * kTrayFrame;
    const Colour felt = look.Felt.Darker(0.3);
    RoundedRect(cr, fl, ft, fw, fh, 10);
    LitFill(cr, fl, ft, fw, fh, felt, 0.2);
    cairo_new_path(cr);
    arithmetic::InsetShade(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, fl, ft, fw, fh, 10);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col)
            Dimple(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kGridX + kCell * col, kGridY + kCell * row,
                   kDimple, felt);
    }
    RoundedRect(cr, fl, ft, fw, fh, 10);
    Outline(cr);

    // The sign: a wooden board with a cream face, the question on top and the sample's dimple in
    // a ring of the felt's colour, and a chevron pointing down to the keys.
    const auto [il, it, iw, ih] = arithmetic::WoodenWell(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kSignL,
                                                         kSignT, signW, signH, 16, 8, 10);
    const Font qf =
        FitFont(cr, look.Question, Font{look.Ed == Edition::Chinese ? 23.0 : 22.0, true, look.Ed}, iw - 16);
    SetColour(cr, kInk);
    DrawTextCentred(cr, look.Question, qf, kSampleX, it + 22);
    const double ring = 84;
    RoundedRect(cr, kSampleX - ring / 2, kSampleY - ring / 2, ring, ring, 16);
    LitFill(cr, kSampleX - ring / 2, kSampleY - ring / 2, ring, ring, look.Felt, 0.3);
    Outline(cr);
    Dimple(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kSampleX, kSampleY, 68, felt);
    RoundedRect(cr, kSampleX - 34, kSampleY - 34, 68, 68, 68 * 0.18);
    Outline(cr, 1.5);
    for (int k = 0; k < 2; ++k) {
        const double y = kSampleY + ring / 2 + 27 + 11 * k;
        cairo_move_to(cr, kSampleX - 12, y);
        cairo_line_to(cr, kSampleX, y + 8);
        cairo_line_to(cr, kSampleX + 12, y);
        OutlinedStroke(cr, 4, k == 0 ? look.Felt.Lighter(0.2) : look.Felt);
    }

    // The key tray and its four keys.
    arithmetic::KeyTray(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kKeysL, kKeysT, kKeysR, kKeysB, KeyCentreX,
                        KeyCentreY);
    return c.ToImage();
}

// ---------------------------------------------------------------- explanation diagrams

// A stage tile of the diagrams: a shape of art/tiles.svg in its colours.
struct TileLook {
    const char* Shape;
    uint32_t Main, Accent;
};

// A small grid tray like the board's, cells of side `cell`, its top-left at (x, y); `tiles` holds
// a picture index per cell (column + 5 x row), -1 for an empty dimple.
inline void MiniTray(cairo_t* cr, double x, double y, double cell, const Look& look,
                     const std::vector<Image>& pictures, const std::array<int, 20>& tiles) {
    using namespace palette;
    const double frame = 4, w = kColumns * cell + 2 * frame + 4, h = kRows * cell + 2 * frame + 4;
    RoundedRect(cr, x, y, w, h, 9);
    LitFill(cr, x, y, w, h, arithmetic::kWood, 0.3);
    Outline(cr);
    const Colour felt = look.Felt.Darker(0.3);
    RoundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, 6);
    LitFill(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, felt, 0.2);
    Outline(cr, 1.5);
    for (int i = 0; i < 20; ++i) {
        const double cx = x + frame + 2 + cell * (i % kColumns + 0.5),
                     cy = y + frame + 2 + cell * (i / kColumns + 0.5);
        const double s = cell * 0.8, r = s * 0.18;
        RoundedRect(cr, cx - s / 2, cy - s / 2, s, s, r);
        SetColour(cr, felt.Darker(0.2));
        cairo_fill(cr);
        if (tiles[i] >= 0) {
            const Image& pic = pictures[tiles[i]];
            DrawImage(cr, pic, cx - pic.Width / 2.0, cy - pic.Height / 2.0);
        }
    }
}

// The pointer: white with the ink outline, its tip at (x, y).
inline void Pointer(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 22);
    cairo_line_to(cr, x + 5.5, y + 17);
    cairo_line_to(cr, x + 9.5, y + 25.5);
    cairo_line_to(cr, x + 13, y + 24);
    cairo_line_to(cr, x + 9, y + 15.5);
    cairo_line_to(cr, x + 16, y + 15.5);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
}

// Four keys in a 2 x 2 block (column-major like the game: index column x 2 + row), the right one
// ringed in green and clicked; (x, y) the block's top-left, `kw` x `kh` a key.
inline void MiniKeys(cairo_t* cr, double x, double y, double kw, double kh, double gap,
                     const std::array<int, 4>& values, int right, Edition ed) {
    using namespace palette;
    const double pad = 6, tw = 2 * kw + gap + 2 * pad, th = 2 * kh + gap + 2 * pad;
    RoundedRect(cr, x, y, tw, th, 9);
    LitFill(cr, x, y, tw, th, arithmetic::kWood, 0.3);
    Outline(cr);
    RoundedRect(cr, x + 4, y + 4, tw - 8, th - 8, 6);
    LitFill(cr, x + 4, y + 4, tw - 8, th - 8, kCream, 0.3);
    Outline(cr, 1.5);
    for (int i = 0; i < 4; ++i) {
        const double kx = x + pad + (i / 2) * (kw + gap), ky = y + pad + (i % 2) * (kh + gap);
        arithmetic::KeyCap(cr, kx, ky, kw, kh - 3, 3, 7);
        const Font f{kh * 0.56, true, ed};
        SetColour(cr, arithmetic::GameColour(0x646464));
        DrawTextCentred(cr, std::to_string(values[i]), f, kx + kw / 2 + 1.2, ky + (kh - 3) / 2 + 1.2);
        SetColour(cr, arithmetic::GameColour(0xABFEFF));
        DrawTextCentred(cr, std::to_string(values[i]), f, kx + kw / 2, ky + (kh - 3) / 2);
        if (i == right) {
            RoundedRect(cr, kx - 4, ky - 4, kw + 8, kh + 5, 10);
            OutlinedStroke(cr, 3, kLeaf.Darker(0.05));
        }
    }
    Pointer(cr, x + pad + (right / 2) * (kw + gap) + kw * 0.72,
            y + pad + (right % 2) * (kh + gap) + kh * 0.6);
}

// The sample card of the diagrams: the question over the asked picture in its ring.
inline void MiniSample(cairo_t* cr, double cx, double y, double w, const Look& look, const Image& picture) {
    using namespace palette;
    const double ring = picture.Width + 14;
    const double h = ring + 36;
    RoundedRect(cr, cx - w / 2, y, w, h, 8);
    LitFill(cr, cx - w / 2, y, w, h, kCream, 0.3);
    Outline(cr);
    SetColour(cr, kInk);
    const Font f =
        FitFont(cr, look.Question, Font{look.Ed == Edition::Chinese ? 14.0 : 13.0, true, look.Ed}, w - 8);
    DrawTextCentred(cr, look.Question, f, cx, y + 14);
    const double ry = y + 26;
    RoundedRect(cr, cx - ring / 2, ry, ring, ring, 7);
    LitFill(cr, cx - ring / 2, ry, ring, ring, look.Felt, 0.3);
    Outline(cr, 1.5);
    DrawImage(cr, picture, cx - picture.Width / 2.0, ry + (ring - picture.Height) / 2);
}

// A small numbered badge, as the diagrams count the pictures with it.
inline void CountBadge(cairo_t* cr, double cx, double cy, int n, Colour tint, Edition ed) {
    cairo_arc(cr, cx, cy, 8, 0, 2 * kPi);
    LitFill(cr, cx - 8, cy - 8, 16, 16, tint);
    Outline(cr, 1.5);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, std::to_string(n), Font{10.5, true, ed}, cx, cy);
}

// Renders the diagrams' tiles; an empty string, or what went wrong.
inline std::string DiagramTiles(GamePackContext& g, const std::vector<TileLook>& looks, int size,
                                std::vector<Image>& out) {
    auto shapes = ReadFile(g.Ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    for (const TileLook& t : looks) {
        out.push_back(StageTile(*shapes, t.Shape, Colour::Hex(t.Main), Colour::Hex(t.Accent), size));
        if (out.back().Width != size) return std::string("art/tiles.svg has no shape ") + t.Shape;
    }
    return {};
}

// What differs between the two games' packs.
struct PictureCountPack {
    Look BoardLook;
    std::vector<std::string> Rule;
    std::function<void(cairo_t* cr, double x, double y, double w, double h)> Diagram;
};

// Fills the pack of game 4 or 5: the explanation picture and the board with its mask. The
// pictures on the board are the stage pack's tiles.
inline std::string BuildPictureCountPack(GamePackContext& g, const PictureCountPack& layout) {
    ExplainLayout ex;
    ex.Name = g.Name;
    ex.Category = g.Category;
    ex.Rule = layout.Rule;
    ex.Diagram = layout.Diagram;
    Image explain = DrawExplain(ex, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);

    Image board = DrawBoard(layout.BoardLook);
    board = DitherTo5Bits(board);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);

    const std::string group = "7 game " + std::to_string(g.Pack.Number());
    g.Out.Show(group, "Explain.bmp", explain);
    g.Out.Show(group, "bot0.bmp through bot1.bmp", OnChecker(board));
    return {};
}

}  // namespace tessaly::mkcontent::picturecount
