#pragma once
// The game window: layout and scaling, per-frame composition by scene state, input routing
// (message box first, then the sound panel, then the scene), the cursor, the exit question,
// pausing while inactive, hiding on Space, and the run modes' scripted input, shots and frame limit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Engine.h"
#include "app/RunOptions.h"
#include "core/Program.h"
#include "platform/Instance.h"
#include "platform/Window.h"

namespace tessaly {

// A window timer served from the pump.
struct PumpTimer {
    bool Enabled = false;
    int IntervalMs = 1000;
    uint32_t LastMs = 0;
    void Enable(uint32_t now) {
        Enabled = true;
        LastMs = now;
    }
    bool Due(uint32_t now) {
        if (!Enabled || now - LastMs < static_cast<uint32_t>(IntervalMs)) return false;
        LastMs = now;
        return true;
    }
};

class MainWindow final : public EngineEvents, public ShellCalls {
public:
    explicit MainWindow(Program& p);
    ~MainWindow() override;

    // The window's load: the window, the audio device, the engine. False (with a one-line reason)
    // when no window can be shown.
    bool Load(std::string& error);
    // Shows the window in the state the command line asked for (runs Resize).
    void ShowMain();
    CGameEngine& Engine() { return engine_; }
    void SetScript(std::vector<ScriptedEvent> events) { script_ = std::move(events); }
    void SetFrameWatcher(std::function<void(Program&)> watcher) { frameWatcher_ = std::move(watcher); }

    PumpTimer Timer1;  // the version check
    PumpTimer Timer3;  // the restore poll while hidden

    // EngineEvents
    void GameRefresh() override;
    void GameExit() override;
    void PumpMessages() override;
    bool WaitForMessages(int ms) override;

    // ShellCalls
    void NoAskToExit() override;
    void LaunchNextScene() override;
    void ShowResults() override;
    int ScorePercent() override;
    void CloseMainWindow() override { Unload(); }
    bool RunUpdater() override;
    void DeleteProfile(int slot) override;

    // Input, as the pump delivers it (window pixels).
    void OnMouseMove(double x, double y, int buttons);
    void OnMouseDown(int button);
    void OnMouseUp(int button);
    void OnDblClick();
    // A key with the keycode modifiers held; a held key's repeats only move (arrows).
    void OnKeyPress(int key, int modifiers = 0, bool repeat = false);
    // F11 and Alt+Enter: fullscreen on the desktop's resolution or back, kept in the settings.
    void ToggleFullscreen();
    void OnText(const std::string& utf8);
    void OnResize();
    void Unload();
    void OnSecondCopy();

private:
    // A game stands still while its stop question is open and while the window is away: its clock
    // holds and its frame stays, with only the box drawn anew.
    bool GameStandsStill() const;
    void UpdateStandStill();
    void DrawLoadingScreen();
    void DrawResultsScreen();
    void DrawTextBox();
    void DrawKeysFooter();
    void UpdateCursor();
    void AfterFrame();
    void TraceState();
    void OnTimer1();
    void OnTimer3();

    Program& p_;
    CGameEngine engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<AudioDevice> audio_;
    InstanceChannel channel_;
    std::vector<WindowEvent> events_;  // kept between pumps, so a pump allocates nothing
    std::vector<std::pair<int, int>> messages_;
    std::vector<ScriptedEvent> script_;
    size_t scriptNext_ = 0;
    std::vector<std::pair<int, std::string>> shots_;
    int tracedState_ = 0x7FFFFFFF;
    std::string tracedDisplay_;
    int heldButtons_ = 0;
    bool exitTraced_ = false;
    bool textInput_ = false;
    CGDISurface textBox_;
    CGDISurface stillFrame_;  // the game's frame as it stood when it stopped
    std::vector<int> children_;
    std::function<void(Program&)> frameWatcher_;
};

}  // namespace tessaly
