// A game process on the real content: the game pack (unpacked before the first frame) and the
// composition of a game-6 question frame, as shares of the 50 ms frame. The loader's steps are in
// bench_loader, the process start in bench_start.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Loader.h"
#include "config/IniFile.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "games/MyGame6.h"
#include "platform/Audio.h"
#include "play/Framework.h"
#include "ui/EventQueue.h"

namespace tessaly {
namespace {

constexpr double kFrameNs = 50e6;

// totalNs is the sum over the whole run, so it is divided by the iteration count first: 25e6 ns
// over 10 iterations is 2.5e6 ns each, shown as 5 %.
void FrameShare(benchmark::State& state, double totalNs) {
    state.counters["frame_%"] = totalNs / static_cast<double>(state.iterations()) / kFrameNs * 100.0;
}

// A game-6 process up to its first question, on the built program folder.
struct GameProcess {
    VirtualClock clock;
    Program p;
    std::unique_ptr<AudioDevice> audio = MakeSilentAudioDevice();
    // The Program gets raw pointers to members of this object, so a GameProcess has to stay where
    // it was built. The scene comes last because its constructor is handed the Program with the
    // fields above already set.
    GameProcess() {
        p.clock = &clock;
        p.audio = audio.get();
        p.ProgramFolder = std::string(TESSALY_GAME_DIR) + "/";
        p.EditionFlag = 1;
        p.MainIni = classIniFile(p.ProgramFolder + "main.ini");
        p.PicturePath = p.ProgramFolder + "pic/";
        p.SceneId = 6;
        p.SeriesLevel = 0;
        p.CurrentScene = std::make_unique<MyGame6>(p);
    }
    // LoadStep takes no step number; the step is passed through FrameCount, which must be set
    // before each call. With lastStep 0 nothing is loaded, as the benchmark of step 1 needs.
    void LoadUpTo(int lastStep) {
        for (int step = 1; step <= lastStep; ++step) {
            p.FrameCount = step;
            LoadStep(p);
        }
    }
};

void BM_LoadGamePack(benchmark::State& state) {
    GameProcess g;
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        LoadGamePack(g.p);
        BuildStageTable(g.p);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    FrameShare(state, total);
}
BENCHMARK(BM_LoadGamePack)->Unit(benchmark::kMillisecond);

void BM_Game6QuestionFrame(benchmark::State& state) {
    GameProcess g;
    LoadGamePack(g.p);
    BuildStageTable(g.p);
    g.LoadUpTo(18);
    ScheduleStartSequence(g.p);
    while (g.p.SceneState != 2) ProcessEvents(g.p);
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // From 0 this gives -1, and from -1 it gives 0 again, so successive frames alternate
        // between the two values.
        g.p.BackIndex = std::abs(g.p.BackIndex) - 1;
        g.p.FrameCount += 1;
        g.p.CurrentScene->DrawRubric();
        ProcessEvents(g.p);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        // Keep the question open: the clock does not move, so no time-out.
    }
    FrameShare(state, total);
}
BENCHMARK(BM_Game6QuestionFrame);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
