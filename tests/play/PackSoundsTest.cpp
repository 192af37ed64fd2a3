/*
 * Checks that LoadPackSounds puts the pack's file N.ogg into sound entry 20 + N, returns how many
 * loaded, and stays within the entries meant for the games.
 */
#include "play/PackSounds.h"

#include <gtest/gtest.h>

#include "audio/FakeAudioDevice.h"
#include "core/Program.h"

namespace tessaly {
namespace {

TEST(PackSounds, NumberedFilesOfThePackFillEntriesFromTwenty) {
    Program p;
    FakeAudioDevice audio;
    p.audio = &audio;
    p.GameDir = "/pack/";
    audio.files = {"/pack/0.ogg", "/pack/2.ogg"};
    EXPECT_EQ(LoadPackSounds(p, 3), 2);
    EXPECT_NE(p.SoundSamples[20], 0);
    EXPECT_EQ(p.SoundSamples[21], 0);  // missing: playing it does nothing
    EXPECT_NE(p.SoundSamples[22], 0);
    EXPECT_EQ(p.SoundSamples[19], 0);
    // Only the 19 entries 20..38 exist for the games.
    audio.sampleLoads.clear();
    LoadPackSounds(p, 40);
    // The 40 requested are cut to 19, so the last file asked for is 18.ogg, for entry 38.
    EXPECT_EQ(audio.sampleLoads.size(), 19u);
    EXPECT_EQ(audio.sampleLoads.back(), "/pack/18.ogg");
    // The device is declared after p and so destroyed before it; this keeps p from holding a dead
    // pointer.
    p.audio = nullptr;
}

}  // namespace
}  // namespace tessaly
