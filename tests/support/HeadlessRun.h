#pragma once
// Runs the real program headless on the virtual clock, the way an end-to-end test or a bot does:
// in a copy of a built program folder, with a runtime folder of its own, scripted input, a trace
// and a launch log. The program is started with an argument vector, never through a shell.
#include <sys/types.h>

#include <optional>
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

    // An installed copy, run as a player starts it: its launcher, no copy and no --root, as `User`
    // when this process is root (through runuser), with XDG_DATA_HOME and XDG_RUNTIME_DIR in
    // folders of this run that the player owns. The data folder is kept from run to run.
    struct Installed {
        std::string Launcher;
        std::string User;     // empty: as this process
        std::string Runtime;  // a runtime folder shared with other runs (owned by User); empty: its own
        std::string Data;     // a data home shared with other runs (owned by User); empty: its own
    };
    explicit HeadlessRun(Installed installed);

    // `tessaly --root COPY --headless --virtual-clock --seed N --frames F --input --trace
    // --launch-log EXTRA... PLAN` with `input` as the script; the exit code (-1 when the copy or the
    // start failed).
    int Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
            const std::vector<std::string>& extra = {});
    // The same without waiting: the process, or -1 when it could not start. Wait gives its exit code.
    pid_t Start(uint64_t seed, int frames, const std::string& input, const std::string& plan,
                const std::vector<std::string>& extra = {});
    // peakRssKb: where to put its peak resident size in KiB, as the kernel counted it.
    static int Wait(pid_t pid, long* peakRssKb = nullptr);

    // The last run's trace and launch log.
    std::vector<TraceEntry> Trace() const;
    std::vector<TraceEntry> Lines(const std::string& word) const;
    std::vector<std::string> LaunchLog() const;
    // The last run's peak resident size in KiB, as the kernel counted it.
    long PeakRssKb() const { return peakRssKb_; }
    // The copy's folder (with a trailing '/'), as the last run left it.
    std::string Root() const { return temp_ / "root/"; }
    std::string Path(const std::string& name) const { return Root() + name; }
    std::string TraceFile() const { return temp_ / "trace.txt"; }
    // The runs' XDG_RUNTIME_DIR, and XDG_DATA_HOME of an installed copy's runs (with '/').
    std::string RuntimeFolder() const;
    std::string DataHome() const;
    // A file beside the trace that the program may write (a --shot picture).
    std::string File(const std::string& name) const { return temp_ / name; }
    std::string LaunchFile() const { return temp_ / "launch.txt"; }

    // Writes a profile into the copy's savedata as a new player has it: in use, no level reached.
    bool AddProfile(int slot, const std::string& name) const;

    // Runs from now on show a real window on `display` (no --headless) on the real clock, so that a
    // window manager has time to answer; sound goes to SDL's dummy driver.
    void ShowOn(const std::string& display) { display_ = display; }

    // The script lines of one left click at game pixel (x, y) in frame `frame`.
    static std::string Click(int frame, int x, int y);

private:
    bool MakeCopy();
    std::string source_;
    Copy copy_ = Copy::Once;
    std::optional<Installed> installed_;
    std::string display_;
    TempFolder temp_;
    long peakRssKb_ = 0;
};

}  // namespace tessaly::test
