#pragma once
// The explanation screen's footer: which keys play the game, told from the text table's block of
// keyboard texts, and where the two lines stand.
#include <cstdint>

namespace tessaly {

// The keys that start, stop and switch to fullscreen, told under every game's own line.
inline constexpr int kKeysCommonText = 151;
inline constexpr int kKeysFooterX = 14, kKeysFooterY = 474, kKeysFooterStep = 20;
inline constexpr uint32_t kKeysFooterColour = 0x3C2D23;  // a dark slate (0x00BBGGRR)

// The text-table entry of a game's keys (10 differs by edition), -1 for anything but a game.
int GameKeysText(int game, int editionFlag);

}  // namespace tessaly
