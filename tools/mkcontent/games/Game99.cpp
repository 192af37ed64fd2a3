// The age test's pack (game 99): the 26 marks and their mask, the age screen, the masks of its big
// digits, the title tab and the title text. Every size follows from where the game draws it; the
// comment beside each says how.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// char0.bmp / char1.bmp: 26 cells of 48 x 48 side by side, cell i centred on the mark's place
// (drawn at the place minus 24); the click square is the same 48 x 48, so the disc fills it.
constexpr int kMarks = 26, kCell = 48;
// agenum.bmp: ten digit masks of 132 x 156 side by side; the tens are seen at (160, 212), the
// units at (316, 212), so the two windows behind them on the age screen are fixed by that.
constexpr int kDigitW = 132, kDigitH = 156;
constexpr int kTensX = 160, kUnitsX = 316, kDigitsY = 212;
// tit0.bmp / tit1.bmp: drawn with edges (0, 0, 60, 360) at (0, 0) over the header during play and
// at (360, 12) on the age screen.
constexpr int kTabW = 360, kTabH = 60;
constexpr int kAgeTabX = 360, kAgeTabY = 12;
// txt0.bmp / txt1.bmp: drawn with edges (0, 0, 32, 568) at (52, 80) onto the half-white band at
// y 60..135. The mark to find is drawn over it at x 248..295, y 74..121: columns 196..243 of the
// text stay free for it.
constexpr int kTextW = 568, kTextH = 32, kTextX = 52, kTextY = 80;
constexpr int kFindX = 248, kFindY = 74;
constexpr int kSlotLeft = kFindX - kTextX, kSlotRight = kSlotLeft + kCell;

const Colour kAgeTint = kTeal;

Colour MarkColour(int i) {
    const Colour colours[] = {kCoral, kSun, kLeaf, kTeal, kSky, kPlum};
    return colours[i % 6];
}

// One mark: a lit disc in the house outline with its number, white on an ink rim.
void MarkDisc(cairo_t* cr, double cx, double cy, double r, int i) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    LitFill(cr, cx - r, cy - r, 2 * r, 2 * r, MarkColour(i), 0.3);
    Outline(cr);
    cairo_arc(cr, cx, cy, r - 4, kPi * 1.1, kPi * 1.45);
    SetColour(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const std::string n = std::to_string(i + 1);
    const Font font{r * (n.size() > 1 ? 0.98 : 1.1), true};
    TextExtent e = MeasureText(cr, n, font);
    TextPath(cr, n, font, cx - e.InkX - e.InkW / 2, cy - e.InkY - e.InkH / 2);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A mark with its shadow drawn into a larger picture.
void DrawMark(cairo_t* cr, double cx, double cy, double r, int i, double alpha = 1.0) {
    const int size = static_cast<int>(2 * r) + 16;
    Canvas one(size, size);
    MarkDisc(one.Cr(), size / 2.0, size / 2.0, r, i);
    DrawImage(cr, WithShadow(one.ToImage(), 1.0), cx - size / 2.0, cy - size / 2.0, alpha);
}

Image MarkStrip() {
    Canvas c(kCell * kMarks, kCell);
    for (int i = 0; i < kMarks; ++i)
        MarkDisc(c.Cr(), kCell * i + 23.5, 23, 19.5, i);
    // The shadow stays inside each cell: the disc leaves room for it below and to the right.
    return WithShadow(c.ToImage(), 1.0);
}

// A small stopwatch: time is what the test measures.
void Stopwatch(cairo_t* cr, double cx, double cy, double r, double hand) {
    RoundedRect(cr, cx - r * 0.16, cy - r * 1.32, r * 0.32, r * 0.26, r * 0.06);
    LitFill(cr, cx - r * 0.16, cy - r * 1.32, r * 0.32, r * 0.26, kSlate);
    Outline(cr);
    cairo_rectangle(cr, cx - r * 0.07, cy - r * 1.1, r * 0.14, r * 0.16);
    SetColour(cr, kSlate);
    cairo_fill_preserve(cr);
    Outline(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, side * 0.78);
        RoundedRect(cr, -r * 0.09, -r * 1.2, r * 0.18, r * 0.2, r * 0.05);
        cairo_restore(cr);
        LitFill(cr, cx - r, cy - r * 1.2, 2 * r, r, kSlate);
        Outline(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    LitFill(cr, cx - r, cy - r, 2 * r, 2 * r, kAgeTint, 0.3);
    Outline(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    LitFill(cr, cx - r, cy - r, 2 * r, 2 * r, kPaper, 0.15);
    Outline(cr, 1.5);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        const double r0 = r * (k % 3 == 0 ? 0.6 : 0.68), r1 = r * 0.74;
        cairo_move_to(cr, cx + r0 * std::sin(a), cy - r0 * std::cos(a));
        cairo_line_to(cr, cx + r1 * std::sin(a), cy - r1 * std::cos(a));
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, std::max(1.2, r * 0.04));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The part of the minute already gone, lightly filled.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r * 0.56, -kPi / 2, -kPi / 2 + hand);
    cairo_close_path(cr);
    SetColour(cr, kSun, 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.62 * std::sin(hand), cy - r * 0.62 * std::cos(hand));
    SetColour(cr, kCoral.Darker(0.1));
    cairo_set_line_width(cr, std::max(2.0, r * 0.07));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, std::max(2.5, r * 0.08), 0, 2 * kPi);
    SetColour(cr, kInk);
    cairo_fill(cr);
}

// tit0.bmp and tit1.bmp: a plate with the game's name and the stopwatch, in the header's left part
// during play (where no result icons are drawn) and at the top right of the age screen.
Image TitleTab(const std::string& name, Edition ed) {
    Canvas c(kTabW, kTabH);
    cairo_t* cr = c.Cr();
    Canvas plate(kTabW, kTabH);
    RoundedRect(plate.Cr(), 8, 8, 336, 44, 22);
    cairo_fill(plate.Cr());
    DrawImage(cr, Shadow(plate.ToImage(), 1.5), 0, 0);
    RoundedRect(cr, 8, 8, 336, 44, 22);
    LitFill(cr, 8, 8, 336, 44, kAgeTint, 0.3);
    Outline(cr);
    cairo_arc(cr, 32, 30, 17, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    Stopwatch(cr, 32, 31.5, 11, 2.2);
    Font font = FitFont(cr, name, Font{ed == Edition::Chinese ? 26.0 : 24.0, true, ed}, 270);
    TextExtent e = MeasureText(cr, name, font);
    const double x = 62, y = 30 - e.InkY - e.InkH / 2;
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawText(cr, name, font, x + 1.5, y + 1.5);
    SetColour(cr, {1, 1, 1});
    DrawText(cr, name, font, x, y);
    return c.ToImage();
}

// txt0.bmp and txt1.bmp: "click next [mark] and go on" around the free slot.
Image TitleText(const std::string& before, const std::string& after, Edition ed) {
    Canvas c(kTextW, kTextH);
    cairo_t* cr = c.Cr();
    auto halo = [&](const std::string& text, const Font& font, double x) {
        TextExtent e = MeasureText(cr, text, font);
        TextPath(cr, text, font, x, kTextH / 2.0 - e.InkY - e.InkH / 2);
        SetColour(cr, {1, 1, 1}, 0.85);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, kInk);
        cairo_fill(cr);
    };
    const Font base{ed == Edition::Chinese ? 22.0 : 21.0, true, ed};
    Font left = FitFont(cr, before, base, kSlotLeft - 34);
    halo(before, left, kSlotLeft - 26 - MeasureText(cr, before, left).Width);
    // A chevron pointing at the mark.
    cairo_move_to(cr, kSlotLeft - 17, 9);
    cairo_line_to(cr, kSlotLeft - 8, 16);
    cairo_line_to(cr, kSlotLeft - 17, 23);
    SetColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, kCoral.Darker(0.1));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    Font right = FitFont(cr, after, Font{base.Size - 2, false, ed}, kTextW - kSlotRight - 14);
    halo(after, right, kSlotRight + 12);
    return c.ToImage();
}

Image DigitMasks() {
    Canvas c(kDigitW * 10, kDigitH);
    cairo_t* cr = c.Cr();
    // The largest bold figures that keep a margin in every cell.
    Font font{200, true};
    auto fits = [&](const Font& f) {
        for (int d = 0; d < 10; ++d) {
            TextExtent e = MeasureText(cr, std::to_string(d), f);
            if (e.InkW > kDigitW - 18 || e.InkH > kDigitH - 22) return false;
        }
        return true;
    };
    while (font.Size > 20 && !fits(font))
        font.Size -= 2;
    const TextExtent zero = MeasureText(cr, "0", font);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int d = 0; d < 10; ++d) {
        TextExtent e = MeasureText(cr, std::to_string(d), font);
        // Centred across, all on the same baseline as the 0.
        DrawText(cr, std::to_string(d), font, kDigitW * d + kDigitW / 2.0 - e.InkX - e.InkW / 2,
                 kDigitH / 2.0 - zero.InkY - zero.InkH / 2);
    }
    return MaskBand(c.ToImage());
}

// agecol.bmp: the colour the game lays through agenum.bmp, the same ten cells: each figure a deep
// ink that is lighter at the top, as on a lit drum, cut across the middle by the hinge line of the
// drum's two halves (where the window behind it has its own).
constexpr double kHinge = kDigitH / 2.0;
Image DigitColours() {
    Canvas c(kDigitW * 10, kDigitH);
    cairo_t* cr = c.Cr();
    const Colour top = kInk.Mix(kAgeTint, 0.3).Lighter(0.12), bottom = kInk.Darker(0.2);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, kDigitH);
    cairo_pattern_add_color_stop_rgb(fill, 0.12, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, kInk.R, kInk.G, kInk.B);
    cairo_pattern_add_color_stop_rgb(fill, 0.88, bottom.R, bottom.G, bottom.B);
    cairo_rectangle(cr, 0, 0, kDigitW * 10, kDigitH);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_rectangle(cr, 0, kHinge - 1.5, kDigitW * 10, 1.5);
    SetColour(cr, kInk.Darker(0.6));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kHinge, kDigitW * 10, 1.5);
    SetColour(cr, kInk.Lighter(0.35));
    cairo_fill(cr);
    return DitherTo5Bits(c.ToImage());
}

struct AgeWords {
    std::string Heading, Years, Note, Hint;
};

// ageback.bmp: the whole age screen behind the two rolling digits (agecol.bmp through agenum.bmp) and
// the title tab. While the digits roll the game shows it faded over white.
Image AgeBack(const AgeWords& w, Edition ed) {
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 720, 540);
    LitFill(cr, 0, 0, 720, 540, kPaper, 0.5);
    cairo_new_path(cr);
    SetColour(cr, kAgeTint, 0.10);
    for (int y = 110; y < 540; y += 24) {
        for (int x = 24; x < 720; x += 24)
            cairo_arc(cr, x, y, 1.3, 0, 2 * kPi), cairo_new_sub_path(cr);
    }
    cairo_fill(cr);
    // Heading ribbon; the title tab lands on its right part.
    cairo_rectangle(cr, 0, 0, 720, 84);
    LitFill(cr, 0, 0, 720, 84, kAgeTint, 0.25);
    cairo_new_path(cr);
    SetColour(cr, kInk, 0.18);
    cairo_rectangle(cr, 0, 84, 720, 3);
    cairo_fill(cr);
    Font heading = FitFont(cr, w.Heading, Font{ed == Edition::Chinese ? 36.0 : 34.0, true, ed}, 300);
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawText(cr, w.Heading, heading, 37, 19);
    SetColour(cr, {1, 1, 1});
    DrawText(cr, w.Heading, heading, 35, 17);

    // The display: a cream panel with two drum windows exactly behind the digits, and the unit.
    const double px = 116, py = 180, pw = 488, ph = 220;
    Canvas panel(720, 540);
    RoundedRect(panel.Cr(), px, py, pw, ph, 22);
    cairo_fill(panel.Cr());
    DrawImage(cr, Shadow(panel.ToImage(), 4, 3, 5, 0.3), 0, 0);
    RoundedRect(cr, px, py, pw, ph, 22);
    LitFill(cr, px, py, pw, ph, kCream, 0.25);
    Outline(cr);
    for (int x : {kTensX, kUnitsX}) {
        const double wx = x - 8, wy = kDigitsY - 14, ww = kDigitW + 16, wh = kDigitH + 28;
        RoundedRect(cr, wx, wy, ww, wh, 14);
        cairo_pattern_t* drum = cairo_pattern_create_linear(0, wy, 0, wy + wh);
        const Colour edge = kCream.Darker(0.12), mid = Colour{1, 1, 1};
        cairo_pattern_add_color_stop_rgb(drum, 0, edge.R, edge.G, edge.B);
        cairo_pattern_add_color_stop_rgb(drum, 0.22, mid.R, mid.G, mid.B);
        cairo_pattern_add_color_stop_rgb(drum, 0.78, mid.R, mid.G, mid.B);
        cairo_pattern_add_color_stop_rgb(drum, 1, edge.R, edge.G, edge.B);
        cairo_set_source(cr, drum);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(drum);
        Outline(cr);
        // The hinge between the drum's halves, level with the one across the figures.
        cairo_rectangle(cr, wx + 1, kDigitsY + kHinge - 1.5, ww - 2, 1.5);
        SetColour(cr, kInk, 0.22);
        cairo_fill(cr);
        cairo_rectangle(cr, wx + 1, kDigitsY + kHinge, ww - 2, 1.5);
        SetColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    const double unitsRight = kUnitsX + kDigitW + 8;
    Font years =
        FitFont(cr, w.Years, Font{ed == Edition::Chinese ? 44.0 : 34.0, true, ed}, px + pw - unitsRight - 24);
    TextExtent ye = MeasureText(cr, w.Years, years);
    SetColour(cr, kInk);
    DrawText(cr, w.Years, years, unitsRight + (px + pw - unitsRight - ye.Width) / 2,
             kDigitsY + kDigitH - 10 - ye.InkY - ye.InkH);
    Stopwatch(cr, unitsRight + (px + pw - unitsRight) / 2, kDigitsY + 46, 30, 4.1);
    // A few marks in the margins, as on the board.
    const double margin[][3] = {{58, 150, 0},   {84, 262, 1},   {50, 360, 2},
                                {664, 160, 23}, {640, 268, 24}, {670, 372, 25}};
    for (const auto& m : margin)
        DrawMark(cr, m[0], m[1], 21, static_cast<int>(m[2]));
    Font note = FitFont(cr, w.Note, Font{ed == Edition::Chinese ? 19.0 : 18.0, false, ed}, 640);
    TextExtent ne = MeasureText(cr, w.Note, note);
    SetColour(cr, kInk);
    DrawText(cr, w.Note, note, 360 - ne.Width / 2, 420);
    Font hint{15, false, ed};
    TextExtent he = MeasureText(cr, w.Hint, hint);
    const double hy = 484;
    SetColour(cr, kSlate);
    DrawText(cr, w.Hint, hint, 360 - he.Width / 2, hy);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 360 + side * (he.Width / 2 + 16), hy + he.Height / 2, 3, 0, 2 * kPi);
        SetColour(cr, kAgeTint);
        cairo_fill(cr);
    }
    return DitherTo5Bits(Flatten(c.ToImage(), kPaper.Argb()));
}

// The explanation's diagram: scattered marks, the path of the first clicks, the pointer on the
// next one, and the time turning into an age.
void Diagram(cairo_t* cr, double x, double y, double w, double, const std::string& years, Edition ed) {
    const double pos[][2] = {{0.22, 0.17}, {0.63, 0.12}, {0.42, 0.36}, {0.82, 0.33},
                             {0.16, 0.5},  {0.6, 0.55},  {0.34, 0.68}, {0.85, 0.66}};
    auto at = [&](int i) { return std::pair<double, double>{x + w * pos[i][0], y + 22 + 250 * pos[i][1]}; };
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double dash[] = {2, 7};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, kSlate);
    for (int i = 0; i < 3; ++i) {
        auto [x0, y0] = at(i);
        auto [x1, y1] = at(i + 1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 8; ++i) {
        auto [cx, cy] = at(i);
        DrawMark(cr, cx, cy, 19, i, i < 3 ? 0.55 : 1.0);
    }
    // The pointer on mark 4.
    auto [px, py] = at(3);
    px += 6, py += 8;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px, py + 26);
    cairo_line_to(cr, px + 7, py + 20);
    cairo_line_to(cr, px + 12, py + 31);
    cairo_line_to(cr, px + 17, py + 29);
    cairo_line_to(cr, px + 12, py + 18);
    cairo_line_to(cr, px + 21, py + 18);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr);
    // Time becomes an age.
    const double by = y + 250;
    cairo_move_to(cr, x + 14, by - 8);
    cairo_line_to(cr, x + w - 14, by - 8);
    SetColour(cr, kInk, 0.12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const std::string age = "34";
    Font big{30, true, ed};
    Font unit{ed == Edition::Chinese ? 18.0 : 15.0, true, ed};
    TextExtent ae = MeasureText(cr, age, big), ue = MeasureText(cr, years, unit);
    const double bw = ae.Width + ue.Width + 28;
    // Stopwatch, arrow and badge, centred as a row.
    const double x0 = x + (w - (32 + 18 + 47 + 14 + bw)) / 2;
    Stopwatch(cr, x0 + 16, by + 22, 16, 3.6);
    const double ax = x0 + 32 + 18;
    cairo_move_to(cr, ax, by + 22);
    cairo_line_to(cr, ax + 36, by + 22);
    OutlinedStroke(cr, 3, kSun);
    cairo_move_to(cr, ax + 36, by + 13);
    cairo_line_to(cr, ax + 47, by + 22);
    cairo_line_to(cr, ax + 36, by + 31);
    OutlinedStroke(cr, 3, kSun);
    const double bx = ax + 47 + 14;
    RoundedRect(cr, bx, by + 2, bw, 40, 12);
    LitFill(cr, bx, by + 2, bw, 40, kCream, 0.2);
    Outline(cr);
    SetColour(cr, kInk);
    DrawText(cr, age, big, bx + 10, by + 22 - ae.InkY - ae.InkH / 2);
    DrawText(cr, years, unit, bx + 16 + ae.Width, by + 22 + ae.InkH / 2 - ue.InkY - ue.InkH);
}

}  // namespace

std::string BuildGame99(GamePackContext& g) {
    const Edition ed = g.Ctx.Ed.Id;
    const bool zh = g.Zh();
    const std::string name = zh ? "脑龄测试" : "Age Test";
    g.Pack.SetText(1, name);
    auto words = PictureWords(g.Ctx.ContentDir, ed);
    if (!words.count("result_hint")) return "text/pictures.tsv lacks result_hint";
    const AgeWords age{zh ? "你的脑龄" : "Your brain age", zh ? "岁" : "years",
                       zh ? "点得越快，脑龄越年轻：最年轻是20岁。"
                          : "The quicker your clicks, the younger your brain: 20 is the youngest.",
                       words["result_hint"]};

    ExplainLayout layout;
    layout.Name = name;
    layout.Category = -1;  // the age test belongs to no category
    layout.Rule = zh ? std::vector<std::string>{"按从1到26的顺序点击数字圆片。",
                                              "每点对一个，所有圆片都会移到新的位置。",
                                              "用的时间换算成脑龄：越快，脑龄越年轻。"}
                   : std::vector<std::string>{"Click the numbered discs in order, from 1 to 26.",
                                              "After each right click, all the discs move to new places.",
                                              "Your time becomes an age: the faster, the younger."};
    layout.Diagram = [&](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, age.Years, ed);
    };
    Image explain = DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);
    g.Out.Show("game 99", "Explain.bmp", explain);

    Image marks = MarkStrip();
    g.Pack.AddPictureAndMask("char0.bmp", "char1.bmp", marks);
    g.Out.Show("game 99", "char0.bmp + char1.bmp", OnChecker(marks));

    Image back = AgeBack(age, ed);
    g.Pack.AddBmp("ageback.bmp", back);
    g.Out.Show("game 99", "ageback.bmp", back);

    Image digits = DigitMasks();
    g.Pack.AddBmp("agenum.bmp", digits);
    g.Out.Show("game 99", "agenum.bmp", digits);
    const Image colours = DigitColours();
    g.Pack.AddBmp("agecol.bmp", colours);
    g.Out.Show("game 99", "agecol.bmp", colours);

    Image tab = TitleTab(name, ed);
    g.Pack.AddPictureAndMask("tit0.bmp", "tit1.bmp", tab);
    g.Out.Show("game 99", "tit0.bmp + tit1.bmp", OnChecker(tab));

    Image text = TitleText(zh ? "请点击" : "Click next",
                           zh ? "一直点到26，越快越好！" : "and go on up to 26, quickly!", ed);
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", text);
    g.Out.Show("game 99", "txt0.bmp + txt1.bmp", OnChecker(text));

    // The age screen as the game shows it once the digits stop, for a look at the layout.
    Image screen = back;
    auto through = [&](const Image& mask, int left, int w, int h, int x, int y) {
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                const int sx = x + xx, sy = y + yy;
                if (sx < 0 || sy < 0 || sx >= 720 || sy >= 540) continue;
                const int a = std::clamp(static_cast<int>(R(mask.At(left + xx, yy))), 0, 255);
                const uint32_t colour = colours.At(left + xx, yy);
                screen.At(sx, sy) =
                    Over((colour & 0xFFFFFFu) | (static_cast<uint32_t>(a) << 24), screen.At(sx, sy));
            }
        }
    };
    through(digits, kDigitW * 3, kDigitW, kDigitH, kTensX, kDigitsY);
    through(digits, kDigitW * 4, kDigitW, kDigitH, kUnitsX, kDigitsY);
    Blend(screen, tab, kAgeTabX, kAgeTabY);
    g.Out.Show("0 screens", "age screen (34)", screen);
    return {};
}

}  // namespace tessaly::mkcontent
