// The title's rules that need no pictures: player types, profile scores, the training plan, the
// chart's turning and growing.
#include <gtest/gtest.h>

#include <set>

#include "core/Program.h"
#include "platform/FileDialog.h"
#include "title/GameTitle.h"

namespace tessaly {
namespace {

PlayerRecord Profile(std::array<int32_t, 5> bests) {
    PlayerRecord r;
    r.InUse = true;
    r.CategoryBest = bests;
    r.GameLevel.fill(-1);
    r.MaxLevel = -1;
    return r;
}

TEST(TitleRules, PlayerTypeFromTheCategoryBests) {
    struct Case {
        std::array<int32_t, 5> bests;
        int type;
    };
    const Case cases[] = {
        {{19, 19, 0, 7, 19}, 5},     // all 19 or less: newcomer
        {{91, 100, 95, 91, 99}, 6},  // all 91 or more: all-rounder
        {{50, 80, 80, 20, 10}, 1},   // the first of equal highest
        {{19, 19, 19, 19, 20}, 4},   // one above 19 is enough
        {{91, 91, 91, 91, 90}, 0},   // one below 91 is not an all-rounder
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerType(Profile(c.bests)), c.type);
}

TEST(TitleRules, ProfileScoreAddsItsFourParts) {
    struct Case {
        int series;
        std::array<int32_t, 5> bests;
        int maxLevel;
        int levelOfEveryGame;
        int score;
    };
    const Case cases[] = {
        {3, {60, 60, 60, 60, 60}, 1, -1, 3 + 0 + 7 + 0},
        {25, {100, 100, 100, 100, 100}, 2, 2, 10 + 0 + 10 + 40},  // series count capped at 10
        {0, {0, 0, 0, 0, 0}, 0, 0, 0 + 0 + 4 + 13},               // 21 x 400 \ 630 = 13
        {1, {0, 0, 0, 0, 0}, -1, -1, 1},
    };
    for (const Case& c : cases) {
        PlayerRecord r = Profile(c.bests);
        r.SeriesCount = c.series;
        r.MaxLevel = c.maxLevel;
        for (int g = 0; g <= 20; ++g)
            r.GameLevel[g] = c.levelOfEveryGame;
        r.GameLevel[99] = 55;  // the age test's result does not count
        EXPECT_EQ(ProfileScore(r), c.score) << c.series;
    }
}

TEST(TitleRules, CardLineShowsTheAgeOnceTheTestGaveOne) {
    Program p;
    p.LangText[103] = "Puzzle solver";
    p.LangText[128] = " - age not tested";
    p.LangText[129] = " - age @@";
    PlayerRecord r = Profile({10, 20, 30, 40, 20});
    r.Name = "Mira";
    for (auto [result, line] : {std::pair{9, "Puzzle solver  Mira - age not tested"},
                                {-1, "Puzzle solver  Mira - age not tested"},
                                {10, "Puzzle solver  Mira - age 10"},
                                {57, "Puzzle solver  Mira - age 57"}}) {
        r.GameLevel[99] = result;
        EXPECT_EQ(PlayerCardLine(p, r), line) << result;
    }
}

struct PlanFixture : ::testing::Test {
    PlanFixture() : title(p, nullptr) {
        p.rng.Seed(1);
        p.rng.SetFixed(true);
        // Four games a category, the fifth category with five.
        for (int g = 0; g <= 20; ++g)
            p.GameTable[g].Category = std::min(g / 4, 4);
        p.PlayerSlot = 0;
        p.PlayerRecords[0] = Profile({0, 0, 0, 0, 0});
    }
    // Random draws the plan took, counted against a copy of the generator.
    int DrawsOf(Random before) {
        for (int n = 0; n < 100; ++n) {
            Random probe = before;
            for (int i = 0; i < n; ++i)
                probe.Rnd();
            if (probe.Rnd() == Random(p.rng).Rnd()) return n;
        }
        return -1;
    }
    Program p;
    GameTitle title;
};

TEST_F(PlanFixture, EveryCategoryGivesOneGameAndTheShuffleKeepsThem) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        p.rng.Seed(seed);
        ASSERT_TRUE(title.BuildTrainingPlan());
        ASSERT_EQ(p.PlanLast, 4);
        EXPECT_EQ(p.PlanIndex, 0);
        EXPECT_EQ(p.PlanScores, std::vector<int>(5, 0));
        std::set<int> categories;
        for (int g : p.PlanGames) {
            ASSERT_GE(g, 0);
            ASSERT_LE(g, 20);
            categories.insert(p.GameTable[g].Category);
        }
        EXPECT_EQ(categories.size(), 5u) << "seed " << seed;
    }
}

TEST_F(PlanFixture, ACategoryWithOneGameAlwaysDrawsIt) {
    for (int g = 0; g <= 20; ++g)
        p.GameTable[g].Category = g == 9 ? 2 : (g < 9 ? g % 2 : 3 + g % 2);
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        p.rng.Seed(seed);
        ASSERT_TRUE(title.BuildTrainingPlan());
        EXPECT_NE(std::find(p.PlanGames.begin(), p.PlanGames.end(), 9), p.PlanGames.end()) << "seed " << seed;
    }
}

TEST_F(PlanFixture, APlayedGameIsDrawnAtMostThreeTimes) {
    // Nothing played: one draw a category, then five for the shuffle.
    Random before = p.rng;
    title.BuildTrainingPlan();
    EXPECT_EQ(DrawsOf(before), 5 + 5);
    // Everything played: three draws a category, and the third stands.
    for (int g = 0; g <= 20; ++g)
        p.PlayerRecords[0].GameLevel[g] = 0;
    before = p.rng;
    title.BuildTrainingPlan();
    EXPECT_EQ(DrawsOf(before), 15 + 5);
    // Only the fifth category's games unplayed: the others take three draws each.
    for (int g = 16; g <= 20; ++g)
        p.PlayerRecords[0].GameLevel[g] = -1;
    before = p.rng;
    title.BuildTrainingPlan();
    EXPECT_EQ(DrawsOf(before), 12 + 1 + 5);
}

TEST_F(PlanFixture, ChartTurnsTheShortWayAndBarsSlowDownAtTheEnd) {
    struct Turn {
        int page, firstStep;
    };
    for (const Turn t : {Turn{4, +6}, Turn{2, -6}, Turn{1, -6}}) {
        title.Angle = 342;
        title.Page = t.page;
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        title.GameInit();
        title.Page = t.page;
        int state = -3;
        title.GameRefresh(state);
        EXPECT_EQ(title.Angle, (342 + t.firstStep + 360) % 360) << "page " << t.page;
        for (int f = 0; f < 60; ++f)
            title.GameRefresh(state);
        EXPECT_EQ(title.Angle, title.TargetAngle[t.page]);
    }
    p.SeriesCategoryScore = {100, 12, 0, 13, 40};
    title.BarValue = {0, 0, 0, 0, 0};
    int state = -3;
    title.GameRefresh(state);
    EXPECT_EQ(title.BarValue, (std::array<int, 5>{8, 1, 0, 1, 3}));
    for (int f = 0; f < 100; ++f)
        title.GameRefresh(state);
    EXPECT_EQ(title.BarValue, p.SeriesCategoryScore);
}

}  // namespace
}  // namespace tessaly
