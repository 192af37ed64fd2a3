/*
 * Drives MyGame6 through a scene harness and checks its question rules, time limits, booking of
 * results and question texts. Level, mode and seed go in first, then Start builds the questions
 * and StartQuestions opens the first. The playing tests work out the right choice from the game's
 * own state, click its centre, and step frames until the result is booked in PlayState.
 */
#include "games/MyGame6.h"

#include <gtest/gtest.h>

#include <set>

#include "play/Results.h"
#include "support/SceneHarness.h"

namespace tessaly {
namespace {

using test::SceneHarness;

// The centre of choice i of the 2 x 2 grid.
std::pair<int, int> ChoiceCentre(int i) {
    // Choices run down the columns: 1 lies below 0, and 2 starts the right column. Choice 3 gives
    // c = 1, r = 1, so (654, 331).
    const int c = i / 2, r = i % 2;
    return {(525 + 592) / 2 + 96 * c, (208 + 276) / 2 + 89 * r};
}

// Holds for the current question only, so ask again after each booking.
int RightChoice(const MyGame6& g) {
    for (int i = 0; i < 4; ++i) {
        if (g.Choice()[i] == g.Answer()) return i;
    }
    return -1;
}

TEST(MyGame6, QuestionsKeepTheirRulesOverManySeeds) {
    for (bool alt : {false, true}) {
        for (int level = 0; level <= 2; ++level) {
            std::set<int> ops;
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                SceneHarness h(level);
                // Mode and seed must be set before Start, which draws the questions.
                h.p.AltMode = alt;
                h.p.rng.Seed(seed);
                auto& g = h.Start<MyGame6>();
                ASSERT_EQ(g.Rubric().size(), size_t(level * 5 + 10));
                for (const auto& q : g.Rubric()) {
                    ops.insert(q.Op);
                    ASSERT_LE(q.Op, level + 1);
                    if (q.Op == 1) {
                        EXPECT_GE(q.A, q.B);  // never a negative result
                    }
                    if (q.Op == 3) {
                        // Stops the test here, since the remainder below would divide by zero.
                        ASSERT_NE(q.B, 0);
                        EXPECT_EQ(q.A % q.B, 0);  // exact division
                    }
                    if (alt && q.Op == 2) {
                        // This mode hides an operand, and beside a zero factor any number would
                        // fit.
                        EXPECT_TRUE(q.A != 0 && q.B != 0);
                    }
                }
                h.StartQuestions();
                const auto& c = g.Choice();
                // Four different values, so no more than one choice can be right.
                EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
                for (int v : c) {
                    if (v != g.Answer()) {
                        EXPECT_GT(v, 0);
                        EXPECT_LE(std::abs(v - g.Answer()), 5);
                    }
                }
            }
            // Collected over 40 seeds, because one short set may miss an operation. Level 0 must
            // show exactly two, level 2 four.
            EXPECT_EQ(ops.size(), size_t(level + 2)) << "level " << level;
        }
    }
}

TEST(MyGame6, TimeLimitsFollowLevelAndMode) {
    // Rows are the mode, columns the levels below; the alternative mode adds 500 ms throughout.
    const int expected[2][4] = {{4300, 2100, 900, 28300}, {4800, 2600, 1400, 28800}};
    const int levels[4] = {0, 1, 2, 99};
    for (int alt = 0; alt < 2; ++alt) {
        for (int i = 0; i < 4; ++i) {
            SceneHarness h(levels[i]);
            h.p.AltMode = alt == 1;
            h.Start<MyGame6>();
            EXPECT_EQ(h.p.PlayState.TimeLimit, expected[alt][i]) << alt << " " << levels[i];
        }
    }
}

TEST(MyGame6, RightWrongAndTimeOutAreEachBookedOnceAtTheirDelay) {
    SceneHarness h(0);
    auto& g = h.Start<MyGame6>();
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);

    // Right answer, clicked between frames: booked in the pass one second (20 frames) on, together
    // with the next question.
    auto [x, y] = ChoiceCentre(RightChoice(g));
    h.Click(x, y);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Frames(20);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    EXPECT_TRUE(h.p.InputOpen);  // the next question opened in the same pass

    // A right-button click does nothing; a wrong one books -1.
    int wrong = (RightChoice(g) + 1) % 4;
    auto [wx, wy] = ChoiceCentre(wrong);
    h.Click(wx, wy, 2);
    EXPECT_TRUE(h.p.InputOpen);
    h.Click(wx, wy);
    h.Frames(21);
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    EXPECT_EQ(h.p.PlayState.Results[1], -1);

    // Time-out after 4300 ms: "wrong" half a second later, exactly once.
    const int before = h.p.PlayState.ResultCount;
    h.ExpectTimeOutBooksWrong(4300);
    // By now the next question is open, so a second booking would show in the count.
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, before + 1);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame6, AllRightReachesResultsWithFullScore) {
    SceneHarness h(1);
    auto& g = h.Start<MyGame6>();
    h.StartQuestions();
    // LastIndex is inclusive: level 1 has 15 questions, 0 to 14.
    for (int q = 0; q <= h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        auto [x, y] = ChoiceCentre(RightChoice(g));
        h.Click(x, y);
        h.Frames(21);
    }
    EXPECT_EQ(h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(h.p), 15);
    EXPECT_EQ(ScorePercent(h.p), 100);
}

TEST(MyGame6, QuestionTextsUseFullWidthSigns) {
    SceneHarness h(0);
    auto& g = h.Start<MyGame6>();
    EXPECT_EQ(g.QuestionText({7, 5, 0, 0}), "7 \xEF\xBC\x8B 5 = ?");
    // The mode is read on each call. Now the result is shown and the fourth value picks the hidden
    // operand: 0 the first, 1 the second.
    h.p.AltMode = true;
    EXPECT_EQ(g.QuestionText({7, 5, 0, 1}), "7 \xEF\xBC\x8B ? = 12");
    EXPECT_EQ(g.QuestionText({56, 7, 3, 0}), "? \xC3\xB7 7 = 8");
}

}  // namespace
}  // namespace tessaly
