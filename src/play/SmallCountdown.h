#pragma once
// The small countdown square some games show on the board before a question: the countdown strip
// reduced to 54 % (event surface -3, frames "1", "2", "3" stacked from the top, each W rows high,
// W = the strip's width).
namespace tessaly {

struct Program;

inline constexpr int kSmallCountdownSurface = -3;

// W, read at run time (0 while the strip is missing: then nothing shows).
int SmallCountdownWidth(const Program& p);
// One effect blit (kind 1 additive, 2 subtractive, by `value`) of the W x W square whose first row
// is `row` in the strip, landing with its top-left at (x, y), in this frame's painting order.
void DrawSmallCountdown(Program& p, int row, int x, int y, int kind, int value);

}  // namespace tessaly
