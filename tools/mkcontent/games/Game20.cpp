// game20.zip, clock matching. Every size comes from where the game draws the picture:
//
//   num.bmp      27 x 480    ten digit bands of 48 rows, 0 at the top; the game copies band d
//                            opaquely into the display panel with its top-left at (42 + 27 c, 118),
//                            c = 0, 1, 3, 4, so the bands' background is the panel's screen colour
//   clock0.bmp   152 x 152   the empty face, copied under the hands, drawn through clock1.bmp at
//   clock1.bmp               (296 + 200 i, 136 + 200 j); the mask is also the hover glow (additive 24)
//   lcdbk0/1     220 x 260   the display panel and its mask, drawn at (32, 148); column 2 of the
//                            digits (x 96..122) is never drawn over and shows the colon
//   txt0/txt1    600 x 32    the title strip, burned into the background at (60, 80)
//   hh.bmp       152 x 152   the hour and the minute hand pointing at 12 from the centre: Rotation
//   mh.bmp                   turns about pixel (75.5, 75.5), the boundary at 76 in drawing
//                            coordinates. The game subtracts them from the face (kind 2, 255), so
//                            each pixel holds how much it darkens: black is nothing
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kClock = 152;
constexpr double kCentre = kClock / 2.0;
constexpr int kDigitW = 27, kDigitH = 48;
constexpr int kDigitsX = 42, kDigitsY = 118;
constexpr int kPanelW = 220, kPanelH = 260;
constexpr int kTitleW = 600, kTitleH = 32;

// The face: a bezel in the category's amber round a paper dial.
constexpr double kBezelR = 71, kDialR = 63.5;
const Colour kBezel = Colour::Hex(0xE0A43A);

// 5-bit levels as the 8-bit values that stand for them, so that the game's rounding and the dither
// both give back exactly these.
Colour Level5(int r, int g, int b) {
    auto byte = [](int v) { return std::lround(v * 255 / 31.0) / 255.0; };
    return {byte(r), byte(g), byte(b)};
}
// The display's screen: the digit bands are copied opaquely onto it, so it is one flat colour.
const Colour kScreen = Level5(5, 7, 11);
const Colour kLit = Colour::Hex(0x8FE8D8);
const Colour kUnlit = kScreen.Lighter(0.075);
// The dial is a shade below white, so that the hover glow (the mask added at 24, about three 5-bit
// levels) still brightens it. The hands darken it to a deep navy (4 5 8 in 5 bits).
const Colour kDial = Level5(29, 29, 27);
constexpr int kHandDarkR = 29 - 4, kHandDarkG = 29 - 5, kHandDarkB = 27 - 8;

// ----------------------------------------------------------------------------------- the hands

struct HandShape {
    double Length, Tail, BaseHalf, TipHalf, Hub;
};
const HandShape kHourShape{34, 9, 4.6, 3.0, 6.5};
const HandShape kMinuteShape{57, 12, 2.8, 1.6, 4.2};

// The hand pointing up from (cx, cy): a tapering bar with a rounded tip, a short tail and the hub.
void HandPath(cairo_t* cr, double cx, double cy, const HandShape& s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s.BaseHalf, cy + s.Tail);
    cairo_line_to(cr, cx - s.TipHalf, cy - s.Length + s.TipHalf);
    cairo_arc(cr, cx, cy - s.Length + s.TipHalf, s.TipHalf, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s.BaseHalf, cy + s.Tail);
    cairo_arc(cr, cx, cy + s.Tail, s.BaseHalf, 0, kPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s.Hub, 0, 2 * kPi);
}

// A hand picture: how much each pixel darkens the face, exact 5-bit levels scaled by coverage.
Image HandPicture(const HandShape& s) {
    Canvas c(kClock, kClock);
    cairo_set_fill_rule(c.Cr(), CAIRO_FILL_RULE_WINDING);
    HandPath(c.Cr(), kCentre, kCentre, s);
    cairo_set_source_rgb(c.Cr(), 1, 1, 1);
    cairo_fill(c.Cr());
    const Image cover = c.ToImage();
    Image out(kClock, kClock, Rgb(0, 0, 0));
    auto level = [](int full, double a) {
        return static_cast<int>(std::lround(std::lround(full * a) * 255 / 31.0));
    };
    for (size_t i = 0; i < out.Pixels.size(); ++i) {
        const double a = A(cover.Pixels[i]) / 255.0;
        out.Pixels[i] = Rgb(level(kHandDarkR, a), level(kHandDarkG, a), level(kHandDarkB, a));
    }
    return out;
}

// Both hands in ink at a clock of scale `scale` centred on (cx, cy), for the diagram and the preview.
void DrawHands(cairo_t* cr, double cx, double cy, double scale, double hourDeg, double minuteDeg) {
    for (auto [shape, deg] : {std::pair{&kHourShape, hourDeg}, std::pair{&kMinuteShape, minuteDeg}}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg * kPi / 180);
        cairo_scale(cr, scale, scale);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        HandPath(cr, 0, 0, *shape);
        SetColour(cr, Level5(4, 5, 8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// ------------------------------------------------------------------------------------ the face

// The face centred on (cx, cy) at its drawn size: bezel, dial, minute and hour ticks, the numbers.
void DrawFace(cairo_t* cr, double cx, double cy) {
    cairo_arc(cr, cx, cy, kBezelR, 0, 2 * kPi);
    LitFill(cr, cx - kBezelR, cy - kBezelR, 2 * kBezelR, 2 * kBezelR, kBezel, 0.34);
    Outline(cr);
    // The bezel's inner lip: dark towards the light, bright away from it.
    cairo_arc(cr, cx, cy, kDialR + 1.2, kPi * 0.75, kPi * 1.75);
    SetColour(cr, kBezel.Darker(0.35), 0.9);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, kDialR + 1.2, kPi * -0.25, kPi * 0.75);
    SetColour(cr, kBezel.Lighter(0.5), 0.9);
    cairo_stroke(cr);
    // The bezel's shine at the top left.
    cairo_arc(cr, cx, cy, kBezelR - 3.2, kPi * 1.1, kPi * 1.4);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    cairo_arc(cr, cx, cy, kDialR, 0, 2 * kPi);
    LitFill(cr, cx - kDialR, cy - kDialR, 2 * kDialR, 2 * kDialR, kDial, 0.06);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    for (int m = 0; m < 60; ++m) {
        const double a = m * kPi / 30, sx = std::sin(a), cy1 = -std::cos(a);
        const bool hour = m % 5 == 0;
        const double r0 = hour ? 53.5 : 57, r1 = 60.5;
        cairo_move_to(cr, cx + r0 * sx, cy + r0 * cy1);
        cairo_line_to(cr, cx + r1 * sx, cy + r1 * cy1);
        SetColour(cr, hour ? kInk : kSlate, hour ? 1.0 : 0.8);
        cairo_set_line_width(cr, hour ? 2.6 : 1.1);
        cairo_set_line_cap(cr, hour ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    const Font font{15, true};
    for (int h = 1; h <= 12; ++h) {
        const double a = h * kPi / 6, r = 43;
        SetColour(cr, kInk);
        DrawTextCentred(cr, std::to_string(h), font, cx + r * std::sin(a), cy - r * std::cos(a));
    }
}

Image FaceDrawing() {
    Canvas c(kClock, kClock);
    DrawFace(c.Cr(), kCentre, kCentre);
    return WithShadow(c.ToImage(), 1.5);
}

// ---------------------------------------------------------------------------------- the digits

// The segments a to g (top, top right, bottom right, bottom, bottom left, top left, middle) of each
// digit.
constexpr std::array<uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Segment s of a seven-segment figure in the box (x, y, w, h), stroke t, leaning a little right.
void SegmentPath(cairo_t* cr, int s, double x, double y, double w, double h, double t) {
    const double gap = 0.9, half = t / 2, mid = y + h / 2;
    auto lean = [&](double px, double py) { return px + (mid - py) * 0.07; };
    auto horizontal = [&](double yc) {
        const double x1 = x + half + gap, x2 = x + w - half - gap;
        cairo_move_to(cr, lean(x1, yc), yc);
        cairo_line_to(cr, lean(x1 + half, yc - half), yc - half);
        cairo_line_to(cr, lean(x2 - half, yc - half), yc - half);
        cairo_line_to(cr, lean(x2, yc), yc);
        cairo_line_to(cr, lean(x2 - half, yc + half), yc + half);
        cairo_line_to(cr, lean(x1 + half, yc + half), yc + half);
        cairo_close_path(cr);
    };
    auto vertical = [&](double xc, double y1, double y2) {
        y1 += gap, y2 -= gap;
        cairo_move_to(cr, lean(xc, y1), y1);
        cairo_line_to(cr, lean(xc + half, y1 + half), y1 + half);
        cairo_line_to(cr, lean(xc + half, y2 - half), y2 - half);
        cairo_line_to(cr, lean(xc, y2), y2);
        cairo_line_to(cr, lean(xc - half, y2 - half), y2 - half);
        cairo_line_to(cr, lean(xc - half, y1 + half), y1 + half);
        cairo_close_path(cr);
    };
    const double left = x + half, right = x + w - half, top = y + half, bottom = y + h - half;
    switch (s) {
        case 0:
            horizontal(top);
            break;
        case 1:
            vertical(right, top, mid);
            break;
        case 2:
            vertical(right, mid, bottom);
            break;
        case 3:
            horizontal(bottom);
            break;
        case 4:
            vertical(left, mid, bottom);
            break;
        case 5:
            vertical(left, top, mid);
            break;
        default:
            horizontal(mid);
            break;
    }
}

// Digit d on the screen colour: the unlit segments faintly, the lit ones with a soft glow.
void DrawDigit(cairo_t* cr, int d, double x, double y, double w, double h, double t, double scale = 1) {
    for (int s = 0; s < 7; ++s) {
        if (kSegments[d] >> s & 1) continue;
        SegmentPath(cr, s, x, y, w, h, t);
        SetColour(cr, kUnlit);
        cairo_fill(cr);
    }
    const int size = static_cast<int>(std::ceil(w + 8 * scale)),
              tall = static_cast<int>(std::ceil(h + 8 * scale));
    Canvas glow(size, tall);
    for (int s = 0; s < 7; ++s) {
        if (kSegments[d] >> s & 1) SegmentPath(glow.Cr(), s, 4 * scale, 4 * scale, w, h, t);
    }
    SetColour(glow.Cr(), kLit);
    cairo_fill(glow.Cr());
    Image halo = glow.ToImage();
    BoxBlur(halo, std::max(1, static_cast<int>(std::lround(2 * scale))));
    DrawImage(cr, halo, x - 4 * scale, y - 4 * scale, 0.55);
    for (int s = 0; s < 7; ++s) {
        if (kSegments[d] >> s & 1) SegmentPath(cr, s, x, y, w, h, t);
    }
    SetColour(cr, kLit);
    cairo_fill(cr);
}

// The figure's box inside a 27 x 48 band.
constexpr double kGlyphX = 4.5, kGlyphY = 6, kGlyphW = 18, kGlyphH = 36, kStroke = 4.2;

Image DigitStrip() {
    Canvas c(kDigitW, 10 * kDigitH);
    cairo_t* cr = c.Cr();
    SetColour(cr, kScreen);
    cairo_paint(cr);
    for (int d = 0; d < 10; ++d) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, d * kDigitH, kDigitW, kDigitH);
        cairo_clip(cr);
        DrawDigit(cr, d, kGlyphX, d * kDigitH + kGlyphY, kGlyphW, kGlyphH, kStroke);
        cairo_restore(cr);
    }
    return c.ToImage();
}

// The colon between the hour and the minute digits, at the middle of column 2.
void DrawColon(cairo_t* cr, double cx, double y, double h, double scale = 1) {
    for (double f : {0.36, 0.66}) {
        const double yy = y + h * f;
        cairo_arc(cr, cx + (0.5 - f) * h * 0.07, yy, 3.6 * scale, 0, 2 * kPi);
        SetColour(cr, kLit, 0.25);
        cairo_fill(cr);
        cairo_arc(cr, cx + (0.5 - f) * h * 0.07, yy, 2.4 * scale, 0, 2 * kPi);
        SetColour(cr, kLit);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------------- the display

// The desk clock the digits show on: a cream body with two amber bells, feet, and the dark screen.
// `scale` and the origin let the diagram draw it small.
void DrawDevice(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    // Bells and their hammer behind the body.
    for (double bx : {52.0, 168.0}) {
        cairo_save(cr);
        cairo_translate(cr, bx, 54);
        cairo_rotate(cr, bx < 110 ? -0.38 : 0.38);
        cairo_move_to(cr, -27, 8);
        cairo_curve_to(cr, -27, -14, -14, -24, 0, -24);
        cairo_curve_to(cr, 14, -24, 27, -14, 27, 8);
        cairo_close_path(cr);
        LitFill(cr, -27, -24, 54, 32, kBezel, 0.34);
        Outline(cr);
        cairo_arc(cr, 0, -26.5, 4, 0, 2 * kPi);
        LitFill(cr, -4, -30, 8, 8, kBezel.Darker(0.1), 0.3);
        Outline(cr, 1.6);
        cairo_arc(cr, -4, -8, 9, kPi * 1.05, kPi * 1.45);
        SetColour(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Feet.
    for (double fx : {40.0, 160.0}) {
        RoundedRect(cr, fx, 222, 20, 16, 6);
        LitFill(cr, fx, 222, 20, 16, kSlate, 0.25);
        Outline(cr);
    }
    // The body.
    RoundedRect(cr, 12, 62, 196, 166, 26);
    LitFill(cr, 12, 62, 196, 166, kCream, 0.4);
    Outline(cr);
    cairo_move_to(cr, 24, 206);
    cairo_line_to(cr, 24, 88);
    cairo_curve_to(cr, 24, 80, 30, 74, 38, 74);
    cairo_line_to(cr, 182, 74);
    SetColour(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // "24h" on a small amber tag above the screen.
    RoundedRect(cr, 88, 80, 44, 17, 8.5);
    LitFill(cr, 88, 80, 44, 17, kBezel, 0.3);
    Outline(cr, 1.5);
    SetColour(cr, kInk);
    DrawTextCentred(cr, "24h", Font{11.5, true}, 110, 88.5);
    // The screen, set into the body: a dark rim, then the flat screen the digits are copied onto.
    RoundedRect(cr, 28, 104, 164, 76, 12);
    SetColour(cr, kInk);
    cairo_fill(cr);
    RoundedRect(cr, 32, 108, 156, 68, 9);
    SetColour(cr, kScreen);
    cairo_fill(cr);
    // The bevel's light edge under the screen.
    cairo_move_to(cr, 36, 182.5);
    cairo_line_to(cr, 184, 182.5);
    SetColour(cr, {1, 1, 1}, 0.75);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Three buttons under it.
    for (int b = 0; b < 3; ++b) {
        const double bx = 76 + 34 * b;
        cairo_arc(cr, bx, 204, 7.5, 0, 2 * kPi);
        LitFill(cr, bx - 7.5, 196.5, 15, 15, b == 1 ? kCoral : kSlate.Lighter(0.2), 0.35);
        Outline(cr, 1.6);
    }
    cairo_restore(cr);
}

Image PanelDrawing() {
    Canvas c(kPanelW, kPanelH);
    DrawDevice(c.Cr(), 1.0);
    DrawColon(c.Cr(), kDigitsX + 2.5 * kDigitW, kDigitsY + kGlyphY, kGlyphH);
    return WithShadow(c.ToImage(), 1.5);
}

// --------------------------------------------------------------------------------- the title

Image TitleStrip(const std::string& text, Edition ed) {
    Canvas c(kTitleW, kTitleH);
    cairo_t* cr = c.Cr();
    Font font = FitFont(cr, text, Font{ed == Edition::Chinese ? 19.0 : 18.0, true, ed}, kTitleW - 60);
    const double w = MeasureText(cr, text, font).Width + 40;
    const double x = (kTitleW - w) / 2;
    RoundedRect(cr, x, 2, w, 27, 13.5);
    SetColour(cr, kPaper, 0.92);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    SetColour(cr, kInk);
    DrawTextCentred(cr, text, font, kTitleW / 2.0, 15.5);
    return WithShadow(c.ToImage(), 1.0);
}

// ------------------------------------------------------------------------------- explanation

void SmallClock(cairo_t* cr, double cx, double cy, double scale, int hour, int minute) {
    cairo_save(cr);
    cairo_translate(cr, cx - kCentre * scale, cy - kCentre * scale);
    cairo_scale(cr, scale, scale);
    Canvas one(kClock, kClock);
    DrawFace(one.Cr(), kCentre, kCentre);
    DrawHands(one.Cr(), kCentre, kCentre, 1, (hour % 12) * 30 + minute / 2, minute * 6);
    DrawImage(cr, WithShadow(one.ToImage(), 1.5), 0, 0);
    cairo_restore(cr);
}

// The display at 15:40 and four faces, the one at twenty to four ringed and under the pointer.
void Diagram(cairo_t* cr, double x, double y, double w, double /*h*/, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    SetColour(cr, kSlate);
    DrawTextCentred(cr, zh ? "哪个钟是15:40？" : "Which clock shows 15:40?", Font{15, true, ed}, x + w / 2,
                    y + 14);
    // The screen alone, with the digits as the game shows them.
    const double sw = 140, sh = 54, sx = x + (w - sw) / 2, sy = y + 34;
    RoundedRect(cr, sx - 4, sy - 4, sw + 8, sh + 8, 12);
    LitFill(cr, sx - 4, sy - 4, sw + 8, sh + 8, kCream, 0.4);
    Outline(cr);
    RoundedRect(cr, sx + 4, sy + 4, sw - 8, sh - 8, 8);
    SetColour(cr, kScreen);
    cairo_fill(cr);
    const double k = 0.84, dw = kDigitW * k, left = sx + (sw - 5 * dw) / 2, top = sy + (sh - kGlyphH * k) / 2;
    const int shown[4] = {1, 5, 4, 0};
    const int column[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        DrawDigit(cr, shown[i], left + column[i] * dw + kGlyphX * k, top, kGlyphW * k, kGlyphH * k,
                  kStroke * k, k);
    DrawColon(cr, left + 2.5 * dw, top, kGlyphH * k, k);

    const double scale = 0.56, step = 100;
    const double gx = x + w / 2 - step / 2, gy = sy + sh + 60;
    const int times[4][2] = {{16, 40}, {15, 40}, {15, 35}, {14, 45}};
    for (int c = 0; c < 4; ++c)
        SmallClock(cr, gx + step * (c % 2), gy + step * (c / 2), scale, times[c][0], times[c][1]);
    const double rx = gx + step, ry = gy;
    cairo_arc(cr, rx, ry, kBezelR * scale + 4, 0, 2 * kPi);
    OutlinedStroke(cr, 3, kLeaf.Darker(0.05));
    DrawExplainPointer(cr, rx + 12, ry + 16);
}

}  // namespace

std::string BuildGame20(GamePackContext& g) {
    const bool zh = g.Zh();
    const Edition ed = g.Ctx.Ed.Id;
    const std::string group = "7 game 20";

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"左边的显示屏用24小时制显示一个时间。",
                                      "点击显示同一时间的钟面：15:40就是三点四十分。",
                                      "其余钟面与它只差一小时以内或几分钟。"}
           : std::vector<std::string>{"The display shows a time of day, 24-hour style.",
                                      "Click the clock that shows the same time: 15:40 is twenty to four.",
                                      "The other clocks are close: an hour or a few minutes off."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, zh);
    };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    const Image digits = DigitStrip();
    g.Pack.AddBmp("num.bmp", digits);
    g.Out.Show(group, "num.bmp (0..9)", digits);

    const Image face = DitherTo5Bits(FaceDrawing());
    g.Pack.AddPictureAndMask("clock0.bmp", "clock1.bmp", face);
    g.Out.Show(group, "clock0.bmp + clock1.bmp", OnChecker(face));

    const Image panel = DitherTo5Bits(PanelDrawing());
    g.Pack.AddPictureAndMask("lcdbk0.bmp", "lcdbk1.bmp", panel);
    g.Out.Show(group, "lcdbk0.bmp + lcdbk1.bmp", OnChecker(panel));

    const Image title =
        TitleStrip(zh ? "哪个钟面显示的是屏幕上的时间？" : "Which clock shows the time on the display?", ed);
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", title);
    g.Out.Show(group, "txt0.bmp + txt1.bmp", OnChecker(title));

    const Image hour = HandPicture(kHourShape), minute = HandPicture(kMinuteShape);
    g.Pack.AddBmp("hh.bmp", hour);
    g.Pack.AddBmp("mh.bmp", minute);
    g.Out.Show(group, "hh.bmp (points at 12)", hour);
    g.Out.Show(group, "mh.bmp (points at 12)", minute);
    return {};
}

}  // namespace tessaly::mkcontent
