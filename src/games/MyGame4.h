#pragma once
// Picture count: a 5 x 4 board of stage-tile pictures of a few kinds; the player clicks how many
// pictures of the kind shown beside four numbers the board holds. Game 4 (alternative mode) keeps
// the board in view; game 5 shows it for five seconds under a countdown, hides it, counts down two
// more and only then asks, so the player answers from memory.
#include <array>
#include <utility>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame4 final : public MiniGame {
public:
    struct Cell {
        int Tile = -1;
        int X = 0, Y = 0;
        bool Visible = false;
    };
    static constexpr int kColumns = 5, kRows = 4, kCells = kColumns * kRows;
    using Board = std::array<Cell, kCells>;

    explicit MyGame4(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void EventCase(int& slot) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Cell index = column + 5 x row.
    const Board& Cells() const { return cells_; }
    int KindLast() const { return static_cast<int>(kind_.size()) - 1; }
    const std::vector<int>& Kind() const { return kind_; }
    const std::vector<int>& KindCount() const { return kindCount_; }
    int PictureCount() const { return pictureCount_; }
    int AskedKind() const { return askedKind_; }
    // Choice index = column x 2 + row.
    const std::array<int, 4>& Choice() const { return choice_; }
    int RightChoice() const;
    bool BoardShown() const { return boardShown_; }
    bool ChoicesShown() const { return choicesShown_; }
    int BigDigit() const { return bigDigit_; }
    int Countdown() const { return countdown_; }
    int Hover() const { return hover_; }

    // The centre of choice i: where a click answers with it.
    static std::pair<int, int> ChoiceCentre(int i);

private:
    void DrawChoices();
    void SelectFont(int height);
    void TraceOnceOpen();

    Board cells_{};
    std::vector<int> kind_;
    std::vector<int> kindCount_;
    int pictureCount_ = 0;
    int askedKind_ = 0;
    std::array<int, 4> choice_{};
    bool boardShown_ = false;
    bool choicesShown_ = false;
    int bigDigit_ = 0;
    int countdown_ = 0;
    int hover_ = -1;
    bool questionTraced_ = false;
};

}  // namespace tessaly
