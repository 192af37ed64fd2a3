#pragma once
// The engine loop and frame timing: pump all pending events, present once 1/20 s has passed since
// the start of the last present, have the next frame composed, sleep 1 ms.
#include <cstdint>
#include <memory>

namespace tessaly {

struct Program;

// What the engine raises; the main window handles them.
class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    virtual void GameInit(bool& ok) { (void)ok; }
    virtual void GameExit() {}
    virtual void GameRefresh() {}
    virtual void GameMsg(int32_t message, int32_t wParam, int32_t lParam) { (void)message, (void)wParam, (void)lParam; }
    // Dispatches every pending window message (input, timers, the second-copy channel).
    virtual void PumpMessages() {}
};

class CScreen {
public:
    explicit CScreen(Program& p) : p_(p) {}
    bool Create(int width, int height);
    bool TimeOut();
    void Render();
    int GetGameFPS() const { return 20; }

private:
    Program& p_;
    int64_t lastPresent_ = 0;
    int64_t frequency_ = 1;
    int64_t current_ = 0;
};

class CGameEngine {
public:
    CGameEngine(Program& p, EngineEvents& events) : p_(p), events_(events) {}

    bool Create(int width, int height);
    void StartGame();
    void SetExitGame(bool value) { exitGame_ = value; }
    bool ExitGame() const { return exitGame_; }
    void GetMsg(int32_t message, int32_t wParam, int32_t lParam) { events_.GameMsg(message, wParam, lParam); }
    void Destroy() { screen_.reset(); }
    CScreen* Screen() { return screen_.get(); }

private:
    Program& p_;
    EngineEvents& events_;
    std::unique_ptr<CScreen> screen_;
    bool exitGame_ = false;
};

}  // namespace tessaly
