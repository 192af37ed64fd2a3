#pragma once
// The push buttons of the companion windows, in the look of the game's own buttons.
#include <string>

#include "companions/Paint.h"

namespace tessaly {

struct WindowEvent;

namespace companion {

class PushButton {
public:
    Box Area;
    std::string Label;
    Rgb Fill = palette::kPaper;
    bool Enabled = true;

    // Follows the pointer and the left button; true when the button was clicked (pressed and
    // released over it). changed tells whether its look changed.
    bool Handle(const WindowEvent& e, bool& changed);
    void Draw(CGDISurface& canvas, Writer& text, int textSlot) const;

private:
    bool hover_ = false;
    bool pressed_ = false;
};

}  // namespace companion
}  // namespace tessaly
