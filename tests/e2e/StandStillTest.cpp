// A game stands still while its stop question is open. The real program plays a series game twice
// from its own trace, once straight and once with Esc pressed in the second question, the box left
// open for thirty seconds of frames and then answered No: while the box is open nothing is booked,
// timed out, asked or sounded and the picture stays; the game's clock and the question's time left
// read the same when it closes; the paused question times out exactly the pause later; the series
// goes on with the same score.
#include <gtest/gtest.h>

#include <optional>

#include "app/LangText.h"
#include "core/Program.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

using test::HeadlessRun;
using test::TraceEntry;

constexpr int kPauseFrames = 600;  // thirty seconds

struct GameCase {
    const char* plan;  // a series of two at level 0: the game, then game 8
    uint64_t seed;
};

void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.plan << " seed " << c.seed;
}

std::optional<TraceEntry> Find(const std::vector<TraceEntry>& trace, const std::string& word, int index) {
    for (const TraceEntry& e : trace) {
        if (e.Word == word && !e.Details.empty() && e.Details[0] == std::to_string(index)) return e;
    }
    return std::nullopt;
}

std::optional<TraceEntry> First(const std::vector<TraceEntry>& trace, const std::string& word) {
    for (const TraceEntry& e : trace) {
        if (e.Word == word) return e;
    }
    return std::nullopt;
}

// The script that answers a question right from its trace line: the points to click in turn, or
// the shots (frames after the line, and the aim) of game 15.
std::string Answer(const TraceEntry& line) {
    std::string script;
    if (line.Details.size() < 2) return script;
    const bool aimed = line.Details[1] == "aim";
    const size_t step = aimed ? 3 : 2;
    for (size_t k = 2; k + step - 1 < line.Details.size(); k += step) {
        const int n = static_cast<int>((k - 2) / step);
        if (aimed) {
            script += HeadlessRun::Click(line.Frame + std::stoi(line.Details[k]),
                                         std::stoi(line.Details[k + 1]), std::stoi(line.Details[k + 2]));
        } else {
            script += HeadlessRun::Click(line.Frame + 1 + 2 * n, std::stoi(line.Details[k]),
                                         std::stoi(line.Details[k + 1]));
        }
    }
    return script;
}

struct Played {
    std::vector<TraceEntry> trace;
    std::string handedOver;
    int esc = -1;  // the frame the box opened in
};

// Question 0 answered right, question 1 left to time out (with the pause in it when asked for),
// question 2 answered right, the rest timed out, then the results clicked away.
Played Play(const GameCase& c, bool pause, const std::vector<std::string>& extra = {}) {
    Played out;
    HeadlessRun run(TESSALY_GAME_DIR);
    std::string script = HeadlessRun::Click(25, 360, 300);
    EXPECT_EQ(run.Run(c.seed, 600, script, c.plan), 0);
    const std::optional<TraceEntry> q0 = Find(run.Trace(), "question", 0);
    if (!q0) {
        ADD_FAILURE() << "question 0 never came";
        return out;
    }
    script += Answer(*q0);
    EXPECT_EQ(run.Run(c.seed, q0->Frame + 600, script, c.plan), 0);
    const std::optional<TraceEntry> booked = First(run.Trace(), "result");
    if (!booked) {
        ADD_FAILURE() << "question 0 was not booked";
        return out;
    }
    // A second into question 1 (game 17 is then in the middle of its tune).
    out.esc = booked->Frame + 20;
    if (pause) {
        script += std::to_string(out.esc) + " key esc\n";
        script += std::to_string(out.esc + kPauseFrames) + " key esc\n";  // No
    }
    EXPECT_EQ(run.Run(c.seed, out.esc + kPauseFrames + 1500, script, c.plan), 0);
    const std::optional<TraceEntry> q2 = Find(run.Trace(), "question", 2);
    if (!q2) {
        ADD_FAILURE() << "question 2 never came";
        return out;
    }
    script += Answer(*q2);
    EXPECT_EQ(run.Run(c.seed, q2->Frame + 4500, script, c.plan), 0);
    int results = -1;
    for (const auto& e : run.Trace()) {
        if (e.Word == "state" && e.Details == std::vector<std::string>{"3"}) results = e.Frame;
    }
    if (results < 0) {
        ADD_FAILURE() << "no results screen";
        return out;
    }
    script += HeadlessRun::Click(results + 12, 360, 300);
    EXPECT_EQ(run.Run(c.seed, results + 60, script, c.plan, extra), 0);
    out.trace = run.Trace();
    const auto launched = run.LaunchLog();
    if (!launched.empty()) out.handedOver = launched.back();
    return out;
}

std::vector<std::string> Results(const std::vector<TraceEntry>& trace) {
    std::vector<std::string> values;
    for (const TraceEntry& e : trace) {
        if (e.Word == "result") values.push_back(e.Details.at(0));
    }
    return values;
}

class StandStill : public ::testing::TestWithParam<GameCase> {};

TEST_P(StandStill, TheStopQuestionHoldsTheGameAndNoResumesItWithTheTimeItHad) {
    const GameCase& c = GetParam();
    const Played straight = Play(c, false);
    ASSERT_FALSE(straight.handedOver.empty());
    const int esc = straight.esc, no = esc + kPauseFrames;

    test::TempFolder shots;
    const std::string early = shots / "early.png", late = shots / "late.png";
    const Played paused = Play(
        c, true,
        {"--shot", std::to_string(esc + 20) + ":" + early, "--shot", std::to_string(no - 10) + ":" + late});
    ASSERT_EQ(paused.esc, esc);

    // The box opened with the series' question and closed again.
    Program p;
    p.ProgramFolder = TESSALY_GAME_DIR "/";
    LoadLangText(p);
    const std::optional<TraceEntry> box = First(paused.trace, "msgbox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Frame, esc - 1);
    EXPECT_EQ(box->Text(), p.LangText[21]);

    // Nothing of the game happened while it was open.
    for (const TraceEntry& e : paused.trace) {
        if (e.Frame < esc || e.Frame >= no) continue;
        for (const char* word : {"result", "timeout", "question", "sound", "hit", "planes", "state"})
            EXPECT_NE(e.Word, word) << "frame " << e.Frame;
    }
    // Its clock stood still: the same reading and the same time left when the box closed.
    const std::optional<TraceEntry> held = First(paused.trace, "pause");
    const std::optional<TraceEntry> resumed = First(paused.trace, "resume");
    ASSERT_TRUE(held);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(held->Frame, esc - 1);
    EXPECT_EQ(resumed->Frame, no - 1);
    EXPECT_EQ(held->Details, resumed->Details);
    // Nothing moved on screen either.
    const std::string earlyPicture = test::ReadBytes(early);
    EXPECT_GT(earlyPicture.size(), 1000u);
    EXPECT_EQ(earlyPicture, test::ReadBytes(late));

    // The paused question timed out exactly the pause later, as if the box had never been open.
    const std::optional<TraceEntry> straightOut = Find(straight.trace, "timeout", 1);
    const std::optional<TraceEntry> pausedOut = Find(paused.trace, "timeout", 1);
    ASSERT_TRUE(straightOut);
    ASSERT_TRUE(pausedOut);
    EXPECT_EQ(pausedOut->Frame, straightOut->Frame + kPauseFrames);

    // The same answers booked, and the series goes on with the same score.
    EXPECT_EQ(Results(paused.trace), Results(straight.trace));
    EXPECT_EQ(Results(paused.trace).at(2), "1");
    EXPECT_EQ(paused.handedOver, straight.handedOver);
}

TEST(StopQuestion, AGamePlayedAloneAsksOfTheGameAndASeriesGameOfTheSeries) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        Program p;
        p.ProgramFolder = std::string(folder) + "/";
        LoadLangText(p);
        // Game 6 alone, and first of two.
        for (auto [plan, entry] :
             {std::pair{"00000000060000", kTextStopPractice}, std::pair{"00000100060000800000", 21}}) {
            SCOPED_TRACE(std::string(folder) + " " + plan);
            HeadlessRun run(folder);
            ASSERT_EQ(run.Run(1, 40, "30 key esc\n", plan), 0);
            const std::optional<TraceEntry> box = First(run.Trace(), "msgbox");
            ASSERT_TRUE(box);
            EXPECT_EQ(box->Text(), p.LangText[entry]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, StandStill,
                         ::testing::Values(GameCase{"00000100060000800000", 3},
                                           GameCase{"00000100150000800000", 5},
                                           GameCase{"00000100170000800000", 17}),
                         [](const auto& info) { return "Game" + std::string(info.param.plan).substr(8, 2); });

}  // namespace
}  // namespace tessaly
