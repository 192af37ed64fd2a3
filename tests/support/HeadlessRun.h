#pragma once
// Runs the real program headless on the virtual clock, the way an end-to-end test or a bot does:
// in a fresh copy of a built program folder (so that the saved settings and profiles of one run
// never reach the next), with a runtime folder of its own, scripted input, a trace and a launch log.
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tessaly::test {

struct TraceEntry {
    int Frame = 0;
    std::string Word;
    std::vector<std::string> Details;
};

class HeadlessRun {
public:
    explicit HeadlessRun(std::string programFolder) : source_(std::move(programFolder)) {}

    // `tessaly --headless --virtual-clock --seed N --frames F --input --trace --launch-log --root COPY
    // PLAN` with `input` as the script; the exit code (-1 when the copy or the start failed).
    int Run(uint64_t seed, int frames, const std::string& input, const std::string& plan);

    std::vector<TraceEntry> Trace() const;
    std::vector<std::string> LaunchLog() const;
    // The copy's folder (with a trailing '/'), as the last run left it.
    std::string Root() const { return temp_ / "root/"; }

    // The script lines of one left click at game pixel (x, y) in frame `frame`.
    static std::string Click(int frame, int x, int y);

private:
    std::string source_;
    TempFolder temp_;
};

}  // namespace tessaly::test
