#pragma once
// The changed part of one row of a picture, between two frames: pixels [Left, Right).

namespace tessaly {

struct RowSpan {
    int Left = 0;
    int Right = 0;  // exclusive; Left >= Right: nothing in the row changed
    bool Empty() const { return Left >= Right; }
    bool operator==(const RowSpan&) const = default;
};

}  // namespace tessaly
