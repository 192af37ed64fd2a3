/*
 * Spreads the loading of a scene over the first 18 frames, so the window keeps drawing and
 * answering between the steps. LoadStep picks its work from FrameCount: settings and play state,
 * the choice of a stage, its parts, their hand-over, the tiles, and last the scene's own GameInit.
 * The stage parts gather in p.StageImages, and steps 12 to 17 move them into p.Surfaces, so the
 * steps depend on running in order and once each.
 */
#include "app/Loader.h"

#include <cmath>
#include <utility>

#include "config/Settings.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// Level 3 gives TimeLimit 5000 and LastIndex 24; level 99 is stored as Level 0 with 30000 and 9.
void SetPlayState(Program& p) {
    PlayStateType& s = p.PlayState;
    s.Level = p.SeriesLevel == 99 ? 0 : p.SeriesLevel;
    s.TimeLimit = p.SeriesLevel == 0 ? 6000 : 5000;
    // Level 18 gives 99, the highest index the check below lets through; level 19 gives 104 and
    // falls back to 9.
    s.LastIndex = p.SeriesLevel * 5 + 9;
    if (p.SeriesLevel == 99) {
        s.TimeLimit = 30000;
        s.LastIndex = 9;
    }
    // A hand-made plan may name any level; the results table holds at most 100 questions.
    if (s.LastIndex < 0 || s.LastIndex > 99) s.LastIndex = 9;
}

void PublishStage(Program& p) {
    const int id = p.SceneId;
    if (id >= 0 && id < static_cast<int>(p.GameTable.size()) && p.GameTable[id].ThemeExempt == 0) {
        p.ThemeValue = p.StageGrid.Column;
        p.BoardX = p.StageImages.TileWidth;
        p.BoardY = p.StageImages.TileHeight;
    }
    // The stage's surfaces move into their slots: nothing reads them from the stage afterwards.
    p.Surfaces[6] = std::move(p.StageImages.Background);
    p.Surfaces[7] = std::move(p.StageImages.Overlay2);
    p.Surfaces[8] = std::move(p.StageImages.Overlay1);
    LoadImageBands(p.PicturePath + "right.bmp", &p.Surfaces[16], &p.Surfaces[17], nullptr, nullptr, 2);
    LoadImageBands(p.PicturePath + "error.bmp", &p.Surfaces[18], &p.Surfaces[19], nullptr, nullptr, 2);
    LoadImageBands(p.PicturePath + "time.bmp", &p.Surfaces[12], &p.Surfaces[13], nullptr, nullptr, 2);
    LoadImageBands(p.PicturePath + "face.bmp", &p.Surfaces[14], &p.Surfaces[15], nullptr, nullptr, 2);
    p.Surfaces[5].Create(720, 540);
    p.Surfaces[1].Read(p.PicturePath + "num123.gif");
    const CGDISurface& strip = p.Surfaces[1];
    p.Surfaces[0].Create(static_cast<int>(std::nearbyint(strip.Width() * 0.54)),
                         static_cast<int>(std::nearbyint(strip.Height() * 0.54)));
    StretchSurface(p.Surfaces[1], p.Surfaces[0]);
}

// Each step takes every fifth tile: step 13 moves 0, 5, 10 up to 35 and step 17 moves 4, 9 up to
// 39, so the five steps cover 0 to 39 without overlap. Column is itself a valid tile index, hence
// the test for greater.
void PublishTiles(Program& p, int step) {
    auto& tiles = p.StageImages.Tiles;
    auto& alpha = p.StageImages.TileAlpha;
    for (int k = 0; k < 8; ++k) {
        const int t = step - 13 + 5 * k;
        if (t > p.StageGrid.Column || t > 39) continue;
        auto take = [&](std::vector<std::vector<CGDISurface>>& sheet, int slot) {
            if (t < static_cast<int>(sheet.size()) && !sheet[t].empty()) {
                p.Surfaces[slot] = std::move(sheet[t][0]);
            } else {
                p.Surfaces[slot].Release();
            }
        };
        take(tiles, 23 + t);
        take(alpha, 63 + t);
    }
}

}  // namespace

void LoadStep(Program& p) {
    const int step = p.FrameCount;
    if (step == 1) {
        LoadSettings(p);
        p.GameFPS = 20;
        SetPlayState(p);
    } else if (step == 2) {
        CountStages(p);
        PickStage(p);
    } else if (step >= 3 && step <= 11) {
        LoadStagePart(p, p.CurrentStage, step - 3);
    } else if (step == 12) {
        PublishStage(p);
    } else if (step >= 13 && step <= 17) {
        PublishTiles(p, step);
    } else if (step == 18) {
        // The window's mouse handlers return early while GamePicEnabled is false, so it is set
        // after GameInit and the queued events are done.
        if (p.CurrentScene) p.CurrentScene->GameInit();
        ProcessEvents(p);
        p.GamePicEnabled = true;
        p.Prepared.Drop();  // what GameInit did not read is read from its file if ever needed
    }
}

}  // namespace tessaly
