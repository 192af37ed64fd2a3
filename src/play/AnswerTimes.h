#pragma once
// How long each answer took: from the present of the first frame that shows the question to the
// input event that gave the answer, both on the game's clock. The frame rate does not round it.
#include <array>
#include <cstdint>

namespace tessaly {

struct Program;

struct AnswerTimesState {
    std::array<int32_t, 100> Shown{};     // the question's first present
    std::array<int32_t, 100> Answered{};  // the answer's input event (or the time-out)
    std::array<bool, 100> TimedOut{};
    int Waiting = -1;      // the question whose first frame is still to be presented
    int WaitingFrame = 0;  // the frame being composed when its clock started
    uint32_t Inputs = 0;   // input events seen so far
    uint32_t InputsAtStart = 0;
    int32_t LastInput = 0;  // the game clock's time of the last input event
    int PlanIndex = -1;     // the place in the plan of the game this process plays
};

// A new game: nothing measured yet.
void ResetAnswerTimes(Program& p);
// The current question's clock started (its input opens): its first frame is the next one composed.
void NoteQuestionClockStart(Program& p);
// A frame was just presented.
void NotePresented(Program& p);
// A press, release, double click, key or text event of the player, at its own time on the game clock.
void NoteInput(Program& p, int32_t when);
// The current question was answered (by the last input event) or timed out (now).
void NoteAnswer(Program& p, bool timedOut);
// The answer time of question i in milliseconds, never negative.
int32_t AnswerMs(const Program& p, int i);
bool AnswerTimedOut(const Program& p, int i);

}  // namespace tessaly
