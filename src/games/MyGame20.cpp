/*
 * Sets one clock question per round and answers it from the mouse. Each round draws four distinct
 * times, with entry 0 the right one, paints the digital panel and four faces onto work surfaces,
 * then shuffles which grid cell shows which face. Drawing afterwards only copies those finished
 * surfaces, so they must be composed before the first frame of a question. Mouse movement records
 * the cell under the pointer, and a click is judged from that record through the shuffled order.
 */
#include "games/MyGame20.h"

#include <algorithm>
#include <string>

#include "core/Program.h"
#include "play/RandomDraws.h"
#include "play/TurnedPictures.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// Event surfaces.
constexpr int kDigits = 100, kFace = 101, kFaceMask = 102, kDisplay = 103, kPanel = 104, kPanelMask = 105;
// The four faces take kFirstClock + 0 to + 3, that is 109 to 112, so a further surface must be
// numbered from 113.
constexpr int kTurnedHand = 106, kHourHand = 107, kMinuteHand = 108, kFirstClock = 109;

// Screen layout, pixels.
constexpr int kTitleX = 60, kTitleY = 80, kTitleWidth = 600, kTitleHeight = 32;
constexpr int kDisplayX = 32, kDisplayY = 148, kDisplayWidth = 220, kDisplayHeight = 260;
constexpr int kDigitsX = 42, kDigitsY = 118;  // inside the display panel
constexpr int kClockSize = 152, kGridX = 296, kGridY = 136, kGridStep = 200;

// A draw that keeps hitting a time already taken gives way to a scan of the same choices; no level
// needs it, since each hour holds at least four times within reach.
constexpr int kMinuteTries = 1000;

// The remainder of a negative number is negative in C++, hence the second step: -10 stays -10,
// becomes 50 after adding 60, and the last remainder brings 60 and more back into range.
int WrapMinute(int m) {
    return ((m % 60) + 60) % 60;
}

int DisplayedMinute(Program& p, int level) {
    switch (level) {
        case 0:
            return (3 - DrawBelow(p, 4)) * 15;
        case 1:
            return (11 - DrawBelow(p, 12)) * 5;
        default:
            return 59 - DrawBelow(p, 60);
    }
}

// Choice k (0 .. count - 1) of a distractor's minutes, and how many there are: level 0 any quarter
// hour, level 1 the shown minute -15 .. +15 in steps of 5, level 2 every minute of that span.
int MinuteChoiceCount(int level) {
    return level == 0 ? 4 : level == 1 ? 7 : 31;
}
// Must list the same minutes that DistractorMinute can draw, because the fallback scan in
// DrawTimes relies on it. At level 1 with 5 shown, k = 0 gives 5 - 15 = -10, wrapped to 50.
int MinuteChoice(int level, int shown, int k) {
    if (level == 0) return k * 15;
    if (level == 1) return WrapMinute(shown - 15 + 5 * k);
    return WrapMinute(shown - 15 + k);
}

// Wrapping the minute carries nothing into the hour, which DrawTimes picks separately.
int DistractorMinute(Program& p, int level, int shown) {
    switch (level) {
        case 0:
            return (3 - DrawBelow(p, 4)) * 15;
        case 1:
            return WrapMinute(shown + (3 - DrawBelow(p, 7)) * 5);
        default:
            return WrapMinute(shown + 15 - DrawBelow(p, 31));
    }
}

}  // namespace

// The hour hand moves half a degree a minute, rounded down to whole degrees: 15:45 gives 450 + 22
// = 472, which wraps to 112. Hours 12 apart give the same angle, but the four times of a question
// never lie that far apart.
int MyGame20::HourAngle(int hour, int minute) {
    return (((hour * 30 + minute / 2) % 360) + 360) % 360;
}

int MyGame20::MinuteAngle(int minute) {
    return (((minute * 6) % 360) + 360) % 360;
}

// Looks only at the entries before i, since later ones are not drawn yet; i itself must be within
// 0..3.
bool MyGame20::IsDuplicateTime(int i, const std::array<int32_t, 4>& hours,
                               const std::array<int32_t, 4>& minutes) {
    for (int j = 0; j < i && j < 4; ++j) {
        if (hours[i] == hours[j] && minutes[i] == minutes[j]) return true;
    }
    return false;
}

MyGame20::Times MyGame20::DrawTimes(Program& p, int level) {
    level = std::clamp(level, 0, 2);
    Times t;
    auto& hours = t.Hours;
    auto& minutes = t.Minutes;
    hours[0] = 23 - DrawBelow(p, 24);
    minutes[0] = DisplayedMinute(p, level);
    for (int i = 1; i <= 3; ++i) {
        // One hour later, the same or one earlier. Adding 24 keeps the sum from going negative: 0
        // + 1 - 2 + 24 = 23, so midnight's neighbour is 23.
        hours[i] = (hours[0] + 1 - DrawBelow(p, 3) + 24) % 24;
        // The hour stays as drawn and only the minute is tried again. At most three times are
        // taken before entry i, fewer than the choices at any level, so the scan below finds a
        // free one.
        const bool drawn = DrawUntilFits(kMinuteTries, [&] {
            minutes[i] = DistractorMinute(p, level, minutes[0]);
            return !IsDuplicateTime(i, hours, minutes);
        });
        for (int k = 0; !drawn && k < MinuteChoiceCount(level); ++k) {
            minutes[i] = MinuteChoice(level, minutes[0], k);
            if (!IsDuplicateTime(i, hours, minutes)) break;
        }
    }
    return t;
}

std::pair<int, int> MyGame20::CellCentre(int k) {
    const int column = k % 2, row = k / 2;
    return {kGridX + kGridStep * column + kClockSize / 2, kGridY + kGridStep * row + kClockSize / 2};
}

void MyGame20::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kDigits, "num.bmp");
    LoadPackPicture(kFace, "clock0.bmp");
    LoadPackPicture(kFaceMask, "clock1.bmp");
    DrawOp(12, 0, 0, 0, 0, kDisplayHeight, kDisplayWidth, kDisplay, 0, 0);
    // The title strip is burned into the background once; its two surfaces then take the panel.
    LoadPackPicture(kPanel, "txt0.bmp");
    LoadPackPicture(kPanelMask, "txt1.bmp");
    DrawOp(5, kTitleX, kTitleY, 0, 0, kTitleHeight, kTitleWidth, 3, kPanel, kPanelMask, "32");
    LoadPackPicture(kPanel, "lcdbk0.bmp");
    LoadPackPicture(kPanelMask, "lcdbk1.bmp");
    // Scratch surface that both hands of each face are turned into, one after the other.
    DrawOp(12, 0, 0, 0, 0, kClockSize, kClockSize, kTurnedHand, 0, 0);
    LoadPackPicture(kHourHand, "hh.bmp");
    LoadPackPicture(kMinuteHand, "mh.bmp");
    for (int t = 0; t < 4; ++t)
        DrawOp(12, 0, 0, 0, 0, kClockSize, kClockSize, kFirstClock + t, 0, 0);
    p.PlayState.TimeLimit -= 1000 * p.PlayState.Level;
}

void MyGame20::ComposeDisplay() {
    CGDISurface& display = EventSurface(p, kDisplay);
    display.FastBlt(EventSurface(p, kPanel), 0, 0);
    const CGDISurface& digits = EventSurface(p, kDigits);
    const int w = digits.Width(), h10 = digits.Height() / 10;
    // Pads to two digits by keeping the last two characters: 7 becomes "07", and 15 goes through
    // "015" to "15".
    auto two = [](int v) {
        const std::string s = "0" + std::to_string(v);
        return s.substr(s.size() - 2);
    };
    const std::string text = two(times_.Hours[0]) + two(times_.Minutes[0]);
    // Columns 0, 1 the hour, 3, 4 the minute; column 2 leaves the panel's colon showing.
    const int columns[4] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        // The digit picture holds ten bands, one under the other. With bands 40 high, digit 3 is
        // rows 120 to 160 and the destination is 118 - 120 = -2, which puts the band's top at 118.
        const int d = text[k] - '0';
        // The band's top-left lands at (x, kDigitsY): the destination point is the source's origin.
        display.FastBltClip(digits, kDigitsX + columns[k] * w, kDigitsY - d * h10, d * h10, 0, d * h10 + h10,
                            w);
    }
}

void MyGame20::ComposeClock(int t, int hour, int minute) {
    if (t < 0 || t > 3) return;
    CGDISurface& clock = EventSurface(p, kFirstClock + t);
    // Copying the empty face first wipes the hands of the previous question.
    clock.FastBlt(EventSurface(p, kFace), 0, 0);
    CGDISurface& turned = EventSurface(p, kTurnedHand);
    // Rotation turns counter-clockwise on screen, so the negated angle turns a hand pointing at 12
    // clockwise. A hand that could not be turned is left out rather than drawn from the last turn.
    const std::pair<int, int> hands[2] = {{kHourHand, HourAngle(hour, minute)},
                                          {kMinuteHand, MinuteAngle(minute)}};
    // Each hand is blended before the next turn overwrites the shared scratch surface. The minute
    // hand comes second and so lies on top.
    for (auto [hand, angle] : hands) {
        if (TurnSurface(EventSurface(p, hand), turned, static_cast<float>(-angle), kClockSize))
            clock.EffectBlt(turned, 2, 0, 0, 255);
    }
}

void MyGame20::RubricInit() {
    hoverCell_ = -1;
    times_ = DrawTimes(p, p.PlayState.Level);
    ComposeDisplay();
    for (int t = 0; t < 4; ++t) {
        ComposeClock(t, times_.Hours[t], times_.Minutes[t]);
        clockOrder_[t] = t;
    }
    // Swapping entries keeps clockOrder_ a permutation, so exactly one cell holds time 0, the
    // right answer.
    for (int i = 0; i < 4; ++i) {
        const int j = 3 - DrawBelow(p, 4);
        SwapValues(clockOrder_[i], clockOrder_[j]);
    }
    RubricInitTail(-1, 0);
    for (int k = 0; k < 4; ++k) {
        if (clockOrder_[k] == 0) TraceQuestion({CellCentre(k)});
    }
}

void MyGame20::DrawRubric() {
    DrawRubricCommon();
    // Uses the mask loaded last into kPanelMask, the display's own, not the title strip's.
    DrawOp(8, kDisplayX, kDisplayY, 0, 0, kDisplayHeight, kDisplayWidth, 0, kDisplay, kPanelMask);
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 1; ++j) {
            const int k = j * 2 + i;
            const int x = kGridX + kGridStep * i, y = kGridY + kGridStep * j;
            DrawOp(8, x, y, 0, 0, kClockSize, kClockSize, 0, kFirstClock + clockOrder_[k], kFaceMask);
            if (k == hoverCell_) DrawOp(4, x, y, 0, 0, kClockSize, kClockSize, 0, kFaceMask, 1, "24");
        }
    }
    DrawRubricMark();
}

void MyGame20::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    // Cleared before the search, so leaving the faces also drops the highlight and the click
    // target. Cells are 48 pixels apart, so no two can both match.
    hoverCell_ = -1;
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 1; ++j) {
            const int left = kGridX + kGridStep * i, top = kGridY + kGridStep * j;
            if (MouseInRect(p, left, left + kClockSize, top, top + kClockSize)) {
                hoverCell_ = j * 2 + i;
                p.CursorWanted = 1;
            }
        }
    }
}

// Same cell numbers and rectangles as in MouseMove; the two must change together.
void MyGame20::OfferKeyTargets(KeyTargets& targets) const {
    for (int k = 0; k < 4; ++k) {
        const int left = kGridX + kGridStep * (k % 2), top = kGridY + kGridStep * (k / 2);
        AddKeyTarget(targets, k, left, left + kClockSize, top, top + kClockSize);
    }
}

void MyGame20::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

// Judges the cell stored by the last MouseMove, not the position at release. With no face under
// the pointer the click does nothing.
void MyGame20::CheckAnswer(int button) {
    if (button != 1 || hoverCell_ < 0 || hoverCell_ > 3 || !p.InputOpen) return;
    BookAnswer(clockOrder_[hoverCell_] == 0, p.GameFPS);
}

}  // namespace tessaly
