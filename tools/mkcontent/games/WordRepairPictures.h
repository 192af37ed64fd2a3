#pragma once
// The pictures of game 10's Latin-text form, misspelt word repair. Where the game draws, in screen
// pixels (B = (680 - 40 U) / 2 for a word of U + 1 letters, so the word is centred on x 360):
//
//   the playfield     720 x 420 at (0, 87), so it covers y 87..506
//   the word          letter a's 40 x 44 glyph at (B + 40 a, 304), the altered one again from the
//                     second strip; the correct word at (B + 40 a, 177) while the mark shows
//   the arrows        24 x 16 each at x B + 40 WrongPos - 34 (6 pixels into the altered letter's
//                     glyph): the upper one at y 288, the lower one at y 346
//   the clue line     18-pixel text in the interface face, yellow with a black shadow, its top at
//                     y 470, centred on x 360
//
// The arrows are keyed, so the card under them is one flat colour; the clue is light, so it stands
// on a dark band.
#include <algorithm>
#include <string>

#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent::repair {

using namespace palette;

inline constexpr int kFieldX = 0, kFieldY = 87, kFieldW = 720, kFieldH = 420;
inline constexpr int kGlyphW = 40, kGlyphH = 44, kGlyphs = 52;
inline constexpr int kArrowW = 24, kArrowH = 16;
inline constexpr double kWordY = 304, kCorrectY = 177, kUpperY = 288, kLowerY = 346, kClueY = 470;
// The letter's tile inside its glyph: centred on x 18 of the 40 columns, where the arrows are.
inline constexpr double kTileX = 1, kTileY = 1, kTileW = 34, kTileH = 38;
inline constexpr double kTabL = 170, kTabT = 98, kTabR = 550, kTabB = 144;
inline constexpr double kShelfL = 40, kShelfT = 164, kShelfR = 680, kShelfB = 234;
inline constexpr double kCardL = 30, kCardT = 256, kCardR = 690, kCardB = 404;
inline constexpr double kBandL = 20, kBandT = 456, kBandR = 700, kBandB = 500;

inline const Colour kTint = Colour::Hex(0xE0A43A);  // judgement and speed
inline const Colour kCardBackdrop = kPaper;
inline const Colour kAltered = kCoral;
inline const Colour kArrowPlain = kSlate;
inline const Colour kArrowLit = kSun;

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

// A letter tile with its top-left at (x, y), scale k: a lit face with the letter struck in.
inline void LetterTile(cairo_t* cr, const std::string& letter, double x, double y, double k, bool altered) {
    const double w = kTileW * k, h = kTileH * k, r = 6 * k;
    const Colour face = altered ? kAltered : kCream.Lighter(0.25);
    RoundedRect(cr, x, y, w, h, r);
    LitFill(cr, x, y, w, h, face, 0.3);
    Outline(cr, std::max(1.2, kOutline * k));
    // A lighter lip along the top, as on a wooden game tile.
    RoundedRect(cr, x + 2.5 * k, y + 2 * k, w - 5 * k, h - 6 * k, r - 2 * k);
    SetColour(cr, {1, 1, 1}, altered ? 0.22 : 0.5);
    cairo_set_line_width(cr, 1.2 * k);
    cairo_stroke(cr);
    const Font font{25 * k, true};
    const Colour ink = altered ? Colour{1, 1, 1} : kInk;
    // Each letter centred across its tile, but all of them on one baseline: the band from the
    // tallest ascender to the deepest descender of the alphabet is centred in the tile.
    const TextExtent band = MeasureText(cr, "AbdfghjklpqyQ", font);
    const TextExtent e = MeasureText(cr, letter, font);
    const double tx = x + w / 2 - e.InkX - e.InkW / 2, ty = y + h / 2 - band.InkY - band.InkH / 2;
    SetColour(cr, altered ? kAltered.Darker(0.45) : Colour{1, 1, 1}, 0.55);
    DrawText(cr, letter, font, tx + 0.8 * k, ty + 0.9 * k);
    SetColour(cr, ink);
    DrawText(cr, letter, font, tx, ty);
}

inline std::string GlyphLetter(int g) {
    return std::string(1, static_cast<char>(g < 26 ? 'a' + g : 'A' + g - 26));
}

// One strip: the 52 glyphs stacked, each a tile and its soft shadow.
inline Image LetterStrip(bool altered) {
    Image strip(kGlyphW, kGlyphH * kGlyphs);
    for (int g = 0; g < kGlyphs; ++g) {
        Canvas c(kGlyphW, kGlyphH);
        LetterTile(c.Cr(), GlyphLetter(g), kTileX, kTileY, 1.0, altered);
        Paste(strip, WithShadow(c.ToImage(), 1.2), 0, kGlyphH * g);
    }
    return strip;
}

// num0.bmp and num1.bmp: the plain and the altered colours of one shape, and num2.bmp its mask.
struct LetterStrips {
    Image Plain, Altered, Mask;
    Image Drawing;  // the plain strip with its transparency, for the previews
};
inline LetterStrips Letters() {
    LetterStrips s;
    s.Drawing = LetterStrip(false);
    const Image altered = LetterStrip(true);
    s.Plain = ColourBand(s.Drawing);
    s.Altered = ColourBand(altered);
    s.Mask = MaskBand(s.Drawing);
    return s;
}

// An arrow in the 24 x 16 box at (x, y), pointing up or down.
inline void ArrowShape(cairo_t* cr, double x, double y, bool up, Colour fill, double k = 1.0) {
    const double w = kArrowW * k, h = kArrowH * k;
    const double tip = up ? y + 1.5 * k : y + h - 1.5 * k, base = up ? y + h - 2 * k : y + 2 * k;
    cairo_move_to(cr, x + w / 2, tip);
    cairo_line_to(cr, x + w - 2.5 * k, base);
    cairo_line_to(cr, x + 2.5 * k, base);
    cairo_close_path(cr);
    LitFill(cr, x, y, w, h, fill, 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Outline(cr, std::max(1.2, 1.6 * k));
}

// jt.bmp before keying: the upper arrow over the lower one, plain at the left and lit at the right.
inline Image Arrows() {
    Canvas c(2 * kArrowW, 2 * kArrowH);
    for (int lit = 0; lit < 2; ++lit) {
        for (int lower = 0; lower < 2; ++lower)
            ArrowShape(c.Cr(), kArrowW * lit, kArrowH * lower, lower == 0, lit ? kArrowLit : kArrowPlain);
    }
    return c.ToImage();
}

// A heading in white with a soft dark shadow, centred on (cx, cy).
inline void Heading(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth) {
    const Font font = FitFont(cr, text, Font{19, true}, maxWidth);
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawTextCentred(cr, text, font, cx + 1.5, cy + 2);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, text, font, cx, cy);
}

// bot0.bmp / bot1.bmp: a tab with the question, a shelf where the correct spelling appears, the card
// the word stands on with the arrows' meaning under it, and the dark band of the clue line.
inline Image Playfield() {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kFieldX, -kFieldY);  // draw in screen pixels
    DropShadow(cr, kFieldW, kFieldH, -kFieldX, -kFieldY, 3, [&](cairo_t* s) {
        RoundedRect(s, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
        RoundedRect(s, kShelfL, kShelfT, kShelfR - kShelfL, kShelfB - kShelfT, 12);
        RoundedRect(s, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kCornerRadius + 4);
        RoundedRect(s, kBandL, kBandT, kBandR - kBandL, kBandB - kBandT, 16);
    });

    RoundedRect(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, 18);
    LitFill(cr, kTabL, kTabT, kTabR - kTabL, kTabB - kTabT, kTint, 0.3);
    Outline(cr);
    Heading(cr, "One letter slipped. Which way?", (kTabL + kTabR) / 2, (kTabT + kTabB) / 2,
            kTabR - kTabL - 30);

    // The shelf: a pale recess with its caption tab, empty until the correct word is shown.
    RoundedRect(cr, kShelfL, kShelfT, kShelfR - kShelfL, kShelfB - kShelfT, 12);
    LitFill(cr, kShelfL, kShelfT, kShelfR - kShelfL, kShelfB - kShelfT, kCream.Mix(kTint, 0.10), 0.25);
    Outline(cr);
    RoundedRect(cr, kShelfL + 8, kShelfT + 8, kShelfR - kShelfL - 16, kShelfB - kShelfT - 16, 8);
    SetColour(cr, kInk, 0.10);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const std::string caption = "correct spelling";
    const Font captionFont{12, true};
    const TextExtent ce = MeasureText(cr, caption, captionFont);
    const double capW = ce.Width + 20, capL = kShelfL + 18, capT = kShelfT - 10;
    RoundedRect(cr, capL, capT, capW, 20, 10);
    LitFill(cr, capL, capT, capW, 20, kLeaf, 0.3);
    Outline(cr, 1.5);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, caption, captionFont, capL + capW / 2, capT + 10);

    // The card: one flat colour where the word and the keyed arrows stand, a lit rim round it.
    RoundedRect(cr, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kCornerRadius + 4);
    SetColour(cr, kCardBackdrop);
    cairo_fill_preserve(cr);
    Outline(cr);
    RoundedRect(cr, kCardL + 4, kCardT + 4, kCardR - kCardL - 8, kCardB - kCardT - 8, kCornerRadius);
    SetColour(cr, kTint, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // What the arrows do, under the word: a step back or on along the alphabet.
    const Font legend{14, false};
    const std::string back = "the letter before", on = "the letter after";
    const TextExtent eb = MeasureText(cr, back, legend), eo = MeasureText(cr, on, legend);
    const double k = 0.8, aw = kArrowW * k, gap = 8, space = 44;
    const double total = aw + gap + eb.Width + space + aw + gap + eo.Width;
    double lx = 360 - total / 2;
    const double ly = kCardB - 28;
    ArrowShape(cr, lx, ly - kArrowH * k / 2, true, kArrowPlain, k);
    SetColour(cr, kSlate.Darker(0.2));
    DrawText(cr, back, legend, lx + aw + gap, ly - eb.Height / 2);
    lx += aw + gap + eb.Width + space;
    ArrowShape(cr, lx, ly - kArrowH * k / 2, false, kArrowPlain, k);
    SetColour(cr, kSlate.Darker(0.2));
    DrawText(cr, on, legend, lx + aw + gap, ly - eo.Height / 2);

    // The clue band: dark, so that the yellow clue reads on it.
    RoundedRect(cr, kBandL, kBandT, kBandR - kBandL, kBandB - kBandT, 16);
    LitFill(cr, kBandL, kBandT, kBandR - kBandL, kBandB - kBandT, kNight, 0.2);
    Outline(cr);
    RoundedRect(cr, kBandL + 4, kBandT + 4, kBandR - kBandL - 8, kBandB - kBandT - 8, 12);
    SetColour(cr, {1, 1, 1}, 0.12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.ToImage();
}

// The playfield as the game composes it, for the contact sheet: "house" with its s shown as t, the
// upper arrow hovered, and the clue.
inline Image Preview(const Image& field, const LetterStrips& strips, const Image& arrows) {
    Image out(720, 540, Rgb(150, 175, 200));
    Blend(out, field, kFieldX, kFieldY);
    const std::string shown = "houte";
    const int u = static_cast<int>(shown.size()) - 1, b = (680 - kGlyphW * u) / 2, wrong = 4;
    for (int a = 0; a <= u; ++a) {
        const int g = shown[a] - 'a';
        Blend(out, Crop(strips.Drawing, 0, kGlyphH * g, kGlyphW, kGlyphH), b + kGlyphW * a,
              static_cast<int>(kWordY));
    }
    Canvas alt(kGlyphW, kGlyphH);
    LetterTile(alt.Cr(), "t", kTileX, kTileY, 1.0, true);
    Blend(out, WithShadow(alt.ToImage(), 1.2), b + kGlyphW * (wrong - 1), static_cast<int>(kWordY));
    const int ax = b + kGlyphW * wrong - 34;
    Blend(out, Crop(arrows, kArrowW, 0, kArrowW, kArrowH), ax, static_cast<int>(kUpperY));
    Blend(out, Crop(arrows, 0, kArrowH, kArrowW, kArrowH), ax, static_cast<int>(kLowerY));
    Canvas c(720, 540);
    DrawImage(c.Cr(), out, 0, 0);
    const std::string clue = "Noun: a building where a family lives";
    const Font f{15.5, false};
    const TextExtent e = MeasureText(c.Cr(), clue, f);
    SetColour(c.Cr(), {0, 0, 0});
    DrawText(c.Cr(), clue, f, 360 - e.Width / 2 + 1, kClueY + 1);
    SetColour(c.Cr(), Colour::Hex(0xFFFF10));
    DrawText(c.Cr(), clue, f, 360 - e.Width / 2, kClueY);
    return c.ToImage();
}

// The explanation's diagram: "hovse" with its v altered, the arrows over and under it and the
// pointer on the upper one; the repaired word below, and the clue band.
inline void Diagram(cairo_t* cr, double x, double y, double w, double, const std::string& nounLabel) {
    const double k = 0.92, step = kGlyphW * k;
    auto word = [&](const std::string& letters, int altered, double top) {
        const double left = x + (w - step * letters.size() + (kGlyphW - kTileW) * k) / 2;
        for (size_t a = 0; a < letters.size(); ++a) {
            DropShadow(
                cr, static_cast<int>(x + w) + 20, static_cast<int>(top) + 80, 0, 0, 1.2,
                [&](cairo_t* s) { RoundedRect(s, left + step * a, top, kTileW * k, kTileH * k, 6 * k); });
            LetterTile(cr, letters.substr(a, 1), left + step * a, top, k, static_cast<int>(a) == altered);
        }
        return left;
    };
    SetColour(cr, kSlate);
    DrawTextCentred(cr, "One letter slipped", Font{15, true}, x + w / 2, y + 22);
    const double top = y + 66;
    const double left = word("hovse", 2, top);
    const double ax = left + step * 2 + (kTileW * k - kArrowW * k) / 2;
    ArrowShape(cr, ax, top - kArrowH * k - 4, true, kArrowLit, k);
    ArrowShape(cr, ax, top + kTileH * k + 4, false, kArrowPlain, k);
    DrawExplainPointer(cr, ax + 12 * k, top - kArrowH * k + 4);
    // The arrow's meaning, beside it: v is one after u.
    SetColour(cr, kSlate.Darker(0.2));
    DrawText(cr, "v \xE2\x86\x92 u", Font{15, true}, ax + 34, top - kArrowH * k - 10);

    // The clue under the word, as the game's band shows it.
    const double by = top + kTileH * k + 38;
    RoundedRect(cr, x + 14, by, w - 28, 34, 12);
    LitFill(cr, x + 14, by, w - 28, 34, kNight, 0.2);
    Outline(cr, 1.5);
    const std::string clue = nounLabel + std::string(" a building where a family lives");
    const Font clueFont = FitFont(cr, clue, Font{13, false}, w - 48);
    SetColour(cr, Colour::Hex(0xFFFF10));
    DrawTextCentred(cr, clue, clueFont, x + w / 2, by + 17);

    // Repaired: the word as it should be, ticked.
    const double ry = by + 62;
    SetColour(cr, kSlate);
    DrawTextCentred(cr, "Repaired", Font{15, true}, x + w / 2, ry);
    const double rl = word("house", -1, ry + 18);
    cairo_arc(cr, rl + step * 5 + 10, ry + 18 + kTileH * k / 2, 11, 0, 2 * kPi);
    LitFill(cr, rl + step * 5 - 1, ry + 7 + kTileH * k / 2, 22, 22, kLeaf, 0.3);
    Outline(cr, 1.5);
    const double tx = rl + step * 5 + 10, ty = ry + 18 + kTileH * k / 2;
    cairo_move_to(cr, tx - 5, ty);
    cairo_line_to(cr, tx - 1, ty + 4);
    cairo_line_to(cr, tx + 6, ty - 4);
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

inline Image Explain(GamePackContext& g, const std::string& nounLabel) {
    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = {"One letter of the word has slipped one step along the alphabet.",
                   "Click the arrow above it if the right letter comes just before it, the one below "
                   "if it comes just after.",
                   "The clue under the word says what it means."};
    layout.Diagram = [nounLabel](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, nounLabel);
    };
    return DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
}

}  // namespace tessaly::mkcontent::repair
