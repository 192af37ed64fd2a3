#pragma once
// Sound effects and the music stream, over whatever audio device the process has (p.audio; a
// missing or silent device and 0 handles make every call a harmless no-op).
#include <string>

namespace tessaly {

struct Program;

// SoundSamples 0..18 from the program folder's sounds/<n>.ogg; a missing file leaves the entry 0.
void LoadSoundSamples(Program& p);
// One of the games' own samples, entries 20..38, from a file of the game's pack. False when the
// entry is out of that range or the file gave no sample (the entry is then 0).
bool LoadGameSample(Program& p, int n, const std::string& path);

// Starts sample n at 2 x EffectsVolume when effects are on. A sample plays at most three times at
// once; a fourth playback takes over the one that has played longest.
void PlaySound(Program& p, int n);

// Replaces MusicStream with a new stream from the file (the old one stops and is freed); 0 when the
// file gives no stream. Nothing starts playing.
bool CreateMusicStream(Program& p, const std::string& path);
// The title music: the program folder's sounds/titback.ogg.
bool CreateTitleMusic(Program& p);
// When music is on: plays MusicStream looped, continuing where it was (a playing stream is not
// restarted, a paused one resumes), at 2 x MusicVolume.
void PlayMusic(Program& p);
void PauseMusic(Program& p);
// The next PlayMusic starts the stream from its beginning.
void StopMusic(Program& p);
// Applies 2 x MusicVolume to MusicStream at once.
void SetMusicVolume(Program& p);

}  // namespace tessaly
