/*
 * Reseeds before testing the range, so a draw from nothing also reseeds.
 */
#include "play/RandomDraws.h"

#include "core/Program.h"

namespace tessaly {

int DrawBelow(Program& p, int n) {
    p.Randomize();
    if (n <= 0) return 0;
    return Int(p.Rnd() * static_cast<float>(n));
}

}  // namespace tessaly
