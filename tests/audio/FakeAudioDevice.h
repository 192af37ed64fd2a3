/*
 * Implements AudioDevice in memory for tests of code that plays sounds and music. The overrides
 * change the public channel and stream records, which tests read directly. Loading works only for
 * paths listed in files. Handles count up from 1, and 0 means that a load failed.
 */
#pragma once
// An audio device that only keeps books: which channel plays what at which volume, which were
// halted, and where each music stream is. Tests end playbacks and move music time by hand.
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace tessaly {

class FakeAudioDevice final : public AudioDevice {
public:
    struct Channel {
        int sample = 0;
        // -1 until the first start, so a real volume of 0 can be told from none.
        int volume = -1;
        bool playing = false;
    };
    struct Stream {
        std::string path;
        bool alive = false;
        MusicStatus status = MusicStatus::Stopped;
        int positionMs = 0;
        int starts = 0;  // times it began from the beginning
        int volume = -1;
    };

    explicit FakeAudioDevice(int channelCount = 8) : channels(channelCount) {}

    std::set<std::string> files;  // the paths that load
    std::vector<Channel> channels;
    std::vector<int> halted;   // channels halted while playing, in order
    std::vector<int> started;  // channels started, in order
    std::vector<Stream> streams;
    // Every path asked for, including those that failed to load.
    std::vector<std::string> sampleLoads;

    // A natural end: unlike HaltChannel it adds nothing to halted. An index out of range throws.
    void Finish(int channel) { channels.at(channel).playing = false; }
    void AdvanceMusic(int ms) {
        for (Stream& s : streams) {
            if (s.status == MusicStatus::Playing) s.positionMs += ms;
        }
    }
    int PlayingCount() const {
        int n = 0;
        for (const Channel& c : channels)
            n += c.playing;
        return n;
    }
    // Handle 1 is streams[0]. Freed streams can still be looked at here, but the reference must
    // not be kept across a LoadMusic, which may move the vector.
    Stream& StreamOf(int music) { return streams.at(music - 1); }

    bool Silent() const override { return false; }
    int LoadSample(const std::string& path) override {
        sampleLoads.push_back(path);
        if (!files.count(path)) return 0;
        return ++sampleHandles_;
    }
    void FreeSample(int) override {}
    bool DecodeNextSample() override { return false; }
    int PlayOnChannel(int channel, int sample, int volume) override {
        if (sample <= 0) return -1;
        // -1 asks for the lowest free channel: with 0 and 1 busy it takes 2, and with all busy the
        // call returns -1.
        if (channel == -1) {
            for (int c = 0; c < static_cast<int>(channels.size()) && channel < 0; ++c) {
                if (!channels[c].playing) channel = c;
            }
            if (channel < 0) return -1;
        } else if (channel < 0 || channel >= static_cast<int>(channels.size())) {
            return -1;
        }
        // A sound cut off by the new one is recorded in halted, while an idle channel leaves no
        // entry.
        HaltChannel(channel);
        channels[channel] = {sample, volume, true};
        started.push_back(channel);
        return channel;
    }
    bool ChannelPlaying(int channel, int sample) override {
        return channel >= 0 && channel < static_cast<int>(channels.size()) && channels[channel].playing &&
               channels[channel].sample == sample;
    }
    void HaltChannel(int channel) override {
        if (channel < 0 || channel >= static_cast<int>(channels.size()) || !channels[channel].playing) return;
        channels[channel].playing = false;
        halted.push_back(channel);
    }

    int LoadMusic(const std::string& path) override {
        if (!files.count(path)) return 0;
        streams.push_back({path, true});
        // The new size is the handle. Entries are never erased, so earlier handles keep their
        // meaning.
        return static_cast<int>(streams.size());
    }
    void FreeMusic(int music) override {
        if (Stream* s = Find(music)) s->alive = false;
    }
    void PlayMusic(int music) override {
        Stream* s = Find(music);
        if (!s) return;
        // Only a stopped stream begins anew. One paused at 500 ms goes on from 500, and starts
        // does not change.
        if (s->status == MusicStatus::Stopped) {
            s->positionMs = 0;
            ++s->starts;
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
    void SetMusicVolume(int music, int volume) override {
        if (Stream* s = Find(music)) s->volume = volume;
    }
    MusicStatus MusicState(int music) override {
        Stream* s = Find(music);
        return s ? s->status : MusicStatus::Stopped;
    }

private:
    // Gives null for a handle out of range or already freed, which makes the calls that use it do
    // nothing and MusicState answer Stopped.
    Stream* Find(int music) {
        if (music <= 0 || music > static_cast<int>(streams.size())) return nullptr;
        return streams[music - 1].alive ? &streams[music - 1] : nullptr;
    }
    int sampleHandles_ = 0;
};

}  // namespace tessaly
