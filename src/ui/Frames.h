#pragma once
#include <array>
#include <string>

#include "gfx/Surface.h"

namespace tessaly {

// Cuts a picture of `frames` equal frames stacked top to bottom into surfaces one pixel wider and
// taller than a frame: frame 0 copied opaquely, the others keyed. False when the file gives no picture.
bool LoadFrameStrip(const std::string& file, int frames, std::array<CGDISurface, 4>& out);

}  // namespace tessaly
