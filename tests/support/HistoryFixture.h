#pragma once
// History lines as the game writes them, for the tests of their readers.
#include <algorithm>
#include <array>
#include <vector>

#include "play/History.h"

namespace tessaly::test {

// A practice of a game at level 0, ten questions, with these answers (the right ones counted).
inline HistoryRecord SampleRecord(int score, std::vector<HistoryAnswer> answers = {}, int game = 6) {
    HistoryRecord r;
    r.Date = "2025-03-14T09:26:53+01:00";
    r.Edition = "latin";
    r.Game = game;
    r.Name = "Quick Sums";
    r.Category = 0;
    r.Questions = std::max<int>(10, static_cast<int>(answers.size()));
    r.Right = static_cast<int>(
        std::count_if(answers.begin(), answers.end(), [](auto& a) { return a.Result == 'R'; }));
    r.Score = score;
    r.Answers = std::move(answers);
    return r;
}

// The last game of a series of five, with the series' score per category.
inline HistoryRecord SeriesEndRecord(const std::array<int, 5>& values) {
    HistoryRecord r = SampleRecord(50);
    r.Series = true;
    r.Position = r.PlanGames = 5;
    r.SeriesResult = values;
    return r;
}

}  // namespace tessaly::test
