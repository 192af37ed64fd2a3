#include "games/MyGame15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>

#include "audio/FakeAudioDevice.h"
#include "gfx/PixelOps.h"
#include "mkcontent/Synth.h"
#include "play/Framework.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using Sky = MyGame15::Sky;
using Sprite = MyGame15::Sprite;

// A game-15 process on the virtual clock with the built pack as its GameDir, a trace, and an audio
// device that loads the pack's two sounds.
struct Game15 {
    explicit Game15(int level) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 15, folder.Path()));
        h.p.GameDir = folder.Path();
        audio.files = {folder / "0.ogg", folder / "1.ogg"};
        h.p.audio = &audio;
        h.p.SoundOn = {true, true};
        h.p.trace.Open(folder / "trace.txt");
    }
    MyGame15& Start() {
        game = &h.Start<MyGame15>();
        return *game;
    }
    // The trace so far, one string per line.
    std::vector<std::string> Trace() {
        std::fflush(nullptr);
        std::ifstream in(folder / "trace.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    int CountLines(const std::string& text) {
        int n = 0;
        for (const std::string& line : Trace())
            n += line.find(text) != std::string::npos;
        return n;
    }
    // Runs frames until the condition holds after one; returns how many ran (limit + 1: never).
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            h.Frame();
            if (done()) return n;
        }
        return limit + 1;
    }

    test::TempFolder folder;
    FakeAudioDevice audio;
    SceneHarness h;
    MyGame15* game = nullptr;
};

// The gun's muzzle in an n x n mask: the centroid of the opaque pixels more than 70 pixels from the
// turning centre (93.5, 93.5), as an offset from it with y counting up.
std::pair<double, double> Muzzle(const CGDISurface& mask) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const int green = (mask.Row(y)[x] >> 5) & 31;
            const double dx = x - 93.5, dy = 93.5 - y;
            if (mask.Row(y)[x] == kDefaultKeyColour || green < 16 || std::hypot(dx, dy) < 70) continue;
            sx += dx, sy += dy, n += 1;
        }
    }
    return n > 0 ? std::pair{sx / n, sy / n} : std::pair{0.0, 0.0};
}

double AngleOf(double dx, double dyUp) {
    // GetAngle's convention at sub-pixel precision: 0 down, 90 right, 180 up.
    double a = std::atan2(dx, -dyUp) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

TEST(MyGame15, GunTurnedByRotationPointsWhereGetAngleSays) {
    Game15 t(0);
    t.Start();
    // The pack's gun points straight down (GetAngle 0) with its muzzle 88 pixels out.
    const auto [ux, uy] = Muzzle(EventSurface(t.h.p, 105));
    EXPECT_NEAR(AngleOf(ux, uy), 0, 1.5);
    EXPECT_NEAR(std::hypot(ux, uy), 84, 6);
    for (int k = 0; k < 31; ++k) {
        const int a = 120 + 4 * k;
        const CGDISurface& mask = EventSurface(t.h.p, 141 + k);
        ASSERT_EQ(mask.Width(), 188);
        const auto [mx, my] = Muzzle(mask);
        const double dist = std::hypot(mx, my);
        EXPECT_NEAR(dist, 84, 6) << a;
        // On GetAngle's ray: the muzzle's angle, and the whole-pixel GetAngle of it, name a.
        EXPECT_NEAR(AngleOf(mx, my), a, 1.5) << a;
        EXPECT_NEAR(GetAngle(static_cast<int>(std::lround(2 * mx)), static_cast<int>(std::lround(2 * my))), a,
                    2)
            << a;
        // On screen (the image drawn at (259, 372)) the muzzle lies on the path of a shell aimed at a,
        // just behind the point where the shell appears.
        const double rad = a * std::numbers::pi / 180;
        const int aimX = 351 + static_cast<int>(std::lround(300 * std::sin(rad)));
        const int aimY = 464 + static_cast<int>(std::lround(300 * std::cos(rad)));
        Sky sky;
        sky.ShellsLeft = 0;
        ASSERT_TRUE(MyGame15::FireShell(sky, 100 * aimX, 100 * aimY));
        const Sprite& shell = sky.Shells[0];
        const double ux = shell.DX / 800.0, uy = shell.DY / 800.0;
        const double qx = 259 + 93.5 + mx - 350, qy = 372 + 93.5 - my - 464;  // muzzle from the shells' start
        EXPECT_LT(std::abs(qx * uy - qy * ux), 3) << a;                       // off the path
        const double along = qx * ux + qy * uy;
        EXPECT_GT(along, 70) << a;
        EXPECT_LT(along, 88 + 4) << a;
    }
    // The colour images are turned alike; outside the turned square both hold the key colour.
    const CGDISurface& gun = EventSurface(t.h.p, 125);  // 180: the barrel points up
    const CGDISurface& mask = EventSurface(t.h.p, 156);
    auto opaque = [](const CGDISurface& s, int x, int y) { return ((s.Row(y)[x] >> 5) & 31) >= 16; };
    EXPECT_TRUE(opaque(mask, 94, 20));
    EXPECT_FALSE(opaque(mask, 94, 180));
    EXPECT_NE(gun.Row(20)[94], 0);
    const CGDISurface& turned = EventSurface(t.h.p, 110);  // 120: the corners come from outside
    EXPECT_EQ(turned.Row(0)[0], kDefaultKeyColour);
    EXPECT_EQ(EventSurface(t.h.p, 141).Row(0)[0], kDefaultKeyColour);
}

TEST(MyGame15, PackHoldsEveryPictureAtItsDrawnSizeInBothEditions) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {700, 432}},  {"bot1.bmp", {700, 432}},   {"plane0.bmp", {100, 72}},
        {"plane1.bmp", {100, 72}}, {"pao0.bmp", {188, 188}},   {"pao1.bmp", {188, 188}},
        {"sp0.bmp", {16, 28}},     {"sp1.bmp", {16, 28}},      {"bob.bmp", {16, 16}},
        {"bz.bmp", {1200, 120}},   {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        test::TempFolder pack;
        ASSERT_TRUE(test::ExtractGamePack(folder, 15, pack.Path())) << folder;
        for (const auto& [name, size] : sizes) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(pack / name)) << folder << " " << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        const auto texts = ReadGameTexts(pack / "str.cfg", std::string(folder) == TESSALY_GAME_DIR ? 1 : 0);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_FALSE(texts[1].empty());  // the name, for the stage caption
        // The shot is short, the hit a little longer; neither clips.
        for (auto [name, longest] : {std::pair{"0.ogg", 0.4}, {"1.ogg", 0.9}}) {
            const mkcontent::Decoded d = mkcontent::DecodeOgg(test::ReadBytes(pack / name));
            ASSERT_EQ(d.Rate, 44100) << name;
            ASSERT_FALSE(d.Samples.empty()) << name;
            float peak = 0;
            for (float v : d.Samples)
                peak = std::max(peak, std::abs(v));
            EXPECT_LT(peak, 0.95f) << name;
            EXPECT_LT(double(d.Samples.size()) / d.Channels / d.Rate, longest) << name;
        }
    }
}

TEST(MyGame15, GameInitLoadsThePackAndSetsTheTimeLimit) {
    for (auto [level, limit] : {std::pair{0, 24000}, {1, 22000}, {2, 20000}, {99, 24000}}) {
        Game15 t(level);
        MyGame15& g = t.Start();
        EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << level;
        EXPECT_EQ(g.AimAngle(), 180);
        EXPECT_NE(t.h.p.SoundSamples[20], 0);
        EXPECT_NE(t.h.p.SoundSamples[21], 0);
        EXPECT_EQ(EventSurface(t.h.p, 102).Height(), 72);
        EXPECT_EQ(EventSurface(t.h.p, 109).Width(), 1200);
        EXPECT_EQ(EventSurface(t.h.p, 106).Width(), 16);
    }
    // Without a pack nothing is there to turn: the turned images are black, which a mask shows as
    // nothing, and no sample loads.
    SceneHarness bare(0);
    bare.Start<MyGame15>();
    EXPECT_EQ(EventSurface(bare.p, 141).Width(), 188);
    EXPECT_EQ(EventSurface(bare.p, 141).Row(0)[0], 0);
    EXPECT_EQ(bare.p.SoundSamples[20], 0);
}

TEST(MyGame15, WavesKeepLanesSidesAndSpeeds) {
    for (int level = 0; level <= 2; ++level) {
        std::set<int32_t> firstLanes, sides;
        int32_t slowest = 10000, fastest = 0;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            Program p;
            p.rng.Seed(seed);
            p.rng.SetFixed(true);
            const Sky sky = MyGame15::NewWave(p, level);
            EXPECT_EQ(sky.PlaneMax, level);
            EXPECT_EQ(sky.ShellMax, level + 1);
            EXPECT_EQ(sky.ShellsLeft, level + 1);  // Level + 2 shells
            std::set<int32_t> lanes;
            for (int i = 0; i < 3; ++i) {
                const Sprite& s = sky.Planes[i];
                lanes.insert(s.Y);
                EXPECT_EQ(s.Active, i <= level);
                EXPECT_EQ(s.Phase, 32);
                EXPECT_EQ(s.DY, 0);
                ASSERT_TRUE(s.X == 72000 || s.X == -10000) << s.X;
                EXPECT_EQ(s.DX < 0, s.X == 72000);  // always towards the field
                const int32_t speed = std::abs(s.DX);
                EXPECT_GE(speed, 341 + 80 * level);
                EXPECT_LE(speed, 740 + 80 * level);
                if (s.Active) slowest = std::min(slowest, speed), fastest = std::max(fastest, speed);
                if (s.Active) sides.insert(s.X);
            }
            EXPECT_EQ(lanes, (std::set<int32_t>{10000, 14000, 18000}));  // one plane a lane
            firstLanes.insert(sky.Planes[0].Y);
            for (const Sprite& s : sky.Shells)
                EXPECT_FALSE(s.Active);
        }
        EXPECT_EQ(firstLanes.size(), 3u) << level;  // the shuffle reaches every lane
        EXPECT_EQ(sides.size(), 2u) << level;
        EXPECT_LT(slowest, 341 + 80 * level + 20) << level;
        EXPECT_GT(fastest, 740 + 80 * level - 20) << level;
    }
}

TEST(MyGame15, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game15 t(0);
    MyGame15& g = t.Start();
    t.h.StartQuestions();
    Program& p = t.h.p;

    // Right: every plane down. The plan's shots, clicked between frames as a player does.
    const auto plan = MyGame15::PlanShots(g.State(), 300);
    ASSERT_EQ(plan.size(), 1u);
    const int start = p.FrameCount;
    for (int f = p.FrameCount + 1; p.InputOpen && f < start + 400; ++f) {
        for (const auto& s : plan) {
            if (start + s.Frame == f) t.h.Click(s.X, s.Y);
        }
        t.h.Frame();
    }
    EXPECT_FALSE(p.InputOpen);
    EXPECT_EQ(p.MarkState, 2);  // set in the hit frame, one step on in the same frame's drawing
    EXPECT_EQ(t.CountLines(" sound 20"), 1);
    EXPECT_EQ(t.CountLines(" sound 21"), 1);
    t.h.Frames(9);
    EXPECT_EQ(p.PlayState.ResultCount, 0);
    t.h.Frame();
    EXPECT_EQ(p.PlayState.ResultCount, 1);
    EXPECT_EQ(p.PlayState.Results[0], 1);
    t.h.Frames(10);  // the next wave, one second after the win
    EXPECT_TRUE(p.InputOpen);
    EXPECT_EQ(p.PlayState.ResultCount, 1);

    // Wrong: both shells straight up while the planes are still near the edges; the loss comes in
    // the frame the last one leaves the field.
    t.h.Click(351, 100);
    t.h.Frame();
    t.h.Click(351, 100);
    EXPECT_EQ(g.State().ShellsLeft, -1);
    t.h.Click(351, 100);  // none left: nothing more is fired
    const int lossAfter = t.FramesUntil([&] { return !p.InputOpen; });
    EXPECT_EQ(t.CountLines(" sound 20"), 3);
    EXPECT_GT(lossAfter, 40);
    EXPECT_LT(lossAfter, 60);
    EXPECT_FALSE(g.State().Shells[0].Active || g.State().Shells[1].Active);
    EXPECT_EQ(g.State().Planes[0].Phase, 32);
    EXPECT_EQ(p.MarkState, -2);
    t.h.Frames(9);
    EXPECT_EQ(p.PlayState.ResultCount, 1);
    t.h.Frame();
    EXPECT_EQ(p.PlayState.ResultCount, 2);
    EXPECT_EQ(p.PlayState.Results[1], -1);
    t.h.Frames(10);
    ASSERT_TRUE(p.InputOpen);

    // Time-out after 24 s, booked half a second later, once.
    const int timeoutAfter = t.FramesUntil([&] { return !p.InputOpen; });
    EXPECT_EQ(timeoutAfter, 24000 / 50);
    t.h.Frames(9);
    EXPECT_EQ(p.PlayState.ResultCount, 2);
    t.h.Frame();
    EXPECT_EQ(p.PlayState.ResultCount, 3);
    EXPECT_EQ(p.PlayState.Results[2], -1);
    t.h.Frames(30);
    EXPECT_EQ(p.PlayState.ResultCount, 3);
    EXPECT_TRUE(p.InputOpen);
}

// A wave at level 1 set up by hand: plane 1 almost still in lane 140 at x 300, plane 0 either
// already shot down or almost still in lane 180 far to the right; one shell left.
Game15& SetUpLastShell(Game15& t, bool otherPlaneFlying) {
    MyGame15& g = t.Start();
    t.h.StartQuestions();
    Sky& sky = g.MutableState();
    sky.Planes[1] = {30000, 14000, 1, 0, 32, true};
    sky.Planes[0] = otherPlaneFlying ? Sprite{60000, 18000, 1, 0, 32, true} : Sprite{0, 0, 0, 0, 0, false};
    sky.Planes[2] = {};
    sky.ShellsLeft = 0;
    return t;
}

TEST(MyGame15, LastShellOnTheLastPlaneWinsInTheSameFrame) {
    Game15 t(1);
    SetUpLastShell(t, false);
    Program& p = t.h.p;
    t.h.Click(346, 162);  // the band's centre
    const MyGame15& g = *t.game;
    const int hitAfter = t.FramesUntil([&] { return g.State().Planes[1].Phase != 32; }, 100);
    ASSERT_LE(hitAfter, 100);
    EXPECT_FALSE(p.InputOpen);
    EXPECT_EQ(p.MarkState, 2);  // the win, not the loss the empty ammunition might suggest
    t.h.Frames(10);
    EXPECT_EQ(p.PlayState.ResultCount, 1);
    EXPECT_EQ(p.PlayState.Results[0], 1);
}

TEST(MyGame15, LastShellOnOneOfTwoPlanesLosesInThatFrame) {
    Game15 t(1);
    SetUpLastShell(t, true);
    Program& p = t.h.p;
    t.h.Click(346, 162);
    const MyGame15& g = *t.game;
    const int hitAfter = t.FramesUntil([&] { return g.State().Planes[1].Phase != 32; }, 100);
    ASSERT_LE(hitAfter, 100);
    EXPECT_FALSE(p.InputOpen);
    EXPECT_EQ(p.MarkState, -2);
    EXPECT_EQ(g.State().Planes[0].Phase, 32);
    t.h.Frames(10);
    EXPECT_EQ(p.PlayState.ResultCount, 1);
    EXPECT_EQ(p.PlayState.Results[0], -1);
}

TEST(MyGame15, AimingFollowsTheMouseOnlyWithinSixtyDegrees) {
    Game15 t(0);
    MyGame15& g = t.Start();
    t.h.StartQuestions();
    // A click before the mouse was ever in range fires towards (0, 0), the top-left corner.
    t.h.Click(351, 520);  // below the gun: out of range
    EXPECT_EQ(g.AimX(), 0);
    EXPECT_EQ(g.AimAngle(), 180);
    const Sprite& shell = g.State().Shells[0];
    ASSERT_TRUE(shell.Active);
    // d = 58120.57: 8 pixels a frame towards (0, 0), rounded, then 11 steps out to the muzzle.
    EXPECT_EQ(shell.DX, -482);
    EXPECT_EQ(shell.DY, -639);
    EXPECT_EQ(shell.X, 35000 - 11 * 482);
    EXPECT_EQ(shell.Y, 46400 - 11 * 639);
    EXPECT_EQ(g.State().ShellsLeft, 0);

    // Angle 123 selects the image turned to 120; a position at 91 degrees keeps it.
    auto gunImage = [&] {
        g.DrawRubric();
        int image = -1;
        for (const G_Event& e : t.h.p.EventTable) {
            if (e.EventEnable && e.EventType == 2 && e.EventValue == 5 && e.X == 259 && e.Y == 372)
                image = e.B;
        }
        ProcessEvents(t.h.p);
        return image;
    };
    t.h.Move(600, 300);
    EXPECT_EQ(g.AimAngle(), 123);
    EXPECT_EQ(gunImage(), 110);
    t.h.Move(700, 460);
    EXPECT_EQ(g.AimAngle(), 123);
    EXPECT_EQ(g.AimX(), 60000);
    EXPECT_EQ(gunImage(), 110);
    t.h.Move(351, 100);
    EXPECT_EQ(gunImage(), 125);
    t.h.Move(0, 463);  // 270: out of range
    EXPECT_EQ(gunImage(), 125);
    t.h.Click(351, 300, 2);  // the right button fires nothing
    EXPECT_EQ(g.State().ShellsLeft, 0);
}

TEST(MyGame15, PlanesTurnOnlyOutsideTheFieldAndHitsFadeOverSevenFrames) {
    Game15 t(2);
    MyGame15& g = t.Start();
    t.h.StartQuestions();
    Sky& sky = g.MutableState();
    sky.Planes[0] = {71500, 10000, 900, 0, 32, true};
    sky.Planes[1] = {-9600, 14000, -900, 0, 32, true};
    sky.Planes[2] = {20000, 18000, 600, 0, 28, true};
    t.h.Frame();
    EXPECT_EQ(sky.Planes[0].X, 72400);
    EXPECT_EQ(sky.Planes[0].DX, -900);  // beyond 720: turned, in the same lane
    EXPECT_EQ(sky.Planes[1].DX, 900);   // beyond -100
    EXPECT_EQ(sky.Planes[0].Y, 10000);
    int shown = 1;
    while (sky.Planes[2].Active)
        shown += 1, t.h.Frame();
    EXPECT_EQ(shown, 7);  // drawn at 28, 24, ..., 4
    // A shell of a finished wave is cleared by the next one; explosions run on.
    sky.Shells[0] = {30000, 20000, 0, -800, 0, true};
    sky.Blasts[1] = {10000, 10000, 0, 0, 3, true};
    g.RubricInit();
    EXPECT_FALSE(g.State().Shells[0].Active);
    EXPECT_TRUE(g.State().Blasts[1].Active);
    EXPECT_EQ(g.State().Blasts[1].Phase, 3);
}

TEST(MyGame15, NothingThatFliesIsDrawnOverTheSkysFrame) {
    Game15 t(2);
    MyGame15& g = t.Start();
    t.h.StartQuestions();
    Sky& sky = g.MutableState();
    sky.Planes[0] = {-9600, 10000, 900, 0, 32, true};  // still wholly left of the sky
    sky.Planes[1] = {66000, 14000, 900, 0, 32, true};  // half over the right edge
    sky.Planes[2] = {20000, 18000, -600, 0, 32, true};
    sky.Shells[0] = {70500, 30000, 0, 0, 0, true};  // over the right edge
    sky.Blasts[0] = {10000, 6000, 0, 0, 0, true};   // over the top edge
    // The sky inside the playfield's outline: x 12..705, y 74..498.
    struct Drawn {
        int Source, X, Y, Top, Left, Bottom, Right;
    };
    std::vector<Drawn> drawn;
    for (const G_Event& e : t.h.FrameEvents()) {
        if (e.EventType == 2 && (e.B == 102 || e.B == 108 || e.B == 109))
            drawn.push_back({e.B, e.X, e.Y, e.Top, e.Left, e.Height, e.Width});
    }
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.Source);
        EXPECT_GE(d.X + d.Left, 12);
        EXPECT_LE(d.X + d.Right, 706);
        EXPECT_GE(d.Y + d.Top, 74);
        EXPECT_LE(d.Y + d.Bottom, 499);
    }
    // The shell and the explosion cut at the edge, the planes: the first not at all, the second cut
    // at the right edge, the third whole.
    const std::vector<std::tuple<int, int, int, int, int>> want = {{108, 0, 0, 16, 706 - 697},
                                                                   {109, 74 - 60, 0, 120, 120},
                                                                   {102, 0, 0, 36, 706 - 660},
                                                                   {102, 36, 0, 72, 100}};
    ASSERT_EQ(drawn.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Drawn& d = drawn[i];
        EXPECT_EQ(std::make_tuple(d.Source, d.Top, d.Left, d.Bottom, d.Right), want[i]) << i;
    }
}

// Plays from the trace alone: each "S question I aim F X Y ..." line asks for a click at (X, Y)
// before frame S + F.
class TraceBot {
public:
    explicit TraceBot(Game15& t) : t_(t) {}
    void BeforeFrame() {
        const std::vector<std::string> lines = t_.Trace();
        for (; read_ < lines.size(); ++read_) {
            std::istringstream in(lines[read_]);
            int frame = 0, question = 0;
            std::string word, kind;
            if (!(in >> frame >> word >> question >> kind) || word != "question" || kind != "aim") continue;
            ++waves_;
            for (int f, x, y; in >> f >> x >> y;)
                shots_.push_back({frame + f, x, y});
        }
        for (const MyGame15::Shot& s : shots_) {
            if (s.Frame == t_.h.p.FrameCount + 1) t_.h.Click(s.X, s.Y);
        }
    }
    int Waves() const { return waves_; }

private:
    Game15& t_;
    size_t read_ = 0;
    int waves_ = 0;
    std::vector<MyGame15::Shot> shots_;
};

TEST(MyGame15, BotPlaysEveryWaveRightFromTheTrace) {
    for (int level : {0, 2}) {
        Game15 t(level);
        t.h.p.rng.Seed(77 + level);
        t.Start();
        t.h.StartQuestions();
        TraceBot bot(t);
        for (int n = 0; n < 20000 && t.h.p.SceneState != 3; ++n) {
            bot.BeforeFrame();
            t.h.Frame();
        }
        ASSERT_EQ(t.h.p.SceneState, 3) << level;
        EXPECT_EQ(bot.Waves(), t.h.p.PlayState.LastIndex + 1);
        EXPECT_EQ(CountCorrect(t.h.p), t.h.p.PlayState.LastIndex + 1) << level;
        EXPECT_EQ(ScorePercent(t.h.p), 100) << level;
        EXPECT_EQ(t.CountLines(" hit "), (level + 1) * (t.h.p.PlayState.LastIndex + 1));
    }
}

TEST(MyGame15, EveryWaveHasAPlanThatDownsEveryPlaneInTime) {
    for (int level = 0; level <= 2; ++level) {
        const int frames = (24000 - 2000 * level) / 50 - 80;
        for (uint64_t seed = 1; seed <= 150; ++seed) {
            Program p;
            p.rng.Seed(seed);
            p.rng.SetFixed(true);
            Sky sky = MyGame15::NewWave(p, level);
            const auto plan = MyGame15::PlanShots(sky, frames);
            ASSERT_EQ(plan.size(), size_t(level + 1)) << level << " " << seed;
            // Played out frame by frame as the game runs it: all down, no loss on the way.
            MyGame15::FrameSink quiet;
            bool open = true, down = false;
            for (int f = 1; f <= frames + 120 && !down; ++f) {
                for (const auto& s : plan) {
                    if (s.Frame == f) {
                        ASSERT_TRUE(MyGame15::FireShell(sky, 100 * s.X, 100 * s.Y));
                    }
                }
                down = MyGame15::StepSky(sky, open, quiet);
            }
            EXPECT_TRUE(down && open) << level << " " << seed;
        }
    }
}

// The real program, headless, plays from its own trace: each run replays the shots known so far and
// its trace shows the next wave's plan; the last run clicks the results away and hands over the score.
TEST(MyGame15, RealProgramPlaysToFullScoreFromItsTrace) {
    test::HeadlessRun run(TESSALY_GAME_DIR);
    const std::string plan = "00000000150002";  // player 0, level 0, last and current index 0, game 15
    const uint64_t seed = 5;
    std::vector<std::string> input = {"30 move 300 300", "31 down 1", "32 up 1"};
    auto find = [&](const std::string& word, const std::string& after) {
        for (const test::TraceEntry& e : run.Trace()) {
            std::string rest;
            for (const std::string& d : e.Details) rest += " " + d;
            if (e.Word == word && rest.rfind(after, 0) == 0) return std::pair{e.Frame, rest.substr(after.size())};
        }
        return std::pair{-1, std::string()};
    };
    auto script = [&] {
        std::string text;
        for (const std::string& line : input) text += line + "\n";
        return text;
    };
    int start = 0;
    for (int q = 0; q <= 9; ++q) {
        ASSERT_EQ(run.Run(seed, start + 600, script(), plan), 0);
        const auto [frame, shots] = find("question", " " + std::to_string(q) + " aim");
        ASSERT_GT(frame, start) << q;
        std::istringstream in(shots);
        int n = 0;
        for (int f, x, y; in >> f >> x >> y; ++n) {
            const std::string at = std::to_string(frame + f);
            input.push_back(at + " move " + std::to_string(x) + " " + std::to_string(y));
            input.push_back(at + " down 1");
            input.push_back(at + " up 1");
        }
        ASSERT_EQ(n, 1) << q;
        start = frame;
    }
    ASSERT_EQ(run.Run(seed, start + 600, script(), plan), 0);
    const int results = find("state", " 3").first;
    ASSERT_GT(results, start);
    input.push_back(std::to_string(results + 10) + " up 1");
    ASSERT_EQ(run.Run(seed, results + 200, script(), plan), 0);
    int right = 0, wrong = 0, hits = 0;
    for (const test::TraceEntry& e : run.Trace()) {
        right += e.Word == "result" && e.Details == std::vector<std::string>{"1"};
        wrong += e.Word == "result" && e.Details == std::vector<std::string>{"-1"};
        hits += e.Word == "hit";
    }
    EXPECT_EQ(right, 10);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(hits, 10);
    const auto launch = run.LaunchLog();
    ASSERT_EQ(launch.size(), 1u);
    // The plan handed on: index 1 now, game 15 scored 100.
    EXPECT_TRUE(launch[0].ends_with("00000001151002")) << launch[0];
}

}  // namespace
}  // namespace tessaly
