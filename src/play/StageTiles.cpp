/*
 * Both draw functions queue the same kind of event through the tile's mask, differing in source
 * surface and level. They take the tile number as given, so callers keep within LastStageTile.
 */
#include "play/StageTiles.h"

#include <algorithm>

#include "core/Program.h"
#include "ui/EventQueue.h"

namespace tessaly {

int LastStageTile(const Program& p) {
    return std::clamp(p.ThemeValue, -1, kLastPublishedTile);
}

void DrawStageTile(Program& p, int tile, int x, int y) {
    AddEvent(p, 2, 5, "32", 0, -1, x, y, 0, 0, p.BoardX, p.BoardY, 0, StageTileSurface(tile),
             StageMaskSurface(tile));
}

void DrawStageHighlight(Program& p, int overlay, int tile, int x, int y) {
    AddEvent(p, 2, 5, "16", 0, -1, x, y, 0, 0, p.BoardX, p.BoardY, 0, overlay, StageMaskSurface(tile));
}

}  // namespace tessaly
