#include "play/SmallCountdown.h"

#include <string>

#include "core/Program.h"
#include "ui/EventQueue.h"

namespace tessaly {

int SmallCountdownWidth(const Program& p) {
    return p.Surfaces[kSmallCountdownSurface + 3].Width();
}

void DrawSmallCountdown(Program& p, int row, int x, int y, int kind, int value) {
    const int w = SmallCountdownWidth(p);
    // The destination point is where the strip's own top-left would land, so the square's place is
    // moved up by its first row.
    AddEvent(p, 2, 4, std::to_string(value), 0, -1, x, y - row, row, 0, w, row + w, 0, kSmallCountdownSurface,
             kind);
}

}  // namespace tessaly
