#pragma once
// Numbers and characters out of the game pack's texts (str.cfg): a text that holds a count, and a
// text taken apart character by character (a character may take several bytes in UTF-8).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct Program;

// GameText(index), or empty when the pack has no such text.
std::string GameTextAt(const Program& p, int index);
// GameText(index) read as a whole number (spaces around it and a sign allowed); nullopt when the pack
// has no such text or it holds no number that fits 32 bits.
std::optional<int32_t> GameTextNumber(const Program& p, int index);
// A text as a whole number, as GameTextNumber reads it.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Utf8Characters(std::string_view utf8);
// The same, one view of the text each, handed to fn in order without making anything: for what is
// drawn every frame.
template <typename Fn>
void ForEachUtf8Character(std::string_view utf8, Fn&& fn) {
    size_t i = 0;
    while (i < utf8.size()) {
        size_t j = i + 1;
        while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80)
            ++j;
        fn(utf8.substr(i, j - i));
        i = j;
    }
}

}  // namespace tessaly
