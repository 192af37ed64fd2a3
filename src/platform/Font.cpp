/*
 * Opens fonts by their Windows names and turns lines of UTF-8 text into 8-bit coverage bitmaps.
 * Font::Open finds an installed face through fontconfig, derives its pixel size from the wanted
 * cell height and notes a second face for characters the first lacks. MeasureLine and RenderLine
 * both split their text with ForEachRun, so a width and a bitmap come from the same runs. Both
 * keep their results in the font, and these const methods change that store without a lock, so one
 * font must not be used by two threads at once.
 */
#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace tessaly {

namespace {

// Texts measured and rendered are kept up to this many per font; past it the store starts again.
constexpr size_t kKeptTexts = 512;

// The Windows faces the game names, with their cell (ascent + descent) per em, so that the
// stand-in face draws glyphs of the size the layout was made for. The Song names get the sans CJK
// face the pictures are drawn in: a Song face's hairlines break up at the small sizes of the
// interface text, next to smooth sans pictures.
struct Alias {
    const char* windowsName;
    const char* family;
    // A value other than FC_WEIGHT_REGULAR overrides the requested weight: Arial Black is looked
    // up as bold whatever weight the caller gives.
    int fcWeight;
    // Adds the language to the lookup and makes the second face a Latin one.
    bool chinese;
    double ascentPerEm;
    double descentPerEm;
};

constexpr Alias kAliases[] = {
    {"Arial Black", "DejaVu Sans", FC_WEIGHT_BOLD, false, 1.1006, 0.3096},
    {"Tahoma", "DejaVu Sans", FC_WEIGHT_REGULAR, false, 1.0005, 0.2065},
    {"Arial", "Liberation Sans", FC_WEIGHT_REGULAR, false, 0.9052, 0.2119},
    {"\xE5\xAE\x8B\xE4\xBD\x93", "Noto Sans CJK SC", FC_WEIGHT_REGULAR, true, 0.859, 0.141},  // Song
    {"SimSun", "Noto Sans CJK SC", FC_WEIGHT_REGULAR, true, 0.859, 0.141},
};

// Lengths are compared first, so "Arial" does not match "Arial Black". The casts matter for the
// UTF-8 bytes of the Song name, as tolower must not be given negative values.
bool EqualNoCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// An empty file means that nothing was found. The index picks one face out of a collection file
// that holds several.
struct Located {
    std::string file;
    int index = 0;
};

// Fontconfig answers with the closest installed face, not necessarily the family asked for, so a
// found file does not prove that the family is installed.
Located Locate(const char* family, int weight, bool italic, bool chinese) {
    Located out;
    if (!FcInit()) return out;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, weight);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (chinese) {
        // Without the language fontconfig answers a Latin face for the Song name.
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcPatternAddLangSet(pat, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    // Both substitutions have to be made before FcFontMatch: the first applies the user's
    // configuration rules, the second fills in what the pattern still leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            out.file = reinterpret_cast<const char*>(file);
        }
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return out;
}

}  // namespace

// Reads the fontconfig configuration ahead of time on a thread of its own. Later calls do nothing,
// even when the first could not start its thread.
void FontLookupStart::Begin() {
    if (begun_) return;
    begun_ = true;
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first font opened reads the configuration itself.
    }
}

// Does nothing when no thread was started or it has already been joined, so it may be called more
// than once.
void FontLookupStart::Wait() {
    if (thread_.joinable()) thread_.join();
}

namespace {

// Each step takes the range up to the next, so 700 to 799 is bold. Zero and the values from 301 to
// 499 come out as regular.
int FcWeightFromWindows(int weight) {
    if (weight >= 800) return FC_WEIGHT_HEAVY;
    if (weight >= 700) return FC_WEIGHT_BOLD;
    if (weight >= 600) return FC_WEIGHT_DEMIBOLD;
    if (weight >= 500) return FC_WEIGHT_MEDIUM;
    if (weight > 0 && weight <= 300) return FC_WEIGHT_LIGHT;
    return FC_WEIGHT_REGULAR;
}

// Decodes one code point; advances i. Malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The lead byte gives the length, and i must be below s.size(). The bytes E5 AE 8B make three:
    // 5 from the first, then 0x16E, then 0x5B8B.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still read, and the caller's loop moves on each time.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += n;
    return cp;
}

}  // namespace

struct Font::Face {
    TTF_Font* ttf = nullptr;
    // Rows from the top of a rendered piece to its baseline; RenderLine uses it to set pieces of
    // different faces on one baseline.
    int ttfAscent = 0;
    ~Face() {
        if (ttf) TTF_CloseFont(ttf);
    }
};

// Defined after Face because the owning pointers need the complete type to delete it.
Font::~Font() = default;

// Returns null when SDL_ttf cannot start, when no face is found or when none can be opened. Cell
// heights outside 1 to 1000 are clamped.
std::unique_ptr<Font> Font::Open(const FontRequest& request) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    int cell = std::clamp(request.CellHeight, 1, 1000);
    const Alias* alias = nullptr;
    for (const auto& a : kAliases) {
        if (EqualNoCase(request.Name, a.windowsName)) alias = &a;
    }
    bool chinese = alias ? alias->chinese : request.CharSet == 134;
    const char* family = alias ? alias->family : request.Name.c_str();
    // A regular alias leaves the choice to the request, so Tahoma at 700 becomes bold.
    int weight = alias && alias->fcWeight != FC_WEIGHT_REGULAR ? alias->fcWeight : FcWeightFromWindows(request.Weight);
    Located primary = Locate(family, weight, request.Italic, chinese);
    // A face for what the primary one lacks: Chinese characters for Latin faces, Latin for Chinese.
    Located fallback = chinese ? Locate("DejaVu Sans", weight, request.Italic, false)
                               : Locate("Noto Sans CJK SC", weight, request.Italic, true);
    // After the swap, primary is empty only when both lookups failed.
    if (primary.file.empty()) std::swap(primary, fallback);
    if (primary.file.empty()) return nullptr;

    std::unique_ptr<Font> font(new Font());
    font->cellHeight_ = cell;
    font->underline_ = request.Underline;
    font->strike_ = request.StrikeThrough;

    // Size the em from the cell as the named face would; unknown names use their own metrics.
    auto openAt = [](const Located& where, int px) -> TTF_Font* {
        return TTF_OpenFontIndex(where.file.c_str(), std::max(px, 1), where.index);
    };
    double ascentPerEm = 0, descentPerEm = 0;
    if (alias) {
        ascentPerEm = alias->ascentPerEm;
        descentPerEm = alias->descentPerEm;
    } else if (TTF_Font* probe = openAt(primary, 100)) {
        ascentPerEm = TTF_FontAscent(probe) / 100.0;
        // SDL_ttf gives the descent as a negative number, hence the sign. At 100 pixels the
        // division turns both metrics into fractions of the em.
        descentPerEm = -TTF_FontDescent(probe) / 100.0;
        TTF_CloseFont(probe);
    }
    // Reached without metrics when the probe cannot be opened; the substitutes add up to 1 and
    // keep the division below from having a zero divisor.
    if (ascentPerEm + descentPerEm <= 0) ascentPerEm = 0.8, descentPerEm = 0.2;
    // Arial in a cell of 17: 17 / (0.9052 + 0.2119) is about 15.22, so the face opens at 15 pixels
    // with the baseline 14 rows below the cell's top.
    double em = cell / (ascentPerEm + descentPerEm);
    font->ascent_ = static_cast<int>(std::lround(em * ascentPerEm));
    int px = static_cast<int>(std::lround(em));

    TTF_Font* ttf = openAt(primary, px);
    if (!ttf && !fallback.file.empty()) {
        primary = fallback;
        // Emptied so that FaceFor does not open the same face again as its own fallback.
        fallback = Located{};
        ttf = openAt(primary, px);
    }
    if (!ttf) return nullptr;
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    font->primary_ = std::make_unique<Face>();
    font->primary_->ttf = ttf;
    font->primary_->ttfAscent = TTF_FontAscent(ttf);
    font->primaryFile_ = primary.file;
    // Only the place is kept; FaceFor opens the second face when a character first needs it.
    font->fallbackFile_ = fallback.file;
    font->fallbackIndex_ = fallback.index;
    font->pixelSize_ = px;
    return font;
}

const Font::Face& Font::FaceFor(char32_t c, size_t& index) const {
    index = 0;
    if (TTF_GlyphIsProvided32(primary_->ttf, c)) return *primary_;
    if (!fallbackTried_) {
        // Set before the attempt, so a face that fails to open is not tried again for each missing
        // character.
        fallbackTried_ = true;
        if (!fallbackFile_.empty()) {
            if (TTF_Font* ttf = TTF_OpenFontIndex(fallbackFile_.c_str(), std::max(pixelSize_, 1), fallbackIndex_)) {
                TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
                fallback_ = std::make_unique<Face>();
                fallback_->ttf = ttf;
                fallback_->ttfAscent = TTF_FontAscent(ttf);
            }
        }
    }
    if (fallback_ && TTF_GlyphIsProvided32(fallback_->ttf, c)) {
        index = 1;
        return *fallback_;
    }
    // With neither face having the character, the primary one draws its sign for a missing glyph.
    return *primary_;
}

// Splits a line into runs of one face each.
template <typename Fn>
void Font::ForEachRun(std::string_view text, Fn&& fn) const {
    size_t i = 0, runStart = 0, runFace = 0;
    const Face* face = nullptr;
    while (i < text.size()) {
        // NextCodePoint moves i past the character, so its start is kept to end the old run and
        // begin the new one. With a Latin primary face, "A", a three-byte Chinese character and
        // "B" give runs of 1, 3 and 1 bytes. Empty text makes no call.
        const size_t at = i;
        size_t chosen = 0;
        const Face& f = FaceFor(NextCodePoint(text, i), chosen);
        if (face && chosen != runFace) {
            fn(*face, text.substr(runStart, at - runStart));
            face = nullptr;
        }
        if (!face) {
            runStart = at;
            runFace = chosen;
            face = &f;
        }
    }
    if (face) fn(*face, text.substr(runStart));
}

int Font::MeasureLine(std::string_view utf8) const {
    if (auto it = widths_.find(utf8); it != widths_.end()) return it->second;
    // The whole store is dropped rather than its oldest entry, so no order of use has to be
    // tracked.
    if (widths_.size() >= kKeptTexts) widths_.clear();
    ++textsMade_;
    int total = 0;
    std::string run;
    ForEachRun(utf8, [&](const Face& face, std::string_view part) {
        // SDL_ttf wants a terminated string, which a part of a view is not; reusing one string
        // saves an allocation for most runs.
        run.assign(part);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face.ttf, run.c_str(), &w, &h) == 0) total += w;
    });
    widths_.emplace(utf8, total);
    return total;
}

// The reference points into the store, so it lasts only until a later call finds the store full
// and clears it.
const TextBitmap& Font::RenderLine(std::string_view utf8) const {
    if (auto it = cache_.find(utf8); it != cache_.end()) return it->second;
    if (cache_.size() >= kKeptTexts) cache_.clear();
    ++textsMade_;

    struct Piece {
        SDL_Surface* argb;
        int x;      // pen position in the line
        int shift;  // rows from the piece's top to the cell's top
    };
    std::vector<Piece> pieces;
    int penX = 0;
    // Rows count from the cell's top. The range starts as the cell itself and can only widen, so
    // even a blank line gets the full cell height.
    int top = 0, bottom = cellHeight_;
    std::string run;
    ForEachRun(utf8, [&](const Face& face, std::string_view part) {
        run.assign(part);
        int advance = 0, h = 0;
        TTF_SizeUTF8(face.ttf, run.c_str(), &advance, &h);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(face.ttf, run.c_str(), SDL_Color{255, 255, 255, 255})) {
            // In this format the alpha, which is the glyph's coverage, is the top byte of each
            // 32-bit pixel.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (argb) {
                // Only rows that hold ink count, so the bitmap grows past the cell only for real glyph parts.
                int first = argb->h, last = -1;
                SDL_LockSurface(argb);
                for (int y = 0; y < argb->h; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                        y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        if (row[x] >> 24) {
                            first = std::min(first, y);
                            last = y;
                            break;
                        }
                    }
                }
                SDL_UnlockSurface(argb);
                // Brings the piece's baseline to the cell's: with ascent_ 14 and a face ascent of
                // 12, its row 0 lands on cell row 2. A taller face gives a negative shift.
                const int shift = ascent_ - face.ttfAscent;
                if (last >= 0) {
                    top = std::min(top, first + shift);
                    bottom = std::max(bottom, last + 1 + shift);
                }
                // The surface is now held by the list and is freed in the copying loop below.
                pieces.push_back({argb, penX, shift});
            }
        }
        penX += advance;
    });

    TextBitmap bmp;
    bmp.Width = penX;
    // The number of rows above the cell. Ink that starts at row -3 gives 3, and the height grows
    // by the same three rows.
    bmp.Top = -top;
    bmp.Height = bottom - top;
    bmp.Coverage.assign(static_cast<size_t>(bmp.Width) * bmp.Height, 0);
    for (const Piece& piece : pieces) {
        SDL_Surface* argb = piece.argb;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int dy = y + piece.shift + bmp.Top;
            if (dy < 0 || dy >= bmp.Height) continue;
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int dx = piece.x + x;
                // The width is the sum of the advances, so ink reaching past either end of the
                // line is cut.
                if (dx < 0 || dx >= bmp.Width) continue;
                uint8_t& d = bmp.Coverage[static_cast<size_t>(dy) * bmp.Width + dx];
                // Neighbouring pieces may overlap; the larger value keeps the empty part of one
                // from erasing the ink of the other.
                d = std::max(d, static_cast<uint8_t>(row[x] >> 24));
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    // Takes a row counted from the cell's top and moves it into the bitmap; a row outside the
    // bitmap is not drawn.
    auto line = [&](int y) {
        y += bmp.Top;
        if (y < 0 || y >= bmp.Height) return;
        std::fill_n(bmp.Coverage.begin() + static_cast<size_t>(y) * bmp.Width, bmp.Width, uint8_t{255});
    };
    if (underline_) line(ascent_ + 1);
    // With ascent_ 13 and a cell of 16 the stroke lies on row 9, a quarter of the cell above the
    // baseline.
    if (strike_) line(ascent_ - cellHeight_ / 4);
    return cache_.emplace(std::string(utf8), std::move(bmp)).first->second;
}

}  // namespace tessaly
