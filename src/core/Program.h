#pragma once
// The state of one process, owned by one object that Main creates and passes by reference.
// Each subsystem keeps its variables in its own plain struct; Program joins them so that the
// system's names read as they stand (p.SceneState, p.Surfaces, p.PlayState ...).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioState.h"
#include "config/ConfigState.h"
#include "core/Random.h"
#include "core/ShellState.h"
#include "gfx/GfxState.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/ProcessFolder.h"
#include "play/PlayData.h"
#include "ui/UiState.h"

namespace tessaly {

class AudioDevice;
class Window;

// Calls that lower layers make into the shell (the main window and the hand-over), so that the
// layers below need not know the app. The app installs the real ones; tests may install their own.
class ShellCalls {
public:
    virtual ~ShellCalls() = default;
    virtual void NoAskToExit() {}
    virtual void LaunchNextScene() {}
    virtual void ShowResults() {}
    virtual int ScorePercent() { return 0; }
    virtual void CloseMainWindow() {}  // a close by the player: asks first while AskToExit
    // Starts the updater; false when there is none to start.
    virtual bool RunUpdater() { return false; }
    virtual void DeleteProfile(int slot) { (void)slot; }
};

struct RunOptions {
    std::string Root;
    bool Headless = false;
    bool VirtualClockOn = false;
    bool SeedGiven = false;
    uint64_t Seed = 0;
    int Frames = -1;  // -1: run until the program ends
    std::string InputFile;
    std::vector<std::pair<int, std::string>> Shots;
    std::string TraceFile;
    std::string LaunchLog;
};

class Trace {
public:
    Trace() = default;
    ~Trace() { Close(); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    bool Open(const std::string& path);
    void Close();
    bool On() const { return file_ != nullptr; }
    void Line(int frame, std::string_view word, std::string_view details);
    void Flush();

private:
    FILE* file_ = nullptr;
};

struct Program : ShellState, GfxState, AudioState, ConfigState, UiState, PlayData {
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    RunOptions Options;
    Clock* clock = nullptr;         // never null once Main has set up the process
    AudioDevice* audio = nullptr;   // never null once the main window has loaded (may be silent)
    Window* window = nullptr;       // null before the main window exists
    ShellCalls* shell = nullptr;    // never null: a do-nothing default until the app installs its own
    Random rng;
    Trace trace;
    // Where this process unpacks its game and stage packs; removed with the process state.
    ProcessFolder unpackFolder;

    CodePage Cp() const { return EditionFlag == 0 ? CodePage::Cp936 : CodePage::Cp1252; }
    uint32_t TickMs() const { return clock->TickMs(); }
    void Randomize();
    float Rnd() { return rng.Rnd(); }
    void TraceLine(std::string_view word, std::string_view details = {}) {
        if (trace.On()) trace.Line(FrameCount, word, details);
    }

private:
    std::unique_ptr<Clock> ownClock_;
    ShellCalls defaultShell_;
};

}  // namespace tessaly
