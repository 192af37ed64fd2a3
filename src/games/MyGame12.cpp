#include "games/MyGame12.h"

#include <algorithm>

#include "core/Program.h"
#include "play/GameDataFile.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// The playfield is composed at (10, 70) from its top-left 708 x 436.
constexpr int kFieldX = 10, kFieldY = 70, kFieldW = 708, kFieldH = 436;
// A group's area, 340 x 428: the click and hover rectangle, and the veil over the hovered group.
constexpr int kGroupLeft = 10, kGroupStep = 360, kGroupW = 340, kGroupTop = 70, kGroupH = 428;
// Place (r, j) of group s lands at (10 + 360 s + 110 j, 72 + 105 r); pieces are 100 x 100 cells of
// a vertical strip, kind k at rows 100 k .. 100 k + 99.
constexpr int kPieceX = 10, kPieceY = 72, kPieceStepX = 110, kPieceStepY = 105, kPiece = 100;
// Upper bounds of the draws 1..135 that give kinds 0..5.
constexpr std::array<int, MyGame12::kKinds> kKindTop = {35, 65, 90, 110, 125, 135};

bool InGroup(const Program& p, int s) {
    const int left = kGroupLeft + kGroupStep * s;
    return MouseInRect(p, left, left + kGroupW, kGroupTop, kGroupTop + kGroupH);
}

}  // namespace

bool MyGame12::ReadGameDate(const std::string& path, Values& values) {
    GameDataFile file = GameDataFile::Open(path, CodePage::Cp1252);
    values.fill(0);
    bool whole = true;
    for (uint8_t& v : values)
        whole = whole && file.Byte(v);
    if (std::all_of(values.begin(), values.end(), [](uint8_t v) { return v == 0; })) values.fill(1);
    return whole;
}

int MyGame12::KindOf(int v) {
    for (int k = 0; k < kKinds; ++k) {
        if (v <= kKindTop[k]) return k;
    }
    return kKinds - 1;
}

int32_t MyGame12::DrawGroup(Program& p, int level, const Values& values, int s, PieceTable& pieces,
                            int32_t other, int tries) {
    int32_t total = 0;
    DrawUntilFits(tries, [&] {
        total = 0;
        const int count = 7 - DrawBelow(p, 7) + 2 * level;
        for (int r = 0; r < kRows; ++r) {
            for (int j = 0; j < 3; ++j) {
                int32_t& place = pieces[r][3 * s + j];
                place = -1;
                if (j + 3 * r >= count) continue;
                place = KindOf(135 - Int(p.Rnd() * 135.0f));
                total += values[place];
            }
        }
        return total != other;
    });
    return total;
}

void MyGame12::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(102, "m0.bmp");
    LoadPackPicture(103, "m1.bmp");
    DrawOp(12, 0, 0, 0, 0, kGroupH, kGroupW, 104, 0, 0);  // the veil: a new surface is black
    hoverSide_ = -1;
    for (auto& row : pieces_)
        row.fill(-1);
    ReadGameDate(p.GameDir + "GameDate.cfg", pieceValue_);
    p.PlayState.TimeLimit -= 1000 * p.PlayState.Level;
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldH, kFieldW, 3, 100, 101, "32");
}

void MyGame12::RubricInit() {
    const int level = p.PlayState.Level;
    // The left group is tested against the right group's total of the last question, the right
    // group against the new left one: only the second test keeps the two apart.
    sideTotal_[0] = DrawGroup(p, level, pieceValue_, 0, pieces_, sideTotal_[1]);
    sideTotal_[1] = DrawGroup(p, level, pieceValue_, 1, pieces_, sideTotal_[0]);
    RubricInitTail(-1, 0);
    const int right = sideTotal_[1] > sideTotal_[0] ? 1 : 0;
    TraceQuestion({{kGroupLeft + kGroupStep * right + kGroupW / 2, kGroupTop + kGroupH / 2}});
}

void MyGame12::DrawRubric() {
    DrawRubricCommon();
    if (hoverSide_ >= 0)
        DrawOp(3, kGroupLeft + kGroupStep * hoverSide_, kGroupTop, 0, 0, 0, 0, 0, 104, 0, "128");
    for (int s = 0; s < 2; ++s) {
        for (int r = 0; r < kRows; ++r) {
            for (int j = 0; j < 3; ++j) {
                const int k = pieces_[r][3 * s + j];
                if (k < 0 || k >= kKinds) continue;
                const int top = kPiece * k;
                DrawOp(5, kPieceX + kGroupStep * s + kPieceStepX * j, kPieceY + kPieceStepY * r - top, top, 0,
                       top + kPiece, kPiece, 0, 102, 103, "32");
            }
        }
    }
    DrawRubricMark();
}

void MyGame12::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hoverSide_ = -1;
    if (InGroup(p, 0)) {
        hoverSide_ = 0;
    } else if (InGroup(p, 1)) {
        hoverSide_ = 1;
    }
    if (hoverSide_ >= 0) p.CursorWanted = 1;
}

void MyGame12::OfferKeyTargets(KeyTargets& targets) const {
    for (int s = 0; s < 2; ++s) {
        const int left = kGroupLeft + kGroupStep * s;
        AddKeyTarget(targets, s, left, left + kGroupW, kGroupTop, kGroupTop + kGroupH);
    }
}

void MyGame12::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame12::CheckAnswer(int button) {
    if (button != 1 || hoverSide_ < 0) return;
    BookAnswer(sideTotal_[hoverSide_] > sideTotal_[1 - hoverSide_], p.GameFPS / 2);
}

}  // namespace tessaly
