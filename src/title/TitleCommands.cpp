// What each title button does: the sub-screens, the profiles, the training plan, practice, the level
// choice, export and import, and the programs and page the title opens.
#include <algorithm>

#include "audio/Sound.h"
#include "core/Program.h"
#include "gfx/Surface.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "play/History.h"
#include "play/Profiles.h"
#include "title/Avatar.h"
#include "title/GameTitle.h"
#include "title/ProfileTransfer.h"
#include "ui/MsgBox.h"

namespace tessaly {

namespace {

// A companion program's path from main.ini, relative to the program folder; empty when it is
// missing or would lead outside the folder.
std::string CompanionProgram(const Program& p, int number) {
    // The path is checked segment by segment, so only a whole segment of ".." is refused:
    // "tools/../x" gives an empty result, while "a..b/x" passes. After a final '/' start equals
    // size(), where substr still yields an empty segment and find gives npos, which ends the loop.
    std::string rel = ToSlashes(p.MainIni.GetIniKey("MainSetting", "CompanionPath" + std::to_string(number)));
    if (rel.empty() || rel.front() == '/') return {};
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (rel.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..") return {};
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return p.ProgramFolder + rel;
}

// A game opens for practice once a series has started it.
bool AnyGameOpen(const PlayerRecord* r) {
    // Only games 0..20 count here. Entry 99 holds the age test's result and must not pass for an
    // opened game. Without a profile the answer is false.
    return r &&
           std::any_of(r->GameLevel.begin(), r->GameLevel.begin() + 21, [](int level) { return level >= 0; });
}

}  // namespace

void GameTitle::myButton_Click(int& command) {
    const int n = command;
    PlaySound(p, 11);
    // The save-slot entries get their numbers when they are appended to the button table, so they
    // cannot be case labels and are sorted out before the switch.
    if (saveSlotBase_ >= 0 && n >= saveSlotBase_ && n <= saveSlotBase_ + 2) {
        SaveSlotCommand(n - saveSlotBase_);
        return;
    }
    using namespace title;
    switch (n) {
        // Cancelling a name leads to the same place as Start, so the text box is emptied and
        // hidden first. With no profile in use there is nothing to choose from, and slot 0 goes
        // straight to name entry.
        case kStart:
        case kCancelName:
            p.Text1.Visible = false;
            p.Text1.Focused = false;
            p.Text1.Text.clear();
            if (AnyProfileInUse()) {
                AllButHide();
                CaseMiniBut();
                ShowSaveSlots();
                ShowButton(kBack);
                p.SceneState = -2;
            } else {
                SaveSlotCommand(0);
            }
            break;
        case kExit:
            p.shell->CloseMainWindow();
            break;
        case kUpdate:
            StartUpdate(p);
            break;
        case kBack: {
            // Back depends on the screen it was pressed on: -2 and -1 lead to the first screen, -5
            // to the player menu, and the rest (-3 and -4) to the slots. State -1 occurs because
            // kMore changes the buttons but leaves SceneState alone.
            const int from = p.SceneState;
            AllButHide();
            if (from == -2 || from == -1) {
                ShowGroup({kStart, kExit, kUpdate, kMore});
                p.SceneState = -1;
            } else if (from == -5) {
                ShowPlayerMenuButtons();
                p.SceneState = -3;
            } else {
                CaseMiniBut();
                ShowSaveSlots();
                ShowButton(kBack);
                p.SceneState = -2;
            }
            break;
        }
        case kSeries: {
            // The plan is made before the level is chosen, so a failure leaves the player menu as
            // it stands.
            if (!BuildTrainingPlan()) break;
            // A series offers one level above the highest reached: MaxLevel -1 gives level 0 only,
            // 0 adds level 1, and 1 adds level 2.
            const int maxLevel = CurrentProfile() ? CurrentProfile()->MaxLevel : -1;
            AllButHide();
            ShowGroup({kFreeLevel, kLevel0});
            if (maxLevel >= 0) ShowButton(kLevel1);
            if (maxLevel >= 1) ShowButton(kLevel2);
            ShowButton(kBack);
            p.SceneState = -5;
            break;
        }
        case kConfirmName: {
            if (p.Text1.Text.empty()) {
                p.Text1.Focused = true;
                ShowMessage(p, 8);
                break;
            }
            PlayerRecord* r = CurrentProfile();
            if (!r) break;
            // This has to be asked before InUse is set below, since afterwards at least this
            // profile would count. A first profile goes on to its player menu; a further or
            // renamed one goes back to the slots by way of Start.
            const bool first = !AnyProfileInUse();
            r->InUse = true;
            r->Name = p.Text1.Text;
            DrawSaveBut();
            p.Text1.Text.clear();
            p.Text1.Visible = false;
            p.Text1.Focused = false;
            if (first) {
                SaveSlotCommand(p.PlayerSlot);
            } else {
                int start = kStart;
                myButton_Click(start);
            }
            break;
        }
        case kLevel0:
        case kLevel1:
        case kLevel2:
            // Relies on kLevel0, kLevel1 and kLevel2 being consecutive entry numbers, which turns
            // them into levels 0, 1 and 2.
            StartSeries(n - kLevel0);
            break;
        case kFreeLevel:
            StartSeries(99);
            break;
        case kPractise: {
            // SelectedRow counts rows within the category shown, so GameOfCategory has to turn it
            // into a game number before GameLevel can be looked up.
            const int game = SelectedRow < 0 ? -1 : GameOfCategory(Page, SelectedRow);
            const PlayerRecord* r = CurrentProfile();
            if (game < 0) {
                // While every game is still locked there is nothing to pick: say how games open.
                ShowMessage(p, AnyGameOpen(r) ? 9 : kTextNothingToPractise);
                break;
            }
            const int level = r ? r->GameLevel[game] : -1;
            if (level == -1) {
                ShowMessage(p, 12);
                break;
            }
            // Unlike a series, practice offers no level above the one reached in this game: a
            // GameLevel of 1 shows levels 0 and 1. The choice then runs through StartSeries with
            // this plan of one game.
            PlanOneGame(game);
            AllButHide();
            ShowButton(kFreeLevel);
            if (level >= 0) ShowButton(kLevel0);
            if (level >= 1) ShowButton(kLevel1);
            if (level >= 2) ShowButton(kLevel2);
            ShowButton(kBack);
            p.SceneState = -5;
            break;
        }
        case kAgeTestAlone:
        case kAgeTest:
            PlanOneGame(99);
            // Slot 9 lies outside the profile slots 0..2, so the test started from the first
            // screen does not run under the profile chosen last. SaveSlotCommand and
            // LoadPreviousSeries both turn such a slot away.
            if (n == kAgeTestAlone) p.PlayerSlot = 9;
            p.shell->LaunchNextScene();
            p.shell->NoAskToExit();
            break;
        case kCompanion1:
            StartCompanion(1);
            break;
        case kCompanion2:
            StartCompanion(2);
            break;
        case kCompanion3:
            StartCompanion(3);
            break;
        case kMore:
            HideButton(kMore);
            HideButton(kStart);
            HideButton(kUpdate);
            ShowGroup({kBack, kAgeTestAlone, kWebPage, kCompanion1, kCompanion2, kCompanion3});
            break;
        case kWebPage:
            if (int pid = OpenWebAddress(p.LangText[107]); pid > 0) children_.push_back(pid);
            break;
        case kAvatar:
            OpenAvatarWindow(p);
            break;
        default:
            // Each slot owns four consecutive entries, one per action. Entry 9, for instance, is 5
            // past kFirstMini, hence slot 5 / 4 = 1 and action 5 % 4 = 1.
            if (n >= kFirstMini && n <= kLastMini) ProfileCommand((n - kFirstMini) / 4, (n - kFirstMini) % 4);
            break;
    }
}

void GameTitle::SaveSlotCommand(int slot) {
    if (slot < 0 || slot > 2) return;
    p.PlayerSlot = slot;
    PlayerRecord& r = p.PlayerRecords[slot];
    AllButHide();
    if (r.InUse) {
        ShowPlayerMenuButtons();
        // The chart starts from the stored bests with no series on it: bars and series scores are
        // both zero, so DrawPlayerMenu has no gap to grow into.
        for (int c = 0; c < 5; ++c) {
            BarValue[c] = 0;
            p.PreviousCategoryBest[c] = r.CategoryBest[c];
            p.SeriesCategoryScore[c] = 0;
        }
        LoadPreviousSeries(slot, false);
        DrawSin(Page);
        // The card picture is loaded afresh each time because DrawHeadInfo draws onto surface 101
        // itself; otherwise the text of the profile shown before would remain under the new one.
        LoadImageBands(p.PicturePath + "userdata.bmp", &p.Surfaces[101], &p.Surfaces[102], nullptr, nullptr,
                       2);
        DrawHeadInfo(slot, p.Surfaces[101], false);
        p.SceneState = -3;
    } else {
        ShowButton(title::kConfirmName);
        // With no profile in use, cancelling would only run SaveSlotCommand(0) and return to name
        // entry, so the button is left out.
        if (AnyProfileInUse()) ShowButton(title::kCancelName);
        p.Text1.Visible = true;
        p.Text1.Focused = true;
        PrepareNewProfile(p, slot);
        p.SceneState = -4;
    }
}

void GameTitle::LoadPreviousSeries(int slot, bool afterSeries) {
    PreviousSeries.reset();
    if (slot < 0 || slot > 2) return;
    const std::vector<HistoryRecord> records = ReadHistoryFile(HistoryPath(p, slot));
    std::vector<std::array<int, 5>> series = SeriesResults(records);
    // The last result is dropped only if the history really ends with a series. After series A, B
    // and C this leaves B; after a single series nothing is left and no outline is drawn.
    if (afterSeries && !records.empty() && records.back().SeriesResult && !series.empty()) series.pop_back();
    if (!series.empty()) PreviousSeries = series.back();
}

void GameTitle::ProfileCommand(int slot, int action) {
    // The slot becomes the current one before any action, because kConfirmName later writes the
    // typed name into the current profile. Renaming sets just the name and InUse, so the results
    // stay.
    p.PlayerSlot = slot;
    switch (action) {
        case 0:
            AllButHide();
            ShowGroup({title::kConfirmName, title::kCancelName});
            p.Text1.Text = p.PlayerRecords[slot].Name;
            p.Text1.Visible = true;
            p.Text1.Focused = true;
            p.SceneState = -4;
            break;
        case 1:
            ShowMsgBox(p, p.LangText[7], 16, "", "clear", "");
            break;
        case 2:
            ExportProfile(slot);
            break;
        case 3:
            ImportProfile(slot);
            break;
        default:
            break;
    }
}

std::optional<std::string> GameTitle::AskForFile(const FileDialogRequest& request) {
    std::optional<std::string> path = dialog_->Run(request);
    // The dialog took the focus; without it the game would stay paused as an inactive window.
    if (p.window) p.window->Focus();
    return path;
}

void GameTitle::ExportProfile(int slot) {
    FileDialogRequest request;
    request.Save = true;
    request.Title = p.LangText[55];
    request.Filter = p.LangText[112];
    request.DefaultExtension = "save";
    request.FileName = p.PlayerRecords[slot].Name;
    const std::optional<std::string> path = AskForFile(request);
    // The profile is written first and its history second; the message appears only once both
    // writes have succeeded. A cancelled dialog ends here silently.
    if (!path || !WritePlayerRecordFile(*path, p.PlayerRecords[slot], p.Cp())) return;
    // The history travels beside the profile, under its name.
    if (!WriteHistoryFile(HistoryBeside(*path), ReadHistoryFile(HistoryPath(p, slot)))) return;
    ShowMessage(p, 57);
}

void GameTitle::ImportProfile(int slot) {
    FileDialogRequest request;
    request.Title = p.LangText[56];
    request.Filter = p.LangText[112];
    request.DefaultExtension = "save";
    const std::optional<std::string> path = AskForFile(request);
    if (!path) return;
    // The file is read and checked in full before the slot is touched, so a refused file leaves
    // both the record and its history as they were.
    std::optional<PlayerRecord> r = ReadImportedProfile(*path, p.Cp());
    if (!r) return;
    p.PlayerRecords[slot] = std::move(*r);
    // Without a history beside it the slot keeps the one it has.
    const std::string history = HistoryBeside(*path);
    if (IsRegularFile(history))
        WriteHistoryFile(HistoryPath(p, slot), ReadHistoryFile(history));
    DrawSaveBut();
    ShowMessage(p, 58);
}

void GameTitle::StartCompanion(int number) {
    const std::string path = CompanionProgram(p, number);
    if (path.empty()) return;
    if (int pid = StartProgram(path, {}); pid > 0) children_.push_back(pid);
}

void GameTitle::StartSeries(int level) {
    // The games were planned earlier, by BuildTrainingPlan or PlanOneGame; only the level is still
    // open, and it has to be set before the next scene is launched.
    p.SeriesLevel = level;
    p.shell->LaunchNextScene();
    p.shell->NoAskToExit();
}

void GameTitle::PlanOneGame(int game) {
    // PlanLast is the index of the last game, not a count, so a plan of one game has 0 here.
    p.PlanLast = 0;
    p.PlanIndex = 0;
    p.PlanGames = {game};
    p.PlanScores = {0};
}

bool GameTitle::BuildTrainingPlan() {
    std::vector<int> games;
    const PlayerRecord* r = CurrentProfile();
    for (int c = 0; c < 5; ++c) {
        const int count = GamesInCategory(c);
        if (count <= 0) continue;  // a category without games has nothing to draw
        int game = -1, drawn = 0;
        do {
            p.Randomize();
            // With Rnd() from 0 to below 1, Int gives 0..count - 1 and k runs over the same range
            // backwards: count 4 and Rnd() 0.6 give 3 - 2 = 1. A game already opened is drawn
            // again, up to three draws in all, which favours new games; the third draw stands
            // whatever it is.
            const int k = (count - 1) - Int(p.Rnd() * count);
            game = GameOfCategory(c, k);
            ++drawn;
        } while (r && game >= 0 && r->GameLevel[game] >= 0 && drawn < 3);
        games.push_back(game);
    }
    if (games.empty()) return false;
    const int last = static_cast<int>(games.size()) - 1;
    // The games were collected in category order, so they are mixed by swapping each place with a
    // drawn one. With five games last is 4, and a Rnd() of 0.5 gives g = 4 - 2 = 2.
    for (int j = 0; j <= last; ++j) {
        p.Randomize();
        const int g = last - Int(p.Rnd() * (last + 1));
        std::swap(games[g], games[j]);
    }
    p.PlanLast = last;
    p.PlanIndex = 0;
    p.PlanGames = games;
    p.PlanScores.assign(games.size(), 0);
    return true;
}

}  // namespace tessaly
