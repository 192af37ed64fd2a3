// The avatar service that ships with the game: avatars/index.html (pick a picture), done.html
// (hands the choice back and closes the window), online.txt (the connection check's file) and the
// gallery of avatar pictures. Pictures are 108 x 108: the player card copies the avatar opaquely
// into the 108 x 108 head place (surface 103 + slot), so each is a whole opaque square.
#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// The drawing functions use fixed coordinates for this size, with 54 as the middle column.
// Changing the number alone would resize the canvas but not the figures, nor the 108-pixel images
// in the index page's styles.
constexpr int kSide = 108;

// Selects the drawing function in Avatar. Hair and Extra have an effect for Person alone.
enum class Kind { Person, Cat, Bear, Robot, Bunny };
enum class Hair { None, Short, Curly, Long, Bun, Spiky, Cap };
enum class Extra { None, Glasses, Bow, Headphones, Freckles };

// Filled by position in kFigures, and the four colours share one type, so two swapped colours
// still compile. For the animals and the robot, skin is the colour of the fur or the casing, and
// hair stays empty because their drawing code does not read it.
struct Figure {
    Kind kind;
    Colour backdrop, skin, hair, shirt;
    Hair style;
    Extra extra;
};

const Colour kSkinLight = Colour::Hex(0xF6D5B8), kSkinWarm = Colour::Hex(0xEFC08F),
             kSkinMedium = Colour::Hex(0xD9A173), kSkinTan = Colour::Hex(0xBD845A),
             kSkinDeep = Colour::Hex(0x8E5B3E);
const Colour kHairBrown = Colour::Hex(0x7A4B2C), kHairBlack = Colour::Hex(0x2E2A33),
             kHairBlonde = Colour::Hex(0xE9C25E), kHairRed = Colour::Hex(0xC75B30),
             kHairGrey = Colour::Hex(0xC3C7D0), kHairDark = Colour::Hex(0x4A3428);

// The order fixes the file names: the first entry becomes a01.gif and the twelfth a12.gif. An
// entry inserted in the middle renumbers those after it, and an address kept from an earlier
// choice would then show another figure. Twelve fill the page's 4 x 3 grid: three rows need 3 x
// 114 + 2 x 8 = 358 of the 372 pixels, and a fourth row would not fit.
const Figure kFigures[] = {
    {Kind::Person, kTeal, kSkinLight, kHairBrown, kCoral, Hair::Short, Extra::None},
    {Kind::Person, kSun, kSkinDeep, kHairBlack, kTeal, Hair::Curly, Extra::None},
    {Kind::Person, kCoral, kSkinMedium, kHairDark, kSky, Hair::Long, Extra::Bow},
    {Kind::Person, kSky, kSkinTan, kHairBlack, kSun, Hair::Spiky, Extra::Glasses},
    {Kind::Person, kLeaf, kSkinLight, kHairRed, kPlum, Hair::Bun, Extra::Freckles},
    {Kind::Person, kPlum, kSkinWarm, kHairBlonde, kLeaf, Hair::Long, Extra::Headphones},
    {Kind::Person, kRose, kSkinDeep, kHairGrey, kSlate, Hair::Short, Extra::Glasses},
    {Kind::Person, kSlate, kSkinMedium, kCoral, kTeal, Hair::Cap, Extra::None},
    {Kind::Cat, kSky, Colour::Hex(0xF2A54A), {}, kRose, Hair::None, Extra::None},
    {Kind::Bear, kLeaf, Colour::Hex(0xA9774E), {}, kSun, Hair::None, Extra::None},
    {Kind::Robot, kSun, Colour::Hex(0xC9D3E2), {}, kSky, Hair::None, Extra::None},
    {Kind::Bunny, kPlum, Colour::Hex(0xF7F3EE), {}, kCoral, Hair::None, Extra::None},
};

// Adds to the path without painting, so several circles can be gathered and filled together. The
// new sub-path stops cairo from drawing a line from the current point to the start of the arc.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Draws a unit circle in scaled coordinates. The scale is undone before the caller strokes, so the
// pen keeps an even width round the ellipse; the path itself survives the restore. Neither radius
// may be 0, because cairo rejects a scale that cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Paints the current path and then its edge. The path's bounding box goes to LitFill, so the
// shading spans the shape whatever its size. Callers begin their next shape without clearing the
// path, so the outline has to use it up here.
void FillOutlined(cairo_t* cr, Colour c, double strength = 0.25) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    LitFill(cr, x1, y1, x2 - x1, y2 - y1, c, strength);
    Outline(cr);
}

// A shape of many parts with one outline round the whole: ink first, the fill over it.
void FillMerged(cairo_t* cr, Colour c) {
    SetColour(cr, kInk);
    // The stroke is centred on the path and the fill then covers its inner half, so twice the
    // width leaves one kOutline visible outside. The same fill hides the lines where parts
    // overlap.
    cairo_set_line_width(cr, 2 * kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

void Backdrop(cairo_t* cr, Colour c) {
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    LitFill(cr, 0, 0, kSide, kSide, c.Lighter(0.55), 0.2);
    // LitFill leaves the rectangle in the path. Without this the disc's fill would colour the
    // whole square again.
    cairo_new_path(cr);
    Circle(cr, 54, 50, 46);
    SetColour(cr, c.Lighter(0.3));
    cairo_fill(cr);
}

// The curve starts and ends at y = 112, below the 108-pixel picture, so the closing edge is cut
// off and the body seems to run on past the frame.
void Shoulders(cairo_t* cr, Colour shirt) {
    cairo_move_to(cr, 14, 112);
    cairo_curve_to(cr, 16, 88, 34, 80, 54, 80);
    cairo_curve_to(cr, 74, 80, 92, 88, 94, 112);
    cairo_close_path(cr);
    FillOutlined(cr, shirt);
}

// The gap is measured from the middle column to one eye, so the default 9 puts them at 45 and 63,
// where the glasses have their lenses. The small paper-coloured dot sits up and to the right, on
// the side of the light.
void Eyes(cairo_t* cr, double y, double gap = 9) {
    for (double x : {54 - gap, 54 + gap}) {
        Ellipse(cr, x, y, 2.8, 3.2);
        SetColour(cr, kInk);
        cairo_fill(cr);
        Circle(cr, x + 0.9, y - 1.1, 0.9);
        SetColour(cr, kPaper);
        cairo_fill(cr);
    }
}

void Smile(cairo_t* cr, double y, double r = 7.5) {
    cairo_new_sub_path(cr);
    // Angles grow clockwise because y points down, so this is the lower part of the circle. The
    // centre lies above y: for y = 62 and r = 7.5 it is 57.875, and the lowest point of the mouth
    // is 65.375.
    cairo_arc(cr, 54, y - r * 0.55, r, 0.22 * kPi, 0.78 * kPi);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    // The cap stays set on the context, so a later stroke that sets just its width, such as the
    // headphone band, gets round ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Cheeks(cairo_t* cr, double y, double gap = 14) {
    for (double x : {54 - gap, 54 + gap}) {
        Circle(cr, x, y, 4);
        // Half transparent, so the face's shading shows through. The face has to be painted before
        // this.
        SetColour(cr, kRose, 0.5);
        cairo_fill(cr);
    }
}

// Draws the hair that lies over the head, so the head must already be there. The long hair behind
// it is painted by Person at the start.
void HairTop(cairo_t* cr, const Figure& f) {
    switch (f.style) {
        case Hair::Short:
        case Hair::Long:
        case Hair::Bun:
            // The knot goes first so that the hair drawn next covers its lower part: the knot
            // reaches down to y = 32 and the hair begins at 24.
            if (f.style == Hair::Bun) {
                Circle(cr, 54, 22, 10);
                FillOutlined(cr, f.hair);
            }
            cairo_new_sub_path(cr);
            // The arc runs from (29, 49) over the crown to (79, 49). The two curves lead back to
            // the start as a wavy fringe, leaving the face open.
            cairo_arc(cr, 54, 49, 25, kPi, 2 * kPi);
            cairo_curve_to(cr, 79, 44, 70, 33, 58, 40);
            cairo_curve_to(cr, 48, 46, 38, 40, 29, 49);
            cairo_close_path(cr);
            FillOutlined(cr, f.hair);
            break;
        case Hair::Curly:
            // Seven curls in 30-degree steps from the left temple (31, 46) over (54, 25) to the
            // right one (77, 46). Neighbours overlap, and the larger circle after the loop fills
            // the crown, so the merged fill gives one mass of hair.
            for (int i = 0; i <= 6; ++i) {
                const double a = kPi + i * kPi / 6;
                Circle(cr, 54 + 23 * std::cos(a), 46 + 21 * std::sin(a), 9.5);
            }
            Circle(cr, 54, 28, 12);
            FillMerged(cr, f.hair);
            break;
        case Hair::Spiky:
            cairo_move_to(cr, 29, 50);
            // Nine points in steps of 22.5 degrees. Odd ones lie at radius 34 and form four
            // spikes; even ones lie at 24, so the row begins and ends in a valley beside the head.
            for (int i = 0; i <= 8; ++i) {
                const double a = kPi + i * kPi / 8;
                const double r = i % 2 ? 34 : 24;
                cairo_line_to(cr, 54 + r * std::cos(a), 47 + r * std::sin(a) * 0.95);
            }
            cairo_curve_to(cr, 70, 38, 40, 38, 29, 50);
            cairo_close_path(cr);
            FillOutlined(cr, f.hair);
            break;
        // Here the hair colour is the cap's fabric and no hair is drawn. The radius of 25.5 is a
        // little more than the head's 23.5, so the dome covers the crown.
        case Hair::Cap:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 54, 46, 25.5, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutlined(cr, f.hair);
            Ellipse(cr, 70, 45, 20, 5);  // the brim, towards the light
            FillOutlined(cr, f.hair.Darker(0.1));
            Circle(cr, 54, 21, 3.5);
            FillOutlined(cr, kPaper);
            break;
        case Hair::None:
            break;
    }
}

void Accessory(cairo_t* cr, const Figure& f) {
    switch (f.extra) {
        case Extra::Glasses:
            for (double x : {45.0, 63.0}) {
                Circle(cr, x, 52, 7.5);
                SetColour(cr, kPaper, 0.35);
                // Keeps the lens in the path for the rim that follows. The thin fill lets the eyes
                // behind it show.
                cairo_fill_preserve(cr);
                Outline(cr, 1.8);
            }
            // The bridge spans exactly the space between the lenses: 45 + 7.5 = 52.5 and 63 - 7.5
            // = 55.5.
            cairo_move_to(cr, 52.5, 51);
            cairo_line_to(cr, 55.5, 51);
            Outline(cr, 1.8);
            break;
        case Extra::Bow:
            // Both loops go into one path, so they share one shading and outline. They meet at
            // (72, 30), where the knot is laid over the joint.
            cairo_move_to(cr, 72, 30);
            cairo_line_to(cr, 62, 22);
            cairo_line_to(cr, 63, 36);
            cairo_close_path(cr);
            cairo_move_to(cr, 72, 30);
            cairo_line_to(cr, 83, 24);
            cairo_line_to(cr, 81, 38);
            cairo_close_path(cr);
            FillOutlined(cr, kRose);
            Circle(cr, 72, 30, 3.5);
            FillOutlined(cr, kRose.Darker(0.1));
            break;
        case Extra::Headphones:
            // The band is stroked twice: 6 wide in ink, then 3 wide in colour, which leaves 1.5 of
            // ink on either side. The arc is built again because a stroke clears the path. The
            // cups come last and cover the band's ends.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 54, 50, 30, 1.05 * kPi, 1.95 * kPi);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 54, 50, 30, 1.05 * kPi, 1.95 * kPi);
            SetColour(cr, kSlate);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            for (double x : {25.0, 75.0}) {
                RoundedRect(cr, x, 43, 8, 18, 4);
                FillOutlined(cr, kCoral);
            }
            break;
        case Extra::Freckles:
            for (double dx : {-16.0, -12.0, -14.0, 12.0, 16.0, 14.0}) {
                // Three dots a side form a small triangle: the middle one, 14 from the centre,
                // sits at 62.5 and its neighbours at 60.
                Circle(cr, 54 + dx, dx == -14 || dx == 14 ? 62.5 : 60, 0.9);
                SetColour(cr, f.hair.Darker(0.2), 0.8);
                cairo_fill(cr);
            }
            break;
        case Extra::None:
            break;
    }
}

// Paints from back to front, so the order of the calls decides what covers what. Long hair lies
// behind everything but the backdrop, the shoulders cover the foot of the neck, and accessories go
// over the finished face and hair.
void Person(cairo_t* cr, const Figure& f) {
    if (f.style == Hair::Long) {
        RoundedRect(cr, 27, 30, 54, 58, 24);
        FillOutlined(cr, f.hair.Darker(0.08));
    }
    RoundedRect(cr, 47, 64, 14, 20, 3);
    FillOutlined(cr, f.skin.Darker(0.12));
    Shoulders(cr, f.shirt);
    // The ears are centred on the head's edge, 54 - 23.5 and 54 + 23.5. The head painted
    // afterwards hides their inner halves.
    for (double x : {30.5, 77.5}) {
        Circle(cr, x, 52, 5.5);
        FillOutlined(cr, f.skin);
    }
    Circle(cr, 54, 49, 23.5);
    FillOutlined(cr, f.skin, 0.18);
    HairTop(cr, f);
    Eyes(cr, 52);
    Cheeks(cr, 60);
    Smile(cr, 62);
    Accessory(cr, f);
}

void Cat(cairo_t* cr, const Figure& f) {
    // The body takes the fur colour, because the cat's shirt colour is used for the insides of its
    // ears.
    Shoulders(cr, f.skin);
    // Multiplying the offsets by -1 and 1 mirrors one ear about the middle column. The head comes
    // later and covers the feet of both.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 54 + side * 10, 30);
        cairo_line_to(cr, 54 + side * 26, 16);
        cairo_line_to(cr, 54 + side * 25, 42);
        cairo_close_path(cr);
        FillOutlined(cr, f.skin);
        cairo_move_to(cr, 54 + side * 14, 31);
        cairo_line_to(cr, 54 + side * 23, 23);
        cairo_line_to(cr, 54 + side * 22, 37);
        cairo_close_path(cr);
        SetColour(cr, f.shirt);
        cairo_fill(cr);
    }
    Ellipse(cr, 54, 52, 27, 24);
    FillOutlined(cr, f.skin, 0.2);
    for (double dx : {-4.0, 4.0}) {  // stripes on the forehead
        cairo_move_to(cr, 54 + dx, 30);
        // The factor spreads the stripes slightly towards the bottom: from 50 to 49.2 on the left
        // and from 58 to 58.8 on the right.
        cairo_line_to(cr, 54 + dx * 1.2, 38);
        SetColour(cr, f.skin.Darker(0.3));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    Ellipse(cr, 54, 63, 12, 8);
    SetColour(cr, kPaper);
    cairo_fill(cr);
    Eyes(cr, 51, 10);
    cairo_move_to(cr, 50.5, 58);
    cairo_line_to(cr, 57.5, 58);
    cairo_line_to(cr, 54, 61.5);
    cairo_close_path(cr);
    SetColour(cr, kRose.Darker(0.1));
    cairo_fill(cr);
    cairo_move_to(cr, 48, 64);
    cairo_curve_to(cr, 50, 67, 53, 67, 54, 62);
    cairo_curve_to(cr, 55, 67, 58, 67, 60, 64);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Gathers four whiskers in one path for the single stroke after the loops. On the right, the
    // upper one runs from (70, 60) to (84, 55.8) and the lower from (70, 62.25) to (84, 63).
    for (int side : {-1, 1}) {
        for (double dy : {-2.0, 2.5}) {
            cairo_move_to(cr, 54 + side * 16, 61 + dy * 0.5);
            cairo_line_to(cr, 54 + side * 30, 59 + dy * 1.6);
        }
    }
    SetColour(cr, kInk, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Bear(cairo_t* cr, const Figure& f) {
    Shoulders(cr, f.shirt);
    for (double x : {32.0, 76.0}) {
        Circle(cr, x, 30, 10);
        FillOutlined(cr, f.skin);
        Circle(cr, x, 30, 5);
        SetColour(cr, f.skin.Lighter(0.4));
        cairo_fill(cr);
    }
    Circle(cr, 54, 51, 26);
    FillOutlined(cr, f.skin, 0.2);
    Ellipse(cr, 54, 62, 12, 9);
    FillOutlined(cr, f.skin.Lighter(0.5), 0.1);
    Ellipse(cr, 54, 58, 4.5, 3.2);
    SetColour(cr, kInk);
    cairo_fill(cr);
    Eyes(cr, 48, 10);
    // The smaller radius keeps the mouth on the muzzle: its lowest point is 69.25 and the muzzle
    // ends at 71. The cheeks' wider gap likewise keeps them clear of it, ending at 41 where the
    // muzzle begins at 42.
    Smile(cr, 67, 5);
    Cheeks(cr, 57, 17);
}

void Robot(cairo_t* cr, const Figure& f) {
    // The body is 40 high from y = 80, so its rounded lower corners fall outside the picture.
    RoundedRect(cr, 24, 80, 60, 40, 10);
    FillOutlined(cr, f.shirt);
    RoundedRect(cr, 44, 88, 20, 10, 3);
    FillOutlined(cr, kSun);
    cairo_move_to(cr, 54, 26);
    cairo_line_to(cr, 54, 16);
    Outline(cr, 2.5);
    Circle(cr, 54, 14, 5);
    FillOutlined(cr, kCoral);
    for (double x : {22.0, 80.0}) {
        RoundedRect(cr, x, 44, 7, 16, 3);
        FillOutlined(cr, kSlate);
    }
    RoundedRect(cr, 28, 26, 52, 48, 12);
    FillOutlined(cr, f.skin, 0.3);
    RoundedRect(cr, 34, 36, 40, 20, 8);
    FillOutlined(cr, kNight, 0.1);
    for (double x : {45.0, 63.0}) {
        Circle(cr, x, 46, 4.5);
        SetColour(cr, kSky.Lighter(0.45));
        cairo_fill(cr);
    }
    RoundedRect(cr, 44, 61, 20, 6, 3);
    FillOutlined(cr, kPaper, 0.05);
    // The three bars run from 61 to 67, the full height of the mouth plate, and share the one
    // outline stroke after the loop.
    for (double x : {49.0, 54.0, 59.0}) {
        cairo_move_to(cr, x, 61);
        cairo_line_to(cr, x, 67);
    }
    Outline(cr, 1.2);
}

void Bunny(cairo_t* cr, const Figure& f) {
    Shoulders(cr, f.shirt);
    // The ears span y = 0 to 40, up to the picture's top edge, so there is no room to raise them.
    // The head starts at 31 and covers their lower ends.
    for (int side : {-1, 1}) {
        Ellipse(cr, 54 + side * 12, 20, 7.5, 20);
        FillOutlined(cr, f.skin, 0.15);
        Ellipse(cr, 54 + side * 12, 21, 3.5, 14);
        SetColour(cr, kRose, 0.8);
        cairo_fill(cr);
    }
    Ellipse(cr, 54, 54, 25, 23);
    FillOutlined(cr, f.skin, 0.15);
    Eyes(cr, 52, 10);
    Cheeks(cr, 60, 15);
    Ellipse(cr, 54, 59, 3.5, 2.5);
    SetColour(cr, kRose.Darker(0.15));
    cairo_fill(cr);
    RoundedRect(cr, 50.5, 63, 7, 6, 1.5);
    FillOutlined(cr, kPaper, 0.05);
    // Splits the single tooth plate, 50.5 to 57.5, down its middle into two teeth.
    cairo_move_to(cr, 54, 63);
    cairo_line_to(cr, 54, 69);
    Outline(cr, 1);
}

// The backdrop must come first, since it fills the whole square. A new Kind needs a case here, or
// its picture is just the backdrop.
Image Avatar(const Figure& f) {
    Canvas c(kSide, kSide);
    cairo_t* cr = c.Cr();
    Backdrop(cr, f.backdrop);
    switch (f.kind) {
        case Kind::Person:
            Person(cr, f);
            break;
        case Kind::Cat:
            Cat(cr, f);
            break;
        case Kind::Bear:
            Bear(cr, f);
            break;
        case Kind::Robot:
            Robot(cr, f);
            break;
        case Kind::Bunny:
            Bunny(cr, f);
            break;
    }
    // Lays the drawing on white, so the encoder receives a picture without transparency.
    return Flatten(c.ToImage(), Rgb(255, 255, 255));
}

// Works through the input once, so the ampersand of an inserted entity is not escaped again: a<b
// becomes a&lt;b. Bytes of UTF-8 text pass unchanged. Single quotes do too, so the result suits
// element text and attributes in double quotes.
std::string HtmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Text for a JavaScript string in double quotes.
std::string JsString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '<') {
            out += "\\u003c";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // name is not replaced again. The searched text must not be empty, or the loop would find a
    // match without end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

// The page fits the 640 x 480 window without scrolling: a 56-row header, the 4 x 3 grid of
// 114-pixel tiles (the picture and a 3-pixel frame) and a 52-row footer with the buttons.
constexpr const char* kIndexPage = R"(<!DOCTYPE html>
<html lang="@lang">
<head>
<meta charset="utf-8">
<title>@title</title>
<style>
  html, body { margin: 0; width: 640px; height: 480px; overflow: hidden; }
  body { font-family: @fonts; background: @paper; color: @ink; user-select: none; }
  header { height: 56px; background: @teal; color: @paper; display: flex; align-items: center;
           justify-content: space-between; padding: 0 20px; box-sizing: border-box; }
  h1 { font-size: 22px; margin: 0; }
  #hello { font-size: 17px; font-weight: bold; }
  main { height: 372px; display: flex; align-items: center; justify-content: center; }
  #grid { display: grid; grid-template-columns: repeat(4, 114px); gap: 8px 12px; }
  #grid button { width: 114px; height: 114px; padding: 0; border: 3px solid @cream; border-radius: 12px;
                 background: @cream; cursor: pointer; overflow: hidden; }
  #grid button img { display: block; width: 108px; height: 108px; }
  #grid button:hover { border-color: @sky; }
  #grid button.chosen { border-color: @coral; box-shadow: 0 0 0 3px @sun; }
  footer { height: 52px; background: @cream; display: flex; align-items: center; padding: 0 16px;
           box-sizing: border-box; gap: 10px; }
  #hint { flex: 1; font-size: 14px; }
  footer button { font: inherit; font-size: 15px; font-weight: bold; border-radius: 17px; padding: 6px 18px;
                  border: 2px solid @ink; cursor: pointer; }
  #cancel { background: @paper; color: @ink; }
  #use { background: @leaf; color: @paper; }
  #use:disabled { background: @slate; opacity: 0.5; cursor: default; }
</style>
</head>
<body>
<header><h1>@title</h1><span id="hello"></span></header>
<main><div id="grid"></div></main>
<footer><span id="hint">@hint</span><button id="cancel">@cancel</button><button id="use" disabled>@use</button></footer>
<script>
  "use strict";
  const pictures = [@pictures];
  const params = new URLSearchParams(location.search);
  const hello = @hello;
  document.getElementById("hello").textContent = hello.replace("@name", params.get("name") || "");
  const current = params.get("avatar") || "";
  const grid = document.getElementById("grid");
  const use = document.getElementById("use");
  let chosen = null;
  function choose(button) {
    if (chosen) chosen.classList.remove("chosen");
    chosen = button;
    chosen.classList.add("chosen");
    use.disabled = false;
  }
  // The choice goes back in the address after "img=", then the page closes its window.
  function finish() {
    if (!chosen) return;
    const picture = new URL("gallery/" + chosen.dataset.file, location.href).href;
    location.replace("done.html?img=" + picture);
  }
  for (const file of pictures) {
    const button = document.createElement("button");
    button.dataset.file = file;
    const img = document.createElement("img");
    img.src = "gallery/" + file;
    img.alt = "";
    button.appendChild(img);
    button.addEventListener("click", () => choose(button));
    button.addEventListener("dblclick", () => { choose(button); finish(); });
    grid.appendChild(button);
    if (current.endsWith("/gallery/" + file)) choose(button);
  }
  use.addEventListener("click", finish);
  document.getElementById("cancel").addEventListener("click", () => window.close());
  document.addEventListener("keydown", (e) => {
    if (e.key === "Escape") window.close();
    if (e.key === "Enter") finish();
  });
</script>
</body>
</html>
)";

// The page does not read the choice: it stands in the address this page was opened with. The
// script comes after the text and closes the window as soon as it runs.
constexpr const char* kDonePage = R"(<!DOCTYPE html>
<html lang="@lang">
<head>
<meta charset="utf-8">
<title>@title</title>
<style>
  html, body { margin: 0; width: 640px; height: 480px; overflow: hidden; }
  body { font-family: @fonts; background: @paper; color: @ink; display: flex; align-items: center;
         justify-content: center; font-size: 20px; font-weight: bold; }
</style>
</head>
<body>
<p>@saving</p>
<script>window.close();</script>
</body>
</html>
)";

}  // namespace

// Returns an empty string on success and a message otherwise. The texts are checked before the
// first file is added, so a failure leaves nothing from here in the bundle.
std::string MakeAvatarPages(const Context& ctx, Bundle& out) {
    const bool zh = ctx.Ed.Id == Edition::Chinese;
    auto table = ReadTable(ctx.Path("text/avatars.tsv"));
    if (!table) return "cannot read text/avatars.tsv";
    std::map<std::string, std::string> words;
    for (const auto& row : *table) {
        if (row.size() != 3) return "text/avatars.tsv: key and two texts expected: " + row[0];
        // Column 2 serves the Chinese edition, column 1 the others. If a key occurs twice, the
        // later row wins.
        words[row[0]] = row[zh ? 2 : 1];
    }
    for (const char* key : {"title", "hello", "hint", "use", "cancel", "saving"}) {
        // Looking up a missing key creates an empty entry, so an absent row and an empty text are
        // caught by the same test. The replacements below can then rely on the six texts.
        if (words[key].empty()) return std::string("text/avatars.tsv: no text for ") + key;
    }

    std::string list;
    int n = 0;
    for (const Figure& f : kFigures) {
        char name[16];
        // The counter rises before it is printed, so the names start at a01.gif.
        std::snprintf(name, sizeof name, "a%02d.gif", ++n);
        Image img = Avatar(f);
        out.Add(std::string("avatars/gallery/") + name, EncodeGif(img));
        out.Show("7 avatars", std::string("avatars/gallery/") + name, img);
        // Builds the inside of the page's script array, such as "a01.gif", "a02.gif". The names
        // are made here and need no escaping.
        list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }

    // Takes the template as a copy and serves both pages; a placeholder that a page lacks is
    // simply not found.
    auto fill = [&](std::string page) {
        // Longest names first: "@title" must not be taken for a shorter one.
        ReplaceAll(page, "@pictures", list);
        // This text goes into the script, hence the JavaScript quoting instead of the HTML one. An
        // "@name" in it must survive the later replacements, because the page's own script puts
        // the player's name there.
        ReplaceAll(page, "@hello", JsString(words["hello"]));
        // Text inserted here is searched again by the replacements below, so it must not contain
        // one of their placeholders, such as "@ink".
        for (const char* key : {"title", "hint", "use", "cancel", "saving"}) {
            ReplaceAll(page, std::string("@") + key, HtmlEscape(words[key]));
        }
        ReplaceAll(page, "@lang", zh ? "zh-CN" : "en");
        ReplaceAll(page, "@fonts",
                   zh ? "\"Noto Sans CJK SC\", \"DejaVu Sans\", sans-serif"
                      : "\"DejaVu Sans\", \"Liberation Sans\", sans-serif");
        // The pages take their colours from the palette the pictures use, so a change there
        // reaches both. No name in this list begins another, so their order is free.
        const std::pair<const char*, Colour> colours[] = {
            {"@paper", kPaper}, {"@ink", kInk}, {"@teal", kTeal}, {"@cream", kCream}, {"@sky", kSky},
            {"@coral", kCoral}, {"@sun", kSun}, {"@leaf", kLeaf}, {"@slate", kSlate}};
        for (const auto& [key, colour] : colours)
            ReplaceAll(page, key, colour.Css());
        return page;
    };
    out.Add("avatars/index.html", fill(kIndexPage));
    out.Add("avatars/done.html", fill(kDonePage));
    // The connection check only needs the file to be there.
    out.Add("avatars/online.txt", "online\r\n");
    return {};
}

}  // namespace tessaly::mkcontent
