#include "games/MyGame11.h"

#include <algorithm>

#include "core/Program.h"
#include "play/GameDataFile.h"
#include "play/QuestionClock.h"
#include "play/SmallCountdown.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The game's own events.
constexpr int kInputEvent = 50;      // InputOpen := value <> 0
constexpr int kCoverEvent = 51;      // every tile in play: Covered := value <> 0
constexpr int kClockEvent = 52;      // the question's clock starts
constexpr int kCountdownEvent = 53;  // CountdownRow := value

// num.bmp: faces 0..11 from the top, the cover below them.
constexpr int kCoverRow = 1344;
// The countdown square lands at (24, 202), over a glow of four copies two pixels off each way; the
// answer panel takes the same place once input opens.
constexpr int kSquareX = 24, kSquareY = 202;
constexpr std::array<std::pair<int, int>, 4> kGlow = {{{22, 200}, {22, 204}, {26, 200}, {26, 204}}};
constexpr int kPanelX = 6, kPanelY = 196, kPanelWidth = 200, kPanelHeight = 180;
constexpr int kLowestTileMax = 3, kHighestTileMax = MyGame11::kMaxTiles - 1;

}  // namespace

bool MyGame11::ReadGameDate(const std::string& path, Layout& layoutX, Layout& layoutY) {
    GameDataFile file = GameDataFile::Open(path, CodePage::Cp1252);
    layoutX.fill(0);
    layoutY.fill(0);
    const bool whole = file.I32s(layoutX) && file.I32s(layoutY);
    for (Layout* layout : {&layoutX, &layoutY}) {
        for (int32_t& v : *layout)
            v = std::clamp<int32_t>(v, INT16_MIN, INT16_MAX);
    }
    return whole;
}

void MyGame11::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(102, "num.bmp");
    p.PlayState.TimeLimit = 30000;
    ReadGameDate(p.GameDir + "GameDate.cfg", layoutX_, layoutY_);
}

void MyGame11::RubricInit() {
    hoverTile_ = -1;
    questionTraced_ = false;
    const PlayStateType& s = p.PlayState;
    if (s.ResultCount < 1) {
        tileMax_ = s.Level + 3;
    } else if (s.ResultCount <= static_cast<int>(s.Results.size()) && s.Results[s.ResultCount - 1] == 1) {
        tileMax_ = std::min(tileMax_ + 1, s.Level + 9);
    } else {
        tileMax_ = std::max(tileMax_ - 1, kLowestTileMax);
    }
    // Twelve tiles and twelve numbers at most, whatever the level says: the distinct draw below
    // could not finish with more.
    tileMax_ = std::clamp(tileMax_, kLowestTileMax, kHighestTileMax);

    const int layout = (tileMax_ - 3) * 12;
    for (int i = 0; i <= tileMax_; ++i) {
        NumberTile& t = tiles_[i];
        t.Covered = true;
        bool taken = true;
        while (taken) {
            t.Value = 11 - Int(p.Rnd() * 12);
            taken = false;
            for (int j = 0; j < i; ++j)
                taken = taken || tiles_[j].Value == t.Value;
        }
        t.X = layoutX_[layout + i];
        t.Y = layoutY_[layout + i];
    }
    for (int i = 0; i <= tileMax_; ++i) {
        const int j = tileMax_ - Int(p.Rnd() * (tileMax_ + 1));
        SwapValues(tiles_[i].Value, tiles_[j].Value);
    }

    const int f = p.GameFPS;
    const int w = SmallCountdownWidth(p);
    AddEvent(p, 4, 17, "", 0);
    AddEvent(p, kCountdownEvent, w + 1, "", 0);  // the square for two
    AddEvent(p, 4, 17, "", f);
    AddEvent(p, kCountdownEvent, 1, "", f);  // the square for one
    AddEvent(p, kCountdownEvent, 0, "", 2 * f);
    AddEvent(p, kCoverEvent, 0, "", 2 * f);  // the numbers show for three seconds
    AddEvent(p, kCoverEvent, -1, "", 5 * f);
    AddEvent(p, kInputEvent, -1, "", 5 * f);
    AddEvent(p, kClockEvent, 0, "", 5 * f);
    // The time display keeps the last question's value until the clock starts.
    p.InputOpen = false;
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

void MyGame11::DrawRubric() {
    DrawOp(6, 0, 0, 0, 0, 0, 0, 0, 3, 0);
    if (countdownRow_ != 0) {
        for (auto [x, y] : kGlow)
            DrawSmallCountdown(p, countdownRow_, x, y, 1, 216);
        DrawSmallCountdown(p, countdownRow_, kSquareX, kSquareY, 2, 255);
    }
    for (int i = 0; i <= tileMax_; ++i) {
        const NumberTile& t = tiles_[i];
        const int f = t.Covered ? kCoverRow : kTileSize * t.Value;
        DrawOp(7, t.X, t.Y - f, f, 0, f + kTileSize, kTileSize, 0, 102, 0);
        if (p.InputOpen && i == hoverTile_)
            DrawOp(4, t.X, t.Y - f, f, 0, f + kTileSize, kTileSize, 0, 102, 1, "64");
    }
    if (p.InputOpen) DrawOp(5, kPanelX, kPanelY, 0, 0, kPanelHeight, kPanelWidth, 0, 100, 101, "32");
    // Here the header (time, result icons, sound panel) is painted after the board.
    AddEvent(p, 11, p.PlayTimer.ShownTime, "", 0);
    AddEvent(p, 12, p.PlayState.LastIndex, "", 0);
    AddEvent(p, 10, 0, "", 0);
    DrawRubricMark();
}

void MyGame11::EventCase(int& slot) {
    if (slot < 0 || slot >= kEventSlots) return;
    const G_Event& e = p.EventTable[slot];
    switch (e.EventType) {
        case kInputEvent:
            p.InputOpen = e.EventValue != 0;
            break;
        case kCoverEvent:
            for (int i = 0; i <= tileMax_; ++i)
                tiles_[i].Covered = e.EventValue != 0;
            break;
        case kClockEvent:
            StartQuestionClock(p);
            break;
        case kCountdownEvent:
            countdownRow_ = e.EventValue;
            break;
        default:
            return;
    }
    // A bot learns the clicks once they count: input open and every tile face down. The two events
    // are due in the same frame but may fire a frame apart, by the slots they found free.
    if (!questionTraced_ && p.InputOpen && AllCovered()) {
        questionTraced_ = true;
        if (p.trace.On()) TraceQuestion(RightClicks());
    }
}

void MyGame11::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    if (!p.InputOpen) return;
    hoverTile_ = -1;
    for (int i = 0; i <= tileMax_; ++i) {
        const NumberTile& t = tiles_[i];
        if (t.Covered && MouseInRect(p, t.X, t.X + kTileSize, t.Y, t.Y + kTileSize)) {
            hoverTile_ = i;
            p.CursorWanted = 1;
        }
    }
}

void MyGame11::OfferKeyTargets(KeyTargets& targets) const {
    // Every tile in play, uncovered ones too, so that a tile keeps its number through the question.
    for (int i = 0; i <= tileMax_; ++i) {
        const NumberTile& t = tiles_[i];
        AddKeyTarget(targets, i, t.X, t.X + kTileSize, t.Y, t.Y + kTileSize);
    }
}

void MyGame11::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

bool MyGame11::AllUncovered() const {
    for (int i = 0; i <= tileMax_; ++i) {
        if (tiles_[i].Covered) return false;
    }
    return true;
}

bool MyGame11::AllCovered() const {
    for (int i = 0; i <= tileMax_; ++i) {
        if (!tiles_[i].Covered) return false;
    }
    return true;
}

bool MyGame11::SmallerCovered(int i) const {
    for (int j = 0; j <= tileMax_; ++j) {
        if (tiles_[j].Covered && tiles_[j].Value < tiles_[i].Value) return true;
    }
    return false;
}

void MyGame11::CheckAnswer(int button) {
    if (button != 1 || !p.InputOpen) return;
    for (int i = 0; i <= tileMax_; ++i) {
        NumberTile& t = tiles_[i];
        if (!MouseInRect(p, t.X, t.X + kTileSize, t.Y, t.Y + kTileSize)) continue;
        t.Covered = false;
        if (AllUncovered()) {
            BookAnswer(true, p.GameFPS / 2);
        } else if (SmallerCovered(i)) {
            AddEvent(p, kCoverEvent, 0, "", 0);  // all face up, so the player sees the order
            BookAnswer(false, p.GameFPS / 2);
        } else {
            AddEvent(p, 4, 13, "", 0);  // a step in the right order
        }
        // One click answers at most once, even where a damaged layout lets tiles overlap.
        if (!p.InputOpen) return;
    }
}

std::vector<std::pair<int, int>> MyGame11::RightClicks() const {
    std::vector<const NumberTile*> order;
    for (int i = 0; i <= tileMax_; ++i)
        order.push_back(&tiles_[i]);
    std::sort(order.begin(), order.end(),
              [](const NumberTile* a, const NumberTile* b) { return a->Value < b->Value; });
    std::vector<std::pair<int, int>> clicks;
    for (const NumberTile* t : order)
        clicks.emplace_back(t->X + kTileSize / 2, t->Y + kTileSize / 2);
    return clicks;
}

}  // namespace tessaly
