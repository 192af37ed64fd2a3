// The title by keys through the main window: Tab and the arrows walk the screen's buttons, figures,
// category icons and game rows in reading order, Enter presses what is in focus; Enter in the name
// box still confirms once a name is typed, and an open box keeps its own keys.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Window.h"
#include "title/TitleFixture.h"
#include "ui/Buttons.h"

namespace tessaly {
namespace {

using test::TitleProcess;

// The button entry the pointer the keys placed lies on, -1 none.
int ButtonUnderPointer(const Program& p) {
    for (int n = 0; n < static_cast<int>(p.ButtonTable.size()); ++n) {
        if (ButtonHit(p, n, p.MouseX, p.MouseY)) return n;
    }
    return -1;
}

TEST(TitleKeys, TabWalksTheButtonsInReadingOrderAndEnterPressesTheOneInFocus) {
    TitleProcess t;
    t.Enter();
    t.Frames(20);
    std::vector<int> walked;
    for (int i = 0; i < 5; ++i) {
        t.window.OnKeyPress(keycode::kTab);
        walked.push_back(ButtonUnderPointer(t.p));
    }
    // Start, More, Update, Exit from the top, then round again.
    EXPECT_EQ(walked,
              (std::vector<int>{title::kStart, title::kMore, title::kUpdate, title::kExit, title::kStart}));
    t.window.OnKeyPress(keycode::kTab, keycode::kShift);
    EXPECT_EQ(ButtonUnderPointer(t.p), title::kExit);
    t.window.OnKeyPress(keycode::kUp);
    EXPECT_EQ(ButtonUnderPointer(t.p), title::kUpdate);
    t.window.OnKeyPress('1');  // no number keys on the title
    EXPECT_EQ(ButtonUnderPointer(t.p), title::kUpdate);
    // The ring is drawn round the button in focus, and not once the mouse moves.
    t.Frames(1);
    const ButtonEntry& b = t.p.ButtonTable[title::kUpdate];
    const uint16_t ring = t.p.CurrentBackBuffer().mGDIGetPixel(b.Left - 6, (b.Top + b.Bottom) / 2);
    t.window.OnMouseMove(5, 5, 0);
    t.Frames(1);
    EXPECT_NE(t.p.CurrentBackBuffer().mGDIGetPixel(b.Left - 6, (b.Top + b.Bottom) / 2), ring);

    // Up to Start and Enter: no profile yet, so the name entry opens for slot 0.
    t.window.OnKeyPress(keycode::kTab);
    while (ButtonUnderPointer(t.p) != title::kStart)
        t.window.OnKeyPress(keycode::kUp);
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_EQ(t.p.SceneState, -4);
    ASSERT_TRUE(t.p.Text1.Visible);
}

TEST(TitleKeys, NameEntryFiguresByKeysAndEnterConfirmsTheTypedName) {
    TitleProcess t;
    t.Enter();
    t.Frames(20);
    t.window.OnKeyPress(keycode::kEnter);  // shows the focus on Start
    t.window.OnKeyPress(keycode::kEnter);
    ASSERT_EQ(t.p.SceneState, -4);
    // The focus starts on the new screen's first place, the left figure; Right and Enter take the other.
    t.window.OnKeyPress(keycode::kRight);
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_FALSE(t.p.PlayerRecords[0].FigureChoice);
    t.window.OnKeyPress(keycode::kLeft);
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_TRUE(t.p.PlayerRecords[0].FigureChoice);
    // A name typed since: Enter confirms it, as it always did.
    t.window.OnText("Ann");
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_EQ(t.p.SceneState, -3);
    EXPECT_EQ(t.p.PlayerRecords[0].Name, "Ann");
}

TEST(TitleKeys, PlayerMenuIconsAndGameRowsByKeys) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Ann");
    ASSERT_EQ(t.p.SceneState, -3);
    t.Frames(30);  // the chart turns to its page
    GameTitle& title = t.Title();
    auto onRow = [&](int r) {
        const int top = 317 + 28 * r;
        return t.p.MouseX > 412 && t.p.MouseX < 572 && t.p.MouseY > top && t.p.MouseY < top + 22;
    };
    auto tabTo = [&](auto reached) {
        for (int i = 0; i < 40 && !reached(); ++i)
            t.window.OnKeyPress(keycode::kTab);
        return reached();
    };
    ASSERT_TRUE(tabTo([&] { return onRow(1); }));
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_EQ(title.SelectedRow, 1);
    // Enter on the chosen row plays it as a double click would: this profile has not met it yet.
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    t.window.OnKeyPress(keycode::kTab);  // the box has the keys
    EXPECT_TRUE(onRow(1));
    t.window.OnKeyPress(keycode::kEnter);  // its OK
    EXPECT_FALSE(t.p.MsgBoxOpen);
    // An icon of another page: Enter turns the chart there.
    ASSERT_TRUE(tabTo([&] {
        for (int i = 0; i < 5; ++i) {
            const auto [x, y] = title.IconPos[i];
            if (i != title.Page && t.p.MouseX > x && t.p.MouseX < x + 64 && t.p.MouseY > y &&
                t.p.MouseY < y + 64) {
                return true;
            }
        }
        return false;
    }));
    const int before = title.Page;
    t.window.OnKeyPress(keycode::kEnter);
    EXPECT_NE(title.Page, before);
    EXPECT_EQ(title.SelectedRow, -1);
}

}  // namespace
}  // namespace tessaly
