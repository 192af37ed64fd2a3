/*
 * Checks sound effects, music and cursor loading through the Program they work on. Most tests use
 * the bookkeeping device, where channels and music time move only when told to. Samples must be
 * loaded before they can be played, since PlaySound goes through the handles in the program's
 * table. Music is a single current stream that is created first and then played, paused or
 * stopped. The last tests use real folders, with the silent device or none, to show that missing
 * and damaged files leave empty entries.
 */
#include "audio/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "audio/Cursors.h"
#include "audio/FakeAudioDevice.h"
#include "core/Program.h"
#include "platform/CurWriter.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

struct SoundFixture : ::testing::Test {
    Program p;
    FakeAudioDevice device;

    void SetUp() override {
        p.audio = &device;
        p.ProgramFolder = "/game/";
        p.SoundOn = {true, true};
        p.MusicVolume = 50;
        p.EffectsVolume = 50;
        for (int n = 0; n <= 18; ++n)
            device.files.insert("/game/sounds/" + std::to_string(n) + ".ogg");
        device.files.insert("/game/sounds/titback.ogg");
        device.files.insert("/stage/back.ogg");
        // Comes last because it loads through p.audio from the program folder, and only paths
        // already registered give a handle.
        LoadSoundSamples(p);
    }
};

TEST_F(SoundFixture, LoadsTheShellSamplesFromTheSoundsFolder) {
    ASSERT_EQ(device.sampleLoads.size(), 19u);
    EXPECT_EQ(device.sampleLoads[0], "/game/sounds/0.ogg");
    EXPECT_EQ(device.sampleLoads[18], "/game/sounds/18.ogg");
    for (int n = 0; n <= 18; ++n)
        EXPECT_NE(p.SoundSamples[n], 0) << n;
    // Entries 19 to 38 keep 0, the handle of an empty entry, until a game fills them.
    for (int n = 19; n <= 38; ++n)
        EXPECT_EQ(p.SoundSamples[n], 0) << n;

    device.files.insert("/pack/0.ogg");
    EXPECT_TRUE(LoadGameSample(p, 20, "/pack/0.ogg"));
    EXPECT_NE(p.SoundSamples[20], 0);
    // The path does load, so each refusal is due to the number: 0 and 18 belong to the shell, 19
    // is not open to games, and -1 and 39 lie outside the range for game samples.
    for (int n : {-1, 0, 18, 19, 39})
        EXPECT_FALSE(LoadGameSample(p, n, "/pack/0.ogg")) << n;
    EXPECT_EQ(p.SoundSamples[19], 0);
}

// The device has eight channels, so the limit of three comes from PlaySound and counts playbacks
// of one sample. Age follows the order of starts, not channel numbers: after starts on 0, 1, 2, 0
// and 2, the oldest is channel 1.
TEST_F(SoundFixture, AFourthPlaybackTakesOverTheOneThatHasPlayedLongest) {
    for (int i = 0; i < 3; ++i)
        PlaySound(p, 5);
    EXPECT_EQ(device.started, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(device.halted.empty());

    PlaySound(p, 5);  // the first playback (channel 0) gives way
    EXPECT_EQ(device.halted, (std::vector<int>{0}));
    EXPECT_EQ(device.started.back(), 0);
    EXPECT_EQ(device.PlayingCount(), 3);

    // The third playback ends on its own: its place is free, nothing is taken over.
    device.Finish(2);
    // Channel 2 is the lowest free one, so the new playback lands there and the halted list does
    // not grow.
    PlaySound(p, 5);
    EXPECT_EQ(device.halted, (std::vector<int>{0}));
    EXPECT_EQ(device.started.back(), 2);

    // Now the second playback (channel 1) is the oldest.
    PlaySound(p, 5);
    EXPECT_EQ(device.halted, (std::vector<int>{0, 1}));
    EXPECT_EQ(device.PlayingCount(), 3);
}

// Channel 0 first plays sample 5 and then sample 6. A check of the channel alone would still count
// it for sample 5 and cut off sample 6. In the end sample 6 has channels 0, 4 and 5, and sample 5
// has 1, 2 and 3, which makes six playing.
TEST_F(SoundFixture, SamplesKeepSeparatePlacesEvenOnAReusedChannel) {
    for (int i = 0; i < 3; ++i)
        PlaySound(p, 5);  // channels 0, 1, 2
    device.Finish(0);
    PlaySound(p, 6);  // takes the free channel 0
    EXPECT_EQ(device.started.back(), 0);
    PlaySound(p, 5);  // sample 5 has two playbacks left: no take-over, channel 0 keeps sample 6
    PlaySound(p, 6);
    PlaySound(p, 6);
    EXPECT_TRUE(device.halted.empty());
    EXPECT_EQ(device.PlayingCount(), 6);
    EXPECT_TRUE(device.ChannelPlaying(0, p.SoundSamples[6]));
}

TEST_F(SoundFixture, EffectsSwitchAndVolume) {
    struct Case {
        bool on;
        int volume;
        int plays;
        int deviceVolume;
    };
    // The program's volume is doubled for the device, so 25 becomes 50 and 50 becomes 100. Volume
    // 0 still starts a playback, whereas the switch prevents one.
    const Case cases[] = {{false, 50, 0, -1}, {true, 0, 1, 0}, {true, 25, 1, 50}, {true, 50, 1, 100}};
    for (const Case& c : cases) {
        // A new device for each row starts with empty lists, so the playback is sure to be on
        // channel 0.
        FakeAudioDevice fresh;
        fresh.files = device.files;
        p.audio = &fresh;
        // Handles belong to the device that gave them, so the table is loaded again for the new
        // one.
        LoadSoundSamples(p);
        p.SoundOn[1] = c.on;
        p.EffectsVolume = c.volume;
        PlaySound(p, 3);
        ASSERT_EQ(static_cast<int>(fresh.started.size()), c.plays) << c.on << " " << c.volume;
        if (c.plays) {
            EXPECT_EQ(fresh.channels[0].volume, c.deviceVolume) << c.volume;
        }
    }
    // The last row's device no longer exists here, so the pointer goes back to the fixture's own.
    p.audio = &device;
}

TEST_F(SoundFixture, SwitchingEffectsOffLetsPlayingOnesFinish) {
    PlaySound(p, 4);
    // The switch is looked at when a sound starts. Turning it off blocks the second call but does
    // not halt channel 0.
    p.SoundOn[1] = false;
    PlaySound(p, 4);
    EXPECT_EQ(device.started.size(), 1u);
    EXPECT_TRUE(device.channels[0].playing);
}

TEST_F(SoundFixture, MusicContinuesResumesAndStartsOverOnlyAfterAStop) {
    ASSERT_TRUE(CreateTitleMusic(p));
    // The reference stays good because this test loads no second stream, which could move the
    // vector.
    auto& title = device.StreamOf(p.MusicStream);
    EXPECT_EQ(title.path, "/game/sounds/titback.ogg");
    EXPECT_EQ(title.status, MusicStatus::Stopped);  // creating does not play

    PlayMusic(p);
    device.AdvanceMusic(700);
    PlayMusic(p);  // a second call carries on
    EXPECT_EQ(title.starts, 1);
    EXPECT_EQ(title.positionMs, 700);
    EXPECT_EQ(title.status, MusicStatus::Playing);
    // Playing also sets the volume: 50 doubled is 100.
    EXPECT_EQ(title.volume, 100);

    PauseMusic(p);
    // Time passing during the pause does not count, so the position is still 700 after the resume.
    device.AdvanceMusic(500);
    EXPECT_EQ(title.status, MusicStatus::Paused);
    PlayMusic(p);  // resumes where it was
    EXPECT_EQ(title.status, MusicStatus::Playing);
    EXPECT_EQ(title.positionMs, 700);
    EXPECT_EQ(title.starts, 1);

    // Minimised and restored with music switched off: still paused.
    PauseMusic(p);
    p.SoundOn[0] = false;
    // With music off the call leaves the stream paused, so its position is kept for when music is
    // switched on again.
    PlayMusic(p);
    EXPECT_EQ(title.status, MusicStatus::Paused);

    p.SoundOn[0] = true;
    StopMusic(p);
    PlayMusic(p);
    EXPECT_EQ(title.starts, 2);
    EXPECT_EQ(title.positionMs, 0);

    p.MusicVolume = 17;
    SetMusicVolume(p);
    EXPECT_EQ(title.volume, 34);
}

TEST_F(SoundFixture, ANewStreamReplacesTheOldOne) {
    ASSERT_TRUE(CreateTitleMusic(p));
    int title = p.MusicStream;
    PlayMusic(p);
    // Creating frees the previous stream although it was playing, and the new one waits for its
    // own PlayMusic.
    ASSERT_TRUE(CreateMusicStream(p, "/stage/back.ogg"));
    EXPECT_NE(p.MusicStream, title);
    EXPECT_FALSE(device.StreamOf(title).alive);
    EXPECT_EQ(device.StreamOf(p.MusicStream).status, MusicStatus::Stopped);
    PlayMusic(p);
    EXPECT_EQ(device.MusicState(p.MusicStream), MusicStatus::Playing);

    // A failed create leaves no current stream; the handle of the previous one is not kept.
    EXPECT_FALSE(CreateMusicStream(p, "/stage/none.ogg"));
    EXPECT_EQ(p.MusicStream, 0);
}

TEST_F(SoundFixture, TraceRecordsWhatIsPlayed) {
    // The process number keeps test runs going on at the same time from sharing a trace.
    fs::path file = fs::temp_directory_path() / ("tessaly-sound-trace-" + std::to_string(::getpid()));
    ASSERT_TRUE(p.trace.Open(file.string()));
    // Each trace line begins with the frame number, hence the 7 in front of every expected line.
    p.FrameCount = 7;
    PlaySound(p, 2);
    p.SoundOn[1] = false;
    PlaySound(p, 3);  // not played, not recorded
    p.SoundOn[1] = true;
    PlaySound(p, 19);  // an empty entry: not played either
    CreateMusicStream(p, "/game/sounds/titback.ogg");
    PlayMusic(p);
    p.MusicVolume = 10;
    // Recorded as the device's value: 10 doubled is 20.
    SetMusicVolume(p);
    PauseMusic(p);
    StopMusic(p);
    CreateMusicStream(p, "/stage/gone.ogg");
    // Closed before reading so that everything written has reached the disk.
    p.trace.Close();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(file);
    // Music is named by file name without its folder, so the text does not depend on where the
    // program is installed. A failed create is recorded too.
    EXPECT_EQ(text.str(),
              "7 sound 2\n"
              "7 music create titback.ogg\n"
              "7 music play\n"
              "7 music volume 20\n"
              "7 music pause\n"
              "7 music stop\n"
              "7 music create gone.ogg failed\n");
}

// The real program folder layout with only some of the files present, over the silent device that
// a headless run uses, and with no device at all.
TEST(SoundFiles, MissingFilesLeaveEmptyEntriesAndEveryCallStaysSafe) {
    fs::path root = fs::temp_directory_path() / ("tessaly-sound-files-" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "cursors");
    // The silent device takes any file that exists without decoding it, so this text still fills
    // entry 3.
    std::ofstream(root / "sounds" / "3.ogg") << "not really sound";
    std::unique_ptr<AudioDevice> silent = MakeSilentAudioDevice();

    // The null pointer needs the cast because all elements of the list must have one type.
    for (AudioDevice* device : {silent.get(), static_cast<AudioDevice*>(nullptr)}) {
        Program p;
        p.audio = device;
        p.ProgramFolder = root.string() + "/";
        p.SoundOn = {true, true};
        LoadSoundSamples(p);
        // Entry 3 is filled only when there is a device; every other entry is empty in both
        // rounds.
        for (int n = 0; n <= 38; ++n)
            EXPECT_EQ(p.SoundSamples[n] != 0, device && n == 3) << n;
        EXPECT_FALSE(LoadGameSample(p, 20, (root / "missing.ogg").string()));
        // Runs past both ends of the table, whose entries are 0 to 38, so numbers outside it must
        // be ignored.
        for (int n = -2; n <= 40; ++n)
            PlaySound(p, n);
        // With the one from the loop above this makes five playbacks of sample 3, enough to go
        // through the take-over of the oldest.
        PlaySound(p, 3);
        PlaySound(p, 3);
        PlaySound(p, 3);
        PlaySound(p, 3);

        // No titback.ogg exists yet, so the four music calls below run without a current stream.
        EXPECT_FALSE(CreateTitleMusic(p));
        EXPECT_EQ(p.MusicStream, 0);
        PlayMusic(p);
        PauseMusic(p);
        SetMusicVolume(p);
        StopMusic(p);

        LoadCursors(p);
        for (const auto& c : p.Cursors)
            EXPECT_FALSE(c.has_value());
    }

    // The silent device keeps the music's state like a real one.
    Program p;
    p.audio = silent.get();
    p.SoundOn = {true, true};
    std::ofstream(root / "sounds" / "titback.ogg") << "x";
    p.ProgramFolder = root.string() + "/";
    ASSERT_TRUE(CreateTitleMusic(p));
    PlayMusic(p);
    EXPECT_EQ(silent->MusicState(p.MusicStream), MusicStatus::Playing);
    PauseMusic(p);
    EXPECT_EQ(silent->MusicState(p.MusicStream), MusicStatus::Paused);
    fs::remove_all(root);
}

TEST(SoundFiles, LoadsTheCursorsThatExist) {
    fs::path root = fs::temp_directory_path() / ("tessaly-cursors-" + std::to_string(::getpid()));
    fs::create_directories(root / "cursors");
    // One valid cursor of a single pixel; its number in the file name is its place in the table.
    std::vector<uint8_t> bytes = curwriter::Cur({{curwriter::Dib32(1, 1, {0xFFFFFFFFu}, {}), 0, 0, 1, 1}});
    std::ofstream(root / "cursors" / "1.cur", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A damaged cursor ends up like the absent 0 and 3, as an empty entry, and does not disturb
    // the valid one.
    std::ofstream(root / "cursors" / "2.cur") << "damaged";
    Program p;
    p.ProgramFolder = root.string() + "/";
    LoadCursors(p);
    EXPECT_FALSE(p.Cursors[0]);
    ASSERT_TRUE(p.Cursors[1]);
    EXPECT_EQ(p.Cursors[1]->Width, 1);
    EXPECT_FALSE(p.Cursors[2]);
    EXPECT_FALSE(p.Cursors[3]);
    fs::remove_all(root);
}

}  // namespace
}  // namespace tessaly
