/*
 * Turns a dialog filter text into pairs of description and patterns, and completes a chosen path
 * with a default extension. Both work on strings alone and touch no disk. Splitting keeps empty
 * fields so that descriptions and patterns stay paired by position; blank patterns are dropped
 * only afterwards.
 */
#include "platform/FileDialog.h"

// The dialog's texts; shared by the game and the desktop module.

namespace tessaly {

namespace {

// An empty field is kept, also at the end: "a||b" gives three parts, and an empty text gives one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> ParseDialogFilter(const std::string& filter) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    if (filter.empty()) return out;
    const std::vector<std::string> parts = Split(filter, '|');
    // A last part without a partner is ignored: "A|*.a|B" yields just the entry A.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::vector<std::string> patterns;
        for (const std::string& p : Split(parts[i + 1], ';')) {
            std::string t = Trimmed(p);
            if (!t.empty()) patterns.push_back(t);
        }
        if (!patterns.empty()) out.emplace_back(Trimmed(parts[i]), std::move(patterns));
    }
    return out;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || path.empty() || path.back() == '/') return path;
    const size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A leading dot names a hidden file, not an extension.
    const size_t dot = name.find_last_of('.');
    // With "save", the name "run.save" stays as it is, "run" and "run." become "run.save", and
    // ".run" becomes ".run.save".
    if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) return path;
    return path + (name.back() == '.' ? "" : ".") + extension;
}

}  // namespace tessaly
