#pragma once
// Spot the newcomer (game 9): stage tiles are shown one by one in a small window, one a second;
// after a two-step countdown they all come back in a grid of 3 x 4 cells together with one tile
// that was never shown, and the player clicks that newcomer. More tiles with more right answers
// and with the level.
#include <array>
#include <cstdint>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

class MyGame9 final : public MiniGame {
public:
    struct ItemSpot {
        int32_t TileNo = 0;
        int32_t X = 0;
        int32_t Y = 0;
    };
    static constexpr int kCells = 12;
    static constexpr int kHighestItemMax = kCells - 1;

    explicit MyGame9(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void EventCase(int& slot) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);
    // True when item i carries the tile of one of the items from .. i - 1.
    bool IsDuplicateTile(int from, int i) const;

    // Items 0 .. ItemMax - 1 are presented, item ItemMax is the newcomer; -1 when the stage has no
    // tiles at all (then the grid is empty and the question can only time out).
    int ItemMax() const { return itemMax_; }
    const std::array<ItemSpot, kCells>& ItemSpots() const { return items_; }
    const ItemSpot& Newcomer() const { return items_[itemMax_ < 0 ? 0 : itemMax_]; }
    int ShownTile() const { return shownTile_; }
    int CountdownRow() const { return countdownRow_; }
    bool AllShown() const { return allShown_; }
    // How many tiles the window has taken so far this question (the empty window at the end counts
    // as one more); the dots under the window show it.
    int Presented() const { return presented_; }
    // The state of presented tile b's dot: still to come, in the window now, or seen.
    enum class Dot { ToCome, Now, Seen };
    Dot DotOf(int b) const;
    // The centre of presented tile b's dot: a row centred under the window.
    std::pair<int, int> DotCentre(int b) const;
    // The centre of the newcomer: the click that answers right.
    std::pair<int, int> RightClick() const;
    // Cell p of the grid is centred on (467 + 70 (p mod 3), 218 + 70 (p \ 3)).
    static std::pair<int, int> CellCentre(int cell);

private:
    bool OverItem(const ItemSpot& item) const;
    bool WindowEmpty() const;

    std::array<ItemSpot, kCells> items_{};
    int itemMax_ = -1;
    int shownTile_ = 0;
    int countdownRow_ = 0;
    int presented_ = 0;
    bool allShown_ = false;
    bool questionTraced_ = false;
};

}  // namespace tessaly
