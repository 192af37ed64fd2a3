/*
 * A Window with no display behind it, for running without a screen. Calls that change size,
 * visibility, show state or fullscreen store a value that the matching getter returns, and the
 * remaining calls do nothing or report that there is nothing. The stored values are independent of
 * each other, so minimising does not mark the window hidden.
 */
#include "platform/Window.h"

namespace tessaly {

namespace {

class HeadlessWindow final : public Window {
public:
    // The window starts hidden and in the normal state, so Hidden() is true until Show() is
    // called.
    HeadlessWindow(int w, int h) : width_(w), height_(h) {}
    void SetCaption(const std::string&) override {}
    void Show() override { hidden_ = false; }
    void Hide() override { hidden_ = true; }
    bool Hidden() const override { return hidden_; }
    void Minimize() override { state_ = WindowShowState::Minimized; }
    void Maximize() override { state_ = WindowShowState::Maximized; }
    void Restore() override { state_ = WindowShowState::Normal; }
    WindowShowState ShowState() const override { return state_; }
    void InnerSize(int& w, int& h) const override {
        w = width_;
        h = height_;
    }
    void SetInnerSize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    void Focus() override {}
    // No desktop to fill: the inner size stays, and the picture with it.
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    bool Fullscreen() const override { return fullscreen_; }
    void Present(const uint16_t*, int, int, int, int, int, const PresentChanges&) override {}
    // The outputs are left untouched, so the caller must check the result before using them.
    bool ReadShown(std::vector<uint32_t>&, int&, int&) const override { return false; }
    void PollEvents(std::vector<WindowEvent>&) override {}
    bool WaitForEvents(int) override { return false; }
    void SetCursor(const CursorImage*) override {}
    void StartTextInput(int, int, int, int) override {}
    void StopTextInput() override {}
    bool SpacePressedSinceLastPoll() override { return false; }

private:
    int width_, height_;
    bool hidden_ = true;
    bool fullscreen_ = false;
    WindowShowState state_ = WindowShowState::Normal;
};

}  // namespace

std::unique_ptr<Window> CreateHeadlessWindow(int width, int height) {
    return std::make_unique<HeadlessWindow>(width, height);
}

}  // namespace tessaly
