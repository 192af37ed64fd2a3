#pragma once
// Runs a scene through the framework the way the main window does, on the virtual clock, without
// a window: frame composition by state, GameLoop, then the event pass; clicks go through MouseUp.
#include <memory>
#include <string>
#include <vector>

#include "core/Program.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "play/Profiles.h"
#include "support/TempFolder.h"
#include "ui/EventQueue.h"

namespace tessaly::test {

// Hand-overs as the main window makes them, without a window: the next command line goes through
// the real LaunchNextScene (into p.Options.LaunchLog when set), and the closes are counted.
class HandOverShell : public ShellCalls {
public:
    explicit HandOverShell(Program& p) : p_(p) {}
    void LaunchNextScene() override {
        ++Launches;
        tessaly::LaunchNextScene(p_);
    }
    void NoAskToExit() override { ++Closes; }
    int Launches = 0;
    int Closes = 0;

private:
    Program& p_;
};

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
        ComposeFrame();
        ProcessEvents(p);
    }
    // A frame up to the event pass: the scene's drawing call and GameLoop.
    void ComposeFrame() {
        clock.SleepMs(50);
        p.BackIndex = std::abs(p.BackIndex) - 1;
        p.FrameCount += 1;
        if (p.SceneState == 2) p.CurrentScene->DrawRubric();
        if (p.SceneState != 0 && p.SceneState != 1 && p.SceneState != 2 && p.SceneState != 3) {
            p.CurrentScene->GameRefresh(p.SceneState);
        }
        p.CurrentScene->GameLoop(p.SceneState);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // One frame like Frame(), returning the events that fire in its pass (in painting order).
    std::vector<G_Event> FrameEvents();
    // Loads stage pack `name` of a program folder (for example TESSALY_GAME_DIR) the way the loader
    // does on its steps 3..17: unpacked into a private temporary folder, the background, overlays
    // and tiles published into their slots, ThemeValue, BoardX and BoardY set. False when the pack
    // is not there or gave no tiles. Call before Start().
    bool LoadStage(const std::string& programFolder, const std::string& name);
    // The start click on the explanation picture, then the countdown up to the first question.
    void StartQuestions();
    // With a question's clock running and no answer coming: input closes on the time-out, limitMs
    // after the clock started (within a frame), under the wrong mark, and "wrong" is booked once,
    // half a second later. Returns in the frame of the booking.
    void ExpectTimeOutBooksWrong(int32_t limitMs);
    void Click(int x, int y, int16_t button = 1) {
        p.MouseX = x;
        p.MouseY = y;
        int16_t b = button;
        p.CurrentScene->MouseMove(p.SceneState, b, x, y);
        p.CurrentScene->MouseUp(p.SceneState, b, x, y);
    }

    // Installs the hand-over shell; set p.ProgramFolder first (the hand-over saves the profiles
    // there) and p.Options.LaunchLog to catch the next command line.
    HandOverShell& CatchHandOver() {
        handOver_ = std::make_unique<HandOverShell>(p);
        p.shell = handOver_.get();
        return *handOver_;
    }

    // The mouse moving to (x, y) without a click.
    void Move(int x, int y, int16_t button = 0) {
        p.MouseX = x;
        p.MouseY = y;
        int16_t b = button;
        p.CurrentScene->MouseMove(p.SceneState, b, x, y);
    }

    VirtualClock clock;
    // What a loaded stage needs for as long as the process state lives: its unpacked music file and
    // an audio device to stream it from.
    std::unique_ptr<TempFolder> stageRun;
    std::unique_ptr<AudioDevice> stageAudio;
    Program p;

private:
    std::unique_ptr<HandOverShell> handOver_;
};

// Unpacks the built game<N>.zip of a program folder (TESSALY_GAME_DIR or TESSALY_GAME_ZH_DIR) flat
// into folder, as LoadGamePack does; false when the archive is missing or an entry does not read.
bool ExtractGamePack(const std::string& programFolder, int game, const std::string& folder);

}  // namespace tessaly::test
