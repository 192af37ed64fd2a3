#include "core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace tessaly {
namespace {

TEST(Random, RndStaysInUnitIntervalAndCoversDraws) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        float v = r.Rnd();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        seen.insert(9 - Int(v * 10));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Random, RandomizeWithinOneTickStillMoves) {
    // Rejection loops re-seed before every draw; the same clock reading must not repeat a draw.
    Random r(1);
    std::set<float> draws;
    for (int i = 0; i < 100; ++i) {
        r.Randomize(12345);
        draws.insert(r.Rnd());
    }
    EXPECT_EQ(draws.size(), 100u);
}

TEST(Random, FixedSeedIgnoresTheClock) {
    Random a(7), b(7);
    a.SetFixed(true);
    b.SetFixed(true);
    a.Randomize(1);
    b.Randomize(999);
    EXPECT_EQ(a.Rnd(), b.Rnd());
}

}  // namespace
}  // namespace tessaly
