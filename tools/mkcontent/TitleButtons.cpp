// The title's image buttons: but<n>.bmp (kind 0: picture, mask, highlighted picture, highlighted
// mask, stacked) and their keys in main.ini. Every button lives on one or more of the title's
// sub-screens; on each screen no two of them overlap and none covers what the screen draws for
// itself (the chart, the player card, the game list, the save slots, the figures).
#include <algorithm>
#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Title.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// Frame sizes. The program copies each frame into a surface one pixel larger, so a button's
// rectangle is one wider and one taller than its frame.
constexpr int kBigW = 200, kBigH = 44;      // first screen and "more": a column centred at x 360
constexpr int kMedW = 150, kMedH = 40;      // player menu and name entry
constexpr int kSmallW = 66, kSmallH = 35;   // four per save slot beside its 149-row button, 37 apart
constexpr int kBackW = 104, kBackH = 27;    // below the third save slot (which ends at y 509)
constexpr int kLevelW = 120, kLevelH = 46;  // four in a row on the level panel
// Resting level of the save-slot buttons (kind 1): they settle at 28 of 32 and brighten on hover.
constexpr int kButtonMinAlpha = 32;

// The save slots are drawn by the program at (15, 50), (15, 205), (15, 360), 629 x 149.
constexpr int kSlotTop[3] = {50, 205, 360};
constexpr int kMiniX = 650;  // right of the slots (which end at x 644)

// A primary button is filled with its colour; `big` gives it the first screen's size.
ButtonPicture Pic(int image, ButtonLook look, const char* word, Colour tint, const char* symbol,
                  bool big = false) {
    // The medium size is the starting value, so Medium and a Primary without `big` keep it. `big`
    // has no effect on any look but Primary.
    int w = kMedW, h = kMedH;
    switch (look) {
        case ButtonLook::Big:
            w = kBigW, h = kBigH;
            break;
        case ButtonLook::Primary:
            if (big) w = kBigW, h = kBigH;
            break;
        case ButtonLook::Medium:
            break;
        case ButtonLook::Small:
            w = kSmallW, h = kSmallH;
            break;
        case ButtonLook::Back:
            w = kBackW, h = kBackH;
            break;
        case ButtonLook::Level:
            w = kLevelW, h = kLevelH;
            break;
    }
    // Kind is 0 for every picture built here. MakeTitleButtons stacks the same four bands without
    // looking at Kind, so a picture of another kind would also need its own way of being written.
    return {image, 0, look, word, tint, symbol, w, h};
}

// What a screen draws for itself, which no button may cover (left, top, right, bottom; exclusive).
struct Keep {
    // The name CheckLayout puts in its message when a button covers this area.
    const char* What;
    int L, T, R, B;
};

// The keys are the screen names used in ButtonPlace::Screens. CheckLayout looks them up with at(),
// which throws on an unknown name, so a new screen needs an entry here even if its list is empty.
// The areas include the extra row and column: slot 0 is 629 x 149 at (15, 50), so it runs to 645
// and 200.
const std::map<std::string, std::vector<Keep>>& ScreenKeeps() {
    static const std::map<std::string, std::vector<Keep>> keeps = {
        {"first",
         {{"logo", 168, 88, 552, 268}, {"maker mark", 8, 6, 158, 52}, {"sound panel", 627, 12, 712, 48}}},
        {"more",
         {{"logo", 168, 88, 552, 268}, {"maker mark", 8, 6, 158, 52}, {"sound panel", 627, 12, 712, 48}}},
        {"select",
         {{"heading", 176, 8, 544, 48},
          {"slot 0", 15, 50, 645, 200},
          {"slot 1", 15, 205, 645, 355},
          {"slot 2", 15, 360, 645, 510}}},
        {"name",
         {{"text box", 268, 269, 516, 290}, {"figures", 262, 312, 524, 452}, {"logo", 180, 50, 564, 230}}},
        {"menu",
         {{"player card", 140, 31, 416, 179},
          {"chart and icons", 13, 183, 362, 532},
          {"game list", 412, 317, 585, 458}}},
        // A double click on a game row opens the level screen; the click's release falls on the same
        // point, so no level button may lie where a row can be double-clicked.
        {"level", {{"logo", 180, 50, 564, 230}, {"game rows", 412, 317, 572, 451}}},
    };
    return keeps;
}

}  // namespace

// The list runs in order of image number from 0 with no gaps, and TitleMainSettingLines relies on
// that when it takes MaxButton from the size. The look sets the frame size, so changing a look
// here can make CheckLayout fail. For the Level look the symbol must be a number, because
// TitleButtonFrame reads it as the count of stars.
const std::vector<ButtonPicture>& TitleButtonPictures() {
    static const std::vector<ButtonPicture> pictures = {
        Pic(0, ButtonLook::Primary, "start", kTeal, "play", true),
        Pic(1, ButtonLook::Big, "exit", kCoral, "door"),
        Pic(2, ButtonLook::Big, "update", kSky, "down"),
        Pic(3, ButtonLook::Back, "back", kSlate, "left"),
        Pic(4, ButtonLook::Small, "rename", kSky, "pencil"),
        Pic(5, ButtonLook::Small, "delete", kCoral, "cross"),
        Pic(6, ButtonLook::Small, "export", kTeal, "out"),
        Pic(7, ButtonLook::Small, "import", kPlum, "in"),
        Pic(8, ButtonLook::Primary, "series", kTeal, "play"),
        Pic(9, ButtonLook::Primary, "confirm", kTeal, "tick"),
        Pic(10, ButtonLook::Medium, "cancel", kCoral, "cross"),
        Pic(11, ButtonLook::Level, "level0", kLeaf, "1"),
        Pic(12, ButtonLook::Level, "level1", kSun, "2"),
        Pic(13, ButtonLook::Level, "level2", kCoral, "3"),
        Pic(14, ButtonLook::Medium, "practise", kSky, "target"),
        Pic(15, ButtonLook::Big, "agetest_alone", kPlum, "clock"),
        Pic(16, ButtonLook::Big, "companion1", kSun, "chart"),
        Pic(17, ButtonLook::Big, "companion2", kLeaf, "clock"),
        Pic(18, ButtonLook::Medium, "agetest", kPlum, "clock"),
        Pic(19, ButtonLook::Big, "more", kSlate, "dots"),
        Pic(20, ButtonLook::Big, "web", kSky, "globe"),
        Pic(21, ButtonLook::Medium, "avatar", kRose, "face"),
        Pic(22, ButtonLook::Big, "companion3", kRose, "pencil"),
        Pic(23, ButtonLook::Level, "free", kSky, "0"),
    };
    return pictures;
}

// Entry numbers and image numbers are separate: several entries may share one picture, as entries
// 4, 8 and 12 share image 4. Entries must stay in order from 0 to 32 without gaps, since
// TitleButtonSection takes MaxButton from the size. Two entries may stand at the same point if
// they share no screen, as 0 and 23 do at (260, 290).
const std::vector<ButtonPlace>& TitleButtonPlaces() {
    static const std::vector<ButtonPlace> places = [] {
        std::vector<ButtonPlace> v = {
            {0, 0, 260, 290, {"first"}},
            {1, 1, 260, 458, {"first", "more"}},
            {2, 2, 260, 402, {"first"}},
            {3, 3, 608, 510, {"more", "select", "menu", "level"}},
        };
        // Rename, delete, export, import beside each save slot.
        for (int n = 4; n <= 15; ++n) {
            // Entries 4 to 15 count through the four actions of one slot before moving to the
            // next. Entry 9 gives slot 1 and action 1, so it shows image 5 at y 205 + 1 + 37 =
            // 243. The last button of a slot starts 112 rows below the slot's top and is 36 high
            // with its extra row, so it ends within the 149 rows.
            const int slot = (n - 4) / 4, action = (n - 4) % 4;
            v.push_back({n, 4 + action, kMiniX, kSlotTop[slot] + 1 + 37 * action, {"select"}});
        }
        // The level buttons stand 132 apart and are 121 wide with the extra column, which leaves
        // 11 between them. Their top at 452 is just below the game rows, which end at 451. On
        // "more" the two columns at 148 and 371 span 148 to 572, so the pair is centred on x 360
        // like the single column.
        const std::vector<ButtonPlace> rest = {
            {16, 8, 440, 44, {"menu"}},    {17, 9, 285, 474, {"name"}},
            {18, 10, 451, 474, {"name"}},  {19, 11, 100, 452, {"level"}},
            {20, 12, 232, 452, {"level"}}, {21, 13, 364, 452, {"level"}},
            {22, 14, 428, 470, {"menu"}},  {23, 15, 260, 290, {"more"}},
            {24, 15, 260, 290, {}},  // no command has this number: never shown
            {25, 16, 371, 346, {"more"}},  {26, 17, 148, 402, {"more"}},
            {27, 18, 440, 92, {"menu"}},   {28, 19, 260, 346, {"first"}},
            {29, 20, 148, 346, {"more"}},  {30, 21, 440, 140, {"menu"}},
            {31, 22, 371, 402, {"more"}},  {32, 23, 496, 452, {"level"}},
        };
        v.insert(v.end(), rest.begin(), rest.end());
        return v;
    }();
    return places;
}

// One BType line is written per picture. MaxButton is the highest image number, not the count: 24
// pictures give 23.
std::vector<std::string> TitleMainSettingLines() {
    const auto& pictures = TitleButtonPictures();
    std::vector<std::string> lines{"ButtonMinAlpha=" + std::to_string(kButtonMinAlpha),
                                   "MaxButton=" + std::to_string(pictures.size() - 1)};
    for (const ButtonPicture& b : pictures)
        lines.push_back("BType" + std::to_string(b.Image) + "=" + std::to_string(b.Kind));
    return lines;
}

// MaxButton here is the highest entry number, 32 for 33 entries, and is separate from the key of
// the same name among the picture settings. Screens is not written out, so entry 24 gets its three
// lines like the rest although its list is empty.
std::vector<std::string> TitleButtonSection() {
    const auto& places = TitleButtonPlaces();
    std::vector<std::string> lines{"[TitleButton]", "MaxButton=" + std::to_string(places.size() - 1)};
    for (const ButtonPlace& b : places) {
        const std::string key = "Button" + std::to_string(b.Entry);
        lines.push_back(key + "=" + std::to_string(b.Image));
        lines.push_back(key + "_X=" + std::to_string(b.X));
        lines.push_back(key + "_Y=" + std::to_string(b.Y));
    }
    return lines;
}

namespace {

// Only adds to the current path, so the caller sets the pen and strokes it. The two head strokes
// run 4.5 back from the tip, each turned 0.7 radians from the shaft. For an arrow pointing left
// the angle is pi, and the head's ends lie about 3.4 to the right of the tip and 2.9 above and
// below it.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double a = std::atan2(y1 - y0, x1 - x0), head = 4.5;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_move_to(cr, x1 - head * std::cos(a - 0.7), y1 - head * std::sin(a - 0.7));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - head * std::cos(a + 0.7), y1 - head * std::sin(a + 0.7));
}

// A small sign in a 14 x 14 box centred on (cx, cy), stroked in the given colour.
void Symbol(cairo_t* cr, const std::string& name, double cx, double cy, Colour ink) {
    // The saved state keeps the colour, pen width and caps set below from reaching the caller.
    // Each branch ends by filling or stroking, which also empties the path, something save and
    // restore would not do. An unknown or empty name matches no branch and draws nothing, with no
    // error.
    cairo_save(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name == "play") {
        cairo_move_to(cr, cx - 4, cy - 6);
        cairo_line_to(cr, cx + 6, cy);
        cairo_line_to(cr, cx - 4, cy + 6);
        cairo_close_path(cr);
        // The path is kept after the fill so that the stroke can run round it, and its round joins
        // soften the triangle's corners.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else if (name == "tick") {
        cairo_move_to(cr, cx - 6, cy);
        cairo_line_to(cr, cx - 2, cy + 4);
        cairo_line_to(cr, cx + 6, cy - 5);
        cairo_stroke(cr);
    } else if (name == "cross") {
        cairo_move_to(cr, cx - 5, cy - 5);
        cairo_line_to(cr, cx + 5, cy + 5);
        cairo_move_to(cr, cx + 5, cy - 5);
        cairo_line_to(cr, cx - 5, cy + 5);
        cairo_stroke(cr);
    } else if (name == "left") {
        Arrow(cr, cx + 6, cy, cx - 6, cy);
        cairo_stroke(cr);
    } else if (name == "down") {
        Arrow(cr, cx, cy - 6, cx, cy + 4);
        cairo_move_to(cr, cx - 6, cy + 7);
        cairo_line_to(cr, cx + 6, cy + 7);
        cairo_stroke(cr);
    } else if (name == "out" || name == "in") {
        // Both signs share this tray and differ only in the arrow's direction. The tray is stroked
        // before the arrow's path is begun.
        RoundedRect(cr, cx - 6, cy - 2, 12, 9, 2);
        cairo_stroke(cr);
        if (name == "out") {
            Arrow(cr, cx, cy + 3, cx, cy - 8);
        } else {
            Arrow(cr, cx, cy - 8, cx, cy + 3);
        }
        cairo_stroke(cr);
    } else if (name == "pencil") {
        cairo_move_to(cr, cx - 6, cy + 6);
        cairo_line_to(cr, cx - 5, cy + 2);
        cairo_line_to(cr, cx + 3, cy - 6);
        cairo_line_to(cr, cx + 6, cy - 3);
        cairo_line_to(cr, cx - 2, cy + 5);
        cairo_close_path(cr);
        cairo_stroke(cr);
    } else if (name == "door") {
        cairo_rectangle(cr, cx - 5, cy - 7, 9, 14);
        cairo_stroke(cr);
        Arrow(cr, cx - 1, cy, cx + 8, cy);
        cairo_stroke(cr);
    } else if (name == "dots") {
        // Each dot is filled before the next is begun; otherwise cairo_arc would join the next
        // circle to the last one with a line.
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, cx + 5 * i, cy, 1.8, 0, 2 * kPi);
            cairo_fill(cr);
        }
    } else if (name == "globe") {
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The narrow ellipse is a circle squeezed to 0.45 of its width, about 2.9 either side of
        // the centre. The path outlives the restore, so the stroke is made with the normal scale
        // and the pen keeps an even width.
        cairo_scale(cr, 0.45, 1);
        cairo_arc(cr, 0, 0, 6.5, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_move_to(cr, cx - 6.5, cy);
        cairo_line_to(cr, cx + 6.5, cy);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    } else if (name == "clock") {
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy - 4);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + 3, cy + 2);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    } else if (name == "target") {
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (name == "face") {
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
        cairo_stroke(cr);
        // Angles grow clockwise on screen because y points down, so an arc from 0.3 to pi - 0.3
        // passes below the centre and curves as a smile.
        cairo_arc(cr, cx, cy + 0.5, 3.5, 0.3, kPi - 0.3);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int s : {-1, 1}) {
            cairo_arc(cr, cx + 2.4 * s, cy - 2, 1, 0, 2 * kPi);
            cairo_fill(cr);
        }
    } else if (name == "chart") {
        for (int i = 0; i < 3; ++i) {
            // The bars are 5, 8 and 11 high and share a base at cy + 6, so each one's top is
            // worked out from its height.
            const double h = 5 + 3 * i;
            cairo_rectangle(cr, cx - 6 + 4.5 * i, cy + 6 - h, 3, h);
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

namespace {

// The coloured rim of a button that is not filled: inset from the body's edge, and its width.
double RimInset(ButtonLook look) {
    return look == ButtonLook::Small ? 2.0 : 3.0;
}
constexpr double kRimWidth = 1.4;
// Clear pixels between a label (or sign) and the nearest line.
constexpr double kLabelClear = 2.0;

// A label at the size it fits: its own ink box across, and down the ink box of the label with a
// capital and a descender beside it, so that labels of one size share a baseline and a height
// whatever letters they have.
struct Fitted {
    Font F;
    TextExtent Across;
    double InkTop, InkH;  // of the line, from the layout's top
};

// The largest size up to `font`'s at which the line fits `height` and the width that `widthFor`
// gives for its height, with a pixel of room for the antialiased edge.
template <typename WidthFor>
Fitted FitLabel(cairo_t* cr, const std::string& label, Font font, double height, WidthFor widthFor) {
    for (;; font.Size -= 0.5) {
        const TextExtent across = MeasureText(cr, label, font);
        const TextExtent line = MeasureText(cr, label + "Hp", font);
        if (font.Size <= 6 || (line.InkH + 1 <= height && across.InkW + 1 <= widthFor(line.InkH)))
            return {font, across, line.InkY, line.InkH};
    }
}

// Draws a fitted label with its ink centred on cx and its line's top at `top`.
void DrawLabel(cairo_t* cr, const std::string& label, const Fitted& f, double cx, double top, Colour ink) {
    SetColour(cr, ink);
    DrawText(cr, label, f.F, cx - f.Across.InkW / 2 - f.Across.InkX, top - f.InkTop);
}

void DrawSign(cairo_t* cr, const std::string& symbol, double cx, double cy, double scale, Colour ink) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    Symbol(cr, symbol, 0, 0, ink);
    cairo_restore(cr);
}

}  // namespace

Image TitleButtonFrame(const ButtonPicture& b, const std::string& label, bool lit, Edition ed) {
    const int w = b.Width, h = b.Height;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    const bool zh = ed == Edition::Chinese;
    const double x0 = 2, y0 = 2, bw = w - 6, bh = h - 6;
    const double radius = b.Look == ButtonLook::Level ? 12 : b.Look == ButtonLook::Small ? 8 : bh / 2;
    Canvas body(w, h);
    RoundedRect(body.Cr(), x0, y0, bw, bh, radius);
    cairo_fill(body.Cr());
    DrawImage(cr, Shadow(body.ToImage(), 1, 1.5, 2, lit ? 0.4 : 0.25), 0, 0);
    // A primary action is filled with its colour at rest; the others are paper with a coloured rim.
    const bool primary = b.Look == ButtonLook::Primary;
    const bool filled = lit || primary;
    const Colour fill = lit ? (primary ? b.Tint.Lighter(0.12) : b.Tint) : filled ? b.Tint : kPaper;
    RoundedRect(cr, x0, y0, bw, bh, radius);
    LitFill(cr, x0, y0, bw, bh, fill, filled ? 0.3 : 0.2);
    Outline(cr);
    // The back button is too low for a rim inside: its paper and outline are its look.
    const bool rimmed = b.Look != ButtonLook::Primary && b.Look != ButtonLook::Back;
    const double rim = RimInset(b.Look);
    if (rimmed && !filled) {
        RoundedRect(cr, x0 + rim, y0 + rim, bw - 2 * rim, bh - 2 * rim, std::max(2.0, radius - rim));
        SetColour(cr, b.Tint, 0.55);
        cairo_set_line_width(cr, kRimWidth);
        cairo_stroke(cr);
    }
    const Colour ink = filled ? Colour{1, 1, 1} : kInk;
    const Colour signInk = filled ? Colour{1, 1, 1} : b.Tint.Darker(0.2);

    // The box the label and its sign stay inside: clear of the rim (the lit frame has none, but it
    // cross-fades with the resting one, so both place the label alike), or of the outline.
    const double inset = (rimmed ? rim + kRimWidth / 2 : kOutline / 2) + kLabelClear;
    const double left = x0 + inset, top = y0 + inset, width = bw - 2 * inset, height = bh - 2 * inset;
    const double cx = left + width / 2, cy = top + height / 2;
    // A pill's round ends take room from the corners of a tall label.
    const double ends = std::max(0.0, radius - inset);
    auto widthFor = [&](double inkH) {
        if (b.Look == ButtonLook::Level || b.Look == ButtonLook::Small) return width;
        const double d = std::min(ends, inkH / 2);
        return width - 2 * (ends - std::sqrt(ends * ends - d * d));
    };

    if (b.Look == ButtonLook::Level) {
        // Stars for the level (none for free play, which shows an open ring), the word below.
        constexpr double kStar = 5.4, kStarRow = 2 * kStar + 1.4, kGap = 1.5;  // with the star's outline
        const int stars = b.Symbol == "0" ? 0 : std::stoi(b.Symbol);
        const Fitted f =
            FitLabel(cr, label, Font{zh ? 16.0 : 15.0, true, ed}, height - kStarRow - kGap, widthFor);
        const double blockTop = cy - (kStarRow + kGap + f.InkH) / 2;
        const double sy = blockTop + kStarRow / 2;
        if (stars == 0) {
            cairo_arc(cr, cx, sy, kStar - 1, 0, 2 * kPi);
            SetColour(cr, signInk);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < stars; ++i) {
            StarPath(cr, cx + (i - (stars - 1) / 2.0) * 2.5 * kStar, sy, kStar);
            SetColour(cr, lit ? Colour{1, 1, 1} : kSun);
            cairo_fill_preserve(cr);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        DrawLabel(cr, label, f, cx, blockTop + kStarRow + kGap, ink);
        return c.ToImage();
    }

    const Font wanted{b.Height >= kBigH             ? (zh ? 18.0 : 17.0)
                      : b.Look == ButtonLook::Small ? (zh ? 14.0 : 12.0)
                      : b.Look == ButtonLook::Back  ? (zh ? 14.0 : 13.0)
                                                    : (zh ? 16.0 : 15.0),
                      true, ed};
    const bool signed_ = !b.Symbol.empty();
    // The sign's scale (its drawing fills a 16-pixel square) and its room beside the word.
    const double scale = b.Look == ButtonLook::Small ? 0.7 : std::min(1.0, height / 16);
    const double sign = signed_ ? 16 * scale : 0, gap = signed_ ? 5 * scale : 0;
    const Fitted beside =
        FitLabel(cr, label, wanted, height, [&](double inkH) { return widthFor(inkH) - sign - gap; });
    // A small button whose word does not fit beside its sign at about the wanted size puts the
    // sign above it.
    if (b.Look == ButtonLook::Small && signed_ && beside.F.Size < wanted.Size - 1) {
        constexpr double kAboveScale = 0.5, kAboveGap = 1.5;
        const double above = 16 * kAboveScale;
        const Fitted f = FitLabel(cr, label, wanted, height - above - kAboveGap, widthFor);
        const double blockTop = cy - (above + kAboveGap + f.InkH) / 2;
        DrawSign(cr, b.Symbol, cx, blockTop + above / 2, kAboveScale, signInk);
        DrawLabel(cr, label, f, cx, blockTop + above + kAboveGap, ink);
        return c.ToImage();
    }
    const double total = sign + gap + beside.Across.InkW;
    const double x = cx - total / 2;
    if (signed_) DrawSign(cr, b.Symbol, x + sign / 2, cy, scale, signInk);
    DrawLabel(cr, label, beside, x + sign + gap + beside.Across.InkW / 2, cy - beside.InkH / 2, ink);
    return c.ToImage();
}

namespace {

// Returns an empty string if the layout holds, otherwise a message for the first clash found. Each
// button is checked for an existing picture, then against the screen's edges, and then on each of
// its screens against the kept areas and the later buttons. A button with no screens gets only the
// first two checks.
std::string CheckLayout() {
    const auto& pictures = TitleButtonPictures();
    auto sizeOf = [&](int image) -> const ButtonPicture* {
        for (const ButtonPicture& b : pictures) {
            if (b.Image == image) return &b;
        }
        return nullptr;
    };
    struct Rect {
        int L, T, R, B;
    };
    // Right and bottom edges are exclusive, so rectangles that only touch don't count as
    // overlapping. The back button at y 510 may thus begin where slot 2 ends.
    auto overlap = [](Rect a, Rect b) { return a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B; };
    const auto& places = TitleButtonPlaces();
    for (size_t i = 0; i < places.size(); ++i) {
        const ButtonPlace& a = places[i];
        const ButtonPicture* pa = sizeOf(a.Image);
        if (!pa) return "title button " + std::to_string(a.Entry) + " names a missing picture";
        // The extra pixel is the surface's added column and row. The back button at (608, 510)
        // with its 104 x 27 frame reaches 713 and 538, inside the 720 x 540 screen.
        const Rect ra{a.X, a.Y, a.X + pa->Width + 1, a.Y + pa->Height + 1};
        if (ra.L < 0 || ra.T < 0 || ra.R > 720 || ra.B > 540)
            return "title button " + std::to_string(a.Entry) + " leaves the screen";
        for (const std::string& screen : a.Screens) {
            for (const Keep& k : ScreenKeeps().at(screen)) {
                if (overlap(ra, {k.L, k.T, k.R, k.B}))
                    return "title button " + std::to_string(a.Entry) + " covers the " + k.What + " (" +
                           screen + ")";
            }
            // Starting at i + 1 compares each pair once and keeps a button from being compared
            // with itself.
            for (size_t j = i + 1; j < places.size(); ++j) {
                const ButtonPlace& b = places[j];
                if (std::find(b.Screens.begin(), b.Screens.end(), screen) == b.Screens.end()) continue;
                const ButtonPicture* pb = sizeOf(b.Image);
                // A later button without a picture is passed over here and reported when the outer
                // loop reaches it.
                if (pb && overlap(ra, {b.X, b.Y, b.X + pb->Width + 1, b.Y + pb->Height + 1})) {
                    return "title buttons " + std::to_string(a.Entry) + " and " + std::to_string(b.Entry) +
                           " overlap (" + screen + ")";
                }
            }
        }
    }
    return {};
}

}  // namespace

// Returns an empty string on success or the reason for failure. The layout is checked before
// anything is drawn, so a clash adds nothing to the bundle. A word that isn't found stops the loop
// midway, and the buttons before it have already been added.
std::string MakeTitleButtons(const Context& ctx, Bundle& out) {
    if (std::string err = CheckLayout(); !err.empty()) return err;
    const auto words = TitleWords(ctx);
    const std::string g = "5 title buttons";
    for (const ButtonPicture& b : TitleButtonPictures()) {
        auto it = words.find(b.Word);
        if (it == words.end()) return "text/title.tsv lacks " + b.Word;
        Image normal = TitleButtonFrame(b, it->second, false, ctx.Ed.Id);
        Image lit = TitleButtonFrame(b, it->second, true, ctx.Ed.Id);
        const std::string file = "but" + std::to_string(b.Image) + ".bmp";
        // The bundle gets the colour and mask bands, while the preview shows the two whole frames
        // on a checker background.
        out.Add("pic/" + file, EncodeBmp(StackVertically(
                                   {ColourBand(normal), MaskBand(normal), ColourBand(lit), MaskBand(lit)})));
        out.Show(g, file, OnChecker(StackVertically({normal, lit})));
    }
    return {};
}

}  // namespace tessaly::mkcontent
