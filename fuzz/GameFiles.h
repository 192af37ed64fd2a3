#pragma once
// The game pack files the game-files target reads: its input's first byte picks one of these.
#include <array>

namespace tessaly::fuzz {

struct GameFile {
    int game;          // -1: str.cfg, read as both editions read it
    int edition;       // the edition that plays it (game 10 has a form for each)
    const char* name;  // "#" stands for the level
};

inline constexpr std::array<GameFile, 8> kGameFiles = {{{-1, 0, "str.cfg"},
                                                        {10, 0, "GD#.cfg"},
                                                        {10, 1, "GameDate#.cfg"},
                                                        {11, 1, "GameDate.cfg"},
                                                        {12, 1, "GameDate.cfg"},
                                                        {14, 1, "GameDate.cfg"},
                                                        {16, 1, "GameDate.cfg"},
                                                        {17, 1, "GameDate.cfg"}}};

}  // namespace tessaly::fuzz
