// Reading a profile's history as the title does when a player's menu opens: years of daily play
// (ten thousand games, each line with fifteen answers), read and checked line by line, against
// reading the same file's bytes alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "play/History.h"

namespace tessaly {
namespace {

constexpr int kGames = 10000;

struct HistoryFile {
    std::string dir, path;
    HistoryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir = made;
        path = dir + "/history0.csv";
        std::string text = std::string(kHistoryHeader) + "\n";
        for (int i = 0; i < kGames; ++i) {
            HistoryRecord r;
            r.Date = "2025-03-14T09:26:53+01:00";
            r.Edition = "latin";
            r.Game = i % 21;
            r.Name = "Quick Sums";
            r.Category = i % 5;
            r.Level = 1;
            r.Series = true;
            r.Position = i % 5 + 1;
            r.PlanGames = 5;
            r.Questions = 15;
            for (int q = 0; q < 15; ++q)
                r.Answers.push_back({q % 4 ? 'R' : 'W', 600 + 37 * q + i % 300});
            r.Right = 11;
            r.Score = 73;
            if (r.Position == 5) r.SeriesResult = std::array<int, 5>{48, 48, 40, 66, 20};
            text += EncodeHistoryLine(r) + "\n";
        }
        ReplaceFile(path, text, false);
    }
    ~HistoryFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

HistoryFile& File() {
    static HistoryFile file;
    return file;
}

void BM_ReadHistory(benchmark::State& state) {
    const std::string& path = File().path;
    size_t records = 0;
    for (auto _ : state) {
        records = ReadHistoryFile(path).size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

// The reference: the same bytes read, nothing parsed.
void BM_ReadBytesOnly(benchmark::State& state) {
    const std::string& path = File().path;
    for (auto _ : state) {
        auto bytes = ReadFileBytes(path, 64u << 20);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
