#pragma once
// Lightest item (game 14): two to five stage tiles with hidden weights stand on up to six seesaws,
// each carrying two of them and tipping towards the heavier. Exactly one item is lighter than all
// the others, and the seesaws shown are enough to find it; the player clicks it on any seesaw.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "play/Framework.h"

namespace tessaly {

class MyGame14 final : public MiniGame {
public:
    struct WeighItem {
        int32_t TileNo = 0;
        int32_t Weight = 0;  // 0 for the lightest, 1..6 for the others
    };
    struct Clue {
        int32_t LeftItem = 0;
        int32_t RightItem = 0;
    };
    static constexpr int kItemSlots = 6;
    static constexpr int kClueSlots = 6;
    static constexpr int kPlaces = 6 * kClueSlots;  // one layout for each number of seesaws
    using Items = std::array<WeighItem, kItemSlots>;
    using ClueTable = std::array<Clue, kClueSlots>;
    using Candidates = std::array<int, kItemSlots>;  // 1 while an item may still be the lightest
    using Places = std::array<int32_t, kPlaces>;

    // Seesaw geometry relative to its place (x, y): the plank band, and the 72 x 72 blocks whose top
    // edges move by the tilt s.
    static constexpr int kPlankW = 232, kPlankBand = 92;
    static constexpr int kBlock = 72, kLeftBlockX = 17, kRightBlockX = 147, kBlockTop = -47;
    static constexpr int kTilt = 12;
    // Rejection loops end after these many draws (the fallbacks below them never change a rule).
    static constexpr int kTileTries = 1000;
    static constexpr int kClueTries = 1000;
    static constexpr int kRounds = 1000;

    explicit MyGame14(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);

    // GameDate.cfg: the 36 ClueX, then the 36 ClueY, signed 32-bit each. Places the file does not
    // hold stay 0. True when the file held all 72.
    static bool ReadGameDate(const std::string& path, Places& clueX, Places& clueY);
    // The tilt of a seesaw: kTilt when its left item is heavier, -kTilt when the right one is, 0 level.
    static int TiltOf(const Items& items, const Clue& clue);
    // What clue k tells: a heavier item is not the lightest, then every level seesaw of clues 0..k
    // passes a ruled-out item on to its partner. The number of candidates left.
    static int NarrowCandidates(const Items& items, const ClueTable& clues, int k, Candidates& c);

    const Items& WeighItems() const { return weighItems_; }
    int ItemMax() const { return itemMax_; }  // -1: no question (the stage has too few tiles)
    const ClueTable& Clues() const { return clues_; }
    int ClueMax() const { return clueMax_; }  // -1: no seesaw
    const Places& ClueX() const { return clueX_; }
    const Places& ClueY() const { return clueY_; }
    int HoverTileNo() const { return hoverTileNo_; }
    // Where seesaw i of this question stands.
    std::pair<int, int> SeesawAt(int i) const;
    // The index of the item that weighs 0, -1 when there is none.
    int AnswerItem() const;

private:
    void DrawItems(int lastTile);
    void DrawClues(int level);
    void ShuffleClues();
    void UpdateHover();

    Items weighItems_{};
    int itemMax_ = -1;
    ClueTable clues_{};
    int clueMax_ = -1;
    Places clueX_{};
    Places clueY_{};
    int hoverTileNo_ = -1;
};

}  // namespace tessaly
