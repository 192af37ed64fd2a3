#include "support/HeadlessRun.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>

extern char** environ;

namespace tessaly::test {

namespace fs = std::filesystem;

HeadlessRun::HeadlessRun(std::string programFolder, Copy copy) : source_(std::move(programFolder)), copy_(copy) {
    MakeCopy();
}

bool HeadlessRun::MakeCopy() {
    std::error_code ec;
    const fs::path root = temp_ / "root";
    fs::remove_all(root, ec);
    fs::copy(source_, root, fs::copy_options::recursive, ec);
    if (ec) return false;
    // A clean start: no settings or profiles from runs of the build folder itself.
    fs::remove_all(root / "savedata", ec);
    fs::remove(root / "Game_Settings.ini", ec);
    return true;
}

int HeadlessRun::Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
                     const std::vector<std::string>& extra) {
    if (copy_ == Copy::EachRun && !MakeCopy()) return -1;
    std::error_code ec;
    const std::string runtime = temp_ / "runtime";
    fs::create_directories(runtime, ec);
    ::chmod(runtime.c_str(), 0700);
    for (const char* name : {"trace.txt", "launch.txt"}) fs::remove(temp_ / name, ec);
    WriteBytes(temp_ / "input.txt", input);

    std::vector<std::string> args = {Root() + "tessaly", "--root", Root(), "--headless", "--virtual-clock",
                                     "--seed", std::to_string(seed), "--frames", std::to_string(frames),
                                     "--input", temp_ / "input.txt", "--trace", temp_ / "trace.txt",
                                     "--launch-log", temp_ / "launch.txt"};
    if (!display_.empty()) args.erase(args.begin() + 3, args.begin() + 5);
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(plan);
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime};
    if (!display_.empty()) {
        env.push_back("DISPLAY=" + display_);
        env.push_back("SDL_AUDIODRIVER=dummy");
    }
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool ours = entry.rfind("XDG_RUNTIME_DIR=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
                          (!display_.empty() && entry.rfind("SDL_AUDIODRIVER=", 0) == 0);
        if (!ours) env.push_back(entry);
    }
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts) out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<TraceEntry> HeadlessRun::Trace() const {
    std::vector<TraceEntry> entries;
    std::istringstream in(ReadBytes(temp_ / "trace.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TraceEntry e;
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

std::string HeadlessRun::Click(int frame, int x, int y) {
    const std::string f = std::to_string(frame);
    return f + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " down 1\n" + f + " up 1\n";
}

}  // namespace tessaly::test
