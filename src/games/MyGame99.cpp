#include "games/MyGame99.h"

#include <algorithm>
#include <string>

#include "audio/Sound.h"
#include "core/Program.h"
#include "play/AnswerTimes.h"
#include "play/StripCell.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// Event surfaces of the pack's pictures.
constexpr int kMarkStrip = 100, kMarkMask = 101, kAgeBack = 102, kDigitMask = 103, kDigitColour = 104;
constexpr int kTabPicture = 105, kTabMask = 106, kTitleText = 107, kTitleMask = 108;
constexpr int kBackground = 3;

// Marks are placed with their centres in x 49..672, y 173..476.
constexpr int kPlaceRight = 672, kPlaceWidth = 624, kPlaceBottom = 476, kPlaceHeight = 304;
constexpr int kMinDistanceSquared = 4608;  // 48 * 48 + 48 * 48
// A placement that finds no room after this many draws starts all marks over, so it cannot spin.
constexpr int kMaxDrawsPerMark = 100000;

constexpr int kFindX = 248, kFindY = 74;  // the mark to click next, in the title band
constexpr int kTabWidth = 360, kTabHeight = 60;
constexpr int kDigitWidth = 132, kDigitHeight = 156;
constexpr int kTensX = 160, kUnitsX = 316, kDigitsY = 212;
constexpr int kAgeTabX = 360, kAgeTabY = 12;

constexpr int kRightSound = 16, kFinalSound = 10, kTickSound = 11;

}  // namespace

// Advances the roll by one frame: the units settle first, then the tens. Age has to be set and
// RollFrames and Stopped reset beforehand, as EndQuestion does. The tens never show 0 once they
// move, so they could not settle on an age below 10; AgeOf gives 20 to 80.
AgeRoll::StepResult AgeRoll::Step(int frameCount) {
    StepResult r;
    const int t = RollFrames;
    const int units = Age % 10, tens = Age / 10;
    // The roll slows down as t grows: the units may move every 2nd frame up to t = 59 and every
    // 5th at t = 100. The tens follow the same curve 20 frames later.
    const int p1 = std::max(2, t / 20);
    const int p0 = std::max(2, (t - 20) / 20);
    if (frameCount % p1 == 0 && (Digit[1] != units || t < 80)) {
        Digit[1] += 1;
        r.Changed = true;
    }
    if ((Digit[1] == units || t <= 80) && frameCount % p0 == 0) {
        if (Digit[0] != tens || t < 150) {
            // The tens count down and skip 0.
            Digit[0] += 9;
            // Adding 9 is one step down modulo 10, reduced below. From 1 the sum is 10, which
            // would show 0, so 19 makes it 9 instead.
            if (Digit[0] == 10) Digit[0] = 19;
            r.Changed = true;
        }
        // The digit is not yet reduced here: going from 3 to 2 it holds 12, which does not match.
        // The stop thus comes on a later qualifying frame, after the final digit has been shown.
        if (!Stopped && Digit[0] == tens && t > 150) {
            Stopped = true;
            r.JustStopped = true;
        }
    }
    Digit[0] %= 10;
    Digit[1] %= 10;
    RollFrames += 1;
    return r;
}

// Up to 40 seconds give 20 and 130 seconds or more give 80; between them each 1.5 seconds add a
// year. For example 62500 ms are 625 tenths, and 20 + 225 / 15 is 35.
int MyGame99::AgeOf(int32_t totalTimeMs) {
    const int32_t c = totalTimeMs / 100;  // tenths of a second
    if (c < 400) return 20;
    if (c > 1300) return 80;
    return 20 + (c - 400) / 15;
}

// Simulates the glide on its own copy of the point, so the mark itself does not move. The step has
// to stay the same as in DrawRubric, or the traced rest point and frame would be wrong. A distance
// of 20 shrinks to 18, 16, 14, 13 and so on, ending at 7 after 10 frames.
MyGame99::Point MyGame99::RestPoint(Point shown, Point target, int& frames) {
    frames = 0;
    // Each step moves by the integer eighth of what is left, truncated toward zero, so it stops
    // once less than 8 pixels remain on both axes.
    while ((target.X - shown.X) / 8 != 0 || (target.Y - shown.Y) / 8 != 0) {
        shown.X += (target.X - shown.X) / 8;
        shown.Y += (target.Y - shown.Y) / 8;
        ++frames;
    }
    return shown;
}

// Compares mark i only with the marks placed before it, so the first always fits. Offsets of 48
// and 48 are just far enough apart; 47 and 48 give 4513 and are refused.
bool MyGame99::CaseSuperposition(int i) const {
    for (int j = 0; j < i; ++j) {
        const int dx = target_[j].X - target_[i].X, dy = target_[j].Y - target_[i].Y;
        if (dx * dx + dy * dy < kMinDistanceSquared) return true;
    }
    return false;
}

void MyGame99::GetXY() {
    auto draw = [&](int high, int count) {
        p.Randomize();
        return high - Int(p.Rnd() * count);
    };
    for (int i = 0; i < kMarks; ++i) {
        int draws = 0;
        do {
            target_[i].X = draw(kPlaceRight, kPlaceWidth);
            target_[i].Y = draw(kPlaceBottom, kPlaceHeight);
        } while (CaseSuperposition(i) && ++draws < kMaxDrawsPerMark);
        // Only a refused draw is counted, so the limit is reached just when the last draw failed
        // too. The loop's increment turns -1 into 0, which places every mark anew.
        if (draws == kMaxDrawsPerMark) i = -1;
    }
}

void MyGame99::GameInit() {
    p.PlayState.LastIndex = kMarks - 1;
    GameInitPrologue();
    hover_ = -1;
    next_ = -1;

    LoadPackPicture(kMarkStrip, "char0.bmp");
    LoadPackPicture(kMarkMask, "char1.bmp");
    LoadPackPicture(kAgeBack, "ageback.bmp");
    LoadPackPicture(kDigitMask, "agenum.bmp");
    DrawOp(12, 0, 0, 0, 0, kDigitHeight, kDigitWidth * 10, kDigitColour, 0, 0);
    // The figures' colour: the pack's drum ink over the black the surface was made with, which
    // stays where the pack has none.
    LoadPackPicture(kDigitColour, "agecol.bmp");
    LoadPackPicture(kTabPicture, "tit0.bmp");
    LoadPackPicture(kTabMask, "tit1.bmp");
    // A half-transparent white band behind the title text and the mark to find.
    DrawOp(12, 0, 0, 0, 0, 76, 720, kTitleText, 0, 0);
    AddEvent(p, 2, 14, std::to_string(kTitleText), 0, -1, 0, 0, 0, 0, 0, 0, 255, 255, 255);
    DrawOp(3, 0, 60, 0, 0, 0, 0, kBackground, kTitleText, 0, "128");
    LoadPackPicture(kTitleText, "txt0.bmp");
    LoadPackPicture(kTitleMask, "txt1.bmp");
    DrawOp(5, 52, 80, 0, 0, 32, 568, kBackground, kTitleText, kTitleMask, "32");

    p.PlayState.TimeLimit = 0;
    GetXY();
    shown_ = target_;
}

void MyGame99::RubricInit() {
    next_ += 1;
    RubricInitTail(-1, 0);
    if (!p.trace.On() || next_ < 0 || next_ >= kMarks) return;
    // A click before the next frame finds the mark where it is drawn now; a later one where it
    // comes to rest, from the frame given on.
    TraceQuestion({{shown_[next_].X, shown_[next_].Y}});
    int frames = 0;
    const Point rest = RestPoint(shown_[next_], target_[next_], frames);
    TraceQuestionDetail("rest " + std::to_string(rest.X) + " " + std::to_string(rest.Y) + " " +
                        std::to_string(p.FrameCount + frames + 1));
}

void MyGame99::DrawRubric() {
    DrawOp(6, 0, 0, 0, 0, 0, 0, 0, kBackground, 0);
    AddEvent(p, 11, p.PlayTimer.ShownTime, "", 0);
    AddEvent(p, 10, 0, "", 0);
    for (int i = 0; i < kMarks; ++i) {
        // Drawing also moves the marks, so the glide's speed depends on this method running once
        // per frame.
        Point& s = shown_[i];
        // Integer division truncates toward zero: a mark may stop up to 7 pixels short.
        s.X += (target_[i].X - s.X) / 8;
        s.Y += (target_[i].Y - s.Y) / 8;
        const int x = s.X - kCell / 2, y = s.Y - kCell / 2;
        DrawStripCell(p, 0, kMarkStrip, kMarkMask, i, kCell, kCell, x, y, "32");
        if (i == hover_) DrawStripCell(p, 0, kMarkMask, kMarkMask, i, kCell, kCell, x, y, "12");
    }
    if (next_ >= 0 && next_ < kMarks) {
        DrawStripCell(p, 0, kMarkStrip, kMarkMask, next_, kCell, kCell, kFindX, kFindY, "32");
    }
    DrawOp(5, 0, 0, 0, 0, kTabHeight, kTabWidth, 0, kTabPicture, kTabMask, "32");
    DrawRubricMark();
}

void MyGame99::GameRefresh(int& sceneState) {
    if (sceneState != 4) return;
    std::string level = "32";
    // Background and digit level are chosen before the roll advances, so the frame in which it
    // stops is still faded and the next one is solid.
    if (roll_.Stopped) {
        DrawOp(6, 0, 0, 0, 0, 0, 0, 0, kAgeBack, 0);
    } else {
        // Faded while the digits roll.
        AddEvent(p, 2, 14, "0", 0, -1, 0, 0, 0, 0, 0, 0, 255, 255, 255);
        DrawOp(3, 0, 0, 0, 0, 0, 0, 0, kAgeBack, 0, "128");
        level = "16";
    }
    const AgeRoll::StepResult r = roll_.Step(p.FrameCount);
    if (r.JustStopped) {
        AddEvent(p, 4, kFinalSound, "", 0);
        p.TraceLine("age", std::to_string(roll_.Age));
    }
    if (r.Changed) AddEvent(p, 4, kTickSound, "", 0);
    DrawStripCell(p, 0, kDigitColour, kDigitMask, roll_.Digit[0], kDigitWidth, kDigitHeight, kTensX, kDigitsY,
                  level);
    DrawStripCell(p, 0, kDigitColour, kDigitMask, roll_.Digit[1], kDigitWidth, kDigitHeight, kUnitsX,
                  kDigitsY, level);
    DrawOp(5, kAgeTabX, kAgeTabY, 0, 0, kTabHeight, kTabWidth, 0, kTabPicture, kTabMask, "32");
}

void MyGame99::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hover_ = -1;
    // Where marks overlap the last match wins, which is also the one drawn on top.
    for (int i = 0; i < kMarks; ++i) {
        const Point& s = shown_[i];
        if (MouseInRect(p, s.X - kCell / 2, s.X + kCell / 2, s.Y - kCell / 2, s.Y + kCell / 2)) {
            hover_ = i;
            p.CursorWanted = 1;
        }
    }
}

void MyGame99::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i < kMarks; ++i) {
        const Point& s = shown_[i];
        AddKeyTarget(targets, i, s.X - kCell / 2, s.X + kCell / 2, s.Y - kCell / 2, s.Y + kCell / 2);
    }
}

void MyGame99::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) {
        if (button == 1) Click();
    } else if (sceneState == 4 && roll_.Stopped) {
        Booking();
    }
}

void MyGame99::Click() {
    if (next_ < 0 || next_ >= kMarks) return;
    const Point& s = shown_[next_];
    if (!MouseInRect(p, s.X - kCell / 2, s.X + kCell / 2, s.Y - kCell / 2, s.Y + kCell / 2)) return;
    p.InputOpen = false;
    NoteAnswer(p, false);
    AddEvent(p, 3, 1, "", p.GameFPS);
    AddEvent(p, 4, kRightSound, "", 0);
    EndQuestion();
}

void MyGame99::EndQuestion() {
    PlayTimerType& timer = p.PlayTimer;
    if (p.PlayState.ResultCount == p.PlayState.LastIndex) {
        // The last question's time has to be added before AgeOf reads the total.
        timer.TotalTime += TickNow(p) - timer.QuestionStart;
        roll_.Age = AgeOf(timer.TotalTime);
        AddEvent(p, 0, 4, "", p.GameFPS);
        roll_.RollFrames = 0;
        roll_.Stopped = false;
        PauseMusic(p);
        return;
    }
    // The marks start gliding to new places at once, while next_ still names the mark just found
    // until RubricInit runs.
    GetXY();
    timer.TotalTime += TickNow(p) - timer.QuestionStart;
    AddEvent(p, 7, 0, "", p.GameFPS);
}

void MyGame99::Booking() {
    // The age replaces the plan's score instead of adding to it.
    if (p.PlanIndex >= 0 && p.PlanIndex < static_cast<int>(p.PlanScores.size())) {
        p.PlanScores[p.PlanIndex] = roll_.Age;
    }
    // The index moves on even when there was no entry to fill, and only after the age has been
    // stored under the old one.
    p.PlanIndex += 1;
    p.shell->LaunchNextScene();
    p.shell->NoAskToExit();
}

}  // namespace tessaly
