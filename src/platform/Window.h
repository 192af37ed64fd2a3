#pragma once
// The main window: a frame to present the 16-bit game picture into, its event pump, its state
// (shown, hidden, minimised, maximised), the class cursor and text entry. One SDL-backed window for
// normal runs and a headless one that only keeps state (tests, --headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RowSpan.h"

namespace tessaly {

struct CursorImage;
struct Picture;

// Keys by their Windows key numbers: 8 Backspace, 9 Tab, 13 Enter, 27 Esc, 32 Space, 35 End,
// 36 Home, 37..40 Left, Up, Right, Down, 46 Delete, 48..57 the digits (main row and keypad),
// 65..90 the letters A..Z, 122 F11.
namespace keycode {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
inline constexpr int kDigit0 = 48, kLetterA = 65, kLetterZ = 90, kF11 = 122;
// Bits of WindowEvent::modifiers.
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
}  // namespace keycode

enum class WindowShowState { Normal, Minimized, Maximized };

struct WindowEvent {
    enum class Type {
        MouseMove,     // x, y, buttons held
        MouseDown,     // x, y, button
        MouseUp,       // x, y, button
        DoubleClick,   // x, y, button: replaces the second press of a double click
        Key,           // key (a KeyCode), modifiers, repeat
        Text,          // text: characters typed (UTF-8), while text entry is on
        CloseRequest,  // the player closes the window
        Terminate,     // the system asks the program to end (a signal)
        Activated,
        Deactivated,
        Resized,  // the inner size or the show state changed
        Exposed,
    };
    Type type = Type::MouseMove;
    double x = 0, y = 0;  // window (inner area) pixels
    int button = 0;       // 1 left, 2 right, 4 middle; for MouseMove the buttons held
    int key = 0;
    int modifiers = 0;    // keycode::kShift, kCtrl, kAlt held with the key
    bool repeat = false;  // the key is held down and repeats
    std::string text;
    uint32_t ageMs = 0;  // how long before the poll the event happened (its own timestamp)
};

// Without either, the whole picture counts as changed.
struct PresentChanges {
    const uint16_t* previous = nullptr;  // the picture presented last time, in the same layout
    const RowSpan* rows = nullptr;       // or kSpansPerRow stretches a row that may have changed
};

class Window {
public:
    virtual ~Window() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // The picture the desktop shows for the window (task bar, switcher); opacity is kept.
    virtual void SetIcon(const Picture& icon) { (void)icon; }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Hidden() const = 0;
    virtual void Minimize() = 0;
    virtual void Maximize() = 0;
    virtual void Restore() = 0;
    virtual WindowShowState ShowState() const = 0;
    virtual void InnerSize(int& width, int& height) const = 0;
    virtual void SetInnerSize(int width, int height) = 0;
    virtual void Focus() = 0;
    // Fullscreen on the desktop's resolution, or back to the window it was.
    virtual void SetFullscreen(bool on) = 0;
    virtual bool Fullscreen() const = 0;

    // Shows a 5-5-5 picture with its top-left at (left, top) of the inner area; the rest is black.
    // changes says what the caller knows of how the picture differs from the one presented last time,
    // so that only that is converted and sent to the display.
    virtual void Present(const uint16_t* pixels, int width, int height, int rowPixels, int left, int top,
                         const PresentChanges& changes) = 0;
    // The inner area as it was last sent to the display (X8R8G8B8 rows, width * height), for tests;
    // false when the window keeps no such picture.
    virtual bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) const = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<WindowEvent>& out) = 0;
    // Waits at most timeoutMs for the next event. False at once when this window has no display of
    // its own to wait on, so that the caller waits some other way.
    virtual bool WaitForEvents(int timeoutMs) = 0;

    // The pointer over the window; null gives the system arrow. The image must outlive its use.
    virtual void SetCursor(const CursorImage* cursor) = 0;
    // Text entry (with input methods) on or off; the area is where the text box is shown.
    virtual void StartTextInput(int x, int y, int width, int height) = 0;
    virtual void StopTextInput() = 0;
    // True when Space is down now and was not at the previous call (works while hidden where the
    // display allows it).
    virtual bool SpacePressedSinceLastPoll() = 0;
};

// The name the desktop knows the program's windows by (X11 WM_CLASS, Wayland app id), so that they
// join the program's launcher and icon. Call before the first window; a name the player set wins.
void SetWindowClass(const std::string& name);

// The real window. Null with a one-line reason when there is no display or it cannot be made.
std::unique_ptr<Window> CreateSdlWindow(int width, int height, std::string& error);
// A window that shows nothing and receives no events; it keeps its state like a real one.
std::unique_ptr<Window> CreateHeadlessWindow(int width, int height);

}  // namespace tessaly
