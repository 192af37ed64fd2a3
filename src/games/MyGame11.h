#pragma once
// Number order memory (game 11): after a two-step countdown, 4 to 12 tiles show distinct numbers
// for three seconds, then turn face down; the player uncovers them in rising order. One more tile
// follows a right answer, one fewer a wrong one.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame11 final : public MiniGame {
public:
    struct NumberTile {
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Value = 0;
        bool Covered = false;
    };
    static constexpr int kTileSize = 112;
    static constexpr int kMaxTiles = 12;
    // GameDate.cfg: nine layouts (4 to 12 tiles) of twelve places each.
    static constexpr int kLayoutEntries = 108;
    using Layout = std::array<int32_t, kLayoutEntries>;

    explicit MyGame11(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void EventCase(int& slot) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    bool AllUncovered() const;
    bool AllCovered() const;
    bool SmallerCovered(int i) const;
    void CheckAnswer(int button);

    // Reads the 108 places of LayoutX, then the 108 of LayoutY. Places the file does not hold stay
    // 0; every place is kept within 16 bits so that no tile arithmetic can overflow. True when the
    // file held all of them.
    static bool ReadGameDate(const std::string& path, Layout& layoutX, Layout& layoutY);
    // The centres of the tiles in play, smallest number first: the clicks that answer right.
    std::vector<std::pair<int, int>> RightClicks() const;

    const std::array<NumberTile, kMaxTiles>& NumberTiles() const { return tiles_; }
    int TileMax() const { return tileMax_; }
    int HoverTile() const { return hoverTile_; }
    int CountdownRow() const { return countdownRow_; }
    const Layout& LayoutX() const { return layoutX_; }
    const Layout& LayoutY() const { return layoutY_; }

private:
    std::array<NumberTile, kMaxTiles> tiles_{};
    int tileMax_ = 3;
    int hoverTile_ = -1;
    int countdownRow_ = 0;
    bool questionTraced_ = false;
    Layout layoutX_{};
    Layout layoutY_{};
};

}  // namespace tessaly
