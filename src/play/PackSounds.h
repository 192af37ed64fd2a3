#pragma once
// The games' own sounds (games 15 and 17): "<i>.ogg" of the game pack becomes SoundSamples entry 20 + i.
namespace tessaly {

struct Program;

inline constexpr int kFirstPackSound = 20;
inline constexpr int kMaxPackSounds = 19;  // entries 20..38

// Loads 0.ogg .. (count - 1).ogg from GameDir; a count beyond the 19 free entries is cut. A missing
// file leaves its entry 0 (playing it does nothing). Returns how many loaded.
int LoadPackSounds(Program& p, int count);

}  // namespace tessaly
