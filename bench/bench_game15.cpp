// One frame of game 15 composed as the main window composes it: DrawRubric schedules the frame (the
// background, the time and result displays, three planes, shells in flight, explosions, the
// ammunition and the turned gun), GameLoop checks the clock, and the event pass paints it, with the
// pictures of the built pack. Reported as a share of the 50 ms frame budget ("budget_%"), beside the
// common frame alone (background copy, time, result icons, sound panel) for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/Program.h"
#include "games/MyGame15.h"
#include "gfx/Surface.h"
#include "platform/Zip.h"
#include "ui/EventQueue.h"

namespace tessaly {
namespace {

class Game15Frame {
public:
    Game15Frame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-bench15-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = std::string(made) + "/";
        Unpack(TESSALY_GAME_DIR "/pic/game15.zip");
        const std::string pic = TESSALY_GAME_DIR "/pic/";
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        p.Surfaces[6].Create(724, 544);  // the scene background
        p.Surfaces[6].FillColor(120, 130, 150);
        LoadImageBands(pic + "time.bmp", &p.Surfaces[12], &p.Surfaces[13], nullptr, nullptr, 2);
        LoadImageBands(pic + "face.bmp", &p.Surfaces[14], &p.Surfaces[15], nullptr, nullptr, 2);
        p.GameDir = dir_;
        p.GameFPS = 20;
        p.PlayState.Level = 2;
        p.PlayState.LastIndex = 19;
        auto scene = std::make_unique<MyGame15>(p);
        game_ = scene.get();
        p.CurrentScene = std::move(scene);
        game_->GameInit();
        ProcessEvents(p);
        p.SceneState = 2;
        game_->RubricInit();
        ProcessEvents(p);
        int16_t b = 0;
        int x = 480, y = 200;
        game_->MouseMove(p.SceneState, b, x, y);
        // A busy moment: three planes, one of them fading, three shells clear of them, two explosions.
        MyGame15::Sky& sky = game_->MutableState();
        sky.Planes[0] = {12000, 10000, 820, 0, 32, true};
        sky.Planes[1] = {40000, 14000, -600, 0, 20, true};
        sky.Planes[2] = {55000, 18000, -900, 0, 32, true};
        sky.Shells[0] = {36000, 30000, 400, -700, 0, true};
        sky.Shells[1] = {30000, 36000, -300, -740, 0, true};
        sky.Shells[2] = {42000, 24000, 500, -620, 0, true};
        sky.Blasts[1] = {39000, 9800, 0, 0, 3, true};
        sky.Blasts[2] = {20000, 13800, 0, 0, 6, true};
        sky.ShellsLeft = 0;
        snapshot_ = sky;
    }
    ~Game15Frame() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    void Frame() {
        game_->MutableState() = snapshot_;  // the same moment every time
        p.BackIndex = std::abs(p.BackIndex) - 1;
        p.FrameCount += 1;
        game_->DrawRubric();
        game_->GameLoop(p.SceneState);
        ProcessEvents(p);
    }
    void CommonFrameOnly() {
        p.BackIndex = std::abs(p.BackIndex) - 1;
        AddEvent(p, 2, 6, "", 0, -1, 0, 0, 0, 0, 0, 0, 0, 3, 0);
        AddEvent(p, 11, p.PlayTimer.ShownTime, "", 0);
        AddEvent(p, 12, p.PlayState.LastIndex, "", 0);
        AddEvent(p, 10, 0, "", 0);
        ProcessEvents(p);
    }
    bool Ready() { return !EventSurface(p, 104).empty() && p.InputOpen; }

    Program p;

private:
    void Unpack(const std::string& path) {
        auto zip = ZipArchive::Open(path);
        for (uint64_t i = 0; zip && i < zip->EntryCount(); ++i) {
            std::string data;
            auto entry = zip->Entry(i);
            if (entry && zip->Read(i, nullptr, 64u << 20, data) == ZipReadResult::Ok)
                std::ofstream(dir_ + entry->RawName, std::ios::binary) << data;
        }
    }

    std::string dir_;
    MyGame15* game_ = nullptr;
    MyGame15::Sky snapshot_;
};

// budget_% = wall time per frame / 50 ms x 100.
void ReportBudget(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        state.counters["budget_%"] = seconds / static_cast<double>(state.iterations()) / 0.05 * 100;
}

void BM_Game15Frame(benchmark::State& state) {
    Game15Frame f;
    if (!f.Ready()) {
        state.SkipWithError("game15.zip not found in the built program folder");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.Frame();
        benchmark::ClobberMemory();
    }
    ReportBudget(state, start);
}
BENCHMARK(BM_Game15Frame);

void BM_CommonFrameOnly(benchmark::State& state) {
    Game15Frame f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.CommonFrameOnly();
        benchmark::ClobberMemory();
    }
    ReportBudget(state, start);
}
BENCHMARK(BM_CommonFrameOnly);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
