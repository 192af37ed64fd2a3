#pragma once
// Spot the difference: two boards of 4 x 5 cells hold the same stage tiles, but for one cell where
// the right board shows another picture. The player clicks that cell on either board.
#include <array>

#include "play/Framework.h"

namespace tessaly {

class MyGame3 final : public MiniGame {
public:
    struct Cell {
        int Tile = 0;
        int X = 0, Y = 0;
        bool Visible = false;
    };
    static constexpr int kColumns = 4, kRows = 5, kBoardCells = kColumns * kRows;
    // Board 0 is the left one.
    static constexpr int CellIndex(int board, int column, int row) {
        return board * kBoardCells + row * kColumns + column;
    }

    explicit MyGame3(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    const std::array<Cell, 2 * kBoardCells>& Cells() const { return cells_; }
    int PictureCount() const { return pictureCount_; }
    // The cell that differs; both -1 when the stage has no tiles to ask with.
    int DiffCol() const { return diffCol_; }
    int DiffRow() const { return diffRow_; }

private:
    bool InCell(const Cell& cell) const;
    void PickDifference(int lastTile);

    std::array<Cell, 2 * kBoardCells> cells_{};
    int pictureCount_ = 0;
    int diffCol_ = -1, diffRow_ = -1;
    int cellWidth_ = 0, cellHeight_ = 0;
};

}  // namespace tessaly
