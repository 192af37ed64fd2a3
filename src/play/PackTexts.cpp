/*
 * Looks up the game pack's texts by index and reads them as numbers or characters. An index
 * outside GameText gives an empty string or nullopt.
 */
#include "play/PackTexts.h"

#include <charconv>

#include "core/Program.h"
#include "core/TextFile.h"

namespace tessaly {

std::string GameTextAt(const Program& p, int index) {
    if (index < 0 || index >= static_cast<int>(p.GameText.size())) return {};
    return p.GameText[index];
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    std::string_view s = trimmed;
    // from_chars accepts a minus but no plus, so "+5" is stripped to "5", while "+-5" keeps its
    // plus and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requiring the whole text to be consumed rejects "12a".
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::optional<int32_t> GameTextNumber(const Program& p, int index) {
    if (index < 0 || index >= static_cast<int>(p.GameText.size())) return std::nullopt;
    return ParseWholeNumber(p.GameText[index]);
}

std::vector<std::string> Utf8Characters(std::string_view utf8) {
    std::vector<std::string> out;
    ForEachUtf8Character(utf8, [&](std::string_view c) { out.emplace_back(c); });
    return out;
}

}  // namespace tessaly
