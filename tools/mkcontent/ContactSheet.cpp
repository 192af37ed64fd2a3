/*
 * Arranges a bundle's preview pictures in left-to-right rows under group headings and paints them
 * into one PNG. LayOut only computes positions, so WriteContactSheet can repeat it at growing
 * widths until the height fits, and only then creates the canvas and draws.
 */
#include "mkcontent/ContactSheet.h"

#include <algorithm>

#include "mkcontent/Formats.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

namespace {

constexpr int kGap = 16, kLabel = 18, kHeading = 34;
// Cairo's image surfaces hold at most 32767 rows: a sheet that would be taller is laid out wider.
constexpr int kMaxHeight = 32767, kFirstWidth = 1880, kWidthStep = 480;

struct Placed {
    // Borrowed from the bundle's sheet, so the items must outlive the layout.
    const SheetItem* item;
    int x, y;
};

struct Layout {
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int height = 0;
};

Layout LayOut(const Bundle& bundle, int width) {
    Layout out;
    int x = kGap, y = kGap, rowH = 0;
    std::string group;
    for (const SheetItem& it : bundle.Sheet()) {
        // A heading starts whenever the name differs from the previous item's, so a group's items
        // must be adjacent or its heading repeats.
        if (it.Group != group) {
            if (!group.empty()) y += rowH + kGap;
            x = kGap;
            rowH = 0;
            group = it.Group;
            out.headings.push_back({group, y});
            y += kHeading;
        }
        const int w = std::max(it.Preview.Width, 90), h = it.Preview.Height + kLabel;
        // A picture too wide for the sheet still goes at the row start: the second test prevents a
        // pointless wrap there.
        if (x + w > width - kGap && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        out.placed.push_back({&it, x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    out.height = y + rowH + kGap;
    return out;
}

}  // namespace

std::string WriteContactSheet(const Bundle& bundle, const EditionInfo& ed, const std::string& path) {
    int width = kFirstWidth;
    Layout layout = LayOut(bundle, width);
    // Tries 1880, 2360, 2840 and so on; wider rows hold more pictures.
    while (layout.height > kMaxHeight)
        layout = LayOut(bundle, width += kWidthStep);
    const auto& [placed, headings, height] = layout;
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0.80, 0.81, 0.84);
    cairo_paint(cr);
    for (const auto& [name, hy] : headings) {
        SetColour(cr, palette::kInk);
        // Drops the first word, so "2 message box" prints as "message box"; without a space, npos
        // + 1 wraps to 0 and the whole name stays.
        DrawText(cr, name.substr(name.find(' ') + 1) + "  (" + ed.Name + " edition)", Font{20, true}, kGap,
                 hy + 2);
    }
    for (const Placed& p : placed) {
        DrawImage(cr, p.item->Preview, p.x, p.y);
        SetColour(cr, palette::kInk);
        DrawText(cr,
                 p.item->Label + "  " + std::to_string(p.item->Preview.Width) + "x" +
                     std::to_string(p.item->Preview.Height),
                 Font{11, false, ed.Id}, p.x, p.y + p.item->Preview.Height + 2);
    }
    if (!SavePng(Flatten(c.ToImage(), Rgb(0, 0, 0)), path)) return "cannot write the contact sheet " + path;
    return {};
}

}  // namespace tessaly::mkcontent
