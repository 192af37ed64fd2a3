/*
 * Fills the cursor table by index, each entry replaced by whatever its numbered file yields.
 */
#include "audio/Cursors.h"

#include "core/Program.h"
#include "platform/Cursor.h"

namespace tessaly {

void LoadCursors(Program& p) {
    for (int n = 0; n < static_cast<int>(p.Cursors.size()); ++n) {
        p.Cursors[n] = LoadCursorFile(p.ProgramFolder + "cursors/" + std::to_string(n) + ".cur");
    }
}

}  // namespace tessaly
