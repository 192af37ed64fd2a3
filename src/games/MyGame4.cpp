#include "games/MyGame4.h"

#include <algorithm>
#include <string>

#include "core/Program.h"
#include "gfx/Text.h"
#include "play/QuestionClock.h"
#include "play/RandomDraws.h"
#include "play/StageTiles.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The game's own events.
constexpr int kInputEvent = 50;      // InputOpen := value <> 0
constexpr int kBoardEvent = 51;      // BoardShown := value <> 0
constexpr int kClockEvent = 52;      // the question's clock starts
constexpr int kBigDigitEvent = 53;   // the second countdown's digit
constexpr int kCountdownEvent = 54;  // the memorising countdown's digit
constexpr int kChoicesEvent = 55;    // ChoicesShown := value <> 0

// Each picture is centred on a 70-pixel grid whose first centre is (122, 176).
constexpr int kGridX = 122, kGridY = 176, kGridStep = 70;
// The asked kind's picture is centred in the 70 x 70 box at (567, 137).
constexpr int kAskedX = 567, kAskedY = 137;
// Choice column c, row r: the hit box 525..592 + 96c, 316..384 + 89r; the number's text top at
// x 527 + 96c (543 + 96c below 10), y 316 + 89r.
constexpr int kChoiceLeft = 525, kChoiceRight = 592, kChoiceTop = 316, kChoiceBottom = 384;
constexpr int kColumnStep = 96, kRowStep = 89;
constexpr int kChoiceTextX = 527, kChoiceTextXOneDigit = 543;
constexpr uint32_t kShadow = 0x646464, kChoiceColour = 0xABFEFF, kHoverColour = 0x1111F0;
// Game 5's two countdowns wear the face of the countdown before every game (cd0.bmp through
// cd1.bmp), each centred where its digit stands in the font the sequence selects: the memorising
// countdown's faces are 88 x 88, digit d in rows 88 (d - 1), centred on (263, 104) above the
// board; the second countdown's are 160 x 160 from row 440, centred on (266, 278) over the hidden
// board.
constexpr int kFaces = 102, kFacesMask = 103;
constexpr int kSmallFace = 88, kSmallFaceX = 263, kSmallFaceY = 104;
constexpr int kBigFace = 160, kBigFacesTop = 5 * kSmallFace, kBigFaceX = 266, kBigFaceY = 278;
constexpr int kQuestionFont = 64, kCountdownFont = 108, kBigDigitFont = 164;
constexpr int kTickSound = 17;
// Rejection loops end after these many draws; what they look for almost always turns up in a
// handful, and the fall-backs below keep the question's rules when it does not.
constexpr int kDrawTries = 10000;

struct Rect {
    int left, right, top, bottom;
};

Rect ChoiceRect(int index) {
    const int c = index / 2, r = index % 2;
    return {kChoiceLeft + kColumnStep * c, kChoiceRight + kColumnStep * c, kChoiceTop + kRowStep * r,
            kChoiceBottom + kRowStep * r};
}

}  // namespace

std::pair<int, int> MyGame4::ChoiceCentre(int i) {
    const Rect r = ChoiceRect(i);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int MyGame4::RightChoice() const {
    if (askedKind_ < 0 || askedKind_ >= static_cast<int>(kindCount_.size())) return -1;
    for (int i = 0; i < 4; ++i) {
        if (choice_[i] == kindCount_[askedKind_]) return i;
    }
    return -1;
}

void MyGame4::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    if (!p.AltMode) {
        LoadPackPicture(kFaces, "cd0.bmp");
        LoadPackPicture(kFacesMask, "cd1.bmp");
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Cell& cell = cells_[column + kColumns * row];
            cell.X = kGridX + kGridStep * column - p.BoardX / 2;
            cell.Y = kGridY + kGridStep * row - p.BoardY / 2;
        }
    }
    DrawOp(5, 86, 62, 0, 0, 444, 636, 3, 100, 101, "32");
    // The fonts the questions switch between, opened at load rather than in the middle of play.
    for (int height : {kQuestionFont, kCountdownFont, kBigDigitFont})
        PreloadFont(p.Fonts, 0, height);
    if (p.PlayState.Level > 1 && p.AltMode) p.PlayState.TimeLimit -= 1000;
}

void MyGame4::RubricInit() {
    const int level = p.PlayState.Level;
    // A stage with fewer tiles than the level wants kinds gets as many kinds as it has tiles.
    const int lastTile = std::max(0, LastStageTile(p));

    int kindLast =
        p.AltMode ? (level + 4) - DrawBelow(p, 3) : (level + 2 * (level / 2) + 2) - DrawBelow(p, level + 2);
    kindLast = std::clamp(kindLast, 0, std::min(lastTile, kCells - 1));
    kind_.assign(kindLast + 1, 0);
    for (int k = 0; k <= kindLast; ++k) {
        auto fresh = [&] {
            return std::find(kind_.begin(), kind_.begin() + k, kind_[k]) == kind_.begin() + k;
        };
        const bool drawn = DrawUntilFits(kDrawTries, [&] {
            kind_[k] = lastTile - DrawBelow(p, lastTile + 1);
            return fresh();
        });
        if (!drawn) {
            kind_[k] = 0;  // the lowest unused tile; there are more tiles than kinds
            while (!fresh())
                ++kind_[k];
        }
    }

    for (Cell& cell : cells_) {
        cell.Visible = false;
        cell.Tile = -1;
    }
    pictureCount_ = kCells;
    if (!p.AltMode) {
        pictureCount_ = (2 * level + 10) - DrawBelow(p, level + 3) + CountCorrect(p) / 2;
        pictureCount_ = std::clamp(pictureCount_, 1, kCells);
    }
    // Every kind occurs on the board, so there are never more kinds than pictures.
    if (static_cast<int>(kind_.size()) > pictureCount_) kind_.resize(pictureCount_);
    kindLast = KindLast();

    kindCount_.assign(kindLast + 1, 0);
    const bool everyKind = DrawUntilFits(kDrawTries, [&] {
        std::fill(kindCount_.begin(), kindCount_.end(), 0);
        for (int e = 0; e < pictureCount_; ++e) {
            const int k = kindLast - DrawBelow(p, kindLast + 1);
            cells_[e].Tile = kind_[k];
            cells_[e].Visible = true;
            kindCount_[k] += 1;
        }
        return std::none_of(kindCount_.begin(), kindCount_.end(), [](int n) { return n == 0; });
    });
    if (!everyKind) {
        // The first cells take one picture of each kind, the rest keep what they drew.
        for (int k = 0; k <= kindLast; ++k)
            cells_[k].Tile = kind_[k];
        std::fill(kindCount_.begin(), kindCount_.end(), 0);
        for (int e = 0; e < pictureCount_; ++e)
            kindCount_[std::find(kind_.begin(), kind_.end(), cells_[e].Tile) - kind_.begin()] += 1;
    }

    askedKind_ = kindLast - DrawBelow(p, kindLast + 1);
    choice_[0] = kindCount_[askedKind_];
    for (int i = 1; i < 4; ++i) {
        auto fits = [&] {
            return choice_[i] > 0 &&
                   std::find(choice_.begin(), choice_.begin() + i, choice_[i]) == choice_.begin() + i;
        };
        const bool drawn = DrawUntilFits(kDrawTries, [&] {
            choice_[i] = (choice_[0] + 5) - DrawBelow(p, 11);
            return fits();
        });
        if (!drawn) {
            choice_[i] = 1;
            while (!fits())
                ++choice_[i];
        }
    }
    for (int k = 0; k < 4; ++k)
        SwapValues(choice_[k], choice_[3 - DrawBelow(p, 4)]);

    for (int pass = 0; pass < 2; ++pass) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const int otherColumn = (kColumns - 1) - DrawBelow(p, kColumns);
                const int otherRow = (kRows - 1) - DrawBelow(p, kRows);
                Cell& a = cells_[column + kColumns * row];
                Cell& b = cells_[otherColumn + kColumns * otherRow];
                SwapValues(a.Tile, b.Tile);
                SwapValues(a.Visible, b.Visible);
            }
        }
    }

    p.InputOpen = false;
    boardShown_ = true;
    hover_ = -1;
    bigDigit_ = 0;
    countdown_ = 0;
    questionTraced_ = false;

    const int f = p.GameFPS;
    if (p.AltMode) {
        SelectFont(kQuestionFont);
        AddEvent(p, kInputEvent, -1, "", 0);
        AddEvent(p, kClockEvent, 0, "", 0);
        choicesShown_ = true;
    } else {
        choicesShown_ = false;
        SelectFont(kCountdownFont);
        AddEvent(p, kCountdownEvent, 5, "", 0);
        AddEvent(p, kCountdownEvent, 4, "", f);
        AddEvent(p, kCountdownEvent, 3, "", 2 * f);
        AddEvent(p, kCountdownEvent, 2, "", 3 * f);
        AddEvent(p, kCountdownEvent, 1, "", 4 * f);
        AddEvent(p, 8, 0, "", 5 * f - 1, -1, -1, -1, 0, 0, -1, -1, 0, kBigDigitFont, 0);
        AddEvent(p, kCountdownEvent, 0, "", 5 * f);
        AddEvent(p, kBoardEvent, 0, "", 5 * f);
        AddEvent(p, kBigDigitEvent, 2, "", 5 * f);
        AddEvent(p, 4, kTickSound, "", 5 * f);
        AddEvent(p, kBigDigitEvent, 1, "", 6 * f);
        AddEvent(p, 4, kTickSound, "", 6 * f);
        AddEvent(p, kBigDigitEvent, 0, "", 7 * f - 1);
        AddEvent(p, 8, 0, "", 7 * f, -1, -1, -1, 0, 0, -1, -1, 0, kQuestionFont, 0);
        AddEvent(p, kInputEvent, -1, "", 7 * f);
        AddEvent(p, kChoicesEvent, -1, "", 7 * f);
        AddEvent(p, kClockEvent, 0, "", 7 * f);
    }
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

void MyGame4::SelectFont(int height) {
    AddEvent(p, 8, 0, "", 0, -1, -1, -1, 0, 0, -1, -1, 0, height, 0);
}

void MyGame4::DrawRubric() {
    DrawOp(6, 0, 0, 0, 0, 0, 0, 0, 3, 0);
    if (choicesShown_) AddEvent(p, 11, p.PlayTimer.ShownTime, "", 0);
    AddEvent(p, 12, p.PlayState.LastIndex, "", 0);
    AddEvent(p, 10, 0, "", 0);

    if (boardShown_) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Cell& cell = cells_[column + kColumns * row];
                if (cell.Visible) DrawStageTile(p, cell.Tile, cell.X, cell.Y);
            }
        }
    }
    auto face = [&](int top, int size, int cx, int cy) {
        DrawOp(5, cx - size / 2, cy - size / 2 - top, top, 0, top + size, size, 0, kFaces, kFacesMask, "32");
    };
    if (bigDigit_ > 0) face(kBigFacesTop + kBigFace * (bigDigit_ - 1), kBigFace, kBigFaceX, kBigFaceY);
    if (countdown_ > 0) face(kSmallFace * (countdown_ - 1), kSmallFace, kSmallFaceX, kSmallFaceY);
    if (choicesShown_) DrawChoices();

    if (p.MarkState != 0 && askedKind_ >= 0 && askedKind_ < static_cast<int>(kind_.size())) {
        const int tile = kind_[askedKind_];
        const int level = (p.FrameCount % 8) * 3 + 8;
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Cell& cell = cells_[column + kColumns * row];
                if (cell.Tile != tile) continue;
                DrawOp(5, cell.X, cell.Y, 0, 0, p.BoardY, p.BoardX, 0, StageTileSurface(tile),
                       StageMaskSurface(tile), std::to_string(level));
                // A picture drawn again over itself does not change, so on a board in view the
                // stage's glow pulses through its mask instead, at half the level.
                if (boardShown_) {
                    DrawOp(5, cell.X, cell.Y, 0, 0, p.BoardY, p.BoardX, 0, kHoverOverlay,
                           StageMaskSurface(tile), std::to_string(level / 2));
                }
            }
        }
    }
    DrawRubricMark();
}

void MyGame4::DrawChoices() {
    if (askedKind_ >= 0 && askedKind_ < static_cast<int>(kind_.size())) {
        DrawStageTile(p, kind_[askedKind_], (70 - p.BoardX) / 2 + kAskedX, (70 - p.BoardY) / 2 + kAskedY);
    }
    for (int i = 0; i < 4; ++i) {
        const int c = i / 2, r = i % 2;
        const int v = choice_[i];
        const int x = (v < 10 ? kChoiceTextXOneDigit : kChoiceTextX) + kColumnStep * c;
        const int y = kChoiceTop + kRowStep * r;
        const std::string text = std::to_string(v);
        DrawText(0, text, x + 2, y + 2, kShadow);
        DrawText(0, text, x, y, i == hover_ ? kHoverColour : kChoiceColour);
    }
}

void MyGame4::EventCase(int& slot) {
    if (slot < 0 || slot >= kEventSlots) return;
    const G_Event& e = p.EventTable[slot];
    switch (e.EventType) {
        case kInputEvent:
            p.InputOpen = e.EventValue != 0;
            break;
        case kBoardEvent:
            boardShown_ = e.EventValue != 0;
            break;
        case kClockEvent:
            StartQuestionClock(p);
            break;
        case kBigDigitEvent:
            bigDigit_ = e.EventValue;
            break;
        case kCountdownEvent:
            countdown_ = e.EventValue;
            break;
        case kChoicesEvent:
            choicesShown_ = e.EventValue != 0;
            break;
        default:
            return;
    }
    TraceOnceOpen();
}

// A bot learns the click once it counts: input open and the choices shown. In game 5 the two
// events are due in the same frame but may fire a frame apart, by the slots they found free.
void MyGame4::TraceOnceOpen() {
    if (questionTraced_ || !p.InputOpen || !choicesShown_) return;
    questionTraced_ = true;
    const int right = RightChoice();
    if (right >= 0) TraceQuestion({ChoiceCentre(right)});
}

void MyGame4::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    if (!choicesShown_) return;
    hover_ = -1;
    for (int i = 0; i < 4; ++i) {
        const Rect r = ChoiceRect(i);
        if (MouseInRect(p, r.left, r.right, r.top, r.bottom)) {
            hover_ = i;
            p.CursorWanted = 1;
        }
    }
}

void MyGame4::OfferKeyTargets(KeyTargets& targets) const {
    if (!choicesShown_) return;
    for (int i = 0; i < 4; ++i) {
        const Rect r = ChoiceRect(i);
        AddKeyTarget(targets, i, r.left, r.right, r.top, r.bottom);
    }
}

void MyGame4::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1 || !choicesShown_) return;
    for (int i = 0; i < 4; ++i) {
        const Rect r = ChoiceRect(i);
        if (MouseInRect(p, r.left, r.right, r.top, r.bottom)) {
            const bool right = askedKind_ >= 0 && askedKind_ < static_cast<int>(kindCount_.size()) &&
                               choice_[i] == kindCount_[askedKind_];
            BookAnswer(right, p.GameFPS / 2);
            return;
        }
    }
}

}  // namespace tessaly
