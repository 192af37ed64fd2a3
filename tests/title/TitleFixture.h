#pragma once
// A title process without a window: the built program folder's texts, main.ini and pictures, a
// fresh folder for the profiles and settings, the headless main window routing input, and a file
// dialog that answers what the test says.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "app/LangText.h"
#include "app/MainWindow.h"
#include "config/Settings.h"
#include "platform/FileDialog.h"
#include "play/Profiles.h"
#include "support/TempFolder.h"
#include "title/GameTitle.h"
#include "title/TitleSetup.h"

namespace tessaly::test {

class ScriptedDialog final : public FileDialog {
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> requests;
};

struct TitleProcess {
    // gameDir: a built program folder; mainIni: another main.ini to use, or "" for its own.
    explicit TitleProcess(const std::string& gameDir = TESSALY_GAME_DIR, const std::string& mainIni = "")
        : window(p) {
        p.Options.Headless = true;
        p.Options.LaunchLog = folder / "launch.log";
        p.rng.Seed(7);
        p.rng.SetFixed(true);
        p.SceneId = 9999;
        p.ProgramFolder = gameDir + "/";
        LoadLangText(p);
        p.ProgramFolder = folder.Path();
        p.MainIni = classIniFile(mainIni.empty() ? gameDir + "/main.ini" : mainIni, p.Cp());
        p.PicturePath = gameDir + "/pic/";
        p.CategoryCount.fill(0);
        for (int i = 0; i <= 20; ++i) {
            const std::string key = "A" + std::to_string(i);
            GameRecord& g = p.GameTable[i];
            g.Category = IniToInteger(p.MainIni.GetIniKey("GameTypeName", key + "C")).value_or(0);
            g.Name = p.MainIni.GetIniKey("GameTypeName", key + "N");
            if (g.Category >= 0 && g.Category <= 4) p.CategoryCount[g.Category] += 1;
        }
        std::string error;
        EXPECT_TRUE(window.Load(error)) << error;
    }

    // The title's set-up as Main does it for a fresh start.
    GameTitle& Enter() {
        auto scene = std::make_unique<GameTitle>(p, std::move(ownDialog));
        GameTitle& t = *scene;
        p.CurrentScene = std::move(scene);
        EnterTitle(p, t);
        return t;
    }
    GameTitle& Title() { return static_cast<GameTitle&>(*p.CurrentScene); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            window.GameRefresh();
    }
    // A left click at (x, y) the way the pump delivers it, then one frame.
    void Click(int x, int y) {
        window.OnMouseMove(x, y, 0);
        window.OnMouseDown(1);
        window.OnMouseUp(1);
        Frames(1);
    }
    void Command(int n) {
        int c = n;
        p.CurrentScene->myButton_Click(c);
    }
    // The centre of a button entry.
    std::pair<int, int> Centre(int entry) const {
        const ButtonEntry& b = p.ButtonTable.at(entry);
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    void ClickButton(int entry) {
        auto [x, y] = Centre(entry);
        Click(x, y);
    }
    std::vector<int> VisibleButtons() const {
        std::vector<int> v;
        for (int n = 0; n < static_cast<int>(p.ButtonTable.size()); ++n) {
            if (p.ButtonTable[n].Visible) v.push_back(n);
        }
        return v;
    }
    // Creates a profile in an empty slot through the screens: its slot button, the name, OK.
    void CreateProfile(int slot, const std::string& name) {
        Title().SaveSlotCommand(slot);
        p.Text1.Text = name;
        Command(title::kConfirmName);
    }

    TempFolder folder;
    Program p;
    MainWindow window;
    std::unique_ptr<ScriptedDialog> ownDialog = std::make_unique<ScriptedDialog>();
    ScriptedDialog* dialog = ownDialog.get();  // the scene owns it once Enter ran
};

}  // namespace tessaly::test
