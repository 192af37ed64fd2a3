/*
 * Runs a program as a child process inside a mirrored folder and talks to it through text files in
 * the work folder. The constructor builds the mirror, Reset clears what earlier runs saved there,
 * and Run writes the input script, starts the program and waits for it. Trace, Launched and Errors
 * then read the files that run left behind. Without a Reset in between, a run starts with the
 * player data of the one before.
 */
#include "scenesheet/Runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace tessaly::scenesheet {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as empty text, so a run that wrote no trace simply yields no
// lines.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// root_ is built from work_, so work_ must stay declared before it in the class: members are
// initialised in declaration order.
Runner::Runner(fs::path programFolder, fs::path work)
    : source_(std::move(programFolder)), work_(std::move(work)), root_(work_ / "root") {
    std::error_code ec;
    fs::remove_all(work_, ec);
    fs::create_directories(root_, ec);
    // Links keep a mirror cheap; the program only writes its player data and settings, which
    // are the mirror's own.
    for (const auto& entry : fs::directory_iterator(source_, ec)) {
        const std::string name = entry.path().filename();
        // Linked, these two would let a run write through into the source folder.
        if (name == "savedata" || name == "Game_Settings.ini") continue;
        // The target is made absolute because a relative link is resolved from the link's own
        // folder, not from the current one.
        fs::create_symlink(fs::absolute(entry.path()), root_ / name, ec);
    }
    fs::create_directories(work_ / "runtime", ec);
    ::chmod((work_ / "runtime").c_str(), 0700);
}

// Files that are already gone are no error. False means only that the new settings could not be
// written.
bool Runner::Reset(const std::vector<std::string>& settings) {
    std::error_code ec;
    fs::remove_all(root_ / "savedata", ec);
    fs::remove(root_ / "Game_Settings.ini", ec);
    if (settings.empty()) return true;
    std::ofstream out(root_ / "Game_Settings.ini", std::ios::binary);
    for (const std::string& line : settings)
        out << line << "\r\n";
    return static_cast<bool>(out);
}

int Runner::Run(uint64_t seed, int frames, const std::string& input, const std::string& plan,
                const std::vector<std::pair<int, std::string>>& shots) {
    std::error_code ec;
    // Old output goes first, so a run that fails to start can't pass off the previous run's
    // results as its own.
    for (const char* name : {"trace.txt", "launch.txt", "errors.txt"})
        fs::remove(work_ / name, ec);
    {
        // The enclosing block closes the stream, which puts the whole script on disk before the
        // program starts.
        std::ofstream in(work_ / "input.txt", std::ios::binary);
        in << input;
    }
    std::vector<std::string> args = {(root_ / "tessaly").string(),
                                     "--root",
                                     root_.string(),
                                     "--headless",
                                     "--virtual-clock",
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     std::to_string(frames),
                                     "--input",
                                     (work_ / "input.txt").string(),
                                     "--trace",
                                     (work_ / "trace.txt").string(),
                                     "--launch-log",
                                     (work_ / "launch.txt").string()};
    for (const auto& [frame, file] : shots) {
        args.push_back("--shot");
        args.push_back(std::to_string(frame) + ":" + file);
    }
    // An empty plan is left out, since an empty string would still reach the program as an
    // argument.
    if (!plan.empty()) args.push_back(plan);
    // Headless: no display, and a runtime folder of this run's own for the unpacked packs.
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + (work_ / "runtime").string()};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // rfind with position 0 tests only the start of the entry. Dropping the inherited runtime
        // folder leaves ours as the single one.
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            env.push_back(entry);
        }
    }
    // The pointers lead into the strings themselves, so args and env must outlive the spawn and
    // stay unchanged until then. The closing null marks the end of each list.
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts)
            out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (work_ / "errors.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A program ended by a signal has no exit status and counts as -1 as well.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<TraceLine> Runner::Trace() const {
    std::vector<TraceLine> lines;
    std::istringstream in(ReadAll(work_ / "trace.txt"));
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        TraceLine line;
        // "25 state 3" gives Frame 25, Word "state" and Details {"3"}. Lines without a leading
        // number and a word are skipped.
        if (!(words >> line.Frame >> line.Word)) continue;
        for (std::string w; words >> w;)
            line.Details.push_back(w);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> Runner::Launched() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(work_ / "launch.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::string Runner::Errors() const {
    return ReadAll(work_ / "errors.txt");
}

// Click(25, 360, 300) gives "25 move 360 300", "25 down 1" and "25 up 1". Each line ends in a
// newline, so clicks can be joined into one script.
std::string Runner::Click(int frame, int x, int y) {
    const std::string f = std::to_string(frame);
    return f + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " down 1\n" + f +
           " up 1\n";
}

}  // namespace tessaly::scenesheet
