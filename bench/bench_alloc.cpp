// Heap allocations per frame of every scene over 200 frames after its warm-up (the first question
// and 40 frames; the title: its first 40 frames), on the real program run in this process, headless
// on the virtual clock with scripted clicks. Frames that make a text for the first time (once per
// text) or enter another state are counted apart: only they may allocate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "alloc/SceneAllocations.h"

namespace tessaly {
namespace {

constexpr int kWarmUp = 40, kFrames = 200;

struct Row {
    std::string name;
    int frames = 0, playFrames = 0;
    uint64_t all = 0, play = 0, worstFrame = 0;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

void BM_Allocations(benchmark::State& state, const test::SceneToCount& scene) {
    for (auto _ : state) {
        const test::CountedRun run = test::CountAllocations(scene, kWarmUp + kFrames);
        Row row{scene.Name};
        for (const test::FrameAllocations& f : run.Frames) {
            if (run.FirstQuestion < 0 || f.Frame <= run.FirstQuestion + kWarmUp) continue;
            ++row.frames;
            row.all += f.Count;
            row.worstFrame = std::max(row.worstFrame, f.Count);
            if (f.NewText || f.NewState) continue;
            ++row.playFrames;
            row.play += f.Count;
        }
        state.counters["per_frame"] = row.frames ? static_cast<double>(row.all) / row.frames : 0;
        state.counters["play_frames"] = row.playFrames ? static_cast<double>(row.play) / row.playFrames : 0;
        Rows().push_back(row);
    }
}

void PrintSummary() {
    std::printf("\nAllocations per frame over %d frames after the warm-up\n", kFrames);
    std::printf("%-26s%8s%12s%14s%16s%8s\n", "scene", "frames", "per frame", "most in one", "frames of play",
                "goal");
    for (const Row& r : Rows()) {
        std::printf("%-26s%8d%12.2f%14llu%16.2f%8s%s\n", r.name.c_str(), r.frames,
                    r.frames ? static_cast<double>(r.all) / r.frames : 0.0,
                    static_cast<unsigned long long>(r.worstFrame),
                    r.playFrames ? static_cast<double>(r.play) / r.playFrames : 0.0, "0",
                    r.play ? "  ABOVE GOAL" : "");
    }
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const tessaly::test::SceneToCount& scene :
         tessaly::test::ScenesToCount(TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR)) {
        benchmark::RegisterBenchmark(("allocations/" + scene.Name).c_str(), tessaly::BM_Allocations, scene)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    tessaly::PrintSummary();
    benchmark::Shutdown();
    return 0;
}
