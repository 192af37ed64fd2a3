/*
 * Loads a file whole before cutting it into lines, and trims or shortens text by copying.
 */
#include "core/TextFile.h"

#include "platform/Files.h"

namespace tessaly {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    auto read = ReadFileBytes(path, kMaxTextFileBytes);
    if (!read) return false;
    bytes = std::move(*read);
    return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    // Cleared only after a successful read: on failure the caller keeps its old lines.
    lines.clear();
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(i));
            break;
        }
        lines.push_back(bytes.substr(i, end - i));
        // CR LF counts as one end: in "a\r\nb" end is 1 and the next line starts at 3. A final
        // line end adds no empty line.
        i = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    return true;
}

std::string TrimSpaces(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string DropCharacters(std::string_view utf8, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < utf8.size(); ++k) {
        // Passes the lead byte; the loop below then skips its continuation bytes (10xxxxxx), so a
        // two-byte character moves i by 2.
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(utf8.substr(i));
}

}  // namespace tessaly
