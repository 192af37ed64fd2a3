#pragma once
// The anti-aircraft gun (game 15): one to three planes cross the sky in fixed lanes; the mouse aims
// the gun at the bottom centre and a left click fires a shell towards the mouse. A wave is won by
// shooting every plane down with Level + 2 shells for Level + 1 planes. Real time: motion, hits and
// the win and loss decisions run once a frame in DrawRubric. Positions are hundredths of a pixel.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame15 final : public MiniGame {
public:
    struct Sprite {
        int32_t X = 0, Y = 0;    // 1/100 pixel
        int32_t DX = 0, DY = 0;  // step per frame, 1/100 pixel
        // Planes: blend level, 32 flying and hittable, 28 down to 4 fading after a hit. Explosions:
        // animation frame 0..9. Shells: unused.
        int32_t Phase = 0;
        bool Active = false;
    };

    // Everything that moves, so that a copy can be run ahead of the game (the bot's plan).
    struct Sky {
        std::array<Sprite, 3> Planes;
        std::array<Sprite, 4> Shells;
        std::array<Sprite, 3> Blasts;
        int32_t ShellsLeft = -1;  // index of the next shell to spend; below 0 none is left
        int32_t PlaneMax = 0;     // highest plane index in play (= Level)
        int32_t ShellMax = 1;     // highest shell index in play (= Level + 1)
    };

    // What one frame of the sky reports, in the order it happens, to whoever draws it.
    class FrameSink {
    public:
        virtual ~FrameSink() = default;
        virtual void ShellMoved(const Sprite&) {}
        virtual void PlaneHit(int plane) { (void)plane; }
        virtual void OutOfShells() {}  // the loss: called once, with the question still open
        virtual void BlastShown(const Sprite&) {}
        virtual void PlaneShown(const Sprite&) {}
    };

    // A shot of the bot's plan: before the frame `Frame` frames after the question started, move the
    // mouse to (X, Y) and click.
    struct Shot {
        int Frame = 0;
        int X = 0, Y = 0;
    };

    explicit MyGame15(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    // Left and Right turn the gun a step (through the pointer, as aiming with the mouse does),
    // Enter fires where it points.
    bool KeyDown(int& sceneState, int& key, bool& shift) override;

    // A fresh wave for the level, drawing from the process's generator.
    static Sky NewWave(Program& p, int level);
    // Fires the next shell from the gun towards (aimX, aimY) (1/100 pixel); false when none is left.
    static bool FireShell(Sky& sky, int32_t aimX, int32_t aimY);
    // One frame: shells move and hit, explosions advance, planes move and fade. `open` is the
    // question's input state; the loss test closes it. Returns whether no plane is flying any more.
    static bool StepSky(Sky& sky, bool& open, FrameSink& sink);
    // The accepted aim for a mouse position: the gun angle, or -1 outside 120..240 degrees.
    static int AimAngleFor(int x, int y);
    // Shots that bring down every plane of the wave, planned by running copies of the sky ahead;
    // empty when none is found within maxFrames. With `aims` the shots aim only at those points.
    static std::vector<Shot> PlanShots(const Sky& start, int maxFrames,
                                       const std::vector<std::pair<int, int>>& aims = {});
    // The gun turns this far for a key.
    static constexpr int kKeyTurn = 4;
    // A point the gun aims at along `angle` (120..240), 300 pixels out.
    static std::pair<int, int> AimPoint(int angle);

    const Sky& State() const { return sky_; }
    Sky& MutableState() { return sky_; }  // for tests that set up a position
    int AimAngle() const { return aimAngle_; }
    int32_t AimX() const { return aimX_; }
    int32_t AimY() const { return aimY_; }

private:
    class Painter;
    void TraceWave();

    Sky sky_;
    int32_t aimAngle_ = 180;
    int32_t aimX_ = 0, aimY_ = 0;
};

}  // namespace tessaly
