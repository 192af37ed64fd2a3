// game17.zip, sound sequence memory. Every size comes from where the game draws the picture:
//
//   0.bmp..18.bmp  100 x 100  the keys, keyed (magenta is transparent), drawn whole at their places
//                             and zoomed about their centres up to 150 % while their notes sound
//   note.bmp       60 x 72    the mask of the note symbol; the game fills it with grey, orange or
//                             gold, one symbol per note in a row at y 380 centred on x 360
//   txt0/txt1      632 x 48   the strip shown while the tune plays, over its mask, at (44, 100)
//   txt2/txt3      632 x 48   the strip shown while the player answers
//   GameDate.cfg   96 bytes   the keys' top-left corners: 24 signed 32-bit values, the entry of
//                             layout L (0 two keys, 1 three, 2 four), key k, coordinate c at 4 x
//                             (L + 3k + 12c)
//   0.ogg..18.ogg             the keys' notes (content/sounds/game17.txt), key picture n sounds n
//
// The keys stand in one row between the strip (down to y 148) and the notes (from y 380): at 150 %
// a key reaches 25 pixels beyond each side, so the row keeps 40 pixels to both and the keys enough
// room that a swelling key never touches its neighbour.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/Formats.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Loudness.h"
#include "mkcontent/Sound.h"
#include "mkcontent/Style.h"
#include "mkcontent/Synth.h"
#include "mkcontent/games/ExplainPointer.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kKey = 100, kKeys = 19;
constexpr int kNoteW = 60, kNoteH = 72;
constexpr int kStripW = 632, kStripH = 48;
constexpr int kRowY = 214;
// Left edges of the keys of each layout; the rows are centred on x 360.
const std::vector<int> kRows[3] = {{190, 430}, {120, 310, 500}, {55, 225, 395, 565}};

// The memory category's colour.
const Colour kTint = kPlum;

// The keys' colours climb the hue circle with their notes, from red at the lowest note to rose at the
// highest, all about equally bright so that the white emblems read on every one.
const std::array<uint32_t, kKeys> kKeyColours = {
    0xE35D5B, 0xEC7A4F, 0xF09A3E, 0xF0B43A, 0xE2C23A, 0xB6C64A, 0x86C25A, 0x5DB465, 0x44B08A, 0x36ABAE,
    0x3FA5CF, 0x4A90D9, 0x5A78D6, 0x6C69CF, 0x8662C9, 0xA05FC4, 0xBD5FB8, 0xD65E9C, 0xE0607A};

Colour KeyColour(int n) {
    return Colour::Hex(kKeyColours[static_cast<size_t>(n) % kKeys]);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The emblems in the order of the pictures (picture n shows emblem n), each a silhouette centred on
// (0, 0) within about 27 pixels. Overlapping parts need no care: the silhouette is outlined first and
// filled over, so only its outer edge shows.
enum class Emblem {
    Heart,
    Flame,
    Fish,
    Sun,
    Star,
    Bolt,
    Clover,
    Leaf,
    Bell,
    Drop,
    Cloud,
    Snowflake,
    Moon,
    Notes,
    Crown,
    Gem,
    Flower,
    Apple,
    Mushroom
};

void EmblemPath(cairo_t* cr, Emblem emblem) {
    cairo_new_path(cr);
    switch (emblem) {
        case Emblem::Heart:
            cairo_move_to(cr, 0, 23);
            cairo_curve_to(cr, -8, 15, -26, 5, -26, -8);
            cairo_curve_to(cr, -26, -18, -18, -23, -11.5, -23);
            cairo_curve_to(cr, -5.5, -23, -1.5, -19.5, 0, -14.5);
            cairo_curve_to(cr, 1.5, -19.5, 5.5, -23, 11.5, -23);
            cairo_curve_to(cr, 18, -23, 26, -18, 26, -8);
            cairo_curve_to(cr, 26, 5, 8, 15, 0, 23);
            cairo_close_path(cr);
            break;
        case Emblem::Flame:
            cairo_move_to(cr, 1, -27);
            cairo_curve_to(cr, 6, -16, 20, -8, 20, 7);
            cairo_curve_to(cr, 20, 19, 11, 25, 0, 25);
            cairo_curve_to(cr, -11, 25, -20, 19, -20, 7);
            cairo_curve_to(cr, -20, -2, -15, -8, -11, -15);
            cairo_curve_to(cr, -10, -7, -7, -3, -4, -3);
            cairo_curve_to(cr, -7, -13, -5, -21, 1, -27);
            cairo_close_path(cr);
            break;
        case Emblem::Fish:
            cairo_move_to(cr, 25, 0);
            cairo_curve_to(cr, 17, -15, -1, -17, -11, -4);
            cairo_line_to(cr, -24, -14);
            cairo_curve_to(cr, -21, -5, -21, 5, -24, 14);
            cairo_line_to(cr, -11, 4);
            cairo_curve_to(cr, -1, 17, 17, 15, 25, 0);
            cairo_close_path(cr);
            break;
        case Emblem::Sun:
            Circle(cr, 0, 0, 13);
            for (int k = 0; k < 8; ++k) {
                const double a = k * kPi / 4, ca = std::cos(a), sa = std::sin(a);
                cairo_move_to(cr, 17 * ca - 4 * sa, 17 * sa + 4 * ca);
                cairo_line_to(cr, 27 * ca, 27 * sa);
                cairo_line_to(cr, 17 * ca + 4 * sa, 17 * sa - 4 * ca);
                cairo_close_path(cr);
            }
            break;
        case Emblem::Star:
            StarPath(cr, 0, 2, 28, 0.47);
            break;
        case Emblem::Bolt:
            cairo_move_to(cr, 3, -27);
            cairo_line_to(cr, -15, 4);
            cairo_line_to(cr, -2, 4);
            cairo_line_to(cr, -7, 27);
            cairo_line_to(cr, 15, -6);
            cairo_line_to(cr, 2, -6);
            cairo_line_to(cr, 12, -27);
            cairo_close_path(cr);
            break;
        case Emblem::Clover:
            Circle(cr, 0, -12, 10.5);
            Circle(cr, -11.5, 2, 10.5);
            Circle(cr, 11.5, 2, 10.5);
            Circle(cr, 0, -1, 8);
            cairo_move_to(cr, -2, 4);
            cairo_curve_to(cr, 2, 12, 4, 18, 9, 26);
            cairo_line_to(cr, 13, 24);
            cairo_curve_to(cr, 8, 17, 6, 11, 3, 4);
            cairo_close_path(cr);
            break;
        case Emblem::Leaf:
            cairo_move_to(cr, -21, 21);
            cairo_curve_to(cr, -25, -6, -6, -24, 23, -23);
            cairo_curve_to(cr, 23, 4, 6, 23, -21, 21);
            cairo_close_path(cr);
            break;
        case Emblem::Bell:
            cairo_move_to(cr, -21, 14);
            cairo_curve_to(cr, -16, 10, -15, 4, -15, -4);
            cairo_curve_to(cr, -15, -16, -8, -21, 0, -21);
            cairo_curve_to(cr, 8, -21, 15, -16, 15, -4);
            cairo_curve_to(cr, 15, 4, 16, 10, 21, 14);
            cairo_curve_to(cr, 23, 15.5, 23, 18, 21, 18);
            cairo_line_to(cr, -21, 18);
            cairo_curve_to(cr, -23, 18, -23, 15.5, -21, 14);
            cairo_close_path(cr);
            Circle(cr, 0, 22, 4.5);
            Circle(cr, 0, -23, 3.5);
            break;
        case Emblem::Drop:
            cairo_move_to(cr, 0, -27);
            cairo_curve_to(cr, 8, -14, 19, -3, 19, 8);
            cairo_curve_to(cr, 19, 19, 10, 26, 0, 26);
            cairo_curve_to(cr, -10, 26, -19, 19, -19, 8);
            cairo_curve_to(cr, -19, -3, -8, -14, 0, -27);
            cairo_close_path(cr);
            break;
        case Emblem::Cloud:
            Circle(cr, -12, 3, 11);
            Circle(cr, 2, -6, 14.5);
            Circle(cr, 15, 4, 10);
            cairo_new_sub_path(cr);
            RoundedRect(cr, -24, 2, 49, 15, 7.5);
            break;
        case Emblem::Snowflake:
            for (int k = 0; k < 6; ++k) {
                const double a = kPi / 2 + k * kPi / 3, ca = std::cos(a), sa = std::sin(a);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, 25 * ca, 25 * sa);
                for (int side : {-1, 1}) {
                    const double b = a + side * kPi / 4;
                    cairo_move_to(cr, 14 * ca, 14 * sa);
                    cairo_line_to(cr, 14 * ca + 8 * std::cos(b), 14 * sa + 8 * std::sin(b));
                }
            }
            break;
        case Emblem::Moon: {
            // The outer disc less a disc shifted to the upper right: two arcs between their crossings.
            const double R = 24, r = 20, cx = 10, cy = -7;
            const double d = std::hypot(cx, cy), a = (R * R - r * r + d * d) / (2 * d);
            const double h = std::sqrt(R * R - a * a), base = std::atan2(cy, cx);
            const double outer = std::atan2(h, a), inner = std::atan2(h, a - d);
            cairo_arc(cr, 0, 0, R, base + outer, base - outer + 2 * kPi);
            cairo_arc_negative(cr, cx, cy, r, base - inner, base + inner - 2 * kPi);
            cairo_close_path(cr);
            break;
        }
        case Emblem::Notes:
            Ellipse(cr, -12, 16, 8, 6, -0.35);
            Ellipse(cr, 13, 12, 8, 6, -0.35);
            cairo_rectangle(cr, -7, -16, 4.5, 32);
            cairo_rectangle(cr, 18, -20, 4.5, 32);
            cairo_move_to(cr, -7, -16);
            cairo_line_to(cr, 22.5, -24);
            cairo_line_to(cr, 22.5, -14);
            cairo_line_to(cr, -7, -6);
            cairo_close_path(cr);
            break;
        case Emblem::Crown:
            cairo_move_to(cr, -21, 17);
            cairo_line_to(cr, -24, -11);
            cairo_line_to(cr, -11, 1);
            cairo_line_to(cr, 0, -17);
            cairo_line_to(cr, 11, 1);
            cairo_line_to(cr, 24, -11);
            cairo_line_to(cr, 21, 17);
            cairo_close_path(cr);
            Circle(cr, -24, -14, 3.8);
            Circle(cr, 0, -20, 3.8);
            Circle(cr, 24, -14, 3.8);
            break;
        case Emblem::Gem:
            cairo_move_to(cr, -25, -8);
            cairo_line_to(cr, -13, -20);
            cairo_line_to(cr, 13, -20);
            cairo_line_to(cr, 25, -8);
            cairo_line_to(cr, 0, 24);
            cairo_close_path(cr);
            break;
        case Emblem::Flower:
            for (int k = 0; k < 5; ++k) {
                const double a = -kPi / 2 + k * 2 * kPi / 5;
                Circle(cr, 14 * std::cos(a), 14 * std::sin(a), 10.5);
            }
            Circle(cr, 0, 0, 11);
            break;
        case Emblem::Apple:
            cairo_move_to(cr, 0, -11);
            cairo_curve_to(cr, 8, -19, 23, -16, 23, 1);
            cairo_curve_to(cr, 23, 15, 12, 25, 6, 25);
            cairo_curve_to(cr, 3, 25, 2, 23, 0, 23);
            cairo_curve_to(cr, -2, 23, -3, 25, -6, 25);
            cairo_curve_to(cr, -12, 25, -23, 15, -23, 1);
            cairo_curve_to(cr, -23, -16, -8, -19, 0, -11);
            cairo_close_path(cr);
            cairo_move_to(cr, -2, -10);
            cairo_curve_to(cr, -2, -17, 0, -22, 3, -26);
            cairo_line_to(cr, 6, -24);
            cairo_curve_to(cr, 3, -20, 2, -16, 2, -10);
            cairo_close_path(cr);
            Ellipse(cr, 11, -21, 7.5, 3.8, -0.5);
            break;
        case Emblem::Mushroom:
            cairo_move_to(cr, -25, 3);
            cairo_curve_to(cr, -25, -15, -12, -24, 0, -24);
            cairo_curve_to(cr, 12, -24, 25, -15, 25, 3);
            cairo_curve_to(cr, 18, 6, -18, 6, -25, 3);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            RoundedRect(cr, -8.5, 1, 17, 24, 6);
            break;
        default:
            break;
    }
}

// Inner lines and spots in the key's own colour, over the white silhouette.
void EmblemDetail(cairo_t* cr, Emblem emblem, Colour colour) {
    const Colour deep = colour.Darker(0.15);
    cairo_new_path(cr);
    auto stroke = [&](double width) {
        SetColour(cr, deep);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    switch (emblem) {
        case Emblem::Flame:
            cairo_move_to(cr, 0, 2);
            cairo_curve_to(cr, 4, 8, 9, 12, 9, 16);
            cairo_curve_to(cr, 9, 21, 5, 23, 0, 23);
            cairo_curve_to(cr, -5, 23, -9, 21, -9, 16);
            cairo_curve_to(cr, -9, 11, -4, 8, 0, 2);
            cairo_close_path(cr);
            SetColour(cr, colour.Lighter(0.25));
            cairo_fill(cr);
            break;
        case Emblem::Fish:
            Circle(cr, 14, -3, 2.8);
            SetColour(cr, kInk);
            cairo_fill(cr);
            cairo_move_to(cr, 4, -9);
            cairo_curve_to(cr, 7, -4, 7, 4, 4, 9);
            stroke(2.2);
            break;
        case Emblem::Sun:
            Circle(cr, 0, 0, 7.5);
            SetColour(cr, colour.Lighter(0.35));
            cairo_fill(cr);
            break;
        case Emblem::Leaf:
            cairo_move_to(cr, -18, 18);
            cairo_curve_to(cr, -6, 4, 4, -8, 16, -17);
            stroke(2.2);
            break;
        case Emblem::Bell:
            cairo_move_to(cr, -13, 9);
            cairo_line_to(cr, 13, 9);
            stroke(2);
            break;
        case Emblem::Drop:
            cairo_move_to(cr, -11, 6);
            cairo_curve_to(cr, -11, 11, -9, 15, -5, 18);
            stroke(2.6);
            break;
        case Emblem::Crown:
            cairo_move_to(cr, -19, 10);
            cairo_line_to(cr, 19, 10);
            stroke(2);
            Circle(cr, 0, 3, 3);
            SetColour(cr, deep);
            cairo_fill(cr);
            break;
        case Emblem::Gem:
            cairo_move_to(cr, -25, -8);
            cairo_line_to(cr, 25, -8);
            cairo_move_to(cr, -13, -20);
            cairo_line_to(cr, -7, -8);
            cairo_line_to(cr, 0, 24);
            cairo_line_to(cr, 7, -8);
            cairo_line_to(cr, 13, -20);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            stroke(1.6);
            break;
        case Emblem::Flower:
            Circle(cr, 0, 0, 7.5);
            LitFill(cr, -7.5, -7.5, 15, 15, kSun, 0.3);
            Outline(cr, 1.6);
            break;
        case Emblem::Mushroom:
            Circle(cr, -11, -10, 4.2);
            Circle(cr, 6, -16, 3.6);
            Circle(cr, 14, -5, 3.2);
            SetColour(cr, deep);
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

bool StrokedEmblem(Emblem emblem) {
    return emblem == Emblem::Snowflake;
}

// The emblem centred on (cx, cy) at scale k: the house shadow, the ink outline, the white fill, the
// details.
void DrawEmblem(cairo_t* cr, Emblem emblem, Colour colour, double cx, double cy, double k) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    const double outline = 2 * kOutline / k;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0) cairo_translate(cr, kShadowDx / k, kShadowDy / k);
        const Colour edge = pass == 0 ? kInk.Darker(0.3) : kInk;
        const double alpha = pass == 0 ? kShadowAlpha : 1.0;
        EmblemPath(cr, emblem);
        if (StrokedEmblem(emblem)) {
            SetColour(cr, edge, alpha);
            cairo_set_line_width(cr, 5.5 + outline);
            cairo_stroke_preserve(cr);
            if (pass == 1) {
                SetColour(cr, {1, 1, 1});
                cairo_set_line_width(cr, 5.5);
                cairo_stroke(cr);
            }
        } else {
            SetColour(cr, edge, alpha);
            cairo_set_line_width(cr, outline);
            cairo_stroke_preserve(cr);
            if (pass == 0) {
                cairo_fill(cr);
            } else {
                SetColour(cr, {1, 1, 1});
                cairo_fill(cr);
            }
        }
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    EmblemDetail(cr, emblem, colour);
    cairo_restore(cr);
}

// Key n with its top-left at (x, y), at scale k: a rounded key cap whose sides show below and to
// the right (the light comes from the top left), its face in the key's colour with a gloss, and the
// white emblem.
void DrawKey(cairo_t* cr, int n, double x, double y, double k) {
    const Colour colour = KeyColour(n);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    const double line = kOutline / k;
    RoundedRect(cr, 2, 2, 96, 96, 18);
    LitFill(cr, 2, 2, 96, 96, colour.Darker(0.28), 0.2);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    RoundedRect(cr, 5, 4.5, 86, 84, 15);
    LitFill(cr, 5, 4.5, 86, 84, colour, 0.3);
    SetColour(cr, colour.Darker(0.45), 0.8);
    cairo_set_line_width(cr, line * 0.75);
    cairo_stroke(cr);
    // Gloss: a soft light band along the face's top-left.
    cairo_save(cr);
    RoundedRect(cr, 5, 4.5, 86, 84, 15);
    cairo_clip(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 4, 0, 40);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    Ellipse(cr, 36, 14, 40, 18, -0.12);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    DrawEmblem(cr, static_cast<Emblem>(n), colour, 48, 47, 1.08);
    cairo_restore(cr);
}

Image KeyPicture(int n) {
    Canvas c(kKey, kKey);
    DrawKey(c.Cr(), n, 0, 0, 1.0);
    return c.ToImage();
}

// The note symbol: an eighth note with its flag, as a mask (white opaque).
void NotePath(cairo_t* cr, double x, double y, double k) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_new_path(cr);
    Ellipse(cr, 22, 56, 14.5, 10.5, -0.38);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 31.5, 4, 6, 52);
    cairo_move_to(cr, 31.5, 4);
    cairo_curve_to(cr, 33, 14, 42, 18, 49, 26);
    cairo_curve_to(cr, 55, 33, 55, 42, 51, 50);
    cairo_curve_to(cr, 53, 41, 50, 34, 44, 30);
    cairo_curve_to(cr, 41, 28, 38, 27, 37.5, 26);
    cairo_line_to(cr, 37.5, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
}

Image NoteMask() {
    Canvas c(kNoteW, kNoteH);
    cairo_set_fill_rule(c.Cr(), CAIRO_FILL_RULE_WINDING);
    NotePath(c.Cr(), 0, 0, 1.0);
    SetColour(c.Cr(), {1, 1, 1});
    cairo_fill(c.Cr());
    return MaskBand(c.ToImage());
}

// The three note colours of the game on a backdrop, for the contact sheet and the diagram.
const Colour kNoteColours[3] = {Colour::Hex(0xA0A0A0), Colour::Hex(0xFF8700), Colour::Hex(0xFFD800)};

void DrawNote(cairo_t* cr, int colour, double x, double y, double k) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    NotePath(cr, x, y, k);
    SetColour(cr, kNoteColours[colour]);
    cairo_fill(cr);
}

// The badge icons of the strips, in a 30 x 30 box centred on (cx, cy): a loudspeaker with sound
// waves, or the pointer.
void SpeakerIcon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 11, cy - 4.5);
    cairo_line_to(cr, cx - 5, cy - 4.5);
    cairo_line_to(cr, cx + 2, cy - 11);
    cairo_line_to(cr, cx + 2, cy + 11);
    cairo_line_to(cr, cx - 5, cy + 4.5);
    cairo_line_to(cr, cx - 11, cy + 4.5);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    for (int w = 0; w < 2; ++w) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 2, cy, 6.5 + 5.5 * w, -0.9, 0.9);
        SetColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void PointerIcon(cairo_t* cr, double cx, double cy) {
    const double pts[][2] = {{0, 0},     {0, 19},     {4.8, 14.8}, {8.2, 22.5},
                             {11.6, 21}, {8.2, 13.8}, {14.4, 13.8}};
    cairo_new_path(cr);
    for (const auto& pt : pts)
        cairo_line_to(cr, cx - 6 + pt[0], cy - 11 + pt[1]);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    SetColour(cr, kTint.Darker(0.45));
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// txt0 (listening) or txt2 (answering), with transparency: a paper ribbon with the house shadow, a
// round badge at its left in the category's colour, and the instruction.
Image Strip(bool answering, bool zh) {
    Canvas c(kStripW, kStripH);
    cairo_t* cr = c.Cr();
    const double x = 2, y = 3, w = kStripW - 7, h = kStripH - 9;
    Canvas body(kStripW, kStripH);
    RoundedRect(body.Cr(), x, y, w, h, h / 2);
    cairo_fill(body.Cr());
    DrawImage(cr, Shadow(body.ToImage(), 1.5), 0, 0);
    RoundedRect(cr, x, y, w, h, h / 2);
    LitFill(cr, x, y, w, h, answering ? kPaper : kCream.Lighter(0.3), 0.35);
    Outline(cr);
    const double bx = x + h / 2 + 1, by = y + h / 2;
    Circle(cr, bx, by, h / 2 - 4);
    LitFill(cr, bx - 16, by - 16, 32, 32, answering ? kLeaf.Darker(0.1) : kTint, 0.3);
    Outline(cr, 1.6);
    if (answering) {
        PointerIcon(cr, bx + 1, by);
    } else {
        SpeakerIcon(cr, bx + 1, by);
    }
    const std::string text =
        answering ? (zh ? "轮到你了：按同样的顺序点击按键" : "Your turn: click the keys in the same order")
                  : (zh ? "仔细看，仔细听这一段旋律" : "Watch and listen to the tune");
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    const double left = bx + h / 2 + 2, right = x + w - h / 2;
    Font font = FitFont(cr, text, Font{zh ? 21.0 : 20.0, true, ed}, right - left);
    SetColour(cr, kInk);
    DrawTextCentred(cr, text, font, (left + right) / 2, by);
    return c.ToImage();
}

DataFile KeyPlacesFile(CodePage cp) {
    std::array<int32_t, 24> places{};
    for (int layout = 0; layout < 3; ++layout) {
        for (size_t k = 0; k < kRows[layout].size(); ++k) {
            places[layout + 3 * k] = kRows[layout][k];
            places[layout + 3 * k + 12] = kRowY;
        }
    }
    DataFile d(cp);
    for (int32_t v : places)
        d.I32(v);
    return d;
}

// The scene as the game composes it, for the contact sheet: a mid-tone backdrop, the answering strip,
// a layout of keys (one swelling) and the note row partly answered.
Image Preview(int layout, const Image& strip, const std::vector<Image>& keys) {
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 720, 540);
    LitFill(cr, 0, 0, 720, 540, kSlate.Lighter(0.35), 0.3);
    DrawImage(cr, strip, 44, 100);
    const std::vector<int>& row = kRows[layout];
    const int notes = static_cast<int>(row.size()) + 2;
    for (size_t k = 0; k < row.size(); ++k) {
        const int n = static_cast<int>((3 + 5 * k + 4 * layout) % kKeys);
        if (k == 1) {
            cairo_save(cr);
            cairo_translate(cr, row[k] - 25, kRowY - 25);
            cairo_scale(cr, 1.5, 1.5);
            DrawImage(cr, keys[n], 0, 0);
            cairo_restore(cr);
        } else {
            DrawImage(cr, keys[n], row[k], kRowY);
        }
    }
    const int seqMax = notes - 1;
    for (int i = 0; i < notes; ++i)
        DrawNote(cr, i < 2 ? 2 : i < notes - 1 ? 1 : 0, 330 - 40 * seqMax + 80 * i, 380, 1.0);
    return c.ToImage();
}

// The explanation's diagram: three keys playing a tune (the second swelling as its note sounds),
// then the same keys clicked in that order, and the row of notes filling up.
void Diagram(cairo_t* cr, double x, double y, double w, double h, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    const int keys[3] = {3, 10, 16};
    const int order[3] = {2, 1, 3};  // the tune: the middle key first, then the left, then the right
    const double s = 0.56, size = kKey * s, gap = 28, row = x + (w - 3 * size - 2 * gap) / 2;
    auto label = [&](const std::string& text, double cy) {
        SetColour(cr, kSlate);
        DrawTextCentred(cr, text, Font{15, true, ed}, x + w / 2, cy);
    };
    y += (h - 270) / 2;  // the drawing is about 270 rows high: centred in the card
    label(zh ? "听：按键依次发声" : "Listen: the keys play a tune", y + 14);
    const double top = y + 34;
    for (int i = 0; i < 3; ++i) {
        const double kx = row + i * (size + gap);
        const double grow = i == 1 ? 1.25 : 1.0;
        DrawKey(cr, keys[i], kx - size * (grow - 1) / 2, top - size * (grow - 1) / 2, s * grow);
    }
    // Sound waves from the swelling key.
    const double wx = row + size + gap + size / 2, wy = top + size / 2;
    for (int side : {-1, 1}) {
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            const double r = size * 0.7 + 7 * k;
            if (side > 0) {
                cairo_arc(cr, wx, wy, r, -0.5, 0.5);
            } else {
                cairo_arc(cr, wx, wy, r, kPi - 0.5, kPi + 0.5);
            }
            SetColour(cr, kTint.Darker(0.1), 0.8 - 0.3 * k);
            cairo_set_line_width(cr, 2.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Then.
    const double ay = top + size + 12;
    cairo_move_to(cr, x + w / 2, ay);
    cairo_line_to(cr, x + w / 2, ay + 14);
    OutlinedStroke(cr, 5, kSun);
    cairo_move_to(cr, x + w / 2 - 10, ay + 12);
    cairo_line_to(cr, x + w / 2 + 10, ay + 12);
    cairo_line_to(cr, x + w / 2, ay + 24);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    label(zh ? "再按同样的顺序点击" : "Click them in the same order", ay + 42);
    const double bottom = ay + 60;
    for (int i = 0; i < 3; ++i) {
        const double kx = row + i * (size + gap);
        DrawKey(cr, keys[i], kx, bottom, s);
        const double bx = kx + size - 4, by = bottom + 4;
        const bool done = order[i] <= 2;
        Circle(cr, bx, by, 11.5);
        LitFill(cr, bx - 12, by - 12, 24, 24, done ? kLeaf.Darker(0.08) : kSun, 0.3);
        Outline(cr, 1.5);
        SetColour(cr, done ? Colour{1, 1, 1} : kInk);
        DrawTextCentred(cr, std::to_string(order[i]), Font{14, true}, bx, by);
    }
    DrawExplainPointer(cr, row + 2 * (size + gap) + size * 0.5, bottom + size * 0.55);
    // The notes of the tune: two repeated (gold), one still to go (orange).
    const double nk = 0.5, ny = bottom + size + 14, nx = x + w / 2 - 1.5 * 42 + 6;
    for (int i = 0; i < 3; ++i)
        DrawNote(cr, i < 2 ? 2 : 1, nx + 42 * i, ny, nk);
}

// The recipes give every note the same level, but the ear hears the low ones much softer: each note
// is brought to the median heard level, never above the peak ceiling that keeps the lossy coding from
// clipping.
void EvenOut(std::vector<Effect>& notes) {
    constexpr float kPeakCeiling = 0.70f;
    std::vector<double> levels;
    for (const Effect& e : notes)
        levels.push_back(HeardLevel(e.Samples));
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double target = sorted[sorted.size() / 2];
    for (size_t i = 0; i < notes.size(); ++i) {
        float peak = 0;
        for (float v : notes[i].Samples)
            peak = std::max(peak, std::abs(v));
        double gain = std::pow(10.0, (target - levels[i]) / 20);
        if (peak > 0) gain = std::min(gain, double(kPeakCeiling / peak));
        for (float& v : notes[i].Samples)
            v = static_cast<float>(v * gain);
    }
}

std::string BuildSounds(GamePackContext& g) {
    auto recipe = ReadFile(g.Ctx.Path("sounds/game17.txt"));
    if (!recipe) return "cannot read sounds/game17.txt";
    std::string err;
    std::vector<Effect> effects = RenderEffects(*recipe, err);
    if (!err.empty()) return "sounds/game17.txt: " + err;
    std::array<bool, kKeys> seen{};
    for (const Effect& e : effects) {
        if (e.Number < 0 || e.Number >= kKeys || seen[e.Number]) {
            return "sounds/game17.txt: sounds 0 to 18, each once";
        }
        seen[e.Number] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
        return "sounds/game17.txt must give sounds 0 to 18";
    }
    EvenOut(effects);
    for (const Effect& e : effects) {
        const std::string name = std::to_string(e.Number) + ".ogg";
        g.Pack.AddFile(name, EncodeOgg(e.Samples, 1, 0.5f, SerialFor("game17/" + name)));
        g.Out.Show("7 game 17", name + " " + e.Name, Waveform(e.Samples, 1, 120, 36));
    }
    return {};
}

}  // namespace

std::string BuildGame17(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 17";
    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule = zh ? std::vector<std::string>{"仔细看、仔细听：按键放大时会奏出自己的音。",
                                                "按键重新出现后，按同样的顺序点击它们。",
                                                "答对了，下一段就多一个音；最长时按键会换位置。"}
                     : std::vector<std::string>{"Watch and listen: each key swells as it plays its note.",
                                                "When the keys come back, click them in the same order.",
                                                "Right, and the next tune is one note longer; the longest "
                                                "ones shuffle the keys."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, zh);
    };
    Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    std::vector<Image> keys;
    for (int n = 0; n < kKeys; ++n) {
        keys.push_back(KeyPicture(n));
        g.Pack.AddKeyed(std::to_string(n) + ".bmp", keys.back(), kInk.Argb());
    }
    Image sheet = Checker(10 * (kKey + 6), 2 * (kKey + 6));
    for (int n = 0; n < kKeys; ++n)
        Paste(sheet, KeyedOnChecker(Keyed(keys[n], kInk.Argb())), 3 + (n % 10) * (kKey + 6),
              3 + (n / 10) * (kKey + 6));
    g.Out.Show(group, "0.bmp .. 18.bmp (keys, low note to high)", sheet);

    const Image note = NoteMask();
    g.Pack.AddBmp("note.bmp", note);
    g.Out.Show(group, "note.bmp (mask)", note);

    const Image listen = DitherTo5Bits(Strip(false, zh)), answer = DitherTo5Bits(Strip(true, zh));
    g.Pack.AddPictureAndMask("txt0.bmp", "txt1.bmp", listen);
    g.Pack.AddPictureAndMask("txt2.bmp", "txt3.bmp", answer);
    g.Out.Show(group, "txt0.bmp + txt1.bmp", OnChecker(listen));
    g.Out.Show(group, "txt2.bmp + txt3.bmp", OnChecker(answer));

    g.Pack.AddData("GameDate.cfg", KeyPlacesFile(g.Ctx.Ed.Cp));
    for (int l = 0; l < 3; ++l)
        g.Out.Show(group, "GameDate.cfg layout " + std::to_string(l) + " (as played)",
                   Preview(l, answer, keys));
    return BuildSounds(g);
}

}  // namespace tessaly::mkcontent
