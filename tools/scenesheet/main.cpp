// scenesheet: plays every scene of the built program headless and writes contact sheets of them.
//   scenesheet --game DIR [--game DIR ...] --out DIR [--jobs N] [--only NAME,NAME]
// Each --game is a program folder of one edition. For each, OUT/<edition>/ gets every shot and
// one sheet per scene (<scene>.png, full size), and OUT/scene-sheet-<edition>.png shows every
// scene at half size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "scenesheet/Scenes.h"
#include "scenesheet/Sheet.h"

namespace fs = std::filesystem;
using namespace tessaly::scenesheet;

namespace {

// The edition of a program folder, from the first line of its text table (0: Chinese text).
std::string EditionOf(const fs::path& folder) {
    std::ifstream in(folder / "sounds" / "mylng.cfg", std::ios::binary);
    std::string flag;
    std::getline(in, flag);
    return flag.rfind('0', 0) == 0 ? "chinese" : "latin";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> folders;
    fs::path out;
    int jobs = 4;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "scenesheet: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--game") {
            folders.push_back(fs::absolute(v));
        } else if (a == "--out") {
            out = fs::absolute(v);
        } else if (a == "--jobs") {
            jobs = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--only") {
            std::istringstream in(v);
            for (std::string name; std::getline(in, name, ',');)
                only.push_back(name);
        } else {
            std::fprintf(
                stderr,
                "usage: scenesheet --game DIR [--game DIR ...] --out DIR [--jobs N] [--only NAMES]\n");
            return 2;
        }
    }
    if (folders.empty() || out.empty()) {
        std::fprintf(stderr, "scenesheet: --game and --out are required\n");
        return 2;
    }
    std::vector<SceneJob> scenes;
    for (const SceneJob& j : AllScenes()) {
        if (only.empty() || std::find(only.begin(), only.end(), j.Name) != only.end()) scenes.push_back(j);
    }

    struct Task {
        fs::path Folder;
        SceneJob Job;
    };
    std::vector<Task> tasks;
    for (const fs::path& f : folders) {
        for (const SceneJob& j : scenes)
            tasks.push_back({f, j});
    }
    // Each task runs its own processes in a work folder of its own; `jobs` at a time.
    std::vector<SceneShots> results(tasks.size());
    for (size_t start = 0; start < tasks.size(); start += jobs) {
        std::vector<std::future<SceneShots>> running;
        for (size_t t = start; t < std::min(tasks.size(), start + jobs); ++t) {
            running.push_back(std::async(std::launch::async, [&, t] {
                const Task& task = tasks[t];
                const std::string edition = EditionOf(task.Folder);
                const fs::path shots = out / edition;
                std::error_code ec;
                fs::create_directories(shots, ec);
                return Shoot(task.Job, task.Folder, out / "work" / (edition + "-" + task.Job.Name), shots);
            }));
        }
        for (size_t k = 0; k < running.size(); ++k)
            results[start + k] = running[k].get();
    }
    std::error_code ec;
    if (!std::getenv("SCENESHEET_KEEP")) fs::remove_all(out / "work", ec);

    int failures = 0;
    for (const fs::path& f : folders) {
        const std::string edition = EditionOf(f);
        std::vector<SceneShots> mine;
        for (size_t t = 0; t < tasks.size(); ++t) {
            if (tasks[t].Folder != f) continue;
            const SceneShots& s = results[t];
            if (!s.Problem.empty()) {
                std::fprintf(stderr, "scenesheet: %s %s:%s\n", edition.c_str(), s.Name.c_str(),
                             s.Problem.c_str());
                ++failures;
            }
            const std::string err = WriteSheet({s}, s.Title + " (" + edition + " edition)", 2, 1.0,
                                               out / edition / (s.Name + ".png"));
            if (!err.empty()) std::fprintf(stderr, "scenesheet: %s\n", err.c_str()), ++failures;
            mine.push_back(s);
        }
        if (only.empty()) {
            const std::string err = WriteSheet(mine, "Every scene (" + edition + " edition)", 4, 0.5,
                                               out / ("scene-sheet-" + edition + ".png"));
            if (!err.empty()) std::fprintf(stderr, "scenesheet: %s\n", err.c_str()), ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
