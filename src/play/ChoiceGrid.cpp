/*
 * Lays out, hit-tests and draws four numbers in a 2 x 2 grid, and draws the values to fill it.
 * HitRect is the one source of the cells' rectangles: mouse tests, key targets and centres all
 * derive from it, while Draw repeats its column and row steps for the text. DrawChoices stands
 * apart from the class and returns the values in the order Draw takes them.
 */
#include "play/ChoiceGrid.h"

#include <string>

#include "core/Program.h"
#include "play/Framework.h"
#include "play/RandomDraws.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

constexpr int kLeft = 525, kWidth = 67, kHeight = 68, kColumnStep = 96, kRowStep = 89;
constexpr int kTextX = 527, kOneDigitX = 543;
constexpr int kShadow = 0x646464, kColour = 0xABFEFF, kHoverColour = 0x1111F0;
// More than enough draws for any answer: even an answer of 1 leaves four values to draw from.
constexpr int kChoiceTries = 10000;

void Text(Program& p, const std::string& text, int x, int y, int colour) {
    AddEvent(p, 9, colour, text, 0, -1, x, y, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

// Indices run down a column first. With top_ at 208, index 3 is column 1, row 1: left 621, right
// 688, top 297, bottom 365.
ChoiceGrid::Rect ChoiceGrid::HitRect(int index) const {
    const int c = index / 2, r = index % 2;
    const int left = kLeft + kColumnStep * c, top = top_ + kRowStep * r;
    return {left, left + kWidth, top, top + kHeight};
}

std::pair<int, int> ChoiceGrid::Centre(int index) const {
    const Rect r = HitRect(index);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

int ChoiceGrid::Under(const Program& p) const {
    for (int i = 0; i < 4; ++i) {
        const Rect r = HitRect(i);
        if (MouseInRect(p, r.Left, r.Right, r.Top, r.Bottom)) return i;
    }
    return -1;
}

int ChoiceGrid::Hover(Program& p) const {
    const int under = Under(p);
    // Written on every call, so leaving the grid also resets the pointer, and a value set earlier
    // is overwritten.
    p.CursorWanted = under >= 0 ? 1 : 0;
    return under;
}

void ChoiceGrid::Offer(KeyTargets& targets) const {
    for (int i = 0; i < 4; ++i) {
        const Rect r = HitRect(i);
        AddKeyTarget(targets, i, r.Left, r.Right, r.Top, r.Bottom);
    }
}

void ChoiceGrid::Draw(Program& p, const std::array<int, 4>& values, int hover) const {
    for (int i = 0; i < 4; ++i) {
        const int c = i / 2, r = i % 2;
        const int v = values[i];
        const int x = (v < 10 ? kOneDigitX : kTextX) + kColumnStep * c, y = top_ + kRowStep * r;
        const std::string text = std::to_string(v);
        Text(p, text, x + 2, y + 2, kShadow);
        Text(p, text, x, y, i == hover ? kHoverColour : kColour);
    }
}

std::array<int, 4> DrawChoices(Program& p, int answer, int spread) {
    std::array<int, 4> choice{answer, 0, 0, 0};
    // Compares only with the slots before i, since the later ones still hold zero or a rejected
    // draw.
    auto fresh = [&](int i, int v) {
        if (v <= 0) return false;
        for (int j = 0; j < i; ++j) {
            if (choice[j] == v) return false;
        }
        return true;
    };
    for (int i = 1; i < 4; ++i) {
        const bool drawn = DrawUntilFits(kChoiceTries, [&] {
            // With answer 10 and spread 3 the draw is 0 to 6, giving 13 down to 7.
            choice[i] = (answer + spread) - DrawBelow(p, 2 * spread + 1);
            return fresh(i, choice[i]);
        });
        // Only a generator stuck on one value gets here: the smallest number still free keeps the
        // four choices positive and distinct.
        if (!drawn) {
            choice[i] = 1;
            while (!fresh(i, choice[i]))
                ++choice[i];
        }
    }
    // The answer sat in slot 0 until here; afterwards callers must find it by its value.
    for (int k = 0; k < 4; ++k)
        SwapValues(choice[k], choice[3 - DrawBelow(p, 4)]);
    return choice;
}

}  // namespace tessaly
