#include "companions/ScoreBook.h"

#include <algorithm>

#include "play/Profiles.h"
#include "title/GameTitle.h"

namespace tessaly::companion {

namespace {

std::string Fill(std::string_view pattern, long long value) {
    std::string text(pattern);
    if (size_t at = text.find("@@"); at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

}  // namespace

ScoreCard DescribeProfile(const Setting& setting, int slot, const std::optional<PlayerRecord>& record) {
    ScoreCard card;
    card.Label = Fill(setting.Say(Word::Profile), slot + 1);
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
    card.Age = card.AgeKnown ? Fill(setting.Say(Word::BrainAge), r.GameLevel[99])
                             : std::string(setting.Say(Word::NoAge));
    return card;
}

std::array<std::optional<PlayerRecord>, 3> ReadProfiles(const Setting& setting) {
    std::array<std::optional<PlayerRecord>, 3> records;
    for (int n = 0; n < 3; ++n) {
        const std::string path = setting.DataPath("savedata/savedata" + std::to_string(n) + ".data");
        records[n] = ReadPlayerRecordFile(path, setting.Cp());
    }
    return records;
}

}  // namespace tessaly::companion
