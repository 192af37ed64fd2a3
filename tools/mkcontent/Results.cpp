// The results screen's pictures: over0..2.bmp (backgrounds), bar.bmp and grade.bmp (masks the
// score colour is drawn through) and appr0..5.bmp (the appraisal stamps).
#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"
#include "mkcontent/Interface.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// The score digits are drawn from grade.bmp at x 413 + 50i + (150 - 50L) \ 2 (+3 for the shadow),
// y 135 + 4i (i = 1..L, L = 1..3 digits): 50 columns apart, so each glyph is 50 wide. With the
// first digit's top at y 132..139 and the bar at y 192, 50 rows keep the glyphs above it (the
// glyph itself leaves a few rows free at the bottom). Ten stacked: 50 x 500.
constexpr int kDigitW = 50, kDigitH = 50;
// bar.bmp: drawn at (484, 192) and its shadow at (487, 195). It underlines the digit group, which
// ends at x 613 for three digits: 132 columns reach x 616; 12 rows end above the stamp's top.
constexpr int kBarW = 132, kBarH = 12;
// The stamp is drawn at ((720 - w) \ 2 + 40, (540 - h) \ 2) at its final size. 160 x 160 puts
// it at (320, 190)..(480, 350): beside the score bar (which starts at x 484) and below the digits.
constexpr int kStampSize = 160;
constexpr int kStampX = (720 - kStampSize) / 2 + 40, kStampY = (540 - kStampSize) / 2;
// The card of the results pictures, on which the stamp lands.
constexpr double kCardX = 36, kCardY = 36, kCardW = 648, kCardH = 440;

struct Theme {
    Colour Tint;
    Colour Accent;
};

// 0: below 60 %, 1: 60..99 %, 2: 100 %.
Theme OverTheme(int n) {
    if (n == 0) return {kSky.Mix(kSlate, 0.35), kLeaf};
    if (n == 1) return {kTeal, kSun};
    return {kSun.Darker(0.05), kCoral};
}

void Seedling(cairo_t* cr, double cx, double cy) {
    // Pot.
    cairo_move_to(cr, cx - 42, cy + 10);
    cairo_line_to(cr, cx + 42, cy + 10);
    cairo_line_to(cr, cx + 32, cy + 80);
    cairo_line_to(cr, cx - 32, cy + 80);
    cairo_close_path(cr);
    LitFill(cr, cx - 42, cy + 10, 84, 70, kCoral.Mix(kSun, 0.3));
    Outline(cr);
    RoundedRect(cr, cx - 48, cy, 96, 18, 6);
    LitFill(cr, cx - 48, cy, 96, 18, kCoral.Mix(kSun, 0.45));
    Outline(cr);
    // Stem and two leaves.
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx, cy - 30, cx + 4, cy - 50, cx, cy - 80);
    OutlinedStroke(cr, 5, kLeaf.Darker(0.1));
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - (side < 0 ? 40 : 62));
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 18, -26, 48, -26, 58, -14);
        cairo_curve_to(cr, 46, 6, 20, 10, 0, 0);
        cairo_restore(cr);
        LitFill(cr, cx - 60, cy - 100, 120, 80, kLeaf);
        Outline(cr);
    }
}

void Medal(cairo_t* cr, double cx, double cy) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 8, cy - 20);
        cairo_line_to(cr, cx + side * 40, cy - 100);
        cairo_line_to(cr, cx + side * 14, cy - 100);
        cairo_line_to(cr, cx - side * 14, cy - 30);
        cairo_close_path(cr);
        LitFill(cr, cx - 40, cy - 100, 80, 80, side < 0 ? kSky : kCoral);
        Outline(cr);
    }
    cairo_arc(cr, cx, cy + 10, 52, 0, 2 * kPi);
    LitFill(cr, cx - 52, cy - 42, 104, 104, kSun, 0.35);
    Outline(cr);
    cairo_arc(cr, cx, cy + 10, 40, 0, 2 * kPi);
    SetColour(cr, kSun.Darker(0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    StarPath(cr, cx, cy + 12, 26, 0.45);
    LitFill(cr, cx - 26, cy - 14, 52, 52, {1, 1, 1}, 0.1);
    Outline(cr);
}

void Trophy(cairo_t* cr, double cx, double cy) {
    const Colour gold = kSun;
    for (int side : {-1, 1}) {  // handles
        cairo_arc(cr, cx + side * 52, cy - 52, 20, 0, 2 * kPi);
        OutlinedStroke(cr, 7, gold.Darker(0.05));
    }
    cairo_move_to(cr, cx - 58, cy - 86);
    cairo_line_to(cr, cx + 58, cy - 86);
    cairo_curve_to(cr, cx + 58, cy - 20, cx + 30, cy + 4, cx + 10, cy + 10);
    cairo_line_to(cr, cx - 10, cy + 10);
    cairo_curve_to(cr, cx - 30, cy + 4, cx - 58, cy - 20, cx - 58, cy - 86);
    cairo_close_path(cr);
    LitFill(cr, cx - 58, cy - 86, 116, 96, gold, 0.4);
    Outline(cr);
    cairo_rectangle(cr, cx - 9, cy + 10, 18, 26);
    LitFill(cr, cx - 9, cy + 10, 18, 26, gold.Darker(0.1));
    Outline(cr);
    RoundedRect(cr, cx - 44, cy + 36, 88, 24, 6);
    LitFill(cr, cx - 44, cy + 36, 88, 24, kCoral.Mix(kPlum, 0.4));
    Outline(cr);
    StarPath(cr, cx, cy - 46, 20, 0.45);
    SetColour(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 40, cy - 76);
    cairo_curve_to(cr, cx - 40, cy - 40, cx - 26, cy - 20, cx - 18, cy - 14);
    SetColour(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

Image Over(int n, const std::map<std::string, std::string>& words, Edition ed) {
    Theme t = OverTheme(n);
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 720, 540);
    LitFill(cr, 0, 0, 720, 540, t.Tint, 0.3);
    cairo_new_path(cr);
    // Soft circles of light, larger towards the top left.
    const double spots[][3] = {{90, 60, 120}, {640, 110, 90}, {560, 500, 140}, {40, 470, 80}, {360, 20, 60}};
    for (const auto& s : spots) {
        cairo_arc(cr, s[0], s[1], s[2], 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.10);
        cairo_fill(cr);
    }
    if (n == 2) {  // confetti for a perfect round
        const Colour bits[] = {kCoral, kSky, kLeaf, kPlum, kPaper};
        uint32_t seed = 12345;
        auto next = [&seed](double range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1u << 24) * range;
        };
        for (int i = 0; i < 70; ++i) {
            double x = next(720), y = next(540);
            if (x > kCardX - 6 && x < kCardX + kCardW + 6 && y > kCardY - 6 && y < kCardY + kCardH + 6)
                continue;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * 0.7);
            RoundedRect(cr, -5, -2.5, 10, 5, 2);
            cairo_restore(cr);
            SetColour(cr, bits[i % 5]);
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
        }
    }
    // The card.
    Canvas card(720, 540);
    RoundedRect(card.Cr(), kCardX, kCardY, kCardW, kCardH, 18);
    cairo_fill(card.Cr());
    DrawImage(cr, Shadow(card.ToImage(), 4, 3, 5, 0.35), 0, 0);
    RoundedRect(cr, kCardX, kCardY, kCardW, kCardH, 18);
    LitFill(cr, kCardX, kCardY, kCardW, kCardH, kPaper, 0.25);
    Outline(cr);
    // Heading and message.
    Font heading{30, true, ed};
    SetColour(cr, kInk);
    DrawText(cr, words.at("result"), heading, 70, 56);
    SetColour(cr, t.Tint.Darker(0.35));
    Font message = FitFont(cr, words.at("over" + std::to_string(n)), Font{18, false, ed}, 340);
    DrawText(cr, words.at("over" + std::to_string(n)), message, 72, 100);
    // The score plate behind the digits (x 460..613, y 132..197) and the bar (484..619, 192..207).
    RoundedRect(cr, 438, 112, 212, 112, 16);
    LitFill(cr, 438, 112, 212, 112, kCream, 0.2);
    Outline(cr);
    Font label{14, true, ed};
    TextExtent le = MeasureText(cr, words.at("score"), label);
    RoundedRect(cr, 544 - le.Width / 2 - 12, 100, le.Width + 24, 24, 12);
    LitFill(cr, 520, 100, 48, 24, t.Tint, 0.25);
    Outline(cr);
    SetColour(cr, {1, 1, 1});
    DrawText(cr, words.at("score"), label, 544 - le.Width / 2, 100 + (24 - le.Height) / 2);
    // A picture for the outcome at the left, clear of the stamp (x 320..480).
    if (n == 0) {
        Seedling(cr, 170, 300);
    } else if (n == 1) {
        Medal(cr, 170, 290);
    } else {
        Trophy(cr, 170, 300);
    }
    // The hint at the bottom of the card.
    Font hint{15, false, ed};
    TextExtent he = MeasureText(cr, words.at("result_hint"), hint);
    SetColour(cr, kSlate);
    DrawText(cr, words.at("result_hint"), hint, 360 - he.Width / 2, kCardY + kCardH - 40);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 360 + side * (he.Width / 2 + 16), kCardY + kCardH - 40 + he.Height / 2, 3, 0, 2 * kPi);
        SetColour(cr, t.Tint);
        cairo_fill(cr);
    }
    return c.ToImage();
}

Image ScoreBarMask() {
    Canvas c(kBarW, kBarH);
    RoundedRect(c.Cr(), 0.5, 0.5, kBarW - 1, kBarH - 1, (kBarH - 1) / 2.0);
    cairo_set_source_rgb(c.Cr(), 1, 1, 1);
    cairo_fill(c.Cr());
    return MaskBand(c.ToImage());
}

Image GradeDigitsMask() {
    Canvas c(kDigitW, kDigitH * 10);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    const Font font{60, true};
    for (int d = 0; d < 10; ++d) {
        TextExtent e = MeasureText(cr, std::to_string(d), font);
        // Centred across, sitting 4 rows above the frame's bottom.
        DrawText(cr, std::to_string(d), font, kDigitW / 2.0 - e.InkX - e.InkW / 2,
                 d * kDigitH + kDigitH - 4 - e.InkY - e.InkH);
    }
    return MaskBand(c.ToImage());
}

Colour StampColour(int g) {
    const Colour c[] = {kSlate, kSky.Darker(0.1), kTeal.Darker(0.05), kLeaf.Darker(0.15), kPlum, kCoral};
    return c[g];
}

Image Stamp(int g, const std::string& word, Edition ed) {
    const double s = kStampSize, cx = s / 2, cy = s / 2;
    Canvas c(kStampSize, kStampSize);
    cairo_t* cr = c.Cr();
    const Colour col = StampColour(g);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.2);
    cairo_translate(cr, -cx, -cy);
    cairo_arc(cr, cx, cy, 74, 0, 2 * kPi);
    LitFill(cr, cx - 74, cy - 74, 148, 148, col.Lighter(0.82), 0.15);
    Outline(cr);
    cairo_arc(cr, cx, cy, 66, 0, 2 * kPi);
    SetColour(cr, col);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 57, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Stars: one per grade step above the first, at least one.
    int stars = std::max(1, g);
    for (int i = 0; i < stars; ++i) {
        double a = -kPi / 2 + (i - (stars - 1) / 2.0) * 0.36;
        StarPath(cr, cx + 43 * std::cos(a), cy + 43 * std::sin(a), 7, 0.45);
        SetColour(cr, g == 5 ? kSun : col);
        cairo_fill_preserve(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - 34, cy + 34);
    cairo_line_to(cr, cx + 34, cy + 34);
    SetColour(cr, col);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Font font = FitFont(cr, word, Font{ed == Edition::Chinese ? 40.0 : 27.0, true, ed}, 96);
    SetColour(cr, col.Darker(0.25));
    DrawTextCentred(cr, word, font, cx, cy + 4);
    return c.ToImage();
}

}  // namespace

std::string MakeResultPictures(const Context& ctx, Bundle& out) {
    const std::string g = "3 results";
    auto words = PictureWords(ctx.ContentDir, ctx.Ed.Id);
    for (const char* k : {"result", "score", "result_hint", "over0", "over1", "over2"}) {
        if (!words.count(k)) return std::string("text/pictures.tsv lacks ") + k;
    }
    Image overs[3];
    for (int n = 0; n < 3; ++n) {
        overs[n] = Over(n, words, ctx.Ed.Id);
        out.Add("pic/over" + std::to_string(n) + ".bmp", EncodeBmp(overs[n]));
        out.Show(g, "over" + std::to_string(n) + ".bmp", overs[n]);
    }
    Image bar = ScoreBarMask();
    out.Add("pic/bar.bmp", EncodeBmp(bar));
    out.Show(g, "bar.bmp", bar);
    Image digits = GradeDigitsMask();
    out.Add("pic/grade.bmp", EncodeBmp(digits));
    out.Show(g, "grade.bmp", digits);
    for (int grade = 0; grade < 6; ++grade) {
        const std::string key = "appr" + std::to_string(grade);
        if (!words.count(key)) return "text/pictures.tsv lacks " + key;
        // Grades 1..4 are shown on over1, grade 0 on over0 and grade 5 on over2; the stamp lands
        // on the card's paper there.
        Image keyed = Keyed(Stamp(grade, words[key], ctx.Ed.Id), kPaper.Argb());
        out.Add("pic/" + key + ".bmp", EncodeBmp(keyed));
        out.Show(g, key + ".bmp", KeyedOnChecker(keyed));
    }
    // The composed screen as the program draws it, for a look at the layout: 85 %, grade 3.
    Image screen = overs[1];
    auto drawThrough = [&](const Image& mask, int top, int h, int x, int y, uint32_t colour) {
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < mask.Width; ++xx) {
                int a = R(mask.At(xx, top + yy));
                int px = x + xx, py = y + yy;
                if (px < 0 || py < 0 || px >= 720 || py >= 540) continue;
                screen.At(px, py) = Over((colour & 0xFFFFFFu) | (uint32_t(a) << 24), screen.At(px, py));
            }
        }
    };
    drawThrough(bar, 0, kBarH, 487, 195, Rgb(0, 0, 0));
    drawThrough(bar, 0, kBarH, 484, 192, Rgb(20, 20, 255));
    const std::string score = "85";
    const int len = static_cast<int>(score.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= len; ++i) {
            int d = score[i - 1] - '0';
            int x = 413 + 50 * i + (150 - 50 * len) / 2 - 3 * pass, y = 135 + 4 * i - 3 * pass;
            drawThrough(digits, d * kDigitH, kDigitH, x, y, pass ? Rgb(20, 20, 255) : Rgb(0, 0, 0));
        }
    }
    Image stamp = Keyed(Stamp(3, words["appr3"], ctx.Ed.Id), kPaper.Argb());
    for (int y = 0; y < stamp.Height; ++y) {
        for (int x = 0; x < stamp.Width; ++x) {
            if ((stamp.At(x, y) | 0xFF000000u) != kKeyColour)
                screen.At(kStampX + x, kStampY + y) = stamp.At(x, y);
        }
    }
    out.Show("0 screens", "results screen (85 %)", screen);
    return {};
}

}  // namespace tessaly::mkcontent
