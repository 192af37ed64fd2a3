/*
 * Starts the game as a child process, either from a private copy of its program folder or through
 * an installed launcher, and reads back what it wrote. Start prepares the folders and the input
 * script, then builds the arguments and environment for SpawnProgram; Wait collects the exit code,
 * and Run joins the two. The input, trace and launch files have fixed names in one temporary
 * folder, so a second Start must wait until the first process has ended.
 */
#include "support/HeadlessRun.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "play/Profiles.h"
#include "support/Spawn.h"


namespace tessaly::test {

namespace fs = std::filesystem;

namespace {

std::string RunUser() {
    for (const char* path : {"/usr/sbin/runuser", "/sbin/runuser"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return "runuser";
}

}  // namespace

HeadlessRun::HeadlessRun(std::string programFolder, Copy copy) : source_(std::move(programFolder)), copy_(copy) {
    MakeCopy();
}

HeadlessRun::HeadlessRun(Installed installed) : installed_(std::move(installed)) {
    std::error_code ec;
    fs::create_directories(DataHome(), ec);
    fs::create_directories(RuntimeFolder(), ec);
    // The player writes the trace, the launch log and the shots here, and owns its two folders.
    fs::permissions(temp_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, ec);
    // Only root may give folders away, so without root, without a User or with a name the system
    // does not know, player stays null and the owners stay as they are.
    const passwd* player =
        installed_->User.empty() || ::geteuid() != 0 ? nullptr : ::getpwnam(installed_->User.c_str());
    if (player) {
        for (const std::string& folder : {temp_.Path(), DataHome(), RuntimeFolder()})
            (void)!::chown(folder.c_str(), player->pw_uid, player->pw_gid);
    }
}

bool HeadlessRun::MakeCopy() {
    std::error_code ec;
    const fs::path root = temp_ / "root";
    // The old tree has to go first: a recursive fs::copy without an overwrite option reports an
    // error on files that already exist.
    fs::remove_all(root, ec);
    fs::copy(source_, root, fs::copy_options::recursive, ec);
    if (ec) return false;
    // A clean start: no settings or profiles from runs of the build folder itself.
    fs::remove_all(root / "savedata", ec);
    fs::remove(root / "Game_Settings.ini", ec);
    return true;
}

std::string HeadlessRun::RuntimeFolder() const {
    return installed_ && !installed_->Runtime.empty() ? installed_->Runtime : temp_ / "runtime/";
}

std::string HeadlessRun::DataHome() const {
    return installed_ && !installed_->Data.empty() ? installed_->Data : temp_ / "data/";
}

int HeadlessRun::Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
                     const std::vector<std::string>& extra) {
    // Reset first, so that a run that fails to start does not report the peak of the run before
    // it.
    peakRssKb_ = 0;
    return Wait(Start(seed, frames, input, plan, extra), &peakRssKb_);
}

int HeadlessRun::Wait(pid_t pid, long* peakRssKb) {
    int status = 0;
    struct rusage usage {};
    // Start's -1 must stop here, because wait4 takes -1 as "any child" and would collect some
    // other process.
    if (pid <= 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
    if (peakRssKb) *peakRssKb = usage.ru_maxrss;
    // A child ended by a signal has no exit code and gives -1 too, though its peak size is already
    // stored.
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

pid_t HeadlessRun::Start(uint64_t seed, int frames, const std::string& input, const std::string& plan,
                         const std::vector<std::string>& extra) {
    if (!installed_ && copy_ == Copy::EachRun && !MakeCopy()) return -1;
    std::error_code ec;
    const std::string runtime = RuntimeFolder();
    // A copy's constructor does not make this folder, so it is made here; for an installed run it
    // normally exists already.
    fs::create_directories(runtime, ec);
    for (const char* name : {"trace.txt", "launch.txt"}) fs::remove(temp_ / name, ec);
    WriteBytes(temp_ / "input.txt", input);

    std::vector<std::string> args;
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime};
    if (!display_.empty()) {
        env.push_back("DISPLAY=" + display_);
        env.push_back("SDL_AUDIODRIVER=dummy");
    }
    if (installed_) {
        // The "--" ends runuser's own options, so the launcher and the game's options after it are
        // passed on untouched.
        if (!installed_->User.empty() && ::geteuid() == 0) args = {RunUser(), "-u", installed_->User, "--"};
        args.push_back(installed_->Launcher);
        env.push_back("XDG_DATA_HOME=" + DataHome());
    } else {
        args = {Root() + "tessaly", "--root", Root()};
    }
    ::chmod(runtime.c_str(), 0700);
    // The first two entries must stay first, since a run with a display skips them by position.
    const std::vector<std::string> options = {
        "--headless", "--virtual-clock",      "--seed",       std::to_string(seed),
        "--frames",   std::to_string(frames), "--input",      temp_ / "input.txt",
        "--trace",    temp_ / "trace.txt",    "--launch-log", temp_ / "launch.txt"};
    // A shown window runs on the real clock, so that a window manager has time to answer.
    args.insert(args.end(), options.begin() + (display_.empty() ? 0 : 2), options.end());
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(plan);
    // Inherited values of these are dropped even when env sets no new one, so a headless run does
    // not see the caller's DISPLAY.
    std::vector<std::string> own = {"XDG_RUNTIME_DIR=", "XDG_DATA_HOME=", "DISPLAY="};
    if (!display_.empty()) own.push_back("SDL_AUDIODRIVER=");
    return SpawnProgram(args, env, own);
}

std::vector<TraceEntry> HeadlessRun::Trace() const {
    std::vector<TraceEntry> entries;
    std::istringstream in(ReadBytes(temp_ / "trace.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TraceEntry e;
        // A line that does not begin with a number and a word is skipped. "12 click 30 40" gives
        // Frame 12, Word "click" and Details "30" and "40".
        if (!(words >> e.Frame >> e.Word)) continue;
        for (std::string w; words >> w;) e.Details.push_back(w);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<TraceEntry> HeadlessRun::Lines(const std::string& word) const {
    std::vector<TraceEntry> out;
    for (auto& e : Trace()) {
        if (e.Word == word) out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> HeadlessRun::LaunchLog() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(temp_ / "launch.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Use this with Copy::Once: under Copy::EachRun the next Start rebuilds the copy and deletes
// savedata, and the profile with it.
bool HeadlessRun::AddProfile(int slot, const std::string& name) const {
    std::error_code ec;
    fs::create_directories(Path("savedata"), ec);
    PlayerRecord r;
    r.InUse = true;
    r.Name = name;
    r.GameLevel.fill(-1);
    r.GameExtra.fill(-1);
    r.MaxLevel = -1;
    return WritePlayerRecordFile(Path("savedata/savedata" + std::to_string(slot) + ".data"), r,
                                 CodePage::Cp1252);
}

// Click(12, 30, 40) gives "12 move 30 40", "12 down 1" and "12 up 1", each ending in a newline, so
// the results of several calls can be joined into one script.
std::string HeadlessRun::Click(int frame, int x, int y) {
    const std::string f = std::to_string(frame);
    return f + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " down 1\n" + f + " up 1\n";
}

}  // namespace tessaly::test
