// game10.zip: in the Chinese-text edition the four-character word rebuilding game, in the
// Latin-text edition the misspelt word repair game; each edition's program folder gets only its own
// form. The words come from content/text/words-zh.tsv and words-en.tsv (see WordTables.h).
//
// Chinese-text form (MyGame10):
//   str.cfg      text 2 + L the index of level L's last word, text 5 the other accepted words
//   GD<L>.cfg    level L's words, each a counted CP936 text
//   bot0/bot1    672 x 444, burned in at (48, 62) with the edges (0, 0, 444, 672)
//
// Latin-text form (MyGame10E):
//   str.cfg        text 2 + L the index of level L's last record, texts 5..8 the kinds' labels
//   GameDate<L>.cfg level L's records: the counted word, its kind byte, the counted hint
//   bot0/bot1      720 x 420, burned in at (0, 87) with the edges (0, 0, 420, 720)
//   jt.bmp         48 x 32 keyed: the upper arrow in rows 0..15, the lower in rows 16..31, each
//                  plain in columns 0..23 and lit in 24..47
//   num0/num1/num2 40 x 2288: a..z and A..Z as 40 x 44 glyphs stacked, in the plain and the
//                  altered colours, and the mask the two share
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/games/WordRebuildPictures.h"
#include "mkcontent/games/WordRepairPictures.h"
#include "mkcontent/games/WordTables.h"
#include "platform/CodePage.h"

namespace tessaly::mkcontent {

namespace wordgame {

namespace {

std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t j = i + 1;
        while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80)
            ++j;
        out.push_back(utf8.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string SortedCharacters(const std::string& utf8) {
    std::vector<std::string> chars = Characters(utf8);
    std::sort(chars.begin(), chars.end());
    std::string out;
    for (const auto& c : chars)
        out += c;
    return out;
}

bool ReadLevel(const std::string& field, int& level) {
    if (field.size() != 1 || field[0] < '0' || field[0] >= '0' + kLevels) return false;
    level = field[0] - '0';
    return true;
}

// Four characters, each a double-byte character of CP936: the game's grid holds four Chinese
// characters and draws them in the Chinese face.
std::string CheckFourCharacters(const std::string& word) {
    const std::vector<std::string> chars = Characters(word);
    if (chars.size() != 4) return "not four characters: " + word;
    for (const auto& c : chars) {
        const auto bytes = FromUtf8(c, CodePage::Cp936);
        if (!bytes) return "CP936 cannot hold " + c + " in " + word;
        if (bytes->size() != 2) return "not a Chinese character: '" + c + "' in " + word;
    }
    return {};
}

std::vector<std::string> SplitSpaces(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

}  // namespace

std::string ReadRebuildWords(const Rows& rows, RebuildWords& out) {
    out = {};
    std::set<std::string> listed, others;
    for (const auto& row : rows) {
        int level = 0;
        if (row.size() < 2 || row.size() > 3 || !ReadLevel(row[0], level)) {
            return "a row is not: level 0..2, word[, other words]: " + (row.empty() ? "" : row[0]);
        }
        const std::string& word = row[1];
        if (auto err = CheckFourCharacters(word); !err.empty()) return err;
        if (!listed.insert(word).second) return "listed twice: " + word;
        out.Levels[level].push_back(word);
        if (row.size() < 3) continue;
        std::vector<std::string> group = SplitSpaces(row[2]);
        if (group.empty()) return "an empty list of other words: " + word;
        for (const auto& other : group) {
            if (auto err = CheckFourCharacters(other); !err.empty()) return err;
            if (other == word) return "a word among its own other words: " + word;
            if (SortedCharacters(other) != SortedCharacters(word)) {
                return other + " is not made of the characters of " + word;
            }
        }
        group.insert(group.begin(), word);
        for (const auto& w : group) {
            if (others.insert(w).second) out.Others.push_back(w);
        }
    }
    for (int level = 0; level < kLevels; ++level) {
        if (out.Levels[level].empty()) return "no words at level " + std::to_string(level);
    }
    // Two listed words of the same characters: whichever is asked, the other must count as right.
    std::map<std::string, std::string> byCharacters;
    for (const auto& word : listed) {
        auto [it, fresh] = byCharacters.emplace(SortedCharacters(word), word);
        if (!fresh && (!others.count(word) || !others.count(it->second))) {
            return it->second + " and " + word + " are made of the same characters: list each as the other's";
        }
    }
    return {};
}

std::string OthersText(const RebuildWords& words) {
    std::string text;
    for (const auto& w : words.Others)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

std::string ReadRepairWords(const Rows& rows, RepairWords& out) {
    out = {};
    std::set<std::string> listed;
    for (const auto& row : rows) {
        int level = 0;
        if (row.size() != 4 || !ReadLevel(row[0], level)) {
            return "a row is not: level 0..2, word, kind, hint: " + (row.empty() ? "" : row[0]);
        }
        RepairWord w{row[1], -1, row[3]};
        if (w.Word.empty() || static_cast<int>(w.Word.size()) > kMaxWordLetters ||
            !std::all_of(w.Word.begin(), w.Word.end(),
                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
            return "a word must be 1.." + std::to_string(kMaxWordLetters) +
                   " letters A..Z or a..z: " + w.Word;
        }
        for (int k = 0; k < kKinds; ++k) {
            if (row[2] == kKindNames[k]) w.Kind = k;
        }
        if (w.Kind < 0) return "unknown kind " + row[2] + " of " + w.Word;
        if (w.Hint.empty() || Utf8Length(w.Hint) > kMaxHintCharacters) {
            return "the hint of " + w.Word + " must have 1.." + std::to_string(kMaxHintCharacters) +
                   " characters";
        }
        if (!FromUtf8(w.Hint, CodePage::Cp1252)) return "CP1252 cannot hold the hint of " + w.Word;
        std::string lower = w.Word;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c | 0x20; });
        if (!listed.insert(lower).second) return "listed twice: " + w.Word;
        out.Levels[level].push_back(std::move(w));
    }
    for (int level = 0; level < kLevels; ++level) {
        if (out.Levels[level].empty()) return "no words at level " + std::to_string(level);
    }
    return {};
}

}  // namespace wordgame

namespace {

using namespace wordgame;

// The kinds' labels, texts 5..8: the clue line reads "Noun: a building where a family lives".
constexpr const char* kKindLabels[kKinds] = {"Noun:", "Verb:", "Adjective:", "Adverb:"};

std::string BuildRebuildPack(GamePackContext& g) {
    auto rows = ReadTable(g.Ctx.Path("text/words-zh.tsv"));
    if (!rows) return "cannot read text/words-zh.tsv";
    RebuildWords words;
    if (auto err = ReadRebuildWords(*rows, words); !err.empty()) return "text/words-zh.tsv: " + err;
    for (int level = 0; level < kLevels; ++level) {
        g.Pack.SetText(2 + level, std::to_string(words.Levels[level].size() - 1));
        DataFile data(g.Ctx.Ed.Cp);
        for (const auto& w : words.Levels[level])
            data.Text(w);
        g.Pack.AddData("GD" + std::to_string(level) + ".cfg", data);
    }
    g.Pack.SetText(5, OthersText(words));

    const std::string group = "7 game 10";
    const Image explain = DitherTo5Bits(rebuild::Explain(g));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);
    const Image field = DitherTo5Bits(rebuild::Playfield());
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    g.Out.Show(group, "bot0.bmp (as played)", rebuild::Preview(field));
    return {};
}

std::string BuildRepairPack(GamePackContext& g) {
    auto rows = ReadTable(g.Ctx.Path("text/words-en.tsv"));
    if (!rows) return "cannot read text/words-en.tsv";
    RepairWords words;
    if (auto err = ReadRepairWords(*rows, words); !err.empty()) return "text/words-en.tsv: " + err;
    for (int level = 0; level < kLevels; ++level) {
        g.Pack.SetText(2 + level, std::to_string(words.Levels[level].size() - 1));
        DataFile data(g.Ctx.Ed.Cp);
        for (const auto& w : words.Levels[level])
            data.Text(w.Word).I8(w.Kind).Text(w.Hint);
        g.Pack.AddData("GameDate" + std::to_string(level) + ".cfg", data);
    }
    for (int k = 0; k < kKinds; ++k)
        g.Pack.SetText(5 + k, kKindLabels[k]);

    const std::string group = "7 game 10";
    const Image explain = DitherTo5Bits(repair::Explain(g, kKindLabels[0]));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);
    const Image field = DitherTo5Bits(repair::Playfield());
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    g.Pack.AddKeyed("jt.bmp", repair::Arrows(), repair::kCardBackdrop.Argb());
    const repair::LetterStrips strips = repair::Letters();
    g.Pack.AddBmp("num0.bmp", strips.Plain);
    g.Pack.AddBmp("num1.bmp", strips.Altered);
    g.Pack.AddBmp("num2.bmp", strips.Mask);
    g.Out.Show(group, "bot0.bmp + num + jt (as played)", repair::Preview(field, strips, repair::Arrows()));
    return {};
}

}  // namespace

std::string BuildGame10(GamePackContext& g) {
    return g.Zh() ? BuildRebuildPack(g) : BuildRepairPack(g);
}

}  // namespace tessaly::mkcontent
