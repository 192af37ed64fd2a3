#pragma once
// The board and the animation strip that games 6 and 8 share (one scene class plays both), and
// the pieces of their explanation pictures. Included by Game6.cpp and Game8.cpp, and by Game2.cpp
// and PictureCountBoard.h for the same tray of keys.
//
// Where the game draws, in screen pixels: the board is composed at (86, 62) from its top-left
// 636 x 444; the question lines are text tops at y 120 + 66k (k 0..4) from x 128, 156, 180, 156,
// 128, in a bold face of cell height 64 whose digits have their ink 17..49 rows below the top and
// whose longest question ("1 ＋ ? = 10") is 264 wide, so the lines' ink spans x 128..444 and y
// 137..433; the strip frame lands on (125, 246) over the current line; the four choices are
// numbers in the hit boxes 525..592 + 96c, 208..276 + 89r (ink centred on them).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent::arithmetic {

inline constexpr int kBoardX = 86, kBoardY = 62, kBoardW = 636, kBoardH = 444;
inline constexpr int kStripX = 125, kStripY = 246, kStripW = 328, kStripH = 80, kStripFrames = 3;
// Where the game starts the text of question line k (0..4).
inline constexpr double kLineX[5] = {128, 156, 180, 156, 128};

// The question slate: its frame and the dark writing surface inside.
inline constexpr double kSlateL = 100, kSlateT = 100, kSlateR = 476, kSlateB = 470, kSlateFrame = 10;
// The answer tray round the 2 x 2 keys; a key is 80 wide and centred on its hit box.
inline constexpr double kTrayL = 500, kTrayT = 186, kTrayR = 713, kTrayB = 388;
inline constexpr double kKeyW = 80, kKeyH = 74, kKeyDepth = 4;
inline double KeyCentreX(int c) {
    return 558.5 + 96 * c;
}
inline double KeyCentreY(int r) {
    return 242 + 89 * r;
}

inline const Colour kWood = palette::kSun.Mix(palette::kCoral, 0.25).Darker(0.06);  // frame and ledge
inline const Colour kSlate = palette::kNight;
inline const Colour kKey = palette::kNight.Lighter(0.10);

// The game's text colours (it names them 0x00BBGGRR).
inline Colour GameColour(uint32_t bgr) {
    return Colour::Hex(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

// The soft shadow of a set of shapes, painted under them: `shapes` adds their paths to the context
// it is given, which is moved by (tx, ty) like the one being drawn on.
template <typename F>
void DropShadow(cairo_t* cr, int w, int h, double tx, double ty, double blur, F&& shapes) {
    Canvas s(w, h);
    cairo_translate(s.Cr(), tx, ty);
    shapes(s.Cr());
    cairo_set_source_rgb(s.Cr(), 0, 0, 0);
    cairo_fill(s.Cr());
    cairo_save(cr);
    cairo_identity_matrix(cr);
    DrawImage(cr, Shadow(s.ToImage(), blur), 0, 0);
    cairo_restore(cr);
}

// A recessed surface: the shade of its top and left rims, clipped to the rectangle.
inline void InsetShade(cairo_t* cr, int w, int h, double tx, double ty, double x, double y, double rw,
                       double rh, double r) {
    Canvas s(w, h);
    cairo_t* sc = s.Cr();
    cairo_translate(sc, tx, ty);
    cairo_rectangle(sc, x - 20, y - 20, rw + 40, rh + 40);
    RoundedRect(sc, x + 2, y + 3, rw, rh, r);
    cairo_set_fill_rule(sc, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(sc, 0, 0, 0);
    cairo_fill(sc);
    Image shade = s.ToImage();
    BoxBlur(shade, 2);
    cairo_save(cr);
    RoundedRect(cr, x, y, rw, rh, r);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    DrawImage(cr, shade, 0, 0, 0.45);
    cairo_restore(cr);
}

// A wooden frame with a recessed cream well inside it, `rim` wide (the well `footer` shorter at the
// bottom, where a sign keeps a ledge), its corners `r` outside and `innerR` inside; w, h, tx, ty
// place the drawing on its canvas as for InsetShade. Returns the well: left, top, width, height.
struct Well {
    double L, T, W, H;
};
inline Well WoodenWell(cairo_t* cr, int w, int h, double tx, double ty, double l, double t, double fw,
                       double fh, double r, double rim, double innerR, double footer = 0) {
    RoundedRect(cr, l, t, fw, fh, r);
    LitFill(cr, l, t, fw, fh, kWood, 0.3);
    Outline(cr);
    const Well in{l + rim, t + rim, fw - 2 * rim, fh - 2 * rim - footer};
    RoundedRect(cr, in.L, in.T, in.W, in.H, innerR);
    LitFill(cr, in.L, in.T, in.W, in.H, palette::kCream, 0.3);
    cairo_new_path(cr);
    InsetShade(cr, w, h, tx, ty, in.L, in.T, in.W, in.H, innerR);
    RoundedRect(cr, in.L, in.T, in.W, in.H, innerR);
    Outline(cr);
    return in;
}

// One operation sign drawn as strokes (no font), centred on (cx, cy), `s` the half size.
inline void SignPath(cairo_t* cr, int op, double cx, double cy, double s) {
    switch (op) {
        case 0:
            cairo_move_to(cr, cx - s, cy), cairo_line_to(cr, cx + s, cy);
            cairo_move_to(cr, cx, cy - s), cairo_line_to(cr, cx, cy + s);
            break;
        case 1:
            cairo_move_to(cr, cx - s, cy), cairo_line_to(cr, cx + s, cy);
            break;
        case 2: {
            const double d = s * 0.78;
            cairo_move_to(cr, cx - d, cy - d), cairo_line_to(cr, cx + d, cy + d);
            cairo_move_to(cr, cx + d, cy - d), cairo_line_to(cr, cx - d, cy + d);
            break;
        }
        default:
            cairo_move_to(cr, cx - s, cy), cairo_line_to(cr, cx + s, cy);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy - s * 0.72, s * 0.2, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy + s * 0.72, s * 0.2, 0, 2 * kPi);
            break;
    }
}

// A key cap: a darker base showing below the face, the face lit from the top left.
inline void KeyCap(cairo_t* cr, double x, double y, double w, double h, double depth, double r) {
    RoundedRect(cr, x, y + depth, w, h, r);
    SetColour(cr, kKey.Darker(0.45));
    cairo_fill_preserve(cr);
    Outline(cr);
    RoundedRect(cr, x, y, w, h, r);
    LitFill(cr, x, y, w, h, kKey, 0.16);
    Outline(cr);
    RoundedRect(cr, x + 3.5, y + 3, w - 7, h - 7, r - 3);
    SetColour(cr, {1, 1, 1}, 0.10);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The wooden tray of the four answer keys, its cream well recessed, the keys two by two with their
// faces centred on column and row; w, h, tx, ty place the drawing on its canvas as for InsetShade.
template <class ColumnX, class RowY>
void KeyTray(cairo_t* cr, int w, int h, double tx, double ty, double l, double t, double r, double b,
             ColumnX columnX, RowY rowY) {
    WoodenWell(cr, w, h, tx, ty, l, t, r - l, b - t, 16, 8, 10);
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) {
            const double x = columnX(col) - kKeyW / 2, y = rowY(row) - (kKeyH + kKeyDepth) / 2 - 1;
            KeyCap(cr, x, y, kKeyW, kKeyH, kKeyDepth, 12);
        }
    }
}

// The writing surface of a slate: lit navy with a few faint wiped patches.
inline void SlateSurface(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(cr, x, y, w, h, r);
    LitFill(cr, x, y, w, h, kSlate, 0.16);
    cairo_new_path(cr);
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // Where the slate was wiped: centre and half width as shares of the surface, and a tilt.
    static constexpr double kWipes[][4] = {
        {0.24, 0.09, 0.13, -0.10}, {0.74, 0.33, 0.10, 0.14}, {0.38, 0.64, 0.15, -0.06},
        {0.83, 0.88, 0.11, 0.08},  {0.13, 0.84, 0.08, 0.18},
    };
    for (const auto& wipe : kWipes) {
        cairo_save(cr);
        cairo_translate(cr, x + w * wipe[0], y + h * wipe[1]);
        cairo_rotate(cr, wipe[3]);
        cairo_scale(cr, w * wipe[2], w * wipe[2] * 0.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, {1, 1, 1}, 0.022);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// bot0.bmp / bot1.bmp: the board as one drawing with transparency, 636 x 444. A framed slate for
// the five question lines, resting on a chalk ledge, and a tray of four keys for the choices with
// a tab of the four signs; between them the stage shows.
inline Image DrawBoard() {
    using namespace palette;
    Canvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kBoardX, -kBoardY);  // draw in screen pixels
    const double ledgeL = kSlateL - 10, ledgeR = kSlateR + 10, ledgeT = kSlateB - 10, ledgeH = 16;
    const double tabL = 528, tabR = 686, tabT = 146;
    DropShadow(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, 3, [&](cairo_t* s) {
        RoundedRect(s, kSlateL, kSlateT, kSlateR - kSlateL, kSlateB - kSlateT, 16);
        RoundedRect(s, ledgeL, ledgeT, ledgeR - ledgeL, ledgeH, 6);
        RoundedRect(s, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 16);
        RoundedRect(s, tabL, tabT, tabR - tabL, 60, 18);
    });

    // The slate.
    RoundedRect(cr, kSlateL, kSlateT, kSlateR - kSlateL, kSlateB - kSlateT, 16);
    LitFill(cr, kSlateL, kSlateT, kSlateR - kSlateL, kSlateB - kSlateT, kWood, 0.3);
    Outline(cr);
    const double il = kSlateL + kSlateFrame, it = kSlateT + kSlateFrame;
    const double iw = kSlateR - kSlateL - 2 * kSlateFrame, ih = kSlateB - kSlateT - 2 * kSlateFrame;
    SlateSurface(cr, il, it, iw, ih, 8);
    InsetShade(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, il, it, iw, ih, 8);
    // The lines fan out from the current one, which stands furthest in: each line but the current
    // one (the lamp frame marks that) lies on a faint chalk lane that starts a little before its
    // text, so that the lanes' rounded ends show the fan.
    for (int k : {0, 1, 3, 4}) {
        const double x = kLineX[k] - 14, y = 120 + 66 * k + 8, h = 50;
        RoundedRect(cr, x, y, il + iw - 10 - x, h, h / 2);
        SetColour(cr, {1, 1, 1}, 0.045);
        cairo_fill_preserve(cr);
        SetColour(cr, {1, 1, 1}, 0.09);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    RoundedRect(cr, il, it, iw, ih, 8);
    Outline(cr);
    // The ledge with two sticks of chalk.
    RoundedRect(cr, ledgeL, ledgeT, ledgeR - ledgeL, ledgeH, 6);
    LitFill(cr, ledgeL, ledgeT, ledgeR - ledgeL, ledgeH, kWood.Darker(0.12), 0.3);
    Outline(cr);
    auto chalk = [&](double x, double w, Colour col) {
        RoundedRect(cr, x, ledgeT - 6, w, 8, 4);
        LitFill(cr, x, ledgeT - 6, w, 8, col, 0.3);
        Outline(cr, 1.5);
    };
    chalk(146, 36, kPaper);
    chalk(190, 24, kCoral.Lighter(0.2));

    // The tab of signs behind the tray, then the tray.
    RoundedRect(cr, tabL, tabT, tabR - tabL, 60, 18);
    LitFill(cr, tabL, tabT, tabR - tabL, 60, kWood, 0.3);
    Outline(cr);
    const Colour beads[] = {kCoral, kSun.Darker(0.08), kLeaf, kSky};
    for (int op = 0; op < 4; ++op) {
        const double bx = tabL + 22 + op * 38, by = tabT + 20;
        cairo_arc(cr, bx, by, 13, 0, 2 * kPi);
        LitFill(cr, bx - 13, by - 13, 26, 26, beads[op], 0.3);
        Outline(cr);
        SignPath(cr, op, bx, by, 6);
        SetColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    KeyTray(cr, kBoardW, kBoardH, -kBoardX, -kBoardY, kTrayL, kTrayT, kTrayR, kTrayB, KeyCentreX, KeyCentreY);
    return c.ToImage();
}

// The colour the strip is seen on: the slate where the current line is.
inline uint32_t StripBackdrop(const Image& board) {
    return board.At(kStripX + kStripW / 2 - kBoardX, kStripY + kStripH / 2 - kBoardY) | 0xFF000000u;
}

// graw.bmp before keying: three 328 x 80 frames stacked. Over the current question a gold track
// of little lamps whose lit ones chase round it, and a pointer before the line that nudges
// forward; everything else is transparent so the question reads through it. The track is open on
// the right: the longest questions end just short of the strip's edge, and nothing stands beside
// them there.
inline Image DrawStrip() {
    using namespace palette;
    Canvas c(kStripW, kStripH * kStripFrames);
    cairo_t* cr = c.Cr();
    // The track, in the strip's own pixels: along the top from its right end, round the left, and
    // back along the bottom; it clears the ink of the lines above and below.
    const double l = 4, t = 5, r = 318, b = 75, rad = 18;
    const int lamps = 37;
    auto trackPath = [&](double oy) {
        cairo_move_to(cr, r, oy + t);
        cairo_line_to(cr, l + rad, oy + t);
        cairo_arc_negative(cr, l + rad, oy + t + rad, rad, -kPi / 2, -kPi);
        cairo_line_to(cr, l, oy + b - rad);
        cairo_arc_negative(cr, l + rad, oy + b - rad, rad, kPi, kPi / 2);
        cairo_line_to(cr, r, oy + b);
    };
    // Lamp positions, evenly spaced along the track from its top right end to its bottom right end.
    std::vector<std::pair<double, double>> pos;
    {
        const double sw = r - l - rad, sh = b - t - 2 * rad, arc = kPi / 2 * rad;
        const double segs[5] = {sw, arc, sh, arc, sw};
        const double length = 2 * sw + sh + 2 * arc;
        for (int i = 0; i < lamps; ++i) {
            double d = length * i / (lamps - 1);
            int s = 0;
            while (s < 4 && d > segs[s])
                d -= segs[s++];
            const double a = d / rad;
            double x = 0, y = 0;
            switch (s) {
                case 0:
                    x = r - d, y = t;
                    break;
                case 1:
                    x = l + rad - rad * std::sin(a), y = t + rad - rad * std::cos(a);
                    break;
                case 2:
                    x = l, y = t + rad + d;
                    break;
                case 3:
                    x = l + rad - rad * std::cos(a), y = b - rad + rad * std::sin(a);
                    break;
                default:
                    x = l + rad + d, y = b;
                    break;
            }
            pos.push_back({x, y});
        }
    }
    for (int f = 0; f < kStripFrames; ++f) {
        const double oy = f * kStripH;
        trackPath(oy);
        SetColour(cr, kSun.Darker(0.25));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        for (int i = 0; i < lamps; ++i) {
            // Every third lamp is lit, one step further each frame: the light runs round. The two
            // end lamps stay lit and a little larger, as the track's caps.
            const bool end = i == 0 || i == lamps - 1;
            const bool lit = end || (i + 3 - f) % 3 == 0;
            const double x = pos[i].first, y = oy + pos[i].second, rr = end ? 5 : lit ? 4.5 : 3.4;
            cairo_arc(cr, x, y, rr, 0, 2 * kPi);
            if (lit) {
                LitFill(cr, x - rr, y - rr, 2 * rr, 2 * rr, kSun.Lighter(0.2), 0.7);
            } else {
                SetColour(cr, kSun.Darker(0.45));
                cairo_fill_preserve(cr);
            }
            cairo_new_path(cr);
        }
        // The pointer, between the track and the line (which starts at x 180 on screen, 55 here).
        const double px = 18 + 2 * f, py = oy + 40;
        cairo_move_to(cr, px, py - 11);
        cairo_line_to(cr, px + 17, py);
        cairo_line_to(cr, px, py + 11);
        cairo_close_path(cr);
        LitFill(cr, px, py - 11, 17, 22, kCoral, 0.3);
        // Outlined in a dark coral: the house ink would vanish on the slate.
        SetColour(cr, kCoral.Darker(0.4));
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    return c.ToImage();
}

// The explanation diagram: a small slate with the previous, current and next questions, and the
// tray of four choices with the right one ringed and clicked.
struct DiagramQuestion {
    std::array<std::string, 3> Lines;  // previous, current, next
    std::array<int, 4> Choices;        // top row left to right, then the bottom row
    int Right;                         // index into Choices
};

inline void DrawDiagram(cairo_t* cr, double x0, double y0, double w, const DiagramQuestion& q) {
    using namespace palette;
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // Slate.
    const double sl = 16, st = 18, sw = w - 32, sh = 138;
    DropShadow(cr, 720, 540, x0, y0, 2, [&](cairo_t* s) { RoundedRect(s, sl, st, sw, sh, 10); });
    RoundedRect(cr, sl, st, sw, sh, 10);
    LitFill(cr, sl, st, sw, sh, kWood, 0.3);
    Outline(cr);
    SlateSurface(cr, sl + 6, st + 6, sw - 12, sh - 12, 5);
    RoundedRect(cr, sl + 6, st + 6, sw - 12, sh - 12, 5);
    Outline(cr);
    const uint32_t colours[3] = {0x02C5D8, 0x69EFFF, 0x02C5D8};
    const double ys[3] = {st + 28, st + 69, st + 110}, xs[3] = {sl + 30, sl + 46, sl + 30};
    // The lanes of the lines before and after the current one, as on the game's slate.
    for (int k : {0, 2}) {
        RoundedRect(cr, xs[k] - 8, ys[k] - 13, sl + sw - 12 - (xs[k] - 8), 26, 13);
        SetColour(cr, {1, 1, 1}, 0.05);
        cairo_fill_preserve(cr);
        SetColour(cr, {1, 1, 1}, 0.1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        const Font f{k == 1 ? 24.0 : 18.0, true, Edition::Latin};
        TextExtent e = MeasureText(cr, q.Lines[k], f);
        const double tx = xs[k], ty = ys[k] - e.InkY - e.InkH / 2;
        SetColour(cr, GameColour(0x646464));
        DrawText(cr, q.Lines[k], f, tx + 1.5, ty + 1.5);
        SetColour(cr, GameColour(colours[k]));
        DrawText(cr, q.Lines[k], f, tx, ty);
    }
    // The lamp track round the current line, open on the right, and its pointer.
    const double fl = sl + 14, fr = sl + sw - 14, ft = ys[1] - 19, fb = ys[1] + 19, fr0 = 10;
    cairo_move_to(cr, fr, ft);
    cairo_line_to(cr, fl + fr0, ft);
    cairo_arc_negative(cr, fl + fr0, ft + fr0, fr0, -kPi / 2, -kPi);
    cairo_line_to(cr, fl, fb - fr0);
    cairo_arc_negative(cr, fl + fr0, fb - fr0, fr0, kPi, kPi / 2);
    cairo_line_to(cr, fr, fb);
    SetColour(cr, kSun.Darker(0.25));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; fl + 10 + 12 * i <= fr; ++i) {
        const bool end = fl + 10 + 12 * (i + 1) > fr;
        for (double y : {ft, fb}) {
            cairo_arc(cr, fl + 10 + 12 * i, y, end ? 3 : i % 3 == 0 ? 2.6 : 2, 0, 2 * kPi);
            SetColour(cr, end || i % 3 == 0 ? kSun.Lighter(0.3) : kSun.Darker(0.45));
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, sl + 24, ys[1] - 7);
    cairo_line_to(cr, sl + 35, ys[1]);
    cairo_line_to(cr, sl + 24, ys[1] + 7);
    cairo_close_path(cr);
    SetColour(cr, kCoral);
    cairo_fill(cr);
    // Tray with the keys.
    const double kw = 62, kh = 44, gap = 10, tl = w / 2 - kw - gap / 2 - 10, tt = st + sh + 14;
    const double tw = 2 * kw + gap + 20, th = 2 * kh + gap + 24;
    DropShadow(cr, 720, 540, x0, y0, 2, [&](cairo_t* s) { RoundedRect(s, tl, tt, tw, th, 10); });
    RoundedRect(cr, tl, tt, tw, th, 10);
    LitFill(cr, tl, tt, tw, th, kWood, 0.3);
    Outline(cr);
    RoundedRect(cr, tl + 5, tt + 5, tw - 10, th - 10, 7);
    LitFill(cr, tl + 5, tt + 5, tw - 10, th - 10, kCream, 0.3);
    Outline(cr);
    for (int i = 0; i < 4; ++i) {
        const double kx = tl + 10 + (i % 2) * (kw + gap), ky = tt + 10 + (i / 2) * (kh + gap);
        KeyCap(cr, kx, ky, kw, kh - 3, 3, 8);
        const Font f{24, true, Edition::Latin};
        const std::string v = std::to_string(q.Choices[i]);
        TextExtent e = MeasureText(cr, v, f);
        const double tx = kx + kw / 2 - e.InkX - e.InkW / 2, ty = ky + (kh - 3) / 2 - e.InkY - e.InkH / 2;
        SetColour(cr, GameColour(0x646464));
        DrawText(cr, v, f, tx + 1.5, ty + 1.5);
        SetColour(cr, GameColour(0xABFEFF));
        DrawText(cr, v, f, tx, ty);
        if (i == q.Right) {
            RoundedRect(cr, kx - 5, ky - 5, kw + 10, kh + 10, 12);
            OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
        }
    }
    // The mouse pointer on the right choice.
    const double mx = tl + 10 + (q.Right % 2) * (kw + gap) + kw * 0.8;
    const double my = tt + 10 + (q.Right / 2) * (kh + gap) + kh * 0.7;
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

// What differs between the two games' packs.
struct ArithmeticPack {
    std::vector<std::string> Rule;
    DiagramQuestion Diagram;
};

// Fills the pack of game 6 or 8: the explanation picture, the board and its mask, the strip.
inline std::string BuildArithmeticPack(GamePackContext& g, const ArithmeticPack& layout) {
    ExplainLayout ex;
    ex.Name = g.Name;
    ex.Category = g.Category;
    ex.Rule = layout.Rule;
    ex.Diagram = [&layout](cairo_t* cr, double x, double y, double w, double) {
        DrawDiagram(cr, x, y, w, layout.Diagram);
    };
    Image explain = DrawExplain(ex, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);

    Image board = DrawBoard();
    board = DitherTo5Bits(board);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", board);
    Image strip = Keyed(DrawStrip(), StripBackdrop(board));
    g.Pack.AddBmp("graw.bmp", strip);

    const std::string group = "7 game " + std::to_string(g.Pack.Number());
    g.Out.Show(group, "Explain.bmp", explain);
    g.Out.Show(group, "bot0.bmp through bot1.bmp", OnChecker(board));
    g.Out.Show(group, "graw.bmp", KeyedOnChecker(strip));
    return {};
}

}  // namespace tessaly::mkcontent::arithmetic
