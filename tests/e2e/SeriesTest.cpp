// A training series of two games played by the real program, process by process.
#include <gtest/gtest.h>

#include <filesystem>

#include "play/Profiles.h"
#include "support/RunGame.h"

namespace tessaly {
namespace {

using test::GameRun;

std::string Click(int frame, int x, int y) {
    const std::string f = std::to_string(frame);
    return f + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " down 1\n" + f + " up 1\n";
}

int FirstFrame(const GameRun& run, const std::string& word, const std::string& detail) {
    for (const auto& t : run.Trace()) {
        if (t.word == word && !t.details.empty() && t.details[0] == detail) return t.frame;
    }
    return -1;
}

// Plays a game process: the start click, then the first `toAnswer` questions answered at the
// point their trace lines name (the run is replayed with one more answer each time), the others
// left to time out, then the results click. Returns the next process's command line.
std::string PlayGame(GameRun& run, const std::string& plan, int toAnswer) {
    std::string script = Click(20, 360, 270);
    int answered = 0;
    int lastClick = 20;
    bool resultsClicked = false;
    for (int guard = 0; guard < 40; ++guard) {
        // Each replay only needs to reach the next question; the last one runs to the hand-over.
        const bool more = answered < toAnswer;
        const int frames = more ? lastClick + 200 : 3000;
        EXPECT_EQ(run.Run({"--frames", std::to_string(frames), plan}, script), 0);
        auto questions = run.Lines("question");
        if (answered < toAnswer && answered < static_cast<int>(questions.size())) {
            const auto& q = questions[answered++];
            lastClick = q.frame + 1;
            script += Click(lastClick, std::stoi(q.details[2]), std::stoi(q.details[3]));
            continue;
        }
        const int results = FirstFrame(run, "state", "3");
        if (results < 0) return "no results screen";
        if (resultsClicked) break;
        // The stamp has settled after nine frames; then the click hands over.
        script += Click(results + 12, 360, 270);
        resultsClicked = true;
    }
    auto launches = run.Launches();
    return launches.empty() ? "no launch" : launches.back();
}

TEST(Series, TwoGamesThenTheSeriesEndsOnTheProfile) {
    GameRun run(TESSALY_GAME_DIR);
    std::filesystem::create_directories(run.Path("savedata"));
    PlayerRecord r;
    r.InUse = true;
    r.Name = "Ada";
    r.GameLevel.fill(-1);
    r.GameExtra.fill(-1);
    r.MaxLevel = -1;
    ASSERT_TRUE(WritePlayerRecordFile(run.Path("savedata/savedata0.data"), r, CodePage::Cp1252));

    // Game 6 at level 1, every answer right: 100 booked for the first game.
    const std::string second = PlayGame(run, "00010100" "06000" "08000" "0", 15);
    EXPECT_EQ(second, "00010101" "06100" "08000" "0");
    EXPECT_EQ(run.Lines("result").size(), 15u);
    // Game 8, every question timed out.
    const std::string end = PlayGame(run, second, 0);
    EXPECT_EQ(end, "00010102" "06100" "08000" "0");
    auto results = run.Lines("result");
    ASSERT_EQ(results.size(), 15u);
    for (const auto& t : results) EXPECT_EQ(t.details[0], "-1");

    // The next process ends the series: the title (or, without one, a process that saves on its way out).
    EXPECT_EQ(run.Run({"--frames", "5", end}), 0);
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
    GameRun run(TESSALY_GAME_DIR);
    const std::string script = Click(20, 360, 270);
    const std::string a = run.Path("a.png"), b = run.Path("b.png");
    ASSERT_EQ(run.Run({"--frames", "120", "--shot", "100:" + a, "00000000" "06000" "0"}, script), 0);
    ASSERT_EQ(run.Run({"--frames", "120", "--shot", "100:" + b, "00000000" "06000" "0"}, script), 0);
    const std::string pa = test::ReadBytes(a), pb = test::ReadBytes(b);
    EXPECT_GT(pa.size(), 1000u);
    EXPECT_EQ(pa, pb);
}

}  // namespace
}  // namespace tessaly
