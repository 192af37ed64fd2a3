// The interface pictures of the picture folder that the loading screen, the countdown, the game
// header and the sound panel use. Every size below is derived from where the program draws the
// picture; the comment beside each says how.
#include "mkcontent/Interface.h"

#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"

namespace tessaly::mkcontent {

using namespace palette;

Image Checker(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            img.At(x, y) = ((x / 8 + y / 8) % 2) ? Rgb(236, 236, 240) : Rgb(250, 250, 252);
    }
    return img;
}

Image OnChecker(const Image& drawing) {
    Image out = Checker(drawing.Width, drawing.Height);
    Blend(out, drawing, 0, 0);
    return out;
}

Image KeyedOnChecker(const Image& keyed) {
    Image out = Checker(keyed.Width, keyed.Height);
    for (size_t i = 0; i < keyed.Pixels.size(); ++i) {
        if ((keyed.Pixels[i] | 0xFF000000u) != kKeyColour) out.Pixels[i] = keyed.Pixels[i] | 0xFF000000u;
    }
    return out;
}

Font FitFont(cairo_t* cr, const std::string& text, Font font, double maxWidth) {
    while (font.Size > 6 && MeasureText(cr, text, font).Width > maxWidth)
        font.Size -= 0.5;
    return font;
}

void OutlinedStroke(cairo_t* cr, double width, Colour colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width + 2 * kOutline);
    cairo_stroke_preserve(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// plan.bmp, the loading bar. The loading screen blends its rectangle top 0, left 0, bottom 12,
// right FrameCount x 40 at (0, 515): 12 rows high, and 18 loader steps x 40 = 720 columns, the
// full screen width when loading is done. Keyed (the blend skips the key colour), so its rim is
// smoothed against the explanation picture's footer band it is always seen on.
Image LoadingBar() {
    Canvas c(720, 12);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 1, 718, 10, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 720, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kTeal.R, kTeal.G, kTeal.B);
    cairo_pattern_add_color_stop_rgb(p, 0.6, kSky.R, kSky.G, kSky.B);
    cairo_pattern_add_color_stop_rgb(p, 1, kSun.R, kSun.G, kSun.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, {1, 1, 1}, 0.16);  // slanted stripes give the pulse something to move over
    for (int x = -12; x < 730; x += 14) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x + 6, 0);
        cairo_line_to(cr, x + 12, 0);
        cairo_line_to(cr, x + 6, 12);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_rectangle(cr, 4, 3, 712, 1.5);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, 1.5);
    return c.ToImage();
}

// loadingalpha.bmp, the mask of the two gliding sprites (their colour surface is white, made at
// the mask's size). They are drawn at (|sin t| x 640, 508) and (640 - |cos 1.2t| x 640, 508):
// x runs over 0..640, so 720 - 640 = 80 columns keep them on screen, and 540 - 508 = 32 rows
// reach the bottom edge.
Image LoadingSpriteMask() {
    Canvas c(80, 32);
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, 40, 16);
    cairo_scale(cr, 2.4, 1);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 15);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 15, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    // A four-pointed sparkle in the middle.
    cairo_set_source_rgb(cr, 1, 1, 1);
    const double cx = 40, cy = 16, r = 11, w = 2.6;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + w * 0.4, cy - w, cx + w, cy - w * 0.4, cx + r, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.4, cx + w * 0.4, cy + w, cx, cy + r);
    cairo_curve_to(cr, cx - w * 0.4, cy + w, cx - w, cy + w * 0.4, cx - r, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.4, cx - w * 0.4, cy - w, cx, cy - r);
    cairo_fill(cr);
    return MaskBand(c.ToImage());
}

void CountdownFace(cairo_t* cr, double cx, double cy, double r, const std::string& digit,
                   Colour (*paint)(Colour)) {
    auto colour = [paint](Colour c) { return paint ? paint(c) : c; };
    const double k = r / 128;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, colour(kTeal.Lighter(0.88)));
    cairo_fill_preserve(cr);
    SetColour(cr, colour(kTeal.Lighter(0.35)));
    cairo_set_line_width(cr, 12 * k);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, kPi * 1.05, kPi * 1.45);
    SetColour(cr, colour(kSun.Lighter(0.2)));
    cairo_set_line_width(cr, 6 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    SetColour(cr, colour(kInk));
    DrawTextCentred(cr, digit, Font{200 * k, true}, cx, cy);
    cairo_restore(cr);
}

namespace {

// num123.gif, the countdown strip: three square frames stacked, "1" at offset 0, "2" at the
// width w, "3" at 2w. The big countdown is drawn subtractively (effect kind 2, full strength) onto
// white, so the strip holds each colour's complement on black: black leaves the white untouched.
// Size: the games draw the 54 % copy in two boxes, the 200 x 180 answer picture at (6, 196) with
// the square at (24, 202) (centred there for a square of 164..168, at most 174 to stay inside) and
// the 3 x 4 grid of 70-pixel cells at (432..642, 183..463) with the square at (454, 232) (centred
// for about 170). 168 fits both; 311 x 0.54 = 167.94 rounds to 168, and 933 x 0.54 = 503.82
// rounds to 504 = 3 x 168, so the small strip's frames stay exact squares. The games also read the
// small strip one row off (from W + 1 and from 1), so every frame keeps a clear margin.
Image CountdownStrip() {
    constexpr int w = 311;
    Canvas c(w, 3 * w);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (int f = 0; f < 3; ++f) {
        CountdownFace(cr, w / 2.0, f * w + w / 2.0, 128, std::to_string(f + 1), [](Colour col) {
            return Colour{1 - col.R, 1 - col.G, 1 - col.B};
        });
    }
    return c.ToImage();
}

}  // namespace

// time.bmp, the time display: eleven frames (digits 0..9, then the separator), picture band over
// mask band. The digits are drawn at x 412 and 432 and at 476 and 496 (20 apart, so 20 columns),
// the separator at 452; at y 16 inside the 60-row white header band, so 28 rows keep them centred
// in it (16 + 28 / 2 = 30). One band: 11 x 28 = 308 rows.
Image TimeDigits() {
    constexpr int w = 20, h = 28;
    Canvas c(w, 11 * h);
    cairo_t* cr = c.Cr();
    const Font font{24, true};
    for (int f = 0; f < 11; ++f) {
        const double cy = f * h + h / 2.0;
        if (f < 10) {
            TextExtent e = MeasureText(cr, std::to_string(f), font);
            TextPath(cr, std::to_string(f), font, w / 2.0 - e.Width / 2, cy - e.InkY - e.InkH / 2);
        } else {
            cairo_arc(cr, w / 2.0, cy - 5.5, 2.6, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, w / 2.0, cy + 5.5, 2.6, 0, 2 * kPi);
        }
        SetColour(cr, kPaper);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, kInk);
        cairo_fill(cr);
    }
    return c.ToImage();
}

// face.bmp, the result icons: three 24 x 24 icons stacked (wrong, not answered, right; the rows
// are chosen by (result + 1) x 24), picture band over mask band.
Image ResultIcons() {
    Canvas c(24, 72);
    cairo_t* cr = c.Cr();
    auto disc = [&](double cy, Colour fill) {
        cairo_arc(cr, 12, cy, 10, 0, 2 * kPi);
        LitFill(cr, 2, cy - 10, 20, 20, fill, 0.3);
        Outline(cr);
    };
    // Wrong: a cross on coral.
    disc(12, kCoral);
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 16, 16);
    cairo_move_to(cr, 16, 8);
    cairo_line_to(cr, 8, 16);
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Not answered: an empty paper disc with a small dot.
    cairo_arc(cr, 12, 36, 9.5, 0, 2 * kPi);
    LitFill(cr, 2, 26, 20, 20, kCream, 0.3);
    SetColour(cr, kSlate);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    cairo_arc(cr, 12, 36, 2.2, 0, 2 * kPi);
    SetColour(cr, kSlate, 0.7);
    cairo_fill(cr);
    // Right: a tick on green.
    disc(60, kLeaf.Darker(0.08));
    cairo_move_to(cr, 7, 60.5);
    cairo_line_to(cr, 10.5, 64);
    cairo_line_to(cr, 17, 56.5);
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c.ToImage();
}

namespace {

// right.bmp and error.bmp, the answer marks, drawn whole and centred on the 720 x 540 picture
// over the board. No Part fixes their size; 200 x 200 covers the middle of every board and stays
// clear of the 60-row header and the footer band from y 508. Picture band over mask band. The two
// differ in shape (a ring with a tick, a bold cross), not only in colour.
Image AnswerMark(bool right) {
    Canvas c(200, 200);
    cairo_t* cr = c.Cr();
    Canvas halo(200, 200);
    cairo_t* hr = halo.Cr();
    if (right) {
        cairo_arc(hr, 100, 100, 78, 0, 2 * kPi);
        cairo_set_line_width(hr, 30);
        cairo_stroke(hr);
    } else {
        cairo_move_to(hr, 52, 52);
        cairo_line_to(hr, 148, 148);
        cairo_move_to(hr, 148, 52);
        cairo_line_to(hr, 52, 148);
        cairo_set_line_cap(hr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(hr, 44);
        cairo_stroke(hr);
    }
    Image glow = halo.ToImage();
    for (auto& p : glow.Pixels)
        p = (p & 0xFF000000u) | 0x00FFFFFFu;
    BoxBlur(glow, 4);
    DrawImage(cr, glow, 0, 0, 0.85);
    DrawImage(cr, Shadow(halo.ToImage(), 3, 3, 4, 0.25), 0, 0);
    if (right) {
        const Colour green = kLeaf.Darker(0.1);
        cairo_arc(cr, 100, 100, 78, 0, 2 * kPi);
        OutlinedStroke(cr, 16, green);
        cairo_arc(cr, 100, 100, 78, kPi * 1.1, kPi * 1.4);
        SetColour(cr, green.Lighter(0.5));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_move_to(cr, 64, 102);
        cairo_line_to(cr, 90, 128);
        cairo_line_to(cr, 138, 74);
        OutlinedStroke(cr, 18, green);
    } else {
        const Colour red = kCoral.Darker(0.08);
        cairo_move_to(cr, 58, 58);
        cairo_line_to(cr, 142, 142);
        cairo_move_to(cr, 142, 58);
        cairo_line_to(cr, 58, 142);
        OutlinedStroke(cr, 26, red);
        cairo_move_to(cr, 62, 66);
        cairo_line_to(cr, 74, 78);
        cairo_move_to(cr, 136, 66);
        cairo_line_to(cr, 124, 78);
        SetColour(cr, red.Lighter(0.5));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return c.ToImage();
}

}  // namespace

// bk.bmp, the header ornament, blended through its mask at (389, 0) of the stage background: it
// spans from x 389 to the right edge (720 - 389 = 331 columns) and the 60-row white header band.
// It frames the time display (digits at x 412..516, y 16..44, so 23..127 here) and the sound panel
// (x 627..711, y 12..47, so 238..322 here). Picture band over mask band.
Image HeaderOrnament() {
    Canvas c(331, 60);
    cairo_t* cr = c.Cr();
    Canvas plates(331, 60);
    cairo_t* pr = plates.Cr();
    RoundedRect(pr, 3, 8, 134, 44, 22);
    RoundedRect(pr, 229, 6, 98, 48, 14);
    cairo_fill(pr);
    DrawImage(cr, Shadow(plates.ToImage(), 1.5), 0, 0);
    RoundedRect(cr, 3, 8, 134, 44, 22);
    LitFill(cr, 3, 8, 134, 44, kPaper, 0.3);
    Outline(cr);
    RoundedRect(cr, 229, 6, 98, 48, 14);
    LitFill(cr, 229, 6, 98, 48, kPaper, 0.3);
    Outline(cr);
    // A small stopwatch before the digits.
    cairo_arc(cr, 14.5, 31, 6.5, 0, 2 * kPi);
    LitFill(cr, 8, 24, 13, 13, kTeal, 0.3);
    Outline(cr, 1.5);
    cairo_rectangle(cr, 12.5, 21.5, 4, 2.5);
    SetColour(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, 14.5, 31);
    cairo_line_to(cr, 14.5, 27);
    SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Three beads between the plates, in the palette's colours.
    const Colour beads[] = {kTeal, kSun, kCoral};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 160 + i * 24, 30, 5, 0, 2 * kPi);
        LitFill(cr, 155 + i * 24, 25, 10, 10, beads[i], 0.35);
        Outline(cr, 1.5);
    }
    return c.ToImage();
}

// mus.bmp, the sound panel's two icon masks (music above, effects below); black is blended through
// them. The panel's hit areas are x 627..655 (29 columns) and y 12..26 and 35..49 (15 rows each,
// 23 apart), so each mask is 29 x 15 and the file 29 x 30.
Image SoundPanelIcons() {
    Canvas c(29, 30);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Music: two beamed notes.
    for (double x : {9.0, 21.0}) {
        cairo_save(cr);
        cairo_translate(cr, x - 2.5, x == 9.0 ? 11.5 : 10.0);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 3.4, 2.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 8.9, 2.5, 1.6, 9);
    cairo_rectangle(cr, 20.9, 1.0, 1.6, 9);
    cairo_fill(cr);
    cairo_move_to(cr, 8.9, 2.2);
    cairo_line_to(cr, 22.5, 0.6);
    cairo_line_to(cr, 22.5, 3.6);
    cairo_line_to(cr, 8.9, 5.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Effects: a loudspeaker with two waves.
    const double y0 = 15;
    cairo_rectangle(cr, 3, y0 + 5, 4.5, 5);
    cairo_fill(cr);
    cairo_move_to(cr, 7, y0 + 5);
    cairo_line_to(cr, 12.5, y0 + 1.2);
    cairo_line_to(cr, 12.5, y0 + 13.8);
    cairo_line_to(cr, 7, y0 + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {4.5, 8.5}) {
        cairo_arc(cr, 13, y0 + 7.5, r, -0.85, 0.85);
        cairo_stroke(cr);
    }
    return MaskBand(c.ToImage());
}

std::string MakeResultPictures(const Context& ctx, Bundle& out);
std::string MakeDialogPictures(const Context& ctx, Bundle& out);
std::string MakeTitlePictures(const Context& ctx, Bundle& out);

std::string MakeInterfacePictures(const Context& ctx, Bundle& out) {
    const std::string g = "1 interface";
    Image bar = LoadingBar();
    Image barKeyed = Keyed(bar, kFooter.Argb());
    out.Add("pic/plan.bmp", EncodeBmp(barKeyed));
    out.Show(g, "plan.bmp", KeyedOnChecker(barKeyed));

    Image sprite = LoadingSpriteMask();
    out.Add("pic/loadingalpha.bmp", EncodeBmp(sprite));
    Image spriteView(80, 32, kFooter.Argb());
    for (size_t i = 0; i < sprite.Pixels.size(); ++i) {
        spriteView.Pixels[i] = Over(Argb(R(sprite.Pixels[i]), 255, 255, 255), kFooter.Argb());
    }
    out.Show(g, "loadingalpha.bmp", spriteView);

    Image countdown = CountdownStrip();
    out.Add("pic/num123.gif", EncodeGif(countdown));
    Image countdownView(countdown.Width, countdown.Height);
    for (size_t i = 0; i < countdown.Pixels.size(); ++i) {
        uint32_t s = countdown.Pixels[i];
        countdownView.Pixels[i] = Rgb(255 - R(s), 255 - G(s), 255 - B(s));
    }
    out.Show(g, "num123.gif (as drawn on white)", countdownView);

    Image time = TimeDigits();
    out.Add("pic/time.bmp", EncodeBmp(TwoBand(time)));
    out.Show(g, "time.bmp", OnChecker(time));

    Image faces = ResultIcons();
    out.Add("pic/face.bmp", EncodeBmp(TwoBand(faces)));
    out.Show(g, "face.bmp", OnChecker(faces));

    Image right = AnswerMark(true), wrong = AnswerMark(false);
    out.Add("pic/right.bmp", EncodeBmp(TwoBand(right)));
    out.Add("pic/error.bmp", EncodeBmp(TwoBand(wrong)));
    out.Show(g, "right.bmp", OnChecker(right));
    out.Show(g, "error.bmp", OnChecker(wrong));

    Image header = HeaderOrnament();
    out.Add("pic/bk.bmp", EncodeBmp(TwoBand(header)));
    out.Show(g, "bk.bmp", OnChecker(header));

    Image icons = SoundPanelIcons();
    out.Add("pic/mus.bmp", EncodeBmp(icons));
    Image iconsView(29, 30, Rgb(255, 255, 255));
    for (size_t i = 0; i < icons.Pixels.size(); ++i)
        iconsView.Pixels[i] = Over(Argb(R(icons.Pixels[i]), 0, 0, 0), Rgb(255, 255, 255));
    out.Show(g, "mus.bmp", iconsView);

    std::string err = MakeDialogPictures(ctx, out);
    if (err.empty()) err = MakeResultPictures(ctx, out);
    if (err.empty()) err = MakeTitlePictures(ctx, out);
    return err;
}

}  // namespace tessaly::mkcontent
