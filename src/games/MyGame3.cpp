#include "games/MyGame3.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Program.h"
#include "play/RandomDraws.h"
#include "play/StageTiles.h"

namespace tessaly {

namespace {

// The board picture, composed into the scene background once.
constexpr int kBoardPicture = 100, kBoardMask = 101;
constexpr int kBoardPictureX = 10, kBoardPictureY = 70, kBoardPictureW = 708, kBoardPictureH = 436;
// Cell layout: both boards are centred on fixed points whatever the tile size, 6 pixels apart.
constexpr int kCellGap = 6;
constexpr int kSpanX = 672, kRightEdge = 696;
constexpr int kSpanY = 510, kTopOffset = 16;
// The stage's tile size as read from its settings; a damaged pack may claim any size, and the
// layout arithmetic stays in range with sides no larger than the game picture.
constexpr int kMaxSide = 720;
// Rejection loops end after these many draws. With at least one picture on the left board a
// visible cell turns up at once in practice; a stage of a single tile never yields a second one.
constexpr int kCellTries = 1000;
constexpr int kTileTries = 1000;

}  // namespace

bool MyGame3::InCell(const Cell& cell) const {
    return MouseInRect(p, cell.X, cell.X + cellWidth_, cell.Y, cell.Y + cellHeight_);
}

void MyGame3::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kBoardPicture, "bot0.bmp");
    LoadPackPicture(kBoardMask, "bot1.bmp");
    cellWidth_ = std::clamp(p.BoardX, 0, kMaxSide);
    cellHeight_ = std::clamp(p.BoardY, 0, kMaxSide);
    const int stepX = cellWidth_ + kCellGap, stepY = cellHeight_ + kCellGap;
    const int margin = (kSpanX - 8 * cellWidth_) / 4;
    const int top = (kSpanY - 5 * cellHeight_) / 2 + kTopOffset;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            Cell& left = cells_[CellIndex(0, column, row)];
            Cell& right = cells_[CellIndex(1, column, row)];
            left.X = margin + column * stepX;
            right.X = kRightEdge - 4 * cellWidth_ - margin + column * stepX;
            left.Y = right.Y = top + row * stepY;
        }
    }
    DrawOp(5, kBoardPictureX, kBoardPictureY, 0, 0, kBoardPictureH, kBoardPictureW, 3, kBoardPicture,
           kBoardMask, "32");
}

void MyGame3::RubricInit() {
    for (Cell& cell : cells_)
        cell.Visible = false;
    diffCol_ = diffRow_ = -1;
    // At least one picture even for a level outside 0..2, so that there is a cell to differ.
    pictureCount_ = std::clamp(CountCorrect(p) / 2 + 2 * p.PlayState.Level + 5, 1, kBoardCells);
    const int lastTile = LastStageTile(p);

    if (lastTile >= 0) {
        for (int e = 0; e < pictureCount_; ++e) {
            Cell& cell = cells_[CellIndex(0, e % kColumns, e / kColumns)];
            cell.Tile = lastTile - DrawBelow(p, lastTile + 1);
            cell.Visible = true;
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < kColumns; ++column) {
                for (int row = 0; row < kRows; ++row) {
                    const int otherColumn = (kColumns - 1) - DrawBelow(p, kColumns);
                    const int otherRow = (kRows - 1) - DrawBelow(p, kRows);
                    Cell& a = cells_[CellIndex(0, column, row)];
                    Cell& b = cells_[CellIndex(0, otherColumn, otherRow)];
                    SwapValues(a.Tile, b.Tile);
                    SwapValues(a.Visible, b.Visible);
                }
            }
        }
        for (int i = 0; i < kBoardCells; ++i) {
            cells_[kBoardCells + i].Tile = cells_[i].Tile;
            cells_[kBoardCells + i].Visible = cells_[i].Visible;
        }
        PickDifference(lastTile);
    }

    RubricInitTail(-1, 0);

    if (diffCol_ >= 0) {
        const Cell& cell = cells_[CellIndex(0, diffCol_, diffRow_)];
        TraceQuestion({{cell.X + cellWidth_ / 2, cell.Y + cellHeight_ / 2}});
    } else {
        TraceQuestion({});
    }
}

void MyGame3::PickDifference(int lastTile) {
    const bool found = DrawUntilFits(kCellTries, [&] {
        diffCol_ = (kColumns - 1) - DrawBelow(p, kColumns);
        diffRow_ = (kRows - 1) - DrawBelow(p, kRows);
        return cells_[CellIndex(0, diffCol_, diffRow_)].Visible;
    });
    if (!found) {
        const auto visible = std::find_if(cells_.begin(), cells_.begin() + kBoardCells,
                                          [](const Cell& cell) { return cell.Visible; });
        const int index = static_cast<int>(visible - cells_.begin());
        diffCol_ = index % kColumns;
        diffRow_ = index / kColumns;
    }
    const Cell& left = cells_[CellIndex(0, diffCol_, diffRow_)];
    Cell& right = cells_[CellIndex(1, diffCol_, diffRow_)];
    const bool differs = DrawUntilFits(kTileTries, [&] {
        right.Tile = lastTile - DrawBelow(p, lastTile + 1);
        return right.Tile != left.Tile;
    });
    if (differs) return;
    if (lastTile >= 1) {
        right.Tile = left.Tile == 0 ? 1 : 0;
    } else {
        // A stage of one tile has no second picture: the right board shows the cell empty, which
        // keeps the difference visible and the question answerable on the left board.
        right.Visible = false;
    }
}

void MyGame3::DrawRubric() {
    DrawRubricCommon();
    for (int board = 0; board < 2; ++board) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Cell& cell = cells_[CellIndex(board, column, row)];
                if (!cell.Visible) continue;
                DrawStageTile(p, cell.Tile, cell.X, cell.Y);
                if (InCell(cell)) DrawStageHighlight(p, kHoverOverlay, cell.Tile, cell.X, cell.Y);
            }
        }
    }
    // After a wrong answer or a time-out the two cells that differ flash until the next question.
    if (p.MarkState < 0 && p.FrameCount % 2 != 0 && diffCol_ >= 0) {
        for (int board = 0; board < 2; ++board) {
            const Cell& cell = cells_[CellIndex(board, diffCol_, diffRow_)];
            if (cell.Visible) DrawStageHighlight(p, kHoverOverlay, cell.Tile, cell.X, cell.Y);
        }
    }
    DrawRubricMark();
}

void MyGame3::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i < 2 * kBoardCells; ++i) {
        const Cell& cell = cells_[i];
        if (cell.Visible) AddKeyTarget(targets, i, cell.X, cell.X + cellWidth_, cell.Y, cell.Y + cellHeight_);
    }
}

void MyGame3::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1) return;
    for (int board = 0; board < 2; ++board) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Cell& cell = cells_[CellIndex(board, column, row)];
                if (!cell.Visible || !InCell(cell)) continue;
                BookAnswer(column == diffCol_ && row == diffRow_, p.GameFPS / 2);
                return;  // cells lie apart, so no other one holds the mouse
            }
        }
    }
}

}  // namespace tessaly
