/*
 * Exercises a game that shows up to ten numbers on discs and asks for their sum among four
 * options. The rule tests reseed the generator and call RubricInit directly, reading each question
 * back through the accessors. The timing and drawing tests start the questions and step a virtual
 * clock in 50 ms frames, clicking options and checking booked results, draw events and pixels.
 * Game16 unpacks the real pack before the game starts, because the number places are read at
 * start. The last tests check the place file, the packs of both editions and whole bot runs.
 */
#include "games/MyGame16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;
using Positions = MyGame16::Positions;

// Finds the answer by comparing the options with the game's own total, so the tests follow
// whatever question the seed produced. It returns the first match, or -1 when the right sum is not
// offered, which the rule tests assert against.
int RightOption(const MyGame16& g) {
    for (int k = 0; k < 4; ++k) {
        if (g.SumOptions()[k] == g.SumTotal()) return k;
    }
    return -1;
}

// Clicks the centre that the game's own grid gives for option k, so the tests need no copy of the
// layout. Button 1 answers; the tests pass 2 to show that the right button does not.
void ClickOption(SceneHarness& h, const MyGame16& g, int k, int16_t button = 1) {
    const auto [x, y] = g.Grid().Centre(k);
    h.Click(x, y, button);
}

// A game-16 process on the virtual clock whose GameDir holds the built pack of a program folder.
struct Game16 {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // extraction is reported with EXPECT and the test runs on. GameDir has to be set here, before
    // Start, because the places are read during the game's initialisation.
    explicit Game16(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 16, folder.Path()));
        h.p.GameDir = folder.Path();
    }
    MyGame16& Start() { return h.Start<MyGame16>(); }

    // Declared before the harness, so it is built first and destroyed last: the folder outlives
    // the process whose GameDir points into it.
    TempFolder folder;
    SceneHarness h;
};

// GameDate.cfg bytes holding `values` as 32-bit little-endian numbers.
std::string Int32Bytes(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF);
    }
    return bytes;
}

TEST(MyGame16, GameInitSetsTheTimeLimitMakesTheDiscAndReadsThePlaces) {
    // The limit grows by 500 ms a level, and a level beyond the table, here 99, falls back to the
    // 5000 ms of level 0.
    for (auto [level, limit] : {std::pair{0, 5000}, {1, 5500}, {2, 6000}, {99, 5000}}) {
        Game16 t(level);
        MyGame16& g = t.Start();
        EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << level;
        EXPECT_EQ(g.HoverOption(), -1);
        // The disc's fill: 60 x 60 of (0, 45, 77), in 5-5-5.
        const CGDISurface& disc = EventSurface(t.h.p, 102);
        ASSERT_EQ(std::pair(disc.Width(), disc.Height()), std::pair(60, 60));
        // Four corners and the middle stand for the whole square: the picture is filled to its
        // edges, and the round shape comes from the mask used when drawing. The expected value is
        // 5 << 5 | 9, or 169.
        for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {30, 30}, {0, 59}, {59, 59}})
            EXPECT_EQ(disc.mGDIGetPixel(x, y), (0 << 10) | (45 >> 3 << 5) | (77 >> 3));
        EXPECT_EQ(EventSurface(t.h.p, 100).Width(), 228);
        EXPECT_EQ(EventSurface(t.h.p, 103).Width(), 60);
        EXPECT_EQ(EventSurface(t.h.p, 104).Width(), 308);
        // The pack's first layout: two numbers side by side.
        EXPECT_EQ(g.NumberPos()[MyGame16::PosIndex(0, 0, 0)], 184);
        EXPECT_EQ(g.NumberPos()[MyGame16::PosIndex(0, 1, 0)], 294);
        EXPECT_EQ(g.NumberPos()[MyGame16::PosIndex(0, 1, 1)], 270);
    }
}

// Poses 3000 questions a level. The hard rules are asserted on each question, while the sets
// collect what occurred, so that a range that is too narrow fails as well as one that is too wide.
TEST(MyGame16, QuestionsKeepTheirRulesOverManySeeds) {
    for (int level = 0; level <= 2; ++level) {
        SceneHarness h(level);
        MyGame16& g = h.Start<MyGame16>();
        std::set<int> numberMaxes, bases, odds, places;
        int largest = 0;
        for (uint64_t seed = 1; seed <= 150; ++seed) {
            h.p.rng.Seed(seed);
            for (int q = 0; q < 20; ++q) {
                SCOPED_TRACE(testing::Message()
                             << "level " << level << " seed " << seed << " question " << q);
                // Read before RubricInit replaces it, since consecutive questions must not share a
                // base. For the very first question this is the base left by Start.
                const int previous = g.BaseValue();
                // RubricInit is called here without running frames, so the event table is emptied
                // by hand before each new question.
                ClearEventTable(h.p);
                g.RubricInit();
                const int m = g.NumberMax();
                ASSERT_GE(m, 1 + 2 * level);
                ASSERT_LE(m, 7 + level);
                numberMaxes.insert(m);
                const int base = g.BaseValue();
                ASSERT_GE(base, 2);
                ASSERT_LE(base, 9);
                ASSERT_NE(base, previous);
                bases.insert(base);
                // Exactly `level` numbers differ from the base, each one of 1..9.
                int differ = 0;
                for (int i = 0; i <= m; ++i) {
                    const int v = g.Numbers()[i];
                    ASSERT_GE(v, 1);
                    ASSERT_LE(v, 9);
                    if (v != base) {
                        ++differ;
                        odds.insert(v);
                        places.insert(i);
                    }
                }
                // A changed number may not happen to equal the base, or fewer than `level` would
                // differ. The inclusive NumberMax is why the sum on the next line runs over m + 1
                // elements.
                ASSERT_EQ(differ, level);
                ASSERT_EQ(g.SumTotal(), std::accumulate(g.Numbers().begin(), g.Numbers().begin() + m + 1, 0));
                largest = std::max(largest, g.SumTotal());
                // Four distinct positive sums within 5 of the right one, which is among them once.
                const auto& o = g.SumOptions();
                // A set drops duplicates, so a size of 4 proves that the options are distinct.
                // Together with RightOption finding a match, this means that exactly one option is
                // right.
                ASSERT_EQ(std::set<int>(o.begin(), o.end()).size(), 4u);
                ASSERT_GE(RightOption(g), 0);
                for (int v : o) {
                    ASSERT_GT(v, 0);
                    ASSERT_LE(std::abs(v - g.SumTotal()), 5);
                }
                ASSERT_TRUE(h.p.InputOpen);
            }
        }
        // The range 1 + 2 * level to 7 + level holds 7 - level values: 1..7 gives seven at level
        // 0, 3..8 six at level 1 and 5..9 five at level 2. The bases 2..9 give eight at each
        // level.
        EXPECT_EQ(numberMaxes.size(), static_cast<size_t>(7 - level)) << level;
        EXPECT_EQ(bases.size(), 8u) << level;
        if (level > 0) {
            EXPECT_EQ(odds.size(), 9u) << level;                                // 1..9
            EXPECT_EQ(places.size(), static_cast<size_t>(8 + level)) << level;  // anywhere in 0..NumberMax
        }
        // At most eight 9s; at level 1 and a 8, at level 2 and two 8s.
        EXPECT_LE(largest, (std::array{72, 80, 88})[level]);
    }
}

// With a sum of 4, a distance of up to 5 would allow options from -1 to 9, so this is where the
// rule that sums are positive cuts in. Matching questions are picked out by trying seeds, up to 30
// of them.
TEST(MyGame16, TheSmallestQuestionsOfferOnlyPositiveSums) {
    // Level 0 with two 2s: the sum 4 and three others of 1..9.
    SceneHarness h(0);
    MyGame16& g = h.Start<MyGame16>();
    std::set<int> offered;
    int found = 0;
    for (uint64_t seed = 1; seed <= 4000 && found < 30; ++seed) {
        h.p.rng.Seed(seed);
        ClearEventTable(h.p);
        g.RubricInit();
        if (g.NumberMax() != 1 || g.BaseValue() != 2) continue;
        ++found;
        EXPECT_EQ(g.SumTotal(), 4);
        for (int v : g.SumOptions())
            offered.insert(v);
    }
    // Guards the two checks below: with no matching question the set would be empty and
    // dereferencing its ends would be undefined. Ten questions also give the smallest offer, 1,
    // enough chances to occur.
    ASSERT_GE(found, 10);
    EXPECT_EQ(*offered.begin(), 1);
    EXPECT_LE(*offered.rbegin(), 9);
}

TEST(MyGame16, ALevelOutsideTheTableStillPosesAQuestionOfTenNumbersAtMost) {
    for (int level : {-1, 3, 9}) {
        SceneHarness h(0);
        MyGame16& g = h.Start<MyGame16>();
        // The level is changed only after a normal start at level 0, so just RubricInit meets the
        // odd value. The bounds 1 and 9 are the widest over the three real levels, and 9 is the
        // last index of ten numbers.
        h.p.PlayState.Level = level;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            h.p.rng.Seed(seed);
            ClearEventTable(h.p);
            g.RubricInit();
            ASSERT_GE(g.NumberMax(), 1) << level;
            ASSERT_LE(g.NumberMax(), 9) << level;
            ASSERT_GE(RightOption(g), 0) << level;
        }
    }
}

TEST(MyGame16, RightWrongAndTimeOutAreEachBookedOnceAtTheirDelays) {
    Game16 t(0);
    MyGame16& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // Between, on the edges of and beside the options, or with the right button: nothing.
    const std::pair<int, int> misses[] = {{525, 242}, {592, 242}, {558, 208}, {558, 276},
                                          {606, 242}, {558, 286}, {250, 300}, {700, 450}};
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverOption(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    // The right button still moves the pointer, so the option becomes hovered and the cursor
    // changes, but input stays open because no answer was given.
    ClickOption(h, g, RightOption(g), 2);
    EXPECT_EQ(h.p.CursorWanted, 1);
    EXPECT_EQ(g.HoverOption(), RightOption(g));
    EXPECT_TRUE(h.p.InputOpen);

    // Right, in the last frame before the time-out: booked one second later, and the next
    // question then too.
    h.Frames(5000 / 50 - 1);
    ASSERT_TRUE(h.p.InputOpen);
    ClickOption(h, g, RightOption(g));
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    ClickOption(h, g, RightOption(g));  // input is closed: no second answer
    // Twenty frames are exactly 1000 ms, at which nothing may be booked yet; the result and the
    // next question come with frame 21. This is why other tests step 21 frames after each answer.
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 0);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong.
    ClickOption(h, g, (RightOption(g) + 1) % 4);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 5000 ms, "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(5000);
    // Another 500 ms after the helper has seen the booking, to catch a second one; the count must
    // stay at 3 with the next question already open.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame16, AllRightReachesTheResultsWithFullScore) {
    Game16 t(2);
    MyGame16& g = t.Start();
    t.h.StartQuestions();
    // LastIndex is the index of the final question, so the loop includes it. Checking ResultCount
    // first shows that each answer was booked exactly once before the next is given.
    for (int q = 0; q <= t.h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(t.h.p.PlayState.ResultCount, q);
        ClickOption(t.h, g, RightOption(g));
        t.h.Frames(21);
    }
    EXPECT_EQ(t.h.p.SceneState, 3);
    EXPECT_EQ(ScorePercent(t.h.p), 100);
}

TEST(MyGame16, EveryNumberIsDrawnOnItsDiscAndTheSumsInTheGrid) {
    Game16 t(2);
    SceneHarness& h = t.h;
    InitFonts(h.p.Fonts, 1);
    // A plain stage under the panel and the strip.
    h.p.Surfaces[6].Create(724, 544);
    h.p.Surfaces[6].FillColor(200, 180, 120);
    MyGame16& g = t.Start();
    h.StartQuestions();
    for (int q = 0; q < 6; ++q) {
        SCOPED_TRACE(q);
        // Repeated for each question because the click at the end of the loop leaves the pointer
        // on the right option. Option 2 must be hovered for its different colour to be checked
        // below.
        h.Move(g.Grid().Centre(2).first, g.Grid().Centre(2).second);
        std::vector<G_Event> events = h.FrameEvents();
        // The question selected font 0 at height 64; it may take effect a frame late.
        for (const G_Event& e : events) {
            if (e.EventType == 8) {
                EXPECT_EQ(std::pair(e.EventValue, e.B), std::pair(0, 64));
            }
        }
        // These event types are dropped so that the remaining ones can be matched by position. The
        // font change is among them, as it can fall in one frame or the next.
        std::erase_if(events, [](const G_Event& e) {
            return e.EventType == 4 || e.EventType == 5 || e.EventType == 8;
        });
        // Four fixed events, three for each number (disc, shadow, digit) and two for each of the
        // four options. With NumberMax 5 that is 4 + 18 + 8 = 30. The count is asserted first
        // because the index e below is not checked against the end.
        ASSERT_EQ(events.size(), 4 + 3 * (g.NumberMax() + 1) + 8u);
        size_t e = 4;  // background, time, result icons, sound panel
        for (int i = 0; i <= g.NumberMax(); ++i) {
            const auto [x, y] = g.NumberAt(i);
            const G_Event& disc = events[e++];
            EXPECT_EQ(std::tuple(disc.EventType, disc.EventValue, disc.B, disc.C, disc.EventRemark),
                      std::tuple(2, 5, 102, 103, "32"));
            // The disc hangs on the number's text origin: its square starts 15 left and 5 down,
            // which puts the centre at (x + 15, y + 35). The pixel checks and the font test rely
            // on the same offset.
            EXPECT_EQ(std::tuple(disc.X, disc.Y, disc.Top, disc.Left, disc.Height, disc.Width),
                      std::tuple(x - 15, y + 5, 0, 0, 60, 60));
            // The shadow comes before the digit in the list and two pixels down and right, so the
            // digit is painted over it.
            const G_Event& shadow = events[e++];
            const G_Event& number = events[e++];
            EXPECT_EQ(std::tuple(shadow.EventType, shadow.EventRemark, shadow.X, shadow.Y, shadow.EventValue),
                      std::tuple(9, std::to_string(g.Numbers()[i]), x + 2, y + 2, 0x646464));
            EXPECT_EQ(std::tuple(number.EventType, number.EventRemark, number.X, number.Y, number.EventValue),
                      std::tuple(9, std::to_string(g.Numbers()[i]), x, y, 0x69EFFF));
        }
        for (int k = 0; k < 4; ++k) {
            const G_Event& shadow = events[e++];
            const G_Event& option = events[e++];
            const int v = g.SumOptions()[k];
            EXPECT_EQ(option.EventRemark, std::to_string(v));
            // Two digits stand 16 pixels further left than one.
            EXPECT_EQ(std::pair(option.X, option.Y),
                      std::pair((v < 10 ? 543 : 527) + 96 * (k / 2), 208 + 89 * (k % 2)));
            EXPECT_EQ(std::pair(shadow.X, shadow.Y), std::pair(option.X + 2, option.Y + 2));
            EXPECT_EQ(option.EventValue, k == 2 ? 0x1111F0 : 0xABFEFF);
        }

        // On the screen: each disc is the fill where the number leaves it free, and the stage at the
        // corners of its square.
        const CGDISurface& frame = h.p.Surfaces[3 + h.p.BackIndex];
        const CGDISurface& stage = EventSurface(h.p, 3);
        for (int i = 0; i <= g.NumberMax(); ++i) {
            const auto [x, y] = g.NumberAt(i);
            const int cx = x + 15, cy = y + 35;
            // Points 21 beside and 23 above or below the centre lie inside the radius of 30 but
            // clear of the digit and its shadow. The corner points further down are 29 off both
            // ways, about 41 from the centre, so the mask must leave them to the stage.
            for (auto [px, py] : {std::pair{cx - 21, cy}, {cx + 21, cy}, {cx, cy - 23}, {cx, cy + 23}})
                EXPECT_EQ(frame.mGDIGetPixel(px, py), (45 >> 3 << 5) | (77 >> 3))
                    << i << " " << px << "," << py;
            for (auto [px, py] : {std::pair{cx - 29, cy - 29}, {cx + 29, cy + 29}})
                EXPECT_EQ(frame.mGDIGetPixel(px, py), stage.mGDIGetPixel(px, py)) << i;
        }
        ClickOption(h, g, RightOption(g));
        h.Frames(21);
    }
}

TEST(MyGame16, DigitsFitTheirDiscsAndSumsTheirKeysInTheFontsOfBothEditions) {
    // Ink rows and columns of `text` drawn with its origin at (20, 20), relative to the origin.
    struct Ink {
        // Starts inverted so that the first inked pixel sets all four sides. If nothing is drawn,
        // Right stays at -1, below Left, which the assertion on the digits detects.
        int Left = 1000, Right = -1, Top = 1000, Bottom = -1;
    };
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        FontTable fonts;
        InitFonts(fonts, edition);
        CGDISurface s;
        s.Create(200, 120);
        SelectFont(fonts, s, 0, 64);
        // Clears the shared surface before each text, then scans every pixel for anything not
        // black. The origin at (20, 20) leaves room for ink that starts left of or above it, which
        // yields negative values.
        auto ink = [&](const std::string& text) {
            s.FillColor(0, 0, 0);
            DrawTextAt(s, text, 20, 20, 0xFFFFFF);
            Ink r;
            for (int y = 0; y < s.Height(); ++y)
                for (int x = 0; x < s.Width(); ++x)
                    if (s.mGDIGetPixel(x, y) != 0)
                        r = {std::min(r.Left, x - 20), std::max(r.Right, x - 20), std::min(r.Top, y - 20),
                             std::max(r.Bottom, y - 20)};
            return r;
        };
        for (int v = 1; v <= 9; ++v) {
            // The number and its shadow (2 right, 2 down) inside the disc round (15, 35), radius 30.
            const Ink r = ink(std::to_string(v));
            ASSERT_GE(r.Right, r.Left) << v;
            // A circle is convex, so if the four corners of the ink box lie inside it, all the ink
            // does. Only the right and bottom sides move by the shadow's 2 pixels. The limit of 28
            // keeps a margin of 2 inside the radius.
            for (auto [x, y] : {std::pair{r.Left, r.Top},
                                {r.Right + 2, r.Top},
                                {r.Left, r.Bottom + 2},
                                {r.Right + 2, r.Bottom + 2}})
                EXPECT_LT(std::hypot(x - 15.0, y - 35.0), 28.0) << v << " at " << x << "," << y;
        }
        // Covers both ends of what can be offered: 1 is the smallest sum, and 93 is the largest
        // total, 88 at level 2, plus the greatest distance of 5. The step from 9 to 10 is where
        // the text moves left.
        for (int v : {1, 9, 10, 44, 88, 93}) {
            // With the shadow inside the option's hit box 525..592, 208..276, its text at x 527 or 543.
            const int x = v < 10 ? 543 : 527;
            const Ink r = ink(std::to_string(v));
            EXPECT_GT(x + r.Left, 525) << v;
            EXPECT_LT(x + r.Right + 2, 592) << v;
            EXPECT_GT(208 + r.Top, 208) << v;
            EXPECT_LT(208 + r.Bottom + 2, 276) << v;
        }
    }
}

// ReadGameDate returns true only when all 180 numbers are there, but it fills the array either
// way. Extra bytes are ignored, an incomplete number at the end counts as absent, and values
// beyond 16 bits are clamped, not wrapped: 40000 becomes 32767.
TEST(MyGame16, GameDateReadsOneHundredEightyPlacesAndKeepsThemWithinSixteenBits) {
    std::vector<int32_t> all(180);
    std::iota(all.begin(), all.end(), 0);
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Whole;
        std::map<int, int32_t> Expected;  // index -> value; every other index holds its own index or 0
        bool RestZero;
    };
    const Case cases[] = {
        {"exact", Int32Bytes(all), true, {{0, 0}, {91, 91}, {179, 179}}, false},
        {"longer", Int32Bytes(all) + "tail", true, {{179, 179}}, false},
        {"short: the rest stay 0", Int32Bytes({5, 6, 7}) + "\x01\x02", false, {{0, 5}, {1, 6}, {2, 7}}, true},
        {"out of range",
         Int32Bytes({INT32_MIN, INT32_MAX, -40000, 40000, -5}),
         false,
         {{0, -32768}, {1, 32767}, {2, -32768}, {3, 32767}, {4, -5}},
         true},
        {"empty", "", false, {}, true},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / "GameDate.cfg", c.Bytes);
        Positions pos;
        // A value that no case expects, so an element the reader leaves untouched shows up as 99
        // and cannot pass for a 0.
        pos.fill(99);
        EXPECT_EQ(MyGame16::ReadGameDate(dir / "GameDate.cfg", pos), c.Whole) << c.Name;
        for (int i = 0; i < 180; ++i) {
            const auto it = c.Expected.find(i);
            const int32_t want = it != c.Expected.end() ? it->second : c.RestZero ? 0 : i;
            ASSERT_EQ(pos[i], want) << c.Name << " " << i;
        }
    }
    Positions pos;
    pos.fill(7);
    // A file that cannot be opened must also clear the array, not leave the old 7s in place.
    EXPECT_FALSE(MyGame16::ReadGameDate(dir / "missing.cfg", pos));
    EXPECT_EQ(pos, Positions{});

    // Element L + 9 i + 90 c: layout fastest, then number, then the coordinate.
    EXPECT_EQ(MyGame16::PosIndex(8, 0, 0), 8);
    EXPECT_EQ(MyGame16::PosIndex(0, 1, 0), 9);
    EXPECT_EQ(MyGame16::PosIndex(0, 0, 1), 90);
    EXPECT_EQ(MyGame16::PosIndex(8, 9, 1), 179);

    // Without a pack every number stands at (0, 0), and the questions still play.
    SceneHarness h(1);
    MyGame16& g = h.Start<MyGame16>();
    h.StartQuestions();
    EXPECT_EQ(g.NumberAt(0), std::pair(0, 0));
    h.Frame();
    ClickOption(h, g, RightOption(g));
    h.Frames(21);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
}

TEST(MyGame16, PacksOfBothEditionsHoldEveryPictureAtItsSizeAndLayoutsThatFit) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {228, 444}}, {"bot1.bmp", {228, 444}}, {"bk.bmp", {60, 60}},
        {"txt0.bmp", {308, 32}},  {"txt1.bmp", {308, 32}},  {"Explain.bmp", {720, 540}},
        {"bd0.bmp", {412, 394}},  {"bd1.bmp", {412, 394}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game16.zip", dir / "pic/game16.zip");
        Program p;
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 16;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_FALSE(p.GameText[1].empty());
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        std::map<std::string, CGDISurface> pictures;
        for (const auto& [name, size] : sizes) {
            CGDISurface& s = pictures[name];
            ASSERT_TRUE(s.Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        // Reads the middle five bits of the 5-5-5 pixel as the mask's strength, from 0 for clear
        // to 31 for solid.
        auto alpha = [&](const char* mask, int x, int y) {
            return pictures[mask].mGDIGetPixel(x, y) >> 5 & 31;
        };
        // The disc fills its square's middle and leaves its corners clear.
        EXPECT_EQ(alpha("bk.bmp", 30, 30), 31);
        EXPECT_EQ(alpha("bk.bmp", 8, 30), 31);
        for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 59}, {59, 59}})
            EXPECT_EQ(alpha("bk.bmp", x, y), 0);
        // A key under each sum, and the stage free below the tray.
        for (int k = 0; k < 4; ++k) {
            // The grid gives screen coordinates; subtracting (492, 62), where the panel stands,
            // turns them into pixels of its mask.
            const auto [x, y] = ChoiceGrid().Centre(k);
            EXPECT_EQ(alpha("bot1.bmp", x - 492, y - 62), 31) << k;
        }
        EXPECT_EQ(alpha("bot1.bmp", 100, 430), 0);

        // Each layout's discs stand apart, on the tray: right of the screen's edge, below the title
        // strip, left of the panel, above the caption. Places it does not use are 0.
        const std::string bytes = test::ReadBytes(p.GameDir + "GameDate.cfg");
        // 180 numbers of 4 bytes each: the exact size, where the reader itself would also accept a
        // longer file.
        ASSERT_EQ(bytes.size(), 720u);
        Positions pos{};
        ASSERT_TRUE(MyGame16::ReadGameDate(p.GameDir + "GameDate.cfg", pos));
        for (int layout = 0; layout < 9; ++layout) {
            std::vector<std::pair<int, int>> discs;
            for (int i = 0; i < 10; ++i) {
                const int x = pos[MyGame16::PosIndex(layout, i, 0)],
                          y = pos[MyGame16::PosIndex(layout, i, 1)];
                // Layout L serves questions of L + 2 numbers, so its used indices are 0..L + 1:
                // two numbers in layout 0, all ten in layout 8.
                if (i > layout + 1) {
                    EXPECT_EQ(std::pair(x, y), std::pair(0, 0)) << layout << " " << i;
                    continue;
                }
                const int left = x - 15, top = y + 5;
                EXPECT_GE(left, 0) << layout << " " << i;
                EXPECT_GE(top, 102 + 8) << layout << " " << i;
                EXPECT_LE(left + 60, 492) << layout << " " << i;
                EXPECT_LE(top + 60, 506) << layout << " " << i;
                // Compares with the earlier discs only, which covers every pair once. Equal
                // squares have their corners as far apart as their centres, so 70 leaves at least
                // 10 pixels between discs of diameter 60.
                for (auto [ox, oy] : discs)
                    EXPECT_GE(std::hypot(ox - left, oy - top), 70) << layout << " " << i;
                // On the tray (at (50, 108)), its square's corners on the tray's solid part.
                for (auto [cx, cy] :
                     {std::pair{left, top}, {left + 59, top}, {left, top + 59}, {left + 59, top + 59}})
                    EXPECT_EQ(alpha("bd1.bmp", cx - 50, cy - 108), 31) << layout << " " << i;
                discs.emplace_back(left, top);
            }
        }
    }
}

// Unlike the tests above, the helper is handed no MyGame16 object, so RightOption plays no part in
// finding the answers.
TEST(MyGame16, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    // Plan index 1 next, game 16 scored 100.
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000160000", 10, 4, {.ClickDelay = 3});
}

TEST(MyGame16, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000160000", 20, 9, {.ClickDelay = 3});
}

}  // namespace
}  // namespace tessaly
