#pragma once
// Rotated pattern matching (game 19): a square pattern of lit and dark cells is shown large on the
// left, turned a quarter turn anticlockwise; of the four small boards on the right one holds it
// unturned and the other three differ from it in a few cells. The level sets the board side (3, 4
// or 5 cells), the number of flipped cells, the cell pictures and the time limit.
#include <array>
#include <cstdint>

#include "play/Framework.h"

namespace tessaly {

class MyGame19 final : public MiniGame {
public:
    static constexpr int kBoards = 4;
    static constexpr int kMaxSide = 5;  // GridMax + 1 at level 2
    // Only level 1's four flips can cancel out (two equal pairs, about once in 90 passes), so a
    // thousand passes in a row that all cancel never come from a working generator.
    static constexpr int kMaxPasses = 1000;
    // Boards(column, row, board): 1 lit, 0 dark; only 0..GridMax of each side is in play.
    using BoardArray = std::array<std::array<std::array<int32_t, kBoards>, kMaxSide>, kMaxSide>;

    explicit MyGame19(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);
    // True when board b holds the same pattern as the target board.
    bool BalanceMain(int b) const;

    // Where the large picture's screen cell i (column or row) starts and how wide its cells are:
    // one and a half times the small board's, to the nearest pixel with halves to even.
    static int LargeCellStart(int cellPitch, int i, int origin);
    static int LargeCellSize(int cellSize);

    const BoardArray& Boards() const { return boards_; }
    BoardArray& MutableBoards() { return boards_; }  // for tests that set up a position
    int GridMax() const { return gridMax_; }
    int CellPitch() const { return cellPitch_; }
    int CellSize() const { return cellSize_; }
    int TargetBoard() const { return targetBoard_; }
    void SetTargetBoard(int b) { targetBoard_ = b; }  // for tests
    int HoverBoard() const { return hoverBoard_; }

private:
    void FlipUntilChanged(int b);

    BoardArray boards_{};
    int32_t gridMax_ = 2;
    int32_t cellPitch_ = 19;
    int32_t cellSize_ = 16;
    int32_t targetBoard_ = 0;
    int32_t hoverBoard_ = -1;
};

}  // namespace tessaly
