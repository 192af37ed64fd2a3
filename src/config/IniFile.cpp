#include "config/IniFile.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Bytes outside A to Z pass through, so the bytes of multi-byte UTF-8 characters are never altered
// and accented letters compare exactly.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

enum class LineKind { Other, Section, Key };

// One line of the file as stored, and what it means. The bytes are kept as they are, so that lines
// this call does not change are written back unchanged. '=', '[', ']', ';' and blanks are never part
// of a double-byte character in either code page, so the raw bytes can be split on them.
struct Line {
    std::string raw;
    LineKind kind = LineKind::Other;
    std::string name;   // section or key, UTF-8, trimmed
    std::string value;  // key lines: UTF-8, trimmed
};

struct IniText {
    bool bom = false;
    std::vector<Line> lines;
};

std::string Decode(std::string_view raw, bool utf8, CodePage cp) {
    return utf8 ? std::string(raw) : ToUtf8(raw, cp);
}

std::string Encode(std::string_view text, bool utf8, CodePage cp) {
    return utf8 ? std::string(text) : FromUtf8Lossy(text, cp);
}

// The order of the tests decides: ";a=b" is a comment, not a key, and "[a=1" without a closing
// bracket is a key named "[a". The first ']' ends a section name and the first '=' a key, so
// "a=b=c" has the value "b=c". A line with nothing before its '=' stays Other.
Line ParseLine(std::string raw, bool utf8, CodePage cp) {
    Line line;
    std::string_view body = Trim(raw);
    if (!body.empty() && body.front() == ';') {
        // A comment; kept, never matched.
    } else if (!body.empty() && body.front() == '[' && body.find(']') != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.name = Decode(Trim(body.substr(1, body.find(']') - 1)), utf8, cp);
    } else if (size_t eq = body.find('=');
               eq != std::string_view::npos && !Trim(body.substr(0, eq)).empty()) {
        line.kind = LineKind::Key;
        line.name = Decode(Trim(body.substr(0, eq)), utf8, cp);
        line.value = Decode(Trim(body.substr(eq + 1)), utf8, cp);
    }
    // Moved last, because body is a view into raw.
    line.raw = std::move(raw);
    return line;
}

IniText Parse(std::string_view rest, CodePage cp) {
    IniText text;
    if (rest.substr(0, kBom.size()) == kBom) {
        text.bom = true;
        rest.remove_prefix(kBom.size());
    }
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        text.lines.push_back(ParseLine(std::string(raw), text.bom, cp));
    }
    return text;
}

// Lines [begin, end) of the first section of that name, header included; nullopt when missing.
struct Range {
    size_t begin, end;
};

std::optional<Range> FindSection(const IniText& text, std::string_view section, size_t from = 0) {
    for (size_t i = from; i < text.lines.size(); ++i) {
        const Line& line = text.lines[i];
        if (line.kind != LineKind::Section || !SameName(line.name, section)) continue;
        size_t end = i + 1;
        while (end < text.lines.size() && text.lines[end].kind != LineKind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

// Starts below the header; of several keys with the same name the first wins.
std::optional<size_t> FindKey(const IniText& text, Range range, std::string_view key) {
    for (size_t i = range.begin + 1; i < range.end; ++i) {
        const Line& line = text.lines[i];
        if (line.kind == LineKind::Key && SameName(line.name, key)) return i;
    }
    return std::nullopt;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The length is given explicitly because the set contains a NUL, at which a plain literal
    // would end.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// The profile functions drop one pair of matching quotes around a value.
std::string_view StripQuotes(std::string_view v) {
    // A lone quote is not a pair and stays, hence the size test.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::string_view CutToChars(std::string_view utf8, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut always
        // falls before a lead byte. With maxChars 2, "aéb" keeps three bytes, "aé".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (chars == maxChars) return utf8.substr(0, i);
        ++chars;
    }
    return utf8;
}

// Writes key=value into the text; false when nothing changed (or the names cannot be written).
bool Apply(IniText& text, CodePage codePage, std::string_view section, std::string_view key,
           std::string_view value) {
    std::string_view sec = Trim(section), name = Trim(key);
    if (sec.empty() || name.empty() || sec.find(']') != sec.npos || name.find('=') != name.npos) return false;
    if (HasLineBreakOrNul(sec) || HasLineBreakOrNul(name) || name.front() == ';' || name.front() == '[')
        return false;
    std::string_view val = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    const std::string encodedValue = Encode(val, text.bom, codePage);

    std::optional<Range> range = FindSection(text, sec);
    if (!range) {
        text.lines.push_back(ParseLine("[" + Encode(sec, text.bom, codePage) + "]", text.bom, codePage));
        text.lines.push_back(
            ParseLine(Encode(name, text.bom, codePage) + "=" + encodedValue, text.bom, codePage));
    } else if (std::optional<size_t> at = FindKey(text, *range, name)) {
        // The key keeps the spelling the file gives it.
        Line& line = text.lines[*at];
        std::string_view raw = line.raw;
        std::string replaced = std::string(Trim(raw.substr(0, raw.find('=')))) + "=" + encodedValue;
        if (replaced == line.raw) return false;
        line = ParseLine(std::move(replaced), text.bom, codePage);
    } else {
        size_t insertAt = range->end;
        while (insertAt > range->begin + 1 && Trim(text.lines[insertAt - 1].raw).empty())
            --insertAt;
        text.lines.insert(
            text.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
            ParseLine(Encode(name, text.bom, codePage) + "=" + encodedValue, text.bom, codePage));
    }
    return true;
}

}  // namespace

struct classIniFile::Kept {
    std::string fileName;
    CodePage codePage = CodePage::Cp1252;
    bool valid = false;            // text is what the file held when held was opened
    std::optional<HeldFile> held;  // the version of the file text was read from; none: it was missing
    IniText text;
};

// What the class keeps, for the functions below.
struct IniAccess {
    static classIniFile::Kept& Of(const classIniFile& ini) {
        if (!ini.kept_) ini.kept_ = std::make_shared<classIniFile::Kept>();
        return *ini.kept_;
    }

    // The file's text as it is on the disk now; null when the file is there but cannot be read
    // whole (it must then not be rewritten either). A missing file is an empty text. The file is
    // read again only when what the path names is not the version kept.
    static const IniText* Current(const classIniFile& ini) {
        classIniFile::Kept& kept = Of(ini);
        const bool same = kept.valid && kept.fileName == ini.INIFileName && kept.codePage == ini.codePage;
        const std::optional<FileStamp> now = StampOf(ini.INIFileName);
        if (!now) {
            if (PathExists(ini.INIFileName)) return nullptr;  // a link to nothing
            if (!same || kept.held) Keep(kept, ini, std::nullopt, {});
            return &kept.text;
        }
        if (same && kept.held && kept.held->Stamp() == *now) return &kept.text;
        kept.valid = false;
        std::optional<HeldFile> held = HeldFile::Open(ini.INIFileName);
        std::optional<std::string> bytes = held ? held->ReadAll(classIniFile::kMaxFileBytes) : std::nullopt;
        if (!bytes) return nullptr;
        Keep(kept, ini, std::move(held), Parse(*bytes, ini.codePage));
        return &kept.text;
    }

    // A copy of the text to change, when the file may be changed: it can be read whole and is not
    // read-only.
    static std::optional<IniText> ForChange(const classIniFile& ini) {
        if (ini.INIFileName.empty() || IsReadOnlyFile(ini.INIFileName)) return std::nullopt;
        const IniText* text = Current(ini);
        if (!text) return std::nullopt;
        return *text;
    }

    static void Store(const classIniFile& ini, IniText&& text) {
        std::string bytes;
        if (text.bom) bytes += kBom;
        for (const Line& line : text.lines) {
            bytes += line.raw;
            bytes += "\r\n";
        }
        classIniFile::Kept& kept = Of(ini);
        if (!ReplaceFile(ini.INIFileName, bytes, true)) {
            kept.valid = false;
            return;
        }
        std::optional<HeldFile> held = HeldFile::Open(ini.INIFileName);
        if (!held) {
            kept.valid = false;
            return;
        }
        Keep(kept, ini, std::move(held), std::move(text));
    }

private:
    static void Keep(classIniFile::Kept& kept, const classIniFile& ini, std::optional<HeldFile> held,
                     IniText&& text) {
        kept.fileName = ini.INIFileName;
        kept.codePage = ini.codePage;
        kept.held = std::move(held);
        kept.text = std::move(text);
        kept.valid = true;
    }
};

void classIniFile::WriteIniKey(const std::string& section, const std::string& key,
                               const std::string& value) const {
    WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& keysAndValues) const {
    std::optional<IniText> text = IniAccess::ForChange(*this);
    if (!text) return;
    bool changed = false;
    for (const auto& [key, value] : keysAndValues)
        changed = Apply(*text, codePage, section, key, value) || changed;
    if (changed) IniAccess::Store(*this, std::move(*text));
}

std::string classIniFile::GetIniKey(const std::string& section, const std::string& key) const {
    if (INIFileName.empty() || Trim(section).empty() || Trim(key).empty()) return "";
    const IniText* text = IniAccess::Current(*this);
    if (!text) return "";
    std::optional<Range> range = FindSection(*text, Trim(section));
    if (!range) return "";
    std::optional<size_t> at = FindKey(*text, *range, Trim(key));
    if (!at) return "";
    std::string_view value = CutToChars(StripQuotes(text->lines[*at].value), kMaxValueChars);
    value = Trim(value);
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c != '\0') out += c;
    }
    return out;
}

void classIniFile::DelIniKey(const std::string& section, const std::string& key) const {
    std::optional<IniText> text = IniAccess::ForChange(*this);
    if (!text) return;
    std::optional<Range> range = FindSection(*text, Trim(section));
    if (!range) return;
    std::optional<size_t> at = FindKey(*text, *range, Trim(key));
    if (!at) return;
    text->lines.erase(text->lines.begin() + static_cast<std::ptrdiff_t>(*at));
    IniAccess::Store(*this, std::move(*text));
}

void classIniFile::DelIniSec(const std::string& section) const {
    std::optional<IniText> text = IniAccess::ForChange(*this);
    if (!text) return;
    bool changed = false;
    while (std::optional<Range> range = FindSection(*text, Trim(section))) {
        text->lines.erase(text->lines.begin() + static_cast<std::ptrdiff_t>(range->begin),
                          text->lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        changed = true;
    }
    if (changed) IniAccess::Store(*this, std::move(*text));
}

}  // namespace tessaly
