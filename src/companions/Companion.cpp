/*
 * Starts one of three small desktop programs and runs its window. CompanionMain picks the screen
 * by name, fills a Setting from the program folder, then either draws one picture into a PNG or
 * opens a window and hands over to RunScreen. That loop passes events to the Screen, lays it out
 * again after a size change, and draws when an event or Update asks for it. The screen gets the
 * Setting by reference, so it is filled before the screen is built. Exit status 2 means bad
 * arguments, 1 a window or picture that failed.
 */
#include "companions/Companion.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/DataFolder.h"
#include "app/LangText.h"
#include "companions/NotesScreen.h"
#include "companions/ScoreBookScreen.h"
#include "companions/TimerScreen.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/Program.h"
#include "platform/Clock.h"
#include "platform/EndSignals.h"
#include "platform/FileDialog.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace tessaly::companion {

namespace {

struct WordPair {
    std::string_view Latin, Chinese;
};

// Indexed by Word.
constexpr WordPair kWords[] = {
    {"Score book", "成绩册"},
    {"Timer", "计时器"},
    {"Notes", "记事本"},
    {"Empty slot", "空档案"},
    {"Create a profile in the game to fill it.", "在游戏中新建档案即可使用。"},
    {"Series played: @@", "系列训练：@@ 次"},
    {"Brain age: @@", "脑龄：@@ 岁"},
    {"Age test not taken yet", "尚未进行脑龄测试"},
    {"Player @@", "玩家 @@"},
    {"Profile @@", "档案 @@"},
    {"Maths", "计算"},
    {"Memory", "记忆"},
    {"Sight", "观察"},
    {"Logic", "逻辑"},
    {"Speed", "速度"},
    {"Start", "开始"},
    {"Stop", "停止"},
    {"Resume", "继续"},
    {"Reset", "归零"},
    {"Lap", "计圈"},
    {"Lap @@", "第 @@ 圈"},
    {"Space  start / stop     L  lap     R  reset", "空格  开始 / 停止     L  计圈     R  归零"},
    {"Type your notes here. They are kept for you.", "在这里写下你的笔记，会自动保存。"},
    {"Saved", "已保存"},
    {"Edited", "已修改"},
    {"The page is full", "本页已写满"},
    {"Could not save", "无法保存"},
    {"Category scores of the last @@ series", "最近 @@ 次系列训练的分类成绩"},
    {"No series played yet: the lines start with the first one.",
     "还没有系列训练记录，完成一次后这里会画出曲线。"},
    {"Time taken by right answers", "答对所用的时间"},
    {"No answers yet", "尚无记录"},
    {"Best", "最快"},
    {"Median", "中位"},
    {"Age test", "脑龄测试"},
    {"Back", "返回"},
    {"Save as CSV", "导出 CSV"},
    {"Save the history of all profiles", "保存所有档案的历史记录"},
    {"CSV files (*.csv)|*.csv|All files|*", "CSV 文件 (*.csv)|*.csv|所有文件|*"},
    {"tessaly-history.csv", "tessaly-历史记录.csv"},
    {"@@ s", "@@ 秒"},
};
// Catches a missing or extra row, but not two rows in the wrong order: a new Word needs its pair
// at the same position in the table.
static_assert(std::size(kWords) == static_cast<size_t>(Word::Count));

// Goes up one folder by text alone: /opt/tessaly/bin/ becomes /opt/tessaly/. The argument must end
// with a slash, or the two dots would stick to the last folder's name. Normalising bin/../ leaves
// a bare dot, so the closing slash is checked and added afterwards.
std::string ProgramFolderOf(const std::string& executableFolder) {
    std::string folder = std::filesystem::path(executableFolder + "../").lexically_normal().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Cuts at the first semicolon, not at a line break; text without one comes back whole, because
// substr accepts npos as a length.
std::string FirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find(';')));
}

}  // namespace

// The match is exact and minds case: bin/timer gives Timer, while Timer or timer.exe gives
// nullopt.
std::optional<Kind> KindFromName(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name == "scores") return Kind::Scores;
    if (name == "timer") return Kind::Timer;
    if (name == "notes") return Kind::Notes;
    return std::nullopt;
}

std::string_view Setting::Say(Word w) const {
    const WordPair& pair = kWords[static_cast<size_t>(w)];
    return Chinese() ? pair.Chinese : pair.Latin;
}

std::string Setting::Caption(Word title) const {
    return std::string(Say(title)) + " - " + GameCaption;
}

// The order matters: EditionFlag comes from the language texts first, because Cp(), the data
// folder choice and the fonts depend on it. Opening main.ini earlier would read it with the code
// page of the default edition.
std::string LoadSetting(Setting& setting, const std::string& programFolder) {
    setting.ProgramFolder = programFolder;
    Program lang;  // the game's reader of the interface texts works on a process state
    lang.ProgramFolder = programFolder;
    LoadLangText(lang);
    setting.EditionFlag = lang.EditionFlag;
    for (size_t i = 0; i < setting.PlayerTypes.size(); ++i)
        setting.PlayerTypes[i] = lang.LangText[100 + i];
    setting.GameCaption = lang.LangText[11].empty() ? std::string("Tessaly") : lang.LangText[11];

    const classIniFile mainIni(programFolder + "main.ini", setting.Cp());
    for (int i = 0; i < 21; ++i) {
        const std::string key = "A" + std::to_string(i);
        setting.GameNames[i] = mainIni.GetIniKey("GameTypeName", key + "N");
        // A category that gives no integer becomes -1, which keeps it apart from category 0.
        setting.GameCategories[i] = IniToInteger(mainIni.GetIniKey("GameTypeName", key + "C")).value_or(-1);
    }
    const std::string pictures = mainIni.GetIniKey("MainSetting", "PictureDir");
    setting.PicturePath = programFolder + ToSlashes(pictures.empty() ? std::string("pic/") : pictures);
    DataFolderChoice data = ChooseDataFolder(programFolder, mainIni, setting.EditionFlag);
    setting.DataFolder = data.Folder;

    InitFonts(setting.Fonts, setting.EditionFlag);
    // A copy: the table grows for the bold slot, which would leave a reference into it dangling.
    const FontDescription text = setting.Fonts.Slots[kTextSlot];
    SetFontSlot(setting.Fonts, kBoldSlot, true, text.CharSet, false, text.Name, 36, false, false, 700);
    return data.Note;
}

// A failed read releases the tile, so that Draw finds it empty and paints the tint.
void Backdrop::Load(const Setting& setting) {
    if (!tile_.Read(setting.PicturePath + "wm.bmp")) tile_.Release();
}

void Backdrop::Draw(CGDISurface& canvas) const {
    if (tile_.empty()) {
        const Rgb tint = palette::kSky.Mix(palette::kTeal, 0.35).Lighter(0.72);
        canvas.FillColor(tint.R, tint.G, tint.B);
        return;
    }
    for (int y = 0; y < canvas.Height(); y += tile_.Height()) {
        for (int x = 0; x < canvas.Width(); x += tile_.Width())
            canvas.FastBlt(tile_, x, y);
    }
}

// The badge is sized from the measured name, so the font is selected before Width is called. The
// 62 extra pixels are 46 in front of the name, where the brand mark sits, and 16 behind it: a name
// 80 wide gives a badge from 12 to 154 with the text from 58 to 138.
void DrawHeader(CGDISurface& canvas, Writer& text, const Setting& setting, Word title) {
    const std::string_view name = setting.Say(title);
    text.Use(canvas, kBoldSlot, 20);
    const int w = text.Width(canvas, name);
    const Box badge{12, 10, static_cast<double>(w + 62), 38};
    Panel(canvas, badge, 19, palette::kPaper);
    BrandMark(canvas, badge.x + 25, badge.y + 19, 9);
    text.At(canvas, name, static_cast<int>(badge.x) + 46, static_cast<int>(badge.y) + 9, palette::kInk);
}

int RunScreen(Screen& screen, Setting& setting, Window& window, Clock& clock, int width, int height) {
    window.SetCaption(setting.Caption(screen.Title()));
    if (std::optional<Picture> icon = LoadPicture(setting.PicturePath + "icon.bmp")) window.SetIcon(*icon);
    CGDISurface canvas;
    canvas.Create(width, height);
    screen.Layout(width, height);
    window.Show();
    window.Focus();
    std::vector<WindowEvent> events;
    Box inputArea;
    bool redraw = true, open = true;
    while (open) {
        events.clear();
        window.PollEvents(events);
        if (EndSignalCaught() != 0) open = false;  // notes are still saved on the way out
        // A close request does not end this inner loop: later events of the same batch still reach
        // the screen, so text typed among them is part of what OnClose saves.
        for (const WindowEvent& e : events) {
            switch (e.type) {
                case WindowEvent::Type::CloseRequest:
                case WindowEvent::Type::Terminate:
                    open = false;
                    break;
                case WindowEvent::Type::Resized:
                case WindowEvent::Type::Exposed:
                    redraw = true;
                    break;
                default:
                    // OnEvent stands first so that it runs even when redraw is already true; the
                    // other way round, short-circuiting would swallow the event. The same holds
                    // for Update below.
                    redraw = screen.OnEvent(e) || redraw;
                    break;
            }
        }
        if (!open) break;
        int w = 0, h = 0;
        window.InnerSize(w, h);
        // A zero size keeps the old canvas. Create comes last in the condition, so it runs after a
        // real size change, and Layout follows just when it succeeded.
        if (w > 0 && h > 0 && (w != canvas.Width() || h != canvas.Height()) && canvas.Create(w, h)) {
            screen.Layout(w, h);
            redraw = true;
        }
        const Box area = screen.TextInputArea();
        if (area.x != inputArea.x || area.y != inputArea.y || area.w != inputArea.w ||
            area.h != inputArea.h) {
            if (area.w > 0) {
                window.StartTextInput(static_cast<int>(area.x), static_cast<int>(area.y),
                                      static_cast<int>(area.w), static_cast<int>(area.h));
            } else {
                window.StopTextInput();
            }
            inputArea = area;
        }
        redraw = screen.Update() || redraw;
        // With an empty canvas the request stays pending, because redraw is cleared after a
        // Present and not before.
        if (redraw && !canvas.empty()) {
            screen.Draw(canvas);
            window.Present(canvas.ptr(), canvas.Width(), canvas.Height(), canvas.rowPixels(), 0, 0, {});
            redraw = false;
        }
        clock.SleepMs(15);
    }
    screen.OnClose();
    return 0;
}

int CompanionMain(int argc, char** argv) {
    const std::string self = argc > 0 && argv[0] ? argv[0] : "companion";
    const std::string name = self.substr(self.find_last_of('/') + 1);
    std::optional<Kind> kind = KindFromName(self);
    int first = 1;
    // The program's own name wins; the first argument is tried when that name fits no program. For
    // "companion timer --shot a.png" first becomes 2, so the options are read from behind the word
    // timer.
    if (!kind && argc > 1 && (kind = KindFromName(argv[1]))) first = 2;
    if (!kind) {
        std::fprintf(stderr, "%s: start this program as scores, timer or notes\n", name.c_str());
        return 2;
    }
    CatchEndSignals();
    // --shot FILE.png draws the window's first picture into a file instead of opening it; --page N
    // shows the score book's page of profile N. Other arguments (the game's run modes) are ignored.
    std::string shot;
    int page = 0;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        if (a != "--shot" && a != "--page") continue;
        const std::optional<int32_t> n = i + 1 < argc ? IniToInteger(argv[i + 1]) : std::nullopt;
        if (i + 1 >= argc || (a == "--page" && !(n && *n >= 1 && *n <= 3))) {
            std::fprintf(stderr, "%s: %s needs %s\n", name.c_str(), a.c_str(),
                         a == "--shot" ? "a file (FILE.png)" : "a profile (1, 2 or 3)");
            return 2;
        }
        if (a == "--shot") {
            shot = argv[++i];
        } else {
            page = *n;
            ++i;
        }
    }
    Setting setting;
    if (const std::string note = LoadSetting(setting, ProgramFolderOf(ExecutableFolder())); !note.empty())
        std::fprintf(stderr, "%s: %s\n", name.c_str(), note.c_str());
    // Setting and clock are declared before the screen, which receives references to both, so they
    // are destroyed after it.
    std::unique_ptr<Clock> clock = MakeRealClock();
    std::unique_ptr<Screen> screen;
    int width = 0, height = 0;
    switch (*kind) {
        case Kind::Scores:
            screen = std::make_unique<ScoreBookScreen>(
                setting, *clock, shot.empty() ? CreateNativeFileDialog() : CreateCancelledFileDialog());
            width = 660, height = 520;
            break;
        case Kind::Timer:
            screen = std::make_unique<TimerScreen>(setting, *clock);
            width = 420, height = 380;
            break;
        case Kind::Notes:
            screen = std::make_unique<NotesScreen>(setting, *clock);
            width = 520, height = 420;
            break;
    }
    // A picture run has no window, no Update and no OnClose: the screen is laid out at its opening
    // size, drawn once and saved.
    if (!shot.empty()) {
        if (page > 0) {
            // The cast is null for the timer and the notes, where --page is accepted without
            // effect. Profiles count from 1 on the command line and from 0 in Show, so --page 3
            // shows index 2.
            auto* book = dynamic_cast<ScoreBookScreen*>(screen.get());
            if (book) book->Show(page - 1);
        }
        CGDISurface canvas;
        canvas.Create(width, height);
        screen->Layout(width, height);
        screen->Draw(canvas);
        return SaveSurfacePng(canvas, width, height, shot) ? 0 : 1;
    }
    std::string error;
    SetWindowClass(DesktopId(setting.EditionFlag));  // they belong to the game's launcher
    std::unique_ptr<Window> window = CreateSdlWindow(width, height, error);
    if (!window) {
        // The window's own reason names the game's options; only its first part applies here.
        std::fprintf(stderr, "%s: %s\n", name.c_str(), FirstLine(error).c_str());
        return 1;
    }
    return RunScreen(*screen, setting, *window, *clock, width, height);
}

}  // namespace tessaly::companion
