#pragma once
// What every mini-game shares: the start sequence, the per-question cycle (time limit, answer,
// booking, next question, end), the common frame, and the game pack.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Scene.h"

namespace tessaly {

struct Program;

// The ten events a click on the explanation picture schedules: countdown 3, 2, 1, then questions.
void ScheduleStartSequence(Program& p);
// Unpacks game<N>.zip, reads its texts and the loading screen's pictures, loads the shell resources.
void LoadGamePack(Program& p);
// Reads a str.cfg: line 1 the index n of the last text, then n + 1 texts behind two label characters.
std::vector<std::string> ReadGameTexts(const std::string& path, int codePageFlag);

void EndRubric(Program& p);
int CountCorrect(const Program& p);
bool MouseInRect(const Program& p, int left, int right, int top, int bottom);
int32_t TickNow(const Program& p);

template <typename T>
void SwapValues(T& a, T& b) {
    std::swap(a, b);
}

// A mini-game scene: the shared steps as protected helpers, the game's own rules in the subclass.
class MiniGame : public Scene {
public:
    explicit MiniGame(Program& p) : p(p) {}

    void GameLoop(int& sceneState) override { CommonGameLoop(sceneState); }

protected:
    // GameInit prologue: a fresh event table and no results yet.
    void GameInitPrologue();
    // RubricInit tail; font < 0 selects no font.
    void RubricInitTail(int font, int height);
    void CommonGameLoop(int sceneState);
    // Common answer handling: books the result after `delay` frames, shows the mark, ends the question.
    void BookAnswer(bool right, int delay);
    // Common frame steps 1..4: background, time display, result icons, sound panel.
    void DrawRubricCommon();
    // Common frame step 6: the blinking mark.
    void DrawRubricMark();

    // Drawing events of this frame, in painting order.
    void DrawOp(int operation, int x, int y, int top, int left, int bottom, int right, int dest, int src, int mask,
                const std::string& remark = "");
    void DrawText(int surface, const std::string& text, int x, int y, uint32_t colour);
    void LoadPackPicture(int surface, const std::string& file);
    // The trace line a player bot reads: the points to click, in order, to answer right.
    void TraceQuestion(std::initializer_list<std::pair<int, int>> clicks);
    void TraceQuestion(const std::vector<std::pair<int, int>>& clicks);
    void TraceQuestionDetail(const std::string& details);

    Program& p;
};

}  // namespace tessaly
