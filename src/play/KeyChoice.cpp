/*
 * Turns key presses into focus moves and presses among the click rectangles offered for a frame,
 * and draws the ring round the one in focus. The focus is kept as an id, a click point and a
 * context, not as a pointer, so the target list can be rebuilt between calls. Key expects the list
 * already in reading order, as SortReadingOrder leaves it. After a result the caller moves the
 * pointer and reports it through PointerPlaced; until then Leading is false, DrawRing draws
 * nothing, and the next arrow, Tab or Enter merely takes the focus up again.
 */
#include "play/KeyChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gfx/PixelOps.h"
#include "gfx/Surface.h"
#include "platform/Window.h"

namespace tessaly {

namespace {

// The ring: four pixels off the target, a dark line, four light pixels, a dark line, with round
// corners.
constexpr int kRingGap = 4, kRingWidth = 6;
constexpr int kLightRed = 255, kLightGreen = 214, kLightBlue = 64;
constexpr int kDarkRed = 24, kDarkGreen = 24, kDarkBlue = 40;

// The edges are excluded, so a line shared by two adjoining targets belongs to neither.
bool InsideStrict(const KeyTarget& t, int x, int y) {
    return t.Left < x && x < t.Right && t.Top < y && y < t.Bottom;
}

}  // namespace

void AddKeyTarget(KeyTargets& targets, int id, int left, int right, int top, int bottom) {
    targets.push_back({id, left, right, top, bottom, (left + right) / 2, (top + bottom) / 2});
}

namespace {

// Stable like std::stable_sort, but without the buffer it takes: the focus ring sorts every frame.
template <typename Less>
void SortInPlace(KeyTargets::iterator begin, KeyTargets::iterator end, Less less) {
    for (auto i = begin; i != end; ++i) {
        for (auto j = i; j != begin && less(*j, *(j - 1)); --j)
            std::iter_swap(j, j - 1);
    }
}

}  // namespace

void SortReadingOrder(KeyTargets& targets) {
    SortInPlace(targets.begin(), targets.end(),
                [](const KeyTarget& a, const KeyTarget& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    // The highest target left sets the row's limit: with its Bottom at 80, a click point at Y 79
    // joins the row and one at 80 starts the next.
    for (size_t row = 0; row < targets.size();) {
        const KeyTarget& first = targets[row];
        size_t end = row + 1;
        while (end < targets.size() && targets[end].Y < first.Bottom)
            ++end;
        // The row's end is settled before this sort, because `first` refers to a slot whose target
        // may change here.
        SortInPlace(targets.begin() + static_cast<std::ptrdiff_t>(row),
                    targets.begin() + static_cast<std::ptrdiff_t>(end),
                    [](const KeyTarget& a, const KeyTarget& b) { return a.X < b.X; });
        row = end;
    }
}

// Where targets overlap, the earliest in the list wins.
int PlaceOfPoint(const KeyTargets& targets, int x, int y) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (InsideStrict(targets[i], x, y)) return static_cast<int>(i) + 1;
    }
    return 0;
}

void DrawFocusRing(CGDISurface& target, int left, int right, int top, int bottom) {
    if (target.empty() || right <= left || bottom <= top) return;
    const uint16_t light = color32_16(kLightRed, kLightGreen, kLightBlue);
    const uint16_t dark = color32_16(kDarkRed, kDarkGreen, kDarkBlue);
    // Distances from the target's edge pixels (its rectangle's edges lie outside it), squared
    // round the corners.
    constexpr int inner = kRingGap, outer = kRingGap + kRingWidth;
    // Straight out from a side this takes distances 4 to 9: 4 and 9 are dark, 5 to 8 light.
    auto ring = [](int d2) { return d2 >= inner * inner && d2 < outer * outer; };
    auto edge = [](int d2) { return d2 < (inner + 1) * (inner + 1) || d2 >= (outer - 1) * (outer - 1); };
    const int y0 = std::max(0, top - outer + 1), y1 = std::min(target.Height() - 1, bottom + outer - 1);
    const int x0 = std::max(0, left - outer + 1), x1 = std::min(target.Width() - 1, right + outer - 1);
    for (int y = y0; y <= y1; ++y) {
        uint16_t* row = target.Row(y);
        // Zero or more is the distance beyond the top or bottom edge; -1 marks a row between them.
        // `ex` does the same for columns.
        const int ey = y <= top ? top - y : y >= bottom ? y - bottom : -1;
        for (int x = x0; x <= x1; ++x) {
            const int ex = x <= left ? left - x : x >= right ? x - right : -1;
            if (ex < 0 && ey < 0) {
                // The loop's own increment then lands on `right`, the first column outside again.
                x = right - 1;  // the target itself stays as it is
                continue;
            }
            // Beside a corner both distances count: 7 and 7 give 98, still inside the limit of
            // 100, while 8 and 6 give 100 and stay undrawn. Along a side the other distance is -1,
            // so the larger one alone decides.
            const int d2 = ex >= 0 && ey >= 0 ? ex * ex + ey * ey : std::max(ex, ey) * std::max(ex, ey);
            if (ring(d2)) row[x] = edge(d2) ? dark : light;
        }
    }
}

// A matching id wins even when the context has changed. Only when the id is gone does the context
// choose between the first target and the one nearest the last click point, a tie going to the
// earlier. The result points into `targets` and lasts only as long as that list is unchanged.
const KeyTarget* KeyChoice::Focused(const KeyTargets& targets, int context) const {
    if (targets.empty()) return nullptr;
    if (!hasFocus_) return &targets.front();
    for (const KeyTarget& t : targets) {
        if (t.Id == focusId_) return &t;
    }
    if (context != context_) return &targets.front();
    const KeyTarget* nearest = &targets.front();
    int64_t best = INT64_MAX;
    for (const KeyTarget& t : targets) {
        const int64_t dx = t.X - lastX_, dy = t.Y - lastY_;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &t;
        }
    }
    return nearest;
}

const KeyTarget* KeyChoice::Anchor(const KeyTargets& targets, int context, int mouseX, int mouseY) const {
    const int under = PlaceOfPoint(targets, mouseX, mouseY);
    return under > 0 ? &targets[static_cast<size_t>(under) - 1] : Focused(targets, context);
}

// The result carries a copy of the target, so it stays valid after the list is rebuilt.
KeyChoice::Result KeyChoice::Focus(const KeyTarget& t, Step step) {
    hasFocus_ = true;
    focusId_ = t.Id;
    lastX_ = t.X;
    lastY_ = t.Y;
    return {step, t};
}

KeyChoice::Result KeyChoice::Key(int key, bool shift, const KeyTargets& targets, int context, int mouseX,
                                 int mouseY, bool numbers) {
    if (targets.empty()) return {};
    if (numbers && key >= '1' && key <= '9') {
        // '3' gives index 2. A number beyond the list returns before the focus or context is
        // touched.
        const size_t n = static_cast<size_t>(key - '1');
        if (n >= targets.size()) return {};
        context_ = context;
        return Focus(targets[n], Step::Press);
    }
    const bool arrow = key >= keycode::kLeft && key <= keycode::kDown;
    if (!arrow && key != keycode::kTab && key != keycode::kEnter) return {};
    const KeyTarget* focus = Leading(mouseX, mouseY) ? Focused(targets, context) : nullptr;
    if (!focus) {
        const KeyTarget* anchor = Anchor(targets, context, mouseX, mouseY);
        // Stored only after Anchor has run, since Focused compares the new context with the old
        // one.
        context_ = context;
        return Focus(*anchor, Step::Move);
    }
    context_ = context;
    if (key == keycode::kEnter) return Focus(*focus, Step::Press);
    const auto at = static_cast<size_t>(focus - targets.data());
    const size_t n = targets.size();
    // Adding n - 1 steps back without going below zero in unsigned arithmetic: from 0 among 5 it
    // gives 4.
    if (key == keycode::kTab) return Focus(targets[shift ? (at + n - 1) % n : (at + 1) % n], Step::Move);
    const KeyTarget* best = nullptr;
    int64_t bestScore = 0;
    for (const KeyTarget& t : targets) {
        const int64_t dx = t.X - focus->X, dy = t.Y - focus->Y;
        int64_t along = 0, across = 0;
        switch (key) {
            case keycode::kLeft:
                along = -dx, across = dy;
                break;
            case keycode::kRight:
                along = dx, across = dy;
                break;
            case keycode::kUp:
                along = -dy, across = dx;
                break;
            default:
                along = dy, across = dx;
                break;
        }
        // Targets level with the focus or behind it are no candidates, which also rules out the
        // focus itself.
        if (along <= 0) continue;
        // Straight on counts for more than a step aside, so a grid moves along its rows and columns.
        const int64_t score = along + 2 * std::abs(across);
        // Going right, a target 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40
        // aside, which scores 140.
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays, yet the step is still Move.
    return Focus(best ? *best : *focus, Step::Move);
}

void KeyChoice::PointerPlaced(int x, int y) {
    placed_ = true;
    placedX_ = x;
    placedY_ = y;
}

bool KeyChoice::Leading(int mouseX, int mouseY) const {
    return placed_ && mouseX == placedX_ && mouseY == placedY_;
}

void KeyChoice::DrawRing(CGDISurface& surface, const KeyTargets& targets, int context, int mouseX,
                         int mouseY) const {
    if (!Leading(mouseX, mouseY)) return;
    if (const KeyTarget* f = Focused(targets, context))
        DrawFocusRing(surface, f->Left, f->Right, f->Top, f->Bottom);
}

}  // namespace tessaly
