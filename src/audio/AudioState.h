#pragma once
#include <array>

#include "gfx/Surface.h"

namespace tessaly {

struct AudioState {
    std::array<int, 39> SoundSamples{};  // sample handles; 0 = none
    int MusicStream = 0;                 // stream handle; 0 = none
    std::array<int, 4> Cursors{};        // cursor handles; 0 = none
    std::array<CGDISurface, 3> PanelIcons;
    CGDISurface BarFrame;
    CGDISurface BarFill;
};

}  // namespace tessaly
