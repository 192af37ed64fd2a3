#pragma once
// Fonts found by their Windows name and sized by cell height (ascent + descent), with rendered texts
// kept as 8-bit coverage so that a text drawn every frame is rasterised once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tessaly {

struct TextBitmap {
    int Width = 0;
    int Height = 0;
    int Top = 0;  // row of the cell's top in the bitmap: glyphs may reach above and below the cell
    std::vector<uint8_t> Coverage;  // Width * Height, 0 transparent .. 255 full
};

struct FontRequest {
    std::string Name;  // "Arial Black", "Tahoma", "Arial", "宋体" ... or any installed family
    int CellHeight = 16;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeThrough = false;
    int CharSet = 0;  // 134 asks for a Chinese face
};

// Fontconfig reads its whole configuration when it is first used (about 6 ms here). Begin starts
// that on a thread of its own while the process loads other things; Wait, called before the first
// font is opened, lets it finish. Nothing else touches fontconfig meanwhile.
class FontLookupStart {
public:
    FontLookupStart() = default;
    ~FontLookupStart() { Wait(); }
    FontLookupStart(FontLookupStart&& other) noexcept
        : thread_(std::move(other.thread_)), begun_(other.begun_) {}
    FontLookupStart& operator=(FontLookupStart&& other) noexcept {
        Wait();
        thread_ = std::move(other.thread_);
        begun_ = other.begun_;
        return *this;
    }
    void Begin();
    void Wait();

private:
    std::thread thread_;
    bool begun_ = false;
};

struct StringViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Nearest installed face; null only when no font at all can be opened.
    static std::unique_ptr<Font> Open(const FontRequest& request);

    int CellHeight() const { return cellHeight_; }
    int Ascent() const { return ascent_; }
    const std::string& FaceFile() const { return primaryFile_; }

    // Width in pixels of one line of UTF-8 text, measured once per text (kept like the rendered ones).
    int MeasureLine(std::string_view utf8) const;
    // The rendered line, cached by text (the cache is dropped when it grows large).
    const TextBitmap& RenderLine(std::string_view utf8) const;
    // How many texts were measured or rendered anew so far: the only time drawing text allocates.
    uint64_t TextsMade() const { return textsMade_; }

private:
    Font() = default;
    struct Face;
    // The face that draws this character: the primary one, or the fall-back (opened when first needed).
    const Face& FaceFor(char32_t c, size_t& index) const;
    template <typename Fn>
    void ForEachRun(std::string_view text, Fn&& fn) const;

    std::unique_ptr<Face> primary_;
    mutable std::unique_ptr<Face> fallback_;
    mutable bool fallbackTried_ = false;
    std::string fallbackFile_;
    int fallbackIndex_ = 0;
    int pixelSize_ = 0;
    std::string primaryFile_;
    int cellHeight_ = 0;
    int ascent_ = 0;
    bool underline_ = false;
    bool strike_ = false;
    mutable std::unordered_map<std::string, TextBitmap, StringViewHash, std::equal_to<>> cache_;
    mutable std::unordered_map<std::string, int, StringViewHash, std::equal_to<>> widths_;
    mutable uint64_t textsMade_ = 0;
};

}  // namespace tessaly
