#pragma once

namespace tessaly {

struct Program;

// The sound panel (music and effects icons with their volume bars) on this frame's back buffer,
// its left edge at 720 - fromRight.
void DrawSoundPanel(Program& p, int fromRight, int top);

}  // namespace tessaly
