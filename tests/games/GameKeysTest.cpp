// The games whose keys are their own: the word repair's letters and the gun's turns and shots.
#include <gtest/gtest.h>

#include <cctype>

#include "games/MyGame10E.h"
#include "games/MyGame15.h"
#include "platform/Audio.h"
#include "platform/Window.h"
#include "play/Framework.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;

// Sends one key press, without Shift, for the state the scene is in now. The result tells whether
// the scene took the key, which is not the same as answering: a letter that changes nothing is
// taken as well.
bool Key(SceneHarness& h, int key) {
    bool shift = false;
    return h.p.CurrentScene->KeyDown(h.p.SceneState, key, shift);
}

TEST(GameKeys, WordRepairTakesTheTypedLetterAsTheArrowThatMakesIt) {
    test::TempFolder pack;
    SceneHarness h(0);
    ASSERT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 10, pack.Path()));
    h.p.EditionFlag = 1;
    h.p.GameDir = pack.Path();
    h.p.GameText = ReadGameTexts(pack / "str.cfg", 1);
    MyGame10E& g = h.Start<MyGame10E>();
    h.StartQuestions();
    for (bool right : {false, true}) {
        while (!h.p.InputOpen)
            h.Frame();
        // WrongPos counts from 1, hence the - 1. Both letters are raised to capitals because they
        // are passed on as key codes.
        const int shown = std::toupper(static_cast<unsigned char>(g.Chars()[g.WrongPos() - 1][0]));
        const int wanted =
            std::toupper(static_cast<unsigned char>(g.WordRecords()[g.WordIndex()].Word[g.WrongPos() - 1]));
        // The shown letter is one step from the wanted one, so the other arrow's letter lies one
        // step beyond it: wanted A (65) shown as B (66) gives 132 - 65 = 67, a C.
        const int other = 2 * shown - wanted;  // the letter the other arrow would make
        // A letter neither arrow makes does nothing; Shift makes no difference to the letters.
        EXPECT_TRUE(Key(h, shown < 'M' ? 'Z' : 'A'));
        EXPECT_TRUE(Key(h, shown));
        EXPECT_TRUE(h.p.InputOpen);
        ASSERT_TRUE(Key(h, right ? wanted : other));
        EXPECT_FALSE(h.p.InputOpen);
        EXPECT_EQ(h.p.MarkState, right ? 1 : -1);
        // Long enough for the answer to be booked and the next question to open, but well inside
        // that question's time limit, so the last result is still this answer's.
        h.Frames(25);
        EXPECT_EQ(h.p.PlayState.Results[h.p.PlayState.ResultCount - 1], right ? 1 : -1);
    }
}

TEST(GameKeys, GunTurnsAStepAKeyWithinItsRangeAndFiresWhereItPoints) {
    // AimPoint and AimAngleFor must undo each other at every whole degree from 120 to 240; a
    // rounding slip of one degree would show here.
    for (int a = 120; a <= 240; ++a) {
        const auto [x, y] = MyGame15::AimPoint(a);
        EXPECT_EQ(MyGame15::AimAngleFor(x, y), a) << a;
    }
    test::TempFolder pack;
    SceneHarness h(0);
    ASSERT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 15, pack.Path()));
    h.p.GameDir = pack.Path();
    auto audio = MakeSilentAudioDevice();
    h.p.audio = audio.get();
    MyGame15& g = h.Start<MyGame15>();
    h.StartQuestions();
    ASSERT_EQ(g.AimAngle(), 180);
    EXPECT_TRUE(Key(h, keycode::kLeft));
    EXPECT_EQ(g.AimAngle(), 184);
    Key(h, keycode::kRight);
    Key(h, keycode::kRight);
    EXPECT_EQ(g.AimAngle(), 176);
    // From 176 the limit of 240 is 64 degrees, or 16 presses of 4, away; the other 24 presses must
    // leave the gun there.
    for (int i = 0; i < 40; ++i)
        Key(h, keycode::kLeft);
    EXPECT_EQ(g.AimAngle(), 240);
    EXPECT_FALSE(Key(h, '1'));  // no choices to number here
    const int shellsBefore = g.State().ShellsLeft;
    ASSERT_TRUE(Key(h, keycode::kEnter));
    EXPECT_EQ(g.State().ShellsLeft, shellsBefore - 1);
    // Without this flag the loop would pass even if no shell were active.
    bool flying = false;
    for (const MyGame15::Sprite& s : g.State().Shells) {
        if (!s.Active) continue;
        flying = true;
        EXPECT_LT(s.DX, 0);  // 240 degrees points up and to the left
        EXPECT_LT(s.DY, 0);
    }
    EXPECT_TRUE(flying);
}

}  // namespace
}  // namespace tessaly
