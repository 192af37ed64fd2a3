#pragma once
// Picture category (game 13): one picture of a 4 x 4 sheet is shown, and the player clicks the
// button of its group among four in a 2 x 2 block. The sheet's columns are the groups, so the right
// button is the picture's column. A fast reaction test: 2.5 seconds a picture, 0.6 less a level.
#include <cstdint>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

class MyGame13 final : public MiniGame {
public:
    static constexpr int kGroups = 4;    // the sheet's columns and the buttons
    static constexpr int kVersions = 4;  // the sheet's rows
    // Far more draws than a working generator ever needs to leave the last picture.
    static constexpr int kMaxDraws = 1000;

    explicit MyGame13(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);

    // The next picture (row, column): drawn anew while it is the last one (lastRow, lastCol), at
    // most `tries` times; should every draw repeat it, the column next to the last is taken.
    static std::pair<int, int> DrawPicture(Program& p, int lastRow, int lastCol, int tries = kMaxDraws);
    // The centre of button i, where a click answers for it.
    static std::pair<int, int> ButtonCentre(int i);

    int PictureRow() const { return pictureRow_; }
    int PictureCol() const { return pictureCol_; }
    int HoverButton() const { return hoverButton_; }

private:
    int32_t pictureRow_ = -1;
    int32_t pictureCol_ = -1;
    int32_t hoverButton_ = -1;
};

}  // namespace tessaly
