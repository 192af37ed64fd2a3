#pragma once
// Text tables: read from content/ as UTF-8, written in the edition's code page with CR LF.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace tessaly::mkcontent {

enum class Edition { Latin, Chinese };

struct EditionInfo {
    Edition Id;
    const char* Name;  // "latin" or "chinese"
    CodePage Cp;
    int Flag;  // first line of mylng.cfg
};
EditionInfo Info(Edition e);

// Lines of a UTF-8 table file, split at tabs; blank lines and lines starting with '#' are skipped.
// nullopt when the file cannot be read.
std::optional<std::vector<std::vector<std::string>>> ReadTable(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path);

// Lines joined with CR LF (after every line, the last too) and encoded; the error names the line
// that has a character the code page cannot hold.
struct Encoded {
    std::string Bytes;
    std::string Error;
};
Encoded EncodeLines(const std::vector<std::string>& utf8Lines, CodePage cp);

// Two label characters for entry i of a table (0..359): "00".."99", then "A0".."Z9".
std::string EntryLabel(int i);

}  // namespace tessaly::mkcontent

namespace tessaly::mkcontent {
// content/text/pictures.tsv: the words drawn into pictures, for the edition.
std::map<std::string, std::string> PictureWords(const std::string& contentDir, Edition ed);
}  // namespace tessaly::mkcontent
