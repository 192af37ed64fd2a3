/*
 * Turns the saved profiles and histories into the texts and numbers the score book draws, and into
 * CSV text. ReadProfiles and ReadHistories load by slot; DescribeProfile makes a slot's card, and
 * DescribeHistory takes that card and the slot's records to make its page. Nothing is kept between
 * calls. Index n means the same slot in the arrays of records, histories and cards, so they must
 * be passed on in step.
 */
#include "companions/ScoreBook.h"

#include <algorithm>
#include <cstdio>

#include "play/Profiles.h"
#include "title/GameTitle.h"

namespace tessaly::companion {

namespace {

std::string Fill(std::string_view pattern, long long value) {
    return FillPattern(pattern, std::to_string(value));
}

}  // namespace

std::string FillPattern(std::string_view pattern, const std::string& value) {
    std::string text(pattern);
    // Just the first "@@" is replaced; a pattern without one comes back unchanged.
    if (size_t at = text.find("@@"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

ScoreCard DescribeProfile(const Setting& setting, int slot, const std::optional<PlayerRecord>& record) {
    ScoreCard card;
    card.Label = Fill(setting.Say(Word::Profile), slot + 1);
    // The empty card keeps the defaults for the rest: bests of 0 and figure row 5.
    if (!record || !record->InUse) {
        card.Name = setting.Say(Word::EmptySlot);
        card.Hint = setting.Say(Word::EmptyHint);
        return card;
    }
    const PlayerRecord& r = *record;
    card.InUse = true;
    card.Name = r.Name.empty() ? Fill(setting.Say(Word::Player), slot + 1) : r.Name;
    card.FigureRow = PlayerType(r);
    card.FigureColumn = r.FigureChoice ? 1 : 0;
    card.Type = setting.PlayerTypes[card.FigureRow];
    // An imported profile may hold any numbers; the card shows what the game can reach.
    card.Series = Fill(setting.Say(Word::SeriesPlayed), std::max(r.SeriesCount, 0));
    for (int c = 0; c < 5; ++c)
        card.Bests[c] = std::clamp(r.CategoryBest[c], 0, 100);
    // The age test books ages from 10 up; anything below means it was never taken.
    card.AgeKnown = r.GameLevel[99] >= 10;
    // Entry 99, the age test's game number, holds the age itself rather than a level.
    card.Age = card.AgeKnown ? Fill(setting.Say(Word::BrainAge), r.GameLevel[99])
                             : std::string(setting.Say(Word::NoAge));
    return card;
}

HistoryPage DescribeHistory(const Setting& setting, const ScoreCard& card,
                            const std::vector<HistoryRecord>& records) {
    HistoryPage page;
    page.Name = card.Name;
    const std::vector<std::array<int, 5>> series = SeriesResults(records);
    // Counted before the cut below, so the chart can still number its series from the first one
    // played.
    page.SeriesPlayed = static_cast<int>(series.size());
    // With 42 series and 30 charted, first is 12. The comparison keeps the unsigned subtraction
    // from wrapping when there are fewer.
    const size_t first = series.size() > kChartedSeries ? series.size() - kChartedSeries : 0;
    page.Series.assign(series.begin() + static_cast<std::ptrdiff_t>(first), series.end());

    std::array<std::vector<int>, 22> times;  // games 0..20, then the age test
    for (const HistoryRecord& r : records) {
        const int row = r.Game == 99 ? 21 : r.Game;
        if (row < 0 || row > 21) continue;
        for (const HistoryAnswer& a : r.Answers) {
            if (a.Result == 'R') times[row].push_back(a.Ms);
        }
    }
    for (int row = 0; row < 22; ++row) {
        // A game without right answers still gets its entry, with times of -1, so a position in
        // Games always stands for the same game.
        GameTimes g;
        g.Game = row == 21 ? 99 : row;
        g.Name = row == 21 ? std::string(setting.Say(Word::AgeTest)) : setting.GameNames[row];
        g.Category = row == 21 ? -1 : setting.GameCategories[row];
        std::vector<int>& t = times[row];
        g.Answers = static_cast<int>(t.size());
        if (!t.empty()) {
            std::sort(t.begin(), t.end());
            g.BestMs = t.front();
            const size_t mid = t.size() / 2;
            // An even count takes the mean of the two middle times, halves rounded up: 840 and 845
            // give 843. This relies on the sort above.
            g.MedianMs = t.size() % 2 ? t[mid] : (t[mid - 1] + t[mid] + 1) / 2;
        }
        page.Games.push_back(std::move(g));
    }
    return page;
}

std::string AnswerDuration(const Setting& setting, int ms) {
    char text[32];
    // The choice of format is made on the rounded value: 9994 ms gives 999 and "9.99", while 9995
    // gives 1000 and so "10.0" rather than "10.00".
    const int hundredths = (std::max(ms, 0) + 5) / 10;
    if (hundredths < 1000) {
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    } else {
        const int tenths = (ms + 50) / 100;
        std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    }
    return FillPattern(setting.Say(Word::Seconds), text);
}

std::array<std::vector<HistoryRecord>, 3> ReadHistories(const Setting& setting) {
    std::array<std::vector<HistoryRecord>, 3> histories;
    for (int n = 0; n < 3; ++n)
        histories[n] = ReadHistoryFile(HistoryPath(setting, n));
    return histories;
}

std::string CombinedHistoryCsv(const std::array<ScoreCard, 3>& cards,
                               const std::array<std::vector<HistoryRecord>, 3>& histories) {
    std::string header = kHistoryHeader;
    // The column names left here must match, in order, what EncodeHistoryFields writes below.
    header.erase(header.rfind(','));  // a check of our own lines means nothing to a spreadsheet
    std::string text = "profile,player," + header + "\n";
    for (int n = 0; n < 3; ++n) {
        // A slot not in use adds no lines, even if records were read for it.
        if (!cards[n].InUse) continue;
        const std::string lead = std::to_string(n + 1) + "," + CsvField(cards[n].Name) + ",";
        for (const HistoryRecord& r : histories[n])
            text += lead + EncodeHistoryFields(r) + "\n";
    }
    return text;
}

std::array<std::optional<PlayerRecord>, 3> ReadProfiles(const Setting& setting) {
    std::array<std::optional<PlayerRecord>, 3> records;
    for (int n = 0; n < 3; ++n) {
        // File names count the slots from 0, while the labels and the CSV count from 1.
        const std::string path = setting.DataPath("savedata/savedata" + std::to_string(n) + ".data");
        records[n] = ReadPlayerRecordFile(path, setting.Cp());
    }
    return records;
}

}  // namespace tessaly::companion
