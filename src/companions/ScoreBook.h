#pragma once
// The score book's content: what its card says about each of the three profiles.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "companions/Companion.h"
#include "play/History.h"
#include "play/PlayerRecord.h"

namespace tessaly::companion {

struct ScoreCard {
    bool InUse = false;
    std::string Label;   // "Profile 2"
    std::string Name;    // the player's name; "Empty slot" for a slot without a profile
    std::string Type;    // the player type's title
    std::string Series;  // "Series played: 3"
    std::string Age;     // "Brain age: 34", or that no age test was taken
    bool AgeKnown = false;
    std::string Hint;            // for an empty slot: how it is filled
    std::array<int, 5> Bests{};  // 0..100, one per category
    int FigureRow = 5;           // the row of head.bmp: the player type
    int FigureColumn = 0;
};

// What a profile's history page shows.
struct GameTimes {
    int Game = 0;  // 0..20, or 99 for the age test
    std::string Name;
    int Category = -1;  // -1 for the age test
    int Answers = 0;    // right answers with a time
    int BestMs = -1;    // -1 when there are none
    int MedianMs = -1;
};

struct HistoryPage {
    std::string Name;  // the player's name
    int SeriesPlayed = 0;
    std::vector<std::array<int, 5>> Series;  // the last series (at most kChartedSeries), oldest first
    std::vector<GameTimes> Games;            // games 0..20 in number order, then the age test
};

inline constexpr size_t kChartedSeries = 30;

// The page of a profile from its card and its history's records.
HistoryPage DescribeHistory(const Setting& setting, const ScoreCard& card,
                            const std::vector<HistoryRecord>& records);

// The pattern with its "@@" replaced by the value.
std::string FillPattern(std::string_view pattern, const std::string& value);

// An answer time as the page shows it: seconds with hundredths ("0.84 s"), from ten seconds on with
// tenths.
std::string AnswerDuration(const Setting& setting, int ms);

// The three profiles' history files; a missing one gives no records.
std::array<std::vector<HistoryRecord>, 3> ReadHistories(const Setting& setting);

// One CSV of every profile in use: a profile and a player column, then the history's own columns.
std::string CombinedHistoryCsv(const std::array<ScoreCard, 3>& cards,
                               const std::array<std::vector<HistoryRecord>, 3>& histories);

// A slot's card; a missing or unused record gives the empty card.
ScoreCard DescribeProfile(const Setting& setting, int slot, const std::optional<PlayerRecord>& record);

// The three profile files of the program folder (savedata/savedata0..2.data); a missing or damaged
// file gives nothing for its slot.
std::array<std::optional<PlayerRecord>, 3> ReadProfiles(const Setting& setting);

}  // namespace tessaly::companion
