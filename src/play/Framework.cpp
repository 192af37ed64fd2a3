/*
 * Carries a mini-game from loading its pack through its questions to the end, mostly by queueing
 * numbered events with AddEvent instead of acting at once. LoadGamePack fills GameDir, GameText
 * and the shared surfaces, ScheduleStartSequence times the countdown, and RubricInitTail opens a
 * question. An answer (BookAnswer) or a limit that runs out (CommonGameLoop) closes InputOpen,
 * books the result and has EndRubric queue what follows. Key presses become pointer moves and
 * clicks sent through the game's own mouse handlers, so a game needs no second set of rules. The
 * steps share their state through Program, chiefly PlayState, PlayTimer, MarkState and InputOpen.
 */
#include "play/Framework.h"

#include <algorithm>
#include <filesystem>

#include "audio/ShellResources.h"
#include "config/Unzip.h"
#include "core/Program.h"
#include "core/TextFile.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "play/AnswerTimes.h"
#include "play/GamePackFiles.h"
#include "play/QuestionClock.h"
#include "ui/EventQueue.h"

namespace tessaly {

int32_t TickNow(const Program& p) {
    return static_cast<int32_t>(p.PlayClock.Now(p.clock->TickMs()));
}

// With a limit of 10000 and 3000 ms gone this gives 7000. It falls below zero once the limit has
// passed, and CommonGameLoop turns that into 0.
int32_t QuestionShownTime(const Program& p) {
    const int32_t elapsed = TickNow(p) - p.PlayTimer.QuestionStart;
    if (p.PlayState.TimeLimit <= 0) return p.PlayTimer.TotalTime + elapsed;
    return p.PlayState.TimeLimit - elapsed;
}

void ScheduleStartSequence(Program& p) {
    // The last argument of these events is a delay in frames, so the steps lie f frames apart.
    // Event 6 gets 2w, w and 0 in turn: 400, 200 and 0 for a surface 200 wide.
    const int w = static_cast<int16_t>(p.Surfaces[1].Width());
    const int f = p.GameFPS;
    AddEvent(p, 0, 1, "", 0);
    AddEvent(p, 6, static_cast<int16_t>(2 * w), "", 0);
    AddEvent(p, 4, 15, "", 0);
    AddEvent(p, 6, w, "", f);
    AddEvent(p, 4, 15, "", f);
    AddEvent(p, 6, 0, "", 2 * f);
    AddEvent(p, 4, 15, "", 2 * f);
    AddEvent(p, 0, 2, "", 3 * f);
    AddEvent(p, 7, 0, "", 3 * f);
    AddEvent(p, 4, 8, "", 3 * f);
}

std::vector<std::string> ReadGameTexts(const std::string& path, int codePageFlag) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines) || lines.empty()) return {};
    const CodePage cp = codePageFlag == 0 ? CodePage::Cp936 : CodePage::Cp1252;
    int last = 0;
    try {
        // A first line without a leading number, or with one too big for an int, throws and yields
        // no texts.
        last = std::stoi(TrimSpaces(lines[0]));
    } catch (...) {
        return {};
    }
    // A count larger than the file is cut to what the file holds; missing lines read as empty.
    last = std::clamp(last, -1, static_cast<int>(lines.size()) + 100);
    // With a count of 2 and four lines, texts 0 to 2 come from lines[1] to lines[3]. A negative
    // count was raised to -1 and gives an empty list.
    std::vector<std::string> texts(last + 1);
    for (int i = 0; i <= last; ++i) {
        if (static_cast<size_t>(i) + 1 < lines.size()) texts[i] = DropCharacters(ToUtf8(lines[i + 1], cp), 2);
    }
    return texts;
}

void LoadGamePack(Program& p) {
    const std::string n = std::to_string(p.SceneId);
    // Unpacked into this process's own folder, never into the program folder (which may be read-only
    // and which another copy of the game may be reading). Without such a folder nothing is unpacked.
    const std::string own = p.unpackFolder.Path();
    // The parts are joined without a separator, so both base folders have to end in one.
    const std::string dir = own.empty() ? p.PicturePath + "game" + n + "/" : own + "game" + n + "/";
    if (!own.empty()) {
        CGUnzipFiles unzip(p);
        unzip.HonorDirectories(false);
        unzip.OnlyFiles(GamePackFiles(p.SceneId, p.EditionFlag));
        unzip.Unzip(FindFileNoCase(p.PicturePath, "game" + n + ".zip"), dir);
    }
    p.GameDir = dir;
    ResetAnswerTimes(p);  // the game's place in the plan is known even if it is left while loading
    p.GameText = ReadGameTexts(dir + "str.cfg", p.EditionFlag);
    p.Surfaces[4].Read(dir + "Explain.bmp");
    p.Prepared.NoteFolder(dir, {"Explain.bmp"});
    p.Surfaces[10].Read(p.PicturePath + "loadingalpha.bmp");
    // Surface 9 takes its size from surface 10, which therefore has to be read first.
    p.Surfaces[9].Create(p.Surfaces[10].Width(), p.Surfaces[10].Height());
    p.Surfaces[9].FillColor(255, 255, 255);
    p.Surfaces[11].Read(p.PicturePath + "plan.bmp");
    LoadShellResources(p);
}

// ResultCount is taken as the index of the question just ended: with LastIndex 9, index 9 queues
// event 0 and a lower index queues event 7. Both wait GameFPS frames, which leaves the mark time
// to show.
void EndRubric(Program& p) {
    p.PlayTimer.TotalTime += TickNow(p) - p.PlayTimer.QuestionStart;
    if (p.PlayState.ResultCount == p.PlayState.LastIndex) {
        AddEvent(p, 0, 3, "", p.GameFPS);
    } else {
        AddEvent(p, 7, 0, "", p.GameFPS);
    }
}

int CountCorrect(const Program& p) {
    int n = 0;
    const int last = std::min(p.PlayState.ResultCount, static_cast<int>(p.PlayState.Results.size()) - 1);
    // Wrong answers are booked as -1, so the entries equal to 1 are counted; a plain sum would
    // subtract the wrong ones.
    for (int i = 0; i <= last; ++i) n += p.PlayState.Results[i] == 1;
    return n;
}

// The edges lie outside: with left 10 and right 20, x hits from 11 to 19.
bool MouseInRect(const Program& p, int left, int right, int top, int bottom) {
    return left < p.MouseX && p.MouseX < right && top < p.MouseY && p.MouseY < bottom;
}

void MiniGame::GameInitPrologue() {
    ClearEventTable(p);
    p.PlayState.ResultCount = 0;
    ResetAnswerTimes(p);
    // LastIndex has to be set before this runs, because it decides how many results are cleared.
    const int last = std::min(p.PlayState.LastIndex, static_cast<int>(p.PlayState.Results.size()) - 1);
    for (int i = 0; i <= last; ++i) p.PlayState.Results[i] = 0;
}

void MiniGame::RubricInitTail(int font, int height) {
    if (font >= 0) AddEvent(p, 8, font, "", 0, -1, -1, -1, 0, 0, -1, -1, 0, height, 0);
    StartQuestionClock(p);
    p.InputOpen = true;
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

// A timeout fires once per question, since closing InputOpen makes later frames return at the top;
// that also freezes ShownTime. With GameFPS 30 the wrong result is booked after 15 frames, ahead
// of the event EndRubric queues for 30.
void MiniGame::CommonGameLoop(int sceneState) {
    if (sceneState != 2 || !p.InputOpen) return;
    p.PlayTimer.ShownTime = QuestionShownTime(p);
    if (p.PlayState.TimeLimit <= 0 || p.PlayTimer.ShownTime > 0) return;
    p.PlayTimer.ShownTime = 0;
    p.InputOpen = false;
    AddEvent(p, 3, -1, "", p.GameFPS / 2);
    AddEvent(p, 4, 4, "", 0);
    p.MarkState = -1;
    p.TraceLine("timeout", std::to_string(p.PlayState.ResultCount));
    NoteAnswer(p, true);
    EndRubric(p);
}

// The answer is noted and the mark set at once, while the result waits `delay` frames. A delay
// above GameFPS would put it behind the event that EndRubric queues.
void MiniGame::BookAnswer(bool right, int delay) {
    p.InputOpen = false;
    NoteAnswer(p, false);
    AddEvent(p, 3, right ? 1 : -1, "", delay);
    p.MarkState = right ? 1 : -1;
    AddEvent(p, 4, right ? 16 : 4, "", 0);
    EndRubric(p);
}

void MiniGame::DrawRubricCommon() {
    DrawOp(6, 0, 0, 0, 0, 0, 0, 0, 3, 0);
    AddEvent(p, 11, p.PlayTimer.ShownTime, "", 0);
    AddEvent(p, 12, p.PlayState.LastIndex, "", 0);
    AddEvent(p, 10, 0, "", 0);
}

void MiniGame::DrawRubricMark() {
    if (p.MarkState == 0) return;
    AddEvent(p, 13, p.MarkState, "", 0);
    // The sign keeps right or wrong while the size counts the frames drawn (1, 2, 3 or -1, -2,
    // -3), until RubricInitTail sets it back to 0.
    p.MarkState += p.MarkState > 0 ? 1 : -1;
}

void MiniGame::DrawOp(int operation, int x, int y, int top, int left, int bottom, int right, int dest, int src,
                      int mask, const std::string& remark) {
    // The parameters come in as top, left, bottom, right but go on as top, left, right, bottom.
    AddEvent(p, 2, operation, remark, 0, -1, x, y, top, left, right, bottom, dest, src, mask);
}

void MiniGame::DrawText(int surface, const std::string& text, int x, int y, uint32_t colour) {
    AddEvent(p, 9, static_cast<int>(colour), text, 0, -1, x, y, 0, 0, 0, 0, surface, 0, 0);
}

void MiniGame::LoadPackPicture(int surface, const std::string& file) {
    AddEvent(p, 2, 13, p.GameDir + file, 0, -1, 0, 0, 0, 0, 0, 0, surface, 0, 0);
}

void MiniGame::TraceQuestion(std::initializer_list<std::pair<int, int>> clicks, const std::string& keys) {
    if (p.trace.On()) TraceQuestion(std::vector<std::pair<int, int>>(clicks), keys);
}

void MiniGame::TraceQuestion(const std::vector<std::pair<int, int>>& clicks, const std::string& keys) {
    if (!p.trace.On()) return;
    const std::string index = std::to_string(p.PlayState.ResultCount);
    std::string details = index + " click";
    for (auto [x, y] : clicks) details += " " + std::to_string(x) + " " + std::to_string(y);
    p.TraceLine("question", details);
    // KeysFor puts a space before each key, so keys handed in get one too: key 4 for question 3 is
    // traced as "3 4".
    const std::string pressed = keys.empty() ? KeysFor(clicks) : " " + keys;
    if (!pressed.empty()) p.TraceLine("keys", index + pressed);
}

std::string MiniGame::KeysFor(const std::vector<std::pair<int, int>>& clicks) const {
    // A copy, because KeyTargetsNow hands out a reference to a vector that its next call refills.
    const KeyTargets targets = KeyTargetsNow();
    // The keys play on a copy of the focus, as the real one will go through them.
    KeyChoice focus = keyChoice_;
    int x = p.MouseX, y = p.MouseY;
    std::string keys;
    for (auto [cx, cy] : clicks) {
        const int place = PlaceOfPoint(targets, cx, cy);
        if (place == 0) return {};
        const KeyTarget& wanted = targets[static_cast<size_t>(place) - 1];
        if (place <= 9) {
            keys += " " + std::to_string(place);
            focus.Key('0' + place, false, targets, KeyContext(), x, y);
        } else {
            for (size_t step = 0;; ++step) {
                // Once there have been more Tabs than targets, the wanted one is not coming up;
                // giving up here keeps the loop finite.
                if (step > targets.size()) return {};
                const KeyChoice::Result r = focus.Key(keycode::kTab, false, targets, KeyContext(), x, y);
                keys += " tab";
                x = r.target.X, y = r.target.Y;
                focus.PointerPlaced(x, y);
                if (r.target.Id == wanted.Id) break;
            }
            keys += " enter";
        }
        x = wanted.X, y = wanted.Y;
        focus.PointerPlaced(x, y);
    }
    return keys;
}

const KeyTargets& MiniGame::KeyTargetsNow() const {
    keyTargets_.clear();
    OfferKeyTargets(keyTargets_);
    SortReadingOrder(keyTargets_);
    return keyTargets_;
}

int MiniGame::KeyContext() const {
    return p.PlayState.ResultCount;
}

void MiniGame::PointTo(int x, int y) {
    p.MouseX = x;
    p.MouseY = y;
    int16_t none = 0;
    MouseMove(p.SceneState, none, x, y);
}

void MiniGame::ClickAt(int x, int y, int button) {
    PointTo(x, y);
    int16_t b = static_cast<int16_t>(button);
    MouseUp(p.SceneState, b, x, y);
}

bool MiniGame::KeyDown(int& sceneState, int& key, bool& shift) {
    if (sceneState != 2) {
        if (sceneState <= 3 || key != keycode::kEnter) return false;
        ClickAt(p.MouseX, p.MouseY);
        return true;
    }
    if (key == keycode::kBackspace) {
        int16_t right = 2;
        int x = p.MouseX, y = p.MouseY;
        MouseUp(sceneState, right, x, y);
        return true;
    }
    const KeyChoice::Result r = keyChoice_.Key(key, shift, KeyTargetsNow(), KeyContext(), p.MouseX, p.MouseY);
    if (r.step == KeyChoice::Step::None) return false;
    if (r.step == KeyChoice::Step::Press) {
        ClickAt(r.target.X, r.target.Y);
    } else {
        PointTo(r.target.X, r.target.Y);
    }
    // The focus is told where the keys put the pointer. KeysFor rehearses the same step, so a
    // change here has to be made there too.
    keyChoice_.PointerPlaced(r.target.X, r.target.Y);
    return true;
}

void MiniGame::DrawKeyFocus() {
    if (p.SceneState != 2 || !p.InputOpen) return;
    keyChoice_.DrawRing(p.CurrentBackBuffer(), KeyTargetsNow(), KeyContext(), p.MouseX, p.MouseY);
}

void MiniGame::TraceQuestionDetail(const std::string& details) {
    p.TraceLine("question", std::to_string(p.PlayState.ResultCount) + " " + details);
}

}  // namespace tessaly
