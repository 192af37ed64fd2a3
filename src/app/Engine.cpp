#include "app/Engine.h"

#include "core/Program.h"
#include "gfx/PixelOps.h"
#include "platform/Window.h"
#include "play/AnswerTimes.h"

namespace tessaly {

bool CScreen::Create(int, int) {
    frequency_ = p_.clock->Frequency();
    lastPresent_ = p_.clock->Counter();
    return frequency_ > 0;
}

bool CScreen::TimeOut() {
    current_ = p_.clock->Counter();
    int64_t product = 0;
    if (__builtin_mul_overflow(current_ - lastPresent_, int64_t{20}, &product)) return true;
    return product >= frequency_;
}

void CScreen::Render() {
    lastPresent_ = p_.clock->Counter();
    if (!p_.window) return;
    CGDISurface& back = p_.Surfaces[3 + p_.BackIndex];
    if (back.empty()) return;
    if (p_.DisplayWidth == p_.GameWidth) {
        p_.window->Present(back.ptr(), p_.GameWidth, p_.GameHeight, back.rowPixels(), p_.GamePicLeft, p_.GamePicTop);
        return;
    }
    CGDISurface& display = p_.DisplaySurface;
    if (display.empty()) return;
    const CGDISurface& previous = p_.Surfaces[2 - p_.BackIndex];
    myZoomPD(display.ptr(), back.ptr(), p_.DisplayRowPixels, p_.BackRowPixels, back.Height(), display.Height(),
             back.Width(), display.Width(), previous.ptr());
    p_.window->Present(display.ptr(), p_.DisplayWidth, p_.DisplayHeight, display.rowPixels(), p_.GamePicLeft,
                       p_.GamePicTop);
}

bool CGameEngine::Create(int width, int height) {
    screen_ = std::make_unique<CScreen>(p_);
    if (screen_->Create(width, height)) {
        bool ok = true;
        events_.GameInit(ok);
        if (ok) return true;
    }
    Destroy();
    return false;
}

void CGameEngine::StartGame() {
    while (!exitGame_) {
        events_.PumpMessages();
        if (screen_ && screen_->TimeOut()) {
            screen_->Render();
            NotePresented(p_);
            events_.GameRefresh();
        }
        p_.clock->SleepMs(1);
    }
    Destroy();
    events_.GameExit();
}

}  // namespace tessaly
