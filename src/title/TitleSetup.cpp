/*
 * Builds the title screen and makes it the program's current scene. EnterTitleScene creates the
 * scene and passes its ownership to the program, then EnterTitle loads settings, avatars, buttons
 * and music in that order. For a finished series of a player whose slot is in use,
 * ShowSeriesResult afterwards replaces the first screen's buttons with the player's menu. The
 * music starts last in either case.
 */
#include "title/TitleSetup.h"

#include "audio/ShellResources.h"
#include "audio/Sound.h"
#include "config/Settings.h"
#include "core/Program.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "title/GameTitle.h"
#include "ui/Buttons.h"
#include "ui/EventQueue.h"

namespace tessaly {

void EnterTitle(Program& p, GameTitle& title) {
    p.SceneState = -1;
    LoadShellResources(p);
    LoadSettings(p);
    // Slot n keeps its avatar in surface 103 + n, so slot 2 reads user2.gif into surface 105.
    for (int n = 0; n < 3; ++n) {
        if (p.AvatarUrl[n].empty()) continue;
        const std::string file = p.DataPath("savedata/user" + std::to_string(n) + ".gif");
        p.Surfaces[103 + n].Release();
        // A file that is there but no picture leaves the surface empty: the card shows the figure.
        if (IsRegularFile(file)) {
            p.Surfaces[103 + n].Read(file);
        } else {
            p.AvatarUrl[n].clear();
        }
    }
    LoadButtonImages(p);
    LoadButtonLayout(p, "TitleButton");
    title.AppendSaveSlotButtons();
    title.AllButHide();
    for (int n : {title::kStart, title::kExit, title::kUpdate, title::kMore})
        title.ShowButton(n);
    title.GameInit();
    // Events with no wait left act here, before the music is created; the others lose one frame of
    // their wait.
    ProcessEvents(p);
    CreateTitleMusic(p);
    p.Text1.Cursor = 3;
    p.GamePicEnabled = true;
}

void ShowSeriesResult(Program& p, GameTitle& title) {
    title.AllButHide();
    for (int n : {title::kBack, title::kSeries, title::kPractise, title::kAgeTest, title::kAvatar})
        title.ShowButton(n);
    title.LoadPreviousSeries(p.PlayerSlot, p.PlanLast >= 1);
    title.DrawSin(0);
    LoadImageBands(p.PicturePath + "userdata.bmp", &p.Surfaces[101], &p.Surfaces[102], nullptr, nullptr, 2);
    title.DrawHeadInfo(p.PlayerSlot, p.Surfaces[101], false);
    p.SceneState = -3;
}

void EnterTitleScene(Program& p) {
    auto scene = std::make_unique<GameTitle>(
        p, p.Options.Headless ? CreateCancelledFileDialog() : CreateNativeFileDialog());
    // Taken before the move, which leaves scene null; the object itself stays where it is.
    GameTitle& title = *scene;
    p.CurrentScene = std::move(scene);
    EnterTitle(p, title);
    // A plan naming an empty slot has no player to show: the title starts afresh.
    const bool player = p.PlayerSlot >= 0 && p.PlayerSlot < 3 && p.PlayerRecords[p.PlayerSlot].InUse;
    if (p.SceneId == 9998 && player) ShowSeriesResult(p, title);
    PlayMusic(p);
}

}  // namespace tessaly
