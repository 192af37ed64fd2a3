#pragma once

namespace tessaly {

struct Program;

// Cursors 0..3 from the program folder's cursors/<n>.cur; a missing or damaged file leaves the
// entry empty (the window keeps the platform's pointer for it).
void LoadCursors(Program& p);

}  // namespace tessaly
