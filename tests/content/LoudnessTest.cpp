#include "mkcontent/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mkcontent/Synth.h"

namespace tessaly::mkcontent {
namespace {

std::vector<float> Sine(double f, double amplitude, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * f * i / kRate));
    return s;
}

TEST(Loudness, HeardLevelWeighsTheLoudestMomentAsTheEarDoes) {
    // A full-scale 1 kHz sine reads as its RMS level; a low or a very high one as much softer.
    EXPECT_NEAR(HeardLevel(Sine(1000, 1.0, 0.3)), -3.0, 0.2);
    EXPECT_NEAR(HeardLevel(Sine(1000, 0.1, 0.3)), -23.0, 0.2);
    EXPECT_NEAR(AWeight(1000), 1.0, 0.01);
    EXPECT_NEAR(20 * std::log10(AWeight(100)), -19.1, 0.1);
    EXPECT_NEAR(20 * std::log10(AWeight(2500)), 1.3, 0.1);
    EXPECT_NEAR(HeardLevel(Sine(100, 1.0, 0.3)), -3.0 - 19.1, 0.5);
    // Only the loudest 50 ms count: a quiet lead-in changes nothing.
    std::vector<float> lead = Sine(1000, 0.01, 0.5), loud = Sine(1000, 0.5, 0.1);
    lead.insert(lead.end(), loud.begin(), loud.end());
    EXPECT_NEAR(HeardLevel(lead), -9.0, 0.3);
    EXPECT_EQ(HeardLevel({}), -200);
    EXPECT_EQ(HeardLevel(std::vector<float>(3000, 0.0f)), -200);
}

}  // namespace
}  // namespace tessaly::mkcontent
