// A game process on the real content: each loading step and the game pack as a share of the
// 50 ms frame, the composition of a game-6 question frame, and the process start-up beside a
// trivial SDL program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Loader.h"
#include "config/IniFile.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "games/MyGame6.h"
#include "platform/Audio.h"
#include "play/Framework.h"
#include "ui/EventQueue.h"

// Times parts of a game process and reports them against the 50 ms frame or as start-up times.
// GameProcess builds a Program on a virtual clock and a silent audio device. The in-process
// benchmarks load the pack, build the stage table and run the loader steps in that order until
// they reach the state to be timed, then sum steady_clock intervals for FrameShare. The start-up
// benchmarks instead spawn a child with the environment declared here and report its wall time by
// hand.
extern char** environ;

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

// Each pass prepares a new process with the steps before the measured one, outside the timing. The
// stopwatch behind frame_% covers LoadStep alone, while the library's own time also takes in the
// destruction of g at the end of the pass.
void BM_LoaderStep(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameProcess g;
        g.p.Randomize();
        LoadGamePack(g.p);
        BuildStageTable(g.p);
        g.LoadUpTo(step - 1);
        g.p.FrameCount = step;
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        LoadStep(g.p);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    FrameShare(state, total);
}
// The iteration count is fixed because the untimed preparation repeats the earlier steps in each
// pass.
BENCHMARK(BM_LoaderStep)->DenseRange(1, 18)->Unit(benchmark::kMillisecond)->Iterations(8);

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

// Returns the milliseconds from the spawn to the child's exit, its shutdown included, or 0 if it
// could not be started. args[0] must be a path, since posix_spawn does not search PATH.
double RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // argv needs writable, null-terminated strings; they live in this copy, which must not change
    // while argv points into it.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Set in this process before the spawn, because the child receives environ.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// SetIterationTime expects seconds, hence the division of the milliseconds by 1000.
void BM_StartTrivialSdl(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RunProcess({TESSALY_TRIVIAL_SDL}) / 1000.0);
}
BENCHMARK(BM_StartTrivialSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// With the virtual clock the first frame is composed at once instead of after the frame period.
void BM_StartGameToFirstFrame(benchmark::State& state) {
    const std::string exe = std::string(TESSALY_GAME_DIR) + "/tessaly";
    const std::string launch = std::filesystem::temp_directory_path() / "tessaly-bench-launch.txt";
    for (auto _ : state) {
        state.SetIterationTime(
            RunProcess({exe, "--headless", "--virtual-clock", "--frames", "1", "--launch-log", launch,
                        "00000000060000"}) / 1000.0);
    }
}
BENCHMARK(BM_StartGameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
