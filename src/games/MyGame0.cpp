#include "games/MyGame0.h"

#include <algorithm>
#include <string>

#include "core/Program.h"
#include "play/RandomDraws.h"
#include "play/StageTiles.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The board: X from 17 to 704 - BoardX, Y from 81 to 492 - BoardY.
constexpr int kBoardRight = 704, kBoardSpanX = 688, kLeftMargin = 17;
constexpr int kBoardBottom = 492, kBoardSpanY = 412, kTopMargin = 81;
// The board picture, 710 x 439 at (7, 69).
constexpr int kBoardLeft = 7, kBoardTop = 69, kBoardWidth = 710, kBoardHeight = 439;
// Rejection loops end after these many draws: a stage whose tiles leave too little room builds
// the question with the pictures placed so far instead of stalling the frame.
constexpr int kPlacementTries = 4000;
constexpr int kTileTries = 10000;
constexpr int kSelectSound = 1, kCancelSound = 0;

}  // namespace

int MyGame0::Original() const {
    for (int i = 0; i <= last_ && i < static_cast<int>(items_.size()); ++i) {
        if (items_[i].Tile == answer_) return i;
    }
    return -1;
}

bool MyGame0::InItem(const Item& item) const {
    return MouseInRect(p, item.X, item.X + p.BoardX, item.Y, item.Y + p.BoardY);
}

// Draws places until one overlaps none of items 0 .. before - 1 (strictly apart on some axis).
bool MyGame0::Place(Item& item, int before) {
    const int spanX = kBoardSpanX - p.BoardX, spanY = kBoardSpanY - p.BoardY;
    return DrawUntilFits(kPlacementTries, [&] {
        // A tile wider or taller than the board keeps the margins and sticks out right or below.
        item.X = spanX > 0 ? kBoardRight - p.BoardX - DrawBelow(p, spanX) : kLeftMargin;
        item.Y = spanY > 0 ? kBoardBottom - p.BoardY - DrawBelow(p, spanY) : kTopMargin;
        for (int i = 0; i < before; ++i) {
            const Item& o = items_[i];
            const bool apart = o.X + p.BoardX < item.X || item.X < o.X - p.BoardX ||
                               item.Y < o.Y - p.BoardY || o.Y + p.BoardY < item.Y;
            if (!apart) return false;
        }
        return true;
    });
}

void MyGame0::GameInit() {
    GameInitPrologue();
    if (p.PlayState.Level > 1) p.PlayState.TimeLimit -= 1000;
    // The board the pictures lie on, composed into the scene background once: its panel holds
    // every place a picture can take.
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    DrawOp(5, kBoardLeft, kBoardTop, 0, 0, kBoardHeight, kBoardWidth, 3, 100, 101, "32");
}

void MyGame0::RubricInit() {
    selected_ = -1;
    unplaced_ = 0;
    items_.clear();
    answer_ = -1;
    const int lastTile = LastStageTile(p);
    last_ = std::min(CountCorrect(p) / 2 + p.PlayState.Level * 2 + 3, lastTile);

    if (last_ >= 0) {
        items_.assign(last_ + 2, Item{});
        int e = 0;
        for (; e <= last_; ++e) {
            Item& item = items_[e];
            auto fresh = [&] {
                return std::none_of(items_.begin(), items_.begin() + e,
                                    [&](const Item& o) { return o.Tile == item.Tile; });
            };
            const bool drawn = DrawUntilFits(kTileTries, [&] {
                item.Tile = lastTile - DrawBelow(p, lastTile + 1);
                return fresh();
            });
            if (!drawn) {
                item.Tile = 0;  // the lowest unused one; Last never exceeds the last tile, so there is one
                while (!fresh())
                    ++item.Tile;
            }
            item.Visible = true;
            if (!Place(item, e)) break;
        }
        if (e <= last_) {
            unplaced_ = last_ - e + 1;
            last_ = e - 1;
            items_.resize(last_ + 2);
        }
    }

    if (last_ >= 0) {
        const int source = last_ - DrawBelow(p, last_ + 1);
        Item& twin = items_[last_ + 1];
        twin.Tile = items_[source].Tile;
        twin.Visible = true;
        answer_ = twin.Tile;
        if (!Place(twin, last_ + 1)) {
            unplaced_ += 1;
            if (last_ >= 1) {
                // The twin takes the place of a distinct picture other than its original.
                const int drop = source == last_ ? last_ - 1 : last_;
                Item moved = twin;
                moved.X = items_[drop].X;
                moved.Y = items_[drop].Y;
                items_.erase(items_.begin() + drop);
                items_.back() = moved;
                last_ -= 1;
            } else {
                twin.Visible = false;  // no room for a second picture: this question cannot be solved
            }
        }
    }
    if (unplaced_ > 0) p.TraceLine("unplaced", std::to_string(unplaced_));

    RubricInitTail(-1, 0);
    selected_ = -1;

    const int original = Original();
    if (original >= 0 && items_[last_ + 1].Visible) {
        TraceQuestion({{items_[original].X + p.BoardX / 2, items_[original].Y + p.BoardY / 2},
                       {items_[last_ + 1].X + p.BoardX / 2, items_[last_ + 1].Y + p.BoardY / 2}});
    } else {
        TraceQuestion({});
    }
}

void MyGame0::DrawRubric() {
    DrawRubricCommon();
    const bool hintFrame = p.FrameCount % 2 == 0 && p.MarkState < 0;
    for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
        const Item& item = items_[k];
        if (!item.Visible) continue;
        DrawStageTile(p, item.Tile, item.X, item.Y);
        if (k == selected_) {
            DrawStageHighlight(p, kSelectionOverlay, item.Tile, item.X, item.Y);
        } else if (InItem(item) || (hintFrame && item.Tile == answer_)) {
            DrawStageHighlight(p, kHoverOverlay, item.Tile, item.X, item.Y);
        }
    }
    DrawRubricMark();
}

void MyGame0::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = std::any_of(items_.begin(), items_.end(),
                                 [&](const Item& item) { return item.Visible && InItem(item); })
                         ? 1
                         : 0;
}

void MyGame0::OfferKeyTargets(KeyTargets& targets) const {
    for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
        const Item& item = items_[k];
        if (item.Visible) AddKeyTarget(targets, k, item.X, item.X + p.BoardX, item.Y, item.Y + p.BoardY);
    }
}

void MyGame0::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen) return;
    Click(button);
}

void MyGame0::Click(int button) {
    if (button == 2) {
        if (selected_ < 0) return;
        AddEvent(p, 4, kCancelSound, "", 0);
        selected_ = -1;
        return;
    }
    if (button != 1) return;
    for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
        Item& item = items_[k];
        if (!item.Visible || !InItem(item)) continue;
        if (selected_ < 0) {
            AddEvent(p, 4, kSelectSound, "", 0);
            selected_ = k;
        } else if (selected_ != k) {
            Item& first = items_[selected_];
            const bool right = first.Tile == item.Tile;
            if (right) {
                first.Visible = false;
                item.Visible = false;
            }
            BookAnswer(right, p.GameFPS / 2);
            selected_ = -1;
        }
        return;  // the pictures never overlap, so no other one holds the mouse
    }
}

}  // namespace tessaly
