#pragma once
// Runs the real program headless on the virtual clock, in a fresh copy of a built program folder (so
// that every run starts from the same files) with its own XDG_RUNTIME_DIR, and reads back what it
// wrote: the trace and the launch log.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace tessaly::test {

class HeadlessRun {
public:
    explicit HeadlessRun(std::string programFolder) : source_(std::move(programFolder)) {
        ::mkdir((tmp_ / "runtime").c_str(), 0700);
    }

    // One run of `frames` frames (-1: until the program ends) with the scripted input lines; the
    // series plan last. Returns the exit status (-1 when the program could not be run).
    int Run(uint64_t seed, const std::vector<std::string>& input, int frames, const std::string& plan) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::remove_all(Root(), ec);
        fs::copy(source_, Root(), fs::copy_options::recursive, ec);
        if (ec) return -1;
        fs::remove(tmp_ / "launch.txt", ec);
        {
            std::ofstream in(tmp_ / "input.txt");
            for (const std::string& line : input)
                in << line << "\n";
        }
        std::vector<std::string> args = {Root() + "/tessaly",
                                         "--headless",
                                         "--virtual-clock",
                                         "--seed",
                                         std::to_string(seed),
                                         "--input",
                                         tmp_ / "input.txt",
                                         "--trace",
                                         tmp_ / "trace.txt",
                                         "--launch-log",
                                         tmp_ / "launch.txt",
                                         "--root",
                                         Root()};
        if (frames >= 0) args.insert(args.end(), {"--frames", std::to_string(frames)});
        args.push_back(plan);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + (tmp_ / "runtime")};
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
                env.push_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Trace() const { return Lines(tmp_ / "trace.txt"); }
    std::vector<std::string> LaunchLog() const { return Lines(tmp_ / "launch.txt"); }
    std::string Root() const { return tmp_ / "game"; }

private:
    static std::vector<std::string> Lines(const std::string& path) {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string source_;
    TempFolder tmp_;
};

}  // namespace tessaly::test
