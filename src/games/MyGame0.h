#pragma once
// Find the pair: stage tiles scattered over the board, all different but one that is shown twice.
// The player selects a picture and then its twin; the right button cancels a selection.
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame0 final : public MiniGame {
public:
    struct Item {
        int Tile = 0;
        int X = 0, Y = 0;
        bool Visible = false;
    };

    explicit MyGame0(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Items 0..Last carry distinct tiles; item Count = Last + 1 is the twin of one of them.
    const std::vector<Item>& Items() const { return items_; }
    int Last() const { return last_; }
    int Count() const { return last_ + 1; }
    int Answer() const { return answer_; }
    int Selected() const { return selected_; }
    // Pictures the question wanted but found no free place for (0 on a board with room).
    int Unplaced() const { return unplaced_; }
    // The first item carrying the answer's tile: the twin's original.
    int Original() const;

private:
    bool InItem(const Item& item) const;
    bool Place(Item& item, int before);
    void Click(int button);

    std::vector<Item> items_;
    int last_ = -1;
    int answer_ = -1;
    int selected_ = -1;
    int unplaced_ = 0;
};

}  // namespace tessaly
