#pragma once
#include <array>

#include "gfx/PreparedPictures.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"

namespace tessaly {

inline constexpr int kSurfaceSlots = 184;

struct GfxState {
    // Slots 2 and 3 are the back buffers (724 x 544); the current one is 3 + BackIndex.
    std::array<CGDISurface, kSurfaceSlots> Surfaces;
    int BackIndex = 0;  // 0 or -1
    int GameWidth = 720;
    int GameHeight = 540;
    FontTable Fonts;
    PreparedPictures Prepared;  // the game pack's pictures, decoded while the game loads

    CGDISurface& CurrentBackBuffer() { return Surfaces[3 + BackIndex]; }
    CGDISurface& PreviousBackBuffer() { return Surfaces[2 - BackIndex]; }
};

}  // namespace tessaly
