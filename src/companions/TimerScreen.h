#pragma once
// The timer window: a stopwatch with the game's big result digits, start / stop, lap and reset.
#include "companions/Companion.h"
#include "companions/Stopwatch.h"
#include "companions/Widgets.h"

namespace tessaly::companion {

class TimerScreen final : public Screen {
public:
    TimerScreen(Setting& setting, Clock& clock);
    Word Title() const override { return Word::Timer; }
    void Layout(int width, int height) override;
    bool OnEvent(const WindowEvent& e) override;
    bool Update() override;
    void Draw(CGDISurface& canvas) override;

    Stopwatch& Watch() { return watch_; }

private:
    void DrawDigits(CGDISurface& canvas, const StopwatchFace& face, Rgb colour);
    void DrawLaps(CGDISurface& canvas);
    void Relabel();

    Setting& setting_;
    Writer text_;
    Backdrop backdrop_;
    Stopwatch watch_;
    CGDISurface bigMask_;               // grade.bmp: ten 50 x 50 digit masks
    CGDISurface bigInk_;                // one colour, the size of the mask, blended through it
    CGDISurface smallMask_, smallInk_;  // time.bmp's mask band: eleven 20 x 28 frames
    PushButton startStop_, lap_, reset_;
    Box display_, lapsBox_;
    int width_ = 0, height_ = 0;
    int64_t shownHundredths_ = -1;
};

}  // namespace tessaly::companion
