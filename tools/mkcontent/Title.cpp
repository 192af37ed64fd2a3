// The title screen's pictures. Each size follows from where the title draws the picture; the
// comment beside each says how. Two-band files hold the picture over its opacity mask.
#include "mkcontent/Title.h"

#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Interface.h"

namespace tessaly::mkcontent {

using namespace palette;

std::map<std::string, std::string> TitleWords(const Context& ctx) {
    std::map<std::string, std::string> words;
    if (auto rows = ReadTable(ctx.Path("text/title.tsv"))) {
        for (const auto& r : *rows) {
            if (r.size() >= 3) words[r[0]] = r[ctx.Ed.Id == Edition::Chinese ? 2 : 1];
        }
    }
    return words;
}

std::string MakeTitleButtons(const Context& ctx, Bundle& out);

namespace {

// The colour every keyed figure and bar is seen on: the paper of the card, the slots and the name
// panel.
const Colour kPlate = kPaper;
const Colour kBanner = kTeal.Darker(0.12);  // behind the card's name line (white over black)
// The chart is drawn around (187, 353) with radius 100; its icons sit 132 out.
constexpr double kChartCx = 187, kChartCy = 353;

// A panel with the house shadow: drawn first as a shape, then lit and outlined.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Colour fill, int canvasW,
           int canvasH, double light = 0.25) {
    Canvas body(canvasW, canvasH);
    RoundedRect(body.Cr(), x, y, w, h, r);
    cairo_fill(body.Cr());
    DrawImage(cr, Shadow(body.ToImage(), 2.5, 2, 3, 0.3), 0, 0);
    RoundedRect(cr, x, y, w, h, r);
    LitFill(cr, x, y, w, h, fill, light);
    Outline(cr);
}

// Large panels are filled flat: a gradient across them bands in 5-5-5 colour.
constexpr double kFlat = 0.0;

void Well(cairo_t* cr, double x, double y, double w, double h, double r, Colour fill) {
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double maxW, Colour ink) {
    font = FitFont(cr, text, font, maxW);
    SetColour(cr, ink);
    DrawTextCentred(cr, text, font, cx, cy);
}

// Text broken into lines that fit maxW (at spaces, or between any two characters of Chinese text).
std::vector<std::string> Wrap(cairo_t* cr, const std::string& text, const Font& font, double maxW) {
    std::vector<std::string> units;
    if (font.Ed == Edition::Chinese) {
        for (size_t i = 0; i < text.size();) {
            size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            units.push_back(text.substr(i, n));
            i += n;
        }
    } else {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(' ', start);
            units.push_back(
                text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::vector<std::string> lines{""};
    for (const std::string& u : units) {
        if (!lines.back().empty() && MeasureText(cr, lines.back() + u, font).Width > maxW)
            lines.push_back("");
        lines.back() += u;
    }
    for (auto& l : lines) {
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
    }
    return lines;
}

// wm.bmp, the background tile. It is copied edge to edge and moves one pixel right and up a frame,
// so it wraps seamlessly: every shape is drawn again one tile away where it crosses an edge.
Image BackgroundTile() {
    constexpr int s = 120;
    Canvas c(s, s);
    cairo_t* cr = c.Cr();
    const Colour base = kSky.Mix(kTeal, 0.35).Lighter(0.72);
    SetColour(cr, base);
    cairo_paint(cr);
    struct Bit {
        double x, y, size, turn;
        Colour colour;
        int shape;  // 0 rounded tile, 1 ring, 2 plus
    };
    const Bit bits[] = {{18, 22, 16, 0.3, kTeal, 0},   {78, 14, 12, 0, kSun, 1}, {56, 66, 14, 0.8, kCoral, 2},
                        {104, 76, 15, -0.4, kPlum, 0}, {20, 94, 11, 0, kSky, 1}, {88, 112, 10, 0.5, kLeaf, 2},
                        {44, 118, 9, 0.2, kSun, 0},    {114, 40, 9, 0, kRose, 1}};
    for (const Bit& b : bits) {
        for (int dx = -s; dx <= s; dx += s) {
            for (int dy = -s; dy <= s; dy += s) {
                cairo_save(cr);
                cairo_translate(cr, b.x + dx, b.y + dy);
                cairo_rotate(cr, b.turn);
                const double h = b.size / 2;
                if (b.shape == 0) {
                    RoundedRect(cr, -h, -h, b.size, b.size, b.size * 0.28);
                    SetColour(cr, b.colour, 0.16);
                    cairo_fill(cr);
                } else if (b.shape == 1) {
                    cairo_arc(cr, 0, 0, h, 0, 2 * kPi);
                    SetColour(cr, b.colour, 0.22);
                    cairo_set_line_width(cr, 2.2);
                    cairo_stroke(cr);
                } else {
                    cairo_rectangle(cr, -h, -1.3, b.size, 2.6);
                    cairo_rectangle(cr, -1.3, -h, 2.6, b.size);
                    SetColour(cr, b.colour, 0.22);
                    cairo_fill(cr);
                }
                cairo_restore(cr);
            }
        }
    }
    return c.ToImage();
}

// logo.bmp: drawn at (168, 88) on the first screen, where the buttons start at y 290, and at
// (180, 50) above the name panel (y 260) and the level panel (y 332). 384 x 180 fits both and is
// centred on the first screen.
Image Logo(const std::map<std::string, std::string>& words, Edition ed) {
    constexpr int w = 384, h = 180;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    BrandMark(cr, w / 2.0 - 1, 40, 17);
    const Font font{78, true, Edition::Latin};
    const std::string name = "Tessaly";
    TextExtent e = MeasureText(cr, name, font);
    const double x = w / 2.0 - e.InkX - e.InkW / 2, y = 108 - e.InkY - e.InkH / 2;
    // The letters: a thick ink rim, then a warm gradient from the top left.
    TextPath(cr, name, font, x + 2, y + 3);
    SetColour(cr, kInk, 0.3);
    cairo_fill(cr);
    TextPath(cr, name, font, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y + e.InkY, 0, y + e.InkY + e.InkH);
    cairo_pattern_add_color_stop_rgb(grad, 0, kSun.Lighter(0.2).R, kSun.Lighter(0.2).G, kSun.Lighter(0.2).B);
    cairo_pattern_add_color_stop_rgb(grad, 0.55, kCoral.R, kCoral.G, kCoral.B);
    cairo_pattern_add_color_stop_rgb(grad, 1, kCoral.Darker(0.15).R, kCoral.Darker(0.15).G,
                                     kCoral.Darker(0.15).B);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    // A gloss across the upper half of the letters.
    cairo_save(cr);
    TextPath(cr, name, font, x, y);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, y + e.InkY, w, e.InkH * 0.38);
    SetColour(cr, {1, 1, 1}, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    // The tagline on a ribbon.
    const std::string tag = words.at("tagline");
    Font tagFont{ed == Edition::Chinese ? 18.0 : 16.0, true, ed};
    TextExtent te = MeasureText(cr, tag, tagFont);
    const double rw = te.Width + 40, rx = w / 2.0 - rw / 2, ry = 142;
    RoundedRect(cr, rx, ry, rw, 26, 13);
    LitFill(cr, rx, ry, rw, 26, kTeal, 0.3);
    Outline(cr);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, tag, tagFont, w / 2.0, ry + 13);
    return c.ToImage();
}

// oru.bmp, our studio mark, at (8, 6) in the top-left corner of the first screen (the sound panel
// takes the top-right one): 150 x 46.
Image StudioMark(const std::map<std::string, std::string>& words) {
    Canvas c(150, 46);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 3, 144, 38, 19);
    SetColour(cr, kPaper, 0.85);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk, 0.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    BrandMark(cr, 24, 22, 8);
    SetColour(cr, kInk);
    Label(cr, words.at("studio"), Font{14, true, Edition::Latin}, 90, 22, 96, kInk);
    return c.ToImage();
}

// selsave.bmp, the heading of profile selection at (176, 8), above the first slot (y 50): 368 x 40.
Image SelectHeading(const std::map<std::string, std::string>& words, Edition ed) {
    Canvas c(368, 40);
    cairo_t* cr = c.Cr();
    Panel(cr, 3, 3, 358, 31, 15, kPaper, 368, 40);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 184 + side * 150, 18.5, 4, 0, 2 * kPi);
        LitFill(cr, 180 + side * 150, 14.5, 8, 8, side < 0 ? kTeal : kCoral, 0.3);
        Outline(cr, 1.2);
    }
    Label(cr, words.at("choose_player"), Font{ed == Edition::Chinese ? 20.0 : 19.0, true, ed}, 183, 18.5, 280,
          kInk);
    return c.ToImage();
}

// input.bmp, the name panel at (84, 260). The window's text box sits at (268, 269) 248 x 21, the
// figures at (262, 312) and (416, 312), 108 x 108, clicked down to y 452: 552 x 200 frames all of
// them and ends above the confirm buttons (y 474).
Image NamePanel(const std::map<std::string, std::string>& words, Edition ed) {
    constexpr int w = 552, h = 200, ox = 84, oy = 260;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Panel(cr, 3, 3, w - 10, h - 10, 18, kPlate, w, h, kFlat);
    const bool zh = ed == Edition::Chinese;
    // The name field's frame, just around the text box.
    RoundedRect(cr, 268 - ox - 4, 269 - oy - 4, 248 + 8, 21 + 8, 6);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Label(cr, words.at("your_name"), Font{zh ? 16.0 : 15.0, true, ed}, (268 - ox - 8) / 2.0 + 6,
          269 - oy + 10, 268 - ox - 30, kInk);
    // Left of the figures, the question in two lines at most, with a pointer towards them.
    const Font ask{zh ? 15.0 : 14.0, false, ed};
    const std::vector<std::string> lines = Wrap(cr, words.at("pick_figure"), ask, 140);
    SetColour(cr, kSlate);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextExtent e = MeasureText(cr, lines[i], ask);
        DrawText(cr, lines[i], ask, (262 - ox) / 2.0 - 6 - e.Width / 2,
                 366 - oy - 10.0 * lines.size() + 20.0 * i - 2);
    }
    cairo_move_to(cr, 262 - ox - 26, 366 - oy - 5);
    cairo_line_to(cr, 262 - ox - 16, 366 - oy);
    cairo_line_to(cr, 262 - ox - 26, 366 - oy + 5);
    SetColour(cr, kSlate);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A well behind each figure.
    for (int fx : {262, 416})
        Well(cr, fx - ox - 5, 312 - oy - 4, 118, 116, 14, kCream);
    return c.ToImage();
}

// sel.bmp, the level panel at (84, 332), behind the level buttons at y 452..498 (x 100..617): the
// heading, a hint, and above each button what its level means. 552 x 180.
Image LevelPanel(const std::map<std::string, std::string>& words, Edition ed) {
    constexpr int w = 552, h = 180, ox = 84, oy = 332;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Panel(cr, 3, 3, w - 10, h - 10, 18, kPlate, w, h, kFlat);
    const bool zh = ed == Edition::Chinese;
    Label(cr, words.at("choose_level"), Font{zh ? 20.0 : 19.0, true, ed}, w / 2.0 - 2, 26, 400, kInk);
    cairo_move_to(cr, 60, 44);
    cairo_line_to(cr, w - 66, 44);
    SetColour(cr, kInk, 0.2);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Label(cr, words.at("level_hint"), Font{zh ? 13.0 : 12.5, false, ed}, w / 2.0 - 2, 64, 500, kSlate);
    const std::pair<int, const char*> captions[] = {
        {100, "level0_info"}, {232, "level1_info"}, {364, "level2_info"}, {496, "free_info"}};
    for (const auto& [x, key] : captions) {
        Well(cr, x - ox + 4, 420 - oy, 112, 24, 12, kCream);
        Label(cr, words.at(key), Font{zh ? 13.0 : 12.0, false, ed}, x - ox + 60, 432 - oy, 104, kInk);
    }
    return c.ToImage();
}

// mainbk.bmp, the player menu's panel at (0, 190): the rest of the screen (720 x 350). The chart's
// plate is centred on (187, 353) with rings every 25 of its radius of 100 (the chart turns, so its
// guides are circles); the game list is drawn at (416, 321) 168 x 128 with rows 28 apart, its
// highlight at x 412, so the list box spans 404..596 and 290..462 with the heading above the rows.
Image MenuPanel(const std::map<std::string, std::string>& words, Edition ed) {
    constexpr int w = 720, h = 350, oy = 190;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Panel(cr, 4, 6, w - 10, h - 4, 22, kCream, w, h, kFlat);
    const bool zh = ed == Edition::Chinese;
    // The chart's plate.
    const double cx = kChartCx, cy = kChartCy - oy;
    cairo_arc(cr, cx, cy, 112, 0, 2 * kPi);
    LitFill(cr, cx - 112, cy - 112, 224, 224, kPaper, 0.15);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int r = 25; r <= 100; r += 25) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        SetColour(cr, kSlate, r == 100 ? 0.45 : 0.22);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The track the icons travel on.
    cairo_arc(cr, cx, cy, 132, 0, 2 * kPi);
    SetColour(cr, kSlate, 0.18);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The list box.
    const double lx = 404, ly = 290 - oy, lw = 192, lh = 172;
    Well(cr, lx, ly, lw, lh, 12, kPaper);
    for (int r = 1; r < 5; ++r) {
        const double y = 317 + 28 * r - oy - 0.5;
        cairo_move_to(cr, lx + 10, y);
        cairo_line_to(cr, lx + lw - 10, y);
        SetColour(cr, kSlate, 0.16);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    RoundedRect(cr, lx + 1, ly + 1, lw - 2, 24, 11);
    SetColour(cr, kTeal.Lighter(0.55));
    cairo_fill(cr);
    Label(cr, words.at("games"), Font{zh ? 15.0 : 14.0, true, ed}, lx + lw / 2, ly + 13, lw - 20, kInk);
    // A note beside the list.
    const Font hint{zh ? 13.0 : 12.0, false, ed};
    const std::vector<std::string> lines = Wrap(cr, words.at("list_hint"), hint, 96);
    const double nx = 604, ny = 332 - oy, nh = 18.0 * lines.size() + 20;
    Well(cr, nx, ny, 108, nh, 10, kPaper);
    SetColour(cr, kSlate);
    for (size_t i = 0; i < lines.size(); ++i) {
        TextExtent e = MeasureText(cr, lines[i], hint);
        DrawText(cr, lines[i], hint, nx + 54 - e.Width / 2, ny + 10 + 18.0 * i);
    }
    return c.ToImage();
}

// mask.bmp, the selected row's highlight, copied keyed at (412, 317 + 28 r) under the list's text
// (which starts at x 424): the row's width in the list box, 172 x 28, on the list box's paper.
Image RowHighlight() {
    Canvas c(172, 28);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 2, 169, 24, 8);
    LitFill(cr, 1, 2, 169, 24, kSun.Lighter(0.45), 0.2);
    SetColour(cr, kSun.Darker(0.25));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 7, 4, 14, 2);
    SetColour(cr, kCoral);
    cairo_fill(cr);
    return c.ToImage();
}

// value.bmp, the category bars of the save slots: drawn from x 180 with length c \ 2 + c + 2 for a
// best c of 0..100, so at most 152 columns; rows 0..11 the bar (keyed), rows 12..23 its shadow
// (blended at half strength one pixel right and down).
Image BarStrip() {
    constexpr int w = 152, h = 12;
    Canvas bar(w, h);
    cairo_t* cr = bar.Cr();
    // Round only at the start: the bar is cut at its length on the right.
    cairo_move_to(cr, 6, 0.5);
    cairo_line_to(cr, w + 2, 0.5);
    cairo_line_to(cr, w + 2, h - 0.5);
    cairo_line_to(cr, 6, h - 0.5);
    cairo_arc(cr, 6, h / 2.0, h / 2.0 - 0.5, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, kTeal.R, kTeal.G, kTeal.B);
    cairo_pattern_add_color_stop_rgb(g, 0.55, kSky.R, kSky.G, kSky.B);
    cairo_pattern_add_color_stop_rgb(g, 1, kCoral.R, kCoral.G, kCoral.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6, 3, w, 2);
    SetColour(cr, {1, 1, 1}, 0.4);
    cairo_fill(cr);
    Image picture = Keyed(bar.ToImage(), kPlate.Argb());
    Image shadow(w, h, kKeyColour);
    const Image drawn = bar.ToImage();
    for (size_t i = 0; i < drawn.Pixels.size(); ++i) {
        if (A(drawn.Pixels[i]) >= 128) shadow.Pixels[i] = kInk.Darker(0.4).Argb();
    }
    return StackVertically({picture, shadow});
}

// The name banner the card line is drawn on (white over black at y 3..16, centred on x 131).
void NameBanner(cairo_t* cr, double right) {
    RoundedRect(cr, 6, 1, right - 6, 19, 9.5);
    LitFill(cr, 6, 1, right - 6, 19, kBanner, 0.2);
    Outline(cr, 1.4);
}

// The plate behind the score (48-pixel digits in a box 100 wide from x, 68 + 4 rows down).
void ScorePlate(cairo_t* cr, double x, double y, const std::string& label, Edition ed) {
    Well(cr, x - 8, y - 6, 116, 62, 12, kCream.Mix(kSun, 0.12));
    const bool zh = ed == Edition::Chinese;
    Font font{zh ? 12.0 : 11.0, true, ed};
    font = FitFont(cr, label, font, 104);
    TextExtent e = MeasureText(cr, label, font);
    RoundedRect(cr, x + 50 - e.Width / 2 - 8, y - 16, e.Width + 16, 17, 8.5);
    LitFill(cr, x + 42 - e.Width / 2, y - 16, e.Width + 16, 17, kSun.Darker(0.05), 0.25);
    Outline(cr, 1.2);
    SetColour(cr, kInk);
    DrawTextCentred(cr, label, font, x + 50, y - 7.5);
}

// userdata.bmp, the player card at (140, 31) above the menu panel (y 190): the name line centred on
// x 131 (217 wide from x 23; a long Chinese line reaches about x 9 .. 255), the figure at (15, 25)
// 108 x 108 and the score in the 100 columns from x 152, rows 68..116. 276 x 148.
Image PlayerCard(const std::map<std::string, std::string>& words, Edition ed) {
    constexpr int w = 276, h = 148;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Panel(cr, 2, 8, w - 8, h - 12, 16, kPlate, w, h, kFlat);
    NameBanner(cr, 262);
    Well(cr, 11, 23, 116, 112, 12, kCream);
    ScorePlate(cr, 152, 68, words.at("progress"), ed);
    return c.ToImage();
}

// savedata.bmp and nodata.bmp, the save-slot buttons: 629 x 149 frames made from the upper 148 rows
// (picture) and the lower 148 rows (mask). A slot in use shows the card's line and figure, the five
// bars from x 180 at rows 29 + 23 v (12 high), its chart around (422, 86) of radius up to 50, and the
// score in the 100 columns from x 520, rows 72..120.
Image SlotButton(bool used, const std::map<std::string, std::string>& words,
                 const std::map<int, Colour>& categoryColours, Edition ed) {
    constexpr int w = 629, h = 148;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    const bool zh = ed == Edition::Chinese;
    if (!used) {
        Panel(cr, 3, 8, w - 10, h - 14, 18, kPaper.Mix(kCream, 0.5), w, h, kFlat);
        RoundedRect(cr, 10, 15, w - 24, h - 28, 13);
        const double dash[] = {7, 5};
        cairo_set_dash(cr, dash, 2, 0);
        SetColour(cr, kSlate, 0.6);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_arc(cr, 70, 76, 34, 0, 2 * kPi);
        LitFill(cr, 36, 42, 68, 68, kTeal, 0.3);
        Outline(cr);
        cairo_rectangle(cr, 68, 60, 4, 32);
        cairo_rectangle(cr, 54, 74, 32, 4);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
        SetColour(cr, kInk);
        DrawText(cr, words.at("new_player"), Font{zh ? 24.0 : 24.0, true, ed}, 130, 44);
        SetColour(cr, kSlate);
        DrawText(cr, words.at("new_player_hint"), Font{zh ? 15.0 : 14.0, false, ed}, 132, 84);
        return c.ToImage();
    }
    Panel(cr, 3, 8, w - 10, h - 14, 18, kPlate, w, h, kFlat);
    NameBanner(cr, 268);
    Well(cr, 11, 23, 116, 112, 12, kCream);
    // Bar tracks with a dot of each category's colour.
    for (int v = 0; v < 5; ++v) {
        const double y = 29 + 23 * v;
        RoundedRect(cr, 179, y - 1, 156, 14, 7);
        SetColour(cr, kSlate, 0.14);
        cairo_fill(cr);
        cairo_arc(cr, 166, y + 6, 5, 0, 2 * kPi);
        LitFill(cr, 161, y + 1, 10, 10, categoryColours.at(v), 0.3);
        Outline(cr, 1.2);
    }
    // The chart's frame: rings at half and full radius, a dot at each category's corner.
    const double cx = 422, cy = 86;
    cairo_arc(cr, cx, cy, 58, 0, 2 * kPi);
    LitFill(cr, cx - 58, cy - 58, 116, 116, kCream, 0.15);
    SetColour(cr, kInk, 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int r : {25, 50}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        SetColour(cr, kSlate, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int v = 0; v < 5; ++v) {
        const double a = (-18 + 72.0 * v) * kPi / 180;
        cairo_arc(cr, cx + 58 * std::cos(a), cy + 58 * std::sin(a), 4.5, 0, 2 * kPi);
        LitFill(cr, cx - 60, cy - 60, 120, 120, categoryColours.at(v), 0.2);
        Outline(cr, 1.2);
    }
    ScorePlate(cr, 520, 72, words.at("progress"), ed);
    return c.ToImage();
}

// lianpi.bmp, shown in the 640 x 480 avatar window until its page has loaded.
Image AvatarLoading(const std::map<std::string, std::string>& words, Edition ed) {
    Canvas c(640, 480);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 640, 480);
    LitFill(cr, 0, 0, 640, 480, kSky.Mix(kTeal, 0.35).Lighter(0.7), 0.2);
    cairo_new_path(cr);
    Panel(cr, 150, 150, 340, 180, 22, kPaper, 640, 480);
    BrandMark(cr, 320, 210, 18);
    Label(cr, words.at("avatar_loading"), Font{ed == Edition::Chinese ? 18.0 : 17.0, true, ed}, 320, 285, 300,
          kInk);
    return c.ToImage();
}

std::map<int, Colour> CategoryColours(const Context& ctx) {
    std::map<int, Colour> colours;
    if (auto rows = ReadTable(ctx.Path("text/categories.tsv"))) {
        for (const auto& r : *rows) {
            if (r.size() >= 4)
                colours[std::stoi(r[0])] = Colour::Hex(static_cast<uint32_t>(std::stoul(r[3], nullptr, 16)));
        }
    }
    return colours;
}

}  // namespace

std::string MakeTitlePictures(const Context& ctx, Bundle& out) {
    const std::string g = "4 title";
    const auto words = TitleWords(ctx);
    for (const char* k : {"tagline", "studio", "choose_player", "your_name", "pick_figure", "choose_level",
                          "level_hint", "level0_info", "level1_info", "level2_info", "free_info", "games", "list_hint", "progress", "new_player", "new_player_hint",
                          "avatar_loading", "cat0", "cat1", "cat2", "cat3", "cat4"}) {
        if (!words.count(k)) return std::string("text/title.tsv lacks ") + k;
    }
    const auto colours = CategoryColours(ctx);
    if (colours.size() != 5) return "text/categories.tsv must give five colours";
    auto twoBand = [&](const std::string& file, const Image& drawing) {
        out.Add("pic/" + file, EncodeBmp(TwoBand(drawing)));
        out.Show(g, file, OnChecker(drawing));
    };
    Image tile = BackgroundTile();
    out.Add("pic/wm.bmp", EncodeBmp(tile));
    out.Show(g, "wm.bmp", tile);
    twoBand("logo.bmp", Logo(words, ctx.Ed.Id));
    twoBand("oru.bmp", StudioMark(words));
    twoBand("selsave.bmp", SelectHeading(words, ctx.Ed.Id));
    twoBand("input.bmp", NamePanel(words, ctx.Ed.Id));
    twoBand("sel.bmp", LevelPanel(words, ctx.Ed.Id));
    twoBand("mainbk.bmp", MenuPanel(words, ctx.Ed.Id));
    twoBand("userdata.bmp", PlayerCard(words, ctx.Ed.Id));
    for (bool used : {true, false}) {
        Image slot = SlotButton(used, words, colours, ctx.Ed.Id);
        const std::string file = used ? "savedata.bmp" : "nodata.bmp";
        twoBand(file, slot);
    }
    Image row = Keyed(RowHighlight(), kPaper.Argb());
    out.Add("pic/mask.bmp", EncodeBmp(row));
    out.Show(g, "mask.bmp", KeyedOnChecker(row));
    Image bars = BarStrip();
    out.Add("pic/value.bmp", EncodeBmp(bars));
    out.Show(g, "value.bmp", KeyedOnChecker(bars));
    Image figures = Keyed(PlayerFigures(), kPlate.Argb());
    out.Add("pic/head.bmp", EncodeBmp(figures));
    out.Show(g, "head.bmp", KeyedOnChecker(figures));
    twoBand("five.bmp", CategoryIcons(ctx, words));
    Image loading = AvatarLoading(words, ctx.Ed.Id);
    out.Add("pic/lianpi.bmp", EncodeBmp(loading));
    out.Show(g, "lianpi.bmp", loading);
    return MakeTitleButtons(ctx, out);
}

}  // namespace tessaly::mkcontent
