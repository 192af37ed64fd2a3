#pragma once
// The word lists of game 10, read from content/text/words-zh.tsv (four-character words to rebuild,
// Chinese-text edition) and content/text/words-en.tsv (words to repair, Latin-text edition). Each
// reader checks everything the game relies on and says what is wrong with the first bad row, so that
// a faulty table stops the build instead of reaching the player.
#include <array>
#include <string>
#include <vector>

namespace tessaly::mkcontent::wordgame {

inline constexpr int kLevels = 3;
using Rows = std::vector<std::vector<std::string>>;

struct RebuildWords {
    std::array<std::vector<std::string>, kLevels> Levels;
    // Every word of a row that lists other real words of its characters, and those words: typing any
    // of them counts as right when the question's word is another of them.
    std::vector<std::string> Others;
};
// Rows: level, word, then optionally the other words separated by spaces. Words are four Chinese
// characters that CP936 holds, each once in all levels; the other words are the same characters in
// another order; two listed words of the same characters must both be among the other words.
std::string ReadRebuildWords(const Rows& rows, RebuildWords& out);
// The text of the other accepted words as the game searches it: the words with a space between
// them, so that no four characters across two words ever read as one.
std::string OthersText(const RebuildWords& words);

inline constexpr int kKinds = 4;
inline constexpr const char* kKindNames[kKinds] = {"noun", "verb", "adjective", "adverb"};
// The longest word: at 40 pixels a letter it still stands 20 pixels inside the 720-pixel screen.
inline constexpr int kMaxWordLetters = 16;
inline constexpr int kMaxHintCharacters = 56;

struct RepairWord {
    std::string Word;
    int Kind = 0;  // index into kKindNames
    std::string Hint;
};
struct RepairWords {
    std::array<std::vector<RepairWord>, kLevels> Levels;
};
// Rows: level, word, kind, hint. Words are letters A..Z and a..z only (the letter strips hold no
// other glyph), 1..kMaxWordLetters long and each once; hints are short and CP1252 holds them.
std::string ReadRepairWords(const Rows& rows, RepairWords& out);

}  // namespace tessaly::mkcontent::wordgame
