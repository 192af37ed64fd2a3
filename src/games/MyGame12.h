#pragma once
// Larger total (game 12): two groups of pieces side by side, each in a 3 x 4 grid of places; every
// piece is one of six kinds with a value from GameDate.cfg, and the player clicks the group worth
// more. Cheap kinds come more often than dear ones, and the groups grow with the level.
#include <array>
#include <cstdint>
#include <string>

#include "play/Framework.h"

namespace tessaly {

class MyGame12 final : public MiniGame {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 6;  // 0..2 the left group, 3..5 the right group
    static constexpr int kKinds = 6;
    // Far more draws than a file with any value above 0 ever needs to make the totals differ.
    static constexpr int kMaxDraws = 2000;
    using PieceTable = std::array<std::array<int32_t, kColumns>, kRows>;  // [row][column], -1 empty
    using Values = std::array<uint8_t, kKinds>;

    explicit MyGame12(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);

    // GameDate.cfg: the six values, one byte each, kind 0 first. Values the file does not hold stay
    // 0; a file that leaves them all 0 (missing, empty or zeroed) would pose nothing but equal
    // totals, so every kind then counts 1. True when the file held all six.
    static bool ReadGameDate(const std::string& path, Values& values);
    // The kind of a draw v of 1..135: the weights 35, 30, 25, 20, 15 and 10 of 135.
    static int KindOf(int v);
    // Fills group s (columns 3s..3s + 2) anew until its total differs from `other`, at most `tries`
    // times; the group's total.
    static int32_t DrawGroup(Program& p, int level, const Values& values, int s, PieceTable& pieces,
                             int32_t other, int tries = kMaxDraws);

    const PieceTable& Pieces() const { return pieces_; }
    const Values& PieceValue() const { return pieceValue_; }
    const std::array<int32_t, 2>& SideTotal() const { return sideTotal_; }
    int HoverSide() const { return hoverSide_; }

private:
    PieceTable pieces_{};
    Values pieceValue_{};
    std::array<int32_t, 2> sideTotal_{};
    int hoverSide_ = -1;
};

}  // namespace tessaly
