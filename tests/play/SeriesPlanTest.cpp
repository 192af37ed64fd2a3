#include "play/SeriesPlan.h"

#include <gtest/gtest.h>

#include "core/Program.h"

namespace tessaly {
namespace {

// Games 0..20 in categories 0..4 (game g in category g % 5).
void FillGameTable(Program& p) {
    for (int g = 0; g <= 20; ++g) p.GameTable[g].Category = g % 5;
}

TEST(SeriesPlan, FourteenZerosRunGameZeroWithoutProfileUpdate) {
    Program p;
    p.PlayerRecords[0].GameLevel.fill(-1);
    DecodeSeriesPlan(p, "00000000000000");
    EXPECT_EQ(p.SceneId, 0);
    EXPECT_EQ(p.PlanLast, 0);
    EXPECT_EQ(p.PlayerRecords[0].GameLevel[0], -1);
    EXPECT_EQ(p.MainWindowState, WindowState::Normal);
}

TEST(SeriesPlan, EmptyLineIsAFreshTitle) {
    Program p;
    DecodeSeriesPlan(p, "");
    EXPECT_EQ(p.SceneId, 9999);
}

TEST(SeriesPlan, StartingASeriesGameRaisesLevels) {
    Program p;
    p.PlayerRecords[1].GameLevel.fill(-1);
    p.PlayerRecords[1].MaxLevel = -1;
    // slot 1, level 2, last 1, index 1: games 6 and 8; maximised.
    DecodeSeriesPlan(p, "01020101" "06050" "08000" "2");
    EXPECT_EQ(p.SceneId, 8);
    EXPECT_EQ(p.PlanGames, (std::vector<int>{6, 8}));
    EXPECT_EQ(p.PlanScores, (std::vector<int>{50, 0}));
    EXPECT_EQ(p.PlayerRecords[1].GameLevel[8], 2);
    EXPECT_EQ(p.PlayerRecords[1].MaxLevel, 2);
    EXPECT_EQ(p.MainWindowState, WindowState::Maximized);
}

TEST(SeriesPlan, SeriesOverScalesScoresByLevel) {
    struct Case {
        const char* level;
        int best;         // from the 100 of the first game
        int seriesScore;  // the second game (40) overwrites the first in the same category
    };
    const Case cases[] = {{"00", 33, 13}, {"01", 66, 26}, {"02", 100, 40}, {"99", 0, 0}};
    for (const auto& c : cases) {
        Program p;
        FillGameTable(p);
        // Two games, both category 1 (games 1 and 6): the later overwrites the series score.
        DecodeSeriesPlan(p, std::string("00") + c.level + "0102" "01100" "06040" "0");
        EXPECT_EQ(p.SceneId, 9998) << c.level;
        EXPECT_EQ(p.PlayerRecords[0].SeriesCount, 1) << c.level;
        EXPECT_EQ(p.PlayerRecords[0].CategoryBest[1], c.best) << c.level;
        EXPECT_EQ(p.SeriesCategoryScore[1], c.seriesScore) << c.level;
    }
}

TEST(SeriesPlan, AgeTestResultAndPreviousBest) {
    Program p;
    FillGameTable(p);
    p.PlayerRecords[2].CategoryBest = {5, 6, 7, 8, 9};
    DecodeSeriesPlan(p, "02000001" "99042" "0");
    EXPECT_EQ(p.SceneId, 9998);
    EXPECT_EQ(p.PlayerRecords[2].GameLevel[99], 42);
    EXPECT_EQ(p.PreviousCategoryBest, (std::array<int, 5>{5, 6, 7, 8, 9}));
    EXPECT_EQ(p.PlayerRecords[2].CategoryBest, (std::array<int, 5>{5, 6, 7, 8, 9}));  // one game: no bests
}

TEST(SeriesPlan, AnAgeTestLeftEarlyKeepsTheAgeFromBefore) {
    Program p;
    FillGameTable(p);
    p.PlayerRecords[0].GameLevel[99] = 37;
    DecodeSeriesPlan(p, "00000001" "99000" "0");
    EXPECT_EQ(p.SceneId, 9998);
    EXPECT_EQ(p.PlayerRecords[0].GameLevel[99], 37);
}

TEST(SeriesPlan, NoProfileEndsOnAFreshTitle) {
    Program p;
    FillGameTable(p);
    DecodeSeriesPlan(p, "09000102" "01100" "02100" "0");
    EXPECT_EQ(p.SceneId, 9999);
    for (const auto& r : p.PlayerRecords) EXPECT_EQ(r.SeriesCount, 0);
}

TEST(SeriesPlan, BadLinesNeverReachOutsideThePlan) {
    struct Case {
        const char* line;
        int sceneId;
    };
    const Case cases[] = {
        {"0", 0},                       // short: every field 0
        {"abcdefghijklmn", 0},          // not numeric
        {"000099000", 0},               // last index 99 but only one game field present
        {"00000005" "06000" "0", 9998},  // index beyond last: series over for slot 0
        {"0000-1000", 9999},            // negative last index
        {"00000000" "55000" "0", 55},   // a game that does not exist: no scene later
        {"07000100" "03000" "04000" "0", 3},  // slot 7: no profile to update
    };
    for (const auto& c : cases) {
        Program p;
        FillGameTable(p);
        DecodeSeriesPlan(p, c.line);
        EXPECT_EQ(p.SceneId, c.sceneId) << c.line;
        EXPECT_EQ(p.PlanGames.size(), p.PlanLast >= 0 ? size_t(p.PlanLast + 1) : 0u) << c.line;
    }
}

TEST(SeriesPlan, EncodesWhatItDecodes) {
    Program p;
    p.PlayerSlot = 1;
    p.SeriesLevel = 0;
    p.PlanLast = 2;
    p.PlanIndex = 3;
    p.PlanGames = {6, 8, 11};
    p.PlanScores = {100, 7, 55};
    p.MainWindowState = WindowState::Maximized;
    EXPECT_EQ(EncodeSeriesPlan(p), "01000203" "06100" "08007" "11055" "2");
}

}  // namespace
}  // namespace tessaly
