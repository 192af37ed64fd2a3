/*
 * Plays one scene at a time through the program's own Main and notes what each composed frame
 * allocated. The run works on a temporary copy of the program folder, with an input script written
 * beforehand and fixed arguments. A watcher passed to Main compares the allocation total with the
 * one it kept at the end of its previous call, finds the first question, and ends the run a set
 * number of frames later.
 */
#include "alloc/SceneAllocations.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "alloc/CountingAllocator.h"
#include "app/Main.h"
#include "core/Program.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace tessaly::test {
namespace fs = std::filesystem;

std::vector<SceneToCount> ScenesToCount(const std::string& latinFolder, const std::string& chineseFolder) {
    std::vector<SceneToCount> scenes = {{"title", latinFolder, ""}};
    // Game 7 gives "00000000070000": fourteen characters and the terminator, which fit the sixteen
    // bytes.
    auto plan = [](int game) {
        char text[16];
        std::snprintf(text, sizeof text, "00000000%02d0000", game);
        return std::string(text);
    };
    for (int game = 0; game <= 20; ++game)
        scenes.push_back({"game " + std::to_string(game), latinFolder, plan(game)});
    scenes.push_back({"age test", latinFolder, plan(99)});
    scenes.push_back({"game 10 (Chinese text)", chineseFolder, plan(10)});
    return scenes;
}

CountedRun CountAllocations(const SceneToCount& scene, int frames) {
    CountedRun run;
    TempFolder temp;
    const fs::path root = temp / "root", runtime = temp / "runtime";
    std::error_code ec;
    fs::copy(scene.Folder, root, fs::copy_options::recursive, ec);
    // The status is still -1 here, so a failed copy reads as a failed run.
    if (ec) return run;
    // Saved data and settings are dropped from the copy, so that earlier play cannot change the
    // run.
    fs::remove_all(root / "savedata", ec);
    fs::remove(root / "Game_Settings.ini", ec);
    fs::create_directories(runtime, ec);
    ::chmod(runtime.c_str(), 0700);
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.string());

    // The explanation picture at frame 25, then clicks on a coarse walk over the board.
    constexpr int kStartClick = 25, kLastFrame = 2000;
    std::ofstream script(temp / "input.txt");
    // Move, press and release all carry the same frame number, so a click is complete within one
    // frame.
    auto click = [&](int frame, int x, int y) {
        script << frame << " move " << x << " " << y << "\n" << frame << " down 1\n" << frame << " up 1\n";
    };
    // The walk that follows clicks every seven frames from frame 100, with x from 60 to 659 and y
    // from 80 to 479: n = 1 gives (233, 177), and n = 4 wraps both to (152, 468).
    if (!scene.Plan.empty()) click(kStartClick, 360, 270);
    // The title is left alone: its buttons lead to other screens and out of the program.
    for (int frame = 100, n = 0; !scene.Plan.empty() && frame < kLastFrame; frame += 7, ++n)
        click(frame, 60 + (n * 173) % 600, 80 + (n * 97) % 400);
    script.close();

    std::vector<std::string> args = {"tessaly",
                                     "--root",
                                     root.string() + "/",
                                     "--headless",
                                     "--virtual-clock",
                                     "--seed",
                                     "7",
                                     "--frames",
                                     std::to_string(kLastFrame),
                                     "--input",
                                     temp / "input.txt",
                                     "--launch-log",
                                     temp / "launch.txt"};
    if (!scene.Plan.empty()) args.push_back(scene.Plan);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until Main returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    run.Frames.reserve(kLastFrame + 1);
    // Taken just before Main, so the first record also holds everything allocated during start-up.
    uint64_t last = AllocationCount();
    int stopAt = -1;
    uint64_t texts = 0;
    bool stopped = false;
    run.Status = Main(static_cast<int>(args.size()), argv.data(), [&](Program& p) {
        // Read before anything else, so that the watcher's own work below stays out of the frame's
        // count.
        const uint64_t now = AllocationCount();
        if (stopped) return;
        const uint64_t made = p.Fonts.TextsMade();
        // Compared with the previous record, so the first frame never counts as a new state.
        const bool newState = !run.Frames.empty() && run.Frames.back().SceneState != p.SceneState;
        run.Frames.push_back(
            {p.FrameCount, p.SceneState, made != texts, newState, p.Fonts.FontsOpened(), now - last});
        texts = made;
        // Without a plan the first frame serves as the question; otherwise it is the first frame
        // in state 2.
        if (run.FirstQuestion < 0 && (scene.Plan.empty() || p.SceneState == 2)) {
            run.FirstQuestion = p.FrameCount;
            stopAt = p.FrameCount + frames;
        }
        // The stopping frame has already been recorded: a first question at frame 60 with 240
        // frames gives records up to and including frame 300. Later calls return early.
        if (stopAt >= 0 && p.FrameCount >= stopAt) {
            stopped = true;
            p.shell->NoAskToExit();
        }
        last = AllocationCount();  // what the watcher itself allocated is not the frame's
    });
    return run;
}

}  // namespace tessaly::test
