/*
 * Shows one cell of a picture sheet at a fixed place and judges a click by comparing the hovered
 * button with the cell's column. GameInit loads the sheets, sets the time limit and composes the
 * field; RubricInit then picks a cell for each question. The picked row and column carry over to
 * the next question, which is how a repeat is avoided. MouseMove records the button pointed at,
 * and CheckAnswer relies on that state, not on the click's position.
 */
#include "games/MyGame13.h"

#include <algorithm>

#include "core/Program.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// The playfield is composed at (88, 62) from its top-left 632 x 446.
constexpr int kFieldX = 88, kFieldY = 62, kFieldW = 632, kFieldH = 446;
// The picture sheet: cells of 230 x 88, the shown one landing at (128, 222).
constexpr int kCellW = 230, kCellH = 88, kPictureX = 128, kPictureY = 222;
// Button i (column i mod 2, row i \ 2): 108 x 80 at (480 + 120 (i mod 2), 260 + 92 (i \ 2)). The
// button sheet holds button i in rows 80 i .. 80 i + 79, plain left and highlighted from column 108.
constexpr int kButtonX = 480, kButtonY = 260, kButtonStepX = 120, kButtonStepY = 92;
constexpr int kButtonW = 108, kButtonH = 80;

int ButtonLeft(int i) {
    return kButtonX + kButtonStepX * (i % 2);
}
int ButtonTop(int i) {
    return kButtonY + kButtonStepY * (i / 2);
}

}  // namespace

// A draw is refused only when row and column both repeat, so the same group may come twice running
// in another version. The fallback moves one column on and wraps: (2, 3) gives (2, 0), and the
// starting (-1, -1) gives (0, 0).
std::pair<int, int> MyGame13::DrawPicture(Program& p, int lastRow, int lastCol, int tries) {
    int r = lastRow, c = lastCol;
    const bool fresh = DrawUntilFits(tries, [&] {
        r = (kVersions - 1) - DrawBelow(p, kVersions);
        c = (kGroups - 1) - DrawBelow(p, kGroups);
        return r != lastRow || c != lastCol;
    });
    if (!fresh) {
        r = std::clamp(lastRow, 0, kVersions - 1);
        c = (std::clamp(lastCol, -1, kGroups - 1) + 1) % kGroups;
    }
    return {r, c};
}

std::pair<int, int> MyGame13::ButtonCentre(int i) {
    return {ButtonLeft(i) + kButtonW / 2, ButtonTop(i) + kButtonH / 2};
}

void MyGame13::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(102, "m0.bmp");
    LoadPackPicture(103, "m1.bmp");
    LoadPackPicture(104, "font.bmp");
    hoverButton_ = -1;
    pictureRow_ = -1;
    pictureCol_ = -1;
    // Levels 0, 1 and 2 give 2500, 1900 and 1300 ms; series level 99 gives 30000 whatever the
    // level.
    p.PlayState.TimeLimit = p.SeriesLevel == 99 ? 30000 : 2500 - 600 * p.PlayState.Level;
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldH, kFieldW, 3, 100, 101, "32");
}

void MyGame13::RubricInit() {
    const auto [r, c] = DrawPicture(p, pictureRow_, pictureCol_);
    pictureRow_ = r;
    pictureCol_ = c;
    RubricInitTail(-1, 0);
    TraceQuestion({ButtonCentre(pictureCol_)});
}

void MyGame13::DrawRubric() {
    DrawRubricCommon();
    if (pictureRow_ >= 0 && pictureCol_ >= 0) {
        // The position passed is where the whole sheet's corner would lie: for row 2, column 1 it
        // is (-102, 46), so the cell at (230, 176) lands on (128, 222).
        const int top = kCellH * pictureRow_, left = kCellW * pictureCol_;
        DrawOp(5, kPictureX - left, kPictureY - top, top, left, top + kCellH, left + kCellW, 0, 102, 103,
               "32");
    }
    for (int i = 0; i < kGroups; ++i) {
        const int h = i == hoverButton_ ? kButtonW : 0;
        const int top = kButtonH * i;
        DrawOp(1, ButtonLeft(i) - h, ButtonTop(i) - top, top, h, top + kButtonH, h + kButtonW, 0, 104, 0);
    }
    DrawRubricMark();
}

void MyGame13::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hoverButton_ = -1;
    for (int i = 0; i < kGroups; ++i) {
        if (MouseInRect(p, ButtonLeft(i), ButtonLeft(i) + kButtonW, ButtonTop(i), ButtonTop(i) + kButtonH)) {
            hoverButton_ = i;
            p.CursorWanted = 1;
        }
    }
}

void MyGame13::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i < kGroups; ++i)
        AddKeyTarget(targets, i, ButtonLeft(i), ButtonLeft(i) + kButtonW, ButtonTop(i),
                     ButtonTop(i) + kButtonH);
}

void MyGame13::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame13::CheckAnswer(int button) {
    // A click with no button hovered is ignored and does not count as a wrong answer.
    if (button != 1 || hoverButton_ < 0) return;
    BookAnswer(hoverButton_ == pictureCol_, p.GameFPS / 2);
}

}  // namespace tessaly
