#pragma once

namespace tessaly {

// True when left < x < right and top < y < bottom: every edge is outside.
inline bool InsideStrict(int x, int y, int left, int right, int top, int bottom) {
    return left < x && x < right && top < y && y < bottom;
}

}  // namespace tessaly
