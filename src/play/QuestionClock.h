#pragma once
// Games that show something before a question can be answered open input by an event of their own
// and start the question's clock then, rather than in RubricInit.
namespace tessaly {

struct Program;

// The clock part of the RubricInit tail: the time display shows the full limit (or, without a limit,
// the total restarts at the first question), and the question starts now.
void StartQuestionClock(Program& p);

}  // namespace tessaly
