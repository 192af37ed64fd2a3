#pragma once
// One title frame in the player menu (state -3) at its busiest, on the built content: the frame
// bench_title times and bench_present shows.
#include <array>
#include <string>

#include "core/Program.h"
#include "gfx/Text.h"
#include "platform/FileDialog.h"
#include "title/GameTitle.h"
#include "ui/Buttons.h"

namespace tessaly {

struct MenuFrame {
    Program p;
    GameTitle title{p, nullptr};
    MenuFrame() {
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        InitFonts(p.Fonts, 1);
        p.PicturePath = std::string(TESSALY_GAME_DIR) + "/pic/";
        p.MainIni = classIniFile(std::string(TESSALY_GAME_DIR) + "/main.ini");
        for (int g = 0; g <= 20; ++g) {
            p.GameTable[g].Category = g % 5;
            p.GameTable[g].Name = "Game " + std::to_string(g);
        }
        PlayerRecord& r = p.PlayerRecords[0];
        r.InUse = true;
        r.Name = "Mira";
        r.CategoryBest = {60, 80, 40, 70, 55};
        r.GameLevel.fill(0);
        p.PlayerSlot = 0;
        LoadButtonImages(p);
        LoadButtonLayout(p, "TitleButton");
        title.AppendSaveSlotButtons();
        title.GameInit();
        title.AllButHide();
        for (int n : {3, 16, 22, 27, 30})
            title.ShowButton(n);
        for (int page = 0; page < 5; ++page)
            title.DrawSin(page);
        LoadImageBands(p.PicturePath + "userdata.bmp", &p.Surfaces[101], &p.Surfaces[102], nullptr, nullptr,
                       2);
        title.DrawHeadInfo(0, p.Surfaces[101], false);
        p.PreviousCategoryBest = r.CategoryBest;
        p.SeriesCategoryScore = {90, 70, 80, 60, 100};
        title.BarValue = {70, 60, 60, 50, 80};
        title.PreviousSeries = std::array<int, 5>{65, 75, 50, 40, 90};
        title.SelectedRow = 1;
        p.MouseX = 500;  // over the practise button: it fades and the hit test reads its mask
        p.MouseY = 490;
        p.FrameCount = 8;
    }
    void Frame() {
        title.ListFade.fill(136);
        p.FrameCount += 9;  // the series pentagon stays at its strongest pulse, the tiles move
        int state = -3;
        title.GameRefresh(state);
    }
};

}  // namespace tessaly
