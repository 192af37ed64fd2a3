#pragma once
// The series plan carried from process to process on the command line: fixed-width decimal fields,
// zero-padded: slot, level, last index, index (two digits each), then per game its number (two
// digits) and score (three), and the window state as the last character.
#include <array>
#include <string>
#include <vector>

namespace tessaly {

struct Program;

// Sets SceneId, the plan and the window state from the command line, and makes the profile updates
// of a series that starts a game or has just ended.
void DecodeSeriesPlan(Program& p, const std::string& commandLine);

// A game's score as a finished series keeps it: levels 0 and 1 keep a third and two thirds
// (truncating), level 2 all of it, free play nothing.
int SeriesScore(int seriesLevel, int score);
// The series' score per category from its games' kept scores, in plan order: a later game of a
// category replaces an earlier one; a category without a game stays 0.
std::array<int, 5> SeriesCategoryScores(const Program& p, const std::vector<int>& keptScores);

// The command line for the next process from the current plan and window state.
std::string EncodeSeriesPlan(const Program& p);

}  // namespace tessaly
