/*
 * Edits, wraps and stores the notes as UTF-8. Text coming from outside passes through
 * CleanNoteText, which decodes and re-encodes it, so the caret functions can find character starts
 * from continuation bytes alone. NotePad counts its length in characters but its caret in bytes,
 * and each edit must keep both in step. WrapText returns byte ranges of the same text, and
 * RowOfCaret looks up a caret in them. Rows therefore hold only until the next edit.
 */
#include "companions/NotePad.h"

#include <algorithm>
#include <fstream>

#include "platform/CodePage.h"
#include "platform/Files.h"

namespace tessaly::companion {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at bytes[i] and its length in bytes; a bad sequence is U+FFFD.
char32_t Decode(std::string_view bytes, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = b(i);
    length = 1;
    if (lead < 0x80) return lead;
    size_t n = 0;
    // min is the smallest code point that needs this many bytes. It exposes overlong forms: C0 80
    // decodes to 0, below 0x80.
    char32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    // E4 BD followed by "a" stops at k = 2: one U+FFFD replaces the two bytes and the "a" is
    // decoded next.
    for (size_t k = 1; k < n; ++k) {
        // A sequence that breaks off is one bad character, however much of it there was.
        if (i + k >= bytes.size() || (b(i + k) & 0xC0) != 0x80) {
            length = k;
            return kReplacement;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // length is still 1 here, so a complete but invalid sequence is replaced byte by byte: the
    // surrogate ED A0 80 gives three U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    length = n;
    return cp;
}

// Expects a code point Decode accepted, as nothing is checked here. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Chinese, Japanese and Korean characters and their punctuation: a row may break beside them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that must not begin a row.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300B\u300D\u300F\u3011\u3015\u2026\u201D"
        U"\u2019"
        U"\uFF3D\uFF5D.,!?;:)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that must not end a row.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"\uFF08\u300A\u300C\u300E\u3010\u3014\u201C\u2018([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// One decoded character with its measured width, so charWidth runs once per character even when a
// word is moved to the next row.
struct Piece {
    size_t offset;
    char32_t cp;
    int width;
};

void WrapParagraph(std::string_view text, size_t begin, size_t end, int maxWidth,
                   const std::function<int(std::string_view)>& charWidth, std::vector<Row>& rows) {
    std::vector<Piece> pieces;
    for (size_t i = begin; i < end;) {
        size_t n = 1;
        const char32_t cp = Decode(text, i, n);
        pieces.push_back({i, cp, charWidth(text.substr(i, n))});
        i += n;
    }
    const size_t count = pieces.size();
    // One past the last piece maps to the paragraph's end, which closes the final row.
    auto offset = [&](size_t k) { return k < count ? pieces[k].offset : end; };
    // Needs k of at least 1, as it looks at the piece before. Refusing a break ahead of a space
    // keeps a run of spaces on the row it follows.
    auto breakBefore = [&](size_t k) {
        const char32_t prev = pieces[k - 1].cp, next = pieces[k].cp;
        if (next == ' ') return false;
        if (prev == ' ' || prev == '-' || prev == '/') return true;
        return (IsWide(prev) || IsWide(next)) && !IsClosing(next) && !IsOpening(prev);
    };
    size_t start = 0;
    do {
        int width = 0;
        size_t k = start, lastBreak = start;
        // The k > start test lets a row take its first character however wide it is; without it a
        // narrow width would make no progress.
        while (k < count) {
            if (k > start && breakBefore(k)) lastBreak = k;
            // Spaces hang past the edge: they never push a word to the next row.
            if (pieces[k].cp != ' ' && k > start && width + pieces[k].width > maxWidth) break;
            width += pieces[k].width;
            ++k;
        }
        // Takes the rest if it fits, else the last break, else cuts the word. With characters 10
        // wide and a limit of 50, "ab cdef" stops at "e" and goes back to the break at 3, giving
        // [0, 3) and [3, 7). "abcdef" has no break and is cut at 5.
        const size_t next = k == count ? count : lastBreak > start ? lastBreak : k;
        rows.push_back({offset(start), offset(next)});
        start = next;
    } while (start < count);
}

}  // namespace

std::string CleanNoteText(std::string_view bytes, size_t maxChars, bool keepLineBreaks) {
    std::string out;
    size_t i = 0, chars = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < bytes.size() && chars < maxChars) {
        size_t n = 1;
        char32_t cp = Decode(bytes, i, n);
        i += n;
        // CR LF is consumed as a pair, so it counts as one character against the bound.
        if (cp == '\r') {
            if (i < bytes.size() && bytes[i] == '\n') ++i;
            cp = '\n';
        }
        if (cp == '\t') cp = ' ';
        if (cp == '\n') {
            // Dropped characters skip the count below, so they use up none of maxChars.
            if (!keepLineBreaks) continue;
        } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFEFF) {
            continue;
        }
        Encode(cp, out);
        ++chars;
    }
    return out;
}

void NotePad::SetText(std::string_view utf8) {
    text_ = CleanNoteText(utf8, maxChars_);
    length_ = Utf8Length(text_);
    caret_ = text_.size();
    ++revision_;
}

// chars must be the character count of clean; the bound is checked by the callers, not here.
bool NotePad::Insert(std::string_view clean, size_t chars) {
    if (clean.empty()) return false;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    length_ += chars;
    ++revision_;
    return true;
}

bool NotePad::Type(std::string_view utf8) {
    if (Full()) return false;
    // With 3998 of 4000 characters used, two more go in and the rest of the input is cut.
    const std::string clean = CleanNoteText(utf8, maxChars_ - length_, false);
    return Insert(clean, Utf8Length(clean));
}

bool NotePad::NewLine() {
    return !Full() && Insert("\n", 1);
}

bool NotePad::Backspace() {
    if (caret_ == 0) return false;
    const size_t end = caret_;
    // Left finds the start of the preceding character, so erasing up to the old caret removes all
    // its bytes while length_ drops by one.
    Left();
    text_.erase(caret_, end - caret_);
    --length_;
    ++revision_;
    return true;
}

bool NotePad::Delete() {
    if (caret_ >= text_.size()) return false;
    const size_t start = caret_;
    // Right serves to find the character's end; the caret then returns to where it was.
    Right();
    text_.erase(start, caret_ - start);
    caret_ = start;
    --length_;
    ++revision_;
    return true;
}

void NotePad::Left() {
    if (caret_ == 0) return;
    --caret_;
    while (caret_ > 0 && IsContinuation(text_[caret_]))
        --caret_;
}

void NotePad::Right() {
    if (caret_ >= text_.size()) return;
    ++caret_;
    while (caret_ < text_.size() && IsContinuation(text_[caret_]))
        ++caret_;
}

void NotePad::MoveTo(size_t byte) {
    caret_ = std::min(byte, text_.size());
    // Stops at the text's end without reading a byte there, since the end is a valid caret
    // position.
    while (caret_ > 0 && caret_ < text_.size() && IsContinuation(text_[caret_]))
        --caret_;
}

std::vector<Row> WrapText(std::string_view text, int maxWidth,
                          const std::function<int(std::string_view)>& charWidth) {
    std::vector<Row> rows;
    size_t begin = 0;
    while (true) {
        // The last paragraph has no line break, and min turns npos into the text's size.
        const size_t end = std::min(text.find('\n', begin), text.size());
        // An empty paragraph still gets a row for the caret: "" gives one row, and "a\n" gives [0,
        // 1) and [2, 2).
        if (end == begin) {
            rows.push_back({begin, begin});
        } else {
            WrapParagraph(text, begin, end, std::max(maxWidth, 1), charWidth, rows);
        }
        if (end >= text.size()) break;
        begin = end + 1;
    }
    return rows;
}

// Relies on rows in ascending order. At a soft break the caret belongs to the later row: with [0,
// 3) and [3, 7), caret 3 is in row 1. No rows gives 0.
size_t RowOfCaret(const std::vector<Row>& rows, size_t caret) {
    size_t row = 0;
    for (size_t i = 0; i < rows.size() && rows[i].Begin <= caret; ++i)
        row = i;
    return row;
}

std::string LoadNotes(const std::string& path, size_t maxChars) {
    if (!IsRegularFile(path)) return {};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    // Four bytes a character at most, a byte order mark, and no more: a huge file costs no more.
    const size_t bound = maxChars * 4 + 3;
    // The default bound of 4000 characters makes this 16003 bytes.
    std::string bytes(bound, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bound));
    // A file shorter than the buffer ends the read early; gcount tells how much arrived, and the
    // zero padding is cut off.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    if (bytes.size() == bound) {
        // A character cut at the bound is not a damaged one.
        size_t lead = bytes.size();
        while (lead > 0 && bytes.size() - lead < 4 && IsContinuation(bytes[lead - 1]))
            --lead;
        if (lead > 0) {
            size_t n = 1;
            Decode(bytes, lead - 1, n);
            if (n == 1 && static_cast<unsigned char>(bytes[lead - 1]) >= 0xC0) bytes.resize(lead - 1);
        }
    }
    return CleanNoteText(bytes, maxChars);
}

bool SaveNotes(const std::string& path, std::string_view text, bool sync) {
    const size_t slash = path.find_last_of('/');
    // A bare file name has no folder to create. If creating one fails, ReplaceFile is not called.
    if (slash != std::string::npos && !MakeDirectories(path.substr(0, slash))) return false;
    return ReplaceFile(path, text, sync);
}

}  // namespace tessaly::companion
