/*
 * Builds and judges a weighing puzzle: items get distinct stage tiles and weights, one alone
 * weighs 0, and the seesaws give enough comparisons to single it out. RubricInit needs its order:
 * DrawItems, then DrawClues, which adds seesaws until NarrowCandidates leaves one item, then
 * ShuffleClues. Clues name items by index, and both tables count only up to itemMax_ and clueMax_,
 * where -1 means none. Drawing, hovering, key targets and the traced click each work out block
 * positions from SeesawAt and TiltOf, so a change to that geometry must reach all four.
 */
#include "games/MyGame14.h"

#include <algorithm>
#include <vector>

#include "core/Program.h"
#include "play/GameDataFile.h"
#include "play/RandomDraws.h"
#include "play/StageTiles.h"

namespace tessaly {

namespace {

// The playfield, composed into the scene background once.
constexpr int kField = 100, kFieldMask = 101, kFieldX = 10, kFieldY = 75, kFieldW = 700, kFieldH = 420;
// The plank's three bands (level, right end down, left end down), its mask, the block.
constexpr int kPlank = 102, kPlankMask = 103, kBlockPicture = 104;
constexpr int kLevelBand = 0, kRightDownBand = 92, kLeftDownBand = 184;
// Places from GameDate.cfg are kept within this far of the picture, so a damaged file puts a seesaw
// out of sight instead of overflowing the arithmetic.
constexpr int32_t kPlaceLimit = 4096;
// The stage's tile size as read from its settings; a damaged pack may claim any size.
constexpr int kMaxSide = 720;

}  // namespace

bool MyGame14::ReadGameDate(const std::string& path, Places& clueX, Places& clueY) {
    // Offsets: ClueX(i) at 4 i, ClueY(i) at 144 + 4 i; 288 bytes.
    GameDataFile file = GameDataFile::Open(path, CodePage::Cp1252);
    clueX.fill(0);
    clueY.fill(0);
    const bool whole = file.I32s(clueX) && file.I32s(clueY);
    for (Places* places : {&clueX, &clueY}) {
        for (int32_t& v : *places)
            v = std::clamp(v, -kPlaceLimit, kPlaceLimit);
    }
    return whole;
}

// Positive when the left item is heavier. Callers add it to the left block's y and subtract it
// from the right one's; y grows downwards, so the heavier side sinks.
int MyGame14::TiltOf(const Items& items, const Clue& clue) {
    const int32_t left = items[clue.LeftItem].Weight, right = items[clue.RightItem].Weight;
    if (left > right) return kTilt;
    if (right > left) return -kTilt;
    return 0;
}

// Takes in seesaw k and returns how many items may still be the lightest; c must already hold the
// outcome of the seesaws before k. With weights 0, 3, 3, seesaw 0-1 strikes out item 1, then a
// level seesaw 1-2 strikes out item 2 and leaves one.
int MyGame14::NarrowCandidates(const Items& items, const ClueTable& clues, int k, Candidates& c) {
    const Clue& clue = clues[k];
    const int32_t left = items[clue.LeftItem].Weight, right = items[clue.RightItem].Weight;
    if (right < left) c[clue.LeftItem] = 0;
    if (left < right) c[clue.RightItem] = 0;
    // Earlier level seesaws are gone through again because a strike made by seesaw k can pass
    // along them. This is a single pass, so a long chain may need the next call to finish; the
    // count can be too high meanwhile, never too low.
    for (int i = 0; i <= k; ++i) {
        const Clue& level = clues[i];
        if (items[level.LeftItem].Weight != items[level.RightItem].Weight) continue;
        if (c[level.LeftItem] == 0) c[level.RightItem] = 0;
        if (c[level.RightItem] == 0) c[level.LeftItem] = 0;
    }
    int sum = 0;
    for (int v : c)
        sum += v;
    return sum;
}

std::pair<int, int> MyGame14::SeesawAt(int i) const {
    // Each number of seesaws has its own run of six places: with three seesaws clueMax_ is 2, so
    // seesaw 1 takes place 13. The clamp keeps the index valid even while clueMax_ is -1.
    const int place = std::clamp(6 * clueMax_ + i, 0, kPlaces - 1);
    return {clueX_[place], clueY_[place]};
}

int MyGame14::AnswerItem() const {
    for (int d = 0; d <= itemMax_; ++d) {
        if (weighItems_[d].Weight == 0) return d;
    }
    return -1;
}

void MyGame14::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kPlank, "tp0.bmp");
    LoadPackPicture(kPlankMask, "tp1.bmp");
    LoadPackPicture(kBlockPicture, "bk.bmp");
    LoadPackPicture(kField, "bot0.bmp");
    LoadPackPicture(kFieldMask, "bot1.bmp");
    ReadGameDate(p.GameDir + "GameDate.cfg", clueX_, clueY_);
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldH, kFieldW, 3, kField, kFieldMask, "32");
    itemMax_ = clueMax_ = -1;
    hoverTileNo_ = -1;
}

void MyGame14::DrawItems(int lastTile) {
    auto duplicate = [&](int d) {
        for (int e = 0; e < d; ++e) {
            if (weighItems_[e].TileNo == weighItems_[d].TileNo) return true;
        }
        return false;
    };
    for (int d = 0; d <= itemMax_; ++d) {
        WeighItem& item = weighItems_[d];
        const bool drawn = DrawUntilFits(kTileTries, [&] {
            item.TileNo = lastTile - DrawBelow(p, lastTile + 1);
            // Drawn weights are 1 to 6, so the 0 set after the loop is unique. Other items may
            // share a weight, which gives level seesaws.
            item.Weight = 6 - DrawBelow(p, 6);
            return !duplicate(d);
        });
        if (!drawn) {
            item.TileNo = 0;  // ItemMax never exceeds the last tile, so an unused one exists
            while (duplicate(d))
                ++item.TileNo;
        }
    }
    weighItems_[0].Weight = 0;
    for (int d = 0; d <= itemMax_; ++d) {
        const int j = itemMax_ - DrawBelow(p, itemMax_ + 1);
        SwapValues(weighItems_[d].Weight, weighItems_[j].Weight);
    }
}

// Each round starts afresh and adds seesaws until one candidate is left. That candidate is the
// lightest item, since its weight equals no other and it is never struck out. It also stands on
// some seesaw, because the next lightest can be ruled out only through a comparison with it.
void MyGame14::DrawClues(int level) {
    const int n = itemMax_;
    // Looks only at the seesaws before k, so entries left from an abandoned round do not block a
    // pair. Sides do not matter.
    auto joined = [&](int k, int a, int b) {
        for (int i = 0; i < k; ++i) {
            const Clue& c = clues_[i];
            if ((c.LeftItem == a && c.RightItem == b) || (c.LeftItem == b && c.RightItem == a)) return true;
        }
        return false;
    };
    auto drawClue = [&](int k) {
        Clue& clue = clues_[k];
        const bool fresh = DrawUntilFits(kClueTries, [&] {
            clue.LeftItem = n - DrawBelow(p, n + 1);
            const bool differs = DrawUntilFits(kClueTries, [&] {
                clue.RightItem = n - DrawBelow(p, n + 1);
                return clue.RightItem != clue.LeftItem;
            });
            if (!differs) clue.RightItem = (clue.LeftItem + 1) % (n + 1);
            return !joined(k, clue.LeftItem, clue.RightItem);
        });
        if (fresh) return;
        // A pair is always left here: once every pair is on a seesaw, only the lightest remains.
        for (int a = 0; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                if (joined(k, a, b)) continue;
                clue = {a, b};
                return;
            }
        }
    };
    const int lastClue = std::min(level + 3, kClueSlots - 1);
    Candidates c{};
    const bool settled = DrawUntilFits(kRounds, [&] {
        c.fill(0);
        for (int i = 0; i <= n; ++i)
            c[i] = 1;
        for (int k = 0; k <= lastClue; ++k) {
            drawClue(k);
            // Set before the test, so a settled round ends with clueMax_ on the seesaw that
            // settled it.
            clueMax_ = k;
            if (NarrowCandidates(weighItems_, clues_, k, c) == 1) return true;
        }
        return false;
    });
    if (settled) return;
    // The lightest against every other item rules them all out, within the seesaws a level allows.
    const int answer = AnswerItem();
    // clueMax_ serves as the write index: with answer 1 and n 3 the table becomes 1-0, 1-2, 1-3
    // and clueMax_ ends at 2.
    clueMax_ = -1;
    for (int d = 0; d <= n; ++d) {
        if (d != answer) clues_[++clueMax_] = {answer, d};
    }
}

// A settled round leaves the deciding seesaw last, so without this its place would give it away.
// Both sides move under the same h, which keeps each comparison intact.
void MyGame14::ShuffleClues() {
    for (int d = 0; d <= clueMax_; ++d) {
        const int h = clueMax_ - DrawBelow(p, clueMax_ + 1);
        SwapValues(clues_[h].LeftItem, clues_[d].LeftItem);
        SwapValues(clues_[h].RightItem, clues_[d].RightItem);
    }
}

void MyGame14::RubricInit() {
    // itemMax_ is the last index, not a count: level 0 asks for 2 or 3 items, level 2 for 4 or 5.
    const int level = std::clamp(p.PlayState.Level, 0, 2);
    itemMax_ = clueMax_ = -1;
    // A stage with fewer tiles than items gives fewer items; one with a single tile none, since no
    // seesaw can carry two different ones.
    const int items = std::min(level + 2 - DrawBelow(p, 2), LastStageTile(p));
    if (items >= 1) {
        itemMax_ = items;
        DrawItems(LastStageTile(p));
        DrawClues(level);
        ShuffleClues();
    }
    RubricInitTail(-1, 0);
    // The seesaws changed under a mouse that has not moved: what it points at now is what a click
    // answers with.
    UpdateHover();

    std::pair<int, int> click{-1, -1};
    const int answer = AnswerItem();
    // Aims at the middle of the lightest item's block on the first seesaw that carries it. With
    // that item on the left, s is -kTilt and its block is raised.
    for (int i = 0; i <= clueMax_ && answer >= 0; ++i) {
        const Clue& clue = clues_[i];
        if (clue.LeftItem != answer && clue.RightItem != answer) continue;
        const auto [x, y] = SeesawAt(i);
        const int s = TiltOf(weighItems_, clue);
        if (clue.LeftItem == answer) {
            click = {x + kLeftBlockX + kBlock / 2, y + kBlockTop + s + kBlock / 2};
        } else {
            click = {x + kRightBlockX + kBlock / 2, y + kBlockTop - s + kBlock / 2};
        }
        break;
    }
    if (click.first >= 0) {
        TraceQuestion({click});
    } else {
        TraceQuestion({});
    }
}

void MyGame14::DrawRubric() {
    DrawRubricCommon();
    const int offX = (kBlock - std::clamp(p.BoardX, 0, kMaxSide)) / 2;
    const int offY = (kBlock - std::clamp(p.BoardY, 0, kMaxSide)) / 2;
    for (int i = 0; i <= clueMax_; ++i) {
        const Clue& clue = clues_[i];
        const auto [x, y] = SeesawAt(i);
        const int s = TiltOf(weighItems_, clue);
        const int band = s > 0 ? kLeftDownBand : s < 0 ? kRightDownBand : kLevelBand;
        DrawOp(5, x, y - band, band, 0, band + kPlankBand, kPlankW, 0, kPlank, kPlankMask, "32");
        const int lx = x + kLeftBlockX, ly = y + kBlockTop + s;
        const int rx = x + kRightBlockX, ry = y + kBlockTop - s;
        DrawOp(1, lx, ly, 0, 0, kBlock, kBlock, 0, kBlockPicture, 0);
        DrawOp(1, rx, ry, 0, 0, kBlock, kBlock, 0, kBlockPicture, 0);
        const int leftTile = weighItems_[clue.LeftItem].TileNo,
                  rightTile = weighItems_[clue.RightItem].TileNo;
        DrawStageTile(p, leftTile, lx + offX, ly + offY);
        DrawStageTile(p, rightTile, rx + offX, ry + offY);
        // Compared by tile number, so a hovered item lights up on every seesaw that carries it. A
        // seesaw's two items differ, so at most one side matches.
        if (hoverTileNo_ == leftTile) {
            DrawStageHighlight(p, kHoverOverlay, leftTile, lx + offX, ly + offY);
        } else if (hoverTileNo_ == rightTile) {
            DrawStageHighlight(p, kHoverOverlay, rightTile, rx + offX, ry + offY);
        }
    }
    DrawRubricMark();
}

// The loop does not stop at a hit: should blocks overlap, the later seesaw wins, which is also the
// one drawn on top.
void MyGame14::UpdateHover() {
    p.CursorWanted = 0;
    hoverTileNo_ = -1;
    for (int i = 0; i <= clueMax_; ++i) {
        const Clue& clue = clues_[i];
        const auto [x, y] = SeesawAt(i);
        const int s = TiltOf(weighItems_, clue);
        const int lx = x + kLeftBlockX, ly = y + kBlockTop + s;
        const int rx = x + kRightBlockX, ry = y + kBlockTop - s;
        if (MouseInRect(p, lx, lx + kBlock, ly, ly + kBlock)) {
            hoverTileNo_ = weighItems_[clue.LeftItem].TileNo;
            p.CursorWanted = 1;
        } else if (MouseInRect(p, rx, rx + kBlock, ry, ry + kBlock)) {
            hoverTileNo_ = weighItems_[clue.RightItem].TileNo;
            p.CursorWanted = 1;
        }
    }
}

void MyGame14::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState == 2) UpdateHover();
}

void MyGame14::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i <= clueMax_; ++i) {
        const auto [x, y] = SeesawAt(i);
        const int s = TiltOf(weighItems_, clues_[i]);
        const int lx = x + kLeftBlockX, ly = y + kBlockTop + s;
        const int rx = x + kRightBlockX, ry = y + kBlockTop - s;
        // Left blocks get even numbers and right ones odd: seesaw 2 offers targets 4 and 5.
        AddKeyTarget(targets, 2 * i, lx, lx + kBlock, ly, ly + kBlock);
        AddKeyTarget(targets, 2 * i + 1, rx, rx + kBlock, ry, ry + kBlock);
    }
}

void MyGame14::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame14::CheckAnswer(int button) {
    if (button != 1 || hoverTileNo_ < 0) return;
    for (int d = 0; d <= itemMax_; ++d) {
        if (weighItems_[d].TileNo != hoverTileNo_) continue;
        // Half a second: the result lands before the next question one second on.
        BookAnswer(weighItems_[d].Weight == 0, p.GameFPS / 2);
        return;
    }
}

}  // namespace tessaly
