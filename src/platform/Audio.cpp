/*
 * Plays samples and music through SDL_mixer, or stands in silently when no output can be opened.
 * OpenAudioDevice chooses the driver and falls back to the silent device, so callers get a device
 * either way. Both devices number samples and streams from 1 in load order, with 0 for failure; a
 * freed number is not given out again, so it finds nothing rather than another sound. The mixer
 * device decodes a sample in DecodeNextSample or at its first playback, and its streams take turns
 * in one music slot, tracked by current_.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tessaly {

namespace {

// With the error code passed, a path that cannot be examined counts as no file instead of
// throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

int ClampVolume(int volume) {
    return std::clamp(volume, 0, 100);
}

// Hands out numbers and tracks music status without making a sound, so loading and the music calls
// still give sensible answers. Sample playback is refused with -1. Music here does not run out: it
// stays Playing until it is paused, stopped, freed or replaced.
class SilentAudioDevice final : public AudioDevice {
public:
    bool Silent() const override { return true; }

    int LoadSample(const std::string& path) override {
        if (!IsFile(path)) return 0;
        samples_.push_back(true);
        return static_cast<int>(samples_.size());
    }
    void FreeSample(int sample) override {
        // The entry stays in the list, because a sample's number is its position plus one and the
        // later ones must not shift.
        if (sample > 0 && sample <= static_cast<int>(samples_.size())) samples_[sample - 1] = false;
    }
    bool DecodeNextSample() override { return false; }
    int PlayOnChannel(int, int, int) override { return -1; }
    bool ChannelPlaying(int, int) override { return false; }
    void HaltChannel(int) override {}

    int LoadMusic(const std::string& path) override {
        if (!IsFile(path)) return 0;
        streams_.push_back({true, MusicStatus::Stopped});
        return static_cast<int>(streams_.size());
    }
    void FreeMusic(int music) override {
        if (Stream* s = Find(music)) *s = {};
        if (music == current_) current_ = 0;
    }
    void PlayMusic(int music) override {
        Stream* s = Find(music);
        if (!s) return;
        if (current_ != music) {
            // One stream at a time, as with the mixer: starting another marks the previous one
            // Stopped, even if it was paused.
            if (Stream* old = Find(current_)) old->status = MusicStatus::Stopped;
            current_ = music;
        }
        s->status = MusicStatus::Playing;
    }
    void PauseMusic(int music) override {
        Stream* s = Find(music);
        if (s && s->status == MusicStatus::Playing) s->status = MusicStatus::Paused;
    }
    void StopMusic(int music) override {
        if (Stream* s = Find(music)) s->status = MusicStatus::Stopped;
    }
    void SetMusicVolume(int, int) override {}
    MusicStatus MusicState(int music) override {
        Stream* s = Find(music);
        return s ? s->status : MusicStatus::Stopped;
    }

private:
    struct Stream {
        bool alive = false;
        MusicStatus status = MusicStatus::Stopped;
    };
    // Null for 0, for a number not handed out and for a freed stream, so current_ can be passed in
    // without a check when nothing has been played.
    Stream* Find(int music) {
        if (music <= 0 || music > static_cast<int>(streams_.size())) return nullptr;
        Stream& s = streams_[music - 1];
        return s.alive ? &s : nullptr;
    }

    std::vector<bool> samples_;
    std::vector<Stream> streams_;
    int current_ = 0;
};

// Enough for every sample of the table at its three playbacks at once.
constexpr int kMixChannels = 128;
constexpr int kRate = 44100;
// Mix_OpenAudio counts this in sample frames, not bytes: 1024 frames at 44100 Hz are about 23 ms
// per buffer.
constexpr int kChunkBytes = 1024;

// Maps 0..100 to the mixer's 0..128, rounded to the nearest step: 50 gives (6400 + 50) / 100 = 64,
// and 33 gives 4274 / 100 = 42.
int MixVolume(int volume) {
    return (ClampVolume(volume) * MIX_MAX_VOLUME + 50) / 100;
}

// Made by TryMixer once the mixer is open, and closes it when destroyed. It must not be copied:
// two objects would free the same chunks and streams and close the same mixer.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice() = default;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // Playback stops first, then chunks and streams are freed while the mixer is still open, and
    // only then is it shut down, in the reverse order of TryMixer.
    ~MixerAudioDevice() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Sample& s : samples_) {
            if (s.chunk) Mix_FreeChunk(s.chunk);
        }
        for (Stream& s : streams_) {
            if (s.music) Mix_FreeMusic(s.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Silent() const override { return false; }

    // A missing file would be reported as "NULL src", and is not worth asking SDL about.
    int LoadSample(const std::string& path) override {
        if (!IsFile(path)) return 0;
        // Only the path is noted. The number does not promise that the file can be decoded; if it
        // cannot, PlayOnChannel returns -1.
        samples_.push_back({path, nullptr, true});
        return static_cast<int>(samples_.size());
    }
    void FreeSample(int sample) override {
        if (sample <= 0 || sample > static_cast<int>(samples_.size())) return;
        Sample& s = samples_[sample - 1];
        if (s.chunk) Mix_FreeChunk(s.chunk);  // halts the channels that play it
        // This clears the waiting mark too, so a sample freed before its turn is not decoded
        // afterwards.
        s = {};
    }
    // Decodes at most one sample per call, in load order, so the caller can spread the work. True
    // means one was taken, even if its decoding failed; false means none is waiting.
    bool DecodeNextSample() override {
        for (Sample& s : samples_) {
            if (!s.waiting) continue;
            Decode(s);
            return true;
        }
        return false;
    }

    int PlayOnChannel(int channel, int sample, int volume) override {
        // A sample first played before its turn to be decoded is decoded now.
        if (sample > 0 && sample <= static_cast<int>(samples_.size())) Decode(samples_[sample - 1]);
        Mix_Chunk* chunk = Chunk(sample);
        if (!chunk) return -1;
        // With -1 the mixer picks a free channel, and the call gives up when all are busy rather
        // than cut one off. A channel given by number is halted and reused at once.
        if (channel == -1) {
            channel = Mix_GroupAvailable(-1);
            if (channel < 0) return -1;
        } else if (!ValidChannel(channel)) {
            return -1;
        } else {
            Mix_HaltChannel(channel);
        }
        // The channel's volume is set before it starts, so no moment is heard at the old volume.
        Mix_Volume(channel, MixVolume(volume));
        return Mix_PlayChannel(channel, chunk, 0);
    }
    bool ChannelPlaying(int channel, int sample) override {
        Mix_Chunk* chunk = Chunk(sample);
        // Both tests are needed: the mixer still reports the last chunk of a channel that has
        // finished, and a busy channel may since have been given to another sample.
        return chunk && ValidChannel(channel) && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
    }
    void HaltChannel(int channel) override {
        if (ValidChannel(channel)) Mix_HaltChannel(channel);  // -1 would halt them all
    }

    int LoadMusic(const std::string& path) override {
        if (!IsFile(path)) return 0;
        // Unlike a sample, music is opened right away, so a file the mixer cannot read already
        // gives 0 here.
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) return 0;
        streams_.push_back({music, MusicStatus::Stopped, 100});
        return static_cast<int>(streams_.size());
    }
    void FreeMusic(int music) override {
        Stream* s = Find(music);
        if (!s) return;
        if (music == current_) {
            Mix_HaltMusic();
            // Cleared so that a freed number is not left as the holder of the music slot.
            current_ = 0;
        }
        Mix_FreeMusic(s->music);
        *s = {};
    }
    // A paused current stream resumes where it was, and one that is really playing is left alone.
    // Anything else starts from the beginning and takes over the slot.
    void PlayMusic(int music) override {
        Stream* s = Find(music);
        if (!s) return;
        if (music == current_ && s->status == MusicStatus::Paused) {
            Mix_ResumeMusic();
            s->status = MusicStatus::Playing;
            return;
        }
        // The mixer is asked as well, because the status may still say Playing after the music has
        // ended; such a stream is started again.
        if (music == current_ && s->status == MusicStatus::Playing && Mix_PlayingMusic()) return;
        if (Stream* old = Find(current_)) old->status = MusicStatus::Stopped;
        // The mixer has one music volume for all streams, so this stream's own is put in place
        // before it starts.
        Mix_VolumeMusic(MixVolume(s->volume));
        // The -1 repeats the music without end. If it does not start, the slot counts as empty and
        // the stream as Stopped.
        bool started = Mix_PlayMusic(s->music, -1) == 0;
        current_ = started ? music : 0;
        s->status = started ? MusicStatus::Playing : MusicStatus::Stopped;
    }
    void PauseMusic(int music) override {
        Stream* s = Find(music);
        if (!s || music != current_ || s->status != MusicStatus::Playing) return;
        Mix_PauseMusic();
        s->status = MusicStatus::Paused;
    }
    void StopMusic(int music) override {
        Stream* s = Find(music);
        // A stream that does not hold the slot is Stopped already, so halting here would silence a
        // different one.
        if (!s || music != current_) return;
        Mix_HaltMusic();
        s->status = MusicStatus::Stopped;
        current_ = 0;
    }
    void SetMusicVolume(int music, int volume) override {
        Stream* s = Find(music);
        if (!s) return;
        // Kept for a stream that is not current too; PlayMusic applies it when the stream starts.
        s->volume = ClampVolume(volume);
        if (music == current_) Mix_VolumeMusic(MixVolume(s->volume));
    }
    MusicStatus MusicState(int music) override {
        Stream* s = Find(music);
        if (!s) return MusicStatus::Stopped;
        // The status is brought up to date when asked for. A paused stream is not affected, and
        // the mixer counts paused music as playing.
        if (s->status == MusicStatus::Playing && !Mix_PlayingMusic()) s->status = MusicStatus::Stopped;
        return s->status;
    }

private:
    struct Stream {
        Mix_Music* music = nullptr;
        MusicStatus status = MusicStatus::Stopped;
        int volume = 100;
    };
    struct Sample {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        bool waiting = false;  // loaded, not decoded yet
    };
    static void Decode(Sample& s) {
        if (!s.waiting) return;
        // Cleared before the attempt, so a file that fails is tried once and its chunk stays null.
        s.waiting = false;
        s.chunk = Mix_LoadWAV(s.path.c_str());
    }
    // Null for a number out of range, a freed sample, one not decoded yet and one whose decoding
    // failed; callers treat these alike.
    Mix_Chunk* Chunk(int sample) const {
        if (sample <= 0 || sample > static_cast<int>(samples_.size())) return nullptr;
        return samples_[sample - 1].chunk;
    }
    Stream* Find(int music) {
        if (music <= 0 || music > static_cast<int>(streams_.size())) return nullptr;
        Stream& s = streams_[music - 1];
        return s.music ? &s : nullptr;
    }
    static bool ValidChannel(int channel) { return channel >= 0 && channel < kMixChannels; }

    std::vector<Sample> samples_;
    std::vector<Stream> streams_;
    int current_ = 0;  // the stream that holds the mixer's one music slot
};

bool PathExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Ends with a slash, or is empty when the variable is unset or blank. Callers must test for empty,
// or they would look for the socket in the current folder.
std::string RuntimeDir() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir && *dir ? std::string(dir) + "/" : std::string();
}

bool HasPlaybackCard(const std::string& devFolder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(devFolder, ec)) {
        std::string name = entry.path().filename().string();
        // ALSA names its PCM devices like pcmC0D0p for playback and pcmC0D0c for capture, so a
        // card that can only record does not count.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

// Whether the driver has something to talk to. Opening ALSA without a card writes its complaints
// to stderr before failing, so a driver is tried only when this says yes.
bool DriverHasOutput(const std::string& driver) {
    std::string run = RuntimeDir();
    if (driver == "pipewire")
        return std::getenv("PIPEWIRE_REMOTE") || (!run.empty() && PathExists(run + "pipewire-0"));
    if (driver == "pulseaudio")
        return std::getenv("PULSE_SERVER") || (!run.empty() && PathExists(run + "pulse/native"));
    if (driver == "alsa") return HasPlaybackCard("/dev/snd");
    if (driver == "dsp") return PathExists("/dev/dsp");
    // Any other driver, SDL's dummy among them, is not tried on its own; it has to be named in
    // SDL_AUDIODRIVER.
    return false;
}

// Mix_QuerySpec returns how often the mixer has been opened, so 0 means closed. A second device
// would share channels and the music slot with the first.
bool MixerIsOpen() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

std::unique_ptr<AudioDevice> TryMixer(const char* driver, std::string& why) {
    // The hint is needed only while the subsystem starts, and is reset right after so that it does
    // not steer a later attempt. A null driver leaves the choice to SDL and its environment
    // variable.
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
        // The message is copied before the shutdown calls, which could replace it.
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with 8 channels; ValidChannel accepts numbers up to kMixChannels - 1, so
    // that many must be allocated here.
    Mix_AllocateChannels(kMixChannels);
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

// Writes whyNot only when the silent device is returned; on success the string is left as it was.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool wantSound, std::string* whyNot) {
    std::string why;
    std::unique_ptr<AudioDevice> device;
    if (!wantSound) {
        why = "sound not wanted";
    } else if (MixerIsOpen()) {
        why = "the audio device is already open";
    } else if (const char* named = std::getenv("SDL_AUDIODRIVER"); named && *named) {
        // A driver named by the user is tried without looking for its output first, and no other
        // is tried if it fails.
        device = TryMixer(nullptr, why);
    } else {
        // Stands if no driver looks usable. Each failed attempt in the loop replaces it, so the
        // last failure is the one reported.
        why = "no sound server or sound card found";
        for (int i = 0; i < SDL_GetNumAudioDrivers() && !device; ++i) {
            const char* driver = SDL_GetAudioDriver(i);
            if (driver && DriverHasOutput(driver)) device = TryMixer(driver, why);
        }
    }
    if (device) return device;
    if (whyNot) *whyNot = why;
    return MakeSilentAudioDevice();
}

}  // namespace tessaly
