#include "games/MyGame9.h"

#include <algorithm>
#include <numeric>

#include "core/Program.h"
#include "play/QuestionClock.h"
#include "play/RandomDraws.h"
#include "play/SmallCountdown.h"
#include "play/StageTiles.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The game's own events.
constexpr int kInputEvent = 50;      // InputOpen := value <> 0
constexpr int kClockEvent = 52;      // the question's clock starts
constexpr int kCountdownEvent = 53;  // CountdownRow := value
constexpr int kGridEvent = 55;       // AllShown := value <> 0
constexpr int kWindowEvent = 57;     // ShownTile := value

// The playfield picture, composed into the scene background once.
constexpr int kFieldX = 86, kFieldY = 62, kFieldWidth = 636, kFieldHeight = 444;
// The presentation window: a tile centred in the 70 x 70 box at (149, 236).
constexpr int kWindowX = 149, kWindowY = 236, kBox = 70;
// The grid: cells 70 apart, the first centred on (467, 218).
constexpr int kGridX = 467, kGridY = 218, kGridColumns = 3;
// The countdown square over the grid: a light copy, and the dark one two pixels up and left of it.
constexpr int kGlowX = 456, kGlowY = 234, kSquareX = 454, kSquareY = 232;
constexpr int kTickSound = 17;
// The progress dots: one for each presented tile, in a row centred under the window, 20 apart or
// closer when there are many, so that eleven still fit the 132 pixels of the card's groove; the dot
// strip holds three 16 x 16 frames (to come, now, seen).
constexpr int kDots = 102, kDotsMask = 103, kDotSize = 16, kDotStep = 20, kDotsRow = 132, kDotsX = 184,
              kDotsY = 350;
// A distinct tile is drawn until one fits; after this many draws the lowest unused one is taken,
// so that no run of bad luck can stall the frame.
constexpr int kTileTries = 10000;

}  // namespace

std::pair<int, int> MyGame9::CellCentre(int cell) {
    return {kGridX + kBox * (cell % kGridColumns), kGridY + kBox * (cell / kGridColumns)};
}

bool MyGame9::IsDuplicateTile(int from, int i) const {
    for (int j = std::max(from, 0); j < i && j < kCells; ++j) {
        if (items_[j].TileNo == items_[i].TileNo) return true;
    }
    return false;
}

bool MyGame9::OverItem(const ItemSpot& item) const {
    return MouseInRect(p, item.X, item.X + p.BoardX, item.Y, item.Y + p.BoardY);
}

bool MyGame9::WindowEmpty() const {
    return itemMax_ < 0 || shownTile_ == items_[itemMax_].TileNo;
}

MyGame9::Dot MyGame9::DotOf(int b) const {
    if (b < presented_ - 1 || presented_ > itemMax_) return Dot::Seen;
    return b == presented_ - 1 ? Dot::Now : Dot::ToCome;
}

std::pair<int, int> MyGame9::DotCentre(int b) const {
    const int step = itemMax_ > 1 ? std::min(kDotStep, kDotsRow / (itemMax_ - 1)) : 0;
    return {kDotsX + step * b - step * (itemMax_ - 1) / 2, kDotsY};
}

std::pair<int, int> MyGame9::RightClick() const {
    const ItemSpot& n = Newcomer();
    return {n.X + p.BoardX / 2, n.Y + p.BoardY / 2};
}

void MyGame9::GameInit() {
    GameInitPrologue();
    if (p.PlayState.Level > 1) p.PlayState.TimeLimit -= 1000;
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(kDots, "dot0.bmp");
    LoadPackPicture(kDotsMask, "dot1.bmp");
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldHeight, kFieldWidth, 3, 100, 101, "32");
    countdownRow_ = 0;
}

void MyGame9::RubricInit() {
    questionTraced_ = false;
    const int f = p.GameFPS;
    const int lastTile = LastStageTile(p);
    // A stage with fewer distinct tiles than the question wants gets fewer presented tiles, so the
    // newcomer is always one never shown.
    itemMax_ = std::min({CountCorrect(p) / 3 + 2 * p.PlayState.Level + 2, kHighestItemMax, lastTile});
    const int n = itemMax_;

    std::array<int, kCells> cells{};
    std::iota(cells.begin(), cells.end(), 0);
    for (int b = kCells - 1; b >= 0; --b) {
        const int c = kCells - 1 - Int(p.Rnd() * kCells);
        SwapValues(cells[b], cells[c]);
    }

    for (int b = 0; b <= n; ++b) {
        ItemSpot& item = items_[b];
        const bool drawn = DrawUntilFits(kTileTries, [&] {
            item.TileNo = lastTile - Int(p.Rnd() * (lastTile + 1));
            return !IsDuplicateTile(0, b);
        });
        if (!drawn) {
            item.TileNo = 0;  // ItemMax never exceeds the last tile, so an unused one exists
            while (IsDuplicateTile(0, b))
                ++item.TileNo;
        }
        const auto [cx, cy] = CellCentre(cells[b]);
        item.X = cx - p.BoardX / 2;
        item.Y = cy - p.BoardY / 2;
        AddEvent(p, kWindowEvent, item.TileNo, "", f * (b + 1) - f / 2);
    }
    shownTile_ = n >= 0 ? items_[n].TileNo : -1;
    presented_ = 0;
    allShown_ = false;

    const int w = SmallCountdownWidth(p);
    AddEvent(p, kCountdownEvent, w + 1, "", f * (n + 1));
    AddEvent(p, 4, kTickSound, "", f * (n + 1));
    AddEvent(p, kCountdownEvent, 1, "", f * (n + 2));
    AddEvent(p, 4, kTickSound, "", f * (n + 2));
    AddEvent(p, kCountdownEvent, 0, "", f * (n + 3) - 1);
    // Added in this order they take rising slots, so the clock never starts after input opens:
    // an open question on a clock still counting from RubricInit would time out at once.
    AddEvent(p, kInputEvent, -1, "", f * (n + 3));
    AddEvent(p, kGridEvent, -1, "", f * (n + 3));
    AddEvent(p, kClockEvent, 0, "", f * (n + 3));

    // The time display shows the full limit while the tiles are presented.
    StartQuestionClock(p);
    // The last answer closed input already; only event 50 opens it.
    p.InputOpen = false;
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

void MyGame9::DrawRubric() {
    DrawRubricCommon();
    if (!WindowEmpty()) {
        DrawStageTile(p, shownTile_, (kBox - p.BoardX) / 2 + kWindowX, (kBox - p.BoardY) / 2 + kWindowY);
    }
    for (int b = 0; b < itemMax_; ++b) {
        const auto [x, y] = DotCentre(b);
        const int top = kDotSize * static_cast<int>(DotOf(b));
        DrawOp(5, x - kDotSize / 2, y - kDotSize / 2 - top, top, 0, top + kDotSize, kDotSize, 0, kDots,
               kDotsMask, "32");
    }
    if (countdownRow_ != 0) {
        DrawSmallCountdown(p, countdownRow_, kGlowX, kGlowY, 1, 216);
        DrawSmallCountdown(p, countdownRow_, kSquareX, kSquareY, 2, 255);
    }
    if (allShown_) {
        const bool blink = p.MarkState < 0 && p.FrameCount % 2 == 0;
        for (int i = 0; i <= itemMax_; ++i) {
            const ItemSpot& item = items_[i];
            DrawStageTile(p, item.TileNo, item.X, item.Y);
            if (OverItem(item) || (blink && i == itemMax_)) {
                DrawStageHighlight(p, kHoverOverlay, item.TileNo, item.X, item.Y);
            }
        }
    }
    DrawRubricMark();
}

void MyGame9::EventCase(int& slot) {
    if (slot < 0 || slot >= kEventSlots) return;
    const G_Event& e = p.EventTable[slot];
    switch (e.EventType) {
        case kInputEvent:
            p.InputOpen = e.EventValue != 0;
            break;
        case kClockEvent:
            StartQuestionClock(p);
            break;
        case kCountdownEvent:
            countdownRow_ = e.EventValue;
            break;
        case kGridEvent:
            allShown_ = e.EventValue != 0;
            break;
        case kWindowEvent:
            shownTile_ = e.EventValue;
            ++presented_;
            break;
        default:
            return;
    }
    // A bot learns the click once it counts: the grid shown and input open.
    if (!questionTraced_ && p.InputOpen && allShown_ && itemMax_ >= 0) {
        questionTraced_ = true;
        TraceQuestion({RightClick()});
    }
}

void MyGame9::MouseMove(int& sceneState, int16_t&, int&, int&) {
    p.CursorWanted = 0;
    if (sceneState != 2 || !allShown_) return;
    for (int i = 0; i <= itemMax_; ++i) {
        if (OverItem(items_[i])) p.CursorWanted = 1;
    }
}

void MyGame9::OfferKeyTargets(KeyTargets& targets) const {
    if (!allShown_) return;
    for (int i = 0; i <= itemMax_; ++i) {
        const ItemSpot& item = items_[i];
        AddKeyTarget(targets, i, item.X, item.X + p.BoardX, item.Y, item.Y + p.BoardY);
    }
}

void MyGame9::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame9::CheckAnswer(int button) {
    if (button != 1 || !p.InputOpen) return;
    for (int i = 0; i <= itemMax_; ++i) {
        if (!OverItem(items_[i])) continue;
        BookAnswer(items_[i].TileNo == shownTile_, p.GameFPS / 2);
        // One click answers once, even where tiles wider than a cell overlap their neighbours.
        return;
    }
}

}  // namespace tessaly
