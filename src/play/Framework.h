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
#include "play/KeyChoice.h"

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
// The game's clock in milliseconds (it stands still while the game does).
int32_t TickNow(const Program& p);
// What the time display shows of the running question now: the time left, or without a limit the
// total so far.
int32_t QuestionShownTime(const Program& p);

template <typename T>
void SwapValues(T& a, T& b) {
    std::swap(a, b);
}

// A mini-game scene: the shared steps as protected helpers, the game's own rules in the subclass.
class MiniGame : public Scene {
public:
    explicit MiniGame(Program& p) : p(p) { keyTargets_.reserve(kKeyTargetRoom); }

    void GameLoop(int& sceneState) override { CommonGameLoop(sceneState); }
    // Keyboard play over the targets the game offers: number keys, arrows, Tab and Enter click them;
    // Backspace is the right button (letting go, taking back). On a screen of the game's own
    // (beyond the results) Enter clicks where the pointer is.
    bool KeyDown(int& sceneState, int& key, bool& shift) override;
    void DrawKeyFocus() override;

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
    // The trace lines a player bot reads: "question I click X Y ...", the points to click, in order,
    // to answer right, and "keys I KEY ...", the keys that do the same (`keys`, or else KeysFor the
    // points). A braced list of points costs nothing when there is no trace.
    void TraceQuestion(std::initializer_list<std::pair<int, int>> clicks, const std::string& keys = {});
    void TraceQuestion(const std::vector<std::pair<int, int>>& clicks, const std::string& keys = {});
    // The key names that click the points in order from the focus as it is: the number key of a
    // target among the first nine in reading order, Tab steps to it and Enter beyond them; empty when
    // a point lies on no target.
    std::string KeysFor(const std::vector<std::pair<int, int>>& clicks) const;
    void TraceQuestionDetail(const std::string& details);

    // The places where a click answers now, in any order; a game with none offers nothing.
    virtual void OfferKeyTargets(KeyTargets& targets) const { (void)targets; }
    // The offered targets in reading order.
    // Made again at every call into the same vector, which keeps its room from frame to frame.
    const KeyTargets& KeyTargetsNow() const;
    // The pointer moving to (x, y) through the game's MouseMove, then (ClickAt) the button coming up
    // there through its MouseUp: the mouse's own path.
    void PointTo(int x, int y);
    void ClickAt(int x, int y, int button = 1);
    // The question the keys' focus belongs to.
    int KeyContext() const;

    KeyChoice keyChoice_;
    mutable KeyTargets keyTargets_;

    Program& p;
};

}  // namespace tessaly
