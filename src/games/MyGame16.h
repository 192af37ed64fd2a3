#pragma once
// Quick sum (game 16): two to ten numbers on dark discs, nearly all of one value (at level 1 one
// differs, at level 2 two); the player clicks their sum among four numbers in the 2 x 2 grid.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "play/ChoiceGrid.h"
#include "play/Framework.h"

namespace tessaly {

class MyGame16 final : public MiniGame {
public:
    static constexpr int kLayouts = 9;      // layout L shows L + 2 numbers
    static constexpr int kMaxNumbers = 10;  // numbers 0..9
    // GameDate.cfg: NumberPos(L, i, c) for layout L, number i, coordinate c (0 x, 1 y), the layout
    // index varying fastest: element L + 9 i + 90 c, 180 of them.
    static constexpr int kPositions = kLayouts * kMaxNumbers * 2;
    using Positions = std::array<int32_t, kPositions>;
    static constexpr int PosIndex(int layout, int number, int coordinate) {
        return layout + kLayouts * number + kLayouts * kMaxNumbers * coordinate;
    }

    explicit MyGame16(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);

    // Reads the 180 positions one after another. Positions the file does not hold stay 0, and every
    // one is kept within 16 bits so that no drawing arithmetic can overflow. True when the file held
    // all of them.
    static bool ReadGameDate(const std::string& path, Positions& positions);
    // The text origin of number i in the current question.
    std::pair<int, int> NumberAt(int i) const;

    const std::array<int32_t, kMaxNumbers>& Numbers() const { return numbers_; }
    int NumberMax() const { return numberMax_; }
    int BaseValue() const { return baseValue_; }
    int SumTotal() const { return sumTotal_; }
    const std::array<int, 4>& SumOptions() const { return sumOptions_; }
    int HoverOption() const { return hoverOption_; }
    const Positions& NumberPos() const { return numberPos_; }
    const ChoiceGrid& Grid() const { return grid_; }

private:
    void DrawNumbers(int level);

    ChoiceGrid grid_;
    std::array<int32_t, kMaxNumbers> numbers_{};
    int numberMax_ = 1;
    int baseValue_ = 0;  // 0 before the first question
    int sumTotal_ = 0;
    std::array<int, 4> sumOptions_{};
    int hoverOption_ = -1;
    Positions numberPos_{};
};

}  // namespace tessaly
