#pragma once

namespace tessaly {

struct Program;

// What every process needs before its first frame: the back buffers with the interface font, the
// sounds, the window caption, the cursors and the sound panel's pictures.
void LoadShellResources(Program& p);

}  // namespace tessaly
