#pragma once
// The games' draws: re-seed, then one of n values; and rejection loops that give up after a bound,
// so that a board with too little room ends the loop instead of hanging the frame.
namespace tessaly {

struct Program;

// Randomize, then Int(Rnd x n): one of 0 .. n - 1 (0 when n <= 0).
int DrawBelow(Program& p, int n);

// Repeats `attempt` (one draw and its test, true when the draw fits) at most `tries` times; true
// as soon as one fitted.
template <typename Attempt>
bool DrawUntilFits(int tries, Attempt&& attempt) {
    for (int i = 0; i < tries; ++i) {
        if (attempt()) return true;
    }
    return false;
}

}  // namespace tessaly
