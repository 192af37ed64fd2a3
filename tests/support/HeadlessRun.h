#pragma once
// Runs the real program headless on the virtual clock, the way an end-to-end test or a bot does:
// in a copy of a built program folder, with a runtime folder of its own, scripted input, a trace
// and a launch log. The program is started with an argument vector, never through a shell.
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tessaly::test {

struct TraceEntry {
    int Frame = 0;
    std::string Word;
    std::vector<std::string> Details;
    // The details as one text again (a message box's, say), single spaces between the words.
    std::string Text() const {
        std::string text;
        for (const std::string& d : Details)
            text += (text.empty() ? "" : " ") + d;
        return text;
    }
};

class HeadlessRun {
public:
    // EachRun: every run starts from a fresh copy, so the saved settings and profiles of one run
    // never reach the next. Once: one copy for all runs, as the processes of a series share it.
    enum class Copy { EachRun, Once };
    explicit HeadlessRun(std::string programFolder, Copy copy = Copy::EachRun);

    // `tessaly --root COPY --headless --virtual-clock --seed N --frames F --input --trace
    // --launch-log EXTRA... PLAN` with `input` as the script; the exit code (-1 when the copy or the
    // start failed).
    int Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
            const std::vector<std::string>& extra = {});

    // The last run's trace and launch log.
    std::vector<TraceEntry> Trace() const;
    std::vector<TraceEntry> Lines(const std::string& word) const;
    std::vector<std::string> LaunchLog() const;
    // The copy's folder (with a trailing '/'), as the last run left it.
    std::string Root() const { return temp_ / "root/"; }
    std::string Path(const std::string& name) const { return Root() + name; }
    std::string TraceFile() const { return temp_ / "trace.txt"; }
    std::string LaunchFile() const { return temp_ / "launch.txt"; }

    // Runs from now on show a real window on `display` (no --headless) on the real clock, so that a
    // window manager has time to answer; sound goes to SDL's dummy driver.
    void ShowOn(const std::string& display) { display_ = display; }

    // The script lines of one left click at game pixel (x, y) in frame `frame`.
    static std::string Click(int frame, int x, int y);

private:
    bool MakeCopy();
    std::string source_;
    Copy copy_;
    std::string display_;
    TempFolder temp_;
};

}  // namespace tessaly::test
