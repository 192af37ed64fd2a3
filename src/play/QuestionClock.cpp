/*
 * Sets the shown time or the total, takes the start tick, and only then calls
 * NoteQuestionClockStart, with the new tick in place.
 */
#include "play/QuestionClock.h"

#include "core/Program.h"
#include "play/AnswerTimes.h"
#include "play/Framework.h"

namespace tessaly {

void StartQuestionClock(Program& p) {
    if (p.PlayState.TimeLimit > 0) {
        p.PlayTimer.ShownTime = p.PlayState.TimeLimit;
    } else if (p.PlayState.ResultCount == 0) {
        p.PlayTimer.TotalTime = 0;
    }
    p.PlayTimer.QuestionStart = TickNow(p);
    NoteQuestionClockStart(p);
}

}  // namespace tessaly
