// A training series of two games played by the real program, process by process.
#include <gtest/gtest.h>

#include <filesystem>

#include "play/Profiles.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

using test::HeadlessRun;

int FirstFrame(const HeadlessRun& run, const std::string& word, const std::string& detail) {
    for (const auto& t : run.Trace()) {
        if (t.Word == word && !t.Details.empty() && t.Details[0] == detail) return t.Frame;
    }
    return -1;
}

// Plays a game process: the start click, then the first `toAnswer` questions answered at the
// point their trace lines name (the run is replayed with one more answer each time), the others
// left to time out, then the results click. Returns the next process's command line.
std::string PlayGame(HeadlessRun& run, const std::string& plan, int toAnswer) {
    std::string script = HeadlessRun::Click(20, 360, 270);
    int answered = 0;
    int lastClick = 20;
    bool resultsClicked = false;
    for (int guard = 0; guard < 40; ++guard) {
        // Each replay only needs to reach the next question; the last one runs to the hand-over.
        const bool more = answered < toAnswer;
        EXPECT_EQ(run.Run(1, more ? lastClick + 200 : 3000, script, plan), 0);
        auto questions = run.Lines("question");
        if (more && answered < static_cast<int>(questions.size())) {
            const auto& q = questions[answered++];
            lastClick = q.Frame + 1;
            script += HeadlessRun::Click(lastClick, std::stoi(q.Details[2]), std::stoi(q.Details[3]));
            continue;
        }
        const int results = FirstFrame(run, "state", "3");
        if (results < 0) return "no results screen";
        if (resultsClicked) break;
        // The stamp has settled after nine frames; then the click hands over.
        script += HeadlessRun::Click(results + 12, 360, 270);
        resultsClicked = true;
    }
    auto launches = run.LaunchLog();
    return launches.empty() ? "no launch" : launches.back();
}

TEST(Series, TwoGamesThenTheSeriesEndsOnTheProfile) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    ASSERT_TRUE(run.AddProfile(0, "Ada"));

    // Game 6 at level 1, every answer right: 100 booked for the first game.
    const std::string second = PlayGame(run, "00010100" "06000" "08000" "0", 15);
    EXPECT_EQ(second, "00010101" "06100" "08000" "0");
    EXPECT_EQ(run.Lines("result").size(), 15u);
    // Game 8, every question timed out.
    const std::string end = PlayGame(run, second, 0);
    EXPECT_EQ(end, "00010102" "06100" "08000" "0");
    auto results = run.Lines("result");
    ASSERT_EQ(results.size(), 15u);
    for (const auto& t : results) EXPECT_EQ(t.Details[0], "-1");

    // The next process ends the series on the title, and saves on its way out.
    EXPECT_EQ(run.Run(1, 5, "", end), 0);
    auto saved = ReadPlayerRecordFile(run.Path("savedata/savedata0.data"), CodePage::Cp1252);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SeriesCount, 1);
    EXPECT_EQ(saved->GameLevel[6], 1);
    EXPECT_EQ(saved->GameLevel[8], 1);
    EXPECT_EQ(saved->MaxLevel, 1);
    // Games 6 and 8 are both calculation games: level 1 keeps two thirds of the 100.
    EXPECT_EQ(saved->CategoryBest[0], 66);
}

TEST(Series, SameInputGivesTheSameFrames) {
    HeadlessRun run(TESSALY_GAME_DIR);
    const std::string script = HeadlessRun::Click(20, 360, 270);
    const std::string a = run.Path("../a.png"), b = run.Path("../b.png");
    ASSERT_EQ(run.Run(1, 120, script, "00000000" "06000" "0", {"--shot", "100:" + a}), 0);
    ASSERT_EQ(run.Run(1, 120, script, "00000000" "06000" "0", {"--shot", "100:" + b}), 0);
    const std::string pa = test::ReadBytes(a), pb = test::ReadBytes(b);
    EXPECT_GT(pa.size(), 1000u);
    EXPECT_EQ(pa, pb);
}

}  // namespace
}  // namespace tessaly
