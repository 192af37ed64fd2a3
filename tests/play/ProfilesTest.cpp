/*
 * Tests how player records are turned into bytes and back, how they are kept as one file per slot,
 * and how the next scene's command line is written. Most tests take the record built by Sample,
 * encode it, sometimes cut or alter the bytes, and compare what the decoder returns. The file
 * tests work in a temporary folder, where saving, loading and deleting have to agree on the slot
 * numbers.
 */
#include "play/Profiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Program.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

// MaxLevel is 2 while the only game level reached is 1, so a test can tell a stored MaxLevel from
// one worked out from GameLevel. Entry 99 holds 42, far above both, and would show up at once if
// it were counted as a level.
PlayerRecord Sample(const std::string& name) {
    PlayerRecord r;
    r.InUse = true;
    r.Name = name;
    r.CreatedDate = 46000.25;
    r.TouchedDate = 46001.5;
    r.SeriesCount = 7;
    r.CategoryBest = {10, 20, 30, 40, 50};
    r.GameLevel.fill(-1);
    r.GameLevel[6] = 1;
    r.GameLevel[99] = 42;
    r.GameExtra.fill(-1);
    r.FigureChoice = true;
    r.MaxLevel = 2;
    return r;
}

// The top byte is shifted as unsigned because 0xFF << 24 does not fit an int; four 0xFF bytes thus
// come out as -1.
int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

TEST(Profiles, RecordLayoutIsFieldByFieldLittleEndian) {
    const auto bytes = EncodePlayerRecord(Sample("abc"), CodePage::Cp1252);
    ASSERT_EQ(bytes.size(), 846u + 3 + 4);
    EXPECT_EQ(bytes[0], 0xFF);  // InUse -1
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 3);  // name length
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 7), "abc");
    // Offsets are those of a record with an empty name, plus the 3 name bytes, plus 4 per array
    // element: CategoryBest(4) is at 24 + 3 + 16 = 43.
    EXPECT_EQ(Le32(bytes, 20 + 3), 7);         // SeriesCount
    EXPECT_EQ(Le32(bytes, 24 + 3 + 16), 50);   // CategoryBest(4)
    EXPECT_EQ(Le32(bytes, 44 + 3 + 24), 1);    // GameLevel(6)
    EXPECT_EQ(Le32(bytes, 44 + 3 + 396), 42);  // GameLevel(99)
    EXPECT_EQ(Le32(bytes, 444 + 3), -1);       // GameExtra(0)
    EXPECT_EQ(bytes[844 + 3], 0xFF);           // FigureChoice
    EXPECT_EQ(Le32(bytes, 846 + 3), 2);        // MaxLevel, after the old layout
}

TEST(Profiles, EveryCutOfAFileEitherLoadsWholeOrLeavesTheSlot) {
    auto full = EncodePlayerRecord(Sample("Zo\xC3\xAB"), CodePage::Cp1252);  // a CP1252 name of 3 bytes
    // The name takes 3 bytes, so the older layout ends at 849 and the full record at 853. Cuts of
    // 849 to 852 bytes leave at most three bytes of MaxLevel, too few to read, and give 1 from
    // GameLevel[6], not 42 from entry 99.
    for (size_t n = 0; n <= full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + n);
        auto r = DecodePlayerRecord(cut, CodePage::Cp1252);
        if (n < 846 + 3) {
            EXPECT_FALSE(r) << n;
            continue;
        }
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(r->Name, "Zo\xC3\xAB");
        EXPECT_EQ(r->CategoryBest[4], 50);
        // Without the last four bytes the file is of the older layout: the highest level stands in.
        EXPECT_EQ(r->MaxLevel, n == full.size() ? 2 : 1) << n;
    }
    // A name length pointing past the end of the file.
    std::vector<uint8_t> liar = full;
    // The length becomes 0x7FFF, 32767 bytes in a file of 853; it stays positive even when read as
    // a signed 16-bit number.
    liar[2] = 0xFF;
    liar[3] = 0x7F;
    EXPECT_FALSE(DecodePlayerRecord(liar, CodePage::Cp1252));
}

TEST(Profiles, WhatFollowsTheRecordCountsOnlyAsAPlausibleLevelNeverBelowOneReached) {
    // A record of the older layout (no MaxLevel) with a two-byte name: 848 bytes, then a tail.
    struct Case {
        const char* what;
        int gameLevel;  // of game 6; the others were never played
        std::vector<uint8_t> tail;
        int32_t maxLevel;
    };
    const Case cases[] = {
        {"seven bytes left by a longer name", 1, std::vector<uint8_t>(7, 0xFF), 1},
        {"no tail", 1, {}, 1},
        {"a level of our own file", 1, {2, 0, 0, 0}, 2},
        {"a level below the one reached", 1, {0, 0, 0, 0}, 1},
        {"no level", 1, {0xFF, 0xFF, 0xFF, 0xFF}, 1},
        {"no level, nothing played", -1, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"not a level", 0, {3, 0, 0, 0}, 0},
        {"not a level either", -1, {0xFE, 0xFF, 0xFF, 0xFF}, -1},
        {"too short to be one", -1, {1, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        PlayerRecord r = Sample("Jo");
        r.GameLevel[6] = c.gameLevel;
        auto bytes = EncodePlayerRecord(r, CodePage::Cp1252);
        // The encoder wrote 846 + 2 + 4 = 852 bytes; cutting to 848 removes its MaxLevel, so the
        // tail alone decides what is found there.
        bytes.resize(848);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        const auto loaded = DecodePlayerRecord(bytes, CodePage::Cp1252);
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(loaded->MaxLevel, c.maxLevel) << c.what;
        EXPECT_EQ(loaded->GameLevel[6], c.gameLevel) << c.what;
    }
}

TEST(Profiles, LoadAndSaveKeepSlotsApart) {
    test::TempFolder dir;
    Program p;
    p.EditionFlag = 1;
    p.ProgramFolder = dir.Path();
    LoadPlayerRecords(p);  // creates the folder; nothing to load
    EXPECT_TRUE(std::filesystem::is_directory(dir / "savedata"));
    p.PlayerRecords[1] = Sample("abc");
    // Only slot 1 is in use, so only its file may appear.
    SavePlayerRecords(p);
    EXPECT_FALSE(std::filesystem::exists(dir / "savedata/savedata0.data"));
    EXPECT_EQ(std::filesystem::file_size(dir / "savedata/savedata1.data"), 846u + 3 + 4);
    EXPECT_FALSE(std::filesystem::exists(dir / "savedata/savedata2.data"));

    // A damaged file leaves its slot as it was; the others load.
    test::WriteBytes(dir / "savedata/savedata2.data", "garbage");
    // A fresh Program on the same folder: what slot 1 holds after loading can only have come from
    // the file.
    Program q;
    q.EditionFlag = 1;
    q.ProgramFolder = dir.Path();
    // Marks the slot, so that a load which cleared or half filled it would be noticed.
    q.PlayerRecords[2].Name = "kept";
    LoadPlayerRecords(q);
    EXPECT_TRUE(q.PlayerRecords[1].InUse);
    EXPECT_EQ(q.PlayerRecords[1].Name, "abc");
    EXPECT_EQ(q.PlayerRecords[2].Name, "kept");

    DeleteProfile(q, 1);
    EXPECT_FALSE(q.PlayerRecords[1].InUse);
    EXPECT_FALSE(std::filesystem::exists(dir / "savedata/savedata1.data"));
}

TEST(Profiles, ChineseNamesAreStoredInTheirCodePage) {
    auto bytes = EncodePlayerRecord(Sample("\xE4\xBD\xA0\xE5\xA5\xBD"), CodePage::Cp936);
    // The length counts bytes in the code page, not characters or the six UTF-8 bytes of the name.
    EXPECT_EQ(bytes[2], 4);  // two double-byte characters
    auto r = DecodePlayerRecord(bytes, CodePage::Cp936);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Name, "\xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST(Profiles, LaunchWritesTheNextCommandLine) {
    test::TempFolder dir;
    Program p;
    p.ProgramFolder = dir.Path();
    p.Options.LaunchLog = dir / "launch.txt";
    p.PlayerSlot = 0;
    p.SeriesLevel = 1;
    p.PlanLast = 2;
    p.PlanIndex = 1;
    p.PlanGames = {6, 8, 11};
    p.PlanScores = {100, 7, 55};
    p.MainWindowState = WindowState::Maximized;
    LaunchNextScene(p);
    // Two digits each for slot 0, level 1, last index 2 and index 1, then two digits of game and
    // three of score per entry (game 8 with score 7 is 08007), and 2 for the maximised window.
    EXPECT_EQ(test::ReadBytes(dir / "launch.txt"), "00010201" "06100" "08007" "11055" "2\n");
}

}  // namespace
}  // namespace tessaly
