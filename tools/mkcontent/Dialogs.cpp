// The message box pictures: msgbox0.bmp (picture band over mask band) and msgbut0..2.bmp (OK, Yes,
// No: four equal frames each, picture, mask, highlighted picture, highlighted mask).
#include <cmath>
#include <cstring>
#include <set>

#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"
#include "mkcontent/Interface.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// Box size: the text is drawn at y 110 (one line) or 95 and 125 (two lines) at a height of 16 or
// 18, so the second line ends near y 143; the buttons sit with their bottom 15 rows above the
// box's bottom (top = height - button height - 15). With 36-row buttons, 224 rows give a button
// strip from 162 that clears the text. 460 columns hold the longest message line (about 44
// characters at 16 pixels) and the Yes/No pair, which needs 1.5 x (w1 + w2) = 324 columns.
constexpr int kBoxW = 460, kBoxH = 224;
// Buttons: 108 x 36 frames (the program copies each into a surface one larger).
constexpr int kButW = 108, kButH = 36;

Image MessageBox() {
    Canvas c(kBoxW, kBoxH);
    cairo_t* cr = c.Cr();
    const double x0 = 4, y0 = 4, w = kBoxW - 11, h = kBoxH - 11;
    Canvas body(kBoxW, kBoxH);
    RoundedRect(body.Cr(), x0, y0, w, h, 16);
    cairo_fill(body.Cr());
    DrawImage(cr, Shadow(body.ToImage(), 3, 2, 3, 0.35), 0, 0);
    RoundedRect(cr, x0, y0, w, h, 16);
    LitFill(cr, x0, y0, w, h, kPaper, 0.35);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Button strip along the bottom, in cream with a fine rule.
    cairo_rectangle(cr, 0, kBoxH - 62, kBoxW, 62);
    SetColour(cr, kCream);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kBoxH - 62, kBoxW, 1.5);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    // A soft band behind the brand mark at the top.
    cairo_rectangle(cr, 0, 0, kBoxW, 12);
    SetColour(cr, kTeal);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, x0, y0, w, h, 16);
    Outline(cr);
    BrandMark(cr, kBoxW / 2.0 - 1, 50, 15);
    return c.ToImage();
}

enum class Mark { None, Tick, Cross };

// One frame of a button: a pill with its word and, for Yes and No, a small sign so that the two
// differ by shape as well as by colour.
Image Button(const std::string& word, Colour tint, Mark mark, bool highlighted, Edition ed) {
    Canvas c(kButW, kButH);
    cairo_t* cr = c.Cr();
    const double x0 = 2, y0 = 2, w = kButW - 6, h = kButH - 6;
    Canvas body(kButW, kButH);
    RoundedRect(body.Cr(), x0, y0, w, h, h / 2);
    cairo_fill(body.Cr());
    DrawImage(cr, Shadow(body.ToImage(), 1, 1.5, 2, highlighted ? 0.4 : 0.25), 0, 0);
    RoundedRect(cr, x0, y0, w, h, h / 2);
    LitFill(cr, x0, y0, w, h, highlighted ? tint : kPaper, highlighted ? 0.3 : 0.2);
    Outline(cr);
    const Colour ink = highlighted ? Colour{1, 1, 1} : kInk;
    Font font{ed == Edition::Chinese ? 17.0 : 16.0, true, ed};
    TextExtent e = MeasureText(cr, word, font);
    const double markW = mark == Mark::None ? 0 : 16;
    const double total = e.InkW + markW;
    double x = kButW / 2.0 - 1 - total / 2;
    if (mark != Mark::None) {
        const double cy = kButH / 2.0 - 1;
        if (mark == Mark::Tick) {
            cairo_move_to(cr, x, cy);
            cairo_line_to(cr, x + 3.5, cy + 3.5);
            cairo_line_to(cr, x + 10, cy - 4);
        } else {
            cairo_move_to(cr, x + 1, cy - 4);
            cairo_line_to(cr, x + 9, cy + 4);
            cairo_move_to(cr, x + 9, cy - 4);
            cairo_line_to(cr, x + 1, cy + 4);
        }
        SetColour(cr, highlighted ? Colour{1, 1, 1} : tint.Darker(0.15));
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        x += markW;
    }
    SetColour(cr, ink);
    DrawText(cr, word, font, x - e.InkX, kButH / 2.0 - 1 - e.InkY - e.InkH / 2);
    return c.ToImage();
}

// Removes every "[C]" and "[/C]", as the program does before measuring a line.
std::string Clean(std::string line) {
    for (const char* m : {"[C]", "[/C]"}) {
        for (size_t p; (p = line.find(m)) != std::string::npos;)
            line.erase(p, std::strlen(m));
    }
    return line;
}

// The box as the program shows it with a message: lines at y 110, or 95 and 125; the text in
// black over a white copy one pixel right and down; the highlighted span in blue; the buttons laid
// out by the program's rule. Also says whether every line fits the box.
Image BoxPreview(const Image& box, const std::string& text, const std::vector<Image>& buttons, Edition ed,
                 double& widest) {
    Canvas c(kBoxW + 40, kBoxH + 40);
    cairo_t* cr = c.Cr();
    SetColour(cr, kSlate.Lighter(0.3));
    cairo_paint(cr);
    DrawImage(cr, box, 20, 20);
    std::vector<std::pair<std::string, int>> lines;
    size_t br = text.find("[BR]");
    if (br == std::string::npos) {
        lines.push_back({text, 110});
    } else {
        lines.push_back({text.substr(0, br), 95});
        lines.push_back({text.substr(br + 4), 125});
    }
    const Font font{ed == Edition::Chinese ? 17.0 : 14.5, false, ed};  // cell heights 18 and 16
    widest = 0;
    for (const auto& [raw, y] : lines) {
        const std::string clean = Clean(raw);
        const double w = MeasureText(cr, clean, font).Width;
        widest = std::max(widest, w);
        const double x = 20 + std::floor((kBoxW - w) / 2);
        SetColour(cr, {1, 1, 1});
        DrawText(cr, clean, font, x + 1, 20 + y);
        SetColour(cr, {0, 0, 0});
        DrawText(cr, clean, font, x, 20 + y - 1);
        size_t open = raw.find("[C]");
        if (open != std::string::npos) {
            size_t close = raw.find("[/C]", open);
            std::string span =
                raw.substr(open + 3, close == std::string::npos ? std::string::npos : close - open - 3);
            double dx = MeasureText(cr, raw.substr(0, open), font).Width;
            SetColour(cr, Colour::Hex(0x1111FF));
            DrawText(cr, span, font, x + dx, 20 + y - 1);
        }
    }
    const int bw = kButW, bh = kButH;
    const double left1 = (kBoxW - bw - bw - (bw + bw) / 2) / 2;
    const double lefts[] = {left1, left1 + (bw + bw) / 2 + bw};
    for (int i = 0; i < 2 && i < static_cast<int>(buttons.size()); ++i) {
        DrawImage(cr, buttons[i], 20 + lefts[i], 20 + kBoxH - bh - 15);
    }
    return Flatten(c.ToImage(), Rgb(0, 0, 0));
}

}  // namespace

std::string MakeDialogPictures(const Context& ctx, Bundle& out) {
    const std::string g = "2 message box";
    auto words = PictureWords(ctx.ContentDir, ctx.Ed.Id);
    Image box = MessageBox();
    out.Add("pic/msgbox0.bmp", EncodeBmp(TwoBand(box)));
    out.Show(g, "msgbox0.bmp", OnChecker(box));
    struct ButtonLook {
        const char* file;
        const char* word;
        Colour tint;
        Mark mark;
    };
    const ButtonLook buttons[] = {{"msgbut0.bmp", "ok", kTeal, Mark::None},
                            {"msgbut1.bmp", "yes", kTeal, Mark::Tick},
                            {"msgbut2.bmp", "no", kCoral, Mark::Cross}};
    for (const ButtonLook& s : buttons) {
        Image normal = Button(words[s.word], s.tint, s.mark, false, ctx.Ed.Id);
        Image lit = Button(words[s.word], s.tint, s.mark, true, ctx.Ed.Id);
        out.Add(std::string("pic/") + s.file, EncodeBmp(StackVertically({ColourBand(normal), MaskBand(normal),
                                                                         ColourBand(lit), MaskBand(lit)})));
        out.Show(g, s.file, OnChecker(StackVertically({normal, lit})));
    }
    // Every message the program shows in a box must fit it.
    std::vector<Image> yesNo{Button(words["yes"], kTeal, Mark::Tick, true, ctx.Ed.Id),
                             Button(words["no"], kCoral, Mark::Cross, false, ctx.Ed.Id)};
    auto lang = ReadTable(ctx.Path("text/lang.tsv"));
    if (!lang) return "cannot read text/lang.tsv";
    for (const auto& r : *lang) {
        static const std::set<std::string> boxed{"7",  "8",  "9",  "12",  "15",  "16", "21",
                                                 "57", "58", "74", "130", "131", "132"};
        if (r.size() < 3 || !boxed.count(r[0])) continue;
        double widest = 0;
        Image view = BoxPreview(box, r[ctx.Ed.Id == Edition::Chinese ? 2 : 1], yesNo, ctx.Ed.Id, widest);
        if (widest > kBoxW - 40) return "text/lang.tsv: entry " + r[0] + " is too wide for the message box";
        if (r[0] == "7" || r[0] == "12") out.Show(g, "message " + r[0] + " as shown", view);
    }
    return {};
}

}  // namespace tessaly::mkcontent
