#include "play/GameDataFile.h"

#include <gtest/gtest.h>

#include <array>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

TEST(GameDataFile, ReadsFieldsLittleEndianWithCountedTexts) {
    // A record of a byte, a 16-bit and a 32-bit number and two texts (one Chinese, one empty).
    const std::string bytes = std::string("\xFF", 1) + "\xFE\xFF" + "\x78\x56\x34\x12" +
                              std::string("\x04\x00", 2) + "\xC4\xE3\xBA\xC3" + std::string("\x00\x00", 2);
    GameDataFile f(bytes, CodePage::Cp936);
    uint8_t b = 0;
    int16_t s = 0;
    int32_t l = 0;
    std::string hello = "x", empty = "x";
    ASSERT_TRUE(f.Byte(b) && f.I16(s) && f.I32(l) && f.Text(hello) && f.Text(empty));
    EXPECT_EQ(b, 255);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(l, 0x12345678);
    EXPECT_EQ(hello, "你好");
    EXPECT_EQ(empty, "");
    EXPECT_TRUE(f.Ok());
    EXPECT_EQ(f.Position(), f.Size());
    EXPECT_FALSE(f.Byte(b));  // nothing more
}

TEST(GameDataFile, AFieldPastTheEndIsNotTakenAndEndsTheFile) {
    // A text whose count runs past the end is not half read, and nothing after it reads either,
    // though bytes remain.
    GameDataFile text(std::string("\x09\x00", 2) + "abc", CodePage::Cp1252);
    std::string t = "kept";
    EXPECT_FALSE(text.Text(t));
    EXPECT_EQ(t, "kept");
    uint8_t b = 7;
    EXPECT_FALSE(text.Byte(b));
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(text.Ok());

    // An array is read element by element: the whole elements the file holds, the rest untouched.
    GameDataFile numbers(std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00", 10));
    std::array<int32_t, 4> values{9, 9, 9, 9};
    EXPECT_FALSE(numbers.I32s(values));
    EXPECT_EQ(values, (std::array<int32_t, 4>{1, 2, 9, 9}));
    std::array<int16_t, 2> shorts{5, 5};
    EXPECT_FALSE(numbers.I16s(shorts));  // the file has ended, the last two bytes stay unread
    EXPECT_EQ(shorts, (std::array<int16_t, 2>{5, 5}));
}

TEST(GameDataFile, AMissingFileReadsAsEmpty) {
    test::TempFolder dir;
    GameDataFile missing = GameDataFile::Open(dir / "none.cfg", CodePage::Cp1252);
    int32_t v = 3;
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_FALSE(missing.I32(v));
    EXPECT_EQ(v, 3);
    test::WriteBytes(dir / "one.cfg", std::string("\x2A\x00\x00\x00", 4));
    GameDataFile one = GameDataFile::Open(dir / "one.cfg", CodePage::Cp1252);
    EXPECT_TRUE(one.I32(v));
    EXPECT_EQ(v, 42);
}

}  // namespace
}  // namespace tessaly
