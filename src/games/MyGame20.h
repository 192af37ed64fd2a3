#pragma once
// Clock matching (game 20): a digital display shows a 24-hour time; the player clicks the one of four
// analogue faces that shows it. The three others are an hour off at most, their minutes near the
// right ones; the level sets how fine the minutes are.
#include <array>
#include <cstdint>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

class MyGame20 final : public MiniGame {
public:
    // Entry 0 is the displayed time, entries 1..3 the distractors.
    struct Times {
        std::array<int32_t, 4> Hours{};
        std::array<int32_t, 4> Minutes{};
    };

    explicit MyGame20(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Clockwise from 12, in degrees.
    static int HourAngle(int hour, int minute);
    static int MinuteAngle(int minute);
    static bool IsDuplicateTime(int i, const std::array<int32_t, 4>& hours,
                                const std::array<int32_t, 4>& minutes);
    // One question's four distinct times for the level, drawing from the process's generator.
    static Times DrawTimes(Program& p, int level);
    // The centre of grid cell k (row x 2 + column), where a click answers for that face.
    static std::pair<int, int> CellCentre(int k);

    // Work surface 109 + t: the empty face with both hands turned to hour:minute.
    void ComposeClock(int t, int hour, int minute);
    void CheckAnswer(int button);

    const Times& QuestionTimes() const { return times_; }
    const std::array<int32_t, 4>& ClockOrder() const { return clockOrder_; }
    int HoverCell() const { return hoverCell_; }

private:
    void ComposeDisplay();

    Times times_;
    std::array<int32_t, 4> clockOrder_{0, 1, 2, 3};
    int hoverCell_ = -1;
};

}  // namespace tessaly
