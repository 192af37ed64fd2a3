// Profiles damaged or imported from elsewhere may hold any numbers: the largest and smallest values
// in every field must draw the title's screens of that player and end a series without overflow
// (the sanitizer build turns any overflow into a failure).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "play/SeriesPlan.h"
#include "title/TitleFixture.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

PlayerRecord Extreme(int32_t v, double date) {
    PlayerRecord r;
    r.InUse = true;
    r.Name = std::string(40, 'W');
    r.CreatedDate = r.TouchedDate = date;
    r.SeriesCount = v;
    r.CategoryBest.fill(v);
    r.GameLevel.fill(v);
    r.GameExtra.fill(v);
    r.MaxLevel = v;
    r.FigureChoice = v < 0;
    return r;
}

struct Case {
    int32_t value;
    double date;
};
constexpr Case kCases[] = {{std::numeric_limits<int32_t>::max(), 1e300},
                           {std::numeric_limits<int32_t>::min(), -1e300},
                           {-1, std::numeric_limits<double>::quiet_NaN()},
                           {1000000, std::numeric_limits<double>::infinity()}};

TEST(ExtremeProfile, TheTitleDrawsThePlayersScreens) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        test::TitleProcess t;
        fs::create_directories(t.folder / "savedata");
        ASSERT_TRUE(
            WritePlayerRecordFile(t.folder / "savedata/savedata0.data", Extreme(c.value, c.date), t.p.Cp()));
        LoadPlayerRecords(t.p);
        ASSERT_TRUE(t.p.PlayerRecords[0].InUse);
        t.Enter();
        t.Frames(2);
        // The profile list, then the player's menu with its chart and every page of games.
        t.Command(title::kStart);
        t.Frames(10);
        t.Title().SaveSlotCommand(0);
        t.Frames(30);
        for (int page = 0; page < 5; ++page) {
            const auto [ix, iy] = t.Title().IconPos[page];
            t.Click(ix + 30, iy + 30);
            t.Frames(5);
        }
        EXPECT_EQ(t.p.PlayerRecords[0].SeriesCount, c.value);
    }
}

TEST(ExtremeProfile, ASeriesEndCountsNoFurtherThanTheLargestValue) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        Program p;
        p.PlayerRecords[0] = Extreme(c.value, c.date);
        DecodeSeriesPlan(p,
                         "00020102"
                         "01100"
                         "06040"
                         "0");
        EXPECT_EQ(p.SceneId, 9998);
        const int32_t expected = c.value == std::numeric_limits<int32_t>::max() ? c.value : c.value + 1;
        EXPECT_EQ(p.PlayerRecords[0].SeriesCount, expected);
    }
}

}  // namespace
}  // namespace tessaly
