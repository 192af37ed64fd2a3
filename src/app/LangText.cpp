#include "app/LangText.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/Program.h"
#include "core/TextFile.h"

namespace tessaly {

namespace {

// The flag converts like a byte conversion of the text: a number 0..255 (rounded), else 0.
int EditionFromText(const std::string& line) {
    std::string t = TrimSpaces(line);
    if (t.empty()) return 0;
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(t, &used);
    } catch (...) {
        return 0;
    }
    if (used != t.size() || !std::isfinite(v)) return 0;
    double r = std::nearbyint(v);  // halves to even
    return (r >= 0 && r <= 255) ? static_cast<int>(r) : 0;
}

}  // namespace

void LoadLangText(Program& p) {
    p.LangText.fill(std::string());
    p.EditionFlag = 0;
    std::vector<std::string> lines;
    if (!ReadTextLines(p.ProgramFolder + "sounds/mylng.cfg", lines) || lines.empty()) return;
    p.EditionFlag = EditionFromText(lines[0]);
    // A missing line leaves the previous line's text in the buffer, so it repeats.
    std::string buffer = lines[0];
    for (size_t i = 0; i < p.LangText.size(); ++i) {
        // The keyboard block is ours and read only where the file has it: an older table leaves
        // those texts empty rather than repeating its last line into them.
        if (i >= static_cast<size_t>(kInterfaceTexts) && i + 1 >= lines.size()) break;
        if (i + 1 < lines.size()) buffer = lines[i + 1];
        std::string text = ToUtf8(buffer, p.Cp());
        p.LangText[i] = DropCharacters(text, 2);
    }
}

}  // namespace tessaly
