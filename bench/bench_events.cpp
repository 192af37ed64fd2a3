// The event queue's own cost: a table of 200 slots with 60 due drawing events of typical sizes,
// against the same blits called directly. Reported as the queue's overhead in per cent.
#include <benchmark/benchmark.h>

#include "core/Program.h"
#include "ui/EventQueue.h"

namespace tessaly {
namespace {

struct Scene60 {
    Program p;
    Scene60() {
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        p.Surfaces[6].Create(721, 541);  // event surface 3: the scene background
        p.Surfaces[6].FillColor(90, 120, 160);
        for (int k = 0; k < 20; ++k) {
            p.Surfaces[23 + k].Create(56, 56);  // stage tiles and their masks
            p.Surfaces[23 + k].FillColor(200, 40 + 8 * k, 60);
            p.Surfaces[63 + k].Create(56, 56);
            p.Surfaces[63 + k].FillColor(255, 255, 255);
        }
        p.Surfaces[103].Create(120, 80);  // a keyed sprite
        p.Surfaces[103].FillColor(30, 200, 90);
        // Pending events that only count down: the table is full as in a busy game.
        for (int i = 0; i < 140; ++i) AddEvent(p, 1, 0, "", 1 << 30);
    }
    void Schedule() {
        AddEvent(p, 2, 6, "", 0, -1, 0, 0, 0, 0, 0, 0, 0, 3, 0);  // background copy
        for (int i = 0; i < 40; ++i) {
            const int t = i % 20;
            AddEvent(p, 2, 5, "32", 0, -1, 40 + (i % 10) * 64, 70 + (i / 10) * 64, 0, 0, 56, 56, 0, 20 + t, 60 + t);
        }
        for (int i = 0; i < 19; ++i) AddEvent(p, 2, 0, "", 0, -1, 30 + i * 30, 300, 0, 0, 0, 0, 0, 100, 0);
    }
    void Direct() {
        CGDISurface& back = p.CurrentBackBuffer();
        back.FastBlt(p.Surfaces[6], 0, 0);
        for (int i = 0; i < 40; ++i) {
            const int t = i % 20;
            back.EffectBltClipAlpha(p.Surfaces[23 + t], 40 + (i % 10) * 64, 70 + (i / 10) * 64, 0, 0, 56, 56,
                                    p.Surfaces[63 + t], 32);
        }
        for (int i = 0; i < 19; ++i) back.Blt(p.Surfaces[103], 30 + i * 30, 300);
    }
};

void BM_DirectBlits(benchmark::State& state) {
    Scene60 s;
    for (auto _ : state) {
        s.Direct();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectBlits);

void BM_ProcessEvents60Of200(benchmark::State& state) {
    Scene60 s;
    for (auto _ : state) {
        s.Schedule();
        ProcessEvents(s.p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProcessEvents60Of200);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
