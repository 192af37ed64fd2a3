#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "gfx/Surface.h"
#include "platform/Cursor.h"

namespace tessaly {

inline constexpr int kSoundSampleCount = 39;
inline constexpr int kPlaybacksPerSample = 3;

// One of a sample's playbacks: the mixing channel it runs on (-1 = none) and when it started,
// counted in playbacks, so the one that has played longest is the smallest.
struct SampleVoice {
    int Channel = -1;
    uint64_t Started = 0;
};

struct AudioState {
    std::array<int, kSoundSampleCount> SoundSamples{};  // sample handles; 0 = none
    std::array<std::array<SampleVoice, kPlaybacksPerSample>, kSoundSampleCount> SampleVoices{};
    uint64_t PlaybackCount = 0;
    int MusicStream = 0;                                // stream handle; 0 = none
    std::array<std::optional<CursorImage>, 4> Cursors;  // empty: keep the platform's default pointer
    std::array<CGDISurface, 3> PanelIcons;
    CGDISurface BarFrame;
    CGDISurface BarFill;
};

}  // namespace tessaly
