// PlaySound and PlayMusic over the silent device, against one file-existence check in the same run.
// The sound files are deleted after loading, so the calls measured cannot be touching files; their
// cost next to the reference shows that no file access hides in them either.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio/Sound.h"
#include "core/Program.h"
#include "platform/Audio.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

struct LoadedProgram {
    std::unique_ptr<AudioDevice> device = MakeSilentAudioDevice();
    Program p;

    LoadedProgram() {
        fs::path root = fs::temp_directory_path() / ("tessaly-bench-audio-" + std::to_string(::getpid()));
        fs::create_directories(root / "sounds");
        for (int n = 0; n <= 18; ++n)
            std::ofstream(root / "sounds" / (std::to_string(n) + ".ogg")) << "x";
        std::ofstream(root / "sounds" / "titback.ogg") << "x";
        p.audio = device.get();
        p.ProgramFolder = root.string() + "/";
        p.SoundOn = {true, true};
        p.MusicVolume = 50;
        p.EffectsVolume = 50;
        LoadSoundSamples(p);
        CreateTitleMusic(p);
        fs::remove_all(root);
    }
};

void BM_FileExistsReference(benchmark::State& state) {
    fs::path file = fs::temp_directory_path() / ("tessaly-bench-ref-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    for (auto _ : state) {
        std::error_code ec;
        benchmark::DoNotOptimize(fs::is_regular_file(file, ec));
    }
    fs::remove(file);
}
BENCHMARK(BM_FileExistsReference);

void BM_PlaySound(benchmark::State& state) {
    LoadedProgram lp;
    if (lp.p.SoundSamples[10] == 0) state.SkipWithError("samples did not load");
    int n = 0;
    for (auto _ : state) {
        PlaySound(lp.p, n);
        n = n == 18 ? 0 : n + 1;
    }
}
BENCHMARK(BM_PlaySound);

void BM_PlayMusic(benchmark::State& state) {
    LoadedProgram lp;
    if (lp.p.MusicStream == 0) state.SkipWithError("music did not load");
    for (auto _ : state)
        PlayMusic(lp.p);
    benchmark::DoNotOptimize(lp.device->MusicState(lp.p.MusicStream));
}
BENCHMARK(BM_PlayMusic);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
