#pragma once
// The audio device: decoded samples played on mixing channels, and file-streamed music.
// Handles are small positive numbers; 0 is "none", and every call accepts 0 and stale handles.
// Volumes are 0..100 (values outside are clamped).
#include <memory>
#include <string>

namespace tessaly {

enum class MusicStatus { Stopped, Playing, Paused };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True when nothing is ever heard (no device, or a headless run).
    virtual bool Silent() const = 0;

    // A sample to be decoded whole into memory; 0 when the file is missing. Decoding waits for
    // DecodeNextSample or for the sample's first play, so that loading costs no frame its time; a file
    // that does not decode then plays as nothing.
    virtual int LoadSample(const std::string& path) = 0;
    virtual void FreeSample(int sample) = 0;
    // Decodes one loaded sample that is not decoded yet; false when none is waiting.
    virtual bool DecodeNextSample() = 0;

    // Starts sample from its beginning, not looped, at volume and centred. channel -1 takes a free
    // channel; a given channel is halted first. Returns the channel used, or -1 when nothing plays.
    virtual int PlayOnChannel(int channel, int sample, int volume) = 0;
    // True while channel is still playing that sample (false once it ended or another took over).
    virtual bool ChannelPlaying(int channel, int sample) = 0;
    virtual void HaltChannel(int channel) = 0;

    // A music stream read from its file while it plays. 0 when the file is missing or undecodable.
    virtual int LoadMusic(const std::string& path) = 0;
    // Frees the stream; it stops first if it was playing.
    virtual void FreeMusic(int music) = 0;
    // Plays music looped: a paused stream continues where it was, a playing one carries on, a new or
    // stopped one starts from the beginning. One stream sounds at a time.
    virtual void PlayMusic(int music) = 0;
    // Keeps the position; nothing when the stream is not playing.
    virtual void PauseMusic(int music) = 0;
    // The next PlayMusic starts from the beginning.
    virtual void StopMusic(int music) = 0;
    // Kept with the stream, applied while it plays.
    virtual void SetMusicVolume(int music, int volume) = 0;
    virtual MusicStatus MusicState(int music) = 0;
};

// Nothing is played, but handles are handed out for the files that exist and the music keeps its
// play/pause/stop state, so the rest of the program behaves the same with and without sound.
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

// Opens the sound output at 44100 Hz stereo over SDL_mixer (only SDL's audio part is started).
// SDL_AUDIODRIVER is honoured when set; otherwise a driver is tried only where its server or a
// sound card is present, so a machine without sound stays quiet on stderr. When nothing can be
// opened the silent device comes back, and whyNot (when given) says why. wantSound false (the
// headless mode) gives the silent device at once. Only one opened device may exist at a time.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool wantSound, std::string* whyNot = nullptr);

}  // namespace tessaly
