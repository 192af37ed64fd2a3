/*
 * Loads files and tab-separated tables and converts UTF-8 lines to an edition's code page.
 * PictureWords builds on ReadTable, which builds on ReadFile. A failed read travels up as nullopt
 * until PictureWords turns it into an empty map, while a failed conversion is reported as text in
 * Encoded.
 */
#include "mkcontent/Text.h"

#include <fstream>
#include <sstream>

namespace tessaly::mkcontent {

EditionInfo Info(Edition e) {
    if (e == Edition::Chinese) return {e, "chinese", CodePage::Cp936, 0};
    return {e, "latin", CodePage::Cp1252, 1};
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<std::vector<std::string>>> ReadTable(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary, so a CR before the line feed is still there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        // Empty fields are kept, so columns hold their places: two tabs in a row give an empty
        // field, and so does a tab at the end.
        while (true) {
            size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

Encoded EncodeLines(const std::vector<std::string>& utf8Lines, CodePage cp) {
    Encoded out;
    for (size_t i = 0; i < utf8Lines.size(); ++i) {
        auto bytes = FromUtf8(utf8Lines[i], cp);
        if (!bytes) {
            // Bytes still holds the lines before this one, so callers must check Error first.
            out.Error = "line " + std::to_string(i + 1) + " does not fit the code page: " + utf8Lines[i];
            return out;
        }
        out.Bytes += *bytes;
        out.Bytes += "\r\n";
    }
    return out;
}

std::string EntryLabel(int i) {
    std::string s(2, '0');
    // 105 gives "A5" and 359 gives "Z9".
    s[0] = static_cast<char>(i < 100 ? '0' + i / 10 : 'A' + (i / 10 - 10));
    s[1] = static_cast<char>('0' + i % 10);
    return s;
}

}  // namespace tessaly::mkcontent

namespace tessaly::mkcontent {

std::map<std::string, std::string> PictureWords(const std::string& contentDir, Edition ed) {
    std::map<std::string, std::string> words;
    if (auto rows = ReadTable(contentDir + "/text/pictures.tsv")) {
        for (const auto& r : *rows) {
            // Short rows are skipped, and a repeated key keeps its last text.
            if (r.size() >= 3) words[r[0]] = r[ed == Edition::Chinese ? 2 : 1];
        }
    }
    return words;
}

}  // namespace tessaly::mkcontent
