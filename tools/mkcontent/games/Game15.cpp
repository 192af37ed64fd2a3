// game15.zip, the anti-aircraft gun. Every size below comes from where the game draws the picture:
//
//   bot0/bot1    700 x 432   the playfield, burned into the scene background at (10, 72) with the
//                            edges (0, 0, 432, 700); the gun's pivot (351, 464) lies at (341, 392)
//   plane0/1     100 x 72    rows 0..35 flying right, rows 36..71 flying left; the hit band is
//                            columns 0..92 and rows 8..36 of each band, in both directions
//   pao0/pao1    188 x 188   the gun, turned about the square's centre and drawn at (259, 372):
//                            pointing straight DOWN, because the pixel library's Rotation turns a
//                            picture pointing along GetAngle 0 (down) to point along GetAngle a;
//                            the muzzle sits 88 pixels from the centre, where a shell appears
//   sp0/sp1      16 x 28     the ammunition icon at (480 + 20 e, 472), at level 32 or 16 (spent)
//   bob.bmp      16 x 16     the shell in flight, drawn additively (232): light on black
//   bz.bmp       1200 x 120  ten explosion frames side by side, drawn additively (164)
//   0.ogg 1.ogg              the shot and the hit (sound entries 20 and 21)
#include <algorithm>
#include <cmath>

#include "mkcontent/Dither.h"
#include "mkcontent/Formats.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Sound.h"
#include "mkcontent/Style.h"
#include "mkcontent/Synth.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kFieldW = 700, kFieldH = 432;
constexpr double kPivotX = 342.5, kPivotY = 393.5;  // the turned gun's centre, in field pixels
constexpr int kGunSize = 188;
constexpr double kGunCentre = kGunSize / 2.0;  // Rotation turns about pixel 93.5, the boundary at 94
constexpr double kMuzzle = 88;

const Colour kDusk = Colour::Hex(0x2E3C68);
const Colour kEvening = Colour::Hex(0x56639A);
const Colour kLilac = Colour::Hex(0x9A88B8);
const Colour kGlow = Colour::Hex(0xF0B48C);
const Colour kFarHill = Colour::Hex(0x6A6394);
const Colour kNearHill = Colour::Hex(0x3F5E78);
const Colour kGround = Colour::Hex(0x35516A);
const Colour kSteel = Colour::Hex(0x5E6E88);
const Colour kBrass = Colour::Hex(0xE0A93E);

// A fill lit from above only, so that a mirrored drawing keeps its light.
void TopLit(cairo_t* cr, double y0, double y1, Colour base, double strength = 0.3) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Colour hi = base.Lighter(strength), lo = base.Darker(strength * 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The plane flying right, nose at the right, in a 100 x 36 box.
void DrawPlane(cairo_t* cr) {
    const Colour body = kCoral, trim = kSun;
    // Tail fin, behind the body.
    cairo_move_to(cr, 7, 20);
    cairo_curve_to(cr, 5, 13, 4, 7, 6, 4.5);
    cairo_curve_to(cr, 8, 2.5, 12, 3, 14, 5);
    cairo_curve_to(cr, 18, 9, 22, 13, 27, 17);
    cairo_close_path(cr);
    TopLit(cr, 3, 20, body.Darker(0.08));
    Outline(cr);
    // Tail plane.
    Ellipse(cr, 14, 21.5, 9, 2.6);
    TopLit(cr, 19, 24, trim);
    Outline(cr);
    // Body, a long drop from the tail to the engine.
    cairo_move_to(cr, 5, 20);
    cairo_curve_to(cr, 16, 14, 34, 11, 56, 11);
    cairo_curve_to(cr, 72, 11, 84, 12, 89, 16);
    cairo_curve_to(cr, 91.5, 19, 91.5, 26, 89, 28.5);
    cairo_curve_to(cr, 82, 32, 66, 32.5, 52, 32.5);
    cairo_curve_to(cr, 32, 32.5, 14, 28, 5, 23.5);
    cairo_curve_to(cr, 3.5, 22.5, 3.5, 21, 5, 20);
    cairo_close_path(cr);
    TopLit(cr, 11, 33, body, 0.32);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A cream belly stripe and the darker engine cowling, inside the outline.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 21.5);
    cairo_curve_to(cr, 30, 19, 60, 18.5, 92, 19);
    SetColour(cr, kPaper, 0.92);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 26);
    cairo_curve_to(cr, 30, 31, 60, 32, 92, 29);
    SetColour(cr, body.Darker(0.18), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 80, 8, 14, 28);
    SetColour(cr, body.Darker(0.3));
    cairo_fill(cr);
    cairo_rectangle(cr, 80, 12.5, 14, 2);
    SetColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr);
    // Canopy.
    cairo_move_to(cr, 56, 12);
    cairo_curve_to(cr, 58, 6.5, 68, 5.5, 73, 12);
    cairo_close_path(cr);
    TopLit(cr, 6, 12, kSky.Lighter(0.35), 0.4);
    Outline(cr, 1.6);
    cairo_move_to(cr, 60, 10.5);
    cairo_curve_to(cr, 61.5, 8.5, 64, 8, 66, 8.2);
    SetColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // A star on the fin.
    cairo_save(cr);
    cairo_translate(cr, 11.5, 9.5);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 1.5 : 3.4;
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, kPaper);
    cairo_fill(cr);
    cairo_restore(cr);
    // The wing, low on the body and swept back, reaching below it.
    cairo_move_to(cr, 45, 25.5);
    cairo_line_to(cr, 67, 25.5);
    cairo_curve_to(cr, 69, 25.5, 69.5, 27, 68, 28.5);
    cairo_line_to(cr, 60, 34);
    cairo_curve_to(cr, 59, 34.8, 57.5, 35, 56, 35);
    cairo_line_to(cr, 42, 35);
    cairo_curve_to(cr, 40, 35, 39.5, 33.5, 40.5, 32);
    cairo_close_path(cr);
    TopLit(cr, 25.5, 35, trim, 0.35);
    Outline(cr);
    // Spinner and the turning propeller, seen as a pale blur.
    Ellipse(cr, 96, 22, 2.4, 13);
    SetColour(cr, {1, 1, 1}, 0.38);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 90, 17.5);
    cairo_curve_to(cr, 96, 18, 97.5, 20.5, 97.5, 22);
    cairo_curve_to(cr, 97.5, 23.5, 96, 26, 90, 26.5);
    cairo_close_path(cr);
    TopLit(cr, 17.5, 26.5, kPaper, 0.1);
    Outline(cr, 1.6);
}

// One band: the plane facing right, or mirrored facing left, with the house shadow (which falls to the
// lower right either way).
Image PlaneBand(bool right) {
    Canvas c(100, 36);
    cairo_t* cr = c.Cr();
    if (!right) {
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
    }
    DrawPlane(cr);
    return WithShadow(c.ToImage(), 1.0);
}

// The gun pointing down from the centre of its square. Lit from the lower right here, which is the
// upper left on screen once the game turns it to point up.
void DrawGun(cairo_t* cr) {
    const double c = kGunCentre;
    auto barrelFill = [&](double x0, double x1, Colour base) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        Colour hi = base.Lighter(0.38), lo = base.Darker(0.22);
        cairo_pattern_add_color_stop_rgb(p, 0, lo.R, lo.G, lo.B);
        cairo_pattern_add_color_stop_rgb(p, 0.62, hi.R, hi.G, hi.B);
        cairo_pattern_add_color_stop_rgb(p, 1, base.R, base.G, base.B);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    };
    // Barrel, slightly tapering, from inside the turret to the muzzle brake.
    cairo_move_to(cr, c - 7, c + 20);
    cairo_line_to(cr, c - 5.5, c + kMuzzle - 12);
    cairo_line_to(cr, c + 5.5, c + kMuzzle - 12);
    cairo_line_to(cr, c + 7, c + 20);
    cairo_close_path(cr);
    barrelFill(c - 7, c + 7, kSteel);
    Outline(cr);
    // Cooling rings along the barrel.
    for (double y : {c + 44, c + 52, c + 60}) {
        RoundedRect(cr, c - 8, y, 16, 4, 1.5);
        barrelFill(c - 8, c + 8, kSteel.Darker(0.1));
        Outline(cr, 1.5);
    }
    // Muzzle brake.
    RoundedRect(cr, c - 9, c + kMuzzle - 14, 18, 14, 3);
    barrelFill(c - 9, c + 9, kSteel.Darker(0.15));
    Outline(cr);
    cairo_rectangle(cr, c - 9, c + kMuzzle - 9, 18, 2.5);
    SetColour(cr, kInk, 0.8);
    cairo_fill(cr);
    // Recoil sleeve where the barrel leaves the turret.
    RoundedRect(cr, c - 11, c + 16, 22, 20, 4);
    barrelFill(c - 11, c + 11, kSun.Darker(0.12));
    Outline(cr);
    // The round turret.
    cairo_arc(cr, c, c, 29, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(c + 9, c + 10, 2, c, c, 30);
    Colour hi = kSlate.Lighter(0.5), lo = kSlate.Darker(0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr);
    // A sun-coloured band and rivets round the mantlet.
    cairo_arc(cr, c, c, 20, 0, 2 * kPi);
    SetColour(cr, kSun, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        cairo_arc(cr, c + 24.5 * std::cos(a), c + 24.5 * std::sin(a), 1.6, 0, 2 * kPi);
        SetColour(cr, kInk, 0.7);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, 12, 0, 2 * kPi);
    cairo_pattern_t* q = cairo_pattern_create_radial(c + 4, c + 4, 1, c, c, 12);
    Colour qh = kSteel.Lighter(0.45), ql = kSteel.Darker(0.1);
    cairo_pattern_add_color_stop_rgb(q, 0, qh.R, qh.G, qh.B);
    cairo_pattern_add_color_stop_rgb(q, 1, ql.R, ql.G, ql.B);
    cairo_set_source(cr, q);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(q);
    Outline(cr, 1.6);
}

Image Gun() {
    Canvas c(kGunSize, kGunSize);
    DrawGun(c.Cr());
    return c.ToImage();
}

// A standing cartridge: brass case, coral head.
void DrawAmmo(cairo_t* cr) {
    RoundedRect(cr, 3.5, 12, 9, 13.5, 1.5);
    TopLit(cr, 12, 25.5, kBrass, 0.3);
    Outline(cr, 1.5);
    RoundedRect(cr, 2.5, 24, 11, 3.2, 1);
    TopLit(cr, 24, 27.2, kBrass.Darker(0.2), 0.2);
    Outline(cr, 1.5);
    cairo_move_to(cr, 4, 12.5);
    cairo_curve_to(cr, 4, 7, 6, 3, 8, 1.5);
    cairo_curve_to(cr, 10, 3, 12, 7, 12, 12.5);
    cairo_close_path(cr);
    TopLit(cr, 1.5, 12.5, kCoral, 0.3);
    Outline(cr, 1.5);
    cairo_rectangle(cr, 5.3, 14, 1.6, 9.5);
    SetColour(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
}

Image Ammo() {
    Canvas c(16, 28);
    DrawAmmo(c.Cr());
    return c.ToImage();
}

// The glowing shell: light on black, since the game adds it to the sky.
void DrawShellGlow(cairo_t* cr, double cx, double cy, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.28, 1, 0.93, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.6, 0.22, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.3, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

Image ShellPicture() {
    Canvas c(16, 16);
    cairo_set_source_rgb(c.Cr(), 0, 0, 0);
    cairo_paint(c.Cr());
    DrawShellGlow(c.Cr(), 8, 8, 8);
    return c.ToImage();
}

// A small fixed sequence of numbers in [0, 1) for the explosion's puffs and sparks.
double Jitter(int i) {
    uint32_t x = static_cast<uint32_t>(i) + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x7FEB352Du;
    x = (x ^ (x >> 15)) * 0x846CA68Bu;
    x ^= x >> 16;
    return (x >> 8) / 16777216.0;
}

void Glow(cairo_t* cr, double cx, double cy, double r, Colour inner, Colour outer, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.R, inner.G, inner.B, strength);
    cairo_pattern_add_color_stop_rgba(p, 0.55, outer.R, outer.G, outer.B, strength * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.R, outer.G, outer.B, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A soft ring of light at radius r.
void Ring(cairo_t* cr, double cx, double cy, double r, Colour colour, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.7, colour.R, colour.G, colour.B, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.9, colour.R, colour.G, colour.B, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.R, colour.G, colour.B, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Frame t of the explosion, centred on (cx, cy) in a 120 x 120 square: a white flash, a swelling
// cluster of flame puffs that drifts up and cools from yellow to red, sparks flying out, all fading.
// Added light, so black is nothing.
void DrawBlast(cairo_t* cr, int t, double cx, double cy, double scale) {
    const double u = t / 9.0;
    const double e = std::min(1.0, t / 4.0), grow = 1 - (1 - e) * (1 - e);
    const double fade = t < 3 ? 1.0 : std::max(0.0, 1 - (t - 3) / 6.5);
    const Colour white{1, 1, 0.9}, yellow{1, 0.84, 0.4}, orange{1, 0.5, 0.16}, red{0.8, 0.2, 0.12};
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    if (t <= 2) Ring(cr, cx, cy, scale * (22 + 14 * t), white, 0.35 - 0.1 * t);
    for (int i = 0; i < 15; ++i) {
        const double a = (i + 0.8 * Jitter(i)) * 2 * kPi / 15;
        const double d = scale * 38 * (0.15 + 0.75 * Jitter(i + 20)) * (0.35 + 0.65 * grow);
        const double pr = scale * (7 + 9 * Jitter(i + 40)) * (0.7 + 0.7 * grow);
        const double px = cx + d * std::cos(a), py = cy + d * std::sin(a) - scale * 1.4 * t;
        const Colour hot = t < 2 ? white : yellow.Mix(orange, u * 1.2 > 1 ? 1 : u * 1.2);
        Glow(cr, px, py, pr, hot, orange.Mix(red, u), (0.45 + 0.25 * Jitter(i + 50)) * fade);
    }
    const double core = scale * (9 + 14 * grow);
    const double heat = std::max(0.0, 1 - t / 6.0);
    Glow(cr, cx, cy - scale * t, core, white, yellow, heat);
    for (int i = 0; i < 11; ++i) {
        const double a = (i + 0.7 * Jitter(i + 60)) * 2 * kPi / 11;
        const double speed = 0.7 + 0.5 * Jitter(i + 80);
        const double d0 = scale * (10 + 5.6 * t * speed), d1 = d0 + scale * (3 + 4 * (1 - u));
        if (t == 0 || d1 > scale * 57) continue;
        cairo_move_to(cr, cx + d0 * std::cos(a), cy + d0 * std::sin(a));
        cairo_line_to(cr, cx + d1 * std::cos(a), cy + d1 * std::sin(a));
        SetColour(cr, yellow.Mix(white, 0.5), 0.9 * std::max(0.2, fade));
        cairo_set_line_width(cr, scale * (2.2 - 0.12 * t));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

Image BlastStrip() {
    Image strip(1200, 120, Rgb(0, 0, 0));
    for (int t = 0; t < 10; ++t) {
        Canvas c(120, 120);
        cairo_set_source_rgb(c.Cr(), 0, 0, 0);
        cairo_paint(c.Cr());
        DrawBlast(c.Cr(), t, 60, 60, 1.0);
        Paste(strip, c.ToImage(), 120 * t, 0);
    }
    return strip;
}

// The evening sky with hills, the gun's base and nothing where the planes, the shells and the
// ammunition go but calm colour.
void DrawSky(cairo_t* cr, double w, double h) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, kDusk.R, kDusk.G, kDusk.B);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, kEvening.R, kEvening.G, kEvening.B);
    cairo_pattern_add_color_stop_rgb(sky, 0.76, kLilac.R, kLilac.G, kLilac.B);
    cairo_pattern_add_color_stop_rgb(sky, 0.92, kGlow.R, kGlow.G, kGlow.B);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Faint stars in the dark part.
    for (int i = 0; i < 46; ++i) {
        const double x = Jitter(i + 100) * w, y = Jitter(i + 200) * h * 0.42;
        cairo_arc(cr, x, y, 0.6 + 0.7 * Jitter(i + 300), 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.25 + 0.35 * Jitter(i + 400) * (1 - y / (h * 0.42)));
        cairo_fill(cr);
    }
}

void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    const double puffs[][3] = {{0, 0, 16}, {18, -8, 20}, {40, -3, 17}, {56, 4, 12}, {-14, 5, 11}};
    cairo_new_path(cr);
    for (const auto& pf : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + pf[0] * s, y + pf[1] * s, pf[2] * s, 0, 2 * kPi);
    }
    cairo_rectangle(cr, x - 14 * s, y, 70 * s, 14 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Colour c = kLilac.Lighter(0.55);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

void Hills(cairo_t* cr, double w, double h) {
    // Far hills, lilac, then the near ridge the gun stands on.
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, 352);
    cairo_curve_to(cr, 60, 330, 120, 326, 180, 344);
    cairo_curve_to(cr, 230, 358, 270, 340, 330, 338);
    cairo_curve_to(cr, 420, 334, 470, 318, 540, 330);
    cairo_curve_to(cr, 600, 340, 650, 334, w, 342);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    TopLit(cr, 318, h, kFarHill, 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, 388);
    cairo_curve_to(cr, 90, 372, 170, 378, 250, 386);
    cairo_curve_to(cr, 300, 391, 390, 391, 440, 386);
    cairo_curve_to(cr, 520, 378, 610, 368, w, 384);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    TopLit(cr, 368, h, kNearHill, 0.18);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 388);
    cairo_curve_to(cr, 90, 372, 170, 378, 250, 386);
    cairo_curve_to(cr, 300, 391, 390, 391, 440, 386);
    cairo_curve_to(cr, 520, 378, 610, 368, w, 384);
    SetColour(cr, kNearHill.Lighter(0.35), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The ground strip in front.
    cairo_rectangle(cr, 0, 414, w, h - 414);
    SetColour(cr, kGround);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 414, w, 1.5);
    SetColour(cr, kNearHill.Lighter(0.25), 0.6);
    cairo_fill(cr);
}

// The gun's fixed base: a low rounded emplacement under the turret.
void GunBase(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 62, cy + 42);
    cairo_curve_to(cr, cx - 58, cy + 14, cx - 40, cy + 6, cx, cy + 6);
    cairo_curve_to(cr, cx + 40, cy + 6, cx + 58, cy + 14, cx + 62, cy + 42);
    cairo_close_path(cr);
    LitFill(cr, cx - 62, cy + 6, 124, 36, kSlate.Darker(0.1), 0.3);
    Outline(cr);
    // Sandbags along its foot.
    for (int i = 0; i < 6; ++i) {
        const double x = cx - 55 + i * 22;
        RoundedRect(cr, x - 1, cy + 28, 22, 11, 5);
        LitFill(cr, x - 1, cy + 28, 22, 11, kCream.Darker(0.28), 0.25);
        Outline(cr, 1.5);
    }
}

Image Playfield() {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    Canvas panel(kFieldW, kFieldH);
    RoundedRect(panel.Cr(), 1, 1, kFieldW - 4, kFieldH - 5, kCornerRadius);
    cairo_fill(panel.Cr());
    DrawImage(cr, Shadow(panel.ToImage(), 1.5), 0, 0);
    cairo_save(cr);
    RoundedRect(cr, 1, 1, kFieldW - 4, kFieldH - 5, kCornerRadius);
    cairo_clip(cr);
    DrawSky(cr, kFieldW, kFieldH);
    Cloud(cr, 90, 238, 1.2, 0.22);
    Cloud(cr, 520, 262, 1.0, 0.2);
    Cloud(cr, 300, 18, 0.8, 0.1);
    Hills(cr, kFieldW, kFieldH);
    GunBase(cr, kPivotX, kPivotY);
    cairo_restore(cr);
    RoundedRect(cr, 1, 1, kFieldW - 4, kFieldH - 5, kCornerRadius);
    Outline(cr);
    return c.ToImage();
}

// The explanation's diagram: the gun aiming ahead of a plane, the shell's path, a hit, the shells.
void Diagram(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    DrawSky(cr, w, h);
    cairo_save(cr);
    cairo_translate(cr, 0, h - 432 * 0.55);
    cairo_scale(cr, 0.55, 0.55);
    Hills(cr, w / 0.55, 432);
    cairo_restore(cr);
    const double gx = w / 2, gy = h - 34;
    cairo_save(cr);
    cairo_translate(cr, gx - 0.55 * kPivotX, gy - 0.55 * kPivotY);
    cairo_scale(cr, 0.55, 0.55);
    GunBase(cr, kPivotX, kPivotY);
    cairo_restore(cr);
    // Aim 30 degrees right of straight up.
    const double a = 30 * kPi / 180, dx = std::sin(a), dy = -std::cos(a);
    const double tx = gx + dx * 190, ty = gy + dy * 190;
    cairo_move_to(cr, gx + dx * 56, gy + dy * 56);
    cairo_line_to(cr, tx, ty);
    const double dash[] = {5, 6};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, kSun.Lighter(0.4), 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    DrawShellGlow(cr, gx + dx * 120, gy + dy * 120, 8);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, kPi + a);
    cairo_scale(cr, 0.6, 0.6);
    cairo_translate(cr, -kGunCentre, -kGunCentre);
    DrawGun(cr);
    cairo_restore(cr);
    // The plane flies right into the aim point; the arrow shows where it is going.
    const double px = tx - 112, py = ty - 14;
    cairo_move_to(cr, px - 34, py + 22);
    cairo_line_to(cr, px - 8, py + 22);
    cairo_move_to(cr, px - 28, py + 14);
    cairo_line_to(cr, px - 10, py + 14);
    SetColour(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 0.8, 0.8);
    DrawPlane(cr);
    cairo_restore(cr);
    // Its path on to the aim point, where the shell meets it.
    cairo_move_to(cr, px + 82, py + 17);
    cairo_line_to(cr, tx - 12, ty);
    const double dots[] = {0.1, 6};
    cairo_set_dash(cr, dots, 2, 0);
    SetColour(cr, {1, 1, 1}, 0.75);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The aim point.
    cairo_arc(cr, tx, ty, 9, 0, 2 * kPi);
    cairo_move_to(cr, tx - 14, ty);
    cairo_line_to(cr, tx - 4, ty);
    cairo_move_to(cr, tx + 4, ty);
    cairo_line_to(cr, tx + 14, ty);
    cairo_move_to(cr, tx, ty - 14);
    cairo_line_to(cr, tx, ty - 4);
    cairo_move_to(cr, tx, ty + 4);
    cairo_line_to(cr, tx, ty + 14);
    SetColour(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A plane already hit, up on the left.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    DrawBlast(cr, 3, 62, 54, 0.55);
    cairo_restore(cr);
    // The shells: two left, one spent.
    for (int e = 0; e < 3; ++e) {
        cairo_save(cr);
        cairo_translate(cr, w - 76 + 20 * e, h - 36);
        cairo_push_group(cr);
        DrawAmmo(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, e < 2 ? 1.0 : 0.45);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The playfield as the game composes it, for the contact sheet: planes, the gun aiming, a shell, a
// blast and the shells left, with the pictures exactly as the pack holds them.
Image Preview(const Image& field, const Image& right, const Image& left, const Image& ammo) {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    DrawImage(cr, field, 0, 0);
    DrawImage(cr, right, 120, 28);
    DrawImage(cr, left, 420, 108);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    DrawShellGlow(cr, 420, 190, 8);
    DrawBlast(cr, 4, 560, 46, 1.0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, kPivotX, kPivotY);
    cairo_rotate(cr, kPi + 0.45);
    cairo_translate(cr, -kGunCentre, -kGunCentre);
    DrawGun(cr);
    cairo_restore(cr);
    for (int e = 0; e < 3; ++e)
        DrawImage(cr, ammo, 470 + 20 * e, 400, e < 2 ? 1.0 : 0.5);
    return c.ToImage();
}

std::string BuildSounds(GamePackContext& g) {
    auto recipe = ReadFile(g.Ctx.Path("sounds/game15.txt"));
    if (!recipe) return "cannot read sounds/game15.txt";
    std::string err;
    std::vector<Effect> effects = RenderEffects(*recipe, err);
    if (!err.empty()) return "sounds/game15.txt: " + err;
    bool seen[2] = {false, false};
    for (const Effect& e : effects) {
        if (e.Number < 0 || e.Number > 1) return "sounds/game15.txt: sounds 0 and 1 only";
        seen[e.Number] = true;
        const std::string name = std::to_string(e.Number) + ".ogg";
        g.Pack.AddFile(name, EncodeOgg(e.Samples, 1, 0.5f, SerialFor("game15/" + name)));
        g.Out.Show("7 game 15", name + " " + e.Name, Waveform(e.Samples, 1, 120, 36));
    }
    if (!seen[0] || !seen[1]) return "sounds/game15.txt must give sounds 0 and 1";
    return {};
}

}  // namespace

std::string BuildGame15(GamePackContext& g) {
    const bool zh = g.Zh();
    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"移动鼠标瞄准，单击开炮。", "击落所有飞机，炮弹只多一发。",
                                              "往飞机前方打，炮弹要飞一会儿。"}
                   : std::vector<std::string>{"Move the mouse to aim the gun, click to fire.",
                                              "Shoot down every plane: you have one spare shell.",
                                              "Aim ahead of the plane, the shell takes time to fly."};
    layout.Diagram = Diagram;
    Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show("7 game 15", "Explain.bmp", explain);

    const Image field = DiffuseTo5Bits(Playfield());
    const Image right = PlaneBand(true), left = PlaneBand(false);
    const Image gun = Gun(), ammo = Ammo();
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    g.Pack.AddPictureAndMask("plane0.bmp", "plane1.bmp", StackVertically({right, left}));
    g.Pack.AddPictureAndMask("pao0.bmp", "pao1.bmp", gun);
    g.Pack.AddPictureAndMask("sp0.bmp", "sp1.bmp", ammo);
    g.Pack.AddBmp("bob.bmp", Flatten(ShellPicture(), Rgb(0, 0, 0)));
    const Image blasts = BlastStrip();
    g.Pack.AddBmp("bz.bmp", Flatten(blasts, Rgb(0, 0, 0)));

    g.Out.Show("7 game 15", "bot0.bmp playfield (as played)", Preview(field, right, left, ammo));
    g.Out.Show("7 game 15", "plane0.bmp", OnChecker(StackVertically({right, left})));
    g.Out.Show("7 game 15", "pao0.bmp gun (points down)", OnChecker(gun));
    g.Out.Show("7 game 15", "sp0.bmp", OnChecker(ammo));
    g.Out.Show("7 game 15", "bob.bmp", Flatten(ShellPicture(), Rgb(0, 0, 0)));
    g.Out.Show("7 game 15", "bz.bmp", Flatten(blasts, Rgb(0, 0, 0)));
    return BuildSounds(g);
}

}  // namespace tessaly::mkcontent
