/*
 * Drives a scene from a test frame by frame and prepares or checks the state in p. StartQuestions
 * and ExpectTimeOutBooksWrong repeat Frame(), which moves the virtual clock on by 50 ms, while
 * LoadStage runs the loader's steps on p and belongs before the scene's start. ExtractGamePack
 * uses none of this and unpacks with a Program of its own.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/Loader.h"
#include "config/Stages.h"
#include "config/Unzip.h"
#include "platform/Paths.h"
#include "play/Framework.h"

namespace tessaly::test {

void SceneHarness::StartQuestions() {
    ScheduleStartSequence(p);
    // Only SceneState reaching 2 ends the loop, so the scene must already be started.
    while (p.SceneState != 2)
        Frame();
}

void SceneHarness::ExpectTimeOutBooksWrong(int32_t limitMs) {
    ASSERT_TRUE(p.InputOpen);
    const int32_t start = p.PlayTimer.QuestionStart;
    const int booked = p.PlayState.ResultCount;
    for (int frames = 0; p.InputOpen; ++frames) {
        // For a limit of 6000 ms this allows 122 frames, then fails instead of looping for ever.
        ASSERT_LE(frames, limitMs / 50 + 2) << "no time-out";
        Frame();
    }
    const int32_t waited = static_cast<int32_t>(p.clock->TickMs()) - start;
    EXPECT_GE(waited, limitMs);
    EXPECT_LT(waited, limitMs + 50);
    EXPECT_EQ(p.MarkState, -1);
    Frames(9);  // the time-out came in that frame's game loop, before its event pass
    EXPECT_EQ(p.PlayState.ResultCount, booked);
    // The nine frames made 450 ms; this tenth one completes the half second.
    Frame();
    ASSERT_EQ(p.PlayState.ResultCount, booked + 1);
    EXPECT_EQ(p.PlayState.Results[booked], -1);
}

std::vector<G_Event> SceneHarness::FrameEvents() {
    ComposeFrame();
    std::vector<G_Event> due;
    // The due events are copied before the pass runs, so the list shows them as they stood before
    // it.
    for (const G_Event& e : p.EventTable) {
        if (e.EventEnable && e.EventTime <= 0) due.push_back(e);
    }
    ProcessEvents(p);
    return due;
}

bool SceneHarness::LoadStage(const std::string& programFolder, const std::string& name) {
    std::string folder = programFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    stageRun = std::make_unique<TempFolder>();
    if (!stageAudio) stageAudio = MakeSilentAudioDevice();
    p.audio = stageAudio.get();
    p.ProgramFolder = folder;
    p.EditionFlag = 1;
    p.MainIni = classIniFile(folder + "main.ini", p.Cp());
    p.PicturePath = folder + ToSlashes(p.MainIni.GetIniKey("MainSetting", "PictureDir"));

    // The stage folder lies below the private temporary folder, which follows XDG_RUNTIME_DIR.
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // Keeps a copy of the text, since setenv may invalidate the pointer from getenv.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", stageRun->Path().c_str(), 1);
    BuildStageTable(p);
    const int index = FindStage(p, name);
    if (index >= 0) {
        p.CurrentStage = std::to_string(index);
        // LoadStep finds its step in p.FrameCount, so the harness's own count is put back
        // afterwards.
        const int frame = p.FrameCount;
        for (int step = 3; step <= 17; ++step) {
            p.FrameCount = step;
            LoadStep(p);
        }
        p.FrameCount = frame;
    }
    if (saved) {
        setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    return index >= 0 && p.ThemeValue >= 0 && !p.Surfaces[23].empty();
}

bool ExtractGamePack(const std::string& programFolder, int game, const std::string& folder) {
    Program unpacking;
    CGUnzipFiles unzip(unpacking);
    unzip.HonorDirectories(false);
    return unzip.Unzip(programFolder + "/pic/game" + std::to_string(game) + ".zip", folder + "/") == 0;
}

}  // namespace tessaly::test
