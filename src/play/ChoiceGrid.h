#pragma once
// Four numbers to choose from in a 2 x 2 grid on the right of the board (choice column * 2 + row),
// as several games offer their answers: where each choice lies, which one the mouse is over, how
// the numbers are drawn, and how the three wrong numbers round the right one are drawn.
#include <array>
#include <utility>

#include "play/KeyChoice.h"

namespace tessaly {

struct Program;

class ChoiceGrid {
public:
    // `top` is the top edge of the first row's hit rectangle; some games move the grid down.
    explicit ChoiceGrid(int top = 208) : top_(top) {}

    struct Rect {
        int Left, Right, Top, Bottom;  // every edge outside, as MouseInRect tests
    };
    Rect HitRect(int index) const;
    std::pair<int, int> Centre(int index) const;
    // The choice whose rectangle holds the mouse, -1 none.
    int Under(const Program& p) const;
    // The hover step of MouseMove: the choice under the mouse (or -1) and the pointer over it.
    int Hover(Program& p) const;
    // The four choices as the keys' targets, each by its index.
    void Offer(KeyTargets& targets) const;
    // The choices as drawing events of this frame: a grey shadow, then the number, a one-digit
    // number 16 pixels further right so that it stands in the middle of its cell.
    void Draw(Program& p, const std::array<int, 4>& values, int hover) const;

private:
    int top_;
};

// Choice(0) = answer; Choice(1..3) = (answer + spread) - Int(Rnd x (2 spread + 1)), each positive
// and different from the earlier ones; then the four are shuffled. Re-seeds before every draw.
std::array<int, 4> DrawChoices(Program& p, int answer, int spread);

}  // namespace tessaly
