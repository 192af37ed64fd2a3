/*
 * Implements a push button whose owner sets area, caption, fill and enabled state and passes it
 * the window's events. Handle keeps the hover and pressed flags and reports clicks; Draw turns
 * those flags into the button's look. A click is reported once, on release.
 */
#include "companions/Widgets.h"

#include "platform/Window.h"

namespace tessaly::companion {

// changed is only ever set to true, never cleared, so one flag can be passed through several
// buttons in turn.
bool PushButton::Handle(const WindowEvent& e, bool& changed) {
    // A disabled button is never "over": it takes no press, and a release after it was disabled
    // ends the press without a click.
    const bool over = Enabled && Area.Contains(e.x, e.y);
    bool clicked = false;
    switch (e.type) {
        case WindowEvent::Type::MouseMove:
            if (over != hover_) changed = true;
            hover_ = over;
            break;
        case WindowEvent::Type::MouseDown:
        case WindowEvent::Type::DoubleClick:  // a quick second press is a press of its own
            if (e.button == 1 && over) {
                pressed_ = true;
                changed = true;
            }
            hover_ = over;
            break;
        case WindowEvent::Type::MouseUp:
            // Only a press that began here counts. Sliding off and back before letting go still
            // clicks; letting go outside cancels.
            if (e.button == 1 && pressed_) {
                clicked = over;
                pressed_ = false;
                changed = true;
            }
            break;
        // The release may never arrive once the window is inactive, so the press is dropped here.
        case WindowEvent::Type::Deactivated:
            if (hover_ || pressed_) changed = true;
            hover_ = pressed_ = false;
            break;
        default:
            break;
    }
    return clicked;
}

void PushButton::Draw(CGDISurface& canvas, Writer& text, int textSlot) const {
    using namespace palette;
    const double radius = Area.h / 2;
    const Box face{Area.x, Area.y + (pressed_ ? 1.5 : 0), Area.w, Area.h};
    if (!Enabled) {
        FillRoundRect(canvas, face, radius, kCream, 170);
        StrokeRoundRect(canvas, face, radius, 2, kSlate.Lighter(0.45));
        text.Use(canvas, textSlot, static_cast<int>(Area.h * 0.42));
        text.Centred(canvas, Label, face, kSlate.Lighter(0.3));
        return;
    }
    if (!pressed_) DropShadow(canvas, face, radius);
    const Rgb fill = hover_ ? Fill.Lighter(0.12) : Fill;
    FillRoundRect(canvas, face, radius, fill.Lighter(0.22), fill.Darker(0.06));
    // The light from the top left: a soft highlight along the upper half.
    FillRoundRect(canvas, {face.x + 6, face.y + 3, face.w - 12, face.h * 0.38}, face.h * 0.19,
                  {255, 255, 255}, hover_ ? 70 : 50);
    StrokeRoundRect(canvas, face, radius, 2, kInk);
    // Light fills take ink letters, strong ones paper letters.
    const bool dark = Fill.R * 299 + Fill.G * 587 + Fill.B * 114 < 170000;
    text.Use(canvas, textSlot, static_cast<int>(Area.h * 0.42));
    text.Centred(canvas, Label, face, dark ? kPaper : kInk);
}

}  // namespace tessaly::companion
