#pragma once
// Drawing the current stage pack's tiles, as the picture games do: tile t through its own alpha
// mask, and a highlight (one of the stage's two overlays) through the same mask at half level.
namespace tessaly {

struct Program;

// Event surfaces the loader fills from the stage pack.
inline constexpr int kSelectionOverlay = 4;  // Overlay2: the selected picture
inline constexpr int kHoverOverlay = 5;      // Overlay1: the picture under the mouse, hints
inline constexpr int kLastPublishedTile = 39;
inline constexpr int StageTileSurface(int tile) {
    return 20 + tile;
}
inline constexpr int StageMaskSurface(int tile) {
    return 60 + tile;
}

// The last tile a game may draw: ThemeValue, but never a tile the loader did not publish (a pack
// with more rows would otherwise reach into the mask slots), and -1 when the stage has none.
int LastStageTile(const Program& p);

// A delay-0 drawing event of this frame: tile `tile` at (x, y) on the back buffer, BoardX x BoardY.
void DrawStageTile(Program& p, int tile, int x, int y);
// The overlay drawn through tile `tile`'s mask at (x, y), at half level.
void DrawStageHighlight(Program& p, int overlay, int tile, int x, int y);

}  // namespace tessaly
