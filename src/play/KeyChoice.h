#pragma once
// Keyboard play. What a player can click on screen is offered to the keys as targets: the number
// keys 1..9 press them in reading order, the arrow keys move a focus ring to the nearest one that
// way, Tab and Shift+Tab step through them in reading order, and Enter presses the one in focus.
// The scene turns a press into a click at the target's point through its own mouse calls, so a key
// answers exactly as the mouse does, and the pointer it moves lights the target as hovering would.
#include <cstddef>
#include <vector>

namespace tessaly {

class CGDISurface;

struct KeyTarget {
    int Id = 0;                                    // names the target while it is offered
    int Left = 0, Right = 0, Top = 0, Bottom = 0;  // the click rectangle, every edge outside
    int X = 0, Y = 0;                              // where a click on it lands
};
using KeyTargets = std::vector<KeyTarget>;
// Room for the targets of any screen, taken once, so that offering them every frame never grows.
inline constexpr std::size_t kKeyTargetRoom = 128;

// A target whose click lands in the middle of its rectangle.
void AddKeyTarget(KeyTargets& targets, int id, int left, int right, int top, int bottom);
// Rows from the top, each from the left. A row is the targets whose click points lie within the
// height of the highest one not yet placed.
void SortReadingOrder(KeyTargets& targets);
// The place (1 for the first) in `targets` of the first one holding (x, y) strictly inside, 0 none.
int PlaceOfPoint(const KeyTargets& targets, int x, int y);

// The ring drawn round a target's rectangle (edges outside, as the target's): a light band between
// two dark lines, a little off it, with round corners.
void DrawFocusRing(CGDISurface& target, int left, int right, int top, int bottom);

class KeyChoice {
public:
    enum class Step { None, Move, Press };
    struct Result {
        Step step = Step::None;
        KeyTarget target;
    };

    // What a key does among `targets` (in reading order) with the pointer at (mouseX, mouseY).
    // `context` names the screen or the question: a focus whose target went away moves to the
    // nearest target on the same screen, and to the first one on a new screen. While the mouse
    // leads (it moved since the keys last placed the pointer), a navigation key or Enter first
    // takes the focus up where the pointer is and shows it. Number keys press at once unless
    // `numbers` is false.
    Result Key(int key, bool shift, const KeyTargets& targets, int context, int mouseX, int mouseY,
               bool numbers = true);
    // The scene put the pointer at (x, y) for the focus: the ring shows while it stays there.
    void PointerPlaced(int x, int y);
    // True while the pointer is where the keys last put it.
    bool Leading(int mouseX, int mouseY) const;
    // The target in focus, null when none is offered.
    const KeyTarget* Focused(const KeyTargets& targets, int context) const;
    // The ring round the target in focus while the keys lead.
    void DrawRing(CGDISurface& surface, const KeyTargets& targets, int context, int mouseX, int mouseY) const;

private:
    const KeyTarget* Anchor(const KeyTargets& targets, int context, int mouseX, int mouseY) const;
    Result Focus(const KeyTarget& t, Step step);

    bool hasFocus_ = false;
    int focusId_ = 0;
    int lastX_ = 0, lastY_ = 0;  // the click point of the target last in focus
    int context_ = 0;
    bool placed_ = false;
    int placedX_ = 0, placedY_ = 0;
};

}  // namespace tessaly
