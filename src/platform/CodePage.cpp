/*
 * Converts text between a code page and UTF-8 one character at a time, so a bad character costs
 * its own replacement and not the rest of the string. Pure ASCII input is copied without opening
 * iconv, the CP1252 holes are mapped by hand in both directions, and other characters go through a
 * Converter. Strict and lossy encoding share Encode and differ only in its lossy flag.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cstdint>

namespace tessaly {

namespace {

// Windows maps the five holes of CP1252 to the C1 controls of the same value; glibc refuses them.
bool IsCp1252Hole(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

bool IsAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

const char* IconvName(CodePage cp) { return cp == CodePage::Cp936 ? "CP936" : "CP1252"; }

// Owns one iconv descriptor for its lifetime; copying is deleted because two owners would close it
// twice. If the descriptor did not open, One fails for every character and the callers fall back
// to their handling of bad input.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts one whole unit (one character); false when it does not convert.
    bool One(std::string_view in, std::string& out) {
        if (!ok()) return false;
        char buf[16];
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char* dst = buf;
        size_t room = sizeof buf;
        size_t rc = iconv(cd_, &src, &left, &dst, &room);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset any shift state
        // A cut-off or unmapped character ends here, before out is touched, so callers can append
        // their own replacement.
        if (rc == static_cast<size_t>(-1) || left != 0) return false;
        out.append(buf, dst - buf);
        return true;
    }

private:
    iconv_t cd_;
};

// Used for the hole bytes, which take the two-byte branch: 0x81 becomes C2 81.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A stray
    // continuation byte gets 0. Only the bit patterns are checked here; whether the character is
    // valid is left to iconv.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return n;
}

// Returns nullopt only when lossy is false.
std::optional<std::string> Encode(std::string_view utf8, CodePage cp, bool lossy) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    Converter conv(IconvName(cp), "UTF-8");
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = Utf8SequenceLength(utf8, i);
        if (n == 0) {
            if (!lossy) return std::nullopt;
            out += '?';
            // Moves on by a single byte to find the next good start, so a broken sequence can
            // yield several question marks: E4 BD at the end of the text gives two.
            ++i;
            continue;
        }
        std::string_view ch = utf8.substr(i, n);
        i += n;
        if (n == 1) {
            out += ch[0];
            continue;
        }
        if (cp == CodePage::Cp1252 && n == 2) {
            // U+0081 and friends go back to their hole bytes.
            char32_t c = ((static_cast<unsigned char>(ch[0]) & 0x1F) << 6) | (static_cast<unsigned char>(ch[1]) & 0x3F);
            // The range test must come before the narrowing cast, or U+0181 would be cut to 0x81
            // and pass for a hole.
            if (c < 0x100 && IsCp1252Hole(static_cast<unsigned char>(c))) {
                out += static_cast<char>(c);
                continue;
            }
        }
        if (!conv.One(ch, out)) {
            if (!lossy) return std::nullopt;
            out += '?';
        }
    }
    return out;
}

}  // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp) {
    if (IsAscii(bytes)) return std::string(bytes);  // the common case needs no converter
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    Converter conv("UTF-8", IconvName(cp));
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (cp == CodePage::Cp1252 && IsCp1252Hole(c)) {
            AppendUtf8(out, c);
            ++i;
            continue;
        }
        // A CP936 lead byte takes the next byte with it, as C4 E3 becomes E4 BD A0; a lead byte at
        // the very end is tried alone.
        size_t width = (cp == CodePage::Cp936 && c >= 0x81 && c <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        if (conv.One(bytes.substr(i, width), out)) {
            i += width;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips one byte even when two were tried, so an ASCII byte after a bad lead byte is
            // kept: 81 20 gives U+FFFD and then the space.
            ++i;
        }
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8, CodePage cp) { return Encode(utf8, cp, false); }

// With lossy set, Encode has no path to nullopt, so the result is dereferenced unchecked.
std::string FromUtf8Lossy(std::string_view utf8, CodePage cp) { return *Encode(utf8, cp, true); }

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    // Counts the bytes that are not continuation bytes: 6E C3 A9 has three bytes and counts as 2.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace tessaly
