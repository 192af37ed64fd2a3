/*
 * Gives fuzz targets their working ground: input bytes viewed as text or split into several files,
 * a folder on disk, and a process state that steps scenes frame by frame. The text views point
 * into the caller's bytes and copy nothing, so they must not outlive the input. A target calls
 * FreshFolder before Write, since the first empties what the second put there, and ends in Broken
 * when a promise fails.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ui/EventQueue.h"

namespace tessaly::fuzz {

namespace fs = std::filesystem;

std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Returns exactly `most` views: with 3, an input holding one break gives two files and an empty
// view. The last file keeps any further breaks.
std::vector<std::string_view> SplitFiles(std::string_view input, size_t most) {
    std::vector<std::string_view> files;
    while (files.size() + 1 < most) {
        const size_t at = input.find(kFileBreak);
        if (at == std::string_view::npos) break;
        files.push_back(input.substr(0, at));
        input.remove_prefix(at + kFileBreak.size());
    }
    files.push_back(input);
    files.resize(most);
    return files;
}

const std::string& FreshFolder() {
    static const std::string folder = [] {
        // In memory where the system has it: the game syncs what it saves, which a disk makes slow.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tessaly-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Broken("no temporary folder");
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
        return pattern + "/";
    }();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // An extracted entry may lack owner rights, which would stop remove_all from emptying it.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(entry.path(), ec);
    }
    return folder;
}

void Write(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// p points at this object's own clock, so a GameProcess must stay where it was built.
GameProcess::GameProcess() {
    p.clock = &clock;
    p.audio = audio.get();
    p.rng.Seed(1);
    p.rng.SetFixed(true);
    p.Options.Headless = true;
}

void GameProcess::BackBuffers() {
    p.Surfaces[2].Create(724, 544);
    p.Surfaces[3].Create(724, 544);
}

void GameProcess::Frame(int x, int y) {
    Scene& scene = *p.CurrentScene;
    if (x >= 0) {
        p.MouseX = x;
        p.MouseY = y;
        int16_t button = 1;
        scene.MouseMove(p.SceneState, button, x, y);
        scene.MouseUp(p.SceneState, button, x, y);
    }
    clock.SleepMs(50);
    // BackIndex swaps between 0 and -1: from 0 it goes to -1, from -1 back to 0.
    p.BackIndex = std::abs(p.BackIndex) - 1;
    p.FrameCount += 1;
    if (p.SceneState == 2) scene.DrawRubric();
    scene.GameLoop(p.SceneState);
    ProcessEvents(p);
}

void Broken(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace tessaly::fuzz
