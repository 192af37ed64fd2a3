#include "games/MyGame99.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gfx/Surface.h"
#include "play/Profiles.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"


namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::SceneHarness;
using test::TempFolder;
using Point = MyGame99::Point;

std::vector<std::vector<std::string>> ReadTrace(const std::string& path) {
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

TEST(MyGame99, AgeIsOneYearPerSecondAndAHalfFromFortyToOneHundredThirtySeconds) {
    const std::pair<int, int> cases[] = {
        {0, 20},      {39900, 20},  {40000, 20},  {41499, 20},  {41500, 21},  {59900, 33},
        {100000, 60}, {129900, 79}, {130000, 80}, {130099, 80}, {130100, 80}, {200000, 80},
    };
    for (auto [ms, age] : cases)
        EXPECT_EQ(MyGame99::AgeOf(ms), age) << ms << " ms";
}

TEST(MyGame99, DigitsRollThenRestOnTheAge) {
    for (int age = 20; age <= 80; ++age) {
        for (int firstFrame : {0, 1, 7, 13}) {
            AgeRoll roll;
            roll.Age = age;
            int stoppedAt = -1, stops = 0, lastUnitsChange = -1;
            bool tensLeftZero = false;
            for (int frame = firstFrame; frame < firstFrame + 1000; ++frame) {
                const int t = roll.RollFrames;
                const int units = roll.Digit[1];
                const AgeRoll::StepResult r = roll.Step(frame);
                if (roll.Digit[1] != units && t < 80) lastUnitsChange = t;
                if (roll.Digit[0] != 0) tensLeftZero = true;
                if (tensLeftZero) {
                    ASSERT_NE(roll.Digit[0], 0) << age;  // the tens skip 0
                }
                if (r.JustStopped) {
                    ++stops;
                    stoppedAt = t;
                }
                if (stoppedAt >= 0) {
                    ASSERT_FALSE(r.Changed) << age << " rolled on after stopping";
                }
            }
            ASSERT_EQ(stops, 1) << age;
            EXPECT_TRUE(roll.Stopped);
            EXPECT_EQ(roll.Digit[0] * 10 + roll.Digit[1], age);
            EXPECT_GT(stoppedAt, 150) << age;
            EXPECT_LT(stoppedAt, 400) << age;
            // Even when the units are right from the start they keep rolling almost to frame 80.
            EXPECT_GE(lastUnitsChange, 77) << age;
        }
    }
}

TEST(MyGame99, MarksArePlacedApartInsideTheBoardAndAnewOnEveryCall) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SceneHarness h;
        h.p.rng.Seed(seed);
        auto& g = h.Start<MyGame99>();
        const auto first = g.Target();
        EXPECT_EQ(g.Shown(), first);  // no glide at the start
        g.GetXY();
        EXPECT_NE(g.Target(), first);
        for (const auto& marks : {first, g.Target()}) {
            for (int i = 0; i < MyGame99::kMarks; ++i) {
                ASSERT_GE(marks[i].X, 49);
                ASSERT_LE(marks[i].X, 672);
                ASSERT_GE(marks[i].Y, 173);
                ASSERT_LE(marks[i].Y, 476);
                for (int j = 0; j < i; ++j) {
                    const int dx = marks[i].X - marks[j].X, dy = marks[i].Y - marks[j].Y;
                    ASSERT_GE(dx * dx + dy * dy, 4608) << seed << ": " << i << " and " << j;
                }
            }
        }
    }
}

TEST(MyGame99, GlideStopsUpToSevenPixelsShort) {
    int frames = -1;
    // Already closer than 8 pixels on both axes: it stays.
    EXPECT_EQ(MyGame99::RestPoint({100, 200}, {105, 193}, frames).X, 100);
    EXPECT_EQ(frames, 0);
    const Point far = MyGame99::RestPoint({49, 476}, {672, 173}, frames);
    EXPECT_EQ(far.X, 665);  // truncated eighths leave 7 pixels
    EXPECT_EQ(far.Y, 180);
    EXPECT_EQ(frames, 38);
}

// Plays the 26 marks through the framework: some clicked at once, some after a wait, with clicks
// that must do nothing in between; then the age screen, its rolling and the booking.
TEST(MyGame99, PacksHoldEveryPictureAtItsSizeAndTheFiguresTakeTheirInkFromThePack) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder pack;
        ASSERT_TRUE(test::ExtractGamePack(folder, 99, pack.Path()));
        const std::pair<const char*, std::pair<int, int>> sizes[] = {
            {"char0.bmp", {1248, 48}},   {"char1.bmp", {1248, 48}},   {"ageback.bmp", {720, 540}},
            {"agenum.bmp", {1320, 156}}, {"agecol.bmp", {1320, 156}}, {"tit0.bmp", {360, 60}},
            {"tit1.bmp", {360, 60}},     {"txt0.bmp", {568, 32}},     {"txt1.bmp", {568, 32}}};
        std::map<std::string, CGDISurface> pictures;
        for (const auto& [name, size] : sizes) {
            ASSERT_TRUE(pictures[name].Read(pack / name)) << name;
            EXPECT_EQ(std::pair(pictures[name].Width(), pictures[name].Height()), size) << name;
        }
        // The game lays the pack's ink over the black surface it makes for the figures' colour:
        // every figure shows in a dark ink that is not plain black (but for the light hinge line
        // across its middle).
        SceneHarness h;
        h.p.GameDir = pack.Path();
        h.Start<MyGame99>();
        const CGDISurface& ink = h.p.Surfaces[104 + 3];
        ASSERT_EQ(std::pair(ink.Width(), ink.Height()), std::pair(1320, 156));
        const CGDISurface& mask = pictures["agenum.bmp"];
        for (int d = 0; d < 10; ++d) {
            int inside = 0, dark = 0;
            for (int y = 0; y < 156; ++y) {
                for (int x = 132 * d; x < 132 * d + 132; ++x) {
                    if ((mask.mGDIGetPixel(x, y) >> 5 & 31) != 31) continue;
                    const uint16_t c = ink.mGDIGetPixel(x, y);
                    ASSERT_NE(c, 0) << d << " " << x << "," << y;
                    dark += (c >> 10 & 31) + (c >> 5 & 31) + (c & 31) < 3 * 16;
                    ++inside;
                }
            }
            EXPECT_GT(inside, 1000) << d;
            EXPECT_GT(dark, inside * 9 / 10) << d;
        }
    }
}

TEST(MyGame99, PlayedThroughToTheAgeScreenAndBookedIntoThePlan) {
    TempFolder dir;
    SceneHarness h;
    h.p.ProgramFolder = dir.Path();
    h.p.Options.LaunchLog = dir / "launch.log";
    ASSERT_TRUE(h.p.trace.Open(dir / "trace.txt"));
    test::HandOverShell& shell = h.CatchHandOver();
    h.p.PlanLast = 0;
    h.p.PlanIndex = 0;
    h.p.PlanGames = {99};
    h.p.PlanScores = {7};

    auto& g = h.Start<MyGame99>();
    EXPECT_EQ(h.p.PlayState.LastIndex, 25);
    EXPECT_EQ(h.p.PlayState.TimeLimit, 0);
    EXPECT_EQ(g.Next(), -1);
    h.StartQuestions();

    struct Clicked {
        int frame;
        Point at;
        bool waited;
    };
    std::vector<Clicked> clicks;
    int waitedFrames = 0;
    bool triedDrawnSquare = false;
    for (int q = 0; q < MyGame99::kMarks; ++q) {
        ASSERT_EQ(g.Next(), q);
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        ASSERT_TRUE(h.p.InputOpen);
        const bool wait = q % 3 != 0;
        if (wait) {
            h.Frames(80);
            waitedFrames += 80;
        }
        const Point at = g.Shown()[q];
        if (q == 4) {
            // Another mark, and the right mark with the right button: nothing happens.
            const Point other = g.Shown()[q + 1];
            h.Click(other.X, other.Y);
            h.Click(at.X, at.Y, 2);
            EXPECT_TRUE(h.p.InputOpen);
            EXPECT_EQ(g.Next(), q);
        }
        const Point target = g.Target()[q];
        if (wait && !triedDrawnSquare && target.X != at.X) {
            // Inside the target's square but on the edge of the drawn one: a miss.
            triedDrawnSquare = true;
            h.Click(at.X + (target.X > at.X ? 24 : -24), at.Y);
            EXPECT_TRUE(h.p.InputOpen);
        }
        h.Click(at.X, at.Y);
        ASSERT_FALSE(h.p.InputOpen) << q;
        clicks.push_back({h.p.FrameCount + 1, at, wait});
        if (q < MyGame99::kMarks - 1) h.Frames(21);
    }
    EXPECT_TRUE(triedDrawnSquare);

    // The time between the questions does not count: only the waits before the clicks.
    EXPECT_EQ(h.p.PlayTimer.TotalTime, waitedFrames * 50);
    const int age = MyGame99::AgeOf(waitedFrames * 50);
    EXPECT_EQ(age, 38);  // 17 waits of 4 s: 68 s
    EXPECT_EQ(g.Roll().Age, age);
    h.Frames(20);
    EXPECT_EQ(h.p.SceneState, 2);
    h.Frame();
    EXPECT_EQ(h.p.SceneState, 4);
    EXPECT_EQ(h.p.PlayState.ResultCount, 26);

    // No way out before the digits stop.
    int rolled = 0;
    while (!g.Roll().Stopped && rolled < 1000) {
        h.Click(360, 300);
        ASSERT_EQ(shell.Launches, 0);
        h.Frame();
        ++rolled;
    }
    EXPECT_GE(rolled, 151);
    EXPECT_EQ(g.Roll().Digit[0] * 10 + g.Roll().Digit[1], age);
    EXPECT_EQ(h.p.PlanIndex, 0);

    h.Click(100, 500, 2);
    EXPECT_EQ(h.p.PlanScores[0], age);  // replaced, not added to the 7
    EXPECT_EQ(h.p.PlanIndex, 1);
    EXPECT_EQ(shell.Launches, 1);
    EXPECT_EQ(shell.Closes, 1);
    EXPECT_EQ(test::ReadBytes(dir / "launch.log"), "00000001990380\n");

    // The trace says where each mark is to be clicked: at once where it is drawn, later where it
    // comes to rest.
    h.p.trace.Close();
    std::map<int, std::vector<std::string>> now, rest;
    bool ageLine = false;
    for (const auto& w : ReadTrace(dir / "trace.txt")) {
        if (w.size() >= 6 && w[1] == "question" && w[3] == "click") now[std::stoi(w[2])] = w;
        if (w.size() >= 7 && w[1] == "question" && w[3] == "rest") rest[std::stoi(w[2])] = w;
        if (w.size() == 3 && w[1] == "age") ageLine = w[2] == std::to_string(age);
    }
    EXPECT_TRUE(ageLine);
    for (int q = 0; q < MyGame99::kMarks; ++q) {
        ASSERT_TRUE(now.count(q) && rest.count(q)) << q;
        const Clicked& c = clicks[q];
        if (c.waited) {
            EXPECT_EQ(std::stoi(rest[q][4]), c.at.X) << q;
            EXPECT_EQ(std::stoi(rest[q][5]), c.at.Y) << q;
            EXPECT_LE(std::stoi(rest[q][6]), c.frame) << q;
        } else {
            EXPECT_EQ(std::stoi(now[q][0]) + 1, c.frame) << q;
            EXPECT_EQ(std::stoi(now[q][4]), c.at.X) << q;
            EXPECT_EQ(std::stoi(now[q][5]), c.at.Y) << q;
        }
    }
}

// ---------------------------------------------------------------- the real program, headless

struct ProgramRun {
    int status = -1;
    std::vector<std::vector<std::string>> trace;
};

class AgeTestProgram : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(run_.Path("savedata"));
        PlayerRecord r;
        r.InUse = true;
        r.Name = "Ada";
        r.GameLevel.fill(-1);
        r.GameExtra.fill(-1);
        ASSERT_TRUE(WritePlayerRecordFile(run_.Path("savedata/savedata0.data"), r, CodePage::Cp1252));
    }

    ProgramRun Start(const std::vector<std::string>& script, int frames, const std::string& plan) {
        std::string input;
        for (const auto& line : script) input += line + "\n";
        ProgramRun run;
        run.status = run_.Run(1, frames, input, plan);
        for (const auto& e : run_.Trace()) {
            std::vector<std::string> words = {std::to_string(e.Frame), e.Word};
            words.insert(words.end(), e.Details.begin(), e.Details.end());
            run.trace.push_back(std::move(words));
        }
        return run;
    }

    static void AddClick(std::vector<std::string>& script, int frame, int x, int y) {
        const std::string f = std::to_string(frame);
        script.push_back(f + " move " + std::to_string(x) + " " + std::to_string(y));
        script.push_back(f + " down 1");
        script.push_back(f + " up 1");
    }

    test::HeadlessRun run_{TESSALY_GAME_DIR, test::HeadlessRun::Copy::Once};
};

// A bot that knows nothing of the game but its trace: it replays what it has learnt, reads the
// next question's line, and adds its click. Even marks are clicked at once where they are drawn,
// odd ones six seconds later where they have come to rest.
TEST_F(AgeTestProgram, BotPlaysFromTheTraceAndTheNextProcessStoresTheAge) {
    const std::string plan = "00000000990000";
    std::vector<std::string> script;
    AddClick(script, 30, 360, 270);  // the explanation picture
    int lastFrame = 30;
    for (int q = 0; q < 26; ++q) {
        ProgramRun run = Start(script, lastFrame + 120, plan);
        ASSERT_EQ(run.status, 0);
        std::vector<std::string> now, rest;
        for (const auto& w : run.trace) {
            if (w.size() >= 6 && w[1] == "question" && w[2] == std::to_string(q))
                (w[3] == "click" ? now : rest) = w;
        }
        ASSERT_EQ(now.size(), 6u) << "question " << q;
        ASSERT_EQ(rest.size(), 7u) << "question " << q;
        const int start = std::stoi(now[0]);
        if (q % 2 == 0) {
            lastFrame = start + 1;
            AddClick(script, lastFrame, std::stoi(now[4]), std::stoi(now[5]));
        } else {
            lastFrame = start + 120;
            ASSERT_LE(std::stoi(rest[6]), lastFrame);
            AddClick(script, lastFrame, std::stoi(rest[4]), std::stoi(rest[5]));
        }
    }

    // To the age screen: the digits stop with the "age" line, and only then does a click hand over.
    ProgramRun run = Start(script, lastFrame + 600, plan);
    ASSERT_EQ(run.status, 0);
    int ageFrame = -1, ageScreen = -1;
    for (const auto& w : run.trace) {
        if (w[1] == "age") ageFrame = std::stoi(w[0]);
        if (w[1] == "state" && w.size() == 3 && w[2] == "4") ageScreen = std::stoi(w[0]);
        ASSERT_NE(w[1], "launch");
    }
    ASSERT_GT(ageScreen, lastFrame);
    ASSERT_GT(ageFrame, ageScreen + 150);
    AddClick(script, ageFrame - 1, 360, 300);  // still rolling: ignored
    AddClick(script, ageFrame + 1, 200, 480);
    run = Start(script, ageFrame + 100, plan);
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> tail;
    for (const auto& w : run.trace) {
        if (w[1] == "age" || w[1] == "launch" || w[1] == "exit")
            tail.push_back(w[0] + " " + w[1] + (w.size() > 2 ? " " + w[2] : ""));
    }
    // 13 clicks 1 ms after their question started (the pump runs every virtual millisecond) and 13
    // after 119 frames and 1 ms: 13 x 1 + 13 x 5951 = 77376 ms, 773 tenths: 20 + 373 \ 15 = 44.
    const std::string f = std::to_string(ageFrame);
    EXPECT_EQ(tail, (std::vector<std::string>{f + " age 44", f + " launch 00000001990440", f + " exit"}));
    EXPECT_EQ(test::ReadBytes(run_.LaunchFile()), "00000001990440\n");

    // The next process finds the series over, keeps the age in the profile and saves on its way out.
    std::optional<PlayerRecord> before =
        ReadPlayerRecordFile(run_.Path("savedata/savedata0.data"), CodePage::Cp1252);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->GameLevel[99], -1);
    run = Start({}, 40, "00000001990440");
    ASSERT_EQ(run.status, 0);
    std::optional<PlayerRecord> after =
        ReadPlayerRecordFile(run_.Path("savedata/savedata0.data"), CodePage::Cp1252);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Name, "Ada");
    EXPECT_EQ(after->GameLevel[99], 44);
    EXPECT_EQ(after->SeriesCount, 1);
}

}  // namespace
}  // namespace tessaly
