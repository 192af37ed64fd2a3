#pragma once
// What the fuzz targets share: a folder of the process for the files a reader wants on disk, inputs
// made of several files, and a process state as a game process has one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "core/Program.h"
#include "platform/Audio.h"
#include "platform/Clock.h"

namespace tessaly::fuzz {

// Between the files of an input that carries several; the seed maker joins files with it.
inline constexpr std::string_view kFileBreak = "\n=====\n";

std::string_view AsText(const uint8_t* data, size_t size);
std::vector<std::string_view> SplitFiles(std::string_view input, size_t most);

// An empty folder of this process, in memory where possible (ending in '/'); every call
// empties it of what an earlier input left. The variable XDG_RUNTIME_DIR points into it, so the
// game's private temporary folder lies there too.
const std::string& FreshFolder();
void Write(const std::string& path, std::string_view bytes);

// A process state as a game process has one: the virtual clock, a fixed seed, a silent audio device.
struct GameProcess {
    GameProcess();
    // The two back buffers the scenes draw into.
    void BackBuffers();
    // One frame of a scene in its questions, as the main window runs it, after a click at (x, y)
    // when x is not negative.
    void Frame(int x = -1, int y = -1);
    VirtualClock clock;
    std::unique_ptr<AudioDevice> audio = MakeSilentAudioDevice();
    Program p;
};

// Stops the target at once: a fuzz finding (a broken promise of a reader), not a crash of the harness.
[[noreturn]] void Broken(const char* what);

}  // namespace tessaly::fuzz
