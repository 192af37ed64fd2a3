#pragma once
// The age test (game 99): 26 marks to click in strip order while they glide to new places after
// every right click. The total time becomes an age of 20 to 80, shown with two rolling digits on a
// screen of its own (scene state 4); a click there books the age into the plan and hands over.
#include <array>
#include <cstdint>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

// The rolling display of the age screen: the units roll up, the tens count down skipping 0, both
// slowing down, until they come to rest on the age.
struct AgeRoll {
    int Age = 20;
    int RollFrames = 0;
    std::array<int, 2> Digit{};  // 0 tens, 1 units
    bool Stopped = false;

    struct StepResult {
        bool Changed = false;      // a digit moved: the tick sound
        bool JustStopped = false;  // the display reached the age: the final sound
    };
    // One frame's rolling at the engine's frame count; the caller draws the digits after it.
    StepResult Step(int frameCount);
};

class MyGame99 final : public MiniGame {
public:
    static constexpr int kMarks = 26;
    static constexpr int kCell = 48;  // a mark's cell in the strip and its click square

    struct Point {
        int32_t X = 0, Y = 0;
        bool operator==(const Point&) const = default;
    };

    explicit MyGame99(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void GameRefresh(int& sceneState) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Age from the total time in milliseconds: one year per 1.5 s from 40 s (20) to 130 s (80).
    static int AgeOf(int32_t totalTimeMs);
    // Where a mark gliding one eighth of the way per frame comes to rest, and after how many frames.
    static Point RestPoint(Point shown, Point target, int& frames);
    // Places all marks anew, none closer to an earlier one than a cell's diagonal.
    void GetXY();
    bool CaseSuperposition(int i) const;

    const std::array<Point, kMarks>& Target() const { return target_; }
    const std::array<Point, kMarks>& Shown() const { return shown_; }
    int Next() const { return next_; }
    int Hover() const { return hover_; }
    const AgeRoll& Roll() const { return roll_; }

private:
    void Click();
    void EndQuestion();
    void Booking();

    std::array<Point, kMarks> target_{};
    std::array<Point, kMarks> shown_{};
    int next_ = -1;
    int hover_ = -1;
    AgeRoll roll_;
};

}  // namespace tessaly
