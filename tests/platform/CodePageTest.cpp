#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct RoundTrip {
    CodePage cp;
    std::string bytes;
    std::string utf8;
};

TEST(CodePage, DecodesAndEncodesBothEditions) {
    const RoundTrip cases[] = {
        {CodePage::Cp1252, "abc", "abc"},
        {CodePage::Cp1252, "caf\xE9", "caf\xC3\xA9"},
        {CodePage::Cp1252, "\x80", "\xE2\x82\xAC"},  // euro sign
        {CodePage::Cp1252, "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // the holes
        {CodePage::Cp936, "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // ni hao
        {CodePage::Cp936, "A\xA3\xAB" "B", "A\xEF\xBC\x8B" "B"},  // full-width plus between ASCII
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(c.bytes, c.cp), c.utf8) << c.bytes;
        EXPECT_EQ(FromUtf8(c.utf8, c.cp), c.bytes) << c.utf8;
    }
}

TEST(CodePage, RefusesWhatTheCodePageCannotHold) {
    EXPECT_EQ(FromUtf8("\xE4\xBD\xA0", CodePage::Cp1252), std::nullopt);  // a Chinese character
    EXPECT_EQ(FromUtf8("\xC3\xA9\xF0\x9F\x98\x80", CodePage::Cp936), std::nullopt);  // an emoji
    EXPECT_EQ(FromUtf8("\xFF", CodePage::Cp1252), std::nullopt);  // not UTF-8
    EXPECT_EQ(FromUtf8Lossy("a\xE4\xBD\xA0" "b", CodePage::Cp1252), "a?b");
}

TEST(CodePage, DamagedBytesNeverStopDecoding) {
    // A lead byte cut at the end, and a lead byte followed by an invalid trail.
    EXPECT_EQ(ToUtf8("ab\xC4", CodePage::Cp936), "ab\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8("\xC4\x20" "x", CodePage::Cp936), "\xEF\xBF\xBD x");
    EXPECT_EQ(Utf8Length("\xE4\xBD\xA0\xE5\xA5\xBD" "ab"), 4u);
}

}  // namespace
}  // namespace tessaly
