#pragma once
// Text drawing: four font slots, a font selected per surface at a pixel cell height, anti-aliased
// text in a 0x00BBGGRR colour on a transparent background.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "gfx/Surface.h"
#include "platform/Font.h"

namespace tessaly {

struct FontDescription {
    std::string Name;
    int Size = 0;  // points; stored, never used: the height is given at selection
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeThrough = false;
    int Weight = 400;
    int CharSet = 0;  // 0 ANSI, 134 GB2312
};

struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class FontTable {
public:
    std::vector<FontDescription> Slots;

    // Starts reading the system's font configuration in the background, for the first Get.
    void BeginLookup() { lookup_.Begin(); }
    // A font for the description at that cell height; fonts are made once and shared.
    std::shared_ptr<const Font> Get(const FontDescription& desc, int height);
    size_t FontsOpened() const { return cache_.size(); }
    // Texts measured or rendered anew by all of them.
    uint64_t TextsMade() const;

private:
    std::map<std::tuple<std::string, int, int, bool, bool, bool, int>, std::shared_ptr<const Font>> cache_;
    FontLookupStart lookup_;
};

void InitFonts(FontTable& fonts, int editionFlag);
void SetFontSlot(FontTable& fonts, int slot, bool bold, int charSet, bool italic, const std::string& name, int size,
                 bool strikeThrough, bool underline, int weight);
void SelectFont(FontTable& fonts, CGDISurface& surface, int slot, int height);
// Opens the slot's font at that height now, so that selecting it during play costs nothing.
void PreloadFont(FontTable& fonts, int slot, int height);
// Draws UTF-8 text with its cell's top-left at (x, y); false when the surface has no pixels or no font.
bool DrawTextAt(CGDISurface& surface, std::string_view text, int x, int y, uint32_t colour);
// Size of the text in the surface's font: lines split at line breaks stack; width of the longest.
TextRect MeasureText(std::string_view text, const CGDISurface& surface);

}  // namespace tessaly
