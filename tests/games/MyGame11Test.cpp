#include "games/MyGame11.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "config/Unzip.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;

constexpr int kTile = MyGame11::kTileSize;
constexpr int kSmallStrip = 168;  // width of the 54 % countdown strip the interface pictures give

// Where tiles may stand: the full width between the header band (its shadow ends at y 64) and the
// footer band from y 508, and never under the answer panel at (6, 196), 200 x 180.
struct Box {
    int Left, Top, Right, Bottom;  // right and bottom exclusive
    bool Overlaps(const Box& o) const {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
};
constexpr Box kPanel{6, 196, 206, 376};
Box TileBox(int x, int y) {
    return {x, y, x + kTile, y + kTile};
}
bool OnBoard(const Box& b) {
    return b.Left >= 0 && b.Right <= 720 && b.Top >= 64 && b.Bottom <= 508;
}

std::string LittleEndian(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((u >> (8 * k)) & 0xFF);
    }
    return bytes;
}

// A scene harness with the game's pack from the built program folder unpacked as its GameDir, and
// the small countdown strip present, as the loader leaves them.
class Game11 {
public:
    explicit Game11(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        CGUnzipFiles unzip(h.p);
        unzip.HonorDirectories(false);
        unzip.Unzip(programFolder + "/pic/game11.zip", pack.Path());
        h.p.GameDir = pack.Path();
        h.p.Surfaces[0].Create(kSmallStrip, 3 * kSmallStrip);
    }
    MyGame11& Start() { return h.Start<MyGame11>(); }

    // Frames until the tiles are face down and take clicks; how many it took.
    int WaitForInput(const MyGame11& g) {
        int n = 0;
        while (!(h.p.InputOpen && g.AllCovered()) && n < 400)
            h.Frame(), ++n;
        return n;
    }
    void AnswerRight(const MyGame11& g) {
        for (auto [x, y] : g.RightClicks())
            h.Click(x, y);
    }
    // The largest number first: wrong whenever two or more tiles are in play.
    void AnswerWrong(const MyGame11& g) {
        auto [x, y] = g.RightClicks().back();
        h.Click(x, y);
    }

    TempFolder pack;
    SceneHarness h;
};

TEST(MyGame11, QuestionRunsCountdownThenThreeSecondsOfNumbersThenOpensInput) {
    Game11 t(0);
    auto& g = t.Start();
    EXPECT_EQ(t.h.p.PlayState.TimeLimit, 30000);
    t.h.StartQuestions();
    ASSERT_EQ(g.TileMax(), 3);
    EXPECT_FALSE(t.h.p.InputOpen);

    // One phase per frame: the square for two, the square for one, the numbers, the covered board.
    enum Phase { kTwo, kOne, kNumbers, kCovered, kOther };
    std::vector<Phase> phases;
    const auto [x0, y0] = g.RightClicks().front();
    int wantedWhileShown = -1;
    int32_t clockAtOpen = -1;
    for (int f = 0; f < 110; ++f) {
        t.h.Frame();
        const int row = g.CountdownRow();
        Phase ph = kOther;
        if (row == kSmallStrip + 1 && g.AllCovered()) ph = kTwo;
        if (row == 1 && g.AllCovered()) ph = kOne;
        if (row == 0 && g.AllUncovered() && !t.h.p.InputOpen) ph = kNumbers;
        if (row == 0 && g.AllCovered() && t.h.p.InputOpen) ph = kCovered;
        phases.push_back(ph);
        if (ph == kCovered && clockAtOpen < 0) {
            clockAtOpen = static_cast<int32_t>(t.h.p.clock->TickMs()) - t.h.p.PlayTimer.QuestionStart;
        }
        if (ph == kNumbers && wantedWhileShown < 0) {
            // Clicks and moves before input opens change nothing.
            t.h.Click(x0, y0);
            wantedWhileShown = t.h.p.CursorWanted;
            EXPECT_TRUE(g.AllUncovered());
            EXPECT_EQ(t.h.p.MarkState, 0);
        }
    }
    EXPECT_EQ(wantedWhileShown, 0);
    // Collapse into runs.
    std::vector<std::pair<Phase, int>> runs;
    for (Phase ph : phases) {
        if (runs.empty() || runs.back().first != ph) runs.push_back({ph, 0});
        runs.back().second += 1;
    }
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], std::make_pair(kTwo, 20));
    EXPECT_EQ(runs[1], std::make_pair(kOne, 20));
    EXPECT_EQ(runs[2], std::make_pair(kNumbers, 60));
    EXPECT_EQ(runs.back().first, kCovered);

    // The clock starts with input (its event may fire a frame earlier, by the slot it found free).
    EXPECT_GE(clockAtOpen, 0);
    EXPECT_LE(clockAtOpen, 50);
    // Over a covered tile the hand cursor and the highlight.
    t.h.p.MouseX = x0, t.h.p.MouseY = y0;
    int state = 2, x = x0, y = y0;
    int16_t button = 0;
    g.MouseMove(state, button, x, y);
    EXPECT_EQ(t.h.p.CursorWanted, 1);
    EXPECT_GE(g.HoverTile(), 0);
}

TEST(MyGame11, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game11 t(0);
    auto& g = t.Start();
    t.h.StartQuestions();
    PlayStateType& s = t.h.p.PlayState;

    // Right: every step but the last keeps input open; clicking a turned tile again changes nothing.
    t.WaitForInput(g);
    auto clicks = g.RightClicks();
    for (size_t i = 0; i + 1 < clicks.size(); ++i)
        t.h.Click(clicks[i].first, clicks[i].second);
    t.h.Click(clicks[0].first, clicks[0].second);
    t.h.Click(3, 3);  // between tiles: nothing
    EXPECT_TRUE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, 0);
    t.h.Click(clicks.back().first, clicks.back().second);
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, 1);
    t.h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    t.h.Frames(10);  // the next question, one second after the answer
    EXPECT_EQ(g.TileMax(), 4);

    // Wrong: the largest first. All tiles turn face up at once so the player sees the order.
    t.WaitForInput(g);
    t.AnswerWrong(g);
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, -1);
    t.h.Frame();
    EXPECT_TRUE(g.AllUncovered());
    t.h.Frames(9);
    EXPECT_EQ(s.ResultCount, 1);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    t.h.Frames(10);
    EXPECT_EQ(g.TileMax(), 3);

    // Time-out: 30 s after the clock started, then "wrong" half a second later, exactly once.
    t.WaitForInput(g);
    t.h.ExpectTimeOutBooksWrong(30000);
    t.h.Frames(40);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_EQ(g.TileMax(), 3);  // the floor holds after a wrong answer with four tiles
}

TEST(MyGame11, TileCountFollowsTheAnswersWithinTheLevelsBounds) {
    struct Case {
        int Level;
        std::string Answers;     // R right, W wrong, one per question
        std::vector<int> Tiles;  // tiles of each question, one more than the answers
    };
    const Case cases[] = {
        {0, "RRRRRRR", {4, 5, 6, 7, 8, 9, 10, 10}},  {0, "WR", {4, 4, 5}},
        {1, "RRRRRRR", {5, 6, 7, 8, 9, 10, 11, 11}}, {2, "RRRRRRR", {6, 7, 8, 9, 10, 11, 12, 12}},
        {2, "RWWWWW", {6, 7, 6, 5, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        Game11 t(c.Level);
        auto& g = t.Start();
        t.h.StartQuestions();
        std::vector<int> tiles;
        for (char a : c.Answers) {
            t.WaitForInput(g);
            tiles.push_back(g.TileMax() + 1);
            if (a == 'R') {
                t.AnswerRight(g);
            } else {
                t.AnswerWrong(g);
            }
            t.h.Frames(21);
        }
        tiles.push_back(g.TileMax() + 1);
        EXPECT_EQ(tiles, c.Tiles) << "level " << c.Level << " " << c.Answers;
    }
}

TEST(MyGame11, QuestionsKeepTheirRulesOverManySeeds) {
    std::map<int, std::set<int>> smallestAt;  // per tile count: the places that held the smallest number
    for (int level = 0; level <= 2; ++level) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Game11 t(level);
            t.h.p.rng.Seed(seed);
            auto& g = t.Start();
            std::mt19937 answers(static_cast<uint32_t>(seed * 3 + level));
            PlayStateType& s = t.h.p.PlayState;
            int expected = level + 3;
            for (int q = 0; q < 40; ++q) {
                if (q > 0) {
                    const bool right = answers() % 3 != 0;
                    s.Results[s.ResultCount] = right ? 1 : -1;
                    s.ResultCount += 1;
                    expected = right ? std::min(expected + 1, level + 9) : std::max(expected - 1, 3);
                }
                ClearEventTable(t.h.p);
                g.RubricInit();
                ASSERT_EQ(g.TileMax(), expected);
                std::set<int> values;
                for (int i = 0; i <= g.TileMax(); ++i) {
                    const auto& tile = g.NumberTiles()[i];
                    ASSERT_TRUE(tile.Covered);
                    ASSERT_GE(tile.Value, 0);
                    ASSERT_LE(tile.Value, 11);
                    values.insert(tile.Value);
                    const int entry = (g.TileMax() - 3) * 12 + i;
                    ASSERT_EQ(tile.X, g.LayoutX()[entry]);
                    ASSERT_EQ(tile.Y, g.LayoutY()[entry]);
                    const Box b = TileBox(tile.X, tile.Y);
                    ASSERT_TRUE(OnBoard(b)) << tile.X << "," << tile.Y;
                    ASSERT_FALSE(b.Overlaps(kPanel)) << tile.X << "," << tile.Y;
                    for (int j = 0; j < i; ++j) {
                        const auto& o = g.NumberTiles()[j];
                        ASSERT_FALSE(b.Overlaps(TileBox(o.X, o.Y))) << i << " " << j;
                    }
                }
                ASSERT_EQ(values.size(), static_cast<size_t>(g.TileMax() + 1));  // distinct
                // The clicks go to the tiles in rising order of their numbers.
                auto clicks = g.RightClicks();
                ASSERT_EQ(clicks.size(), values.size());
                auto v = values.begin();
                for (auto [x, y] : clicks) {
                    bool hit = false;
                    for (int i = 0; i <= g.TileMax(); ++i) {
                        const auto& tile = g.NumberTiles()[i];
                        if (tile.Value == *v && tile.X < x && x < tile.X + kTile && tile.Y < y &&
                            y < tile.Y + kTile) {
                            hit = true;
                            if (v == values.begin()) smallestAt[g.TileMax()].insert(i);
                        }
                    }
                    ASSERT_TRUE(hit);
                    ++v;
                }
            }
        }
    }
    // Numbers are spread over the places: the smallest turns up at every place of every layout.
    for (const auto& [tileMax, places] : smallestAt)
        EXPECT_EQ(places.size(), size_t(tileMax + 1)) << tileMax;
    EXPECT_EQ(smallestAt.size(), 9u);  // every layout was reached
}

TEST(MyGame11, PacksOfBothEditionsHoldNineLayoutsInsideTheBoard) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        Game11 t(0, folder);
        MyGame11::Layout xs{}, ys{};
        ASSERT_TRUE(MyGame11::ReadGameDate(t.h.p.GameDir + "GameDate.cfg", xs, ys)) << folder;
        EXPECT_EQ(test::ReadBytes(t.h.p.GameDir + "GameDate.cfg").size(), 864u);
        for (int n = 3; n <= 11; ++n) {
            for (int i = 0; i <= n; ++i) {
                const Box b = TileBox(xs[(n - 3) * 12 + i], ys[(n - 3) * 12 + i]);
                EXPECT_TRUE(OnBoard(b)) << n << " " << i;
                EXPECT_FALSE(b.Overlaps(kPanel)) << n << " " << i;
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(b.Overlaps(TileBox(xs[(n - 3) * 12 + j], ys[(n - 3) * 12 + j]))) << n;
            }
        }
    }
}

TEST(MyGame11, GameDateReadsFieldByFieldAndSurvivesDamage) {
    std::vector<int32_t> all(216);
    for (int i = 0; i < 216; ++i)
        all[i] = i < 108 ? 300 - 5 * i : -(i - 108) * 3;
    const std::string whole = LittleEndian(all);
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Whole;
        int ReadValues;  // values taken from the file, the rest 0
    };
    const Case cases[] = {
        {"exact", whole, true, 216},
        {"longer", whole + "trailing", true, 216},
        {"empty", "", false, 0},
        {"half a value", whole.substr(0, 2), false, 0},
        {"X and half of Y", whole.substr(0, 432 + 218), false, 162},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / "GameDate.cfg", c.Bytes);
        MyGame11::Layout xs, ys;
        xs.fill(77), ys.fill(77);
        EXPECT_EQ(MyGame11::ReadGameDate(dir / "GameDate.cfg", xs, ys), c.Whole) << c.Name;
        for (int i = 0; i < 216; ++i) {
            const int32_t got = i < 108 ? xs[i] : ys[i - 108];
            ASSERT_EQ(got, i < c.ReadValues ? all[i] : 0) << c.Name << " " << i;
        }
    }
    MyGame11::Layout xs, ys;
    xs.fill(77), ys.fill(77);
    EXPECT_FALSE(MyGame11::ReadGameDate(dir / "missing.cfg", xs, ys));
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 0) + std::count(ys.begin(), ys.end(), 0), 216);

    // Places far outside any picture are kept to 16 bits, so tile arithmetic cannot overflow.
    std::vector<int32_t> wild(216, 0);
    wild[0] = INT32_MAX, wild[108] = INT32_MIN, wild[1] = 40000;
    test::WriteBytes(dir / "GameDate.cfg", LittleEndian(wild));
    MyGame11::ReadGameDate(dir / "GameDate.cfg", xs, ys);
    EXPECT_EQ(xs[0], 32767);
    EXPECT_EQ(ys[0], -32768);
    EXPECT_EQ(xs[1], 32767);
}

TEST(MyGame11, ADamagedPackStillPlaysAndAClickAnswersOnce) {
    // No GameDate.cfg: every tile stands at (0, 0), one on top of the other.
    SceneHarness h(0);
    TempFolder empty;
    h.p.GameDir = empty.Path();
    auto& g = h.Start<MyGame11>();
    h.StartQuestions();
    for (int q = 0; q < 3; ++q) {
        while (!h.p.InputOpen)
            h.Frame();
        const int before = h.p.PlayState.ResultCount;
        h.Click(56, 56);
        EXPECT_FALSE(h.p.InputOpen);  // the stacked tiles are taken in turn until one decides
        h.Frames(40);
        EXPECT_EQ(h.p.PlayState.ResultCount, before + 1);
        EXPECT_EQ(g.TileMax(), 3);
    }
}

TEST(MyGame11, AllRightReachesTheResultsWithFullScore) {
    Game11 t(2);
    auto& g = t.Start();
    t.h.StartQuestions();
    for (int q = 0; q <= t.h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(t.h.p.PlayState.ResultCount, q);
        t.WaitForInput(g);
        t.AnswerRight(g);
        t.h.Frames(21);
    }
    EXPECT_EQ(t.h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(t.h.p), 20);
    EXPECT_EQ(ScorePercent(t.h.p), 100);
}

// The real program, headless: a bot that knows nothing of the game but the trace plays a whole
// game to 100 %. Each run replays the same seed and the clicks found so far, and the trace of a
// run names the clicks of the next question.
TEST(MyGame11, BotPlaysToFullScoreFromTheTraceOfTheRealProgram) {
    test::HeadlessRun run(TESSALY_GAME_DIR);
    const std::string plan = "00000000110000";  // slot 0, level 0, one game: 11
    const uint64_t seed = 11;
    std::string input = test::HeadlessRun::Click(25, 360, 300);  // the start click, once loaded
    int frames = 400;
    for (int q = 0; q < 10; ++q) {
        ASSERT_EQ(run.Run(seed, frames, input, plan), 0);
        const test::TraceEntry* question = nullptr;
        auto trace = run.Trace();
        for (const auto& e : trace) {
            if (e.Word == "question" && !e.Details.empty() && e.Details[0] == std::to_string(q))
                question = &e;
        }
        ASSERT_NE(question, nullptr) << "question " << q;
        ASSERT_GE(question->Details.size(), 2u + 8u);
        ASSERT_EQ(question->Details[1], "click");
        int frame = question->Frame + 1;
        for (size_t k = 2; k + 1 < question->Details.size(); k += 2, frame += 2) {
            input += test::HeadlessRun::Click(frame, std::stoi(question->Details[k]),
                                              std::stoi(question->Details[k + 1]));
        }
        frames = frame + 200;
    }
    ASSERT_EQ(run.Run(seed, frames, input, plan), 0);
    int results = -1;
    for (const auto& e : run.Trace()) {
        if (e.Word == "state" && e.Details == std::vector<std::string>{"3"}) results = e.Frame;
        EXPECT_NE(e.Word, "timeout");
        if (e.Word == "result") {
            EXPECT_EQ(e.Details, std::vector<std::string>{"1"});
        }
    }
    ASSERT_GT(results, 0);
    input += test::HeadlessRun::Click(results + 5, 360, 300);
    ASSERT_EQ(run.Run(seed, results + 40, input, plan), 0);
    int rights = 0;
    bool scored = false;
    for (const auto& e : run.Trace()) {
        rights += e.Word == "result" && e.Details == std::vector<std::string>{"1"};
        scored = scored || (e.Word == "score" && e.Details == std::vector<std::string>{"100"});
    }
    EXPECT_EQ(rights, 10);
    EXPECT_TRUE(scored);
    // The next process gets the plan with 100 booked for game 11.
    const auto launched = run.LaunchLog();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NE(launched[0].find("00000001111000"), std::string::npos) << launched[0];
}

}  // namespace
}  // namespace tessaly
