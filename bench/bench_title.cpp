// One title frame in the player menu (state -3) at its busiest: the scrolling background, the three
// pentagons (the series one at its strongest pulse) and the previous series' outline, all five game
// lists mid-fade, the card, the icons and the menu's buttons, on the built content. Reported as a
// share of the 50 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "TitleMenuFrame.h"

namespace tessaly {
namespace {

void BM_TitleMenuFrame(benchmark::State& state) {
    MenuFrame m;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        m.Frame();
        benchmark::ClobberMemory();
    }
    // Time per frame against the 50 ms a frame may take, in per cent.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        state.counters["budget_pct"] = spent.count() / static_cast<double>(state.iterations()) / 0.050 * 100;
    }
}
BENCHMARK(BM_TitleMenuFrame);

// The cost of copying one screen, for scale.
void BM_ScreenCopy(benchmark::State& state) {
    std::vector<uint16_t> a(724 * 544), b(724 * 544);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenCopy);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
