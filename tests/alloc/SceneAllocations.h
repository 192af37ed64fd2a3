#pragma once
// Runs the real program in this process, headless on the virtual clock with scripted clicks, and
// counts the heap allocations of each composed frame.
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::test {

struct SceneToCount {
    std::string Name;
    std::string Folder;  // the program folder (copied before the run)
    std::string Plan;    // the command line's series plan; empty: the title
};

// Every scene class: the title, games 0 to 20 and the age test in the Latin-text edition, and the
// Chinese-text edition's own game 10.
std::vector<SceneToCount> ScenesToCount(const std::string& latinFolder, const std::string& chineseFolder);

struct FrameAllocations {
    int Frame = 0;
    int SceneState = 0;
    // Texts were measured or rendered for the first time (once each: the only allocations a frame
    // may make after the warm-up).
    bool NewText = false;
    bool NewState = false;   // SceneState changed in this frame (the results screen loads its pictures)
    size_t FontsOpened = 0;  // by the end of the frame
    uint64_t Count = 0;
};

struct CountedRun {
    int Status = -1;
    std::vector<FrameAllocations> Frames;  // in order, one per composed frame
    int FirstQuestion = -1;                // the frame in which a question was first shown
};

// Plays the scene for warmUp + frames frames after its first question (the title: after its first
// frame): a click on the explanation picture once loaded, then a click every few frames here and
// there on the board.
CountedRun CountAllocations(const SceneToCount& scene, int frames);

}  // namespace tessaly::test
