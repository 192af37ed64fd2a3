#pragma once
// Runs the real program headless on a copy of a built program folder, as a separate process.
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace tessaly::test {

struct TraceLine {
    int frame = 0;
    std::string word;
    std::vector<std::string> details;
};

class GameRun {
public:
    // Copies the built program folder (TESSALY_GAME_DIR or TESSALY_GAME_ZH_DIR) into a fresh folder.
    explicit GameRun(const std::string& builtFolder);

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& name) const { return root_ + name; }

    // Runs tessaly --root ROOT --headless --virtual-clock --seed S [--input] --trace --launch-log
    // plus the extra arguments; returns the exit status.
    int Run(const std::vector<std::string>& args, const std::string& inputScript = "", uint64_t seed = 1);

    std::vector<TraceLine> Trace() const;
    std::vector<std::string> Launches() const;
    // The trace lines with that word.
    std::vector<TraceLine> Lines(const std::string& word) const;

private:
    TempFolder folder_;
    std::string root_;
};

}  // namespace tessaly::test
