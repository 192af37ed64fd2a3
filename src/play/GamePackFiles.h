#pragma once
// The files a game pack holds: what the game's scene and the framework open by name. Unpacking a
// pack writes these and nothing else, whatever more an archive may carry.
#include <string>
#include <vector>

namespace tessaly {

// For game number `game` of the edition (EditionFlag 0: the Chinese-text edition); empty for a
// number without a game.
std::vector<std::string> GamePackFiles(int game, int editionFlag);

}  // namespace tessaly
