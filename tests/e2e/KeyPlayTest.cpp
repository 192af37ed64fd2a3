// The real program played to full score by the keyboard alone: Enter starts the game, the keys its
// trace names answer every question, Enter leaves the results and hands the score on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/TraceBot.h"

namespace tessaly {
namespace {

struct KeyGame {
    const char* name;
    const char* folder;
    const char* plan;  // slot 0, level 0, one game
    int questions;
    uint64_t seed;
    test::TraceBotOptions options;
};

void PrintTo(const KeyGame& g, std::ostream* os) {
    *os << g.name;
}

class KeyPlay : public ::testing::TestWithParam<KeyGame> {};

TEST_P(KeyPlay, BotPlaysToFullScoreByKeysOnly) {
    const KeyGame& g = GetParam();
    test::PlaysToFullScoreFromTrace(g.folder, g.plan, g.questions, g.seed, g.options);
}

INSTANTIATE_TEST_SUITE_P(
    Games, KeyPlay,
    ::testing::Values(
        // Find the pair: two number keys a question.
        KeyGame{"Pair", TESSALY_GAME_DIR, "00000000000000", 10, 7, {.ByKeys = true}},
        // Quick maths: one number key among the four.
        KeyGame{"Sums", TESSALY_GAME_DIR, "00000000060000", 10, 6, {.ByKeys = true}},
        // Word repair: the right letter typed.
        KeyGame{"WordRepair", TESSALY_GAME_DIR, "00000000100000", 10, 10, {.ByKeys = true}},
        // The four-character word: four number keys in order.
        KeyGame{"FourCharacterWord", TESSALY_GAME_ZH_DIR, "00000000100000", 10, 11, {.ByKeys = true}},
        // The gun: turned with Left and Right, fired with Enter, at the frames the trace names.
        KeyGame{"Gun", TESSALY_GAME_DIR, "00000000150000", 10, 15, {.ByKeys = true}},
        // Sound echo: the keys in the order of the tune.
        KeyGame{"SoundEcho",
                TESSALY_GAME_DIR,
                "00000000170000",
                10,
                17,
                {.ClickDelay = 1, .Window = 320, .ByKeys = true}}),
    [](const ::testing::TestParamInfo<KeyGame>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaly
