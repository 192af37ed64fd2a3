#include "games/MyGame15.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/Program.h"
#include "gfx/PixelOps.h"
#include "platform/Window.h"
#include "play/PackSounds.h"
#include "play/TurnedPictures.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// Screen layout, pixels.
constexpr int kFieldX = 10, kFieldY = 72, kFieldWidth = 700, kFieldHeight = 432;
constexpr int kAimPivotX = 351, kAimPivotY = 464;  // aiming measures from here ...
constexpr int kGunX = 259, kGunY = 372, kGunSize = 188;
constexpr int kAmmoX = 480, kAmmoStep = 20, kAmmoY = 472, kAmmoWidth = 16, kAmmoHeight = 28;
constexpr int kPlaneWidth = 100, kPlaneBand = 36;
constexpr int kShellSize = 16, kBlastSize = 120, kBlastFrames = 10;
constexpr int kFirstAngle = 120, kLastAngle = 240, kAngleStep = 4, kTurnedCount = 31;

// Event surfaces.
constexpr int kBot = 100, kBotMask = 101, kPlane = 102, kPlaneMask = 103, kGun = 104, kGunMask = 105;
constexpr int kAmmo = 106, kAmmoMask = 107, kShell = 108, kBlast = 109, kTurnedGun = 110, kTurnedMask = 141;

// The sky inside the playfield's outline: planes, shells and explosions are cut to it, so that
// nothing that flies is drawn over the frame or the stage beside it.
constexpr int kSkyLeft = 12, kSkyTop = 74, kSkyRight = 706, kSkyBottom = 499;

// Motion, 1/100 pixel.
constexpr int32_t kPivotX = 35000, kPivotY = 46400;  // ... and shells start from here
constexpr int32_t kShellSpeed = 800;                 // 8 pixels a frame
constexpr int kMuzzleSteps = 11;                     // the shell appears at the muzzle, 88 pixels out
constexpr int32_t kRightStart = 72000, kLeftStart = -10000, kFieldMiddle = 36000;
constexpr int32_t kLaneTop = 10000, kLaneStep = 4000;
constexpr int32_t kShellLeft = -800, kShellRight = 72800, kShellTop = -800, kShellBottom = 54800;
// The hit band: 92 x 28 pixels of the 100 x 36 plane picture, 8 pixels below its top.
constexpr int32_t kBandWidth = 9200, kBandTop = 800, kBandBottom = 3600;
constexpr int32_t kBlastDX = -1000, kBlastDY = -4200;  // the explosion centred on the plane picture
constexpr int kFlying = 32, kFadeStep = 4, kFirstFade = 28;

// The plan looks this far ahead for a shell to resolve.
constexpr int kShellFlightFrames = 120;

int32_t RoundHalfEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

bool Inside(const MyGame15::Sprite& plane, const MyGame15::Sprite& shell) {
    return plane.X < shell.X && shell.X < plane.X + kBandWidth && plane.Y + kBandTop < shell.Y &&
           shell.Y < plane.Y + kBandBottom;
}

void MovePlane(MyGame15::Sprite& plane) {
    plane.X += plane.DX;
    plane.Y += plane.DY;
    // It turns back only outside the field, so it comes in again in its lane facing the other way.
    if ((plane.DX > 0 && plane.X > kRightStart) || (plane.DX <= 0 && plane.X < kLeftStart))
        plane.DX = -plane.DX;
}

int PlanesDown(const MyGame15::Sky& sky) {
    int n = 0;
    for (int i = 0; i <= sky.PlaneMax; ++i)
        n += sky.Planes[i].Phase != kFlying;
    return n;
}

bool ShellsInFlight(const MyGame15::Sky& sky) {
    for (int s = 0; s <= sky.ShellMax; ++s) {
        if (sky.Shells[s].Active) return true;
    }
    return false;
}

}  // namespace

// Turns one frame of the sky into drawing events, sounds and the loss booking, in the order they occur.
class MyGame15::Painter final : public FrameSink {
public:
    explicit Painter(MyGame15& game) : g_(game) {}

    void ShellMoved(const Sprite& s) override {
        InSky(4, s.X / 100 - kShellSize / 2, s.Y / 100 - kShellSize / 2, 0, 0, kShellSize, kShellSize, kShell,
              1, "232");
    }
    void PlaneHit(int plane) override {
        AddEvent(g_.p, 4, 21, "", 0);
        g_.p.TraceLine("hit", std::to_string(plane));
    }
    void OutOfShells() override { g_.BookAnswer(false, g_.p.GameFPS / 2); }
    void BlastShown(const Sprite& b) override {
        const int left = kBlastSize * b.Phase;
        InSky(4, b.X / 100 - left, b.Y / 100, 0, left, kBlastSize, left + kBlastSize, kBlast, 1, "164");
    }
    void PlaneShown(const Sprite& plane) override {
        const int top = plane.DX > 0 ? 0 : kPlaneBand;
        InSky(5, plane.X / 100, plane.Y / 100 - top, top, 0, top + kPlaneBand, kPlaneWidth, kPlane,
              kPlaneMask, std::to_string(plane.Phase));
    }

private:
    // A drawing onto this frame with its source edges trimmed to what lands inside the sky; nothing
    // when none of it does. (x, y) is where the source's top-left pixel would land, as in DrawOp.
    void InSky(int op, int x, int y, int top, int left, int bottom, int right, int src, int mask,
               const std::string& remark) {
        top = std::max(top, kSkyTop - y), bottom = std::min(bottom, kSkyBottom - y);
        left = std::max(left, kSkyLeft - x), right = std::min(right, kSkyRight - x);
        if (top < bottom && left < right) g_.DrawOp(op, x, y, top, left, bottom, right, 0, src, mask, remark);
    }

    MyGame15& g_;
};

MyGame15::Sky MyGame15::NewWave(Program& p, int level) {
    level = std::clamp(level, 0, 2);
    Sky sky;
    sky.PlaneMax = level;
    sky.ShellMax = level + 1;
    p.Randomize();
    for (int i = 0; i < 3; ++i) {
        Sprite& plane = sky.Planes[i];
        const int coin = 2 - Int(p.Rnd() * 2);
        plane.X = coin == 2 ? kRightStart : kLeftStart;
        plane.Y = kLaneTop + kLaneStep * i;
        plane.DX = 900 - Int(p.Rnd() * 400) - (160 - 80 * level);
        if (plane.X > kFieldMiddle) plane.DX = -plane.DX;
        plane.DY = 0;
        plane.Phase = kFlying;
        plane.Active = i <= level;
    }
    // Lane, side and speed change places; entries 0..level stay the active ones.
    for (int i = 0; i < 3; ++i) {
        const int j = 2 - Int(p.Rnd() * 3);
        SwapValues(sky.Planes[i], sky.Planes[j]);
        SwapValues(sky.Planes[i].Active, sky.Planes[j].Active);
    }
    sky.ShellsLeft = level + 1;
    return sky;
}

bool MyGame15::FireShell(Sky& sky, int32_t aimX, int32_t aimY) {
    if (sky.ShellsLeft < 0) return false;
    Sprite* shell = nullptr;
    for (int s = 0; s <= sky.ShellMax && !shell; ++s) {
        if (!sky.Shells[s].Active) shell = &sky.Shells[s];
    }
    if (!shell) return false;  // cannot happen: Level + 2 shells for Level + 2 entries
    shell->X = kPivotX;
    shell->Y = kPivotY;
    const double ax = static_cast<double>(aimX) - kPivotX, ay = static_cast<double>(aimY) - kPivotY;
    const float d = static_cast<float>(std::sqrt(ay * ay + ax * ax));
    if (d > 0) {
        shell->DX = RoundHalfEven(ax * kShellSpeed / d);
        shell->DY = RoundHalfEven(ay * kShellSpeed / d);
    } else {
        shell->DX = 0;
        shell->DY = -kShellSpeed;
    }
    shell->X += kMuzzleSteps * shell->DX;
    shell->Y += kMuzzleSteps * shell->DY;
    shell->Active = true;
    sky.ShellsLeft -= 1;
    return true;
}

bool MyGame15::StepSky(Sky& sky, bool& open, FrameSink& sink) {
    sky.PlaneMax = std::clamp(sky.PlaneMax, 0, 2);
    sky.ShellMax = std::clamp(sky.ShellMax, 0, 3);
    for (int s = 0; s <= sky.ShellMax; ++s) {
        Sprite& shell = sky.Shells[s];
        if (!shell.Active) continue;
        shell.X += shell.DX;
        shell.Y += shell.DY;
        sink.ShellMoved(shell);
        for (int i = 0; i <= sky.PlaneMax && shell.Active; ++i) {
            Sprite& plane = sky.Planes[i];
            if (!plane.Active || plane.Phase != kFlying || !Inside(plane, shell)) continue;
            shell.Active = false;
            plane.Phase = kFirstFade;
            sky.Blasts[i] = {plane.X + kBlastDX, plane.Y + kBlastDY, 0, 0, 0, true};
            sink.PlaneHit(i);
        }
        if (shell.X < kShellLeft || shell.X > kShellRight || shell.Y < kShellTop || shell.Y > kShellBottom) {
            shell.Active = false;
        }
        // A plane still flying counts here whatever its Active flag says.
        const bool planesLeft = PlanesDown(sky) <= sky.PlaneMax;
        if (sky.ShellsLeft < 0 && planesLeft && !ShellsInFlight(sky) && open) {
            open = false;
            sink.OutOfShells();
        }
    }
    for (Sprite& blast : sky.Blasts) {
        if (!blast.Active) continue;
        sink.BlastShown(blast);
        blast.Phase += 1;
        if (blast.Phase >= kBlastFrames) blast.Active = false;
    }
    bool allDown = true;
    for (int i = 0; i <= sky.PlaneMax; ++i) {
        Sprite& plane = sky.Planes[i];
        if (!plane.Active) continue;
        sink.PlaneShown(plane);
        MovePlane(plane);
        if (plane.Phase >= kFlying) {
            allDown = false;
        } else {
            plane.Phase -= kFadeStep;  // a hit plane shows at 28, 24, ..., 4: seven frames
            if (plane.Phase <= 0) plane.Active = false;
        }
    }
    return allDown;
}

int MyGame15::AimAngleFor(int x, int y) {
    const int a = GetAngle(x - kAimPivotX, kAimPivotY - y);
    return a >= kFirstAngle && a <= kLastAngle ? a : -1;
}

std::pair<int, int> MyGame15::AimPoint(int angle) {
    constexpr int kReach = 300;
    const double a = angle * std::numbers::pi / 180.0;
    return {kAimPivotX + static_cast<int>(std::lround(kReach * std::sin(a))),
            kAimPivotY + static_cast<int>(std::lround(kReach * std::cos(a)))};
}

std::vector<MyGame15::Shot> MyGame15::PlanShots(const Sky& start, int maxFrames,
                                                const std::vector<std::pair<int, int>>& aims) {
    FrameSink quiet;
    Sky sky = start;
    bool open = true;
    const int wanted = (start.PlaneMax + 1) - PlanesDown(start);
    const int downBefore = PlanesDown(start);
    std::vector<Shot> plan;

    // True when every shot fired so far in `trial` brings a plane down before the shells are gone.
    auto everyShotHits = [&](Sky trial, int shots) {
        bool o = true;
        for (int f = 0; f < kShellFlightFrames && ShellsInFlight(trial); ++f)
            StepSky(trial, o, quiet);
        return !ShellsInFlight(trial) && PlanesDown(trial) - downBefore == shots;
    };

    for (int f = 1; f <= maxFrames && static_cast<int>(plan.size()) < wanted; ++f) {
        // Where each flying plane's band centre will be at the hit test k frames on, against how far
        // a shell fired now has flown by then; aim at the first place where the two meet.
        struct Candidate {
            int k, x, y;
        };
        std::vector<Candidate> candidates;
        for (auto [x, y] : aims)
            candidates.push_back({0, x, y});
        for (int i = 0; i <= sky.PlaneMax && sky.ShellsLeft >= 0 && aims.empty(); ++i) {
            Sprite plane = sky.Planes[i];
            if (!plane.Active || plane.Phase != kFlying) continue;
            for (int k = 0; k < kShellFlightFrames; ++k) {
                const double tx = (plane.X + kBandWidth / 2) / 100.0,
                             ty = (plane.Y + (kBandTop + kBandBottom) / 2) / 100.0;
                const double reach = (kMuzzleSteps + 1 + k) * kShellSpeed / 100.0;
                if (std::hypot(tx - kPivotX / 100.0, ty - kPivotY / 100.0) <= reach) {
                    for (int dk : {0, -1, 1}) {
                        for (int dx : {0, -8, 8, -16, 16, -24, 24}) {
                            const int x = static_cast<int>(std::lround(tx + dk * plane.DX / 100.0)) + dx;
                            const int y = static_cast<int>(std::lround(ty));
                            if (x >= 0 && x < 720 && y >= 0 && y < 540 && AimAngleFor(x, y) >= 0)
                                candidates.push_back({k + dk, x, y});
                        }
                    }
                    break;
                }
                MovePlane(plane);
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.k < b.k; });
        for (const Candidate& c : candidates) {
            Sky trial = sky;
            FireShell(trial, 100 * c.x, 100 * c.y);
            if (!everyShotHits(trial, static_cast<int>(plan.size()) + 1)) continue;
            FireShell(sky, 100 * c.x, 100 * c.y);
            plan.push_back({f, c.x, c.y});
            break;
        }
        StepSky(sky, open, quiet);
    }
    if (static_cast<int>(plan.size()) < wanted) return {};
    return plan;
}

void MyGame15::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kPlane, "plane0.bmp");
    LoadPackPicture(kPlaneMask, "plane1.bmp");
    LoadPackPicture(kBot, "bot0.bmp");
    LoadPackPicture(kBotMask, "bot1.bmp");
    // The turned images are made right here, so the unturned gun is read at once, not by an event.
    EventSurface(p, kGun).Read(p.GameDir + "pao0.bmp");
    EventSurface(p, kGunMask).Read(p.GameDir + "pao1.bmp");
    MakeTurnedSeries(p, kGun, kTurnedGun, kFirstAngle, kAngleStep, kTurnedCount, kGunSize);
    MakeTurnedSeries(p, kGunMask, kTurnedMask, kFirstAngle, kAngleStep, kTurnedCount, kGunSize);
    LoadPackPicture(kShell, "bob.bmp");
    LoadPackPicture(kBlast, "bz.bmp");
    LoadPackPicture(kAmmo, "sp0.bmp");
    LoadPackPicture(kAmmoMask, "sp1.bmp");
    LoadPackSounds(p, 2);  // 0.ogg the shot (20), 1.ogg the hit (21)
    p.PlayState.TimeLimit = 24000 - 2000 * p.PlayState.Level;
    aimAngle_ = 180;
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldHeight, kFieldWidth, 3, kBot, kBotMask, "32");
}

void MyGame15::RubricInit() {
    Sky wave = NewWave(p, p.PlayState.Level);
    wave.Blasts = sky_.Blasts;  // a running explosion finishes
    sky_ = wave;
    RubricInitTail(-1, 0);
    if (p.trace.On()) TraceWave();
}

void MyGame15::TraceWave() {
    std::string planes = std::to_string(p.PlayState.ResultCount);
    for (int i = 0; i <= sky_.PlaneMax; ++i) {
        const Sprite& s = sky_.Planes[i];
        planes += " " + std::to_string(s.X) + " " + std::to_string(s.Y) + " " + std::to_string(s.DX);
    }
    p.TraceLine("planes", planes);
    // What a bot needs: frames after this one at which to aim at (X, Y) and click.
    const int limit = p.PlayState.TimeLimit > 0 ? p.PlayState.TimeLimit * p.GameFPS / 1000 : 400;
    std::string aim = "aim";
    for (const Shot& s : PlanShots(sky_, std::max(1, limit - 80))) {
        aim += " " + std::to_string(s.Frame) + " " + std::to_string(s.X) + " " + std::to_string(s.Y);
    }
    TraceQuestionDetail(aim);
    // The same wave by keys: the gun turns from where it points in steps, and Enter fires.
    std::vector<std::pair<int, int>> aims;
    std::vector<int> angles;
    for (int a = kFirstAngle; a <= kLastAngle; ++a) {
        if ((a - aimAngle_) % kKeyTurn != 0) continue;
        angles.push_back(a);
        aims.push_back(AimPoint(a));
    }
    std::string keys = std::to_string(p.PlayState.ResultCount);
    int angle = aimAngle_;
    for (const Shot& s : PlanShots(sky_, std::max(1, limit - 80), aims)) {
        const auto at = std::find(aims.begin(), aims.end(), std::pair{s.X, s.Y});
        const int target = angles[static_cast<size_t>(at - aims.begin())];
        keys += " @" + std::to_string(s.Frame);
        for (; angle < target; angle += kKeyTurn)
            keys += " left";
        for (; angle > target; angle -= kKeyTurn)
            keys += " right";
        keys += " enter";
    }
    p.TraceLine("keys", keys);
}

void MyGame15::DrawRubric() {
    DrawRubricCommon();
    Painter painter(*this);
    const bool allDown = StepSky(sky_, p.InputOpen, painter);
    for (int e = 0; e <= sky_.ShellMax; ++e) {
        DrawOp(5, kAmmoX + kAmmoStep * e, kAmmoY, 0, 0, kAmmoHeight, kAmmoWidth, 0, kAmmo, kAmmoMask,
               e <= sky_.ShellsLeft ? "32" : "16");
    }
    const int k = std::clamp((aimAngle_ - kFirstAngle) / kAngleStep, 0, kTurnedCount - 1);
    DrawOp(5, kGunX, kGunY, 0, 0, kGunSize, kGunSize, 0, kTurnedGun + k, kTurnedMask + k, "32");
    // Tested after the loss test of the same frame: a last shell that downs the last plane wins.
    if (allDown && p.InputOpen) BookAnswer(true, p.GameFPS / 2);
    DrawRubricMark();
}

void MyGame15::MouseMove(int& sceneState, int16_t&, int& x, int& y) {
    if (sceneState != 1 && sceneState != 2) return;
    const int a = AimAngleFor(x, y);
    if (a < 0) return;
    aimAngle_ = a;
    aimX_ = 100 * x;
    aimY_ = 100 * y;
}

bool MyGame15::KeyDown(int& sceneState, int& key, bool& shift) {
    if (sceneState != 1 && sceneState != 2) return MiniGame::KeyDown(sceneState, key, shift);
    if (key == keycode::kLeft || key == keycode::kRight) {
        const int turn = key == keycode::kLeft ? kKeyTurn : -kKeyTurn;
        const auto [x, y] = AimPoint(std::clamp(aimAngle_ + turn, kFirstAngle, kLastAngle));
        PointTo(x, y);
        return true;
    }
    if (key != keycode::kEnter || sceneState != 2) return false;
    const auto [x, y] = AimPoint(aimAngle_);
    ClickAt(x, y);
    return true;
}

void MyGame15::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1) return;
    if (FireShell(sky_, aimX_, aimY_)) AddEvent(p, 4, 20, "", 0);
}

}  // namespace tessaly
