#pragma once
// A bot that knows nothing of a game but its trace: it plays the real program to full score. Each
// run replays the same seed with the answers found so far; the trace of a run names, in a line
// "question I click X Y [X Y ...]", the points that answer question I, which the next run clicks.
// By keys it reads "keys I KEY [KEY ...]" instead and presses them; a token "@F" puts the
// keys after it F frames after the line, all in that frame. It starts the game and leaves the
// results with Enter then.
#include <cstdint>
#include <string>

namespace tessaly::test {

class HeadlessRun;

struct TraceBotOptions {
    int StartFrame = 25;    // the click on the explanation picture, once loaded
    int ClickDelay = 2;     // frames after the question's line to its first click
    int PointStep = 2;      // frames between the clicks of one question
    int Window = 300;       // frames a replay runs past its last click
    int ResultsDelay = 12;  // frames after the results screen appears to the click that hands over
    bool ByKeys = false;    // the keyboard only
};

// Plays `questions` questions of the plan's game; expects every one booked right, no time-out,
// and the hand-over with this game's 100 booked (plans of one game at index 0).
void PlaysToFullScoreFromTrace(const std::string& programFolder, const std::string& plan, int questions,
                               uint64_t seed, const TraceBotOptions& options = {});
// The same with a run of the caller's (an installed copy, say).
void PlaysToFullScoreFromTrace(HeadlessRun& run, const std::string& plan, int questions, uint64_t seed,
                               const TraceBotOptions& options = {});

}  // namespace tessaly::test
