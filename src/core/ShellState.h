#pragma once
// The application shell's state: start-up values, the series plan and the main window's state.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "gfx/Surface.h"
#include "platform/WebWindow.h"

namespace tessaly {

struct GameRecord {
    std::string Name;
    int Category = 0;
    std::string PText;
    int ThemeExempt = 0;
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// The main window's text box, drawn by us over the game picture.
struct TextBox {
    bool Visible = false;
    bool Focused = false;
    std::string Text;  // UTF-8
    int Left = 268, Top = 269, Width = 248, Height = 21;
    int Cursor = -1;  // the box's own pointer over it (cursor table index); -1: the picture's
    static constexpr int kMaxChars = 10;
};

// Entries of the text table that are ours, in a block of their own after the system's.
inline constexpr int kTextNoUpdater = 130;          // an update comes through the package manager
inline constexpr int kTextNothingToPractise = 131;  // no game is open yet: series open them
inline constexpr int kTextStopPractice = 132;       // the stop question of a game played alone

inline constexpr int kInterfaceTexts = 141;   // LangText 0..140
inline constexpr int kLangTextEntries = 152;  // and the keyboard block 141..151

struct ShellState {
    // Start-up.
    std::string ProgramFolder;  // ends with '/': the content, which may be read-only
    // Where everything the game writes for its player goes (savedata/, Game_Settings.ini ...), ending
    // with '/'; Main decides it once (ChooseDataFolder). Empty: beside the program, as a portable
    // folder keeps it.
    std::string DataFolder;
    // A file of the player's data folder, for example DataPath("savedata/savedata0.data").
    std::string DataPath(const std::string& name) const {
        return (DataFolder.empty() ? ProgramFolder : DataFolder) + name;
    }
    // Entries 0..140 are the interface's texts; the block after them tells the keys (play/KeyHints.h).
    std::array<std::string, kLangTextEntries> LangText;
    int EditionFlag = 0;
    std::string PicturePath;
    std::string VersionText;
    std::array<GameRecord, 100> GameTable;
    std::array<int, 5> CategoryCount{};
    int SceneId = 0;
    bool AltMode = false;
    std::unique_ptr<Scene> CurrentScene;

    // Series plan.
    int PlayerSlot = 0;
    int SeriesLevel = 0;
    int PlanLast = 0;
    int PlanIndex = 0;
    std::vector<int> PlanGames;
    std::vector<int> PlanScores;
    std::array<int, 5> SeriesCategoryScore{};
    std::array<int, 5> PreviousCategoryBest{};

    // Main window.
    bool AskToExit = false;
    int SceneState = 0;
    int FrameCount = 0;
    bool Suspended = false;
    int MouseX = 0, MouseY = 0;
    int CursorWanted = 0;
    int CursorShown = 0;
    int DisplayWidth = 720, DisplayHeight = 540;
    int GamePicLeft = 0, GamePicTop = 0;  // where the picture box sits in the window
    CGDISurface DisplaySurface;
    int BackRowPixels = 362, DisplayRowPixels = 362;
    std::array<bool, 2> SliderDrag{};  // 0 effects bar, 1 music bar
    WindowState MainWindowState = WindowState::Normal;
    bool Fullscreen = false;  // the settings file keeps it for the next process
    bool GamePicEnabled = false;
    bool MainWindowEnabled = true;  // false while the avatar window is open: no input reaches the game
    TextBox Text1;

    // The avatar window while it is open.
    std::unique_ptr<WebWindow> Frm_LianPi;
};

}  // namespace tessaly
