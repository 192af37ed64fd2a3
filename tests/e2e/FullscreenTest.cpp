// The fullscreen choice across the processes of a series, on a real display with a window manager:
// F11 in a game makes its window fill the desktop, the next process (the series' end on the title)
// starts that way, switches back with F11, and the process after it starts in a window again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "config/IniFile.h"
#include "support/Display.h"
#include "support/HeadlessRun.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::HeadlessRun;

// The widest picture a "display" line of the last run shows, and whether one said fullscreen.
std::pair<int, bool> Shown(const HeadlessRun& run) {
    int widest = 0;
    bool fullscreen = false;
    for (const auto& e : run.Lines("display")) {
        if (e.Details.size() != 3) continue;
        widest = std::max(widest, std::stoi(e.Details[0]));
        fullscreen = fullscreen || e.Details[2] == "fullscreen";
    }
    return {widest, fullscreen};
}

TEST(Fullscreen, KeptAcrossTheProcessesOfASeries) {
    test::TestDisplay display;
    if (!display.Available()) GTEST_SKIP() << display.Reason();
    test::TempFolder home;
    test::TestWindowManager wm(home.Path());
    if (!wm.Ready()) GTEST_SKIP() << wm.Reason();
    const std::string plan = "00000000060000";  // slot 0, level 0, one game: 6

    // The game as it runs: started with Enter, every question left to time out, the results left
    // with Enter. Where the results come is learnt headless first, on the same seed and clock.
    HeadlessRun learn(TESSALY_GAME_DIR);
    ASSERT_EQ(learn.Run(3, 2000, "25 key enter\n", plan), 0);
    int results = -1;
    for (const auto& e : learn.Lines("state")) {
        if (e.Details == std::vector<std::string>{"3"} && results < 0) results = e.Frame;
    }
    ASSERT_GT(results, 0);

    // Shown on the display, on the virtual clock so that its frames are the learnt ones.
    HeadlessRun series(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    series.ShowOn(std::getenv("DISPLAY"));
    const classIniFile settings(series.Path("Game_Settings.ini"));
    const std::string script = "5 key f11\n25 key enter\n" + std::to_string(results + 12) + " key enter\n";
    ASSERT_EQ(series.Run(3, results + 100, script, plan, {"--virtual-clock"}), 0);
    EXPECT_TRUE(Shown(series).second);
    EXPECT_EQ(settings.GetIniKey("Display", "Fullscreen"), "True");
    const auto handedOn = series.LaunchLog();
    ASSERT_EQ(handedOn.size(), 1u);

    // The next process, on the real clock: fullscreen from its start, on the desktop's size.
    ASSERT_EQ(series.Run(3, 60, "40 key f11\n", handedOn[0]), 0);
    auto [widest, fullscreen] = Shown(series);
    EXPECT_TRUE(fullscreen);
    EXPECT_GT(widest, 720);  // 1020 on a 1024 x 768 screen
    EXPECT_EQ(settings.GetIniKey("Display", "Fullscreen"), "False");

    ASSERT_EQ(series.Run(3, 30, "", handedOn[0]), 0);
    std::tie(widest, fullscreen) = Shown(series);
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(widest, 720);
}

}  // namespace
}  // namespace tessaly
