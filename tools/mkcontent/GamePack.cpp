/*
 * Builds one zip of files per game and draws the explanation picture template. A builder fills a
 * GamePack with named byte strings and numbered texts; str.cfg is generated from those texts when
 * the entries are listed for zipping. Errors are kept as strings: a DataFile's error reaches the
 * pack through AddData, and MakeGamePacks reads the pack's error both before and after zipping,
 * since str.cfg is encoded only then. It stops at the first failure.
 */
#include "mkcontent/GamePack.h"

#include <algorithm>

#include "mkcontent/Formats.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

#include "mkcontent/GameTable.inc"

DataFile& DataFile::I8(int v) {
    bytes_ += static_cast<char>(v & 0xFF);
    return *this;
}

DataFile& DataFile::I16(int v) {
    PutU16(bytes_, static_cast<uint32_t>(v) & 0xFFFF);
    return *this;
}

DataFile& DataFile::I32(int32_t v) {
    PutU32(bytes_, static_cast<uint32_t>(v));
    return *this;
}

// The limit of 65535 applies to the converted bytes, not to the UTF-8. A text that fails is
// written as a zero length, and only the first error is kept.
DataFile& DataFile::Text(const std::string& utf8) {
    auto bytes = FromUtf8(utf8, cp_);
    if (!bytes || bytes->size() > 0xFFFF) {
        if (error_.empty()) error_ = "text does not fit the code page or is too long: " + utf8;
        bytes = std::string{};
    }
    PutU16(bytes_, static_cast<uint32_t>(bytes->size()));
    bytes_ += *bytes;
    return *this;
}

void GamePack::SetText(int index, const std::string& utf8) {
    texts_[index] = utf8;
}

// Writes a line for every index from 0 to the last, because position stands for index: texts 1 and
// 3 give the line "3", then four entries, of which 0 and 2 hold only their label. With no texts
// there is still an entry 0.
Encoded GamePack::StrCfg() const {
    int last = texts_.empty() ? 0 : texts_.rbegin()->first;
    std::vector<std::string> lines{std::to_string(last)};
    for (int i = 0; i <= last; ++i) {
        auto it = texts_.find(i);
        lines.push_back(EntryLabel(i) + (it == texts_.end() ? std::string{} : it->second));
    }
    return EncodeLines(lines, ed_.Cp);
}

void GamePack::AddFile(const std::string& name, std::string bytes) {
    files_[name] = std::move(bytes);
}
void GamePack::AddBmp(const std::string& name, const Image& opaque) {
    AddFile(name, EncodeBmp(opaque));
}

void GamePack::AddPictureAndMask(const std::string& pictureName, const std::string& maskName,
                                 const Image& drawing) {
    AddBmp(pictureName, ColourBand(drawing));
    AddBmp(maskName, MaskBand(drawing));
}

void GamePack::AddTwoBand(const std::string& name, const Image& drawing) {
    AddBmp(name, TwoBand(drawing));
}

void GamePack::AddKeyed(const std::string& name, const Image& drawing, uint32_t backdrop) {
    AddBmp(name, Keyed(drawing, backdrop));
}

void GamePack::AddGif(const std::string& name, const Image& img, bool keyTransparent) {
    AddFile(name, EncodeGif(img, keyTransparent));
}

// The file is added even when the data has an error; the message, prefixed with the file name,
// makes MakeGamePacks reject the pack. An earlier error is not replaced.
void GamePack::AddData(const std::string& name, const DataFile& data) {
    if (!data.Error().empty() && error_.empty()) error_ = name + ": " + data.Error();
    AddFile(name, data.Bytes());
}

std::vector<ZipEntry> GamePack::Entries() const {
    std::vector<ZipEntry> entries;
    Encoded str = StrCfg();
    if (!str.Error.empty()) {
        // The text error comes up only in this const method, so the pack's error is set through a
        // cast; read Error() after Entries() or Zip() to see it. It replaces an earlier message.
        const_cast<GamePack*>(this)->error_ = "str.cfg: " + str.Error;
    }
    entries.push_back({"str.cfg", str.Bytes});
    for (const auto& [name, bytes] : files_)
        entries.push_back({name, bytes});
    return entries;
}

namespace {

struct Category {
    std::string Name;
    Colour Tint;
};

// A category's index is its place among the rows with at least four fields. An unreadable table
// gives an empty list, and the fourth field must be hexadecimal or std::stoul throws.
std::vector<Category> ReadCategories(const std::string& contentDir, bool zh) {
    std::vector<Category> out;
    if (auto rows = ReadTable(contentDir + "/text/categories.tsv")) {
        for (const auto& r : *rows) {
            if (r.size() >= 4) out.push_back({r[zh ? 2 : 1], Colour::Hex(std::stoul(r[3], nullptr, 16))});
        }
    }
    return out;
}

// Word-wraps a sentence to the width (Chinese text breaks between any two characters).
std::vector<std::string> Wrap(cairo_t* cr, const std::string& text, const Font& font, double width) {
    std::vector<std::string> units;  // words with their following space, or single characters
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        // The lead byte gives the length of the UTF-8 character: 0xE7 >> 4 is 14, so three bytes
        // are taken. ASCII words keep their trailing spaces, while other characters each become a
        // unit.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (n == 1) {
            size_t j = i;
            while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80 && text[j] != ' ')
                ++j;
            while (j < text.size() && text[j] == ' ')
                ++j;
            if (j == i) j = i + 1;
            units.push_back(text.substr(i, j - i));
            i = j;
        } else {
            units.push_back(text.substr(i, n));
            i += n;
        }
    }
    std::vector<std::string> lines;
    std::string line;
    for (const auto& u : units) {
        std::string trial = line + u;
        std::string trimmed = trial;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        // An empty line takes the unit whatever its width, so an overlong word gets a line of its
        // own and no empty line is pushed. The measured text has no trailing spaces, so a word
        // fits even when its space passes the edge.
        if (!line.empty() && MeasureText(cr, trimmed, font).Width > width) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            line = u;
        } else {
            line = trial;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

Image DrawExplain(const ExplainLayout& layout, const EditionInfo& ed, const std::string& contentDir) {
    using namespace palette;
    const bool zh = ed.Id == Edition::Chinese;
    auto cats = ReadCategories(contentDir, zh);
    Category cat = layout.Category >= 0 && layout.Category < static_cast<int>(cats.size()) ? cats[layout.Category]
                                                                                       : Category{"", kTeal};
    Canvas c(720, 540);
    cairo_t* cr = c.Cr();
    // Paper with a faint dot grid, lit from the top left.
    cairo_rectangle(cr, 0, 0, 720, 540);
    LitFill(cr, 0, 0, 720, 540, kPaper, 0.5);
    cairo_new_path(cr);
    SetColour(cr, cat.Tint, 0.10);
    // A new sub-path after each arc keeps cairo from joining the dots with lines; one fill then
    // paints the whole grid.
    for (int y = 110; y < 480; y += 24) {
        for (int x = 24; x < 720; x += 24)
            cairo_arc(cr, x, y, 1.3, 0, 2 * kPi), cairo_new_sub_path(cr);
    }
    cairo_fill(cr);
    // Heading ribbon in the category's colour.
    cairo_rectangle(cr, 0, 0, 720, 84);
    LitFill(cr, 0, 0, 720, 84, cat.Tint, 0.25);
    cairo_new_path(cr);
    SetColour(cr, kInk, 0.18);
    cairo_rectangle(cr, 0, 84, 720, 3);
    cairo_fill(cr);
    Font title{zh ? 36.0 : 34.0, true, ed.Id};
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawText(cr, layout.Name, title, 37, 17);
    SetColour(cr, {1, 1, 1});
    DrawText(cr, layout.Name, title, 35, 15);
    // Category tag at the right of the ribbon (the age test has no category, so no tag).
    if (!cat.Name.empty()) {
        Font tagFont{15, true, ed.Id};
        TextExtent tag = MeasureText(cr, cat.Name, tagFont);
        // The tag ends 30 pixels from the right edge with 14 of padding on each side: a text 60
        // wide gives tw = 88 and tx = 602.
        double tw = tag.Width + 28, tx = 720 - 30 - tw;
        RoundedRect(cr, tx, 28, tw, 28, 14);
        SetColour(cr, {1, 1, 1}, 0.92);
        cairo_fill_preserve(cr);
        Outline(cr);
        SetColour(cr, cat.Tint.Darker(0.35));
        DrawText(cr, cat.Name, tagFont, tx + 14, 28 + (28 - tag.Height) / 2);
    }

    // The rule: numbered short sentences on the left.
    Font body{zh ? 20.0 : 19.0, false, ed.Id};
    // `y` runs down the column by wrapped lines: a sentence of two lines at size 19 moves it 2 *
    // 27.55 + 22 = 77.1. The rules must end above kExplainFooterTop, as the footer is painted over
    // them later.
    double y = 130;
    for (size_t i = 0; i < layout.Rule.size(); ++i) {
        cairo_arc(cr, 52, y + 13, 14, 0, 2 * kPi);
        LitFill(cr, 38, y - 1, 28, 28, cat.Tint);
        Outline(cr);
        SetColour(cr, {1, 1, 1});
        DrawTextCentred(cr, std::to_string(i + 1), Font{16, true, ed.Id}, 52, y + 13);
        SetColour(cr, kInk);
        auto lines = Wrap(cr, layout.Rule[i], body, 300);
        for (const auto& line : lines) {
            DrawText(cr, line, body, 80, y);
            y += body.Size * 1.45;
        }
        y += 22;
    }
    // The diagram card.
    const double dx = kExplainDiagramX, dy = kExplainDiagramY, dw = kExplainDiagramW, dh = kExplainDiagramH;
    // The card is first drawn alone on a canvas of the same size, as the shape for its shadow; the
    // shadow goes down at 0, 0 before the card covers its middle.
    Canvas card(720, 540);
    RoundedRect(card.Cr(), dx, dy, dw, dh, kCornerRadius);
    SetColour(card.Cr(), {1, 1, 1});
    cairo_fill(card.Cr());
    DrawImage(cr, Shadow(card.ToImage(), 3), 0, 0);
    RoundedRect(cr, dx, dy, dw, dh, kCornerRadius);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr);
    if (layout.Diagram) {
        // The clip keeps the diagram one pixel inside the card's edge, and save and restore undo
        // it together with the callback's changes to the cairo state. Without a callback the card
        // stays blank.
        cairo_save(cr);
        RoundedRect(cr, dx + 1, dy + 1, dw - 2, dh - 2, kCornerRadius - 1);
        cairo_clip(cr);
        layout.Diagram(cr, dx, dy, dw, dh);
        cairo_restore(cr);
    }
    // Footer: the program draws its bar and sprites on this calm band, its hint text just above.
    // One flat colour: plan.bmp's keyed rim is smoothed against exactly this.
    cairo_rectangle(cr, 0, kExplainFooterTop, 720, 540 - kExplainFooterTop);
    SetColour(cr, kFooter);
    cairo_fill(cr);
    SetColour(cr, cat.Tint);
    cairo_rectangle(cr, 0, kExplainFooterTop, 720, 2);
    cairo_fill(cr);
    return c.ToImage();
}

namespace {

// An example of the template for the contact sheet: the first game's name and a made-up diagram.
Image SampleExplain(const Context& ctx, const std::string& name) {
    const bool zh = ctx.Ed.Id == Edition::Chinese;
    ExplainLayout layout;
    layout.Name = name;
    layout.Category = 2;
    layout.Rule = zh ? std::vector<std::string>{"画面上的图片各不相同，只有一张出现了两次。",
                                              "先点这张图片，再点它的另一张。", "答得越快，题目越难。"}
                   : std::vector<std::string>{"All the pictures differ but one, which is shown twice.",
                                              "Click it, then click its twin.",
                                              "The more you find, the more pictures come."};
    layout.Diagram = [](cairo_t* cr, double x, double y, double w, double h) {
        using namespace palette;
        // `kinds` picks colour and shape, even for a square and odd for a circle. Kind 1 occurs at
        // i = 1 and i = 5, and those two get the ring that marks the pair.
        const Colour colours[] = {kSky, kCoral, kSun, kLeaf, kPlum, kCoral};
        const int kinds[] = {0, 1, 2, 3, 4, 1};
        for (int i = 0; i < 6; ++i) {
            double cx = x + w * (0.25 + 0.25 * (i % 3)), cy = y + h * (0.32 + 0.36 * (i / 3));
            RoundedRect(cr, cx - 30, cy - 30, 60, 60, 10);
            LitFill(cr, cx - 30, cy - 30, 60, 60, kCream, 0.3);
            Outline(cr);
            if (kinds[i] == 1) {
                cairo_arc(cr, cx, cy, 38, 0, 2 * kPi);
                SetColour(cr, kTeal);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            if (kinds[i] % 2 == 0) {
                RoundedRect(cr, cx - 15, cy - 15, 30, 30, 4);
            } else {
                cairo_arc(cr, cx, cy, 16, 0, 2 * kPi);
            }
            LitFill(cr, cx - 16, cy - 16, 32, 32, colours[kinds[i]]);
            Outline(cr);
        }
    };
    return DrawExplain(layout, ctx.Ed, ctx.ContentDir);
}

// The loading screen as the program draws it over an explanation picture, half-way through.
Image LoadingScreen(const Context& ctx, const Image& explain, const std::string& hint) {
    Image s = explain;
    // The bar is keyed against the footer colour it will lie on; pixels in the key colour are
    // skipped and the others are laid on with alpha 0xD0, about 82 per cent.
    Image bar = Keyed(LoadingBar(), palette::kFooter.Argb());
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 400; ++x) {
            if ((bar.At(x, y) | 0xFF000000u) != kKeyColour)
                s.At(x, 515 + y) = Over((bar.At(x, y) & 0xFFFFFFu) | 0xD0000000u, s.At(x, 515 + y));
        }
    }
    Image mask = LoadingSpriteMask();
    for (int sx : {180, 470}) {
        // The mask's red value becomes the opacity of white, so 128 lays on about half. Rows 508
        // to 539 end exactly at the picture's bottom.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 80; ++x)
                s.At(sx + x, 508 + y) = Over(Argb(R(mask.At(x, y)), 255, 255, 255), s.At(sx + x, 508 + y));
        }
    }
    Canvas c(720, 540);
    DrawImage(c.Cr(), s, 0, 0);
    Font f{13, false, ctx.Ed.Id};
    TextExtent e = MeasureText(c.Cr(), hint, f);
    SetColour(c.Cr(), {0, 0, 0});
    DrawText(c.Cr(), hint, f, 708 - e.Width, 494);
    return Flatten(c.ToImage(), Rgb(0, 0, 0));
}

}  // namespace

std::string MakeGamePacks(const Context& ctx, Bundle& out) {
    auto games = ReadTable(ctx.Path("text/games.tsv"));
    if (!games) return "cannot read text/games.tsv";
    const bool zh = ctx.Ed.Id == Edition::Chinese;
    {
        std::string hint = zh ? "正在载入" : "Loading";
        if (auto lang = ReadTable(ctx.Path("text/lang.tsv"))) {
            for (const auto& r : *lang) {
                if (r.size() >= 3 && r[0] == "66") hint = r[zh ? 2 : 1];
            }
        }
        Image sample = SampleExplain(ctx, (*games)[0].size() == 7 ? (*games)[0][zh ? 4 : 3] : "");
        out.Show("0 screens", "Explain.bmp template (example)", sample);
        out.Show("0 screens", "loading screen (example)", LoadingScreen(ctx, sample, hint));
    }
    for (const GameBuilder& b : kGameBuilders) {
        if (!b.Build) continue;
        // A fresh context for each game keeps files, texts and errors from passing to the next;
        // the initialisers follow the field order of GamePackContext.
        GamePackContext pc{ctx, GamePack(b.Number, ctx.Ed), {}, {}, 0, out};
        for (const auto& row : *games) {
            // The field count is checked first, so std::stoi sees only full rows, whose first
            // field must be a number. If a number occurs twice, the later row wins.
            if (row.size() == 7 && std::stoi(row[0]) == b.Number) {
                pc.Name = row[zh ? 4 : 3];
                pc.Description = row[zh ? 6 : 5];
                pc.Category = std::stoi(row[1]);
            }
        }
        // Set before the builder runs, so a builder can still replace text 1.
        pc.Pack.SetText(1, pc.Name);
        std::string err = b.Build(pc);
        if (err.empty()) err = pc.Pack.Error();
        std::string zip = pc.Pack.Zip();
        if (err.empty()) err = pc.Pack.Error();
        // The first failure ends the run; packs already added stay in `out`.
        if (!err.empty()) return "game " + std::to_string(b.Number) + ": " + err;
        out.Add("pic/game" + std::to_string(b.Number) + ".zip", std::move(zip));
    }
    return {};
}

}  // namespace tessaly::mkcontent
