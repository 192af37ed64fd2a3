#include "games/MyGame1.h"

#include <algorithm>

#include "core/Program.h"
#include "play/RandomDraws.h"
#include "play/StageTiles.h"

namespace tessaly {

namespace {

// The grid is centred on a 672 x 510 field, 6 pixels between cells, 16 below the header.
constexpr int kFieldWidth = 672, kFieldHeight = 510, kGap = 6, kDropY = 16;
// Rejection loops end after these many draws. A kind draw that never finds a fresh tile takes the
// lowest unused one; a fill that keeps tying hands one picture of a tied kind to the first one.
constexpr int kKindTries = 10000;
constexpr int kFillTries = 1000;
// The stage loader cuts no tiles wider or taller than the screen; a damaged pack may still name
// such a size, and the grid arithmetic stays far from overflow below it.
constexpr int kMaxTileSide = 720;
// The board picture, 604 x 398 at (56, 86).
constexpr int kBoardLeft = 56, kBoardTop = 86, kBoardWidth = 604, kBoardHeight = 398;

}  // namespace

bool MyGame1::InCell(const Cell& cell) const {
    return MouseInRect(p, cell.X, cell.X + p.BoardX, cell.Y, cell.Y + p.BoardY);
}

void MyGame1::GameInit() {
    GameInitPrologue();
    // The board the grid lies on, composed into the scene background once: its panel holds the
    // grid of any stage, centred like it.
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    DrawOp(5, kBoardLeft, kBoardTop, 0, 0, kBoardHeight, kBoardWidth, 3, 100, 101, "32");
    // A stage with fewer tiles than kinds cannot give every kind a picture of its own: it plays
    // with one kind per tile.
    kindLast_ = std::min(p.PlayState.Level + 3, LastStageTile(p));
    const bool sized = p.BoardX > 0 && p.BoardX <= kMaxTileSide && p.BoardY > 0 && p.BoardY <= kMaxTileSide;
    if (!sized) kindLast_ = -1;
    kind_.assign(std::max(kindLast_ + 1, 0), 0);
    kindCount_.assign(kind_.size(), 0);
    if (!sized) return;
    const int left = (kFieldWidth - kColumns * p.BoardX) / 2;
    const int top = (kFieldHeight - kRows * p.BoardY) / 2 + kDropY;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            Cell& cell = cells_[CellIndex(column, row)];
            cell.X = left + column * (p.BoardX + kGap);
            cell.Y = top + row * (p.BoardY + kGap);
        }
    }
}

void MyGame1::DrawKinds() {
    const int lastTile = LastStageTile(p);
    for (int k = 0; k <= kindLast_; ++k) {
        auto fresh = [&] {
            return std::find(kind_.begin(), kind_.begin() + k, kind_[k]) == kind_.begin() + k;
        };
        const bool drawn = DrawUntilFits(kKindTries, [&] {
            kind_[k] = lastTile - DrawBelow(p, lastTile + 1);
            return fresh();
        });
        if (!drawn) {
            kind_[k] = 0;  // KindLast never exceeds the last tile, so an unused one exists
            while (!fresh())
                ++kind_[k];
        }
    }
}

void MyGame1::Fill() {
    int target = 0;
    auto leadIsClear = [&] {
        const auto top = std::max_element(kindCount_.begin(), kindCount_.end());
        target = static_cast<int>(top - kindCount_.begin());
        return std::count(kindCount_.begin(), kindCount_.end(), *top) == 1;
    };
    const bool clear = DrawUntilFits(kFillTries, [&] {
        std::fill(kindCount_.begin(), kindCount_.end(), 0);
        for (int e = 0; e < pictures_; ++e) {
            const int k = kindLast_ - DrawBelow(p, kindLast_ + 1);
            cells_[e].Tile = kind_[k];
            cells_[e].Visible = true;
            ++kindCount_[k];
        }
        return leadIsClear();
    });
    if (!clear) {
        const int tied = static_cast<int>(
            std::find(kindCount_.begin() + target + 1, kindCount_.end(), kindCount_[target]) -
            kindCount_.begin());
        for (int e = 0; e < pictures_; ++e) {
            if (cells_[e].Tile != kind_[tied]) continue;
            cells_[e].Tile = kind_[target];
            --kindCount_[tied];
            ++kindCount_[target];
            break;
        }
    }
    answer_ = kind_[target];
}

void MyGame1::Shuffle() {
    for (int pass = 0; pass < 2; ++pass) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const int c = kColumns - 1 - DrawBelow(p, kColumns);
                const int r = kRows - 1 - DrawBelow(p, kRows);
                Cell& a = cells_[CellIndex(column, row)];
                Cell& b = cells_[CellIndex(c, r)];
                SwapValues(a.Tile, b.Tile);
                SwapValues(a.Visible, b.Visible);
            }
        }
    }
}

void MyGame1::RubricInit() {
    for (Cell& cell : cells_)
        cell.Visible = false;
    answer_ = -1;
    pictures_ = 0;
    if (kindLast_ >= 0) {
        DrawKinds();
        pictures_ = std::min(CountCorrect(p) / 2 + 2 * kindLast_ + 2 * p.PlayState.Level + 4, kCellCount);
        Fill();
        Shuffle();
    }
    RubricInitTail(-1, 0);

    const Cell* right = nullptr;
    for (const Cell& cell : cells_) {
        if (cell.Visible && cell.Tile == answer_) {
            right = &cell;
            break;
        }
    }
    if (right) {
        TraceQuestion({{right->X + p.BoardX / 2, right->Y + p.BoardY / 2}});
    } else {
        TraceQuestion({});
    }
}

void MyGame1::DrawRubric() {
    DrawRubricCommon();
    int hovered = -1;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = cells_[CellIndex(column, row)];
            if (!cell.Visible) continue;
            DrawStageTile(p, cell.Tile, cell.X, cell.Y);
            if (InCell(cell)) hovered = cell.Tile;
        }
    }
    if (hovered >= 0) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Cell& cell = cells_[CellIndex(column, row)];
                if (cell.Visible && cell.Tile == hovered)
                    DrawStageHighlight(p, kHoverOverlay, cell.Tile, cell.X, cell.Y);
            }
        }
    }
    DrawRubricMark();
}

void MyGame1::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& cell = cells_[i];
        if (cell.Visible) AddKeyTarget(targets, i, cell.X, cell.X + p.BoardX, cell.Y, cell.Y + p.BoardY);
    }
}

void MyGame1::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1) return;
    for (const Cell& cell : cells_) {
        if (!cell.Visible || !InCell(cell)) continue;
        // Half a second: the result lands before the next question one second on.
        BookAnswer(cell.Tile == answer_, p.GameFPS / 2);
        return;  // cells never overlap, so no other one holds the mouse
    }
}

}  // namespace tessaly
