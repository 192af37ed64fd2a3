#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "platform/Window.h"
#include "play/Framework.h"
#include "support/TempFolder.h"
#include "ui/EventQueue.h"

namespace tessaly {
namespace {

struct WindowFixture : ::testing::Test {
    WindowFixture() : window(p) {
        p.Options.Headless = true;
        p.ProgramFolder = folder.Path();
        p.LangText[15] = "Quit the title?";
        p.LangText[21] = "Leave the game?";
        std::string error;
        EXPECT_TRUE(window.Load(error));
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        p.BarFill.Create(50, 8);
        p.GamePicEnabled = true;
    }
    test::TempFolder folder;
    Program p;
    MainWindow window;
};

TEST_F(WindowFixture, MaximisedWindowScalesThePictureByHeightOrWidth) {
    struct Case {
        int w, h;
        int displayW, displayH, surfaceW, surfaceH, left, top;
    };
    const Case cases[] = {
        {1600, 1000, 1332, 999, 1339, 1006, 134, 0},  // the height decides
        {1000, 1600, 1000, 750, 1005, 755, 0, 424},   // the width decides
    };
    for (const auto& c : cases) {
        p.window->Maximize();
        p.window->SetInnerSize(c.w, c.h);
        window.OnResize();
        EXPECT_EQ(p.DisplayWidth, c.displayW);
        EXPECT_EQ(p.DisplayHeight, c.displayH);
        EXPECT_EQ(p.DisplaySurface.Width(), c.surfaceW);
        EXPECT_EQ(p.DisplaySurface.Height(), c.surfaceH);
        EXPECT_EQ(p.GamePicLeft, c.left);
        EXPECT_EQ(p.GamePicTop, c.top);
    }
    // A click at x 666 of a 1332-wide picture is game pixel 360.
    p.window->SetInnerSize(1600, 1000);
    window.OnResize();
    window.OnMouseMove(666, 333, 0);
    EXPECT_EQ(p.MouseX, 360);
    EXPECT_EQ(p.MouseY, 180);
    // Back to normal: the picture box is the game size again.
    p.window->Restore();
    window.OnResize();
    int w = 0, h = 0;
    p.window->InnerSize(w, h);
    EXPECT_EQ(p.DisplayWidth, 720);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 541);
}

TEST_F(WindowFixture, VolumeBarsDragWithinTheirRange) {
    p.SceneState = 2;
    window.OnMouseMove(680, 18, 0);
    window.OnMouseDown(1);
    EXPECT_EQ(p.MusicVolume, 20);
    window.OnMouseMove(800, 18, 1);
    EXPECT_EQ(p.MusicVolume, 50);
    window.OnMouseMove(600, 18, 1);
    EXPECT_EQ(p.MusicVolume, 0);
    window.OnMouseUp(1);
    window.OnMouseMove(700, 40, 0);
    window.OnMouseDown(2);  // any button works on the panel
    EXPECT_EQ(p.EffectsVolume, 40);
    window.OnMouseMove(700, 40, 0);  // button released: dragging stops
    window.OnMouseMove(690, 40, 1);
    EXPECT_EQ(p.EffectsVolume, 40);
    // The icons switch sound on and off.
    p.SoundOn = {true, true};
    window.OnMouseMove(640, 40, 0);
    window.OnMouseDown(1);
    EXPECT_FALSE(p.SoundOn[1]);
    window.OnMouseMove(640, 20, 0);
    window.OnMouseDown(1);
    EXPECT_FALSE(p.SoundOn[0]);
}

TEST_F(WindowFixture, ClosingAsksFirstWithTheSceneQuestion) {
    p.SceneId = 6;
    window.Unload();
    EXPECT_TRUE(p.MsgBoxOpen);
    EXPECT_EQ(p.MsgBoxCommands[1], "esc");
    EXPECT_FALSE(window.Engine().ExitGame());
    p.MsgBoxOpen = false;
    p.SceneId = 9999;
    window.Unload();
    EXPECT_EQ(p.MsgBoxCommands[1], "exit");
}

TEST_F(WindowFixture, KeysGoToTheBoxFirst) {
    p.SceneId = 6;
    p.MsgBoxOpen = true;
    p.MsgBoxCommands = {"", "x", ""};
    p.MsgBoxButtons[0].Visible = false;
    p.MsgBoxButtons[1].Visible = true;
    p.MsgBoxButtons[2].Visible = false;
    window.OnKeyPress(13);  // Enter presses Yes when OK is hidden
    EXPECT_FALSE(p.MsgBoxOpen);
    // Esc with only Yes shown presses nothing, then in a game closes the window: the question opens.
    p.MsgBoxOpen = true;
    p.MsgBoxCommands = {"", "", ""};
    window.OnKeyPress(27);
    EXPECT_TRUE(p.MsgBoxOpen);
    EXPECT_EQ(p.MsgBoxCommands[1], "esc");
}

TEST_F(WindowFixture, SpaceHidesExceptWhileANameIsTyped) {
    p.window->Show();
    p.SceneState = -4;
    window.OnKeyPress(32);
    EXPECT_FALSE(p.window->Hidden());
    p.SceneState = -3;
    window.OnKeyPress(32);
    EXPECT_TRUE(p.window->Hidden());
    EXPECT_TRUE(window.Timer3.Enabled);
    window.OnSecondCopy();  // a second copy started: the window comes back
    EXPECT_FALSE(p.window->Hidden());
    EXPECT_FALSE(window.Timer3.Enabled);
}

TEST_F(WindowFixture, TextBoxTakesTenCharactersOfTheCodePage) {
    p.EditionFlag = 1;
    p.Text1.Visible = p.Text1.Focused = true;
    window.OnText("Ren\xC3\xA9\xE4\xBD\xA0");  // the Chinese character has no place in CP1252
    EXPECT_EQ(p.Text1.Text, "Ren\xC3\xA9");
    window.OnText("abcdefghij");
    EXPECT_EQ(Utf8Length(p.Text1.Text), 10u);
    window.OnKeyPress(8);
    EXPECT_EQ(Utf8Length(p.Text1.Text), 9u);
    p.EditionFlag = 0;
    p.Text1.Text.clear();
    for (int i = 0; i < 6; ++i) window.OnText("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Utf8Length(p.Text1.Text), 10u);  // characters, not bytes
}

TEST_F(WindowFixture, InactiveWindowComposesNothing) {
    p.Suspended = true;
    window.GameRefresh();
    EXPECT_EQ(p.FrameCount, 0);
    p.Suspended = false;
    window.GameRefresh();
    EXPECT_EQ(p.FrameCount, 1);
    EXPECT_EQ(p.BackIndex, -1);
}

// A scene that keeps the keys it is given.
struct KeyScene : Scene {
    bool KeyDown(int&, int& key, bool& shift) override {
        keys.push_back(shift ? -key : key);
        return true;
    }
    std::vector<int> keys;
};

TEST_F(WindowFixture, EnterGoesOnFromTheExplanationAndTheResultsAsAClickDoes) {
    p.SceneId = 6;
    p.CurrentScene = std::make_unique<KeyScene>();
    p.Surfaces[1].Create(40, 120);  // the countdown strip
    p.window->Show();
    p.SceneState = 0;
    p.GamePicEnabled = false;  // still loading: nothing starts
    window.OnKeyPress(keycode::kEnter);
    EXPECT_FALSE(p.EventTable[0].EventEnable);
    p.GamePicEnabled = true;
    window.OnKeyPress(keycode::kEnter);
    // The start sequence: the countdown first, the questions three seconds on.
    EXPECT_TRUE(p.EventTable[0].EventEnable);
    EXPECT_EQ(p.EventTable[0].EventType, 0);
    EXPECT_EQ(p.EventTable[0].EventValue, 1);
    EXPECT_FALSE(p.window->Hidden());
    // Space on the explanation still hides the window, as it does everywhere.
    window.OnKeyPress(keycode::kSpace);
    EXPECT_TRUE(p.window->Hidden());
    p.window->Show();
    // On the results the key books the score and hands over.
    p.Options.LaunchLog = folder / "launch.txt";
    p.SceneState = 3;
    p.PlanGames = {6};
    p.PlanScores = {0};
    p.PlanIndex = 0;
    window.OnKeyPress(keycode::kEnter);
    EXPECT_EQ(p.PlanIndex, 1);
    EXPECT_TRUE(window.Engine().ExitGame());
    EXPECT_TRUE(static_cast<KeyScene&>(*p.CurrentScene).keys.empty());
}

TEST_F(WindowFixture, TheSceneGetsItsKeysWithoutABoxAndAHeldKeyOnlyMoves) {
    p.SceneId = 6;
    p.SceneState = 2;
    p.CurrentScene = std::make_unique<KeyScene>();
    const auto& keys = static_cast<KeyScene&>(*p.CurrentScene).keys;
    window.OnKeyPress('3');
    window.OnKeyPress(keycode::kTab, keycode::kShift);
    window.OnKeyPress(keycode::kLeft, 0, true);  // held: arrows repeat
    window.OnKeyPress('3', 0, true);             // a number does its work once
    window.OnKeyPress(keycode::kEnter, 0, true);
    EXPECT_EQ(keys, (std::vector<int>{'3', -keycode::kTab, keycode::kLeft}));
    // An open box has the keys: none reaches the scene, its own Enter presses its button.
    p.MsgBoxOpen = true;
    p.MsgBoxCommands = {"", "", ""};
    p.MsgBoxButtons[0].Visible = true;
    window.OnKeyPress('1');
    window.OnKeyPress(keycode::kDown);
    window.OnKeyPress(keycode::kEnter);
    EXPECT_FALSE(p.MsgBoxOpen);
    EXPECT_EQ(keys.size(), 3u);
    // Esc still asks to leave the game; Alt+Enter is not an Enter.
    window.OnKeyPress(keycode::kEsc);
    EXPECT_TRUE(p.MsgBoxOpen);
    EXPECT_EQ(p.MsgBoxCommands[1], "esc");
    p.MsgBoxOpen = false;
    window.OnKeyPress(keycode::kEnter, keycode::kAlt);
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_TRUE(p.Fullscreen);
}

TEST_F(WindowFixture, FullscreenKeysScaleAsMaximisedAndKeepTheChoiceInTheSettings) {
    LoadSettings(p);
    const classIniFile ini(folder / "Game_Settings.ini");
    const std::string before =
        ini.GetIniKey("MainSetting", "M_Mus") + ini.GetIniKey("MainSetting", "OutMode");
    p.window->SetInnerSize(1600, 1000);  // the desktop a real window would fill
    window.OnKeyPress(keycode::kF11);
    EXPECT_TRUE(p.window->Fullscreen());
    EXPECT_EQ(p.DisplayWidth, 1332);
    EXPECT_EQ(p.DisplayHeight, 999);
    EXPECT_EQ(ini.GetIniKey("Display", "Fullscreen"), "True");
    EXPECT_TRUE(ReadFullscreenSetting(p));
    window.OnKeyPress(keycode::kEnter, keycode::kAlt);
    EXPECT_FALSE(p.window->Fullscreen());
    EXPECT_EQ(p.DisplayWidth, 720);
    int w = 0, h = 0;
    p.window->InnerSize(w, h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 541);
    EXPECT_EQ(ini.GetIniKey("Display", "Fullscreen"), "False");
    EXPECT_FALSE(ReadFullscreenSetting(p));
    EXPECT_EQ(ini.GetIniKey("MainSetting", "M_Mus") + ini.GetIniKey("MainSetting", "OutMode"), before);
    // The next process starts the way this one left it.
    p.Fullscreen = true;
    SaveFullscreenSetting(p);
    Program next;
    next.ProgramFolder = folder.Path();
    next.Options.Headless = true;
    MainWindow nextWindow(next);
    std::string error;
    ASSERT_TRUE(nextWindow.Load(error));
    next.Fullscreen = ReadFullscreenSetting(next);
    nextWindow.ShowMain();
    EXPECT_TRUE(next.window->Fullscreen());
}

// A question that only runs its clock: the time display and the time-out are the framework's.
class ClockOnlyGame final : public MiniGame {
public:
    explicit ClockOnlyGame(Program& p) : MiniGame(p) {}
    void GameInit() override { GameInitPrologue(); }
    void RubricInit() override { RubricInitTail(-1, 0); }
};

TEST_F(WindowFixture, TheTimeAwayFromTheWindowNeverCountsAgainstTheQuestion) {
    struct Case {
        const char* what;
        std::function<void()> leave, back;
    };
    const Case cases[] = {
        {"inactive", [&] { p.Suspended = true; }, [&] { p.Suspended = false; }},
        {"minimised", [&] { p.window->Minimize(); }, [&] { p.window->Restore(); }},
        // Space minimises and hides; a second copy shows the window again, which comes back restored.
        {"hidden with Space", [&] { window.OnKeyPress(32); },
         [&] {
             window.OnSecondCopy();
             p.window->Restore();
         }},
    };
    auto* clock = static_cast<VirtualClock*>(p.clock);
    p.window->Show();
    p.SceneId = 6;
    p.PlayState.TimeLimit = 5000;
    p.PlayState.LastIndex = 9;
    p.CurrentScene = std::make_unique<ClockOnlyGame>(p);
    p.CurrentScene->GameInit();
    p.FrameCount = 18;
    p.SceneState = 2;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock->SleepMs(50);
            window.PumpMessages();
            window.GameRefresh();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.CurrentScene->RubricInit();
        frames(20);
        const int32_t left = p.PlayTimer.ShownTime;
        EXPECT_EQ(left, 4000);
        c.leave();
        window.PumpMessages();
        frames(600);  // thirty seconds away, whether or not frames run meanwhile
        EXPECT_TRUE(p.InputOpen);
        EXPECT_EQ(p.PlayTimer.ShownTime, left);
        c.back();
        window.PumpMessages();
        frames(1);
        EXPECT_EQ(p.PlayTimer.ShownTime, left - 50);
        frames(78);
        EXPECT_TRUE(p.InputOpen);
        frames(1);
        EXPECT_FALSE(p.InputOpen);  // timed out at the five seconds it had
        frames(40);
    }
    EXPECT_EQ(p.PlayState.ResultCount, 3);
}

}  // namespace
}  // namespace tessaly
