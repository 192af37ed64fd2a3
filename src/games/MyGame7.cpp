#include "games/MyGame7.h"

#include <algorithm>

#include "core/Program.h"
#include "play/RandomDraws.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The board: composed at (10, 70) from its top-left 700 x 420.
constexpr int kBoardX = 10, kBoardY = 70, kBoardWidth = 700, kBoardHeight = 420;
// Path points: x 50 at the start and 50 further right per column, y 126 + 80 per line.
constexpr int kStartX = 50, kColumnStep = 50, kLineTop = 126, kLineStep = 80;
// Rung c between lines g and g + 1 lands at (122 + 50 c, 182 + 80 g).
constexpr int kRungX = 122, kRungY = 182;
// The trail runs 30 right and 48 below a path point: under the boy's feet.
constexpr int kTrailDX = 30, kTrailDY = 48;
// Girl i is seen at (628, 128 + 80 i), one 84 x 72 frame of girl2.bmp.
constexpr int kGirlX = 628, kGirlY = 128, kGirlWidth = 84, kGirlHeight = 72;
constexpr int kBoyWidth = 72, kBoyHeight = 64;
constexpr int kStepMoves = 9;

// Event surfaces.
constexpr int kBoard = 100, kBoardMask = 101, kGirls = 102, kRung = 103, kBoy = 104, kBoyMask = 105;
constexpr int kGirlMask = 106, kGirlHoverMask = 107, kTrailDown = 108, kTrailAcross = 109;
constexpr int kTrailDownWidth = 4, kTrailDownHeight = 83, kTrailAcrossWidth = 54, kTrailAcrossHeight = 4;

// While a free place is left each draw finds one with a chance of at least 1 in 30, so play never
// reaches these bounds; they only make sure that no run of draws can stall the frame.
constexpr int kRungTries = 10000;
constexpr int kStartTries = 1000;

int LineY(int line) {
    return kLineTop + kLineStep * line;
}

void SetRung(MyGame7::RungTable& rungs, int gap, int column) {
    rungs[gap][column] = 1;
    if (gap > 0) rungs[gap - 1][column] = -1;
    if (gap < MyGame7::kGaps - 1) rungs[gap + 1][column] = -1;
}

bool Touches(const MyGame7::RungTable& rungs, int line) {
    for (int c = 0; c < MyGame7::kColumns; ++c) {
        if (line < MyGame7::kGaps && rungs[line][c] == 1) return true;
        if (line > 0 && rungs[line - 1][c] == 1) return true;
    }
    return false;
}

int Toward(int from, int to) {
    return from < to ? from + 1 : from - 1;
}

}  // namespace

int MyGame7::PlaceRungs(Program& p, RungTable& rungs, int count) {
    int placed = 0;
    for (; placed < count; ++placed) {
        const bool anyFree = std::any_of(rungs.begin(), rungs.end(), [](const auto& gapRow) {
            return std::find(gapRow.begin(), gapRow.end(), 0) != gapRow.end();
        });
        if (!anyFree) break;  // every column is full: ten rungs between the middle lines
        int gap = 0, column = 0;
        const bool drawn = DrawUntilFits(kRungTries, [&] {
            gap = (kGaps - 1) - DrawBelow(p, kGaps);
            column = (kColumns - 1) - DrawBelow(p, kColumns);
            return rungs[gap][column] == 0;
        });
        if (!drawn) {
            for (gap = 0; gap < kGaps; ++gap) {
                auto spot = std::find(rungs[gap].begin(), rungs[gap].end(), 0);
                if (spot == rungs[gap].end()) continue;
                column = static_cast<int>(spot - rungs[gap].begin());
                break;
            }
        }
        SetRung(rungs, gap, column);
    }
    return placed;
}

int MyGame7::DrawStart(Program& p, const RungTable& rungs) {
    bool anyTouched = false;
    for (int line = 0; line < kLines; ++line)
        anyTouched = anyTouched || Touches(rungs, line);
    int start = 0;
    const bool drawn = DrawUntilFits(anyTouched ? kStartTries : 1, [&] {
        start = (kLines - 1) - DrawBelow(p, kLines);
        return !anyTouched || Touches(rungs, start);
    });
    if (!drawn) {
        start = 0;
        while (!Touches(rungs, start))
            ++start;
    }
    return start;
}

MyGame7::Path MyGame7::WalkFrom(const RungTable& rungs, int start) {
    Path path;
    int line = std::clamp(start, 0, kLines - 1);
    int n = 0;
    path.X[0] = kStartX;
    path.Y[0] = LineY(line);
    auto add = [&](int x, int y) {
        ++n;
        path.X[n] = x;
        path.Y[n] = y;
    };
    for (int c = 0; c < kColumns; ++c) {
        add(path.X[n] + kColumnStep, path.Y[n]);
        if (line > 0 && rungs[line - 1][c] == 1) {
            line -= 1;
            add(path.X[n], LineY(line));
        } else if (line < kLines - 1 && rungs[line][c] == 1) {
            line += 1;
            add(path.X[n], LineY(line));
        }
    }
    add(path.X[n] + kColumnStep, path.Y[n]);
    path.Last = n;
    path.Finish = line;
    return path;
}

void MyGame7::StepBoy(const Path& path, int32_t& walked, int32_t& boyX, int32_t& boyY) {
    for (int k = 0; k < kStepMoves; ++k) {
        if (walked < 0 || walked >= path.Last || path.Last >= kMaxPoints) return;  // arrived
        const int32_t tx = path.X[walked + 1], ty = path.Y[walked + 1];
        if (boyX != tx) boyX = Toward(boyX, tx);
        if (boyY != ty) boyY = Toward(boyY, ty);
        // The boy turns at the corner within the same step. Consecutive points always differ, so he
        // reaches each one by moving onto it.
        if (boyX == tx && boyY == ty) walked += 1;
    }
}

int MyGame7::GirlAt(const Program& p) {
    int girl = -1;
    for (int i = 0; i < kLines; ++i) {
        const int top = kGirlY + kLineStep * i;
        if (MouseInRect(p, kGirlX, kGirlX + kGirlWidth, top, top + kGirlHeight)) girl = i;
    }
    return girl;
}

void MyGame7::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kBoard, "bot0.bmp");
    LoadPackPicture(kBoardMask, "bot1.bmp");
    LoadPackPicture(kRung, "line.bmp");
    LoadPackPicture(kGirls, "girl2.bmp");
    LoadPackPicture(kGirlMask, "girl0.bmp");
    LoadPackPicture(kGirlHoverMask, "girl1.bmp");
    LoadPackPicture(kBoy, "boy0.bmp");
    LoadPackPicture(kBoyMask, "boy1.bmp");
    DrawOp(12, 0, 0, 0, 0, kTrailDownHeight, kTrailDownWidth, kTrailDown, 0, 0);
    DrawOp(12, 0, 0, 0, 0, kTrailAcrossHeight, kTrailAcrossWidth, kTrailAcross, 0, 0);
    for (int trail : {kTrailDown, kTrailAcross})
        AddEvent(p, 2, 14, std::to_string(trail), 0, -1, 0, 0, 0, 0, 0, 0, 255, 0, 0);
    DrawOp(5, kBoardX, kBoardY, 0, 0, kBoardHeight, kBoardWidth, 3, kBoard, kBoardMask, "32");
}

void MyGame7::RubricInit() {
    for (auto& gapRow : rung_)
        gapRow.fill(0);
    const int n = std::clamp(CountCorrect(p) / 3 + 2 * p.PlayState.Level + 1, 0, 10);
    PlaceRungs(p, rung_, n + 1);
    start_ = DrawStart(p, rung_);
    path_ = WalkFrom(rung_, start_);
    walked_ = 0;
    boyX_ = path_.X[0];
    boyY_ = path_.Y[0];
    chosen_ = -1;
    RubricInitTail(-1, 0);
    TraceQuestion({{kGirlX + kGirlWidth / 2, kGirlY + kLineStep * path_.Finish + kGirlHeight / 2}});
}

void MyGame7::DrawRubric() {
    DrawRubricCommon();
    for (int gap = 0; gap < kGaps; ++gap) {
        for (int c = 0; c < kColumns; ++c) {
            if (rung_[gap][c] == 1)
                DrawOp(6, kRungX + kColumnStep * c, kRungY + kLineStep * gap, 0, 0, 0, 0, 0, kRung, 0);
        }
    }
    const int walked = std::clamp(walked_, 0, path_.Last);
    for (int i = 1; i <= walked; ++i) {
        const int x = path_.X[i - 1] + kTrailDX;
        if (path_.X[i] == path_.X[i - 1]) {
            const int y = std::min(path_.Y[i - 1], path_.Y[i]) + kTrailDY;
            DrawOp(6, x, y, 0, 0, 0, 0, 0, kTrailDown, 0);
        } else {
            DrawOp(6, x, path_.Y[i - 1] + kTrailDY, 0, 0, 0, 0, 0, kTrailAcross, 0);
        }
    }
    for (int i = 0; i < kLines; ++i) {
        const int top = kGirlHeight * i;
        // The frame's own top lies 72 i further down: girl i is seen at y 128 + 80 i.
        DrawOp(5, kGirlX, kGirlY + (kLineStep - kGirlHeight) * i, top, 0, top + kGirlHeight, kGirlWidth, 0,
               kGirls, i == hover_ ? kGirlHoverMask : kGirlMask, "32");
    }
    DrawOp(5, boyX_, boyY_, 0, 0, kBoyHeight, kBoyWidth, 0, kBoy, kBoyMask, "32");
    DrawRubricMark();
}

void MyGame7::EventCase(int& slot) {
    if (slot < 0 || slot >= kEventSlots || p.EventTable[slot].EventType != kWalkEvent) return;
    if (walked_ < path_.Last) {
        StepBoy(path_, walked_, boyX_, boyY_);
        AddEvent(p, kWalkEvent, 0, "", 0);
        return;
    }
    // Arrived: the answer is judged now, and booked half a second later.
    BookAnswer(chosen_ == path_.Finish, p.GameFPS / 2);
}

void MyGame7::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    hover_ = GirlAt(p);
    p.CursorWanted = hover_ >= 0 ? 1 : 0;
}

void MyGame7::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i < kLines; ++i) {
        const int top = kGirlY + kLineStep * i;
        AddKeyTarget(targets, i, kGirlX, kGirlX + kGirlWidth, top, top + kGirlHeight);
    }
}

void MyGame7::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1 || hover_ < 0) return;
    chosen_ = hover_;
    p.InputOpen = false;  // the clock stops while he walks
    AddEvent(p, kWalkEvent, 0, "", 0);
}

}  // namespace tessaly
