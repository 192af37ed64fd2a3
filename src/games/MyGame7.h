#pragma once
// Ladder path (game 7): four lines run across the board and rungs join neighbouring lines. A boy
// stands at the left end of one line and walks right, taking every rung he meets; the player clicks
// the girl at the right end he will reach, then the boy walks the path, leaving a red trail, and the
// answer is judged when he arrives.
#include <array>
#include <cstdint>

#include "play/Framework.h"

namespace tessaly {

class MyGame7 final : public MiniGame {
public:
    static constexpr int kLines = 4, kGaps = kLines - 1, kColumns = 10;
    // The start, a point per column, a point per rung taken (one column holds at most one on the
    // boy's line), the end.
    static constexpr int kMaxPoints = 1 + kColumns + kColumns + 1;
    static constexpr int kWalkEvent = 50;

    // Rung[gap][column]: 1 a rung joins lines gap and gap + 1 there; -1 none allowed (a neighbouring
    // gap has one in this column); 0 free.
    using RungTable = std::array<std::array<int32_t, kColumns>, kGaps>;

    // The corner points of the boy's walk, in screen pixels of his picture's top-left.
    struct Path {
        std::array<int32_t, kMaxPoints> X{}, Y{};
        int32_t Last = 0;    // index of the last point
        int32_t Finish = 0;  // the line where the walk ends: the right girl
    };

    explicit MyGame7(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void EventCase(int& slot) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Places up to `count` rungs at random free places of `rungs`; fewer when no free place is left.
    // Returns how many it placed.
    static int PlaceRungs(Program& p, RungTable& rungs, int count);
    // A random line that touches a rung (any line when there is none).
    static int DrawStart(Program& p, const RungTable& rungs);
    static Path WalkFrom(const RungTable& rungs, int start);
    // One walk step: nine one-pixel moves along the path, turning at its corners.
    static void StepBoy(const Path& path, int32_t& walked, int32_t& boyX, int32_t& boyY);
    // The girl whose picture holds (x, y), -1 none (the hover and click test).
    static int GirlAt(const Program& p);

    const RungTable& Rungs() const { return rung_; }
    int Start() const { return start_; }
    const Path& Walk() const { return path_; }
    int Walked() const { return walked_; }
    int BoyX() const { return boyX_; }
    int BoyY() const { return boyY_; }
    int Hover() const { return hover_; }
    int Chosen() const { return chosen_; }

private:
    RungTable rung_{};
    int32_t start_ = 0;
    Path path_;
    int32_t walked_ = 0;
    int32_t boyX_ = 0, boyY_ = 0;
    int32_t hover_ = -1;
    int32_t chosen_ = -1;
};

}  // namespace tessaly
