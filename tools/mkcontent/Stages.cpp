// The stage packs in the stage folder and their list stages.cfg.
//
// A pack holds settings.ini, main.bmp (the tile sheet), alpha.gif (its opacity), mb1.gif and
// mb2.gif (hover and selection highlights), gameback.jpg and the music. The games draw the tiles
// (t, 0) for t = 0..Column, so the sheet is one column of Column + 1 tiles (Rank 0): tile t is the
// Width x Height square at (0, t x Height). The highlights are drawn through a tile's alpha with
// the tile's edges (0, 0, Height, Width), and the blend reads the mask with the source's row
// length, so mb1.gif and mb2.gif are exactly one tile in size. gameback.jpg is stretched to the
// 720 x 540 screen, so it is made at that size and needs no scaling.
#include <algorithm>
#include <cmath>
#include <future>
#include <sstream>

#include "mkcontent/Backdrops.h"
#include "mkcontent/Formats.h"
#include "mkcontent/Generator.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Sound.h"
#include "mkcontent/Synth.h"
#include "mkcontent/Zip.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// One tile of a pack: the id of its group in art/tiles.svg and the two colours that DrawTile turns
// into gradients.
struct TileSpec {
    std::string Shape;
    Colour Main, Accent;
};

struct PackSpec {
    std::string Name;
    int Kind = 0;
    int Size = 56;
    std::string Music;
    bool Wav = false;
    bool Encrypted = false;
    Colour Glow, Select;
    std::vector<TileSpec> Tiles;
    BackdropSpec Backdrop;
};

// Takes bare hex digits such as 3AA6A0. A field that does not start with a hex number makes stoul
// throw, and nothing in this file catches that.
Colour HexColour(const std::string& s) {
    return Colour::Hex(static_cast<uint32_t>(std::stoul(s, nullptr, 16)));
}

// An empty string gives an empty list and a separator at the very end adds no part, but two
// separators in a row give an empty part between them.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        out.push_back(part);
    return out;
}

std::string ReadPacks(const Context& ctx, std::vector<PackSpec>& packs) {
    auto rows = ReadTable(ctx.Path("stages/packs.tsv"));
    if (!rows) return "cannot read stages/packs.tsv";
    for (const auto& r : *rows) {
        if (r.size() != 9) return "stages/packs.tsv: nine fields expected for " + r[0];
        PackSpec p;
        p.Name = r[0];
        p.Kind = std::stoi(r[1]);
        p.Size = std::stoi(r[2]);
        p.Music = r[3];
        p.Wav = r[4] == "wav";
        p.Encrypted = r[5] == "1";
        p.Glow = HexColour(r[6]);
        p.Select = HexColour(r[7]);
        for (const std::string& t : Split(r[8], ',')) {
            auto f = Split(t, ':');
            if (f.size() < 2) return "stages/packs.tsv: tile " + t;
            Colour main = HexColour(f[1]);
            p.Tiles.push_back({f[0], main, f.size() > 2 ? HexColour(f[2]) : main.Darker(0.25)});
        }
        if (p.Kind < 0 || p.Kind > 9) return "stages/packs.tsv: kind of " + p.Name + " is one digit";
        if (p.Size < 48 || p.Size > 64) return "stages/packs.tsv: tile size of " + p.Name + " must be 48..64";
        if (p.Tiles.size() < 12 || p.Tiles.size() > 40)
            return "stages/packs.tsv: " + p.Name + " needs 12..40 tiles";
        for (size_t i = 0; i < p.Tiles.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (p.Tiles[i].Shape == p.Tiles[j].Shape)
                    return "stages/packs.tsv: " + p.Name + " repeats a shape";
            }
        }
        packs.push_back(p);
    }
    if (packs.size() < 6) return "stages/packs.tsv: at least six packs";
    auto backdrops = ReadTable(ctx.Path("stages/backdrops.tsv"));
    if (!backdrops) return "cannot read stages/backdrops.tsv";
    for (PackSpec& p : packs) {
        auto row = std::find_if(backdrops->begin(), backdrops->end(),
                                [&](const auto& r) { return !r.empty() && r[0] == p.Name; });
        if (row == backdrops->end()) return "stages/backdrops.tsv: no background for " + p.Name;
        std::string err = ParseBackdrop({row->begin() + 1, row->end()}, p.Backdrop);
        if (!err.empty()) return "stages/backdrops.tsv, " + p.Name + ": " + err;
    }
    return {};
}

// The group of one shape from art/tiles.svg.
std::string ShapeGroup(const std::string& svg, const std::string& shape) {
    // This is a plain text search, not XML parsing: the opening tag must be spelt exactly so, with
    // id as its one attribute. A missing or unclosed group gives an empty string, which the
    // callers test for.
    const std::string open = "<g id=\"" + shape + "\">";
    size_t a = svg.find(open);
    if (a == std::string::npos) return {};
    a += open.size();
    // The first closing g tag ends the shape, so a shape's group must not contain another group.
    size_t b = svg.find("</g>", a);
    return b == std::string::npos ? std::string{} : svg.substr(a, b - a);
}

// One tile: the shape in the house style, with its soft shadow, on a transparent square.
Image DrawTile(const std::string& group, const TileSpec& t, int size) {
    // The shape's 100 units span the tile less a margin for the outline and the shadow.
    const double margin = 3.0;
    // At size 56 the shape gets 50 pixels for its 100 units, so a pixel is 2 units, the 2 pixel
    // outline is 4 units wide and the margin is 6. The view box is then -6 -6 112 112, which maps
    // back to 56 pixels. The outline thus looks equally heavy at every tile size.
    const double unitsPerPixel = 100.0 / (size - 2 * margin);
    const double sw = kOutline * unitsPerPixel;
    const double vb = margin * unitsPerPixel;
    auto stop = [](Colour c) { return c.Css(); };
    std::ostringstream svg;
    // The shapes in art/tiles.svg carry class names and get their look here: b is filled from the
    // main colour, a from the accent, w with paper, l is a bare line, k is solid ink and h a
    // half-transparent white highlight. Renaming a class means changing both places.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << -vb << " " << -vb << " " << 100 + 2 * vb
        << " " << 100 + 2 * vb << "\"><defs>"
        << "<linearGradient id=\"gb\" x1=\"0.1\" y1=\"0\" x2=\"0.6\" y2=\"1\"><stop offset=\"0\" "
           "stop-color=\""
        << stop(t.Main.Lighter(0.32)) << "\"/><stop offset=\"1\" stop-color=\"" << stop(t.Main.Darker(0.08))
        << "\"/></linearGradient>"
        << "<linearGradient id=\"ga\" x1=\"0.1\" y1=\"0\" x2=\"0.6\" y2=\"1\"><stop offset=\"0\" "
           "stop-color=\""
        << stop(t.Accent.Lighter(0.3)) << "\"/><stop offset=\"1\" stop-color=\""
        << stop(t.Accent.Darker(0.08)) << "\"/></linearGradient></defs><style>"
        << ".b{fill:url(#gb)}.a{fill:url(#ga)}.w{fill:" << kPaper.Css() << "}"
        << ".b,.a,.w{stroke:" << kInk.Css() << ";stroke-width:" << sw << ";stroke-linejoin:round}"
        << ".l{fill:none;stroke:" << kInk.Css() << ";stroke-width:" << sw
        << ";stroke-linecap:round;stroke-linejoin:round}"
        << ".k{fill:" << kInk.Css() << "}.h{fill:#ffffff;fill-opacity:0.5}"
        << "</style>" << group << "</svg>";
    Image shape = RenderSvg(svg.str(), size, size);
    // A failed render is handed on as an empty image, and BuildPack notices it by the width.
    if (shape.Width == 0) return shape;
    return WithShadow(shape, 1.0);
}

// mb1.gif: the hover glow, a bright wash brightest at the top left, seen at half strength.
Image HoverGlow(int size, Colour glow) {
    Canvas c(size, size);
    // The outer circle has a radius of 0.8 of the size, and the corners lie about 0.71 from the
    // centre, so the gradient covers the whole square and leaves no transparent pixel.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(size * 0.3, size * 0.25, 0, size * 0.5, size * 0.5, size * 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, glow.R, glow.G, glow.B);
    cairo_set_source(c.Cr(), p);
    cairo_paint(c.Cr());
    // The context keeps its own reference to the pattern, so this gives up just the one held here.
    cairo_pattern_destroy(p);
    return c.ToImage();
}

// mb2.gif: the selection, slanted stripes, so a selected tile differs from a hovered one by
// pattern and not only by colour.
Image SelectionStripes(int size, Colour select) {
    Canvas c(size, size);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    SetColour(cr, select);
    // At size 56 a stripe is 8 pixels wide and the next one starts 16 pixels further on.
    const double w = size / 7.0;
    // A stripe moves right by a whole tile on its way up, so the first must start one tile to the
    // left at the bottom to reach the top left corner.
    for (double x = -size; x < 2 * size; x += 2 * w) {
        cairo_move_to(cr, x, size);
        cairo_line_to(cr, x + size, 0);
        cairo_line_to(cr, x + size + w, 0);
        cairo_line_to(cr, x + w, size);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    return c.ToImage();
}

// The program draws a highlight through a tile's mask at half level.
Image Highlighted(const Image& tile, const Image& overlay) {
    // The overlay must have the tile's size, since both are read with the same index.
    Image out = tile;
    for (size_t i = 0; i < out.Pixels.size(); ++i) {
        uint32_t a = A(tile.Pixels[i]) / 2;
        uint32_t o = (overlay.Pixels[i] & 0xFFFFFFu) | (a << 24);
        // The blend runs over an opaque copy of the tile so that it changes colour only; the
        // tile's own opacity is then put back. A solid pixel takes the highlight at level 127 and
        // a fully transparent one stays transparent.
        out.Pixels[i] = (Over(o, tile.Pixels[i] | 0xFF000000u) & 0xFFFFFFu) | (tile.Pixels[i] & 0xFF000000u);
    }
    return out;
}

// The scene background as the program composes it from the pack (half brightness, the white
// header and footer bands, the shadow, the caption and the header ornament), with the header's
// time display, result icons and sound panel, and a few tiles: for looking at the whole.
Image ScreenPreview(const Image& back, const std::vector<Image>& tiles, int size, const Context& ctx,
                    const std::string& caption) {
    Image s = ComposedBackdrop(back);
    auto band = [&](int y0, int h, uint32_t colour, int level) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = 0; x < 720; ++x)
                s.At(x, y) = Over((colour & 0xFFFFFFu) | (uint32_t(level) << 24), s.At(x, y));
        }
    };
    band(508, 32, Rgb(255, 255, 255), 160);
    band(0, 60, Rgb(255, 255, 255), 160);
    band(60, 2, Rgb(0, 0, 0), 96);
    band(62, 2, Rgb(0, 0, 0), 48);
    {
        Canvas c(720, 540);
        cairo_t* cr = c.Cr();
        DrawImage(cr, s, 0, 0);
        Font f{13, false, ctx.Ed.Id};
        for (auto [dx, dy] : {std::pair{25, 518}, {23, 518}, {23, 516}, {25, 516}}) {
            SetColour(cr, {1, 1, 1});
            DrawText(cr, caption, f, dx, dy - 1);
        }
        SetColour(cr, {0, 0, 0});
        DrawText(cr, caption, f, 24, 516);
        s = Flatten(c.ToImage(), Rgb(0, 0, 0));
    }
    Blend(s, HeaderOrnament(), 389, 0);
    Image digits = TimeDigits();
    const int frames[] = {0, 4, 10, 2, 5};
    const int xs[] = {412, 432, 452, 476, 496};
    for (int i = 0; i < 5; ++i)
        Blend(s, Crop(digits, 0, frames[i] * 28, 20, 28), xs[i], 16);
    Image faces = ResultIcons();
    for (int i = 0; i < 15; ++i) {
        int row = i < 6 ? (i % 3 == 2 ? 0 : 2) : 1;
        Blend(s, Crop(faces, 0, row * 24, 24, 24), 20 + 27 * (i % 10), 5 + 27 * (i / 10));
    }
    Image icons = SoundPanelIcons();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 29; ++x) {
            int a = R(icons.At(x, y));
            int py = y < 15 ? 12 + y : 35 + (y - 15);
            s.At(627 + x, py) = Over(Argb(a, 0, 0, 0), s.At(627 + x, py));
        }
    }
    for (int row = 0; row < 2; ++row) {
        int y = 12 + 2 + row * 23;
        for (int yy = 0; yy < 10; ++yy) {
            for (int xx = 0; xx < 52; ++xx) {
                bool inner = xx > 0 && yy > 0 && xx < 51 && yy < 9;
                s.At(659 + xx, y + yy) =
                    inner ? (xx <= 40 ? Rgb(108, 135, 164) : Rgb(148, 175, 204)) : Rgb(60, 60, 60);
            }
        }
    }
    // Tiles on the grid of the most-common-picture game (8 x 5 cells, 6 apart).
    const int x0 = (672 - 8 * size) / 2, y0 = (510 - 5 * size) / 2 + 16;
    for (int i = 0; i < 40; ++i) {
        int col = i % 8, row = i / 8;
        Blend(s, tiles[(i * 7 + row) % tiles.size()], x0 + col * (size + 6), y0 + row * (size + 6));
    }
    return s;
}

// What a job hands back: if Error is set, Zip is empty.
struct BuiltPack {
    std::string Zip;
    std::string Error;
};

BuiltPack BuildPack(const Context& ctx, const PackSpec& p, const std::string& shapes,
                    const std::string& password, Bundle& out, const std::string& caption) {
    BuiltPack built;
    const int n = static_cast<int>(p.Tiles.size()), size = p.Size;
    std::vector<Image> tiles;
    Image sheet(size, size * n);
    for (int t = 0; t < n; ++t) {
        std::string group = ShapeGroup(shapes, p.Tiles[t].Shape);
        if (group.empty()) {
            built.Error = "art/tiles.svg has no shape " + p.Tiles[t].Shape;
            return built;
        }
        Image tile = DrawTile(group, p.Tiles[t], size);
        if (tile.Width != size) {
            built.Error = "cannot draw shape " + p.Tiles[t].Shape;
            return built;
        }
        Paste(sheet, tile, 0, t * size);
        tiles.push_back(tile);
    }
    const Image back = DrawBackdrop(p.Backdrop);
    auto recipe = ReadFile(ctx.Path("music/" + p.Music + ".txt"));
    if (!recipe) {
        built.Error = "cannot read music/" + p.Music + ".txt";
        return built;
    }
    std::string err;
    std::vector<float> music = RenderMusic(*recipe, err);
    if (!err.empty()) {
        built.Error = "music/" + p.Music + ".txt: " + err;
        return built;
    }
    Image glow = HoverGlow(size, p.Glow), stripes = SelectionStripes(size, p.Select);
    std::vector<std::string> ini{"[MainSetting]",
                                 "Column=" + std::to_string(n - 1),
                                 "Rank=0",
                                 "MaxX=1",
                                 "MaxY=1",
                                 "Width=" + std::to_string(size),
                                 "Height=" + std::to_string(size)};
    std::vector<ZipEntry> entries{
        {"settings.ini", EncodeLines(ini, ctx.Ed.Cp).Bytes},
        {"main.bmp", EncodeBmp(ColourBand(sheet, kPaper.Argb()))},
        {"alpha.gif", EncodeGif(MaskBand(sheet))},
        {"mb1.gif", EncodeGif(glow)},
        {"mb2.gif", EncodeGif(stripes)},
        // High quality: the background's dither is finer than the JPEG's usual losses.
        {"gameback.jpg", EncodeJpeg(back, 95)},
    };
    if (p.Wav) {
        // The pack that shows the program's fallback to a WAV file: mono keeps it small.
        std::vector<float> mono(music.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = 0.5f * (music[2 * i] + music[2 * i + 1]);
        entries.push_back({"back.wav", EncodeWav(ToPcm16(mono), 1, kRate)});
    } else {
        entries.push_back({"back.ogg", EncodeOgg(music, 2, 0.3f, SerialFor(p.Name + "/back.ogg"))});
    }
    built.Zip = BuildZip(entries, p.Encrypted ? password : "");

    const std::string g = "6 stage " + p.Name;
    Image strip(n * (size + 4), size * 3 + 8, Rgb(120, 132, 150));
    for (int t = 0; t < n; ++t) {
        Blend(strip, tiles[t], t * (size + 4), 0);
        Blend(strip, Highlighted(tiles[t], glow), t * (size + 4), size + 4);
        Blend(strip, Highlighted(tiles[t], stripes), t * (size + 4), 2 * size + 8);
    }
    out.Show(g, p.Name + ".zip tiles: plain, hover (mb1), selected (mb2)", strip);
    out.Show(g, "gameback.jpg as the player sees it", ComposedBackdrop(back));
    out.Show(g, "composed screen", ScreenPreview(back, tiles, size, ctx, caption));
    out.Show(g, "music", Waveform(music, 2, 360, 30));
    return built;
}

}  // namespace

// Lets other files draw a tile exactly as the packs do. An unknown shape gives an empty image, not
// an error message.
Image StageTile(const std::string& shapes, const std::string& shape, Colour main, Colour accent, int size) {
    const std::string group = ShapeGroup(shapes, shape);
    if (group.empty()) return {};
    return DrawTile(group, {shape, main, accent}, size);
}

// This and the next two functions make helpers from the unnamed namespace callable from other
// files.
Image StageHoverGlow(int size, Colour glow) {
    return HoverGlow(size, glow);
}

Image StageSelection(int size, Colour select) {
    return SelectionStripes(size, select);
}

Image StageHighlighted(const Image& tile, const Image& overlay) {
    return Highlighted(tile, overlay);
}

// Reads everything the packs share, builds them in parallel, then collects them on this thread. It
// returns an empty string on success or the first error in table order.
std::string MakeStages(const Context& ctx, Bundle& out) {
    std::vector<PackSpec> packs;
    std::string err = ReadPacks(ctx, packs);
    if (!err.empty()) return err;
    bool anyEncrypted = false, anyWav = false;
    for (const auto& p : packs)
        anyEncrypted |= p.Encrypted, anyWav |= p.Wav;
    if (!anyEncrypted || !anyWav)
        return "stages/packs.tsv: one pack at least must be encrypted and one use WAV";
    auto shapes = ReadFile(ctx.Path("art/tiles.svg"));
    if (!shapes) return "cannot read art/tiles.svg";
    // A missing ArchivePassword setting makes at() throw. Like the shapes, the password is shared
    // by reference with every job.
    const std::string& password = ctx.MainSettings.at("ArchivePassword");
    auto lang = ReadTable(ctx.Path("text/lang.tsv"));
    std::string caption = "Now playing: ";
    if (lang) {
        for (const auto& r : *lang) {
            // The caption's text is optional: without the table or its row 24 the English default
            // stays. Column 2 holds the Chinese text and column 1 the other.
            if (r.size() >= 3 && r[0] == "24") caption = r[ctx.Ed.Id == Edition::Chinese ? 2 : 1];
        }
    }
    caption += ctx.Ed.Id == Edition::Chinese ? "找相同" : "Find the Pair";
    std::vector<std::future<BuiltPack>> jobs;
    for (const auto& p : packs) {
        // The lambda borrows the shapes, caption and password, so they must outlive the threads.
        // The futures from std::async wait in their destructors, and jobs is declared after those
        // locals, so it is destroyed first even when get() throws. Keep that order of
        // declarations.
        jobs.push_back(std::async(std::launch::async,
                                  [&, p] { return BuildPack(ctx, p, *shapes, password, out, caption); }));
    }
    std::vector<std::string> list;
    for (size_t i = 0; i < packs.size(); ++i) {
        // Results are taken in table order, whichever job ends first, so stages.cfg and the bundle
        // come out the same on each run. After a failure the loop still collects the other jobs
        // but keeps the first message.
        BuiltPack b = jobs[i].get();
        if (!b.Error.empty() && err.empty()) err = "stage " + packs[i].Name + ": " + b.Error;
        out.Add("stages/" + packs[i].Name + ".zip", std::move(b.Zip));
        list.push_back(std::to_string(packs[i].Kind) + packs[i].Name);
    }
    if (!err.empty()) return err;
    Encoded cfg = EncodeLines(list, ctx.Ed.Cp);
    if (!cfg.Error.empty()) return "stages.cfg: " + cfg.Error;
    out.Add("stages/stages.cfg", cfg.Bytes);
    return {};
}

}  // namespace tessaly::mkcontent
