#include "app/Engine.h"

#include <algorithm>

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

// Multiplies instead of dividing: at a frequency of 1000, 50 elapsed counts give 1000 and the
// frame is due. A gap too long for the product also counts as due.
bool CScreen::TimeOut() {
    current_ = p_.clock->Counter();
    int64_t product = 0;
    if (__builtin_mul_overflow(current_ - lastPresent_, int64_t{20}, &product)) return true;
    return product >= frequency_;
}

int CScreen::MsUntilDue() {
    if (TimeOut()) return 0;
    // (due - now) counter ticks, rounded up to whole milliseconds.
    const int64_t left = (frequency_ - (current_ - lastPresent_) * 20 + 19) / 20;
    const int64_t perMs = std::max<int64_t>(1, frequency_ / 1000);
    return static_cast<int>(std::clamp<int64_t>((left + perMs - 1) / perMs, 1, 1000));
}

void CScreen::DueNow() {
    lastPresent_ = p_.clock->Counter() - (frequency_ + 19) / 20;
}

void CScreen::Render() {
    lastPresent_ = p_.clock->Counter();
    if (!p_.window) return;
    CGDISurface& back = p_.Surfaces[3 + p_.BackIndex];
    if (back.empty()) return;
    // The other back buffer holds the frame presented last time: only what differs from it is
    // scaled, converted and sent to the display.
    const CGDISurface& previous = p_.Surfaces[2 - p_.BackIndex];
    const bool comparable =
        !previous.empty() && previous.rowPixels() == back.rowPixels() && previous.Height() == back.Height();
    if (p_.DisplayWidth == p_.GameWidth) {
        PresentChanges changes;
        if (comparable) changes.previous = previous.ptr();
        p_.window->Present(back.ptr(), p_.GameWidth, p_.GameHeight, back.rowPixels(), p_.GamePicLeft,
                           p_.GamePicTop, changes);
        return;
    }
    CGDISurface& display = p_.DisplaySurface;
    if (display.empty()) return;
    changed_.resize(static_cast<size_t>(display.Height()) * kSpansPerRow);
    myZoomPD(display.ptr(), back.ptr(), p_.DisplayRowPixels, p_.BackRowPixels, back.Height(),
             display.Height(), back.Width(), display.Width(), comparable ? previous.ptr() : nullptr,
             ActiveKernels(), changed_.data());
    PresentChanges changes;
    changes.rows = changed_.data();
    p_.window->Present(display.ptr(), p_.DisplayWidth, p_.DisplayHeight, display.rowPixels(), p_.GamePicLeft,
                       p_.GamePicTop, changes);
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
    // The first present shows a composed frame, at once.
    events_.PumpMessages();
    if (!exitGame_ && screen_) {
        events_.GameRefresh();
        screen_->DueNow();
    }
    while (!exitGame_) {
        events_.PumpMessages();
        // After a frame the loop sleeps 1 ms as always, so what came in meanwhile is dispatched at
        // the same moment as ever; then it waits until the next frame is due, unless input comes
        // first. Either way it never spins.
        int wait = screen_ ? screen_->MsUntilDue() : 1;
        if (screen_ && wait == 0) {
            screen_->Render();
            NotePresented(p_);
            events_.GameRefresh();
            wait = 1;
        }
        if (wait > 0 && !exitGame_ && !events_.WaitForMessages(wait)) p_.clock->SleepMs(wait);
    }
    Destroy();
    events_.GameExit();
}

}  // namespace tessaly
