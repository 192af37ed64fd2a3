#include "play/StripCell.h"

#include "ui/EventQueue.h"

namespace tessaly {

void DrawStripCell(Program& p, int dest, int strip, int mask, int cell, int cellWidth, int cellHeight, int x,
                   int y, const std::string& level) {
    const int left = cellWidth * cell;
    // The event's point is where the strip's own top-left would land.
    AddEvent(p, 2, 5, level, 0, -1, x - left, y, 0, left, left + cellWidth, cellHeight, dest, strip, mask);
}

}  // namespace tessaly
