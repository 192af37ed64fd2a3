// The whole scaled present, as the engine makes it at 1920 x 1440 (the zoom of the back buffer into
// the display surface, then the conversion of what changed to the window's pixels and the window's
// update), on SDL's dummy display, against SDL_SoftStretch of the same frame in the same run (a
// stretch only, with nothing converted or sent anywhere). Frames alternate with the one before, so
// each present finds the change it is named for: everything, a tenth (ten sprites' worth), nothing,
// and two title menu frames in a row.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "TitleMenuFrame.h"
#include "gfx/PixelOps.h"
#include "platform/SdlReference.h"
#include "platform/Window.h"

namespace tessaly {
namespace {

constexpr int kDisplayW = 1920, kDisplayH = 1440;

struct Frames {
    CGDISurface a, b;  // presented in turn
};

void CopyInto(CGDISurface& to, const CGDISurface& from) {
    to.Create(from.Width(), from.Height());
    to.FastBlt(from, 0, 0);
}

uint16_t Rgb(int r, int g, int b) {
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

std::map<std::string, Frames>& TheFrames() {
    static std::map<std::string, Frames> frames = [] {
        std::map<std::string, Frames> f;
        CGDISurface base;
        base.Create(724, 544);
        for (int y = 0; y < 544; ++y) {
            for (int x = 0; x < 724; ++x)
                base.Row(y)[x] = Rgb((y / 20) & 31, (x / 30) & 31, (x + y) / 60 & 31);
        }
        auto changed = [&](auto keep) {
            Frames pair;
            CopyInto(pair.a, base);
            CopyInto(pair.b, base);
            for (int y = 0; y < 540; ++y) {
                for (int x = 0; x < 720; ++x)
                    if (!keep(x, y)) pair.b.Row(y)[x] ^= 0x0421;
            }
            return pair;
        };
        f["all"] = changed([](int, int) { return false; });
        f["tenth"] = changed([](int x, int y) { return ((x / 72) + 10 * (y / 54)) % 11 != 0; });
        f["none"] = changed([](int, int) { return true; });
        MenuFrame menu;
        menu.Frame();
        CopyInto(f["title"].a, menu.p.Surfaces[3]);
        menu.Frame();
        CopyInto(f["title"].b, menu.p.Surfaces[3]);
        return f;
    }();
    return frames;
}

struct Screen {
    std::unique_ptr<Window> window;
    CGDISurface display;
    std::vector<RowSpan> changed;
    Screen() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = CreateSdlWindow(kDisplayW, kDisplayH + 1, error);
        // As the resize handler makes it: a little larger than the picture shown.
        display.Create(kDisplayW + kDisplayW / 180, kDisplayH + kDisplayH / 135);
        changed.resize(static_cast<size_t>(display.Height()) * kSpansPerRow);
    }
    // What CScreen::Render does for a scaled window.
    void Present(const CGDISurface& back, const CGDISurface& previous) {
        myZoomPD(display.ptr(), back.ptr(), display.rowPixels(), back.rowPixels(), back.Height(),
                 display.Height(), back.Width(), display.Width(), previous.ptr(), ActiveKernels(),
                 changed.data());
        PresentChanges changes;
        changes.rows = changed.data();
        window->Present(display.ptr(), kDisplayW, kDisplayH, display.rowPixels(), 0, 0, changes);
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void BM_Present(benchmark::State& state, const std::string& kind) {
    Screen& screen = TheScreen();
    if (!screen.window) {
        state.SkipWithError("no SDL window");
        return;
    }
    Frames& f = TheFrames()[kind];
    // The first present sends everything; the ones timed only what changed.
    screen.Present(f.b, f.a);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        screen.Present(odd ? f.a : f.b, odd ? f.b : f.a);
    }
}

void BM_SoftStretch(benchmark::State& state) {
    Frames& f = TheFrames()["all"];
    CGDISurface to;
    to.Create(kDisplayW, kDisplayH);
    SdlReference from(f.a.ptr(), f.a.Width(), f.a.Height(), f.a.pitch());
    SdlReference into(to.ptr(), kDisplayW, kDisplayH, to.pitch());
    for (auto _ : state) {
        from.StretchTo(into, 720, 540);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_SoftStretch)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Present, all, std::string("all"))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Present, tenth, std::string("tenth"))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Present, none, std::string("none"))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Present, title, std::string("title"))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The median of each benchmark's repetitions.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

void PrintSummary(const std::map<std::string, double>& times) {
    auto time = [&](const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    };
    const double stretch = time("BM_SoftStretch");
    std::printf("\nThe whole scaled present at %d x %d against SDL_SoftStretch of the same frame (%.0f us)\n",
                kDisplayW, kDisplayH, stretch);
    std::printf("%-30s%12s%12s%10s\n", "frame changed", "us", "x stretch", "goal");
    for (const char* kind : {"all", "tenth", "none", "title"}) {
        const double t = time(std::string("BM_Present/") + kind);
        if (t <= 0) continue;
        std::printf("%-30s%12.0f%12.2f%10s%s\n", kind, t, stretch / t, "3x",
                    stretch / t < 3 ? "  BELOW GOAL" : "");
    }
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tessaly::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    tessaly::PrintSummary(collector.times);
    benchmark::Shutdown();
    return 0;
}
