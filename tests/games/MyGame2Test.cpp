#include "games/MyGame2.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "gfx/Surface.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using Heap = MyGame2::Heap;
constexpr int kSide = MyGame2::kSide, kLayers = MyGame2::kLayers;

int RightChoice(const MyGame2& g) {
    for (int i = 0; i < 4; ++i) {
        if (g.Choice()[i] == g.CubeCount()) return i;
    }
    return -1;
}

void ClickChoice(SceneHarness& h, const MyGame2& g, int index, int16_t button = 1) {
    const auto [x, y] = g.Grid().Centre(index);
    h.Click(x, y, button);
}

// Every cube stands on the floor or on a cube; pushed along an axis, every cube has a cube
// between it and that wall.
void ExpectSupported(const Heap& heap, bool pushedA, bool pushedB) {
    for (int h = 0; h < kLayers; ++h) {
        for (int b = 0; b < kSide; ++b) {
            for (int a = 0; a < kSide; ++a) {
                if (!heap.Cube(a, b, h)) continue;
                SCOPED_TRACE(testing::Message() << "cube " << a << " " << b << " " << h);
                ASSERT_TRUE(h == 0 || heap.Cube(a, b, h - 1));
                ASSERT_TRUE(!pushedA || a == 0 || heap.Cube(a - 1, b, h));
                ASSERT_TRUE(!pushedB || b == 0 || heap.Cube(a, b - 1, h));
            }
        }
    }
}

Heap HeapOf(std::initializer_list<std::tuple<int, int, int>> cubes) {
    Heap heap;
    for (auto [a, b, h] : cubes)
        heap.Cube(a, b, h) = true;
    return heap;
}

TEST(MyGame2, HeapsAreSupportedPushedAndOfferedAmongNearNumbersOverManySeeds) {
    // Cubes are present with a chance of 1 in 15, 11 and 7 in each of the 100 cells.
    const double expectedMean[3] = {100.0 / 15, 100.0 / 11, 100.0 / 7};
    for (int level = 0; level <= 2; ++level) {
        SceneHarness h(level);
        auto& g = h.Start<MyGame2>();
        double total = 0;
        std::set<int> pushes;
        const int seeds = 400;
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            h.p.rng.Seed(seed);
            g.RubricInit();
            const int count = g.CubeCount();
            ASSERT_GT(count, 0);
            ASSERT_EQ(g.Cubes().Count(), count);  // falling and pushing keep every cube
            total += count;
            pushes.insert(g.Push());
            ASSERT_TRUE(g.Push() == 1 || g.Push() == 2);
            // The shades follow a wall the heap was pushed against, and that wall is drawn; every
            // wall drawn is one the heap leans on.
            ExpectSupported(g.Cubes(), g.Push() == 1, g.Push() == 2);
            ASSERT_NE(g.Walls() & g.Push(), 0);
            ExpectSupported(g.Cubes(), (g.Walls() & 1) != 0, (g.Walls() & 2) != 0);
            const auto& c = g.Choice();
            ASSERT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
            ASSERT_GE(RightChoice(g), 0);
            for (int v : c) {
                ASSERT_GT(v, 0);
                ASSERT_LE(std::abs(v - count), 3);
            }
            ASSERT_TRUE(h.p.InputOpen);
        }
        EXPECT_EQ(pushes, (std::set<int>{1, 2}));
        EXPECT_NEAR(total / seeds, expectedMean[level], 0.8) << "level " << level;
    }
}

TEST(MyGame2, FallingAndPushingPackTheCubesIntoTheCorner) {
    struct Case {
        const char* name;
        Heap before;
        int axis;  // 0: falling only
        Heap after;
    };
    const Case cases[] = {
        {"a cube high up falls to the floor", HeapOf({{2, 3, 3}}), 0, HeapOf({{2, 3, 0}})},
        {"a tower with gaps closes up", HeapOf({{1, 1, 1}, {1, 1, 3}, {4, 0, 2}}), 0,
         HeapOf({{1, 1, 0}, {1, 1, 1}, {4, 0, 0}})},
        {"a lone cube slides to the wall at a = 0", HeapOf({{4, 2, 0}}), 1, HeapOf({{0, 2, 0}})},
        {"a lone cube slides to the wall at b = 0", HeapOf({{4, 2, 0}}), 2, HeapOf({{4, 0, 0}})},
        // The tower at a = 2 slides up to the cube at a = 0, and its top cube goes on to stand on it.
        {"a tower slides past a gap and stays supported", HeapOf({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}}), 1,
         HeapOf({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heap heap = c.before;
        if (c.axis == 0) {
            MyGame2::Settle(heap);
        } else {
            MyGame2::PushToWall(heap, c.axis);
        }
        EXPECT_EQ(heap.Cells, c.after.Cells);
    }
}

TEST(MyGame2, AHeapLeansOnTheWallsItStandsAgainst) {
    struct Case {
        const char* name;
        Heap heap;
        bool atA0, atB0;
    };
    const Case cases[] = {
        {"one cube in the corner", HeapOf({{0, 0, 0}}), true, true},
        {"a cube against the wall at a = 0 only", HeapOf({{0, 2, 0}}), true, false},
        {"a row along the wall at b = 0", HeapOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), true, true},
        {"a tower away from the wall at a = 0", HeapOf({{2, 0, 0}, {2, 0, 1}}), false, true},
        {"a gap in the row", HeapOf({{0, 1, 0}, {2, 1, 0}}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyGame2::LeansOn(c.heap, 1), c.atA0);
        EXPECT_EQ(MyGame2::LeansOn(c.heap, 2), c.atB0);
    }
}

TEST(MyGame2, EveryCubeIsDrawnOnceInItsShadeWithNearerAndHigherCubesOverTheOthers) {
    SceneHarness h(2);
    auto& g = h.Start<MyGame2>();
    h.StartQuestions();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        h.p.rng.Seed(seed);
        g.RubricInit();
        h.Move(g.Grid().Centre(1).first, g.Grid().Centre(1).second);
        std::map<std::pair<int, int>, std::tuple<int, int, int>> cellAt;
        for (int hh = 0; hh < kLayers; ++hh)
            for (int a = 0; a < kSide; ++a)
                for (int b = 0; b < kSide; ++b)
                    cellAt[MyGame2::CubePosition(a, b, hh)] = {a, b, hh};
        ASSERT_EQ(cellAt.size(), size_t(kSide * kSide * kLayers));  // a position names one cell

        std::vector<std::tuple<int, int, int>> drawn;
        std::vector<const G_Event*> texts;
        const std::vector<G_Event> events = h.FrameEvents();
        // Behind the cubes, the walls the heap leans on: one band of the wall picture, (b = 0) alone,
        // (a = 0) alone or both, landing at (12, 62).
        int walls = 0;
        for (const G_Event& e : events) {
            if (e.EventType == 9) texts.push_back(&e);
            if (e.EventType == 2 && e.EventValue == 5 && e.B == 107) {
                ++walls;
                EXPECT_TRUE(drawn.empty()) << "a wall over a cube";
                const int band = g.Walls() == 3 ? 2 : g.Walls() == 1 ? 1 : 0;
                EXPECT_EQ(std::make_tuple(e.C, e.Top, e.Height, e.Left, e.Width, e.X, e.Y + e.Top),
                          std::make_tuple(108, 332 * band, 332 * band + 332, 0, 476, 12, 62));
            }
            if (e.EventType != 2 || e.EventValue != 5 || e.C != 104) continue;
            ASSERT_TRUE(cellAt.count({e.X, e.Y})) << e.X << " " << e.Y;
            const auto [a, b, hh] = cellAt[{e.X, e.Y}];
            EXPECT_EQ(std::make_tuple(e.Top, e.Left, e.Height, e.Width), std::make_tuple(0, 0, 100, 92));
            EXPECT_EQ(e.EventRemark, "32");
            const bool first = (b % 2 == 0 && g.Push() == 1) || (a % 2 == 0 && g.Push() == 2);
            EXPECT_EQ(e.B, first ? 102 : 103);
            for (const auto& [pa, pb, ph] : drawn) {
                // No cube is drawn after one that stands in front of it or on top of it.
                EXPECT_FALSE(a <= pa && b <= pb && hh <= ph) << a << b << hh << " after " << pa << pb << ph;
            }
            drawn.emplace_back(a, b, hh);
        }
        ASSERT_EQ(drawn.size(), size_t(g.CubeCount()));
        EXPECT_EQ(walls, 1);
        for (const auto& [a, b, hh] : drawn)
            EXPECT_TRUE(g.Cubes().Cube(a, b, hh));

        // The four numbers: shadow then number, one-digit numbers 16 pixels further right, the
        // hovered one in its colour.
        ASSERT_EQ(texts.size(), 8u);
        for (int i = 0; i < 4; ++i) {
            const G_Event& shadow = *texts[2 * i];
            const G_Event& number = *texts[2 * i + 1];
            const int v = g.Choice()[i];
            EXPECT_EQ(number.EventRemark, std::to_string(v));
            EXPECT_EQ(number.X, (v < 10 ? 543 : 527) + 96 * (i / 2));
            EXPECT_EQ(number.Y, 208 + 89 * (i % 2));
            EXPECT_EQ(std::make_pair(shadow.X, shadow.Y), std::make_pair(number.X + 2, number.Y + 2));
            EXPECT_EQ(shadow.EventValue, 0x646464);
            EXPECT_EQ(number.EventValue, i == 1 ? 0x1111F0 : 0xABFEFF);
        }
        EXPECT_EQ(g.Hover(), 1);
        EXPECT_EQ(h.p.CursorWanted, 1);
    }
}

TEST(MyGame2, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    SceneHarness h(0);
    auto& g = h.Start<MyGame2>();
    EXPECT_EQ(h.p.PlayState.TimeLimit, 6000);  // the common limit
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);

    // Right, in the last frame before the time-out: booked 10 frames on, the next question 20 on.
    h.Frames(6000 / 50 - 1);
    ASSERT_TRUE(h.p.InputOpen);
    ClickChoice(h, g, RightChoice(g));
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);

    // The right button, the board's edge and the space between keys do nothing; a wrong choice
    // books -1.
    const int wrong = (RightChoice(g) + 1) % 4;
    ClickChoice(h, g, wrong, 2);
    h.Click(525, 230);
    h.Click(600, 240);
    h.Click(200, 300);
    EXPECT_TRUE(h.p.InputOpen);
    ClickChoice(h, g, wrong);
    EXPECT_EQ(h.p.MarkState, -1);
    ClickChoice(h, g, RightChoice(g));  // input is closed: no second answer
    h.Frames(11);
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    EXPECT_EQ(h.p.PlayState.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 6000 ms: "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(6000);
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame2, AllRightReachesTheResultsWithFullScore) {
    SceneHarness h(1);
    auto& g = h.Start<MyGame2>();
    h.StartQuestions();
    for (int q = 0; q <= h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        ClickChoice(h, g, RightChoice(g));
        h.Frames(21);
    }
    EXPECT_EQ(h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(h.p), 15);
    EXPECT_EQ(ScorePercent(h.p), 100);
}

TEST(MyGame2, ALevelOutsideTheTableStillGivesAHeap) {
    // Beyond level 2 the chance of a cube would reach zero and the filling would never end.
    for (int level : {-1, 3, 7}) {
        SceneHarness h(0);
        auto& g = h.Start<MyGame2>();
        h.p.PlayState.Level = level;
        g.RubricInit();
        EXPECT_GT(g.CubeCount(), 0) << level;
        EXPECT_TRUE(h.p.InputOpen);
    }
}

TEST(MyGame2, PacksOfBothEditionsHoldEveryPictureAtItsSize) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        test::TempFolder pack;
        ASSERT_TRUE(test::ExtractGamePack(folder, 2, pack.Path()));
        const std::pair<const char*, std::pair<int, int>> sizes[] = {
            {"bot0.bmp", {224, 444}},  {"bot1.bmp", {224, 444}},  {"fk0.bmp", {92, 100}},
            {"fk1.bmp", {92, 100}},    {"fk2.bmp", {92, 100}},    {"Explain.bmp", {720, 540}},
            {"room0.bmp", {476, 244}}, {"room1.bmp", {476, 244}}, {"wall0.bmp", {476, 996}},
            {"wall1.bmp", {476, 996}}};
        std::map<std::string, CGDISurface> pictures;
        for (const auto& [name, size] : sizes) {
            CGDISurface& s = pictures[name];
            ASSERT_TRUE(s.Read(pack / name)) << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        const auto texts = ReadGameTexts(pack / "str.cfg", std::string(folder) == TESSALY_GAME_DIR ? 1 : 0);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_FALSE(texts[1].empty());

        auto opaque = [&](const char* mask, int x, int y) {
            return (pictures[mask].mGDIGetPixel(x, y) >> 5 & 31) == 31;
        };
        auto clear = [&](const char* mask, int x, int y) {
            return (pictures[mask].mGDIGetPixel(x, y) >> 5 & 31) == 0;
        };
        // The cube fills its hexagon, whose top face is the 90 x 46 diamond, and nothing beyond:
        // neighbours one step along a floor axis or one layer up meet it edge to edge.
        for (auto [x, y] : {std::pair{46, 5}, {46, 25}, {4, 27}, {88, 27}, {4, 72}, {88, 72}, {46, 95}})
            EXPECT_TRUE(opaque("fk2.bmp", x, y)) << x << " " << y;
        for (auto [x, y] : {std::pair{2, 2}, {89, 2}, {2, 97}, {89, 97}, {20, 6}, {70, 94}})
            EXPECT_TRUE(clear("fk2.bmp", x, y)) << x << " " << y;
        // The board holds a key under each choice and leaves the heap's side to the stage.
        for (int i = 0; i < 4; ++i) {
            const auto [x, y] = ChoiceGrid().Centre(i);
            EXPECT_TRUE(opaque("bot1.bmp", x - 496, y - 62)) << i;
        }
        EXPECT_TRUE(clear("bot1.bmp", 4, 420));
        // The floor (at (12, 264)) under every place a cube stands on it, and nothing above its back
        // corner; the wall bands (at (12, 62)) each holding their walls in the middle of their faces,
        // as high as the fourth layer, and nothing where a wall is left out.
        auto room = [](double a, double b, double hh) {
            return std::pair{static_cast<int>(250 + 45 * (b - a)),
                             static_cast<int>(272 + 23 * (a + b) - 50 * hh)};
        };
        for (int a = 0; a < kSide; ++a) {
            for (int b = 0; b < kSide; ++b) {
                const auto [x, y] = room(a + 0.5, b + 0.5, 0);
                EXPECT_TRUE(opaque("room1.bmp", x - 12, y - 264)) << a << " " << b;
            }
        }
        EXPECT_TRUE(clear("room1.bmp", 250 - 12, 266 - 264));
        const auto [lx, ly] = room(2.5, 0, 2);
        const auto [rx, ry] = room(0, 2.5, 2);
        const auto [tx, ty] = room(0, 2.5, 3.9);
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(band);
            EXPECT_EQ(opaque("wall1.bmp", lx - 12, ly - 62 + 332 * band), band != 1);
            EXPECT_EQ(clear("wall1.bmp", lx - 12, ly - 62 + 332 * band), band == 1);
            EXPECT_EQ(opaque("wall1.bmp", rx - 12, ry - 62 + 332 * band), band != 0);
            EXPECT_EQ(clear("wall1.bmp", rx - 12, ry - 62 + 332 * band), band == 0);
            EXPECT_EQ(opaque("wall1.bmp", tx - 12, ty - 62 + 332 * band), band != 0);
        }
    }
}

TEST(MyGame2, TheFloorIsComposedIntoTheBackgroundOnce) {
    SceneHarness h(0);
    test::TempFolder pack;
    ASSERT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 2, pack.Path()));
    h.p.GameDir = pack.Path();
    CGDISurface& back = h.p.Surfaces[6];  // the scene background, event surface 3
    back.Create(720, 540);
    const uint16_t before = back.mGDIGetPixel(250, 387);  // the middle of the floor
    h.Start<MyGame2>();
    EXPECT_NE(back.mGDIGetPixel(250, 387), before);
    EXPECT_EQ(h.p.Surfaces[108].Width(), 476);  // the floor's picture, event surface 105
}

TEST(MyGame2, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    // Plan index 1 next, game 2 scored 100.
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000020000", 10, 3);
}

TEST(MyGame2, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000020000", 20, 8);
}

}  // namespace
}  // namespace tessaly
