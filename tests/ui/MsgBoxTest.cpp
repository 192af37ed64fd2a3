#include "ui/MsgBox.h"

#include <gtest/gtest.h>

#include "core/Program.h"

namespace tessaly {
namespace {

// Records what the box's commands ask of the shell.
class RecordingShell : public ShellCalls {
public:
    void NoAskToExit() override { ++exits; }
    void LaunchNextScene() override { ++launches; }
    int ScorePercent() override { return 70; }
    bool RunUpdater() override {
        ++updates;
        return true;
    }
    void DeleteProfile(int slot) override { deleted = slot; }
    int exits = 0, launches = 0, updates = 0, deleted = -1;
};

struct BoxFixture : ::testing::Test {
    BoxFixture() {
        p.shell = &shell;
        p.MsgBoxSource[0].Create(400, 200);
        p.MsgBoxSource[1].Create(400, 200);
        for (auto& frames : p.MsgBoxButtonImages) {
            for (auto& f : frames) f.Create(101, 37);
        }
        FontTable& fonts = p.Fonts;
        InitFonts(fonts, 1);
        p.EditionFlag = 1;
        p.PlanLast = 1;
        p.PlanIndex = 0;
        p.PlanScores = {5, 0};
    }
    Program p;
    RecordingShell shell;
};

TEST_F(BoxFixture, LayoutCentresTheBoxAndItsButtons) {
    ShowMsgBox(p, "One line", 16, "", "exit", "");
    EXPECT_TRUE(p.MsgBoxOpen);
    EXPECT_EQ(p.MsgBoxRect.X, 160);
    EXPECT_EQ(p.MsgBoxRect.Y, 170);
    EXPECT_FALSE(p.MsgBoxButtons[0].Visible);
    EXPECT_TRUE(p.MsgBoxButtons[1].Visible && p.MsgBoxButtons[2].Visible);
    // Yes and No: a gap of half their widths between them, the pair centred.
    EXPECT_EQ(p.MsgBoxButtons[1].Left, 160 + (400 - 101 - 101 - 101) / 2);
    EXPECT_EQ(p.MsgBoxButtons[2].Left, p.MsgBoxButtons[1].Left + 101 + 101);
    EXPECT_EQ(p.MsgBoxButtons[1].Top, 170 + 200 - 37 - 15);
    // Dragged against the right edge it stops there, with its buttons.
    MsgBoxMouseDown(p, 1, 200, 180);
    MsgBoxMouseMove(p, 1, 900, 180);
    EXPECT_EQ(p.MsgBoxRect.X, 720 - 400);
    EXPECT_EQ(p.MsgBoxButtons[1].Left, 320 + (400 - 303) / 2);
    // Releasing over Yes after the drag presses it.
    const auto& yes = p.MsgBoxButtons[1];
    EXPECT_TRUE(MsgBoxMouseUp(p, yes.Left + 5, yes.Top + 5));
    EXPECT_FALSE(p.MsgBoxOpen);
    EXPECT_EQ(shell.exits, 1);
}

TEST_F(BoxFixture, KeysAnswerTheShownButtons) {
    ShowMsgBox(p, "Sure?", 16, "", "clear", "");
    EXPECT_TRUE(MsgBoxKey(p, 13));  // Enter: Yes
    EXPECT_EQ(shell.deleted, 0);
    ShowMsgBox(p, "Sure?", 16, "", "clear", "");
    shell.deleted = -1;
    EXPECT_TRUE(MsgBoxKey(p, 27));  // Esc: No
    EXPECT_EQ(shell.deleted, -1);
    ShowMsgBox(p, "Note", 4, "", "", "");
    EXPECT_TRUE(MsgBoxKey(p, 27));  // an OK box answers both keys
    EXPECT_FALSE(p.MsgBoxOpen);
    ShowMsgBox(p, "Stuck", 0, "", "", "");
    EXPECT_FALSE(MsgBoxKey(p, 13));  // no buttons: no answer
}

TEST_F(BoxFixture, TheTextBoxHidesWhileTheBoxIsOpen) {
    p.Text1.Visible = true;
    ShowMsgBox(p, "Empty name[BR]Type one", 4, "", "", "");
    EXPECT_FALSE(p.Text1.Visible);
    MsgBoxPress(p, 0);
    EXPECT_TRUE(p.Text1.Visible);
}

TEST_F(BoxFixture, LeavingAGameBooksItsScoreAndEndsTheSeries) {
    p.SceneId = 6;
    RunMsgBoxCommand(p, "esc");
    EXPECT_EQ(p.PlanScores[0], 75);
    EXPECT_EQ(p.PlanIndex, 2);
    EXPECT_EQ(shell.launches, 1);
    EXPECT_EQ(shell.exits, 1);
    // The age test left early books no age.
    p.SceneId = 99;
    p.PlanIndex = 0;
    p.PlanScores = {0};
    RunMsgBoxCommand(p, "esc");
    EXPECT_EQ(p.PlanScores[0], 0);
    RunMsgBoxCommand(p, "update");
    EXPECT_EQ(shell.updates, 1);
}

}  // namespace
}  // namespace tessaly
