// Every loader step of every game on the real content, and the first frame in a new program folder
// (the settings file created), as shares of the 50 ms frame. Each step is timed on a fresh process
// state loaded up to it; the stage pack is picked at random, as in play, so a step is timed several
// times and its slowest time counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/Loader.h"
#include "config/Settings.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "games/SceneFactory.h"
#include "platform/Audio.h"
#include "play/Framework.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
constexpr double kFrameNs = 50e6;

// A game process as Main leaves it before its first frame, on a program folder.
struct GameProcess {
    VirtualClock clock;
    Program p;
    std::unique_ptr<AudioDevice> audio = MakeSilentAudioDevice();
    GameProcess(const std::string& folder, int game) {
        p.clock = &clock;
        p.audio = audio.get();
        p.ProgramFolder = folder;
        p.EditionFlag = 1;
        p.MainIni = classIniFile(p.ProgramFolder + "main.ini");
        p.PicturePath = p.ProgramFolder + "pic/";
        p.SceneId = game;
        p.SeriesLevel = 0;
        for (int i = 0; i <= 20; ++i) {
            p.GameTable[i].ThemeExempt =
                IniToInteger(p.MainIni.GetIniKey("GameTypeName", "A" + std::to_string(i) + "I")).value_or(0);
        }
        p.CurrentScene = CreateGameScene(p, game);
        p.Randomize();
        LoadGamePack(p);
        BuildStageTable(p);
    }
    // The steps before it, each with the time to spare after it as the loop uses it: the game
    // pack's pictures are decoded then.
    void LoadUpTo(int lastStep) {
        for (int step = 1; step <= lastStep; ++step) {
            p.FrameCount = step;
            LoadStep(p);
            if (step < 18) p.Prepared.PrepareNext();
        }
    }
};

const std::string& BuiltFolder() {
    static const std::string folder = std::string(TESSALY_GAME_DIR) + "/";
    return folder;
}

// Every share of a frame seen for each game and step (step 0: the first frame in a new folder).
std::map<std::pair<int, int>, std::vector<double>>& Seen() {
    static std::map<std::pair<int, int>, std::vector<double>> seen;
    return seen;
}

double Worst(int game, int step) {
    const std::vector<double>& v = Seen()[{game, step}];
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double Median(int game, int step) {
    std::vector<double> v = Seen()[{game, step}];
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double TimeNs(const std::function<void()>& body) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

void Note(benchmark::State& state, int game, int step, double ns) {
    Seen()[{game, step}].push_back(ns / kFrameNs * 100);
    state.SetIterationTime(ns / 1e9);
}

void BM_LoaderStep(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0)), step = static_cast<int>(state.range(1));
    for (auto _ : state) {
        GameProcess g(BuiltFolder(), game);
        g.LoadUpTo(step - 1);
        g.p.FrameCount = step;
        Note(state, game, step, TimeNs([&] { LoadStep(g.p); }));
    }
}

// Step 1 in a copy of the program folder without settings or profiles: the settings file is made.
void BM_FirstFrameNewFolder(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string pattern = (fs::temp_directory_path() / "tessaly-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) break;
        const fs::path folder = fs::path(pattern) / "game";
        std::error_code ec;
        fs::copy(BuiltFolder(), folder, fs::copy_options::recursive, ec);
        fs::remove(folder / "Game_Settings.ini", ec);
        fs::remove_all(folder / "savedata", ec);
        {
            GameProcess g(folder.string() + "/", game);
            g.p.FrameCount = 1;
            Note(state, game, 0, TimeNs([&] { LoadStep(g.p); }));
        }
        fs::remove_all(pattern, ec);
    }
}

void Games(benchmark::internal::Benchmark* b, bool steps) {
    for (int game = 0; game <= 20; ++game) {
        if (!steps) {
            b->Args({game});
            continue;
        }
        for (int step = 1; step <= 18; ++step)
            b->Args({game, step});
    }
    if (!steps) b->Args({99});
    for (int step = 1; steps && step <= 18; ++step)
        b->Args({99, step});
}

BENCHMARK(BM_LoaderStep)->Apply([](auto* b) {
                            Games(b, true);
                        }) -> UseManualTime() -> Unit(benchmark::kMillisecond) -> Iterations(4);
BENCHMARK(BM_FirstFrameNewFolder)->Apply([](auto* b) {
                                     Games(b, false);
                                 }) -> UseManualTime() -> Unit(benchmark::kMillisecond) -> Iterations(3);

void PrintSummary() {
    std::printf(
        "\nShares of a 50 ms frame: each game's slowest loader step (the slowest time it took), and\n"
        "the first frame in a new program folder (median and slowest; it writes the settings file)\n");
    std::printf("%-8s%10s%6s%12s%10s%14s\n", "game", "slowest", "step", "new folder", "slowest", "goal");
    double worstStep = 0, worstFirst = 0;
    for (int game : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 99}) {
        double slowest = 0;
        int at = 0;
        for (int step = 1; step <= 18; ++step) {
            if (Worst(game, step) > slowest) slowest = Worst(game, step), at = step;
        }
        const double first = Median(game, 0);
        worstStep = std::max(worstStep, slowest);
        worstFirst = std::max(worstFirst, first);
        std::printf("%-8d%9.1f%%%6d%11.1f%%%9.1f%%%14s%s\n", game, slowest, at, first, Worst(game, 0),
                    "25% / 50%", slowest > 25 || first > 50 ? "  ABOVE GOAL" : "");
    }
    std::printf("%-8s%9.1f%%%6s%11.1f%%\n", "worst", worstStep, "", worstFirst);
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tessaly::PrintSummary();
    benchmark::Shutdown();
    return 0;
}
