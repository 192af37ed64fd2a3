#include "support/HeadlessRun.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tessaly::test {

namespace fs = std::filesystem;

namespace {

// Single quotes for the shell; the test's own paths never hold one, but a quote is escaped anyway.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

int HeadlessRun::Run(uint64_t seed, int frames, const std::string& input, const std::string& plan) {
    std::error_code ec;
    const fs::path root = temp_ / "root";
    fs::remove_all(root, ec);
    fs::copy(source_, root, fs::copy_options::recursive, ec);
    if (ec) return -1;
    const std::string runtime = temp_ / "runtime";
    fs::create_directories(runtime, ec);
    ::chmod(runtime.c_str(), 0700);
    for (const char* name : {"trace.txt", "launch.txt"})
        fs::remove(temp_ / name, ec);
    WriteBytes(temp_ / "input.txt", input);

    const std::string command =
        "XDG_RUNTIME_DIR=" + Quoted(runtime) + " " + Quoted((root / "tessaly").string()) +
        " --headless --virtual-clock --seed " + std::to_string(seed) + " --frames " + std::to_string(frames) +
        " --input " + Quoted(temp_ / "input.txt") + " --trace " + Quoted(temp_ / "trace.txt") +
        " --launch-log " + Quoted(temp_ / "launch.txt") + " --root " + Quoted(root.string()) + " " +
        Quoted(plan) + " >" + Quoted(temp_ / "output.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<TraceEntry> HeadlessRun::Trace() const {
    std::vector<TraceEntry> entries;
    std::istringstream in(ReadBytes(temp_ / "trace.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TraceEntry e;
        if (!(words >> e.Frame >> e.Word)) continue;
        for (std::string w; words >> w;)
            e.Details.push_back(w);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> HeadlessRun::LaunchLog() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(temp_ / "launch.txt"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string HeadlessRun::Click(int frame, int x, int y) {
    const std::string f = std::to_string(frame);
    return f + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " down 1\n" + f +
           " up 1\n";
}

}  // namespace tessaly::test
