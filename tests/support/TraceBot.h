#pragma once
// A player bot for the real program: it knows nothing of a game but its trace. Run after run with the
// same seed (so the same questions come), it plays the clicks each question's trace line names, in
// order, and one run later goes one question further; once every question was right it clicks the
// results screen away.
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::test {

struct BotOutcome {
    std::vector<int> Results;      // the results booked, in order
    std::vector<int> ClickCounts;  // clicks named by each question's trace line
    int TimeOuts = 0;
    std::string Launch;  // the next process's command line, empty when none was started
};

// Plays `plan` in the program folder; the clicks of a question start `firstDelay` frames after its
// trace line and follow `gap` frames apart.
BotOutcome PlayFromTrace(const std::string& programFolder, const std::string& plan, int questions,
                         uint64_t seed, int firstDelay = 2, int gap = 2);

}  // namespace tessaly::test
