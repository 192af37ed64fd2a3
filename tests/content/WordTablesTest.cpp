// Game 10's word tables as the generator reads them: the real tables pass, and every fault the game
// could not live with stops the build with a message naming the row.
#include "mkcontent/games/WordTables.h"

#include <gtest/gtest.h>

#include "mkcontent/Text.h"

namespace tessaly::mkcontent::wordgame {
namespace {

// The three levels with one word each, and the rows under test after them.
Rows WithLevels(Rows extra, const std::vector<std::string>& base) {
    Rows rows;
    // The reader refuses a table that leaves a level empty, so every level gets a good word here
    // and the fault reported is the one under test. `base` needs at least kLevels entries, since
    // the index is not checked.
    for (int level = 0; level < kLevels; ++level)
        rows.push_back({std::to_string(level), base[level]});
    // The extra rows go last, so when one of them repeats a base word it is the second of the two.
    rows.insert(rows.end(), extra.begin(), extra.end());
    return rows;
}

TEST(WordTables, TheRealTablesPass) {
    auto zh = ReadTable(TESSALY_SOURCE_DIR "/content/text/words-zh.tsv");
    // An ASSERT, because the next step dereferences the optional.
    ASSERT_TRUE(zh.has_value());
    RebuildWords rebuild;
    // An empty string means the table was accepted; comparing with "" makes a failure print the
    // reader's message.
    EXPECT_EQ(ReadRebuildWords(*zh, rebuild), "");
    for (const auto& level : rebuild.Levels)
        EXPECT_GE(level.size(), 300u);
    // Only real words count as other orders, so most words have none.
    EXPECT_GT(rebuild.Others.size(), 100u);

    auto en = ReadTable(TESSALY_SOURCE_DIR "/content/text/words-en.tsv");
    ASSERT_TRUE(en.has_value());
    RepairWords repair;
    EXPECT_EQ(ReadRepairWords(*en, repair), "");
    for (int level = 0; level < kLevels; ++level) {
        EXPECT_GE(repair.Levels[level].size(), 200u) << level;
        // Longer words at higher levels.
        const auto [shortest, longest] = level == 0   ? std::pair(1u, 5u)
                                         : level == 1 ? std::pair(6u, 7u)
                                                      : std::pair(8u, 16u);
        // The three ranges do not overlap, so the length alone decides a real word's level: 5
        // letters belong to level 0, 6 to level 1, 8 to level 2.
        for (const RepairWord& w : repair.Levels[level]) {
            EXPECT_GE(w.Word.size(), shortest) << w.Word;
            EXPECT_LE(w.Word.size(), longest) << w.Word;
        }
    }
}

TEST(WordTables, FourCharacterWordFaultsAreNamed) {
    const std::vector<std::string> base = {"一心一意", "画蛇添足", "鞭长莫及"};
    struct Case {
        const char* Name;
        Rows Extra;
        std::string Error;  // a piece of the message
    };
    // Each row should break one rule only, so that no other check answers first. The CP936 case
    // starts with one character of four UTF-8 bytes and the Latin case has a letter in third
    // place, so both still count four characters. The "twice" row repeats a level 1 word at level
    // 2: repeats are looked for across levels.
    const Case cases[] = {
        {"three characters", {{"0", "一心意"}}, "not four characters"},
        {"a Latin letter", {{"1", "一心a意"}}, "not a Chinese character"},
        {"outside CP936", {{"1", "\xF0\xA0\x80\x80心一意"}}, "CP936 cannot hold"},
        {"a level outside 0..2", {{"3", "千山万水"}}, "level 0..2"},
        {"twice", {{"2", "画蛇添足"}}, "listed twice"},
        {"not its characters", {{"0", "千山万水", "万水千川"}}, "not made of the characters"},
        {"itself as another", {{"0", "千山万水", "千山万水"}}, "its own other words"},
        {"an other word of three", {{"0", "千山万水", "万水千"}}, "not four characters"},
        {"two listed orders not declared", {{"0", "千山万水"}, {"1", "万水千山"}}, "same characters"},
        {"too many fields", {{"0", "千山万水", "万水千山", "x"}}, "a row is not"},
    };
    for (const Case& c : cases) {
        RebuildWords out;
        const std::string err = ReadRebuildWords(WithLevels(c.Extra, base), out);
        // This fails for a wrong message and also for a fault let through, as an empty message
        // contains no piece.
        EXPECT_NE(err.find(c.Error), std::string::npos) << c.Name << ": " << err;
    }
    RebuildWords out;
    // Called without WithLevels, which would fill the missing level 2.
    EXPECT_NE(ReadRebuildWords({{"0", "一心一意"}, {"1", "画蛇添足"}}, out).find("no words at level 2"),
              std::string::npos);

    // Declared once, both listed orders are accepted; the other words are kept apart by spaces.
    EXPECT_EQ(ReadRebuildWords(WithLevels({{"0", "千山万水", "万水千山"}, {"1", "万水千山"}}, base), out),
              "");
    // Both orders are expected, the listed word and the one it declares, each once although 万水千山
    // stands in two rows.
    EXPECT_EQ(out.Others, (std::vector<std::string>{"千山万水", "万水千山"}));
    EXPECT_EQ(OthersText(out), "千山万水 万水千山");
}

TEST(WordTables, RepairWordFaultsAreNamed) {
    auto rows = [](Rows extra) {
        Rows r = {{"0", "cat", "noun", "a pet"},
                  {"1", "rabbit", "noun", "long ears"},
                  {"2", "elephant", "noun", "big"}};
        r.insert(r.end(), extra.begin(), extra.end());
        return r;
    };
    struct Case {
        const char* Name;
        Rows Extra;
        std::string Error;
    };
    // "Cat" at level 1 clashes with "cat" at level 0, so the comparison ignores case and spans the
    // levels. The accented word is refused although CP1252 has that letter: words are held to
    // A..Z, while hints may use the code page.
    const Case cases[] = {
        {"a space in the word", {{"0", "ice cream", "noun", "cold"}}, "letters A..Z"},
        {"an apostrophe", {{"0", "it's", "verb", "it is"}}, "letters A..Z"},
        {"an accent", {{"0", "caf\xC3\xA9", "noun", "coffee"}}, "letters A..Z"},
        {"too long", {{"2", "antidisestablishment", "noun", "x"}}, "letters A..Z"},
        {"an unknown kind", {{"0", "dog", "pronoun", "a pet"}}, "unknown kind"},
        {"no hint", {{"0", "dog", "noun", ""}}, "the hint of dog"},
        {"a hint too long", {{"0", "dog", "noun", std::string(60, 'x')}}, "the hint of dog"},
        {"a hint outside CP1252", {{"0", "dog", "noun", "\xE7\x8B\x97"}}, "CP1252 cannot hold"},
        {"twice, in other case", {{"1", "Cat", "noun", "a pet"}}, "listed twice"},
        {"three fields", {{"0", "dog", "noun"}}, "a row is not"},
    };
    for (const Case& c : cases) {
        RepairWords out;
        const std::string err = ReadRepairWords(rows(c.Extra), out);
        EXPECT_NE(err.find(c.Error), std::string::npos) << c.Name << ": " << err;
    }
    RepairWords out;
    // Nine letters at level 0 are accepted: the length ranges are checked on the real table above,
    // not by the reader.
    EXPECT_EQ(ReadRepairWords(rows({{"0", "Wednesday", "noun", "the day after Tuesday"}}), out), "");
    EXPECT_EQ(out.Levels[0].back().Kind, 0);
    // `out` is used again, but back() looks only at the row added last, whatever the earlier call
    // left.
    EXPECT_EQ(ReadRepairWords(rows({{"2", "quickly", "adverb", "fast"}}), out), "");
    EXPECT_EQ(out.Levels[2].back().Kind, 3);
}

}  // namespace
}  // namespace tessaly::mkcontent::wordgame
