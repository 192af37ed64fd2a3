#pragma once
// Runs a scene through the framework the way the main window does, on the virtual clock, without
// a window: frame composition by state, GameLoop, then the event pass; clicks go through MouseUp.
#include <memory>
#include <string>

#include "core/Program.h"
#include "platform/Clock.h"
#include "ui/EventQueue.h"

namespace tessaly::test {

class SceneHarness {
public:
    explicit SceneHarness(int seriesLevel = 0) {
        p.clock = &clock;
        p.rng.Seed(1234);
        p.rng.SetFixed(true);
        p.SeriesLevel = seriesLevel;
        PlayStateType& s = p.PlayState;
        s.Level = seriesLevel == 99 ? 0 : seriesLevel;
        s.TimeLimit = seriesLevel == 0 ? 6000 : 5000;
        s.LastIndex = seriesLevel * 5 + 9;
        if (seriesLevel == 99) s.TimeLimit = 30000, s.LastIndex = 9;
        p.GameFPS = 20;
        p.Surfaces[2].Create(724, 544);
        p.Surfaces[3].Create(724, 544);
        p.FrameCount = 18;
    }

    template <typename SceneType>
    SceneType& Start() {
        auto scene = std::make_unique<SceneType>(p);
        SceneType& ref = *scene;
        p.CurrentScene = std::move(scene);
        p.CurrentScene->GameInit();
        ProcessEvents(p);
        return ref;
    }

    // One frame: 50 ms pass, then the composition the main window does.
    void Frame() {
        clock.SleepMs(50);
        p.BackIndex = std::abs(p.BackIndex) - 1;
        p.FrameCount += 1;
        if (p.SceneState == 2) p.CurrentScene->DrawRubric();
        if (p.SceneState != 0 && p.SceneState != 1 && p.SceneState != 2 && p.SceneState != 3) {
            p.CurrentScene->GameRefresh(p.SceneState);
        }
        p.CurrentScene->GameLoop(p.SceneState);
        ProcessEvents(p);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The start click on the explanation picture, then the countdown up to the first question.
    void StartQuestions();
    void Click(int x, int y, int16_t button = 1) {
        p.MouseX = x;
        p.MouseY = y;
        int16_t b = button;
        p.CurrentScene->MouseMove(p.SceneState, b, x, y);
        p.CurrentScene->MouseUp(p.SceneState, b, x, y);
    }

    // The mouse moving to (x, y) without a click.
    void Move(int x, int y, int16_t button = 0) {
        p.MouseX = x;
        p.MouseY = y;
        int16_t b = button;
        p.CurrentScene->MouseMove(p.SceneState, b, x, y);
    }

    VirtualClock clock;
    Program p;
};

// Unpacks the built game<N>.zip of a program folder (TESSALY_GAME_DIR or TESSALY_GAME_ZH_DIR) flat
// into folder, as LoadGamePack does; false when the archive is missing or an entry does not read.
bool ExtractGamePack(const std::string& programFolder, int game, const std::string& folder);

}  // namespace tessaly::test
