#pragma once
// The series plan carried from process to process on the command line: fixed-width decimal fields,
// zero-padded: slot, level, last index, index (two digits each), then per game its number (two
// digits) and score (three), and the window state as the last character.
#include <string>

namespace tessaly {

struct Program;

// Sets SceneId, the plan and the window state from the command line, and makes the profile updates
// of a series that starts a game or has just ended.
void DecodeSeriesPlan(Program& p, const std::string& commandLine);

// The command line for the next process from the current plan and window state.
std::string EncodeSeriesPlan(const Program& p);

}  // namespace tessaly
