/*
 * Opens fonts on demand from a table of descriptions and draws anti-aliased text into 5-5-5
 * surfaces. SetFontSlot fills the slots, SelectFont turns a slot and a height into a shared font
 * kept by the surface, and DrawTextAt and MeasureText work with whatever font the surface holds.
 * Changing a slot later leaves surfaces that have already selected a font as they are.
 */
#include "gfx/Text.h"

#include <algorithm>

#include "platform/Font.h"

namespace tessaly {

std::shared_ptr<const Font> FontTable::Get(const FontDescription& desc, int height) {
    // Size and Bold are in neither the key nor the request, so descriptions that differ only in
    // those share one font.
    auto key = std::make_tuple(desc.Name, height, desc.Weight, desc.Italic, desc.Underline, desc.StrikeThrough,
                               desc.CharSet);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Only a cache miss has to wait for the lookup; a font already made is returned without it.
    lookup_.Wait();
    FontRequest request;
    request.Name = desc.Name;
    request.CellHeight = height;
    request.Weight = desc.Weight;
    request.Italic = desc.Italic;
    request.Underline = desc.Underline;
    request.StrikeThrough = desc.StrikeThrough;
    request.CharSet = desc.CharSet;
    std::shared_ptr<const Font> font(Font::Open(request).release());
    // A null result is stored as well, so a font that did not open is not tried again on each
    // selection. TextsMade skips such entries.
    cache_.emplace(key, font);
    return font;
}

uint64_t FontTable::TextsMade() const {
    uint64_t n = 0;
    for (const auto& [key, font] : cache_) {
        if (font) n += font->TextsMade();
    }
    return n;
}

void SetFontSlot(FontTable& fonts, int slot, bool bold, int charSet, bool italic, const std::string& name, int size,
                 bool strikeThrough, bool underline, int weight) {
    if (slot < 0 || slot > 255) return;
    // Slots skipped over get default descriptions: setting slot 5 of an empty table makes six
    // entries.
    if (static_cast<int>(fonts.Slots.size()) <= slot) fonts.Slots.resize(slot + 1);
    FontDescription& d = fonts.Slots[slot];
    // Bold is set before the weight, so the weight written last decides.
    d.Bold = bold;
    if (bold) d.Weight = 700;
    d.CharSet = charSet;
    d.Italic = italic;
    d.Name = name;
    d.Size = size;
    d.StrikeThrough = strikeThrough;
    d.Underline = underline;
    d.Weight = weight;
}

void InitFonts(FontTable& fonts, int editionFlag) {
    SetFontSlot(fonts, 0, false, 0, false, "Arial Black", 36, false, false, 400);
    SetFontSlot(fonts, 1, false, 0, false, "Arial Black", 36, false, false, 400);
    if (editionFlag == 0) {
        SetFontSlot(fonts, 2, false, 134, false, "\xE5\xAE\x8B\xE4\xBD\x93", 36, false, false, 400);  // Song
    } else {
        SetFontSlot(fonts, 2, false, 0, false, "Tahoma", 36, false, false, 400);
    }
    SetFontSlot(fonts, 3, false, 0, false, "Arial", 36, false, false, 400);
}

namespace {

const FontDescription& SlotDescription(const FontTable& fonts, int slot) {
    // Stands in for a slot outside the table. It is static because the function returns a
    // reference to it.
    static const FontDescription kDefault{};
    return (slot >= 0 && slot < static_cast<int>(fonts.Slots.size())) ? fonts.Slots[slot] : kDefault;
}

}  // namespace

void SelectFont(FontTable& fonts, CGDISurface& surface, int slot, int height) {
    surface.SelectedFont = fonts.Get(SlotDescription(fonts, slot), height);
}

void PreloadFont(FontTable& fonts, int slot, int height) {
    // The returned pointer is dropped, but the cache keeps its own share, so the font stays open.
    fonts.Get(SlotDescription(fonts, slot), height);
}

bool DrawTextAt(CGDISurface& surface, std::string_view text, int x, int y, uint32_t colour) {
    const Font* font = surface.SelectedFont.get();
    if (!font || surface.empty()) return false;
    if (text.empty()) return true;
    const TextBitmap& bmp = font->RenderLine(text);
    // Red is the lowest byte of the colour. Each channel loses its low three bits to fit the
    // surface: 255 becomes 31.
    const int r = (colour & 0xFF) >> 3, g = ((colour >> 8) & 0xFF) >> 3, b = ((colour >> 16) & 0xFF) >> 3;
    const int top = y - bmp.Top;  // the bitmap's first row may lie above the cell
    // Columns and rows of the bitmap that fall inside the surface: at x = -5 drawing starts with
    // column 5, and a bitmap 20 wide at x = 630 on a surface 640 wide stops before column 10. The
    // surface's clip rectangle is not consulted.
    const int x0 = std::max(0, -x), x1 = std::min(bmp.Width, surface.Width() - x);
    const int y0 = std::max(0, -top), y1 = std::min(bmp.Height, surface.Height() - top);
    for (int row = y0; row < y1; ++row) {
        const uint8_t* cov = bmp.Coverage.data() + static_cast<size_t>(row) * bmp.Width;
        uint16_t* dst = surface.Row(top + row) + x;
        for (int col = x0; col < x1; ++col) {
            const int a = cov[col];
            if (a == 0) continue;
            const uint16_t d = dst[col];
            if (a == 255) {
                dst[col] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
                continue;
            }
            const int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
            // Integer division cuts toward zero, so 127 is added in the direction of change to
            // round to the nearest step. At coverage 128, going from 0 to 31 gives (3968 + 127) /
            // 255 = 16, and from 31 to 0 gives 31 - 16 = 15. Equal channels stay put, as -127 /
            // 255 is 0.
            const int nr = dr + ((r - dr) * a + (r > dr ? 127 : -127)) / 255;
            const int ng = dg + ((g - dg) * a + (g > dg ? 127 : -127)) / 255;
            const int nb = db + ((b - db) * a + (b > db ? 127 : -127)) / 255;
            dst[col] = static_cast<uint16_t>((nr << 10) | (ng << 5) | nb);
        }
    }
    return true;
}

TextRect MeasureText(std::string_view text, const CGDISurface& surface) {
    TextRect rect;
    const Font* font = surface.SelectedFont.get();
    if (!font || text.empty()) return rect;
    int lines = 0;
    size_t start = 0;
    // The <= lets a final line break open one more, empty line: "a\n" counts as two lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Takes off the carriage return of a CR LF line end, so it adds no width.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        rect.right = std::max(rect.right, font->MeasureLine(line));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    rect.bottom = lines * font->CellHeight();
    return rect;
}

}  // namespace tessaly
