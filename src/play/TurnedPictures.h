#pragma once
// Turned copies of square pictures, made with the pixel library's Rotation: the gun of game 15 (a set
// of turned images made once at GameInit) and the clock hands of game 20 (turned per question).
#include "gfx/PixelOps.h"

namespace tessaly {

struct Program;
class CGDISurface;

// Turns the n x n picture of src about its centre by `angle` degrees into dst (also n x n), in
// GetAngle's sense: what points along GetAngle 0 (straight down) in src points along GetAngle `angle`
// in dst. Pixels from outside src get the key colour. Rotation reads and writes n x n pixels with rows
// of n rounded up to even, so both surfaces must have exactly that layout; otherwise (a missing or
// damaged picture) nothing is drawn and the result is false.
bool TurnSurface(const CGDISurface& src, CGDISurface& dst, float angle, int n);

// Creates event surfaces firstDest .. firstDest + count - 1 at n x n and fills surface firstDest + k
// with event surface `source` turned by firstAngle + k x step degrees. A source that is not an n x n
// picture leaves them black, which a mask shows as nothing. False when any turn was not made.
bool MakeTurnedSeries(Program& p, int source, int firstDest, int firstAngle, int step, int count, int n);

}  // namespace tessaly
