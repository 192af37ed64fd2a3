// Process start-up and what a waiting title costs, each beside a trivial SDL program measured in the
// same run (bench/reference/trivial_sdl): the start of a headless process to the end of its first
// frame, exec to the first composed frame shown on SDL's dummy display on the real clock, and the
// CPU of a title that waits for 10 s. Every process is the real program on a copy of the built
// program folder, as a series starts it between games.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/Spawn.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 50;

// A copy of the program folder and a private runtime folder, for as long as the benchmark runs.
class Sandbox {
public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "tessaly-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) top_ = made;
        std::error_code ec;
        fs::copy(TESSALY_GAME_DIR, top_ / "game", fs::copy_options::recursive, ec);
        fs::remove_all(top_ / "game" / "savedata", ec);
        fs::remove(top_ / "game" / "Game_Settings.ini", ec);
        fs::create_directories(top_ / "runtime", ec);
        ::chmod((top_ / "runtime").c_str(), 0700);
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(top_, ec);
    }
    std::string Game() const { return (top_ / "game" / "tessaly").string(); }
    std::string Path(const std::string& name) const { return (top_ / name).string(); }
    std::string Runtime() const { return (top_ / "runtime").string(); }

private:
    fs::path top_;
};

Sandbox& TheSandbox() {
    static Sandbox box;
    return box;
}

// SDL's dummy drivers wherever a display or sound is asked for.
pid_t Spawn(const std::vector<std::string>& args) {
    return test::SpawnProgram(
        args, {"XDG_RUNTIME_DIR=" + TheSandbox().Runtime(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
        {"XDG_RUNTIME_DIR=", "SDL_", "DISPLAY="});
}

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Spawn to exit.
double RunToExit(const std::vector<std::string>& args) {
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(args);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return 0;
    return Ms(t0);
}

// Spawn to the trace line with that word, read through a pipe as the program writes it.
double RunToTraceLine(std::vector<std::string> args, const std::string& word) {
    const std::string fifo = TheSandbox().Path("trace.fifo");
    ::unlink(fifo.c_str());
    if (::mkfifo(fifo.c_str(), 0600) != 0) return 0;
    args.insert(args.begin() + 1, {"--trace", fifo});
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(args);
    double at = 0;
    if (pid > 0) {
        std::ifstream in(fifo);
        for (std::string line; at == 0 && std::getline(in, line);) {
            if (line.find(" " + word) != std::string::npos) at = Ms(t0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    ::unlink(fifo.c_str());
    return at;
}

// CPU time of every thread of a process, in nanoseconds.
int64_t CpuNs(pid_t pid) {
    int64_t total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        int64_t onCpu = 0;
        if (in >> onCpu) total += onCpu;
    }
    return total;
}

// Per cent of one core over `seconds`, after a settling time.
double IdleCpu(const std::vector<std::string>& args, int seconds) {
    const pid_t pid = Spawn(args);
    if (pid <= 0) return 0;
    ::usleep(3'000'000);
    const int64_t a = CpuNs(pid);
    const auto t0 = Clock::now();
    ::usleep(static_cast<useconds_t>(seconds) * 1'000'000);
    const int64_t b = CpuNs(pid);
    const double wallNs = Ms(t0) * 1e6;
    ::kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return 100.0 * static_cast<double>(b - a) / wallNs;
}

// Medians of each measurement, for the summary.
std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

double Median(const std::string& name) {
    std::vector<double> v = Samples()[name];
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Timed(benchmark::State& state, const std::string& name, const std::function<double()>& run) {
    for (auto _ : state) {
        const double ms = run();
        Samples()[name].push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

const std::string kGame6 = "00000000060000";

void BM_TrivialSdl(benchmark::State& state) {
    Timed(state, "trivial", [] { return RunToExit({TESSALY_TRIVIAL_SDL}); });
}

void BM_HeadlessStart(benchmark::State& state, bool title) {
    const std::string name = title ? "headless title" : "headless game 6";
    Timed(state, name, [title] {
        std::vector<std::string> args = {TheSandbox().Game(), "--headless", "--virtual-clock", "--frames", "1",
                                         "--launch-log", TheSandbox().Path("launch.txt")};
        if (!title) args.push_back(kGame6);
        return RunToExit(args);
    });
}

// The first frame is shown at once and the second composed right after it: its exit line marks
// the first frame on the display (plus one composition).
void BM_FirstComposedFrame(benchmark::State& state, bool title) {
    const std::string name = title ? "first frame title" : "first frame game 6";
    Timed(state, name, [title] {
        std::vector<std::string> args = {TheSandbox().Game(), "--frames", "2", "--launch-log",
                                         TheSandbox().Path("launch.txt")};
        if (!title) args.push_back(kGame6);
        return RunToTraceLine(args, "exit");
    });
}

void BM_IdleCpu(benchmark::State& state, bool title) {
    for (auto _ : state) {
        const double cpu = title ? IdleCpu({TheSandbox().Game(), "--launch-log", TheSandbox().Path("launch.txt")}, 10)
                                 : IdleCpu({TESSALY_TRIVIAL_SDL, "idle", "14"}, 10);
        Samples()[title ? "idle title" : "idle trivial"].push_back(cpu);
        state.counters["cpu_%"] = cpu;
    }
}

BENCHMARK(BM_TrivialSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(BM_HeadlessStart, game6, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(BM_HeadlessStart, title, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(BM_FirstComposedFrame, game6, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_FirstComposedFrame, title, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_IdleCpu, trivial, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, title, true)->Iterations(1)->Unit(benchmark::kSecond);

void PrintSummary() {
    const double trivial = Median("trivial");
    std::printf("\nMedians, with the trivial SDL program of the same run (%.1f ms) as the yardstick\n", trivial);
    std::printf("%-46s%10s%10s%10s\n", "", "ms", "ratio", "goal");
    auto row = [&](const char* label, const std::string& name, double goalMs, const char* goalText) {
        const double ms = Median(name);
        if (ms <= 0) return;
        std::printf("%-46s%10.1f%10.2f%10s%s\n", label, ms, trivial > 0 ? ms / trivial : 0, goalText,
                    goalMs > 0 && ms > goalMs ? "  ABOVE GOAL" : "");
    };
    row("headless start to the end of frame 1, game 6", "headless game 6", 2 * trivial, "2x");
    row("headless start to the end of frame 1, title", "headless title", 2 * trivial, "2x");
    row("exec to the first composed frame, game 6", "first frame game 6", 3 * trivial + kFrameMs, "3x+50ms");
    row("exec to the first composed frame, title", "first frame title", 3 * trivial + kFrameMs, "3x+50ms");
    const double idle = Median("idle title"), idleTrivial = Median("idle trivial");
    if (idle > 0) {
        std::printf("%-46s%9.2f%%%10s%10s%s\n", "idle title, real clock, CPU of one core", idle, "", "1%",
                    idle > 1.0 ? "  ABOVE GOAL" : "");
        std::printf("%-46s%9.2f%%\n", "trivial SDL program showing 20 frames a second", idleTrivial);
    }
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tessaly::TheSandbox();
    benchmark::RunSpecifiedBenchmarks();
    tessaly::PrintSummary();
    benchmark::Shutdown();
    return 0;
}
