#pragma once
// The pictures of game 10's Chinese-text form, four-character word rebuilding. Where the game draws,
// in screen pixels:
//
//   the playfield   672 x 444 at (48, 62), so it covers x 48..719 and y 62..505
//   the grid        cell (c, r) is the click square x 491 + 90 c .. 563 + 90 c, y 241 + 90 r ..
//                   313 + 90 r; its character (48 pixels, cream, red under the mouse, grey once
//                   used) at (502 + 90 c, 252 + 90 r)
//   the typed row   character i = 1..4 at (70 i, 309), cream with a black shadow
//   the answer row  the same at (70 i, 184), while the right or wrong mark shows
//
// All three kinds of text are light, so each stands on a dark well: the grid's keys, and the
// slots of the two rows on a card at the left.
#include <algorithm>
#include <string>
#include <vector>

#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent::rebuild {

using namespace palette;

inline constexpr int kFieldX = 48, kFieldY = 62, kFieldW = 672, kFieldH = 444;
inline constexpr double kCellLeft = 491, kCellTop = 241, kCell = 72, kCellStep = 90, kKeyDepth = 4;
inline constexpr double kTrayL = 471, kTrayT = 221, kTrayR = 673, kTrayB = 423;
inline constexpr double kTabL = 488, kTabT = 172, kTabR = 656, kTabB = 236;
// A slot of a row: 60 x 60 round character i's 48-pixel cell at x 70 i.
inline constexpr double kSlot = 60, kAnswerTop = 178, kTypedTop = 303;
inline double SlotLeft(int i) {
    return 70.0 * i - 6;
}
inline constexpr double kCardL = 50, kCardT = 100, kCardR = 348, kCardB = 428;

// The category's colour (judgement and speed) and the dark of the wells under the light text.
inline const Colour kTint = Colour::Hex(0xE0A43A);
inline const Colour kKey = kNight.Mix(kTeal, 0.22);
inline const Colour kWood = kSun.Mix(kCoral, 0.28).Darker(0.10);
inline const Colour kCharacter = Colour::Hex(0xFFFEAB);  // the game's (255, 254, 171)

// The soft shadow of some shapes, painted under them; `shapes` adds their paths to a context that is
// moved by (tx, ty) like the one being drawn on.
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

// A key of the grid, its face w x (h - depth): a darker base shows below the face, which is lit
// from the top left and carries a faint inner rim.
inline void Key(cairo_t* cr, double x, double y, double w, double h, double depth, double r) {
    RoundedRect(cr, x, y + depth, w, h - depth, r);
    SetColour(cr, kKey.Darker(0.45));
    cairo_fill_preserve(cr);
    Outline(cr);
    RoundedRect(cr, x, y, w, h - depth, r);
    LitFill(cr, x, y, w, h - depth, kKey, 0.18);
    Outline(cr);
    RoundedRect(cr, x + 3.5, y + 3, w - 7, h - depth - 7, std::max(2.0, r - 3));
    SetColour(cr, {1, 1, 1}, 0.10);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A slot of a row: a dark well sunk into the card, shaded under its top and left rims.
inline void Slot(cairo_t* cr, double x, double y, double s, double r, Colour bed) {
    RoundedRect(cr, x, y, s, s, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + s * 0.3, y + s);
    const Colour top = bed.Darker(0.25), bottom = bed.Lighter(0.08);
    cairo_pattern_add_color_stop_rgb(p, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_move_to(cr, x + 1.5, y + s);
    cairo_line_to(cr, x + 1.5, y + 1.5);
    cairo_line_to(cr, x + s, y + 1.5);
    SetColour(cr, {0, 0, 0}, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundedRect(cr, x, y, s, s, r);
    SetColour(cr, kInk, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The light catches the card's edge below and right of the well.
    cairo_move_to(cr, x + r, y + s + 1.2);
    cairo_line_to(cr, x + s + 1.2, y + s + 1.2);
    cairo_line_to(cr, x + s + 1.2, y + r);
    SetColour(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A label in ink, centred on (cx, cy).
inline void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour colour) {
    SetColour(cr, colour);
    DrawTextCentred(cr, text, Font{size, true, Edition::Chinese}, cx, cy);
}

// A mouse seen from above with its right button lit, top-left at (x, y), w x 1.4 w.
inline void Mouse(cairo_t* cr, double x, double y, double w) {
    const double h = w * 1.4, r = w * 0.45, split = h * 0.42;
    RoundedRect(cr, x, y, w, h, r);
    LitFill(cr, x, y, w, h, kPaper, 0.3);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x + w / 2, y, w / 2, split);
    SetColour(cr, kCoral);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x + 1, y + split);
    cairo_line_to(cr, x + w - 1, y + split);
    cairo_move_to(cr, x + w / 2, y + 1);
    cairo_line_to(cr, x + w / 2, y + split);
    Outline(cr, 1.4);
    RoundedRect(cr, x, y, w, h, r);
    Outline(cr, 1.6);
}

// A band of the category's colour with a heading in white and a soft dark shadow.
inline void Heading(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
                    double size) {
    const Font font = FitFont(cr, text, Font{size, true, Edition::Chinese}, maxWidth);
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawTextCentred(cr, text, font, cx + 1.5, cy + 2);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, text, font, cx, cy);
}

// A tray round the 2 x 2 keys: a wooden frame on a pale bed; (x, y) its top-left, k its scale.
inline void Tray(cairo_t* cr, double x, double y, double w, double h, double k) {
    const double frame = std::max(4.0, 9 * k), radius = std::max(6.0, 14 * k);
    RoundedRect(cr, x, y, w, h, radius);
    LitFill(cr, x, y, w, h, kWood, 0.3);
    Outline(cr);
    RoundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, radius - frame / 2);
    LitFill(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, kCream.Mix(kTint, 0.12), 0.3);
    Outline(cr, 1.5);
}

// bot0.bmp / bot1.bmp: at the right the tray of four keys under a tab that says what to do; at the
// left a card with the two rows of slots, the answer above and the typed word below, and the right
// button's hint; a dotted way leads from the keys to the typed row. The stage shows in between.
inline Image Playfield() {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kFieldX, -kFieldY);  // draw in screen pixels
    DropShadow(cr, kFieldW, kFieldH, -kFieldX, -kFieldY, 3, [&](cairo_t* s) {
        RoundedRect(s, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kCornerRadius + 4);
        RoundedRect(s, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
        RoundedRect(s, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 14);
    });

    // The card: paper under a band of the category's colour.
    const double band = 38;
    RoundedRect(cr, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kCornerRadius + 4);
    LitFill(cr, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kPaper, 0.4);
    Outline(cr);
    cairo_save(cr);
    RoundedRect(cr, kCardL + 1, kCardT + 1, kCardR - kCardL - 2, kCardB - kCardT - 2, kCornerRadius + 3);
    cairo_clip(cr);
    cairo_rectangle(cr, kCardL, kCardT, kCardR - kCardL, band);
    LitFill(cr, kCardL, kCardT, kCardR - kCardL, band, kTint, 0.25);
    cairo_new_path(cr);
    cairo_rectangle(cr, kCardL, kCardT + band, kCardR - kCardL, 2);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    const double cardX = (kCardL + kCardR) / 2;
    Heading(cr, "拼出四字词语", cardX, kCardT + band / 2, kCardR - kCardL - 40, 20);

    // The answer row (shown after each word) and the typed row, each under its label.
    Label(cr, "正确答案", cardX, kAnswerTop - 14, 14, kSlate);
    for (int i = 1; i <= 4; ++i)
        Slot(cr, SlotLeft(i), kAnswerTop, kSlot, 9, kKey.Mix(kSlate, 0.35));
    // A thin rule between the rows.
    cairo_move_to(cr, kCardL + 24, (kAnswerTop + kSlot + kTypedTop) / 2 - 6);
    cairo_line_to(cr, kCardR - 24, (kAnswerTop + kSlot + kTypedTop) / 2 - 6);
    SetColour(cr, kInk, 0.15);
    cairo_set_line_width(cr, 1.5);
    const double dots[] = {2, 5};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Label(cr, "你点出的字", cardX, kTypedTop - 12, 14, kSlate);
    for (int i = 1; i <= 4; ++i)
        Slot(cr, SlotLeft(i), kTypedTop, kSlot, 9, kKey);

    // The right button takes back a character.
    const std::string back = "右键：退回一个字";
    const Font hint{15, false, Edition::Chinese};
    const TextExtent e = MeasureText(cr, back, hint);
    const double mw = 16, total = mw + 10 + e.Width, mx = cardX - total / 2, my = kCardB - 40;
    Mouse(cr, mx, my, mw);
    SetColour(cr, kInk);
    DrawText(cr, back, hint, mx + mw + 10, my + mw * 0.7 - e.Height / 2);

    // The dotted way from the keys to the typed row.
    const double wy = kTypedTop + kSlot / 2;
    cairo_move_to(cr, kTrayL - 12, kCellTop + kCellStep + kCell / 2 + 6);
    cairo_curve_to(cr, 430, wy + 26, 400, wy + 26, kCardR + 18, wy);
    const double dash[] = {0.1, 11};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 8.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, kSun);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double ax = kCardR + 8;
    cairo_move_to(cr, ax, wy);
    cairo_line_to(cr, ax + 14, wy - 9);
    cairo_line_to(cr, ax + 14, wy + 9);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);

    // The tab with the task, behind the tray's top edge, then the tray and its four keys.
    RoundedRect(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
    LitFill(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, kTint, 0.3);
    Outline(cr);
    Heading(cr, "按顺序点字", (kTabL + kTabR) / 2, kTabT + 25, kTabR - kTabL - 30, 20);
    Tray(cr, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 1.0);
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row)
            Key(cr, kCellLeft + kCellStep * col, kCellTop + kCellStep * row, kCell, kCell, kKeyDepth, 9);
    }
    return c.ToImage();
}

// The playfield as the game composes it, for the contact sheet: a word half typed, one key hovered.
inline Image Preview(const Image& field) {
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 720, 540);
    SetColour(cr, kSky.Lighter(0.35));
    cairo_fill(cr);
    DrawImage(cr, field, kFieldX, kFieldY);
    const Font glyph{46, false, Edition::Chinese};
    const char* letters[4] = {"添", "蛇", "画", "足"};  // Letters(2 c + r)
    for (int k = 0; k < 4; ++k) {
        const double cx = kCellLeft + kCellStep * (k / 2) + 35, cy = kCellTop + kCellStep * (k % 2) + 34;
        const bool used = k == 1 || k == 2;
        SetColour(cr, Colour::Hex(0x646464));
        DrawTextCentred(cr, letters[k], glyph, cx + 2, cy + 2);
        SetColour(cr, used ? Colour::Hex(0xCCCCCC) : k == 3 ? Colour{1, 0, 0} : kCharacter);
        DrawTextCentred(cr, letters[k], glyph, cx, cy);
    }
    const char* typed[2] = {"画", "蛇"};
    for (int i = 1; i <= 2; ++i) {
        SetColour(cr, {0, 0, 0});
        DrawTextCentred(cr, typed[i - 1], glyph, 70 * i + 26, kTypedTop + 32);
        SetColour(cr, kCharacter);
        DrawTextCentred(cr, typed[i - 1], glyph, 70 * i + 24, kTypedTop + 30);
    }
    DrawExplainPointer(cr, kCellLeft + kCellStep + 40, kCellTop + kCellStep + 44);
    return c.ToImage();
}

// The explanation's diagram: the four keys with the shuffled characters, two of them taken; the
// typed row below them with those two; the pointer on the third; and the right button's hint.
inline void Diagram(cairo_t* cr, double x, double y, double w, double h) {
    const double k = 0.62, cell = kCell * k, step = kCellStep * k;
    const double tw = 2 * cell + (step - cell) + 28, tl = x + (w - tw) / 2, tt = y + 40;
    Label(cr, "打乱的四个字", x + w / 2, y + 22, 15, kSlate);
    DropShadow(cr, static_cast<int>(x + w) + 20, static_cast<int>(y + h) + 40, 0, 0, 2,
               [&](cairo_t* s) { RoundedRect(s, tl, tt, tw, tw, 10); });
    Tray(cr, tl, tt, tw, tw, k);
    const char* letters[4] = {"添", "蛇", "画", "足"};  // column by column, as the game keeps them
    const Font glyph{30, false, Edition::Chinese};
    double nextX = 0, nextY = 0;
    for (int i = 0; i < 4; ++i) {
        const double kx = tl + 14 + step * (i / 2), ky = tt + 14 + step * (i % 2);
        Key(cr, kx, ky, cell, cell, 3, 6);
        const bool used = i == 1 || i == 2;
        SetColour(cr, used ? Colour::Hex(0xCCCCCC) : kCharacter);
        DrawTextCentred(cr, letters[i], glyph, kx + cell / 2, ky + cell / 2 - 1);
        if (i == 0) nextX = kx + cell * 0.55, nextY = ky + cell * 0.5;
    }
    // The typed row: two slots filled, two to come.
    const double rowTop = tt + tw + 38, slot = 40, gap = 10, rowL = x + (w - 4 * slot - 3 * gap) / 2;
    Label(cr, "依次拼出：画蛇添足", x + w / 2, rowTop - 16, 15, kSlate);
    const char* typed[2] = {"画", "蛇"};
    for (int i = 0; i < 4; ++i) {
        const double sx = rowL + i * (slot + gap);
        Slot(cr, sx, rowTop, slot, 7, kKey);
        if (i < 2) {
            SetColour(cr, kCharacter);
            DrawTextCentred(cr, typed[i], Font{26, false, Edition::Chinese}, sx + slot / 2,
                            rowTop + slot / 2);
        }
    }
    DrawExplainPointer(cr, nextX, nextY);
    // The right button.
    const std::string back = "右键：退回一个字";
    const Font hint{14, false, Edition::Chinese};
    const TextExtent e = MeasureText(cr, back, hint);
    const double mw = 14, total = mw + 8 + e.Width, mx = x + (w - total) / 2, my = rowTop + slot + 14;
    Mouse(cr, mx, my, mw);
    SetColour(cr, kInk);
    DrawText(cr, back, hint, mx + mw + 8, my + mw * 0.7 - e.Height / 2);
}

inline Image Explain(GamePackContext& g) {
    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = {"格子里是一个四字词语的四个字，顺序被打乱了。", "按正确的顺序依次点这些字。",
                   "点错了可按右键退回一个字。"};
    layout.Diagram = [](cairo_t* cr, double x, double y, double w, double h) { Diagram(cr, x, y, w, h); };
    return DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
}

}  // namespace tessaly::mkcontent::rebuild
