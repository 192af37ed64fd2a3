#pragma once
// The title scene: the first screen, profile selection, name entry with the choice of figure, the
// player menu with its rotating five-category chart and game lists, and the choice of level. The
// sub-screens are told apart by SceneState -1 .. -5; the buttons' commands are in TitleCommands.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "play/KeyChoice.h"

namespace tessaly {

struct Program;
struct PlayerRecord;
class CGDISurface;
class FileDialog;
struct FileDialogRequest;

// The player type of a profile, from its five category bests: 5 when all are 19 or less, 6 when all
// are 91 or more, otherwise the first category with the highest value.
int PlayerType(const PlayerRecord& r);
// The profile's score in per cent shown on its card.
int ProfileScore(const PlayerRecord& r);
// The card's top line: the player type's title, the name and the age found by the age test.
std::string PlayerCardLine(const Program& p, const PlayerRecord& r);

// Commands of the title's buttons (entry numbers of the TitleButton layout).
namespace title {
inline constexpr int kStart = 0, kExit = 1, kUpdate = 2, kBack = 3, kFirstMini = 4, kLastMini = 15;
inline constexpr int kSeries = 16, kConfirmName = 17, kCancelName = 18, kLevel0 = 19, kLevel1 = 20,
                     kLevel2 = 21, kPractise = 22, kAgeTestAlone = 23, kCompanion1 = 25, kCompanion2 = 26,
                     kAgeTest = 27, kMore = 28, kWebPage = 29, kAvatar = 30, kCompanion3 = 31,
                     kFreeLevel = 32;
}  // namespace title

class GameTitle final : public Scene {
public:
    // The dialog answers export and import; null gives one that always answers as cancelled.
    GameTitle(Program& p, std::unique_ptr<FileDialog> dialog);
    ~GameTitle() override;

    void GameInit() override;
    void GameRefresh(int& sceneState) override;
    void GameLoop(int& sceneState) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void Dblclick() override;
    void myButton_Click(int& command) override;
    // Tab, the arrow keys and Enter over the screen's buttons, figures, category icons and game list.
    bool KeyDown(int& sceneState, int& key, bool& shift) override;
    void DrawKeyFocus() override;

    void DrawSaveBut() override;
    void CaseMiniBut() override;
    void AllButHide() override;
    void DrawSin(int page) override;
    void DrawHeadInfo(int slot, CGDISurface& target, bool details) override;

    // The pentagon of the current Radius values, filled white onto the mask, and its edges (and
    // spokes) drawn as lines onto a surface.
    void DrawWBX(CGDISurface& target, int cx, int cy, int angle);
    void DrawBC(CGDISurface& target, int cx, int cy, int angle, bool spokes);
    // The five category icons around (cx, cy).
    void DrawRText(int cx, int cy, int angle);
    // The previous series' pentagon as a dashed outline (nothing when there is none).
    void DrawPreviousSeries(CGDISurface& target, int cx, int cy, int angle);
    // Takes the previous series from the player's history. After a series the history's last line
    // ends the series the chart shows growing, so the one before that is the previous one.
    void LoadPreviousSeries(int slot, bool afterSeries);

    // Appends the three save-slot entries to the button table (after the layout is loaded).
    void AppendSaveSlotButtons();
    // Entry number of the save-slot button of a profile slot, -1 when there are none.
    int SaveSlotEntry(int slot) const;
    void ShowButton(int entry);
    void HideButton(int entry);

    // The commands behind the buttons that other commands run as well.
    void SaveSlotCommand(int slot);
    // The five-game plan of a training series; false (and the plan unchanged) when no category
    // holds a game.
    bool BuildTrainingPlan();
    // The n-th game (from 0, in game-table order) of a category, -1 when there is none.
    int GameOfCategory(int category, int n) const;
    int GamesInCategory(int category) const;

    // The fields of the scene.
    std::array<int, 5> Radius{};
    std::array<int, 5> BarValue{};
    int ChartX = 87, ChartY = 253;
    int Angle = 342;
    std::array<int, 5> TargetAngle{342, 270, 198, 126, 54};
    int Page = 0;
    std::array<std::array<int, 2>, 5> IconPos{};
    std::array<uint8_t, 5> ListFade{};
    int SelectedRow = -1;
    std::optional<std::array<int, 5>> PreviousSeries;  // per category, from the history

private:
    void DrawScrollingBackground();
    void DrawPlayerMenu();
    void HandleTitleClick(int button, int x, int y);
    void ShowGroup(std::initializer_list<int> entries);
    void ShowSaveSlots();
    void ShowPlayerMenuButtons();
    void PlanOneGame(int game);
    void ProfileCommand(int slot, int action);
    std::optional<std::string> AskForFile(const FileDialogRequest& request);
    void ExportProfile(int slot);
    void ImportProfile(int slot);
    void StartCompanion(int number);
    void StartSeries(int level);
    bool AnyProfileInUse() const;
    PlayerRecord* CurrentProfile();

    // What the keys can reach on this screen, in reading order.
    // Made again at every call into the same vector, which keeps its room from frame to frame.
    const KeyTargets& KeyTargetsNow() const;

    Program& p;
    std::unique_ptr<FileDialog> dialog_;
    KeyChoice keys_;
    mutable KeyTargets keyTargets_;
    std::string typedAtFocus_;   // the name being typed when the keys last moved the focus
    int saveSlotBase_ = -1;      // entry of slot 0's button, -1 before they are appended
    std::vector<int> children_;  // programs we started, collected when they end
};

}  // namespace tessaly
