/*
 * Draws two rows, 23 pixels apart, each with an icon and a volume bar, on the current back buffer.
 * The SoundOn flags choose how strongly an icon is blended, and the two volumes set the lengths of
 * the bars.
 */
#include "config/SoundPanel.h"

#include <algorithm>

#include "core/Program.h"

namespace tessaly {

void DrawSoundPanel(Program& p, int fromRight, int top) {
    CGDISurface& back = p.CurrentBackBuffer();
    const int x0 = 720 - fromRight;
    const CGDISurface& black = p.PanelIcons[2];
    for (int row = 0; row < 2; ++row) {
        const CGDISurface& mask = p.PanelIcons[row];
        back.EffectBltClipAlpha(black, x0, top + 23 * row, 0, 0, black.Height(), black.Width(), mask,
                                p.SoundOn[row] ? 32 : 16);
    }
    const CGDISurface& frame = p.BarFrame;
    back.FastBltClip(frame, x0 + 32, top + 2, 0, 0, frame.Height(), frame.Width());
    back.FastBltClip(frame, x0 + 32, top + 25, 0, 0, frame.Height(), frame.Width());
    const CGDISurface& fill = p.BarFill;
    // Volumes come from a file; the bar never shows more than its own width.
    const int music = std::clamp(p.MusicVolume, 0, fill.Width());
    const int effects = std::clamp(p.EffectsVolume, 0, fill.Width());
    // Drawn after the frames and one pixel inside them, so the fill stays on top; a volume of 30
    // shows 30 pixels.
    back.FastBltClip(fill, x0 + 33, top + 3, 0, 0, 8, music);
    back.FastBltClip(fill, x0 + 33, top + 26, 0, 0, 8, effects);
}

}  // namespace tessaly
