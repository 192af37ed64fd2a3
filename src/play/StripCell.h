#pragma once
// Pictures whose equal cells stand side by side in one strip (cell i at x = width * i), drawn one
// cell at a time through the strip's mask.
#include <string>

namespace tessaly {

struct Program;

// Schedules, as a drawing event of this frame, cell `cell` of the strip (event surfaces strip and
// mask, cells cellWidth x cellHeight) onto `dest` with the cell's top-left corner at (x, y), blended
// at `level` (a number as text, 32 = opaque).
void DrawStripCell(Program& p, int dest, int strip, int mask, int cell, int cellWidth, int cellHeight, int x,
                   int y, const std::string& level);

}  // namespace tessaly
