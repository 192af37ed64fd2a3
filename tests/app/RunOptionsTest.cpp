/*
 * Checks that key names and script lines from a user's text file become the numbers and events the
 * program works with. KeyFromName turns one name into a key code and a modifier mask, and
 * LoadInputScript turns a whole file into events sorted by frame. Both report failure by returning
 * false, and the loader also fills an error text that gives file and line.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>

#include "platform/Window.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

TEST(InputScript, KeysByNameWithTheirModifiers) {
    struct Case {
        const char* name;
        int key, modifiers;
    };
    // A key of 0 marks a name that must be refused. Letters are written in lower case but give the
    // upper-case code, so "a" yields 'A', while "Enter" is no name at all.
    const Case cases[] = {
        {"enter", keycode::kEnter, 0},
        {"esc", keycode::kEsc, 0},
        {"space", keycode::kSpace, 0},
        {"backspace", keycode::kBackspace, 0},
        {"tab", keycode::kTab, 0},
        {"shift+tab", keycode::kTab, keycode::kShift},
        {"left", keycode::kLeft, 0},
        {"up", keycode::kUp, 0},
        {"right", keycode::kRight, 0},
        {"down", keycode::kDown, 0},
        {"f11", keycode::kF11, 0},
        {"alt+enter", keycode::kEnter, keycode::kAlt},
        {"ctrl+alt+f11", keycode::kF11, keycode::kCtrl | keycode::kAlt},
        {"0", '0', 0},
        {"9", '9', 0},
        {"a", 'A', 0},
        {"z", 'Z', 0},
        {"Enter", 0, 0},  // names are lower case
        {"10", 0, 0},
        {"alt+", 0, 0},
        {"", 0, 0},
        {"f12", 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a success writes both outputs, since a modifiers value of 0
        // is itself an expected result.
        int key = -1, modifiers = -1;
        EXPECT_EQ(KeyFromName(c.name, key, modifiers), c.key != 0) << c.name;
        if (c.key == 0) continue;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(modifiers, c.modifiers) << c.name;
    }
}

TEST(InputScript, ReadsEveryKindInFrameOrderAndNamesABadLine) {
    test::TempFolder dir;
    test::WriteBytes(dir / "in.txt",
                     "# a comment\n"
                     "30 key 3\n"
                     "20 move 100 200\n"
                     "20 down 1\n"
                     "20 up 1\n"
                     "25 dbl\n"
                     "30 key shift+tab\n"
                     "31 text Ann Lee\n");
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(LoadInputScript(dir / "in.txt", events, error)) << error;
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, ScriptedEvent::Kind::Move);
    EXPECT_EQ(events[0].y, 200);
    EXPECT_EQ(events[3].kind, ScriptedEvent::Kind::Dbl);
    // Frame 30 keeps the file's order.
    EXPECT_EQ(events[4].key, '3');
    EXPECT_EQ(events[5].key, keycode::kTab);
    EXPECT_EQ(events[5].modifiers, keycode::kShift);
    EXPECT_EQ(events[6].text, "Ann Lee");
    for (const char* bad : {"5 key home\n", "5 down 3\n", "5 hop\n", "x key a\n"}) {
        test::WriteBytes(dir / "bad.txt", std::string("1 key a\n") + bad);
        EXPECT_FALSE(LoadInputScript(dir / "bad.txt", events, error)) << bad;
        EXPECT_NE(error.find("bad.txt:2:"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tessaly
