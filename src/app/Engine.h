#pragma once
// The engine loop and frame timing: pump all pending events, present once 1/20 s has passed since
// the start of the last present, have the next frame composed, then wait for the next frame or for
// input, whichever comes first. The first frame is composed before anything is presented.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RowSpan.h"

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
    // Waits at most ms for a message; false when it did not wait (the engine then sleeps the time).
    virtual bool WaitForMessages(int ms) {
        (void)ms;
        return false;
    }
};

class CScreen {
public:
    explicit CScreen(Program& p) : p_(p) {}
    bool Create(int width, int height);
    bool TimeOut();
    // Whole milliseconds until TimeOut turns true (0 when it is true now).
    int MsUntilDue();
    // Makes the next frame due at once.
    void DueNow();
    void Render();
    int GetGameFPS() const { return 20; }

private:
    Program& p_;
    int64_t lastPresent_ = 0;
    int64_t frequency_ = 1;
    int64_t current_ = 0;
    std::vector<RowSpan> changed_;  // per presented row, kept between frames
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
