/*
 * Keeps sample handles, their voices and one music stream in the program state and drives the
 * audio device through them. Loading fills a handle, and playback looks it up and returns early
 * when it is 0. Each sample has its own row of voices, so a busy sample takes over only its own
 * channels. The music calls share MusicStream, which CreateMusicStream must fill first.
 */
#include "audio/Sound.h"

#include <algorithm>
#include <string_view>

#include "core/Program.h"
#include "platform/Audio.h"

namespace tessaly {

namespace {

constexpr int kShellSampleCount = 19;  // 0..18; 19 stays empty
constexpr int kFirstGameSample = 20;

std::string BaseName(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void TraceMusic(Program& p, std::string_view action) {
    p.TraceLine("music", action);
}

// The voices are cleared with the old sample, since their channel numbers and start counts belong
// to its playbacks.
void LoadSampleInto(Program& p, int n, const std::string& path) {
    if (p.audio && p.SoundSamples[n] != 0) p.audio->FreeSample(p.SoundSamples[n]);
    p.SampleVoices[n] = {};
    p.SoundSamples[n] = p.audio ? p.audio->LoadSample(path) : 0;
}

}  // namespace

void LoadSoundSamples(Program& p) {
    for (int n = 0; n < kShellSampleCount; ++n) {
        LoadSampleInto(p, n, p.ProgramFolder + "sounds/" + std::to_string(n) + ".ogg");
    }
}

bool LoadGameSample(Program& p, int n, const std::string& path) {
    // Entries below 20 are refused, so a game cannot replace the shell's sounds.
    if (n < kFirstGameSample || n >= kSoundSampleCount) return false;
    LoadSampleInto(p, n, path);
    return p.SoundSamples[n] != 0;
}

void PlaySound(Program& p, int n) {
    if (!p.SoundOn[1] || n < 0 || n >= kSoundSampleCount) return;
    int sample = p.SoundSamples[n];
    if (sample == 0 || !p.audio) return;
    if (p.trace.On()) p.TraceLine("sound", std::to_string(n));

    // A place whose playback has ended is free again; with all three busy, the one that has played
    // longest is halted and its channel reused.
    auto& voices = p.SampleVoices[n];
    SampleVoice* place = nullptr;
    for (SampleVoice& v : voices) {
        // The query names the sample too, because a stored channel number alone does not tell what
        // runs there now.
        if (v.Channel >= 0 && !p.audio->ChannelPlaying(v.Channel, sample)) v = {};
        if (v.Channel < 0 && !place) place = &v;
    }
    int channel = -1;
    if (!place) {
        place = &*std::min_element(
            voices.begin(), voices.end(),
            [](const SampleVoice& a, const SampleVoice& b) { return a.Started < b.Started; });
        channel = place->Channel;
        p.audio->HaltChannel(channel);
    }
    // With a free place the channel passed is -1 and the returned number is stored. With starts 4,
    // 5 and 6 all busy, 4 is halted and its place becomes 7. A negative result empties the place
    // and leaves the count alone.
    int used = p.audio->PlayOnChannel(channel, sample, 2 * p.EffectsVolume);
    *place = used >= 0 ? SampleVoice{used, ++p.PlaybackCount} : SampleVoice{};
}

bool CreateMusicStream(Program& p, const std::string& path) {
    // The old stream goes before the load, so a failed load leaves no music, not the previous
    // piece.
    if (p.audio && p.MusicStream != 0) p.audio->FreeMusic(p.MusicStream);
    p.MusicStream = p.audio ? p.audio->LoadMusic(path) : 0;
    if (p.trace.On()) TraceMusic(p, "create " + BaseName(path) + (p.MusicStream != 0 ? "" : " failed"));
    return p.MusicStream != 0;
}

bool CreateTitleMusic(Program& p) {
    return CreateMusicStream(p, p.ProgramFolder + "sounds/titback.ogg");
}

// Pausing first is what makes a second call continue instead of starting over.
void PlayMusic(Program& p) {
    if (!p.SoundOn[0] || p.MusicStream == 0 || !p.audio) return;
    TraceMusic(p, "play");
    p.audio->PauseMusic(p.MusicStream);
    p.audio->PlayMusic(p.MusicStream);
    p.audio->SetMusicVolume(p.MusicStream, 2 * p.MusicVolume);
}

// Unlike PlayMusic, this and StopMusic do not look at SoundOn[0], so they still act after music is
// switched off.
void PauseMusic(Program& p) {
    if (p.MusicStream == 0 || !p.audio) return;
    TraceMusic(p, "pause");
    p.audio->PauseMusic(p.MusicStream);
}

void StopMusic(Program& p) {
    if (p.MusicStream == 0 || !p.audio) return;
    TraceMusic(p, "stop");
    p.audio->StopMusic(p.MusicStream);
}

void SetMusicVolume(Program& p) {
    if (p.MusicStream == 0 || !p.audio) return;
    if (p.trace.On()) TraceMusic(p, "volume " + std::to_string(2 * p.MusicVolume));
    p.audio->SetMusicVolume(p.MusicStream, 2 * p.MusicVolume);
}

}  // namespace tessaly
