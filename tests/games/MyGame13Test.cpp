#include "games/MyGame13.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "gfx/Surface.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;

// A game-13 process on the virtual clock whose GameDir holds the built pack (or nothing).
struct Game13 {
    explicit Game13(int level, const std::string& programFolder = TESSALY_GAME_DIR, bool withPack = true)
        : h(level) {
        if (withPack) {
            EXPECT_TRUE(test::ExtractGamePack(programFolder, 13, folder.Path()));
        }
        h.p.GameDir = folder.Path();
    }
    MyGame13& Start() { return h.Start<MyGame13>(); }

    TempFolder folder;
    SceneHarness h;
};

TEST(MyGame13, GameInitLoadsThePackComposesThePlayfieldAndSetsTheTimeLimit) {
    for (auto [level, limit] : {std::pair{0, 2500}, {1, 1900}, {2, 1300}, {99, 30000}}) {
        Game13 t(level);
        MyGame13& g = t.Start();
        EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << level;
        EXPECT_EQ(std::tuple(g.PictureRow(), g.PictureCol(), g.HoverButton()), std::tuple(-1, -1, -1));
        const std::pair<int, std::pair<int, int>> sizes[] = {
            {100, {632, 446}}, {101, {632, 446}}, {102, {920, 352}}, {103, {920, 352}}, {104, {216, 320}}};
        for (auto [k, size] : sizes) {
            const CGDISurface& s = EventSurface(t.h.p, k);
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << "surface " << k;
        }
    }
    // The playfield lands at (88, 62) of the scene background: the panel under button 0 is opaque.
    Game13 t(0);
    t.h.p.Surfaces[6].Create(724, 544);
    t.Start();
    const CGDISurface& field = EventSurface(t.h.p, 100);
    EXPECT_EQ(t.h.p.Surfaces[6].mGDIGetPixel(485, 265), field.mGDIGetPixel(485 - 88, 265 - 62));
    EXPECT_EQ(t.h.p.Surfaces[6].mGDIGetPixel(40, 300), 0);  // left of the playfield: untouched
}

TEST(MyGame13, PicturesNeverRepeatAndEveryOneComesUpOverManySeeds) {
    std::map<std::pair<int, int>, int> seen;
    int sameRow = 0, sameCol = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Game13 t(0, TESSALY_GAME_DIR, false);
        t.h.p.rng.Seed(seed);
        MyGame13& g = t.Start();
        int lastRow = -1, lastCol = -1;
        for (int q = 0; q < 50; ++q) {
            ClearEventTable(t.h.p);
            g.RubricInit();
            const int r = g.PictureRow(), c = g.PictureCol();
            ASSERT_TRUE(r >= 0 && r < 4 && c >= 0 && c < 4) << r << "," << c;
            ASSERT_FALSE(r == lastRow && c == lastCol) << "seed " << seed << " question " << q;
            sameRow += r == lastRow;
            sameCol += c == lastCol;
            seen[{r, c}] += 1;
            lastRow = r, lastCol = c;
        }
    }
    // Consecutive pictures may share the row or the column, and all sixteen come up about as often.
    EXPECT_GT(sameRow, 200);
    EXPECT_GT(sameCol, 200);
    ASSERT_EQ(seen.size(), 16u);
    for (auto [cell, n] : seen)
        EXPECT_NEAR(n, 2000 / 16, 45) << cell.first << "," << cell.second;
}

TEST(MyGame13, AGeneratorThatOnlyRepeatsStillGivesAnotherPicture) {
    Program p;
    p.rng.Seed(9);
    // No draw at all (the bound reached at once): the column beside the last one, in the sheet.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{-1, -1}, {0, 0}}, {{2, 1}, {2, 2}}, {{3, 3}, {3, 0}}, {{0, 0}, {0, 1}}};
    for (auto [last, next] : cases)
        EXPECT_EQ(MyGame13::DrawPicture(p, last.first, last.second, 0), next)
            << last.first << "," << last.second;
    // With draws it is a fresh one from the sheet.
    for (int i = 0; i < 100; ++i) {
        const auto [r, c] = MyGame13::DrawPicture(p, 1, 2);
        EXPECT_TRUE(r >= 0 && r < 4 && c >= 0 && c < 4 && !(r == 1 && c == 2)) << r << "," << c;
    }
}

TEST(MyGame13, RightWrongAndTimeOutAtLevelTwoAreEachBookedOnceHalfASecondLater) {
    Game13 t(2);
    MyGame13& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // The 12-pixel gaps, the buttons' own edges (strict) and the picture: no button, no answer.
    const std::pair<int, int> misses[] = {{594, 300}, {588, 300}, {600, 300}, {534, 346},
                                          {534, 340}, {534, 352}, {480, 300}, {534, 260},
                                          {708, 392}, {654, 432}, {243, 266}, {594, 346}};
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverButton(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
        EXPECT_TRUE(h.p.InputOpen) << x << "," << y;
    }
    // Just inside each corner of every button, it is that button.
    for (int i = 0; i < 4; ++i) {
        const int left = 480 + 120 * (i % 2), top = 260 + 92 * (i / 2);
        for (auto [x, y] : {std::pair{left + 1, top + 1}, {left + 107, top + 79}}) {
            h.Move(x, y);
            EXPECT_EQ(g.HoverButton(), i) << x << "," << y;
            EXPECT_EQ(h.p.CursorWanted, 1);
        }
    }
    auto [rx, ry] = MyGame13::ButtonCentre(g.PictureCol());
    h.Click(rx, ry, 2);  // the right mouse button answers nothing
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);

    // Right: booked half a second later, the next question one second after the click.
    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(rx, ry);  // a second click on a closed question changes nothing
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: any other button.
    auto [wx, wy] = MyGame13::ButtonCentre((g.PictureCol() + 1) % 4);
    h.Click(wx, wy);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 1.3 s, "wrong" half a second later, exactly once.
    h.Move(594, 346);
    h.ExpectTimeOutBooksWrong(1300);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame13, FrameShowsThePictureOfItsCellAndEachButtonPlainOrLit) {
    Game13 t(0);
    MyGame13& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    for (int hover : {-1, 0, 3}) {
        SCOPED_TRACE("hovered " + std::to_string(hover));
        if (hover >= 0) {
            h.Move(MyGame13::ButtonCentre(hover).first, MyGame13::ButtonCentre(hover).second);
        } else {
            h.Move(300, 100);
        }
        std::vector<G_Event> events = h.FrameEvents();
        std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
        ASSERT_EQ(events.size(), 4u + 1 + 4);  // background, time, icons, sound panel; picture; buttons
        const int r = g.PictureRow(), c = g.PictureCol();
        const G_Event& picture = events[4];
        EXPECT_EQ(
            std::tuple(picture.EventType, picture.EventValue, picture.B, picture.C, picture.EventRemark),
            std::tuple(2, 5, 102, 103, "32"));
        EXPECT_EQ(std::tuple(picture.Top, picture.Left, picture.Height, picture.Width),
                  std::tuple(88 * r, 230 * c, 88 * r + 88, 230 * c + 230));
        EXPECT_EQ(std::pair(picture.X + picture.Left, picture.Y + picture.Top), std::pair(128, 222));
        for (int i = 0; i < 4; ++i) {
            const G_Event& button = events[5 + i];
            const int h0 = i == hover ? 108 : 0;
            EXPECT_EQ(std::tuple(button.EventType, button.EventValue, button.B), std::tuple(2, 1, 104));
            EXPECT_EQ(std::tuple(button.Top, button.Left, button.Height, button.Width),
                      std::tuple(80 * i, h0, 80 * i + 80, h0 + 108));
            EXPECT_EQ(std::pair(button.X + button.Left, button.Y + button.Top),
                      std::pair(480 + 120 * (i % 2), 260 + 92 * (i / 2)));
        }
    }
}

TEST(MyGame13, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSize) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {632, 446}}, {"bot1.bmp", {632, 446}}, {"m0.bmp", {920, 352}},
        {"m1.bmp", {920, 352}},   {"font.bmp", {216, 320}}, {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game13.zip", dir / "pic/game13.zip");
        Program p;
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 13;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_FALSE(p.GameText[1].empty());
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        std::map<std::string, CGDISurface> s;
        for (const auto& [name, size] : sizes) {
            ASSERT_TRUE(s[name].Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s[name].Width(), s[name].Height()), size) << name;
        }
        // Each picture stands well inside its own cell: a good part of it opaque, its rim clear.
        const CGDISurface& mask = s["m1.bmp"];
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                int opaque = 0, rim = 0;
                for (int y = 0; y < 88; ++y) {
                    for (int x = 0; x < 230; ++x) {
                        const bool on = (mask.mGDIGetPixel(230 * c + x, 88 * r + y) >> 5 & 31) > 0;
                        opaque += on;
                        if (x < 2 || x >= 228 || y < 1 || y >= 87) rim += on;
                    }
                }
                EXPECT_GT(opaque, 2500) << "cell " << r << "," << c;
                EXPECT_EQ(rim, 0) << "cell " << r << "," << c;
            }
        }
        // The buttons are drawn keyed: no pixel may be the key, and round each button they are the
        // playfield's own pixels, so a button sits on the panel without a seam.
        const CGDISurface& buttons = s["font.bmp"];
        const CGDISurface& field = s["bot0.bmp"];
        for (int i = 0; i < 4; ++i) {
            const int fx = 480 + 120 * (i % 2) - 88, fy = 260 + 92 * (i / 2) - 62;
            for (int form = 0; form < 2; ++form) {
                for (int y = 0; y < 80; ++y) {
                    for (int x = 0; x < 108; ++x)
                        ASSERT_NE(buttons.mGDIGetPixel(108 * form + x, 80 * i + y), 0x7C1F) << i << " " << x;
                }
                for (auto [x, y] : {std::pair{0, 0}, {107, 0}, {0, 79}, {107, 79}})
                    EXPECT_EQ(buttons.mGDIGetPixel(108 * form + x, 80 * i + y),
                              field.mGDIGetPixel(fx + x, fy + y))
                        << "button " << i << " form " << form << " at " << x << "," << y;
            }
            // The lit form differs from the plain one on the button's face.
            EXPECT_NE(buttons.mGDIGetPixel(12, 80 * i + 40), buttons.mGDIGetPixel(108 + 12, 80 * i + 40))
                << i;
        }
        // The panel under the buttons is opaque; the playfield is clear left of the easel.
        const CGDISurface& fieldMask = s["bot1.bmp"];
        EXPECT_EQ(fieldMask.mGDIGetPixel(480 - 88, 260 - 62) >> 5 & 31, 31);
        EXPECT_EQ(fieldMask.mGDIGetPixel(2, 2), 0);
        // The panel keeps 8 pixels from the window's right edge (only its soft shadow reaches
        // further), and the buttons, plain or lit, keep 2 pixels of the panel's cream (x 484..703)
        // clear on either side, where at most their soft shadows reach.
        for (int y = 0; y < 446; ++y) {
            for (int x = 712 - 88; x < 632; ++x)
                ASSERT_LT(fieldMask.mGDIGetPixel(x, y) >> 5 & 31, 31) << x + 88 << "," << y + 62;
        }
        for (int i = 0; i < 4; ++i) {
            const int fx = 480 + 120 * (i % 2), fy = 260 + 92 * (i / 2);
            const int first = i % 2 == 0 ? 484 : 702;
            for (int form = 0; form < 2; ++form) {
                for (int x = first; x < first + 2; ++x) {
                    if (x < fx || x >= fx + 108) continue;
                    for (int y = 0; y < 80; ++y) {
                        const uint16_t a = buttons.mGDIGetPixel(108 * form + x - fx, 80 * i + y);
                        const uint16_t b = field.mGDIGetPixel(x - 88, fy - 62 + y);
                        for (int shift : {0, 5, 10})
                            ASSERT_LE(std::abs((a >> shift & 31) - (b >> shift & 31)), 3)
                                << "button " << i << " form " << form << " at " << x << "," << fy + y;
                    }
                }
            }
        }
    }
}

TEST(MyGame13, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000130000", 10, 13);
}

TEST(MyGame13, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000130000", 20, 4);
}

}  // namespace
}  // namespace tessaly
