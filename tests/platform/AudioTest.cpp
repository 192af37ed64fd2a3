/*
 * Exercises the audio device under SDL's dummy driver, so no sound hardware is needed. The fixture
 * writes a half-second tone to a temporary folder before each test opens its device. Samples and
 * music are referred to by int handles, 0 meaning that loading failed, and playing a sample
 * returns its channel or -1. The tests follow handles from loading through playing to freeing, and
 * then use them once more to show that stale ones do no harm.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// A 16-bit stereo PCM WAV file of a quiet tone.
void WriteWav(const fs::path& path, int frames) {
    // Bytes go out low first whatever the host's byte order, as WAV requires.
    auto put16 = [](std::ofstream& f, uint32_t v) { f.put(v & 0xFF), f.put((v >> 8) & 0xFF); };
    auto put32 = [&](std::ofstream& f, uint32_t v) { put16(f, v & 0xFFFF), put16(f, v >> 16); };
    std::ofstream f(path, std::ios::binary);
    // A frame is two 16-bit samples, so 4 bytes: 22050 frames make 88200 data bytes. The RIFF size
    // adds the 36 header bytes that follow the size field, giving 88236.
    uint32_t dataBytes = frames * 4;
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 2);
    put32(f, 44100);
    put32(f, 44100 * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (int i = 0; i < frames; ++i) {
        auto s = static_cast<int16_t>(2000 * std::sin(i * 0.06));
        // The cast to unsigned keeps the bit pattern of negative samples, so put16 can split them
        // by shifting. The same value goes to left and right.
        put16(f, static_cast<uint16_t>(s));
        put16(f, static_cast<uint16_t>(s));
    }
}

struct MixerDevice : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes.
    fs::path dir = fs::temp_directory_path() / ("tessaly-audio-" + std::to_string(::getpid()));
    std::string wav;

    void SetUp() override {
        // This must come before the device is opened, and is repeated for every test because one
        // of them switches to a driver that does not exist.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(dir);
        wav = (dir / "tone.wav").string();
        WriteWav(wav, 22050);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(MixerDevice, OpensUnderTheDummyDriverAndPlaysSamplesOnChannels) {
    std::string why;
    std::unique_ptr<AudioDevice> device = OpenAudioDevice(true, &why);
    ASSERT_FALSE(device->Silent()) << why;

    EXPECT_EQ(device->LoadSample((dir / "missing.wav").string()), 0);
    EXPECT_EQ(device->LoadSample(dir.string()), 0);
    int sample = device->LoadSample(wav);
    ASSERT_NE(sample, 0);
    // Loading only takes note of the file; it is decoded when there is time, or when first played.
    std::ofstream(dir / "noise.wav") << "not sound at all";
    const int undecodable = device->LoadSample((dir / "noise.wav").string());
    EXPECT_NE(undecodable, 0);
    // The same path loaded again gets a handle with its own life: freeing this one below leaves
    // the first playable.
    const int early = device->LoadSample(wav);
    EXPECT_GE(device->PlayOnChannel(-1, early, 50), 0);  // played before its turn: decoded at once
    // Three samples were noted and one is already decoded, leaving two. A failed decode still
    // counts as a step and is not tried again, so the loop ends.
    int decoded = 0;
    while (device->DecodeNextSample())
        ++decoded;
    EXPECT_EQ(decoded, 2);  // the first and the undecodable one; the early one was done
    EXPECT_EQ(device->PlayOnChannel(-1, undecodable, 50), -1);
    EXPECT_FALSE(device->ChannelPlaying(0, undecodable));
    device->FreeSample(early);

    int a = device->PlayOnChannel(-1, sample, 100);
    // Volume 0 still occupies a channel, which is why the two numbers must differ and both must
    // report playing.
    int b = device->PlayOnChannel(-1, sample, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->ChannelPlaying(a, sample));
    EXPECT_TRUE(device->ChannelPlaying(b, sample));

    device->HaltChannel(-1);  // not "all channels"
    EXPECT_TRUE(device->ChannelPlaying(a, sample));
    device->HaltChannel(a);
    EXPECT_FALSE(device->ChannelPlaying(a, sample));
    EXPECT_EQ(device->PlayOnChannel(b, sample, 50), b);  // a given channel is taken over
    EXPECT_TRUE(device->ChannelPlaying(b, sample));

    for (int bad : {-2, 100000})
        EXPECT_EQ(device->PlayOnChannel(bad, sample, 50), -1) << bad;
    EXPECT_EQ(device->PlayOnChannel(-1, 0, 50), -1);
    EXPECT_EQ(device->PlayOnChannel(-1, 999, 50), -1);
    EXPECT_FALSE(device->ChannelPlaying(b, 999));

    // Channel b is still sounding this sample, so freeing has to end the playback too. The handle
    // is dead afterwards, and freeing it a second time is harmless.
    device->FreeSample(sample);
    EXPECT_FALSE(device->ChannelPlaying(b, sample));
    EXPECT_EQ(device->PlayOnChannel(-1, sample, 50), -1);
    device->FreeSample(sample);
}

TEST_F(MixerDevice, StreamsMusicWithPauseResumeAndStop) {
    std::unique_ptr<AudioDevice> device = OpenAudioDevice(true);
    ASSERT_FALSE(device->Silent());
    EXPECT_EQ(device->LoadMusic((dir / "missing.ogg").string()), 0);
    int music = device->LoadMusic(wav);
    ASSERT_NE(music, 0);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Stopped);

    device->PauseMusic(music);  // not playing: nothing happens
    EXPECT_EQ(device->MusicState(music), MusicStatus::Stopped);
    device->SetMusicVolume(music, 40);
    device->PlayMusic(music);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Playing);
    device->PauseMusic(music);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Paused);
    // PlayMusic also serves as resume: on a paused stream it brings the state back to Playing.
    device->PlayMusic(music);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Playing);
    device->SetMusicVolume(music, 250);
    device->StopMusic(music);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Stopped);

    // Only one stream sounds: starting another stops the first.
    int other = device->LoadMusic(wav);
    device->PlayMusic(music);
    device->PlayMusic(other);
    EXPECT_EQ(device->MusicState(music), MusicStatus::Stopped);
    EXPECT_EQ(device->MusicState(other), MusicStatus::Playing);

    device->FreeMusic(other);
    EXPECT_EQ(device->MusicState(other), MusicStatus::Stopped);
    // There is nothing to expect here: the test passes if each call simply returns for the failure
    // value, a negative number, a freed handle and one never given out.
    for (int h : {0, -1, other, 999}) {
        device->PlayMusic(h);
        device->PauseMusic(h);
        device->StopMusic(h);
        device->SetMusicVolume(h, 50);
        device->FreeMusic(h);
    }
}

TEST_F(MixerDevice, FallsBackToSilenceWhenNotWantedOrAlreadyOpen) {
    EXPECT_TRUE(OpenAudioDevice(false)->Silent());
    std::unique_ptr<AudioDevice> first = OpenAudioDevice(true);
    ASSERT_FALSE(first->Silent());
    std::string why;
    // Only one device can be open at a time. The second request still yields an object, a silent
    // one, with the reason in why.
    EXPECT_TRUE(OpenAudioDevice(true, &why)->Silent());
    EXPECT_FALSE(why.empty());
    int sample = first->LoadSample(wav);  // the first one still works
    EXPECT_GE(first->PlayOnChannel(-1, sample, 50), 0);

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The first device has to be closed before the next open; otherwise that one would be silent
    // merely because audio was in use, and the bad driver name would go untested.
    first.reset();
    std::unique_ptr<AudioDevice> none = OpenAudioDevice(true, &why);
    EXPECT_TRUE(none->Silent());
    EXPECT_EQ(none->LoadSample((dir / "missing.wav").string()), 0);
    // A silent device still tells a missing file from an existing one, so loading gives the same
    // kind of answer with or without sound; only playing is refused.
    EXPECT_NE(none->LoadSample(wav), 0);
    EXPECT_EQ(none->PlayOnChannel(-1, 1, 50), -1);
}

}  // namespace
}  // namespace tessaly
