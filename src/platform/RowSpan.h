#pragma once
// Where a row of a picture changed between two frames: pixels [Left, Right) of one stretch.

namespace tessaly {

struct RowSpan {
    int Left = 0;
    int Right = 0;  // exclusive; Left >= Right: an empty stretch
    bool Empty() const { return Left >= Right; }
    bool operator==(const RowSpan&) const = default;
};

// A row's change is told as at most this many stretches, in order, the unused ones empty: a frame
// whose every row changes a little here and there (a scrolling pattern) is then sent as what changed,
// not as whole rows.
inline constexpr int kSpansPerRow = 8;

}  // namespace tessaly
