// The history the real program keeps: a practice and a series played headless from the trace, each
// answer scripted at a known frame, leave one record per game whose score, results and answer times
// match what was played.
#include <gtest/gtest.h>

#include <filesystem>

#include "play/ChoiceGrid.h"
#include "play/History.h"
#include "play/Profiles.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

using test::HeadlessRun;

constexpr int kFrameMs = 50;

// How a question is answered: 'R' at the right choice, 'W' at another one, both `delay` frames after
// its trace line; 'T' not at all (it times out); 'L' the player leaves the game instead. With a
// pause, the stop question is open for that many frames from six frames after the line, then No.
struct Answer {
    char kind;
    int delay = 0;
    int pause = 0;
};

constexpr int kPauseFrom = 6;

struct Played {
    std::string launched;         // the next process's command line
    std::vector<int> questionAt;  // the frame of each question's trace line
    std::vector<int> clickAt;     // the frame of its answer or its time-out, -1 for none
};

// Plays one game process of games 6 or 8 (four choices in the shared grid) as `answers` says, each
// replay reaching one question further, then clicks the results away.
Played PlayGame(HeadlessRun& run, const std::string& plan, const std::vector<Answer>& answers) {
    Played out;
    std::string script = HeadlessRun::Click(20, 360, 270);
    int last = 20;
    const ChoiceGrid grid;
    bool left = false;
    for (size_t q = 0; q < answers.size() && !left; ++q) {
        EXPECT_EQ(run.Run(1, last + 200, script, plan), 0);
        const auto lines = run.Lines("question");
        if (q >= lines.size()) {
            ADD_FAILURE() << "question " << q << " never came";
            return out;
        }
        const auto& line = lines[q];
        out.questionAt.push_back(line.Frame);
        const Answer& a = answers[q];
        const int frame = line.Frame + a.delay;
        out.clickAt.push_back(a.kind == 'R' || a.kind == 'W' ? frame : -1);
        if (a.pause > 0) {
            const int esc = line.Frame + kPauseFrom;
            script += std::to_string(esc) + " key esc\n" + std::to_string(esc + a.pause) + " key esc\n";
        }
        if (a.kind == 'T') {
            last = line.Frame + 140;  // the time-out and the next question come within this
            continue;
        }
        if (a.kind == 'L') {
            script += std::to_string(frame) + " key esc\n" + std::to_string(frame + 2) + " key enter\n";
            left = true;
            last = frame + 2;
            break;
        }
        std::pair<int, int> at{std::stoi(line.Details[2]), std::stoi(line.Details[3])};
        if (a.kind == 'W') {
            for (int i = 0; i < 4; ++i) {
                if (grid.Centre(i) != at) {
                    at = grid.Centre(i);
                    break;
                }
            }
        }
        script += HeadlessRun::Click(frame, at.first, at.second);
        last = frame;
    }
    if (!left) {
        EXPECT_EQ(run.Run(1, last + 200, script, plan), 0);
        int results = -1;
        for (const auto& t : run.Lines("state")) {
            if (t.Details == std::vector<std::string>{"3"} && results < 0) results = t.Frame;
        }
        if (results < 0) {
            ADD_FAILURE() << "no results screen";
            return out;
        }
        script += HeadlessRun::Click(results + 12, 360, 270);
        last = results + 12;
    }
    EXPECT_EQ(run.Run(1, last + 40, script, plan), 0);
    // A time-out's moment is the frame that found it.
    for (const auto& t : run.Lines("timeout")) {
        const size_t q = std::stoul(t.Details.at(0));
        if (q < out.clickAt.size() && answers[q].kind == 'T') out.clickAt[q] = t.Frame;
    }
    const auto launches = run.LaunchLog();
    out.launched = launches.empty() ? "" : launches.back();
    return out;
}

// The record's results and answer times against the script: an answer scripted in frame F (or a
// time-out found in frame F) to a question begun in frame Q comes before frame F is composed, and
// the question was first presented after frame Q + 1 was composed, 50 ms a frame; the frames the
// stop question was open do not count.
void ExpectAnswers(const HistoryRecord& r, const std::vector<Answer>& answers, const Played& played) {
    size_t answered = 0;
    while (answered < answers.size() && answers[answered].kind != 'L')
        ++answered;
    ASSERT_EQ(r.Answers.size(), answered);
    for (size_t i = 0; i < answered; ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        EXPECT_EQ(r.Answers[i].Result, answers[i].kind);
        ASSERT_GE(played.clickAt[i], 0);
        const int expected = (played.clickAt[i] - played.questionAt[i] - 2 - answers[i].pause) * kFrameMs;
        EXPECT_NEAR(r.Answers[i].Ms, expected, kFrameMs);
    }
}

TEST(History, APracticeLeavesOneRecordWithItsAnswers) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    ASSERT_TRUE(run.AddProfile(0, "Ada"));
    // Answer times from a tenth of a second to two seconds, a wrong one and a time-out among them,
    // and one answered after the stop question was open for five seconds.
    const std::vector<Answer> answers = {{'R', 4}, {'R', 9},  {'W', 6},  {'R', 42}, {'T'},
                                         {'R', 3}, {'R', 25}, {'W', 13}, {'R', 5},  {'R', 17 + 100, 100}};
    const Played played = PlayGame(run,
                                   "00000000"
                                   "06000"
                                   "0",
                                   answers);
    EXPECT_EQ(played.launched,
              "00000001"
              "06070"
              "0");

    const auto records = ReadHistoryFile(run.Path("savedata/history0.csv"));
    ASSERT_EQ(records.size(), 1u);
    const HistoryRecord& r = records[0];
    EXPECT_EQ(r.Edition, "latin");
    EXPECT_EQ(r.Game, 6);
    EXPECT_EQ(r.Category, 0);
    EXPECT_FALSE(r.Name.empty());
    EXPECT_EQ(r.Level, 0);
    EXPECT_FALSE(r.Series);
    EXPECT_EQ(r.Questions, 10);
    EXPECT_EQ(r.Right, 7);
    EXPECT_EQ(r.Score, 70);
    EXPECT_EQ(r.Age, -1);
    EXPECT_TRUE(r.Finished);
    EXPECT_FALSE(r.SeriesResult);
    ExpectAnswers(r, answers, played);
    // The file itself: the header, then the line.
    const std::string text = test::ReadBytes(run.Path("savedata/history0.csv"));
    EXPECT_EQ(text, std::string(kHistoryHeader) + "\n" + EncodeHistoryLine(r) + "\n");
}

TEST(History, ASeriesRecordsEachGameAndTheLastCarriesTheSeriesResult) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    ASSERT_TRUE(run.AddProfile(0, "Ada"));
    // Level 1: fifteen questions each. The first game right throughout, the second
    // left after two answers, which ends the series.
    std::vector<Answer> first(15, Answer{'R', 5});
    first[3] = {'R', 31};
    const Played one = PlayGame(run,
                                "00010100"
                                "06000"
                                "08000"
                                "0",
                                first);
    ASSERT_EQ(one.launched,
              "00010101"
              "06100"
              "08000"
              "0");
    const std::vector<Answer> second = {{'R', 8}, {'W', 4}, {'L', 6}};
    const Played two = PlayGame(run, one.launched, second);
    // 1 of 15 right: 7 % booked as the series ends.
    ASSERT_EQ(two.launched,
              "00010102"
              "06100"
              "08007"
              "0");

    const auto records = ReadHistoryFile(run.Path("savedata/history0.csv"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Game, 6);
    EXPECT_TRUE(records[0].Series);
    EXPECT_EQ(records[0].Position, 1);
    EXPECT_EQ(records[0].PlanGames, 2);
    EXPECT_EQ(records[0].Level, 1);
    EXPECT_EQ(records[0].Score, 100);
    EXPECT_EQ(records[0].Right, 15);
    EXPECT_TRUE(records[0].Finished);
    EXPECT_FALSE(records[0].SeriesResult);
    ExpectAnswers(records[0], first, one);

    EXPECT_EQ(records[1].Game, 8);
    EXPECT_EQ(records[1].Position, 2);
    EXPECT_EQ(records[1].Questions, 15);
    EXPECT_EQ(records[1].Right, 1);
    EXPECT_EQ(records[1].Score, 7);
    EXPECT_FALSE(records[1].Finished);
    ExpectAnswers(records[1], second, two);
    // Both are calculation games: the later one's kept score (two thirds of 7) is the category's.
    ASSERT_TRUE(records[1].SeriesResult);
    EXPECT_EQ(*records[1].SeriesResult, (std::array<int, 5>{4, 0, 0, 0, 0}));

    // The title that ends the series books the same on the profile.
    ASSERT_EQ(run.Run(1, 5, "", two.launched), 0);
    const auto saved = ReadPlayerRecordFile(run.Path("savedata/savedata0.data"), CodePage::Cp1252);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CategoryBest[0], 66);
    EXPECT_EQ(saved->SeriesCount, 1);
}

}  // namespace
}  // namespace tessaly
