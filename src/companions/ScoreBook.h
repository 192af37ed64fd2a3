#pragma once
// The score book's content: what its card says about each of the three profiles.
#include <array>
#include <optional>
#include <string>

#include "companions/Companion.h"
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

// A slot's card; a missing or unused record gives the empty card.
ScoreCard DescribeProfile(const Setting& setting, int slot, const std::optional<PlayerRecord>& record);

// The three profile files of the program folder (savedata/savedata0..2.data); a missing or damaged
// file gives nothing for its slot.
std::array<std::optional<PlayerRecord>, 3> ReadProfiles(const Setting& setting);

}  // namespace tessaly::companion
