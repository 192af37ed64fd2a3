/*
 * Lays out the sheet items in wrapped rows, then paints them. This takes two passes because the
 * canvas height is known only once the last item has its place. Placements keep pointers to the
 * items, not copies, so the items must outlive the second pass. The result is an empty string on
 * success or the error text when saving fails.
 */
#include "mkcontent/ContactSheet.h"

#include <algorithm>

#include "mkcontent/Formats.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

std::string WriteContactSheet(const Bundle& bundle, const EditionInfo& ed, const std::string& path) {
    constexpr int kWidth = 1880, kGap = 16, kLabel = 18, kHeading = 34;
    struct Placed {
        const SheetItem* item;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int x = kGap, y = kGap, rowH = 0;
    std::string group;
    for (const SheetItem& it : bundle.Sheet()) {
        // Items of one group must be adjacent: a group that comes back later gets a second
        // heading.
        if (it.Group != group) {
            if (!group.empty()) y += rowH + kGap;
            x = kGap;
            rowH = 0;
            group = it.Group;
            headings.push_back({group, y});
            y += kHeading;
        }
        const int w = std::max(it.Preview.Width, 90), h = it.Preview.Height + kLabel;
        // The second test keeps an item too wide for the sheet from leaving an empty row above it.
        if (x + w > kWidth - kGap && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        placed.push_back({&it, x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    const int height = y + rowH + kGap;
    Canvas c(kWidth, height);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0.80, 0.81, 0.84);
    cairo_paint(cr);
    for (const auto& [name, hy] : headings) {
        SetColour(cr, palette::kInk);
        // Drops the leading sort number: "4 cursors" gives "cursors". Without a space, npos + 1
        // wraps to 0 and the whole name stays.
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
