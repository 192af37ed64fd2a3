/*
 * Copies a built program folder once, in the constructor, then runs the program on that copy as a
 * child process and reads back what it wrote. Successive calls of Run share the copy, so files
 * saved there carry over from one to the next. Trace, Lines and Launches parse the output files at
 * each call and give an empty list when there is no file.
 */
#include "support/RunGame.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tessaly::test {

namespace fs = std::filesystem;

GameRun::GameRun(const std::string& builtFolder) {
    root_ = folder_ / "game/";
    // Throws when the copy fails, whereas the removals below may find nothing to delete.
    fs::copy(builtFolder, root_, fs::copy_options::recursive);
    // A clean start: no settings or profiles from earlier runs of the build folder.
    std::error_code ec;
    fs::remove_all(root_ + "savedata", ec);
    fs::remove(root_ + "Game_Settings.ini", ec);
    fs::create_directories(folder_ / "run");
}

int GameRun::Run(const std::vector<std::string>& extra, const std::string& inputScript, uint64_t seed) {
    std::vector<std::string> args = {root_ + "tessaly", "--root", root_, "--headless", "--virtual-clock",
                                     "--seed", std::to_string(seed), "--trace", folder_ / "trace.txt",
                                     "--launch-log", folder_ / "launch.txt"};
    // With an empty script the --input option is left out altogether.
    if (!inputScript.empty()) {
        WriteBytes(folder_ / "input.txt", inputScript);
        args.push_back("--input");
        args.push_back(folder_ / "input.txt");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    // Drops the inherited XDG_RUNTIME_DIR, so that the one added below is the only one, and
    // DISPLAY.
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("XDG_RUNTIME_DIR=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0) env.push_back(v);
    }
    env.push_back("XDG_RUNTIME_DIR=" + (folder_ / "run"));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives 128 plus its number, as in a shell: signal 11 gives 139,
    // which stays distinct from the -1 of a failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<TraceLine> GameRun::Trace() const {
    std::vector<TraceLine> out;
    std::ifstream in(folder_ / "trace.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TraceLine t;
        // A line that does not begin with a number is kept too, as frame 0 with an empty word.
        words >> t.frame >> t.word;
        std::string d;
        while (words >> d) t.details.push_back(d);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<TraceLine> GameRun::Lines(const std::string& word) const {
    std::vector<TraceLine> out;
    for (auto& t : Trace()) {
        if (t.word == word) out.push_back(t);
    }
    return out;
}

std::vector<std::string> GameRun::Launches() const {
    std::vector<std::string> out;
    std::ifstream in(folder_ / "launch.txt");
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

}  // namespace tessaly::test
