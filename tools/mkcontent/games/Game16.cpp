// game16.zip, the quick sum: numbers on dark discs and four sums to choose from. Every size comes
// from where the game draws:
//
//   bot0/bot1    228 x 444   the panel, burned into the scene background at (492, 62); the four sums
//                            are numbers in the hit boxes 525..592 + 96c, 208..276 + 89r, as in the
//                            arithmetic game, so the panel holds the same tray of keys
//   bk.bmp       60 x 60     the disc's mask; the game fills the disc with (0, 45, 77) itself and
//                            lays it 15 left of and 5 below the number's text origin
//   bd0/bd1      412 x 394   the tray under the discs, burned in at (50, 108)
//   txt0/txt1    308 x 32    the title strip, burned in at (100, 70)
//   GameDate.cfg 720 bytes   the text origins of the numbers: 32-bit (x, y) of number i in layout L
//                            at byte 4 (L + 9i + 90c), layout L showing L + 2 numbers
//
// The numbers are one digit in font 0 at height 64, whose ink lies 2..28 right of and 16..50 below
// the text origin: centred on the disc (15, 35 from the origin), 2 pixels high. The discs lie on
// the tray, below the title strip and left of the panel, centred on (254, 305).
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "mkcontent/games/ArithmeticBoard.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent {

using namespace palette;
namespace ar = arithmetic;

namespace {

constexpr int kPanelX = 492, kPanelY = 62, kPanelW = 228, kPanelH = 444;
constexpr int kDisc = 60;
constexpr int kTitleW = 308, kTitleH = 32;
constexpr int kLayouts = 9, kMaxNumbers = 10;
// The game's colours: the disc fill and the numbers with their shadow.
const Colour kDiscFill = Colour::Hex(0x002D4D);
const Colour kDigit = ar::GameColour(0x69EFFF), kDigitShadow = ar::GameColour(0x646464);

// Disc centres of each layout (2 to 10 numbers), row by row (a row's y, then its discs' x), as
// figures that are quick to take in: a pair, a triangle, a square, the five of a die, two rows, a
// ring round a centre, rows of three, two and three, a square of nine and the ten pins.
struct Row {
    int Y;
    std::vector<int> X;
};
const std::array<std::vector<Row>, kLayouts> kLayoutRows = {{
    {{305, {199, 309}}},
    {{250, {254}}, {354, {194, 314}}},
    {{250, {199, 309}}, {360, {199, 309}}},
    {{240, {189, 319}}, {305, {254}}, {370, {189, 319}}},
    {{255, {154, 254, 354}}, {355, {154, 254, 354}}},
    {{210, {199, 309}}, {305, {144, 254, 364}}, {400, {199, 309}}},
    {{200, {154, 254, 354}}, {305, {204, 304}}, {410, {154, 254, 354}}},
    {{200, {149, 254, 359}}, {305, {149, 254, 359}}, {410, {149, 254, 359}}},
    {{175, {104, 204, 304, 404}}, {262, {154, 254, 354}}, {349, {204, 304}}, {436, {254}}},
}};

std::vector<std::pair<int, int>> LayoutCentres(int layout) {
    std::vector<std::pair<int, int>> centres;
    for (const Row& row : kLayoutRows[layout]) {
        for (int x : row.X)
            centres.emplace_back(x, row.Y);
    }
    return centres;
}

// GameDate.cfg: the text origin is 15 left of and 35 above the disc's centre. Places a layout does
// not use hold 0.
DataFile PositionFile(CodePage cp) {
    DataFile f(cp);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kMaxNumbers; ++i) {
            for (int l = 0; l < kLayouts; ++l) {
                const auto layout = LayoutCentres(l);
                const bool used = i < static_cast<int>(layout.size());
                f.I32(!used ? 0 : c == 0 ? layout[i].first - 15 : layout[i].second - 35);
            }
        }
    }
    return f;
}

// bk.bmp: the disc, with a faint groove inside its rim where the stage shows through a little, and
// below and to the right of it a soft fall-off of the same dark colour that reads as its shadow
// on the stage.
constexpr double kDiscR = 27;
Image DiscMask() {
    Canvas shade(kDisc, kDisc);
    cairo_arc(shade.Cr(), 30 + 1.5, 30 + 2, kDiscR, 0, 2 * kPi);
    SetColour(shade.Cr(), {1, 1, 1}, 0.55);
    cairo_fill(shade.Cr());
    Image shadow = shade.ToImage();
    BoxBlur(shadow, 2);
    Canvas c(kDisc, kDisc);
    cairo_t* cr = c.Cr();
    DrawImage(cr, shadow, 0, 0);
    cairo_arc(cr, 30, 30, kDiscR, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, 30, 30, kDiscR - 2.2, 0, 2 * kPi);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    SetColour(cr, {0, 0, 0}, 0.28);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return c.ToImage();
}

// A disc as the game shows it, centred on (cx, cy) at radius r, with its number (none for 0).
void DrawDisc(cairo_t* cr, double cx, double cy, double r, int value, const Font& font) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, kDiscFill);
    cairo_fill(cr);
    if (value == 0) return;
    const std::string text = std::to_string(value);
    const double shadow = r / 15;
    SetColour(cr, kDigitShadow);
    DrawTextCentred(cr, text, font, cx + shadow, cy + shadow);
    SetColour(cr, kDigit);
    DrawTextCentred(cr, text, font, cx, cy);
}

// The sign above the keys: discs added up, and the question they pose. The discs stay blank: the
// sign stands for every question, whatever its numbers.
void SumSign(cairo_t* cr, double l, double t, double w, double h) {
    const auto [il, it, iw, ih] =
        ar::WoodenWell(cr, kPanelW, kPanelH, -kPanelX, -kPanelY, l, t, w, h, 18, 9, 11, 14);
    const double row = it + 26, step = 46, first = il + iw / 2 - step;
    for (int k = 0; k < 3; ++k) {
        DrawDisc(cr, first + step * k, row, 13.5, 0, Font{});
        // The light on the disc, where a number would stand.
        cairo_arc(cr, first + step * k, row, 9, kPi * 1.1, kPi * 1.45);
        SetColour(cr, {1, 1, 1}, 0.4);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 2; ++k) {
        ar::SignPath(cr, 0, first + step * k + step / 2, row, 4.5);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // "= ?" below them.
    const double qy = it + ih - 22, qx = il + iw / 2 + 14;
    cairo_move_to(cr, qx - 40, qy - 4), cairo_line_to(cr, qx - 26, qy - 4);
    cairo_move_to(cr, qx - 40, qy + 4), cairo_line_to(cr, qx - 26, qy + 4);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_arc(cr, qx, qy, 15, 0, 2 * kPi);
    LitFill(cr, qx - 15, qy - 15, 30, 30, kCoral, 0.3);
    Outline(cr);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, "?", Font{21, true}, qx, qy + 1);
}

// bot0.bmp / bot1.bmp: the panel as one drawing with transparency, 228 x 444: the tray of four keys
// for the sums with the sign behind it; the rest shows the stage.
Image DrawPanel() {
    using ar::kTrayB, ar::kTrayL, ar::kTrayR, ar::kTrayT, ar::kWood;
    Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kPanelX, -kPanelY);  // draw in screen pixels
    const double signL = 524, signR = 690, signT = 88, signB = 204;
    ar::DropShadow(cr, kPanelW, kPanelH, -kPanelX, -kPanelY, 3, [&](cairo_t* s) {
        RoundedRect(s, kTrayL, kTrayT, kTrayR - kTrayL, kTrayB - kTrayT, 16);
        RoundedRect(s, signL, signT, signR - signL, signB - signT, 18);
    });
    SumSign(cr, signL, signT, signR - signL, signB - signT);

    ar::KeyTray(cr, kPanelW, kPanelH, -kPanelX, -kPanelY, kTrayL, kTrayT, kTrayR, kTrayB, ar::KeyCentreX, ar::KeyCentreY);
    return c.ToImage();
}

// bd0.bmp / bd1.bmp: the tray the discs lie on, 412 x 394 at (50, 108): a wooden rim round a
// recessed cream ground, as round the keys, holding every layout's discs with room to spare.
constexpr int kTrayX = 50, kTrayY = 108, kTrayW = 412, kTrayH = 394;
Image DrawTray() {
    Canvas c(kTrayW, kTrayH);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -kTrayX, -kTrayY);  // draw in screen pixels
    const double l = kTrayX + 2, t = kTrayY + 2, w = kTrayW - 8, h = kTrayH - 9;
    ar::DropShadow(cr, kTrayW, kTrayH, -kTrayX, -kTrayY, 3,
                   [&](cairo_t* s) { RoundedRect(s, l, t, w, h, 16); });
    ar::WoodenWell(cr, kTrayW, kTrayH, -kTrayX, -kTrayY, l, t, w, h, 16, 8, 10);
    return c.ToImage();
}

// txt0.bmp / txt1.bmp: the task on a cream ribbon, with a small disc at its start that holds the
// sign of adding.
Image DrawTitleStrip(const std::string& text, Edition ed) {
    Canvas c(kTitleW, kTitleH);
    cairo_t* cr = c.Cr();
    const double l = 2, t = 1.5, w = kTitleW - 5, h = kTitleH - 5;
    ar::DropShadow(cr, kTitleW, kTitleH, 0, 0, 1.5, [&](cairo_t* s) { RoundedRect(s, l, t, w, h, h / 2); });
    RoundedRect(cr, l, t, w, h, h / 2);
    LitFill(cr, l, t, w, h, kPaper, 0.3);
    Outline(cr);
    const double cy = t + h / 2;
    const double dx = l + h / 2 + 1;
    DrawDisc(cr, dx, cy, h / 2 - 4, 0, Font{});
    ar::SignPath(cr, 0, dx, cy, 4.6);
    SetColour(cr, kDigit);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const Font font{ed == Edition::Chinese ? 17.0 : 16.0, true, ed};
    const TextExtent e = MeasureText(cr, text, font);
    const double left = l + h + 4, room = w - h - 4 - h / 2;
    SetColour(cr, kInk);
    DrawText(cr, text, font, left + (room - e.Width) / 2, cy - e.InkY - e.InkH / 2);
    return c.ToImage();
}

// The explanation diagram: five discs (four 4s and a 7) on their tray, and the tray of four sums
// with the right one ringed and clicked.
void DrawDiagram(cairo_t* cr, double x0, double y0, double w) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    const double fl = 22, ft = 12, fw = w - 44, fh = 138;
    ar::DropShadow(cr, 720, 540, x0, y0, 2, [&](cairo_t* s) { RoundedRect(s, fl, ft, fw, fh, 12); });
    ar::WoodenWell(cr, 720, 540, x0, y0, fl, ft, fw, fh, 12, 6, 8);  // the tray, as in the game
    const Font digits{27, true, Edition::Latin};
    const double cx = fl + fw / 2, cy = ft + fh / 2, d = 42;
    const std::array<std::pair<double, double>, 5> at = {
        {{-d, -d * 0.72}, {d, -d * 0.72}, {0, 0}, {-d, d * 0.72}, {d, d * 0.72}}};
    const int values[5] = {4, 4, 4, 7, 4};
    for (int i = 0; i < 5; ++i)
        DrawDisc(cr, cx + at[i].first * 1.35, cy + at[i].second, 22, values[i], digits);

    const std::array<int, 4> choices = {21, 23, 20, 25};
    const int right = 1;
    const double kw = 62, kh = 44, gap = 10, tl = w / 2 - kw - gap / 2 - 10, tt = 166;
    const double tw = 2 * kw + gap + 20, th = 2 * kh + gap + 24;
    ar::DropShadow(cr, 720, 540, x0, y0, 2, [&](cairo_t* s) { RoundedRect(s, tl, tt, tw, th, 10); });
    RoundedRect(cr, tl, tt, tw, th, 10);
    LitFill(cr, tl, tt, tw, th, ar::kWood, 0.3);
    Outline(cr);
    RoundedRect(cr, tl + 5, tt + 5, tw - 10, th - 10, 7);
    LitFill(cr, tl + 5, tt + 5, tw - 10, th - 10, kCream, 0.3);
    Outline(cr);
    for (int i = 0; i < 4; ++i) {
        const double kx = tl + 10 + (i % 2) * (kw + gap), ky = tt + 10 + (i / 2) * (kh + gap);
        ar::KeyCap(cr, kx, ky, kw, kh - 3, 3, 8);
        const Font f{24, true, Edition::Latin};
        const std::string v = std::to_string(choices[i]);
        SetColour(cr, ar::GameColour(0x646464));
        DrawTextCentred(cr, v, f, kx + kw / 2 + 1.5, ky + (kh - 3) / 2 + 1.5);
        SetColour(cr, ar::GameColour(0xABFEFF));
        DrawTextCentred(cr, v, f, kx + kw / 2, ky + (kh - 3) / 2);
        if (i == right) {
            RoundedRect(cr, kx - 5, ky - 5, kw + 10, kh + 10, 12);
            OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
        }
    }
    DrawExplainPointer(cr, tl + 10 + (right % 2) * (kw + gap) + kw * 0.8,
                       tt + 10 + (right / 2) * (kh + gap) + kh * 0.7);
    cairo_restore(cr);
}

// How the pack is seen in the game: the panel and the strip over a plain backdrop, and the ten
// numbers of the largest layout on their discs.
Image Preview(const Image& panel, const Image& strip, const Image& disc) {
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 720, 540);
    LitFill(cr, 0, 0, 720, 540, kSlate.Lighter(0.55), 0.3);
    DrawImage(cr, panel, kPanelX, kPanelY);
    DrawImage(cr, strip, 100, 70);
    Image tinted = disc;
    for (uint32_t& px : tinted.Pixels)
        px = (px & 0xFF000000u) | (kDiscFill.Argb() & 0x00FFFFFFu);
    const Font digits{46, true, Edition::Latin};
    const int values[kMaxNumbers] = {3, 3, 3, 8, 3, 3, 3, 3, 1, 3};
    for (int i = 0; i < kMaxNumbers; ++i) {
        const auto [cx, cy] = LayoutCentres(kLayouts - 1)[i];
        DrawImage(cr, tinted, cx - 30, cy - 30);
        const std::string text = std::to_string(values[i]);
        SetColour(cr, kDigitShadow);
        DrawTextCentred(cr, text, digits, cx + 2, cy + 1);
        SetColour(cr, kDigit);
        DrawTextCentred(cr, text, digits, cx, cy - 1);
    }
    return c.ToImage();
}

}  // namespace

std::string BuildGame16(GamePackContext& g) {
    for (int l = 0; l < kLayouts; ++l) {
        if (LayoutCentres(l).size() != static_cast<size_t>(l + 2))
            return "layout " + std::to_string(l) + " miscounted";
    }
    const bool zh = g.Zh();
    ExplainLayout ex;
    ex.Name = g.Name;
    ex.Category = g.Category;
    if (zh) {
        ex.Rule = {"圆片上的数大多相同。", "全部加起来，别漏了不同的数。", "在右边的四个数里点出总和。"};
    } else {
        ex.Rule = {"Most discs show the same number; a few may differ.",
                   "Add up all of them: count the discs, then mind the odd ones.",
                   "Click the sum among the four numbers on the right."};
    }
    ex.Diagram = [](cairo_t* cr, double x, double y, double w, double) { DrawDiagram(cr, x, y, w); };
    const Image explain = DitherTo5Bits(DrawExplain(ex, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);

    const Image panel = DitherTo5Bits(DrawPanel());
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", panel);
    const Image tray = DitherTo5Bits(DrawTray());
    g.Pack.AddPictureAndMask("bd0.bmp", "bd1.bmp", tray);
    const Image disc = DiscMask();
    g.Pack.AddBmp("bk.bmp", MaskBand(disc));
    const Image strip =
        DitherTo5Bits(DrawTitleStrip(zh ? "把所有圆片上的数加起来" : "Add up all the numbers", g.Ctx.Ed.Id));
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", strip);
    g.Pack.AddData("GameDate.cfg", PositionFile(g.Ctx.Ed.Cp));

    const std::string group = "7 game 16";
    g.Out.Show(group, "Explain.bmp", explain);
    g.Out.Show(group, "bot0.bmp through bot1.bmp", OnChecker(panel));
    g.Out.Show(group, "bd0.bmp through bd1.bmp", OnChecker(tray));
    g.Out.Show(group, "txt0.bmp through txt1.bmp", OnChecker(strip));
    g.Out.Show(group, "as played, ten numbers", Preview(panel, strip, disc));
    return {};
}

}  // namespace tessaly::mkcontent
