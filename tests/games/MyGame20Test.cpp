/*
 * Checks a game that shows a time in digits and asks which of four clock faces shows the same
 * time. Entry 0 of the drawn times is the displayed one, each time is composed into a picture of
 * its own, and a shuffled order decides which cell shows which; RightCell reads that order back to
 * find the answer. Game20 unpacks the pack before the scene starts, as the pictures are read from
 * GameDir. Drawing is tested by comparing pixels with the source pictures, play by clicking and
 * stepping frames through the harness.
 */
#include "games/MyGame20.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;

// A game-20 process on the virtual clock whose GameDir holds the built pack.
struct Game20 {
    // Unpacks but does not start, so a test can still prepare surfaces before Start loads the
    // pack. EXPECT is used because a fatal ASSERT returns from the function, which does not
    // compile in a constructor.
    explicit Game20(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 20, folder.Path()));
        h.p.GameDir = folder.Path();
    }
    MyGame20& Start() { return h.Start<MyGame20>(); }

    // Declared before the harness, so it is created first and destroyed last, and the files
    // outlive the scene that uses them.
    TempFolder folder;
    SceneHarness h;
};

// ClockOrder()[k] is the number of the time that cell k shows, and time 0 is the one on the
// display. The order belongs to the current question, so callers ask again after each booking.
int RightCell(const MyGame20& g) {
    for (int k = 0; k < 4; ++k) {
        if (g.ClockOrder()[k] == 0) return k;
    }
    return -1;
}

// Adds the three five-bit channels, so black is 0 and white 3 * 31 = 93; the top bit is ignored.
int Lightness(uint16_t c) {
    return (c >> 10 & 31) + (c >> 5 & 31) + (c & 31);
}

// Clockwise from 12 in degrees, for an offset (dx, dy) on screen (y down).
double ClockAngle(double dx, double dy) {
    // Passing dx first and -dy second puts 0 at the top and turns clockwise: (1, 0) gives 90, (0,
    // 1) gives 180, and (-1, 0) gives -90, which is lifted to 270.
    const double a = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

double AngleApart(double a, double b) {
    // Takes the shorter way round, so 359 and 1 are 2 apart and not 358.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// What the hands darken: the direction (clockwise from 12) of the darkened pixels more than 16 pixels
// from the turning centre (75.5, 75.5), past hubs and tails, and how far out the darkening reaches.
struct Darkening {
    double Angle = 0, Reach = 0;
    int Pixels = 0;
};
// Adds up the offsets of the darkened pixels and takes the direction of the sum, in which far
// pixels weigh more. With no pixel beyond the hub the sum is (0, 0), which comes out as 180 and
// not as an error; Pixels tells the cases apart.
Darkening DarkenedBy(const CGDISurface& clock, const CGDISurface& face) {
    Darkening d;
    double sx = 0, sy = 0;
    for (int y = 0; y < clock.Height(); ++y) {
        for (int x = 0; x < clock.Width(); ++x) {
            // A pixel must lose at least 30 of the 93 lightness steps, so faint changes do not
            // count.
            if (Lightness(face.mGDIGetPixel(x, y)) - Lightness(clock.mGDIGetPixel(x, y)) < 30) continue;
            // In a picture 152 pixels wide the middle lies between pixels 75 and 76, hence 75.5.
            const double dx = x - 75.5, dy = y - 75.5, r = std::hypot(dx, dy);
            d.Reach = std::max(d.Reach, r);
            if (r < 16) continue;
            sx += dx, sy += dy, d.Pixels += 1;
        }
    }
    d.Angle = ClockAngle(sx, sy);
    return d;
}

TEST(MyGame20, GameInitLoadsThePackBurnsTheTitleAndSetsTheTimeLimit) {
    // Level 99 is outside the levels 0 to 2 that the other tests use and must get the limit of
    // 30000.
    for (auto [level, limit] : {std::pair{0, 6000}, {1, 4000}, {2, 3000}, {99, 30000}}) {
        Game20 t(level);
        // The background must exist before Start, which draws the title into it. It is expected to
        // begin as all zero, so a nonzero pixel afterwards is one the title changed.
        CGDISurface& background = EventSurface(t.h.p, 3);
        background.Create(720, 540);
        t.Start();
        const Program& p = t.h.p;
        EXPECT_EQ(p.PlayState.TimeLimit, limit) << level;
        // Surface 100 is the digit strip, ten figures of 48 rows each, hence 480. Surfaces 109 to
        // 112 take the four composed clocks.
        const std::map<int, std::pair<int, int>> sizes = {
            {100, {27, 480}},  {101, {152, 152}}, {102, {152, 152}}, {103, {220, 260}}, {104, {220, 260}},
            {105, {220, 260}}, {106, {152, 152}}, {107, {152, 152}}, {108, {152, 152}}, {109, {152, 152}},
            {110, {152, 152}}, {111, {152, 152}}, {112, {152, 152}}};
        for (auto [surface, size] : sizes) {
            const CGDISurface& s = EventSurface(t.h.p, surface);
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << surface;
        }
        // The title strip went into the background at (60, 80), within its 600 x 32 and nowhere else.
        int inside = 0, outside = 0;
        // The scan takes in 20 rows above the strip and 28 below it over the full width, so a
        // strip placed slightly off shows up in `outside`.
        for (int y = 60; y < 140; ++y) {
            for (int x = 0; x < 720; ++x) {
                const bool changed = background.mGDIGetPixel(x, y) != 0;
                (x >= 60 && x < 660 && y >= 80 && y < 112 ? inside : outside) += changed;
            }
        }
        // Only a third of the strip, 6400 of 19200 pixels, has to change, since a title pixel that
        // is black counts as unchanged.
        EXPECT_GT(inside, 600 * 32 / 3);
        EXPECT_EQ(outside, 0);
    }
}

TEST(MyGame20, AnglesTurnClockwiseFromTwelveWithWholeHalfMinutes) {
    struct Case {
        int hour, minute, hourAngle, minuteAngle;
    };
    // The hour hand moves half a degree a minute, cut to a whole degree: 3:59 gives 90 + 29 = 119
    // and 9:45 gives 270 + 22 = 292. Hours wrap at 12, so 15:40 gives 90 + 20 = 110. The minute
    // hand takes 6 degrees a minute.
    const Case cases[] = {{0, 0, 0, 0},       {3, 0, 90, 0},      {3, 59, 119, 354}, {12, 0, 0, 0},
                          {15, 40, 110, 240}, {23, 59, 359, 354}, {6, 1, 180, 6},    {9, 45, 292, 270}};
    for (const Case& c : cases) {
        EXPECT_EQ(MyGame20::HourAngle(c.hour, c.minute), c.hourAngle) << c.hour << ":" << c.minute;
        EXPECT_EQ(MyGame20::MinuteAngle(c.minute), c.minuteAngle) << c.minute;
    }
}

TEST(MyGame20, EachHandTurnedForATimePointsWhereTheClockSays) {
    struct Case {
        bool minuteHand;
        int hour, minute;
        double expected;  // clockwise from 12
    };
    const Case cases[] = {{false, 0, 0, 0},   {false, 3, 0, 90},   {false, 6, 0, 180},  {false, 9, 0, 270},
                          {false, 15, 0, 90}, {false, 21, 0, 270}, {false, 3, 59, 119}, {false, 11, 30, 345},
                          {true, 7, 0, 0},    {true, 7, 15, 90},   {true, 7, 30, 180},  {true, 7, 45, 270},
                          {true, 7, 20, 120}};
    Game20 t(0);
    MyGame20& g = t.Start();
    Program& p = t.h.p;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minuteHand ? "minute hand " : "hour hand ") + std::to_string(c.hour) +
                     ":" + std::to_string(c.minute));
        // The other hand's picture made black, which darkens nothing.
        ASSERT_TRUE(EventSurface(p, 107).Read(p.GameDir + "hh.bmp"));
        // Both hands are read again in every round, because the round before has left one of them
        // blank.
        ASSERT_TRUE(EventSurface(p, 108).Read(p.GameDir + "mh.bmp"));
        EventSurface(p, c.minuteHand ? 107 : 108).Create(152, 152);
        // Slot 2 is composed into surface 111, that is 109 + 2; surface 101 is the face without
        // hands to compare it with.
        g.ComposeClock(2, c.hour, c.minute);
        const Darkening d = DarkenedBy(EventSurface(p, 111), EventSurface(p, 101));
        // Checked before the angle, which means nothing when hardly any pixel was darkened.
        ASSERT_GT(d.Pixels, 60);
        EXPECT_LT(AngleApart(d.Angle, c.expected), 2.0) << d.Angle;
        // Which hand it is: the hour hand stops short of the numbers, the minute hand reaches the ticks.
        if (c.minuteHand) {
            // The two ranges, 54 to 61 and 31 to 39, do not overlap, so swapped hands fail even
            // where the angle happens to fit.
            EXPECT_GT(d.Reach, 54);
            EXPECT_LT(d.Reach, 61);
        } else {
            EXPECT_GT(d.Reach, 31);
            EXPECT_LT(d.Reach, 39);
        }
    }
}

TEST(MyGame20, TimesKeepTheirRulesOverManySeeds) {
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::set<int> shownHours, hourSteps, minuteSteps, afterFive;
        bool wrappedUp = false, wrappedDown = false, sameHour = false;
        for (uint64_t seed = 1; seed <= 3000; ++seed) {
            // A new Program for each seed keeps the draws independent of each other. DrawTimes
            // needs no started scene, so no pack is loaded here.
            Program p;
            p.rng.Seed(seed);
            const MyGame20::Times t = MyGame20::DrawTimes(p, level);
            const int h0 = t.Hours[0], m0 = t.Minutes[0];
            ASSERT_TRUE(h0 >= 0 && h0 <= 23);
            ASSERT_TRUE(m0 >= 0 && m0 <= 59);
            ASSERT_EQ(m0 % (level == 0 ? 15 : level == 1 ? 5 : 1), 0) << m0;
            shownHours.insert(h0);
            // Hours 12 apart look the same on a face, so the times are compared by their hands as
            // well: 3:00 and 15:00 are different times but one face.
            std::set<std::pair<int, int>> faces;
            for (int i = 0; i < 4; ++i) {
                const int h = t.Hours[i], m = t.Minutes[i];
                ASSERT_TRUE(h >= 0 && h <= 23 && m >= 0 && m <= 59) << h << ":" << m;
                ASSERT_FALSE(MyGame20::IsDuplicateTime(i, t.Hours, t.Minutes));
                // What the face shows: distinct times never give the same hands.
                faces.insert({MyGame20::HourAngle(h % 12, m), MyGame20::MinuteAngle(m)});
                if (i == 0) continue;
                // Adding 25 keeps the value positive before the modulo: 23 to 0 gives 2 % 24 - 1 =
                // 1, and 0 to 23 gives 48 % 24 - 1 = -1. A step of two hours gives 2 or 22 and
                // fails.
                const int hourStep = (h - h0 + 25) % 24 - 1;  // -1, 0 or +1 round midnight
                ASSERT_TRUE(hourStep >= -1 && hourStep <= 1) << h0 << " " << h;
                hourSteps.insert(hourStep);
                wrappedUp = wrappedUp || (h0 == 23 && h == 0);
                wrappedDown = wrappedDown || (h0 == 0 && h == 23);
                // The same method round 60, with 15 either way: from 5 to 50 gives 120 % 60 - 15 =
                // -15, and from 5 to 20 gives 90 % 60 - 15 = 15.
                const int minuteStep = (m - m0 + 75) % 60 - 15;  // the minutes' distance round the hour
                if (level == 0) {
                    ASSERT_EQ(m % 15, 0);
                } else {
                    ASSERT_TRUE(minuteStep >= -15 && minuteStep <= 15) << m0 << " " << m;
                    if (level == 1) {
                        ASSERT_EQ(minuteStep % 5, 0);
                    }
                    minuteSteps.insert(minuteStep);
                }
                if (level == 1 && m0 == 5) afterFive.insert(m);
            }
            ASSERT_EQ(faces.size(), 4u);
            if (level == 0 && t.Hours[1] == h0 && t.Hours[2] == h0 && t.Hours[3] == h0) {
                // All in the displayed hour: the four quarter hours, one each.
                sameHour = true;
                EXPECT_EQ(std::set<int>(t.Minutes.begin(), t.Minutes.end()), (std::set<int>{0, 15, 30, 45}));
            }
        }
        EXPECT_EQ(shownHours.size(), 24u);
        EXPECT_EQ(hourSteps, (std::set<int>{-1, 0, 1}));
        EXPECT_TRUE(wrappedUp && wrappedDown);
        if (level == 0) {
            EXPECT_TRUE(sameHour);
        }
        if (level == 1) {
            // Steps of five from -15 to 15 make seven values, and the single minutes of level 2
            // make 31. Each of them has to turn up within the 3000 seeds.
            EXPECT_EQ(minuteSteps.size(), 7u);
            EXPECT_EQ(afterFive, (std::set<int>{50, 55, 0, 5, 10, 15, 20}));  // below 0 they wrap
        }
        if (level == 2) {
            EXPECT_EQ(minuteSteps.size(), 31u);
        }
    }
}

TEST(MyGame20, DigitBandsLandWhereTheirTopLeftIsPlacedAndTheColonShowsThePanel) {
    Game20 t(2);
    MyGame20& g = t.Start();
    Program& p = t.h.p;
    for (uint64_t seed : {3u, 8u, 21u}) {
        p.rng.Seed(seed);
        // RubricInit draws the times and composes the display, so the pixels can be compared
        // without running a frame.
        g.RubricInit();
        const CGDISurface &display = EventSurface(p, 103), &digits = EventSurface(p, 100),
                          &panel = EventSurface(p, 104);
        const int h = g.QuestionTimes().Hours[0], m = g.QuestionTimes().Minutes[0];
        // Hours below 10 keep their leading zero, and -1 marks the colon's column: 9:45 gives 0,
        // 9, -1, 4, 5.
        const int shown[5] = {h / 10, h % 10, -1, m / 10, m % 10};
        for (int c = 0; c < 5; ++c) {
            // Rows 100 to 189 include panel rows above and below the 48 row band, so a figure that
            // spills out of it is caught. Figure 7 is taken from rows 336 to 383 of the strip.
            for (int y = 100; y < 190; ++y) {
                for (int x = 0; x < 27; ++x) {
                    const int dx = 42 + 27 * c + x;
                    const bool band = shown[c] >= 0 && y >= 118 && y < 166;
                    const uint16_t want =
                        band ? digits.mGDIGetPixel(x, 48 * shown[c] + y - 118) : panel.mGDIGetPixel(dx, y);
                    ASSERT_EQ(display.mGDIGetPixel(dx, y), want) << "column " << c << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(MyGame20, DrawsThePanelThenTheFacesColumnByColumnWithTheHoverGlow) {
    Game20 t(0);
    MyGame20& g = t.Start();
    t.h.StartQuestions();
    EXPECT_EQ(g.HoverCell(), -1);

    // Hover: strictly inside a face's square, and only in state 2.
    const std::pair<std::pair<int, int>, int> moves[] = {
        {{297, 137}, 0}, {{296, 212}, -1}, {{447, 287}, 0}, {{448, 212}, -1}, {{470, 300}, -1},
        {{572, 212}, 1}, {{372, 412}, 2},  {{647, 487}, 3}, {{572, 288}, -1}, {{100, 300}, -1}};
    // Face 0 covers x 296 to 447 and y 136 to 287. Its first column and row do not hit while the
    // last ones do, so 297 and 447 are in, 296 and 448 out.
    for (auto [at, cell] : moves) {
        t.h.Move(at.first, at.second);
        EXPECT_EQ(g.HoverCell(), cell) << at.first << "," << at.second;
        EXPECT_EQ(t.h.p.CursorWanted, cell >= 0 ? 1 : 0);
    }
    t.h.Move(572, 412);
    // The pointer leaves the face while the scene is in state 1, so the hover stays at cell 3.
    // That kept hover is what puts the glow into the frame read below.
    t.h.p.SceneState = 1;
    t.h.Move(100, 300);
    EXPECT_EQ(g.HoverCell(), 3);
    t.h.p.SceneState = 2;

    std::vector<G_Event> ops;
    for (const G_Event& e : t.h.FrameEvents()) {
        if (e.EventType == 2) ops.push_back(e);
    }
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].EventValue, 6);  // the background
    const G_Event& panel = ops[1];
    EXPECT_EQ(panel.EventValue, 8);
    EXPECT_EQ(std::tuple(panel.X, panel.Y, panel.Top, panel.Left, panel.Height, panel.Width),
              std::tuple(32, 148, 0, 0, 260, 220));
    EXPECT_EQ(std::tuple(panel.A, panel.B, panel.C), std::tuple(0, 103, 105));
    // Cells are numbered row by row but drawn column by column, so cell 2, which lies below cell
    // 0, comes before cell 1.
    const int order[4] = {0, 2, 1, 3};
    for (int n = 0; n < 4; ++n) {
        const int k = order[n];
        const G_Event& face = ops[2 + n];
        EXPECT_EQ(face.EventValue, 8);
        EXPECT_EQ(std::pair(face.X, face.Y), std::pair(296 + 200 * (k % 2), 136 + 200 * (k / 2)));
        EXPECT_EQ(std::tuple(face.Top, face.Left, face.Height, face.Width), std::tuple(0, 0, 152, 152));
        // The picture follows the shuffle, the mask does not: a cell whose ClockOrder is 2 shows
        // surface 111 through surface 102.
        EXPECT_EQ(std::tuple(face.A, face.B, face.C), std::tuple(0, 109 + g.ClockOrder()[k], 102));
    }
    // Cell 3 sits at 296 + 200 and 136 + 200. The glow comes after all the faces, so none of them
    // is painted over it.
    const G_Event& glow = ops[6];
    EXPECT_EQ(std::tuple(glow.EventValue, glow.X, glow.Y, glow.EventRemark), std::tuple(4, 496, 336, "24"));
    EXPECT_EQ(std::tuple(glow.Height, glow.Width, glow.A, glow.B, glow.C), std::tuple(152, 152, 0, 102, 1));
    // Each cell shows its own generated time: the shuffle is a permutation.
    EXPECT_EQ(std::set<int>(g.ClockOrder().begin(), g.ClockOrder().end()), (std::set<int>{0, 1, 2, 3}));
}

TEST(MyGame20, RightWrongAndTimeOutAreEachBookedOnceAtTheirDelay) {
    Game20 t(0);
    MyGame20& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);

    // Clicks that do not answer: between the faces, the right button, a face's edge.
    const auto [rx, ry] = MyGame20::CellCentre(RightCell(g));
    h.Click(470, 300);
    h.Click(rx, ry, 2);
    h.Click(296, 212);
    EXPECT_TRUE(h.p.InputOpen);

    // Right: booked one second later, together with the next question. Clicks while the mark shows
    // change nothing.
    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Frame();
    h.Click(rx, ry);
    // A wrong cell is clicked as well as the right one, so that a late click that changed the
    // booked result would show up as -1.
    h.Click(MyGame20::CellCentre((RightCell(g) + 1) % 4).first,
            MyGame20::CellCentre((RightCell(g) + 1) % 4).second);
    // One frame before these clicks and 19 after them make twenty; the twenty-first books the
    // answer and opens the next question.
    h.Frames(19);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(g.HoverCell(), -1);  // the new question starts without a hover

    // Wrong: -1, one second later.
    const auto [wx, wy] = MyGame20::CellCentre((RightCell(g) + 1) % 4);
    // The cell after the right one is wrong for sure, as just one cell shows time 0; the modulo
    // wraps from cell 3 to cell 0.
    h.Click(wx, wy);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(20);
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    EXPECT_EQ(h.p.PlayState.Results[1], -1);

    // Time-out after 6000 ms: "wrong" half a second later, once.
    h.ExpectTimeOutBooksWrong(6000);
    // Ten frames after the time-out is booked the next question is open, and the count must still
    // be 3.
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame20, AllRightReachesResultsWithFullScore) {
    Game20 t(2);
    MyGame20& g = t.Start();
    t.h.StartQuestions();
    for (int q = 0; q <= t.h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(t.h.p.PlayState.ResultCount, q);
        // The right cell is looked up in each round, as it can change with the question. The 21
        // frames below just reach the booking, so each round starts with the count equal to q.
        const auto [x, y] = MyGame20::CellCentre(RightCell(g));
        t.h.Click(x, y);
        t.h.Frames(21);
    }
    EXPECT_EQ(t.h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(t.h.p), 20);
    EXPECT_EQ(ScorePercent(t.h.p), 100);
}

TEST(MyGame20, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSize) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"num.bmp", {27, 480}},     {"clock0.bmp", {152, 152}}, {"clock1.bmp", {152, 152}},
        {"lcdbk0.bmp", {220, 260}}, {"lcdbk1.bmp", {220, 260}}, {"txt0.bmp", {600, 32}},
        {"txt1.bmp", {600, 32}},    {"hh.bmp", {152, 152}},     {"mh.bmp", {152, 152}},
        {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game20.zip", dir / "pic/game20.zip");
        Program p;
        // The folder decides the edition flag, which is set together with the path and the scene
        // number before LoadGamePack uses the Program.
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 20;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_FALSE(p.GameText[1].empty());
        std::map<std::string, CGDISurface> s;
        for (const auto& [name, size] : sizes) {
            // The test does not set GameDir itself, so these reads rely on LoadGamePack having
            // pointed it at the unpacked files.
            ASSERT_TRUE(s[name].Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s[name].Width(), s[name].Height()), size) << name;
        }
        // The hands point at 12 from the turning centre, the minute hand the longer, and hold no key
        // colour (the subtractive blit would skip it) and nothing but black outside the hand.
        CGDISurface face;
        face.Create(152, 152);
        face.FillColor(255, 255, 255);
        double reach[2] = {0, 0};
        for (int hand = 0; hand < 2; ++hand) {
            const CGDISurface& picture = s[hand == 0 ? "hh.bmp" : "mh.bmp"];
            CGDISurface darkened;
            darkened.Create(152, 152);
            darkened.FastBlt(face, 0, 0);
            // Black takes nothing away, so the white face stays white outside the hand and
            // DarkenedBy sees the hand alone.
            darkened.EffectBlt(picture, 2, 0, 0, 255);
            const Darkening d = DarkenedBy(darkened, face);
            // No pixel count is needed here: a hand that darkened nothing would come out as 180
            // degrees and fail.
            EXPECT_LT(AngleApart(d.Angle, 0), 1.0) << hand;
            reach[hand] = d.Reach;
            for (int y = 0; y < 152; ++y) {
                for (int x = 0; x < 152; ++x) {
                    ASSERT_NE(picture.mGDIGetPixel(x, y), kDefaultKeyColour);
                    // A hand may use only columns 60 to 91 and rows 0 to 100; with the centre at
                    // 75.5 that leaves about 25 rows below it for the tail.
                    if (y > 100 || x < 60 || x > 91) {
                        ASSERT_EQ(picture.mGDIGetPixel(x, y), 0) << x << "," << y;
                    }
                }
            }
        }
        EXPECT_GT(reach[1], reach[0] + 15);
        // The digit bands are copied opaquely: round each figure they hold the panel's screen colour
        // wherever they land.
        const CGDISurface &digits = s["num.bmp"], &panel = s["lcdbk0.bmp"];
        for (int d = 0; d < 10; ++d) {
            // Column 2 holds the colon and gets no figure. The top two and bottom two rows of each
            // band are compared with the panel rows they cover: for figure 3, row 46 is strip row
            // 190 and panel row 164.
            for (int c : {0, 1, 3, 4}) {
                for (int x = 0; x < 27; ++x) {
                    for (int y : {0, 1, 46, 47}) {
                        ASSERT_EQ(digits.mGDIGetPixel(x, 48 * d + y),
                                  panel.mGDIGetPixel(42 + 27 * c + x, 118 + y))
                            << d << " " << c;
                    }
                }
            }
        }
        // The face's mask: opaque in the middle, clear at the corners.
        const CGDISurface& mask = s["clock1.bmp"];
        // Only the middle five-bit channel is read, and 31 is its full value.
        EXPECT_EQ(mask.mGDIGetPixel(76, 76) >> 5 & 31, 31);
        for (auto [x, y] : {std::pair{0, 0}, {151, 0}, {0, 151}, {151, 151}})
            EXPECT_EQ(mask.mGDIGetPixel(x, y), 0);
    }
}

// The run is left to the shared helper; the one option set by name is the click delay.
TEST(MyGame20, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000200000", 10, 20, {.ClickDelay = 3});
}

// Uses the same helper and click delay as the run above; the folder, the fourth digit of the
// string and the two numbers differ.
TEST(MyGame20, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000200000", 20, 4, {.ClickDelay = 3});
}

}  // namespace
}  // namespace tessaly
