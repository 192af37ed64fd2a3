#include "play/AnswerTimes.h"

#include <algorithm>

#include "core/Program.h"
#include "play/Framework.h"

namespace tessaly {

namespace {

bool InRange(int i) {
    return i >= 0 && i < 100;
}

}  // namespace

void ResetAnswerTimes(Program& p) {
    p.AnswerTimes = AnswerTimesState{};
    p.AnswerTimes.PlanIndex = p.PlanIndex;
}

void NoteQuestionClockStart(Program& p) {
    AnswerTimesState& t = p.AnswerTimes;
    const int q = p.PlayState.ResultCount;
    if (!InRange(q)) return;
    // Until a frame showing it is presented, the clock's start stands in (runs without a window).
    t.Shown[q] = TickNow(p);
    t.Waiting = q;
    t.WaitingFrame = p.FrameCount;
    t.InputsAtStart = t.Inputs;
}

void NotePresented(Program& p) {
    AnswerTimesState& t = p.AnswerTimes;
    // The frame composed while the clock started still showed the question before; while the game
    // stands still its last frame is shown again.
    if (t.Waiting < 0 || p.FrameCount <= t.WaitingFrame || p.PlayClock.Held()) return;
    t.Shown[t.Waiting] = TickNow(p);
    t.Waiting = -1;
}

void NoteInput(Program& p, int32_t when) {
    p.AnswerTimes.Inputs += 1;
    p.AnswerTimes.LastInput = when;
}

void NoteAnswer(Program& p, bool timedOut) {
    AnswerTimesState& t = p.AnswerTimes;
    const int q = p.PlayState.ResultCount;
    if (!InRange(q)) return;
    const bool byInput = !timedOut && t.Inputs != t.InputsAtStart;
    t.Answered[q] = byInput ? t.LastInput : TickNow(p);
    t.TimedOut[q] = timedOut;
    // An answer before the question was ever presented (a script can be that fast) took no time.
    if (t.Waiting == q) {
        t.Shown[q] = t.Answered[q];
        t.Waiting = -1;
    }
}

int32_t AnswerMs(const Program& p, int i) {
    if (!InRange(i)) return 0;
    return std::max<int32_t>(0, p.AnswerTimes.Answered[i] - p.AnswerTimes.Shown[i]);
}

bool AnswerTimedOut(const Program& p, int i) {
    return InRange(i) && p.AnswerTimes.TimedOut[i];
}

}  // namespace tessaly
