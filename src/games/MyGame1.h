#pragma once
// Most frequent picture: a grid of up to 8 x 5 stage tiles holds a few kinds of picture, one of
// them strictly more often than any other. The player clicks a picture of that kind; pointing at
// a picture lights every picture of its kind.
#include <array>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame1 final : public MiniGame {
public:
    static constexpr int kColumns = 8, kRows = 5, kCellCount = kColumns * kRows;

    struct Cell {
        int Tile = 0;
        int X = 0, Y = 0;
        bool Visible = false;
    };

    explicit MyGame1(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    static constexpr int CellIndex(int column, int row) { return column + kColumns * row; }

    // Cell index = column + 8 x row; positions are fixed for the game.
    const std::array<Cell, kCellCount>& Cells() const { return cells_; }
    // Kinds are 0..KindLast: Level + 3, fewer on a stage with fewer tiles, -1 on one with none.
    int KindLast() const { return kindLast_; }
    const std::vector<int>& Kind() const { return kind_; }
    const std::vector<int>& KindCount() const { return kindCount_; }
    // The stage tile of the most frequent kind (-1 when the grid is empty).
    int Answer() const { return answer_; }
    // How many pictures the current question shows.
    int Pictures() const { return pictures_; }

private:
    bool InCell(const Cell& cell) const;
    void DrawKinds();
    void Fill();
    void Shuffle();

    std::array<Cell, kCellCount> cells_{};
    int kindLast_ = -1;
    std::vector<int> kind_;
    std::vector<int> kindCount_;
    int answer_ = -1;
    int pictures_ = 0;
};

}  // namespace tessaly
