#pragma once
// Runs the real program headless on the virtual clock in a folder of its own: a mirror of a built
// program folder (links to its files) with fresh player data, scripted input, a trace and shots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessaly::scenesheet {

struct TraceLine {
    int Frame = 0;
    std::string Word;
    std::vector<std::string> Details;
};

class Runner {
public:
    // `work` is made empty and holds the mirror, the runtime folder and the run's files.
    Runner(std::filesystem::path programFolder, std::filesystem::path work);

    // Forgets the player data and settings of earlier runs; `settings` (lines) becomes the new
    // Game_Settings.ini when not empty.
    bool Reset(const std::vector<std::string>& settings = {});

    // One process; shots are (frame, file) pairs. Returns the exit status, -1 when it could not run.
    int Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
            const std::vector<std::pair<int, std::string>>& shots = {});

    // The last run's trace and the command lines it would have started.
    std::vector<TraceLine> Trace() const;
    std::vector<std::string> Launched() const;
    // The error output of the last run.
    std::string Errors() const;

    // The script lines of one left click at game pixel (x, y).
    static std::string Click(int frame, int x, int y);

private:
    std::filesystem::path source_, work_, root_;
};

}  // namespace tessaly::scenesheet
