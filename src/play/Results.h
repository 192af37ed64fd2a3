#pragma once
// The game's score (percentage of right answers), its grade, and the results picture.

namespace tessaly {

struct Program;

int ScorePercent(const Program& p);
// 0 below 60, then 1 for the sixties up to 5 for 100.
int GradeOf(int score);
// Composes the results picture (surface 20) and the appraisal stamp (21); the stamp then zooms in.
void ShowResults(Program& p);

}  // namespace tessaly
