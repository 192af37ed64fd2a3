#pragma once
// The scenes the sheets show and how each is reached: the title's screens by a script of clicks,
// each game by a bot that learns from the trace where to click, the stages through one game.
#include <filesystem>
#include <string>
#include <vector>

namespace tessaly::scenesheet {

struct ShotFile {
    std::string Label;
    std::filesystem::path File;
};

struct SceneShots {
    std::string Name;   // "title", "game7", "stages-game0" ... (the files' prefix)
    std::string Title;  // the heading on the sheet
    std::vector<ShotFile> Shots;
    std::string Problem;  // what could not be shot, or empty
};

struct SceneJob {
    std::string Name;
    std::string Title;
    enum class Kind { Title, Game, Stages } What = Kind::Game;
    int Game = 0;
};

// Every scene, in sheet order.
std::vector<SceneJob> AllScenes();

// Runs the program in `work` (a folder of this job's own) and writes the shots into `out`.
SceneShots Shoot(const SceneJob& job, const std::filesystem::path& programFolder,
                 const std::filesystem::path& work, const std::filesystem::path& out);

}  // namespace tessaly::scenesheet
