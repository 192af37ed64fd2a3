#include "play/Framework.h"

#include <algorithm>
#include <filesystem>

#include "audio/ShellResources.h"
#include "config/Unzip.h"
#include "core/Program.h"
#include "core/TextFile.h"
#include "ui/EventQueue.h"

namespace tessaly {

int32_t TickNow(const Program& p) { return static_cast<int32_t>(p.clock->TickMs()); }

void ScheduleStartSequence(Program& p) {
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
        last = std::stoi(TrimSpaces(lines[0]));
    } catch (...) {
        return {};
    }
    // A count larger than the file is cut to what the file holds; missing lines read as empty.
    last = std::clamp(last, -1, static_cast<int>(lines.size()) + 100);
    std::vector<std::string> texts(last + 1);
    for (int i = 0; i <= last; ++i) {
        if (static_cast<size_t>(i) + 1 < lines.size()) texts[i] = DropCharacters(ToUtf8(lines[i + 1], cp), 2);
    }
    return texts;
}

void LoadGamePack(Program& p) {
    const std::string n = std::to_string(p.SceneId);
    const std::string dir = p.PicturePath + "game" + n + "/";
    CGUnzipFiles unzip(p);
    unzip.HonorDirectories(false);
    unzip.Unzip(p.PicturePath + "game" + n + ".zip", dir);
    p.GameDir = dir;
    p.GameText = ReadGameTexts(dir + "str.cfg", p.EditionFlag);
    p.Surfaces[4].Read(dir + "Explain.bmp");
    p.Prepared.NoteFolder(dir, {"Explain.bmp"});
    p.Surfaces[10].Read(p.PicturePath + "loadingalpha.bmp");
    p.Surfaces[9].Create(p.Surfaces[10].Width(), p.Surfaces[10].Height());
    p.Surfaces[9].FillColor(255, 255, 255);
    p.Surfaces[11].Read(p.PicturePath + "plan.bmp");
    LoadShellResources(p);
}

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
    for (int i = 0; i <= last; ++i) n += p.PlayState.Results[i] == 1;
    return n;
}

bool MouseInRect(const Program& p, int left, int right, int top, int bottom) {
    return left < p.MouseX && p.MouseX < right && top < p.MouseY && p.MouseY < bottom;
}

void MiniGame::GameInitPrologue() {
    ClearEventTable(p);
    p.PlayState.ResultCount = 0;
    const int last = std::min(p.PlayState.LastIndex, static_cast<int>(p.PlayState.Results.size()) - 1);
    for (int i = 0; i <= last; ++i) p.PlayState.Results[i] = 0;
}

void MiniGame::RubricInitTail(int font, int height) {
    if (font >= 0) AddEvent(p, 8, font, "", 0, -1, -1, -1, 0, 0, -1, -1, 0, height, 0);
    if (p.PlayState.TimeLimit > 0) {
        p.PlayTimer.ShownTime = p.PlayState.TimeLimit;
    } else if (p.PlayState.ResultCount == 0) {
        p.PlayTimer.TotalTime = 0;
    }
    p.PlayTimer.QuestionStart = TickNow(p);
    p.InputOpen = true;
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

void MiniGame::CommonGameLoop(int sceneState) {
    if (sceneState != 2 || !p.InputOpen) return;
    const int32_t elapsed = TickNow(p) - p.PlayTimer.QuestionStart;
    if (p.PlayState.TimeLimit <= 0) {
        p.PlayTimer.ShownTime = p.PlayTimer.TotalTime + elapsed;
        return;
    }
    p.PlayTimer.ShownTime = p.PlayState.TimeLimit - elapsed;
    if (p.PlayTimer.ShownTime > 0) return;
    p.PlayTimer.ShownTime = 0;
    p.InputOpen = false;
    AddEvent(p, 3, -1, "", p.GameFPS / 2);
    AddEvent(p, 4, 4, "", 0);
    p.MarkState = -1;
    p.TraceLine("timeout", std::to_string(p.PlayState.ResultCount));
    EndRubric(p);
}

void MiniGame::BookAnswer(bool right, int delay) {
    p.InputOpen = false;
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
    p.MarkState += p.MarkState > 0 ? 1 : -1;
}

void MiniGame::DrawOp(int operation, int x, int y, int top, int left, int bottom, int right, int dest, int src,
                      int mask, const std::string& remark) {
    AddEvent(p, 2, operation, remark, 0, -1, x, y, top, left, right, bottom, dest, src, mask);
}

void MiniGame::DrawText(int surface, const std::string& text, int x, int y, uint32_t colour) {
    AddEvent(p, 9, static_cast<int>(colour), text, 0, -1, x, y, 0, 0, 0, 0, surface, 0, 0);
}

void MiniGame::LoadPackPicture(int surface, const std::string& file) {
    AddEvent(p, 2, 13, p.GameDir + file, 0, -1, 0, 0, 0, 0, 0, 0, surface, 0, 0);
}

namespace {

void TraceClicks(Program& p, std::span<const std::pair<int, int>> clicks) {
    if (!p.trace.On()) return;
    std::string details = std::to_string(p.PlayState.ResultCount) + " click";
    for (auto [x, y] : clicks) details += " " + std::to_string(x) + " " + std::to_string(y);
    p.TraceLine("question", details);
}

}  // namespace

// A braced list costs nothing when there is no trace; a vector would be made for every question.
void MiniGame::TraceQuestion(std::initializer_list<std::pair<int, int>> clicks) {
    TraceClicks(p, {clicks.begin(), clicks.size()});
}

void MiniGame::TraceQuestion(const std::vector<std::pair<int, int>>& clicks) {
    TraceClicks(p, clicks);
}

void MiniGame::TraceQuestionDetail(const std::string& details) {
    p.TraceLine("question", std::to_string(p.PlayState.ResultCount) + " " + details);
}

}  // namespace tessaly
