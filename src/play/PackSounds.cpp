/*
 * Loads the pack's numbered sounds one after another and adds up the results, going on to the next
 * file whatever a load returns.
 */
#include "play/PackSounds.h"

#include <algorithm>
#include <string>

#include "audio/Sound.h"
#include "core/Program.h"

namespace tessaly {

int LoadPackSounds(Program& p, int count) {
    int loaded = 0;
    for (int i = 0; i < std::min(count, kMaxPackSounds); ++i) {
        loaded += LoadGameSample(p, kFirstPackSound + i, p.GameDir + std::to_string(i) + ".ogg");
    }
    return loaded;
}

}  // namespace tessaly
