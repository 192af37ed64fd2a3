#pragma once
// One player profile.
#include <array>
#include <cstdint>
#include <string>

namespace tessaly {

struct PlayerRecord {
    bool InUse = false;
    std::string Name;  // UTF-8 in memory, the edition's code page on disk
    double CreatedDate = 0;  // OLE date: days since 1899-12-30
    double TouchedDate = 0;
    int32_t SeriesCount = 0;
    std::array<int32_t, 5> CategoryBest{};
    std::array<int32_t, 100> GameLevel{};  // entry 99 holds the last result of the age test
    std::array<int32_t, 100> GameExtra{};
    bool FigureChoice = false;  // true: the left figure
    int32_t MaxLevel = 0;
};

}  // namespace tessaly
