/*
 * Turns square surfaces after checking the layout that Rotation relies on, singly or as a series
 * that goes on past a failed turn.
 */
#include "play/TurnedPictures.h"

#include "core/Program.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

bool HasRotationLayout(const CGDISurface& s, int n) {
    // Rows are rounded up to even: n = 5 needs 6 pixels, n = 6 needs 6.
    return !s.empty() && s.Width() == n && s.Height() >= n && s.rowPixels() == ((n + 1) & ~1);
}

}  // namespace

bool TurnSurface(const CGDISurface& src, CGDISurface& dst, float angle, int n) {
    if (n <= 0 || &src == &dst || !HasRotationLayout(src, n) || !HasRotationLayout(dst, n)) return false;
    Rotation(src.ptr(), dst.ptr(), n - 1, n - 1, angle, n);
    return true;
}

bool MakeTurnedSeries(Program& p, int source, int firstDest, int firstAngle, int step, int count, int n) {
    bool all = true;
    for (int k = 0; k < count; ++k) {
        CGDISurface& dst = EventSurface(p, firstDest + k);
        dst.Create(n, n);
        // The call stands left of the &&, so later turns still run after a failure.
        all = TurnSurface(EventSurface(p, source), dst, static_cast<float>(firstAngle + k * step), n) && all;
    }
    return all;
}

}  // namespace tessaly
