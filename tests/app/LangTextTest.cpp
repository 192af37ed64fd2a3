/*
 * Checks how the language table is loaded: a flag line first, then one entry per line behind a
 * two-character label. Each test writes a table into a temporary folder, points a fresh Program at
 * it, loads, and compares the flag and the entries at the edges of the table.
 */
#include "app/LangText.h"

#include <gtest/gtest.h>

#include "core/Program.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

// Entry 27 becomes "xbtext 27": the label's second letter runs through the alphabet, and the
// number shows which line an entry came from.
std::string Table(const std::string& flag, int entries) {
    std::string s = flag + "\r\n";
    for (int i = 0; i < entries; ++i) s += "x" + std::string(1, char('a' + i % 26)) + "text " + std::to_string(i) + "\r\n";
    return s;
}

void WriteTable(const test::TempFolder& dir, const std::string& bytes) {
    std::filesystem::create_directories(dir / "sounds");
    test::WriteBytes(dir / "sounds/mylng.cfg", bytes);
}

// 141 entries are numbered 0 to 140, so the last check is on the table's final line.
TEST(LangText, ReadsFlagAndEntriesBehindTheirLabels) {
    test::TempFolder dir;
    WriteTable(dir, Table("1", 141));
    Program p;
    p.ProgramFolder = dir.Path();
    LoadLangText(p);
    EXPECT_EQ(p.EditionFlag, 1);
    EXPECT_EQ(p.LangText[0], "text 0");
    EXPECT_EQ(p.LangText[140], "text 140");
}

// The label is two characters but four bytes, so it has to be cut after decoding: cutting two
// bytes would leave half of it in the entry. The expected text is the UTF-8 form of the remaining
// two characters.
TEST(LangText, ChineseEditionDecodesCp936AndDropsTwoCharacters) {
    test::TempFolder dir;
    // Label of two double-byte characters, then "ni hao".
    WriteTable(dir, "0\r\n\xB1\xEA\xC7\xA9\xC4\xE3\xBA\xC3\r\nab\r\n");
    Program p;
    p.ProgramFolder = dir.Path();
    LoadLangText(p);
    EXPECT_EQ(p.EditionFlag, 0);
    EXPECT_EQ(p.LangText[0], "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(p.LangText[1], "");  // two characters only
}

TEST(LangText, BadFilesFallBack) {
    struct Case {
        std::string contents;  // empty: no file
        int flag;
        std::string entry0, entry140;
    };
    // A repeated line loses its first two characters too, which is why "300" comes back as "0".
    const Case cases[] = {
        {"", 0, "", ""},
        {"abc\r\nxxhello\r\n", 0, "hello", "hello"},  // not a number; missing lines repeat the last one
        {"300\r\n", 0, "0", "0"},                     // out of a byte's range; the flag line repeats
        {"1\nxxone\nxxtwo", 1, "one", "two"},          // LF only, no final line end
    };
    for (const auto& c : cases) {
        test::TempFolder dir;
        if (!c.contents.empty()) WriteTable(dir, c.contents);
        Program p;
        p.ProgramFolder = dir.Path();
        LoadLangText(p);
        EXPECT_EQ(p.EditionFlag, c.flag) << c.contents;
        EXPECT_EQ(p.LangText[0], c.entry0) << c.contents;
        EXPECT_EQ(p.LangText[140], c.entry140) << c.contents;
        EXPECT_EQ(p.LangText[kInterfaceTexts], "") << c.contents;  // the keyboard block: never a repeat
    }
}

// With 145 entries the last is number 144, so 141 is filled and 151 stays empty instead of
// repeating; 152 entries reach 151 exactly.
TEST(LangText, KeyboardBlockIsReadWhereTheTableHasIt) {
    struct Case {
        int entries;
        std::string first, last;  // entries 141 and 151
    };
    const Case cases[] = {{141, "", ""}, {145, "text 141", ""}, {152, "text 141", "text 151"}};
    for (const Case& c : cases) {
        test::TempFolder dir;
        WriteTable(dir, Table("1", c.entries));
        Program p;
        p.ProgramFolder = dir.Path();
        LoadLangText(p);
        EXPECT_EQ(p.LangText[140], "text 140") << c.entries;
        EXPECT_EQ(p.LangText[141], c.first) << c.entries;
        EXPECT_EQ(p.LangText[151], c.last) << c.entries;
    }
}

}  // namespace
}  // namespace tessaly
