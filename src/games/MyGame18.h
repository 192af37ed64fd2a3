#pragma once
// Odd one out (game 18): four framed cards in a 2 x 2 grid, each a picture cut from a sheet of six
// kinds (columns) by ten pictures (rows). Three show different pictures of one kind, the fourth a
// picture of another kind; the player clicks that one. Level 0 takes its pictures from the first
// sheet, level 1 from the second, level 2 from either, card by card.
#include <array>
#include <cstdint>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

class MyGame18 final : public MiniGame {
public:
    struct Card {
        int32_t Picture = 0;   // row 0..9 of the sheet
        int32_t CardKind = 0;  // column 0..5 of the sheet
        int32_t SheetNo = 0;   // 0 pic0.bmp, 1 pic1.bmp
    };
    static constexpr int kKinds = 6;
    static constexpr int kPictures = 10;
    static constexpr int kCards = 4;
    // Every draw below repeats with a chance of at most 2 in 10 (a picture row) or 1 in 6 (a kind):
    // this many tries never run out except with a generator that is stuck.
    static constexpr int kMaxDraws = 1000;

    struct Rect {
        int Left, Right, Top, Bottom;
    };
    // Card c's frame: column c \ 2, row c mod 2; the click and hover rectangle and the veil's place.
    static Rect CardRect(int c);
    static std::pair<int, int> CardCentre(int c);

    explicit MyGame18(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);
    // The question of RubricInit's steps 1 to 4 for a level, from the process's generator.
    static std::array<Card, kCards> DrawCards(Program& p, int level, int& oddKind, int tries = kMaxDraws);
    // The card the player must click (the one of the odd kind), -1 when none is.
    int OddCard() const;

    const std::array<Card, kCards>& Cards() const { return cards_; }
    int OddKind() const { return oddKind_; }
    int HoverCard() const { return hoverCard_; }

private:
    std::array<Card, kCards> cards_{};
    int oddKind_ = 0;
    int hoverCard_ = -1;
};

}  // namespace tessaly
