// game13.zip, the picture category game. Every size comes from where the game draws:
//
//   bot0/bot1    632 x 446   the playfield, burned into the scene background at (88, 62) with the
//                            edges (0, 0, 446, 632): an easel whose card holds the picture, and the
//                            panel of the four buttons
//   m0/m1        920 x 352   the sheet: column c is group c (fruit, animals, vehicles, clothes), row r
//                            its member r, in cells of 230 x 88; the shown cell lands at (128, 222),
//                            that is (40, 160) of the playfield, in the card's window
//   font.bmp     216 x 320   the buttons, drawn keyed (BltClip): button i in rows 80i..80i + 79,
//                            plain in columns 0..107 and highlighted in 108..215; it lands at
//                            (480 + 120 (i mod 2), 260 + 92 (i \ 2)), so button i is the group of
//                            column i
//
// The buttons are cut from the playfield as played with a button drawn on it, so their corners and
// shadows match the panel exactly and only the button itself changes when it is highlighted.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/CategoryPictures.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

using categories::kGroups;
using categories::kVersions;

constexpr int kFieldX = 88, kFieldY = 62, kFieldW = 632, kFieldH = 446;
constexpr int kCellW = 230, kCellH = 88;
constexpr int kPictureX = 128 - kFieldX, kPictureY = 222 - kFieldY;
constexpr int kButtonW = 108, kButtonH = 80;
// The button as seen inside its click box: narrower, centred in it.
constexpr double kFaceX = 10, kFaceY = 4, kFaceW = kButtonW - 20, kFaceH = kButtonH - 9;

// Playfield pixels of button i's top-left.
int ButtonX(int i) {
    return 480 + 120 * (i % 2) - kFieldX;
}
int ButtonY(int i) {
    return 260 + 92 * (i / 2) - kFieldY;
}

// The easel's card round the picture window, and the panel round the buttons, in playfield pixels.
constexpr double kCardL = 16, kCardT = 134, kCardR = 294, kCardB = 274, kFrame = 8;
constexpr double kWindowL = kPictureX - 8, kWindowT = kPictureY - 8, kWindowR = kPictureX + kCellW + 8,
                 kWindowB = kPictureY + kCellH + 8;
constexpr double kFloor = 384;  // where the easel's feet and the panel's foot stand
// The panel keeps 8 pixels from the window's right edge (its outline ends at x 712) and stands as
// far out on the left of the buttons' click boxes (x 480..708); the buttons it holds are drawn
// narrower than their 108-pixel boxes, centred in them (see DrawButton), so that they keep a
// margin inside it on both sides, lit or not.
constexpr double kPanelL = 388, kPanelT = 136, kPanelR = 623, kPanelB = kFloor;

const Colour kWood = kSun.Mix(kCoral, 0.28).Darker(0.08);

// Group g's button colour and its name in the edition's language.
const std::array<Colour, kGroups> kGroupColour = {kCoral.Darker(0.08), kLeaf.Darker(0.16), kSky.Darker(0.1),
                                                  kPlum.Darker(0.06)};
std::string GroupName(int g, bool zh) {
    static const char* const kLatin[kGroups] = {"Fruit", "Animals", "Vehicles", "Clothes"};
    static const char* const kChinese[kGroups] = {"水果", "动物", "交通工具", "衣服"};
    return zh ? kChinese[g] : kLatin[g];
}
std::string Question(bool zh) {
    return zh ? "它属于哪一类？" : "Which group is it?";
}

// The soft house shadow of the shapes `path` adds, painted under them.
template <typename F>
void ShadowOf(cairo_t* cr, int w, int h, double blur, F&& path) {
    Canvas s(w, h);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(s.Cr(), &m);
    path(s.Cr());
    cairo_set_source_rgb(s.Cr(), 0, 0, 0);
    cairo_fill(s.Cr());
    cairo_save(cr);
    cairo_identity_matrix(cr);
    DrawImage(cr, Shadow(s.ToImage(), blur), 0, 0);
    cairo_restore(cr);
}

// A plank from (x0, y0) to (x1, y1), w wide, lit and outlined.
void Plank(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Colour c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    OutlinedStroke(cr, w, c);
    cairo_move_to(cr, x0 - w * 0.2, y0);
    cairo_line_to(cr, x1 - w * 0.2, y1);
    SetColour(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, w * 0.25);
    cairo_stroke(cr);
}

// The easel: a back leg, two splayed front legs, the ledge, and the framed card with its window.
void DrawEasel(cairo_t* cr) {
    const double mid = (kCardL + kCardR) / 2;
    Plank(cr, mid, kCardT - 14, mid + 6, kFloor - 8, 9, kWood.Darker(0.18));
    ShadowOf(cr, kFieldW, kFieldH, 2.5, [&](cairo_t* s) {
        RoundedRect(s, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, 9);
        cairo_rectangle(s, kCardL - 8, kCardB + 2, kCardR - kCardL + 16, 12);
    });
    Plank(cr, kCardL + 50, kCardB - 10, kCardL + 22, kFloor - 4, 10, kWood);
    Plank(cr, kCardR - 50, kCardB - 10, kCardR - 22, kFloor - 4, 10, kWood);
    // A crossbar between the front legs.
    Plank(cr, kCardL + 38, kFloor - 50, kCardR - 38, kFloor - 50, 7, kWood.Darker(0.06));
    // The knob at the top that holds the card.
    RoundedRect(cr, mid - 16, kCardT - 10, 32, 16, 5);
    LitFill(cr, mid - 16, kCardT - 10, 32, 16, kWood.Darker(0.05), 0.3);
    Outline(cr);
    // The frame and the paper.
    RoundedRect(cr, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, 9);
    LitFill(cr, kCardL, kCardT, kCardR - kCardL, kCardB - kCardT, kWood, 0.3);
    Outline(cr);
    const double pl = kCardL + kFrame, pt = kCardT + kFrame, pw = kCardR - kCardL - 2 * kFrame,
                 ph = kCardB - kCardT - 2 * kFrame;
    RoundedRect(cr, pl, pt, pw, ph, 5);
    LitFill(cr, pl, pt, pw, ph, kCream, 0.25);
    SetColour(cr, kInk, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The window the picture shows in: white paper, sunk a little into the card.
    RoundedRect(cr, kWindowL, kWindowT, kWindowR - kWindowL, kWindowB - kWindowT, 6);
    SetColour(cr, Colour::Hex(0xFFFDF8));
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, kWindowL, kWindowT, kWindowR - kWindowL, kWindowB - kWindowT, 6);
    cairo_clip(cr);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, kWindowT, 0, kWindowT + 7);
    cairo_pattern_add_color_stop_rgba(top, 0, 0, 0, 0, 0.16);
    cairo_pattern_add_color_stop_rgba(top, 1, 0, 0, 0, 0);
    cairo_set_source(cr, top);
    cairo_paint(cr);
    cairo_pattern_destroy(top);
    cairo_restore(cr);
    RoundedRect(cr, kWindowL, kWindowT, kWindowR - kWindowL, kWindowB - kWindowT, 6);
    SetColour(cr, kInk, 0.55);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The ledge the card stands on.
    RoundedRect(cr, kCardL - 8, kCardB - 2, kCardR - kCardL + 16, 11, 4);
    LitFill(cr, kCardL - 8, kCardB - 2, kCardR - kCardL + 16, 11, kWood.Darker(0.1), 0.3);
    Outline(cr);
}

// The panel of buttons: a wooden case with a cream inside and the question along its top.
void DrawPanel(cairo_t* cr, bool zh) {
    ShadowOf(cr, kFieldW, kFieldH, 2.5,
             [&](cairo_t* s) { RoundedRect(s, kPanelL, kPanelT, kPanelR - kPanelL, kPanelB - kPanelT, 11); });
    RoundedRect(cr, kPanelL, kPanelT, kPanelR - kPanelL, kPanelB - kPanelT, 11);
    LitFill(cr, kPanelL, kPanelT, kPanelR - kPanelL, kPanelB - kPanelT, kWood, 0.3);
    Outline(cr);
    const double l = kPanelL + kFrame, t = kPanelT + kFrame, w = kPanelR - kPanelL - 2 * kFrame,
                 h = kPanelB - kPanelT - 2 * kFrame;
    RoundedRect(cr, l, t, w, h, 6);
    LitFill(cr, l, t, w, h, kCream, 0.3);
    SetColour(cr, kInk, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    const double cy = (t + ButtonY(0)) / 2.0;
    const Font f = FitFont(cr, Question(zh), Font{19, true, ed}, w - 24);
    SetColour(cr, kInk);
    DrawTextCentred(cr, Question(zh), f, (kPanelL + kPanelR) / 2, cy);
}

// Between the card and the panel, an arrow into the panel: the picture goes to one of its buttons.
void DrawArrow(cairo_t* cr) {
    const double y = (ButtonY(0) + ButtonY(2) + kButtonH) / 2.0 - 30, x0 = kCardR + 22, x1 = kPanelL - 8;
    auto arrow = [&](cairo_t* c) {
        cairo_move_to(c, x0, y - 7);
        cairo_line_to(c, x1 - 20, y - 7);
        cairo_line_to(c, x1 - 20, y - 17);
        cairo_line_to(c, x1, y);
        cairo_line_to(c, x1 - 20, y + 17);
        cairo_line_to(c, x1 - 20, y + 7);
        cairo_line_to(c, x0, y + 7);
        cairo_close_path(c);
    };
    ShadowOf(cr, kFieldW, kFieldH, 1.5, arrow);
    arrow(cr);
    LitFill(cr, x0, y - 17, x1 - x0, 34, kSun, 0.3);
    Outline(cr);
}

// Button of group g with its top-left at (x, y) at scale k: a lit tile of the group's colour with
// its sign and its name; highlighted, it is lighter and ringed with gold.
void DrawButton(cairo_t* cr, int g, double x, double y, bool lit, bool zh, double k = 1.0) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    const double bx = kFaceX, by = kFaceY, bw = kFaceW, bh = kFaceH, r = 12;
    const Colour base = lit ? kGroupColour[g].Lighter(0.16) : kGroupColour[g];
    ShadowOf(cr, static_cast<int>(kButtonW * k + x + 8), static_cast<int>(kButtonH * k + y + 8), 1.5,
             [&](cairo_t* s) { RoundedRect(s, bx, by, bw, bh, r); });
    RoundedRect(cr, bx, by, bw, bh, r);
    LitFill(cr, bx, by, bw, bh, base, 0.3);
    Outline(cr);
    if (lit) {
        // A gold ring on the tile's edge, in the house outline.
        RoundedRect(cr, bx, by, bw, bh, r);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 6.5);
        cairo_stroke_preserve(cr);
        SetColour(cr, kSun.Lighter(0.15));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The bright upper edge of the light.
    cairo_move_to(cr, bx + r, by + 2.5);
    cairo_line_to(cr, bx + bw - r, by + 2.5);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double cx = bx + bw / 2;
    categories::DrawSign(cr, g, cx + 1, by + 23 + 1.2, lit ? 12.5 : 11.5, base.Darker(0.45));
    categories::DrawSign(cr, g, cx, by + 23, lit ? 12.5 : 11.5, {1, 1, 1});
    const Font f = FitFont(cr, GroupName(g, zh), Font{zh ? 17.0 : 16.0, true, ed}, bw - 12);
    SetColour(cr, base.Darker(0.5), 0.8);
    DrawTextCentred(cr, GroupName(g, zh), f, cx + 1, by + bh - 16 + 1.2);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, GroupName(g, zh), f, cx, by + bh - 16);
    cairo_restore(cr);
}

// The playfield without its buttons (the game draws those every frame).
Image Playfield(bool zh) {
    Canvas c(kFieldW, kFieldH);
    DrawEasel(c.Cr());
    DrawPanel(c.Cr(), zh);
    DrawArrow(c.Cr());
    return c.ToImage();
}

// The picture sheet: each picture with its ink centred in its cell a little above the middle, made
// smaller where it would not leave room for its shadow, so that nothing reaches a neighbour's cell.
constexpr double kInkW = 214, kInkH = 74, kInkCentreY = 42;
Image Sheet() {
    Image sheet(kCellW * kGroups, kCellH * kVersions);
    for (int g = 0; g < kGroups; ++g) {
        for (int v = 0; v < kVersions; ++v) {
            Canvas probe(2 * kCellW, 2 * kCellH);
            categories::DrawPicture(probe.Cr(), g, v, kCellW, kCellH);
            const Image ink = probe.ToImage();
            int left = ink.Width, right = -1, top = ink.Height, bottom = -1;
            for (int y = 0; y < ink.Height; ++y) {
                for (int x = 0; x < ink.Width; ++x) {
                    if (A(ink.At(x, y)) == 0) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            if (right < left) continue;
            const double w = right - left + 1, h = bottom - top + 1;
            const double k = std::min({1.0, kInkW / w, kInkH / h});
            const double mx = (left + right + 1) / 2.0 - kCellW, my = (top + bottom + 1) / 2.0 - kCellH;
            Canvas c(kCellW, kCellH);
            categories::DrawPicture(c.Cr(), g, v, kCellW / 2.0 - mx * k, kInkCentreY - my * k, k);
            Paste(sheet, WithShadow(c.ToImage(), 1.5), kCellW * g, kCellH * v);
        }
    }
    return sheet;
}

// No opaque pixel of a keyed picture may fall on the key colour in 5-5-5.
uint32_t AwayFromKey(uint32_t c) {
    if ((R(c) >> 3) == 31 && (G(c) >> 3) == 0 && (B(c) >> 3) == 31) return Rgb(R(c), 8, B(c));
    return c;
}

// font.bmp: each button cut from the dithered playfield with the button drawn on it, so that the
// dither pattern and everything round the button are the playfield's own pixels.
Image ButtonSheet(const Image& field, bool zh) {
    Image sheet(2 * kButtonW, kGroups * kButtonH);
    for (int i = 0; i < kGroups; ++i) {
        for (int lit = 0; lit < 2; ++lit) {
            Canvas c(kFieldW, kFieldH);
            DrawImage(c.Cr(), field, 0, 0);
            DrawButton(c.Cr(), i, ButtonX(i), ButtonY(i), lit == 1, zh);
            const Image played = DitherTo5Bits(c.ToImage());
            Image cut = Crop(played, ButtonX(i), ButtonY(i), kButtonW, kButtonH);
            for (uint32_t& px : cut.Pixels)
                px = AwayFromKey(px | 0xFF000000u);
            Paste(sheet, cut, kButtonW * lit, kButtonH * i);
        }
    }
    return sheet;
}

// The playfield as the game composes it, for the contact sheet: a picture shown and button `hover`
// highlighted.
Image Preview(const Image& field, const Image& sheet, const Image& buttons, int group, int version,
              int hover) {
    Image out(kFieldW, kFieldH, Rgb(140, 160, 180));
    Blend(out, field, 0, 0);
    Blend(out, Crop(sheet, kCellW * group, kCellH * version, kCellW, kCellH), kPictureX, kPictureY);
    for (int i = 0; i < kGroups; ++i)
        Paste(out, Crop(buttons, i == hover ? kButtonW : 0, kButtonH * i, kButtonW, kButtonH), ButtonX(i),
              ButtonY(i));
    return out;
}

// The explanation's diagram: the question, a small card with a bus, and the four buttons with
// "Vehicles" ringed and clicked.
void Diagram(cairo_t* cr, double x, double y, double w, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    SetColour(cr, kSlate);
    DrawTextCentred(cr, Question(zh), Font{15, true, ed}, x + w / 2, y + 20);
    // The card.
    const double cw = 176, ch = 72, cx = x + (w - cw) / 2, cy = y + 40;
    ShadowOf(cr, 720, 540, 1.5, [&](cairo_t* s) { RoundedRect(s, cx, cy, cw, ch, 7); });
    RoundedRect(cr, cx, cy, cw, ch, 7);
    LitFill(cr, cx, cy, cw, ch, kWood, 0.3);
    Outline(cr, 1.6);
    RoundedRect(cr, cx + 6, cy + 6, cw - 12, ch - 12, 4);
    SetColour(cr, Colour::Hex(0xFFFDF8));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Canvas pic(720, 540);
    categories::DrawPicture(pic.Cr(), 2, 1, cx + cw / 2, cy + ch / 2, 0.7);
    DrawImage(cr, WithShadow(pic.ToImage(), 1.2), 0, 0);
    // A short arrow down to the buttons.
    const double ax = x + w / 2, ay = cy + ch + 6;
    cairo_move_to(cr, ax - 5, ay);
    cairo_line_to(cr, ax + 5, ay);
    cairo_line_to(cr, ax + 5, ay + 8);
    cairo_line_to(cr, ax + 11, ay + 8);
    cairo_line_to(cr, ax, ay + 19);
    cairo_line_to(cr, ax - 11, ay + 8);
    cairo_line_to(cr, ax - 5, ay + 8);
    cairo_close_path(cr);
    LitFill(cr, ax - 11, ay, 22, 19, kSun, 0.3);
    Outline(cr, 1.5);
    // The four buttons, the right one ringed in green.
    constexpr double k = 0.86, gap = 10;
    const double bw = kButtonW * k, bh = kButtonH * k;
    const double bx = x + (w - 2 * bw - gap) / 2, by = ay + 26;
    constexpr int kRight = 2;
    for (int i = 0; i < kGroups; ++i)
        DrawButton(cr, i, bx + (bw + gap) * (i % 2), by + (bh + gap * 0.6) * (i / 2), false, zh, k);
    const double rx = bx + (bw + gap) * (kRight % 2), ry = by + (bh + gap * 0.6) * (kRight / 2);
    RoundedRect(cr, rx + (kFaceX - 3) * k, ry + (kFaceY - 3) * k, (kFaceW + 6) * k, (kFaceH + 6) * k, 11);
    OutlinedStroke(cr, 3, kLeaf.Darker(0.05));
    DrawExplainPointer(cr, rx + bw * 0.66, ry + bh * 0.22);
}

}  // namespace

std::string BuildGame13(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 13";

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"看清出现的图片属于哪一类。",
                                      "马上点击它的类别：水果、动物、交通工具或衣服。",
                                      "每张图片只有2.5秒，级别越高，时间越短。"}
           : std::vector<std::string>{"A picture appears: a fruit, an animal, a vehicle or clothes.",
                                      "Click the button of its group at once.",
                                      "Each picture gives you 2.5 seconds, and less at higher levels."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double) { Diagram(cr, x, y, w, zh); };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    const Image field = DitherTo5Bits(Playfield(zh));
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    const Image sheet = DitherTo5Bits(Sheet());
    g.Pack.AddPictureAndMask("m0.bmp", "m1.bmp", sheet);
    const Image buttons = ButtonSheet(field, zh);
    g.Pack.AddBmp("font.bmp", buttons);

    g.Out.Show(group, "bot0.bmp + m0.bmp + font.bmp (as played, a button lit)",
               Preview(field, sheet, buttons, 1, 3, 1));
    g.Out.Show(group, "m0.bmp: fruit, animals, vehicles, clothes", OnChecker(sheet));
    g.Out.Show(group, "font.bmp", buttons);
    return {};
}

}  // namespace tessaly::mkcontent
