#include "games/MyGame7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "audio/FakeAudioDevice.h"
#include "play/Framework.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using RungTable = MyGame7::RungTable;
using Path = MyGame7::Path;

constexpr int kLineY = 126, kLineStep = 80;

// The centre of girl i's picture, where a click chooses her.
std::pair<int, int> GirlCentre(int i) {
    return {670, 164 + 80 * i};
}

int RungCount(const RungTable& rungs) {
    int n = 0;
    for (const auto& gapRow : rungs)
        n += static_cast<int>(std::count(gapRow.begin(), gapRow.end(), 1));
    return n;
}

bool EveryColumnFull(const RungTable& rungs) {
    for (int c = 0; c < MyGame7::kColumns; ++c) {
        for (int g = 0; g < MyGame7::kGaps; ++g) {
            if (rungs[g][c] == 0) return false;
        }
    }
    return true;
}

// A question as if `rights` right answers had been booked so far.
void AskAfter(SceneHarness& h, MyGame7& g, int rights, uint64_t seed) {
    h.p.PlayState.Results.fill(0);
    for (int i = 0; i < rights; ++i)
        h.p.PlayState.Results[i] = 1;
    h.p.PlayState.ResultCount = rights;
    h.p.rng.Seed(seed);
    g.RubricInit();
}

// Every column: never rungs on both sides of one line, and -1 exactly beside a rung.
void ExpectRungRules(const RungTable& rungs) {
    for (int c = 0; c < MyGame7::kColumns; ++c) {
        for (int g = 0; g < MyGame7::kGaps; ++g) {
            const bool besideRung = (g > 0 && rungs[g - 1][c] == 1) || (g < 2 && rungs[g + 1][c] == 1);
            ASSERT_TRUE(rungs[g][c] >= -1 && rungs[g][c] <= 1) << g << " " << c;
            if (rungs[g][c] == 1) {
                ASSERT_FALSE(besideRung) << "column " << c << " has rungs on both sides of line " << g;
            } else {
                ASSERT_EQ(rungs[g][c], besideRung ? -1 : 0) << g << " " << c;
            }
        }
    }
}

// The path walked against the rungs: right 50 per column, and down or up 80 exactly where a rung
// touches the line he is on, ending 50 beyond the last column on the line Finish names.
void ExpectPathFollowsRungs(const RungTable& rungs, int start, const Path& path) {
    ASSERT_GE(path.Last, 11);
    ASSERT_LT(path.Last, MyGame7::kMaxPoints);
    ASSERT_EQ(path.X[0], 50);
    ASSERT_EQ(path.Y[0], kLineY + kLineStep * start);
    int line = start, i = 0;
    for (int c = 0; c <= MyGame7::kColumns; ++c) {
        ++i;
        ASSERT_LE(i, path.Last);
        ASSERT_EQ(path.X[i], 100 + 50 * c) << i;
        ASSERT_EQ(path.Y[i], path.Y[i - 1]) << i;
        if (c == MyGame7::kColumns) break;
        const bool up = line > 0 && rungs[line - 1][c] == 1, down = line < 3 && rungs[line][c] == 1;
        if (!up && !down) continue;
        line += up ? -1 : 1;
        ++i;
        ASSERT_EQ(path.X[i], path.X[i - 1]) << i;
        ASSERT_EQ(path.Y[i], kLineY + kLineStep * line) << i;
    }
    EXPECT_EQ(i, path.Last);
    EXPECT_EQ(path.X[path.Last], 600);
    EXPECT_EQ(path.Finish, line);
}

TEST(MyGame7, QuestionsKeepTheirRulesOverManySeeds) {
    SceneHarness h(0);
    auto& g = h.Start<MyGame7>();
    std::set<int> starts, finishes, places;
    for (int level = 0; level <= 2; ++level) {
        h.p.PlayState.Level = level;
        for (int rights : {0, 1, 2, 3, 5, 9, 14, 19}) {
            for (uint64_t seed = 1; seed <= 60; ++seed) {
                SCOPED_TRACE("level " + std::to_string(level) + " rights " + std::to_string(rights) +
                             " seed " + std::to_string(seed));
                AskAfter(h, g, rights, seed * 7919 + rights);
                const RungTable& rungs = g.Rungs();
                // Level 0, first question: 2 rungs; one more for every three right answers and two
                // more per level; 11 at most.
                const int wanted = std::min(rights / 3 + 2 * level + 1, 10) + 1;
                if (!EveryColumnFull(rungs)) {
                    ASSERT_EQ(RungCount(rungs), wanted);
                }
                ExpectRungRules(rungs);
                const int s = g.Start();
                ASSERT_TRUE(s >= 0 && s <= 3);
                bool touches = false;
                for (int c = 0; c < 10; ++c)
                    touches = touches || (s < 3 && rungs[s][c] == 1) || (s > 0 && rungs[s - 1][c] == 1);
                ASSERT_TRUE(touches) << "start line " << s;
                ExpectPathFollowsRungs(rungs, s, g.Walk());
                // Lines never merge: the four starts end at four different girls.
                std::set<int> ends;
                for (int from = 0; from < 4; ++from)
                    ends.insert(MyGame7::WalkFrom(rungs, from).Finish);
                ASSERT_EQ(ends.size(), 4u);
                // The boy waits at the start of the question; the question opens.
                EXPECT_EQ(g.Walked(), 0);
                EXPECT_EQ(std::pair(g.BoyX(), g.BoyY()), std::pair(50, kLineY + kLineStep * s));
                EXPECT_TRUE(h.p.InputOpen);
                starts.insert(s);
                finishes.insert(g.Walk().Finish);
                for (int gap = 0; gap < 3; ++gap) {
                    for (int c = 0; c < 10; ++c) {
                        if (rungs[gap][c] == 1) places.insert(gap * 10 + c);
                    }
                }
            }
        }
    }
    // The draws reach every line and every rung place.
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_EQ(finishes.size(), 4u);
    EXPECT_EQ(places.size(), 30u);
}

TEST(MyGame7, PlacementStopsWhenNoFreePlaceIsLeft) {
    Program p;
    p.rng.Seed(3);
    p.rng.SetFixed(true);
    // Ten rungs between the middle lines fill every column: an eleventh finds no place.
    RungTable full{};
    for (int c = 0; c < 10; ++c)
        full[0][c] = full[2][c] = -1, full[1][c] = 1;
    RungTable rungs = full;
    EXPECT_EQ(MyGame7::PlaceRungs(p, rungs, 1), 0);
    EXPECT_EQ(rungs, full);
    // One column left free takes one or two more rungs, whatever is asked for.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        p.rng.Seed(seed);
        rungs = full;
        rungs[0][4] = rungs[1][4] = rungs[2][4] = 0;
        const int placed = MyGame7::PlaceRungs(p, rungs, 5);
        EXPECT_EQ(placed, RungCount(rungs) - 9);
        EXPECT_TRUE(placed == 1 ? rungs[1][4] == 1 : placed == 2 && rungs[0][4] == 1 && rungs[2][4] == 1);
        EXPECT_TRUE(EveryColumnFull(rungs));
        ExpectRungRules(rungs);
    }
    // Without rungs any line may start, and the boy walks straight across.
    RungTable none{};
    const int start = MyGame7::DrawStart(p, none);
    ASSERT_TRUE(start >= 0 && start <= 3);
    const Path straight = MyGame7::WalkFrom(none, start);
    EXPECT_EQ(straight.Last, 11);
    EXPECT_EQ(straight.Finish, start);
}

TEST(MyGame7, TheBoyStepsNinePixelsAtMostAndNeverOvershootsACorner) {
    SceneHarness h(2);
    auto& g = h.Start<MyGame7>();
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        AskAfter(h, g, static_cast<int>(seed % 20), seed);
        const Path& path = g.Walk();
        int length = 0;
        for (int i = 1; i <= path.Last; ++i)
            length += std::abs(path.X[i] - path.X[i - 1]) + std::abs(path.Y[i] - path.Y[i - 1]);
        int32_t walked = 0, x = path.X[0], y = path.Y[0];
        int steps = 0, left = length;
        while (walked < path.Last && steps <= length) {
            const int32_t fromX = x, fromY = y;
            MyGame7::StepBoy(path, walked, x, y);
            ++steps;
            // Nine pixels along the path, or what is left of it.
            const int moved = std::abs(x - fromX) + std::abs(y - fromY);
            ASSERT_EQ(moved, std::min(9, left)) << seed << " step " << steps;
            left -= moved;
            // Where he stands lies on the segment he is walking (or on its end point).
            ASSERT_LE(walked, path.Last);
            if (walked < path.Last) {
                const int ax = path.X[walked], ay = path.Y[walked], bx = path.X[walked + 1],
                          by = path.Y[walked + 1];
                ASSERT_TRUE(x >= std::min(ax, bx) && x <= std::max(ax, bx) && y >= std::min(ay, by) &&
                            y <= std::max(ay, by))
                    << seed << " step " << steps;
                ASSERT_FALSE(x == bx && y == by);  // a reached corner counts as passed at once
            }
        }
        EXPECT_EQ(steps, (length + 8) / 9) << seed;
        EXPECT_EQ(std::pair(x, y), std::pair(path.X[path.Last], path.Y[path.Last]));
        // Arrived: a further step changes nothing.
        MyGame7::StepBoy(path, walked, x, y);
        EXPECT_EQ(walked, path.Last);
        EXPECT_EQ(std::pair(x, y), std::pair(path.X[path.Last], path.Y[path.Last]));
    }
}

// Hears the answer sounds: right (16) and wrong (4) play on a device that keeps books.
void ListenForAnswers(SceneHarness& h, FakeAudioDevice& audio) {
    h.p.audio = &audio;
    h.p.SoundOn = {true, true};
    h.p.SoundSamples[16] = 16;
    h.p.SoundSamples[4] = 4;
}

// What one question's verdict did, in frames after the call: when the answer's sound was heard,
// when the result was booked, when the next question began (-1 when not seen).
struct Verdict {
    int Sound = -1, SoundValue = 0;
    int Booked = -1, Value = 0, Bookings = 0;
    int Next = -1;
    bool BoyMoved = false;  // before the next question
};

Verdict RunToNextQuestion(SceneHarness& h, FakeAudioDevice& audio, int limit = 400,
                          const std::function<void(int)>& afterFrame = {}) {
    const auto& g = static_cast<const MyGame7&>(*h.p.CurrentScene);
    const std::pair<int, int> from(g.BoyX(), g.BoyY());
    Verdict v;
    for (int f = 1; f <= limit && v.Next < 0; ++f) {
        const size_t heard = audio.started.size();
        for (const G_Event& e : h.FrameEvents()) {
            if (e.EventType == 3) v.Booked = f, v.Value = e.EventValue, ++v.Bookings;
            if (e.EventType == 7 || (e.EventType == 0 && e.EventValue == 3)) v.Next = f;
        }
        if (audio.started.size() > heard)
            v.Sound = f, v.SoundValue = audio.channels[audio.started.back()].sample;
        if (v.Next < 0) v.BoyMoved = v.BoyMoved || std::pair(g.BoyX(), g.BoyY()) != from;
        if (afterFrame) afterFrame(f);
    }
    return v;
}

bool WalkPending(const Program& p) {
    return std::any_of(p.EventTable.begin(), p.EventTable.end(),
                       [](const G_Event& e) { return e.EventEnable && e.EventType == MyGame7::kWalkEvent; });
}

TEST(MyGame7, HoverAndClicksUseTheGirlsPicturesStrictly) {
    SceneHarness h(0);
    auto& g = h.Start<MyGame7>();
    h.StartQuestions();
    struct Case {
        int x, y, hover;
    };
    const Case cases[] = {{670, 164, 0},  {629, 129, 0},  {711, 199, 0},  {628, 164, -1}, {712, 164, -1},
                          {670, 128, -1}, {670, 200, -1}, {670, 204, -1}, {670, 209, 1},  {670, 404, 3},
                          {670, 439, 3},  {670, 440, -1}, {500, 164, -1}};
    for (const Case& c : cases) {
        h.Move(c.x, c.y);
        EXPECT_EQ(g.Hover(), c.hover) << c.x << " " << c.y;
        EXPECT_EQ(h.p.CursorWanted, c.hover >= 0 ? 1 : 0) << c.x << " " << c.y;
    }
    // The right button, a click beside the girls, a click before the question: nothing happens.
    auto [x, y] = GirlCentre(g.Walk().Finish);
    h.Click(x, y, 2);
    h.Click(670, 204);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_FALSE(WalkPending(h.p));
    int state = 1;
    int16_t left = 1;
    h.p.CurrentScene->MouseUp(state, left, x, y);
    EXPECT_FALSE(WalkPending(h.p));
    h.Click(x, y);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(g.Chosen(), g.Walk().Finish);
    EXPECT_TRUE(WalkPending(h.p));
}

TEST(MyGame7, RightWrongAndTimeOutAreEachBookedOnceHalfASecondAfterTheVerdict) {
    SceneHarness h(0);
    FakeAudioDevice audio;
    ListenForAnswers(h, audio);
    auto& g = h.Start<MyGame7>();
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);

    // Right: the boy walks the whole path with the clock stopped, then the right sound and, half a
    // second later, the booking; the next question a second after the sound.
    const Path path = g.Walk();
    auto [x, y] = GirlCentre(path.Finish);
    h.Click(x, y);
    EXPECT_FALSE(h.p.InputOpen);
    const int shown = h.p.PlayTimer.ShownTime;
    h.Frame();
    EXPECT_GT(g.BoyX(), path.X[0]);
    Verdict v = RunToNextQuestion(h, audio);
    EXPECT_EQ(h.p.PlayTimer.ShownTime, shown);
    ASSERT_GT(v.Sound, 0);
    EXPECT_EQ(v.SoundValue, 16);
    EXPECT_EQ(v.Value, 1);
    EXPECT_EQ(v.Bookings, 1);
    EXPECT_EQ(v.Booked - v.Sound, 10);
    EXPECT_EQ(v.Next - v.Sound, 20);
    EXPECT_TRUE(v.BoyMoved);
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    EXPECT_TRUE(h.p.InputOpen);

    // Wrong: he still walks to his own girl before the verdict.
    const int wrong = (g.Walk().Finish + 1) % 4;
    auto [wx, wy] = GirlCentre(wrong);
    h.Click(wx, wy);
    EXPECT_EQ(g.Chosen(), wrong);
    h.Move(10, 300);  // moving away changes nothing of the choice
    v = RunToNextQuestion(h, audio);
    EXPECT_EQ(v.SoundValue, 4);
    EXPECT_EQ(v.Value, -1);
    EXPECT_EQ(v.Bookings, 1);
    EXPECT_EQ(v.Booked - v.Sound, 10);
    EXPECT_EQ(v.Next - v.Sound, 20);
    EXPECT_EQ(h.p.PlayState.Results[1], -1);

    // Right in the last frame before the time-out: the walk outlasts the time limit, but the clock
    // stopped at the click, so no time-out follows.
    while (h.p.PlayTimer.ShownTime > 50)
        h.Frame();
    ASSERT_TRUE(h.p.InputOpen);
    auto [rx, ry] = GirlCentre(g.Walk().Finish);
    h.Click(rx, ry);
    v = RunToNextQuestion(h, audio);
    EXPECT_EQ(v.Value, 1);
    EXPECT_EQ(v.Bookings, 1);
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);

    // Time-out 6000 ms after the question began: the wrong sound and, half a second later, "wrong".
    // The boy stays at his start, and a click after the time-out does not send him off.
    const Path waiting = g.Walk();
    auto [tx, ty] = GirlCentre(waiting.Finish);
    v = RunToNextQuestion(h, audio, 200, [&, tx = tx, ty = ty](int f) {  // clang 14 cannot capture bindings
        if (f != 120) return;
        EXPECT_FALSE(h.p.InputOpen);
        EXPECT_EQ(h.p.MarkState, -1);
        h.Click(tx, ty);
        EXPECT_FALSE(WalkPending(h.p));
    });
    EXPECT_EQ(v.Sound, 120);
    EXPECT_EQ(v.SoundValue, 4);
    EXPECT_EQ(v.Value, -1);
    EXPECT_EQ(v.Bookings, 1);
    EXPECT_EQ(v.Booked - v.Sound, 10);
    EXPECT_EQ(v.Next - v.Sound, 20);
    EXPECT_EQ(h.p.PlayState.ResultCount, 4);
    EXPECT_EQ(h.p.PlayState.Results[3], -1);
    EXPECT_EQ(v.BoyMoved, false);
}

// The scene with the built pack as its GameDir.
struct WithPack {
    explicit WithPack(int level) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 7, folder.Path()));
        h.p.GameDir = folder.Path();
        h.p.Surfaces[6].Create(720, 540);  // the scene background the stage would have filled
    }
    test::TempFolder folder;
    SceneHarness h;
};

TEST(MyGame7, DrawsRungsTrailGirlsAndBoyOverTheComposedBoard) {
    WithPack t(1);
    SceneHarness& h = t.h;
    auto& g = h.Start<MyGame7>();
    // The trail pieces: red surfaces of 4 x 83 and 54 x 4.
    for (auto [surface, w, hgt] : {std::tuple{108, 4, 83}, std::tuple{109, 54, 4}}) {
        const CGDISurface& s = EventSurface(h.p, surface);
        ASSERT_EQ(std::pair(s.Width(), s.Height()), std::pair(w, hgt)) << surface;
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(s.Row(y)[x], 0x7C00) << surface;
    }
    // The board went into the scene background at (10, 70) through its mask.
    const CGDISurface& background = EventSurface(h.p, 3);
    const CGDISurface& board = EventSurface(h.p, 100);
    ASSERT_EQ(std::pair(board.Width(), board.Height()), std::pair(700, 420));
    for (auto [x, y] : {std::pair{300, 106}, {52, 200}, {400, 386}, {690, 346}})
        EXPECT_EQ(background.Row(y + 70)[x + 10], board.Row(y)[x]) << x << " " << y;

    h.StartQuestions();
    const Path path = g.Walk();
    auto [x, y] = GirlCentre(path.Finish);
    h.Click(x, y);
    const int hover = (path.Finish + 2) % 4;
    h.Move(GirlCentre(hover).first, GirlCentre(hover).second);  // the mouse moves on while he walks
    while (h.p.MarkState == 0)
        h.Frame();
    ASSERT_EQ(g.Walked(), path.Last);

    // The first frame after the verdict, before the mark shows: the whole path is drawn.
    std::vector<G_Event> events = h.FrameEvents();
    std::erase_if(events,
                  [](const G_Event& e) { return e.EventType == 3 || e.EventType == 4 || e.EventType == 5; });
    ASSERT_GE(events.size(), 4u);
    size_t e = 4;  // background, time, result icons, sound panel
    auto expectOp = [&](int op, int x0, int y0, int src, int mask) {
        ASSERT_LT(e, events.size());
        const G_Event& ev = events[e++];
        EXPECT_EQ(ev.EventType, 2);
        EXPECT_EQ(ev.EventValue, op);
        EXPECT_EQ(std::pair(ev.X, ev.Y), std::pair(x0, y0));
        EXPECT_EQ(ev.B, src);
        if (mask >= 0) {
            EXPECT_EQ(ev.C, mask);
        }
    };
    std::vector<std::pair<int, int>> rungPlaces;
    for (int gap = 0; gap < 3; ++gap) {
        for (int c = 0; c < 10; ++c) {
            if (g.Rungs()[gap][c] != 1) continue;
            rungPlaces.emplace_back(122 + 50 * c, 182 + 80 * gap);
            expectOp(6, 122 + 50 * c, 182 + 80 * gap, 103, -1);
        }
    }
    for (int i = 1; i <= path.Last; ++i) {
        if (path.X[i] == path.X[i - 1]) {
            expectOp(6, path.X[i - 1] + 30, std::min(path.Y[i - 1], path.Y[i]) + 48, 108, -1);
        } else {
            expectOp(6, path.X[i - 1] + 30, path.Y[i - 1] + 48, 109, -1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const G_Event& girl = events[e];
        expectOp(5, 628, 128 + 8 * i, 102, i == hover ? 107 : 106);
        EXPECT_EQ(girl.Top, 72 * i);
        EXPECT_EQ(girl.Left, 0);
        EXPECT_EQ(girl.Height, 72 * i + 72);
        EXPECT_EQ(girl.Width, 84);
        EXPECT_EQ(girl.EventRemark, "32");
    }
    const G_Event& boy = events[e];
    expectOp(5, 600, 126 + 80 * path.Finish, 104, 105);
    EXPECT_EQ(std::tuple(boy.Top, boy.Left, boy.Height, boy.Width), std::tuple(0, 0, 64, 72));
    ASSERT_LT(e, events.size());
    EXPECT_EQ(events[e++].EventType, 13);
    EXPECT_EQ(e, events.size());

    // On screen: the ladders where the rungs are, and the red trail all along his way.
    const CGDISurface& shown = h.p.Surfaces[3 + h.p.BackIndex];
    const CGDISurface& rung = EventSurface(h.p, 103);
    ASSERT_EQ(std::pair(rung.Width(), rung.Height()), std::pair(20, 68));
    for (auto [rx, ry] : rungPlaces) {
        for (int k : {0, 2, 5, 14, 19})
            EXPECT_EQ(shown.Row(ry + 30)[rx + k], rung.Row(30)[k]) << rx << " " << ry;
    }
    for (int i = 1; i <= path.Last; ++i) {
        const bool down = path.X[i] == path.X[i - 1];
        const int px = path.X[i - 1] + 31 + (down ? 0 : 25);
        const int py = std::min(path.Y[i - 1], path.Y[i]) + 49 + (down ? 40 : 0);
        if (px >= 600 && py >= g.BoyY() && py < g.BoyY() + 64) continue;  // under the boy
        EXPECT_EQ(shown.Row(py)[px], 0x7C00) << "segment " << i;
    }
}

TEST(MyGame7, PackHoldsEveryPictureAtItsDrawnSizeInBothEditions) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {700, 420}}, {"bot1.bmp", {700, 420}}, {"line.bmp", {20, 68}},
        {"girl2.bmp", {84, 288}}, {"girl0.bmp", {84, 288}}, {"girl1.bmp", {84, 288}},
        {"boy0.bmp", {72, 64}},   {"boy1.bmp", {72, 64}},   {"Explain.bmp", {720, 540}}};
    const std::pair<const char*, const char*> editions[] = {
        {TESSALY_GAME_DIR, "Ladder Path"}, {TESSALY_GAME_ZH_DIR, "\xE8\xB5\xB0\xE6\xA2\xAF\xE5\xAD\x90"}};
    for (auto [folder, name] : editions) {
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game7.zip", dir / "pic/game7.zip");
        Program p;
        p.EditionFlag = name[0] == 'L' ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 7;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u) << folder;
        EXPECT_EQ(p.GameText[1], name);
        EXPECT_EQ(std::pair(p.Surfaces[4].Width(), p.Surfaces[4].Height()), std::pair(720, 540));
        std::map<std::string, CGDISurface> pics;
        for (const auto& [file, size] : sizes) {
            ASSERT_TRUE(pics[file].Read(p.GameDir + file)) << folder << " " << file;
            EXPECT_EQ(std::pair(pics[file].Width(), pics[file].Height()), size) << file;
        }
        auto level = [](uint16_t mask) { return (mask >> 5) & 31; };
        // Each girl is there under the plain mask, and the hover mask adds her glow round her.
        const CGDISurface &plain = pics["girl0.bmp"], &glow = pics["girl1.bmp"];
        for (int i = 0; i < 4; ++i) {
            int girl = 0, added = 0;
            for (int y = 72 * i; y < 72 * i + 72; ++y) {
                for (int x = 0; x < 84; ++x) {
                    ASSERT_GE(level(glow.Row(y)[x]), level(plain.Row(y)[x]));
                    girl += level(plain.Row(y)[x]) == 31;
                    added += level(glow.Row(y)[x]) > level(plain.Row(y)[x]) + 8;
                }
            }
            EXPECT_GT(girl, 400) << i;
            EXPECT_GT(added, 800) << i;
        }
        // The rungs lie on flat grass: at every place, the board beside the rung has the colour of
        // the rung's own grass; and the paths run where the trail goes.
        const CGDISurface &board = pics["bot0.bmp"], &rung = pics["line.bmp"];
        for (int gap = 0; gap < 3; ++gap) {
            for (int c = 0; c < 10; ++c) {
                const int bx = 112 + 50 * c, by = 112 + 80 * gap;
                for (int y = 0; y < 68; ++y) {
                    ASSERT_EQ(board.Row(by + y)[bx - 1], rung.Row(y)[0]) << c << " " << gap << " " << y;
                    ASSERT_EQ(board.Row(by + y)[bx + 20], rung.Row(y)[0]) << c << " " << gap << " " << y;
                }
            }
        }
        const uint16_t grass = rung.Row(0)[0];
        for (int line = 0; line < 4; ++line) {
            for (int x = 70; x < 624; ++x) {
                ASSERT_NE(board.Row(104 + 80 * line)[x], grass) << line << " " << x;
                ASSERT_NE(board.Row(107 + 80 * line)[x], grass) << line << " " << x;
            }
        }
        for (int y = 0; y < 420; y += 7)
            ASSERT_EQ(level(pics["bot1.bmp"].Row(y)[350]), 31) << y;  // the meadow is opaque
    }
}

TEST(MyGame7, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000070000", 10, 5);
}

TEST(MyGame7, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000070000", 20, 3);
}

}  // namespace
}  // namespace tessaly
