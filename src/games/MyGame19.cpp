/*
 * Builds four small boards from one random pattern, alters all but the target, and shows the
 * target enlarged and turned as the model to match. GameInit fixes the grid size, cell spacing and
 * pictures for the level, so it has to run before RubricInit fills the boards. Cells are stored as
 * boards_[column][row][board], 1 for lit and 0 for dark, and just the columns and rows 0..gridMax_
 * are in use. MouseMove records the board under the pointer, and CheckAnswer compares that record
 * with the target.
 */
#include "games/MyGame19.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Program.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// Event surfaces.
constexpr int kLit = 100, kDark = 101, kVeil = 102, kBigLit = 103, kBigDark = 104, kMask = 105;
constexpr int kBackground = 3;

// The title strip and the panel behind the large picture, composed into the background once.
constexpr int kTitleX = 144, kTitleY = 80, kTitleW = 496, kTitleH = 32;
constexpr int kPanelX = 24, kPanelY = 120, kPanelW = 240, kPanelH = 340;
// Board b's frame (and its click rectangle and veil) lies at (276 + 220 (b mod 2), 122 + 188 (b \ 2)).
constexpr int kFrameX = 276, kFrameY = 122, kFrameStepX = 220, kFrameStepY = 188;
constexpr int kFrameW = 185, kFrameH = 170;
// Its first cell is at (339, 179) + the same steps.
constexpr int kCellX = 339, kCellY = 179;
// The large picture's first cell.
constexpr int kLargeX = 102, kLargeY = 210;

// Effect kind 1 of operation 4 (additive) and its amounts.
constexpr int kAdditive = 1;
const char* const kLitAmount = "223";
const char* const kDarkAmount = "64";
const char* const kVeilAmount = "64";

int FrameLeft(int b) {
    return kFrameX + kFrameStepX * (b % 2);
}
int FrameTop(int b) {
    return kFrameY + kFrameStepY * (b / 2);
}

}  // namespace

// Rounds the whole position rather than the step, so rounding errors do not add up along a row.
// Halves go to the even number in the default rounding mode: pitch 19, cell 1, origin 102 gives
// 130.5, hence 130.
int MyGame19::LargeCellStart(int cellPitch, int i, int origin) {
    return static_cast<int>(std::nearbyint(cellPitch * i * 1.5 + origin));
}

int MyGame19::LargeCellSize(int cellSize) {
    return static_cast<int>(std::nearbyint(cellSize * 1.5));
}

// Tells whether board b matches the target in every cell in use. The target compared with itself
// is true, and an index out of range is false.
bool MyGame19::BalanceMain(int b) const {
    if (b < 0 || b >= kBoards || targetBoard_ < 0 || targetBoard_ >= kBoards) return false;
    for (int c = 0; c <= gridMax_; ++c) {
        for (int r = 0; r <= gridMax_; ++r) {
            if (boards_[c][r][b] != boards_[c][r][targetBoard_]) return false;
        }
    }
    return true;
}

void MyGame19::GameInit() {
    GameInitPrologue();
    DrawOp(12, 0, 0, 0, 0, kFrameH, kFrameW, kVeil, 0, 0);
    DrawOp(14, 0, 0, 0, 0, 0, 0, 255, 255, 255, std::to_string(kVeil));
    // kBigDark and kMask serve as scratch surfaces here: each picture is drawn into the background
    // before the next load replaces it. kBigDark gets its lasting picture in the last load below.
    LoadPackPicture(kBigDark, "txt0.bmp");
    LoadPackPicture(kMask, "txt1.bmp");
    DrawOp(5, kTitleX, kTitleY, 0, 0, kTitleH, kTitleW, kBackground, kBigDark, kMask, "32");
    LoadPackPicture(kBigDark, "r20.bmp");
    LoadPackPicture(kMask, "r21.bmp");
    DrawOp(5, kPanelX, kPanelY, 0, 0, kPanelH, kPanelW, kBackground, kBigDark, kMask, "32");
    LoadPackPicture(kBigDark, "border.bmp");
    for (int b = 0; b < kBoards; ++b)
        DrawOp(0, FrameLeft(b), FrameTop(b), 0, 0, 0, 0, kBackground, kBigDark, 0);

    PlayStateType& s = p.PlayState;
    // The deduction uses the level as given, before the clamp below: level 2 takes off 2000.
    s.TimeLimit -= 1000 * s.Level;
    // The board arrays hold five cells a side: a level outside 0..2 plays as the nearest one.
    const int level = std::clamp(s.Level, 0, 2);
    gridMax_ = level + 2;
    // Pitches of 19, 14 and 11 keep the grids nearly equal in size: three cells span 2 * 19 + 16 =
    // 54 pixels, four span 3 * 14 + 12 = 54, and five span 4 * 11 + 12 = 56.
    cellPitch_ = (3 - level) + (level == 0 ? 16 : level == 1 ? 12 : 10);
    cellSize_ = level == 0 ? 16 : 12;
    boards_ = {};
    targetBoard_ = 0;
    hoverBoard_ = -1;

    const std::string n = std::to_string(level);
    LoadPackPicture(kLit, "square" + n + ".bmp");
    LoadPackPicture(kDark, "dissquare" + n + ".bmp");
    LoadPackPicture(kBigLit, "bigsquare" + n + ".bmp");
    LoadPackPicture(kBigDark, "bigdissquare" + n + ".bmp");
}

// Expects a board other than the target, which would match itself after every pass. Passes build
// on each other; the board is not restored between them. Two altered boards may come out alike,
// since each is compared with the target alone.
void MyGame19::FlipUntilChanged(int b) {
    const int flips = gridMax_ + 1;  // Level + 3
    const bool changed = DrawUntilFits(kMaxPasses, [&] {
        // A cell drawn twice flips back. Starting from a copy of the target, the 3 or 5 flips of
        // levels 0 and 2 cannot all cancel, but the 4 of level 1 can, for instance as two cells
        // hit twice each; then another pass runs.
        for (int k = 0; k < flips; ++k) {
            const int c = gridMax_ - DrawBelow(p, gridMax_ + 1);
            const int r = gridMax_ - DrawBelow(p, gridMax_ + 1);
            boards_[c][r][b] = 1 - boards_[c][r][b];
        }
        return !BalanceMain(b);
    });
    // Only a generator stuck on one value gets here; one more cell keeps the right board the only one.
    if (!changed) boards_[0][0][b] = 1 - boards_[0][0][b];
}

void MyGame19::RubricInit() {
    hoverBoard_ = -1;
    for (int c = 0; c <= gridMax_; ++c) {
        for (int r = 0; r <= gridMax_; ++r) {
            // One draw serves all four boards, so they start out identical and differ later just
            // by their flips.
            const int32_t v = 1 - DrawBelow(p, 2);
            for (int b = 0; b < kBoards; ++b)
                boards_[c][r][b] = v;
        }
    }
    // Chosen before any flipping, because FlipUntilChanged compares against this board.
    targetBoard_ = 3 - DrawBelow(p, 4);
    for (int b = 0; b < kBoards; ++b) {
        if (b != targetBoard_) FlipUntilChanged(b);
    }
    RubricInitTail(-1, 0);
    // The centre of the right frame: board 3 gives (496 + 92, 310 + 85) = (588, 395).
    TraceQuestion({{FrameLeft(targetBoard_) + kFrameW / 2, FrameTop(targetBoard_) + kFrameH / 2}});
}

void MyGame19::DrawRubric() {
    DrawRubricCommon();
    for (int b = 0; b < kBoards; ++b) {
        const int x0 = kCellX + kFrameStepX * (b % 2), y0 = kCellY + kFrameStepY * (b / 2);
        for (int c = 0; c <= gridMax_; ++c) {
            for (int r = 0; r <= gridMax_; ++r) {
                const bool lit = boards_[c][r][b] == 1;
                DrawOp(4, x0 + cellPitch_ * c, y0 + cellPitch_ * r, 0, 0, cellSize_, cellSize_, 0,
                       lit ? kLit : kDark, kAdditive, lit ? kLitAmount : kDarkAmount);
            }
        }
        if (b == hoverBoard_) DrawOp(3, FrameLeft(b), FrameTop(b), 0, 0, 0, 0, 0, kVeil, 0, kVeilAmount);
    }
    // Screen cell (c, r) shows pattern cell (GridMax - r, c): the top-right cell of the board comes
    // top-left, a quarter turn anticlockwise.
    const int size = LargeCellSize(cellSize_);
    // Keeps the board index valid whatever targetBoard_ holds.
    const int t = std::clamp(targetBoard_, 0, kBoards - 1);
    for (int c = 0; c <= gridMax_; ++c) {
        for (int r = 0; r <= gridMax_; ++r) {
            // On a 3 x 3 board, screen cell (0, 2) reads pattern cell (0, 0): the top-left cell
            // moves to the bottom left.
            const bool lit = boards_[gridMax_ - r][c][t] == 1;
            DrawOp(4, LargeCellStart(cellPitch_, c, kLargeX), LargeCellStart(cellPitch_, r, kLargeY), 0, 0,
                   size, size, 0, lit ? kBigLit : kBigDark, kAdditive, lit ? kLitAmount : kDarkAmount);
        }
    }
    DrawRubricMark();
}

void MyGame19::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hoverBoard_ = -1;
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 1; ++j) {
            const int left = kFrameX + kFrameStepX * j, top = kFrameY + kFrameStepY * i;
            if (MouseInRect(p, left, left + kFrameW, top, top + kFrameH)) {
                // Row i and column j give the same numbering as FrameLeft and FrameTop: row 1,
                // column 0 is board 2. The frames stand apart, so at most one can match.
                hoverBoard_ = i * 2 + j;
                p.CursorWanted = 1;
            }
        }
    }
}

void MyGame19::OfferKeyTargets(KeyTargets& targets) const {
    for (int b = 0; b < kBoards; ++b)
        AddKeyTarget(targets, b, FrameLeft(b), FrameLeft(b) + kFrameW, FrameTop(b), FrameTop(b) + kFrameH);
}

void MyGame19::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame19::CheckAnswer(int button) {
    // With the pointer between the frames hoverBoard_ is -1, and the click costs nothing.
    if (button != 1 || hoverBoard_ < 0) return;
    BookAnswer(hoverBoard_ == targetBoard_, p.GameFPS);
}

}  // namespace tessaly
