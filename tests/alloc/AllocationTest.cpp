// After the warm-up a frame allocates nothing, in any scene: text is measured and drawn from what
// was made once, fonts are opened at load, and buffers keep their room from frame to frame. The
// frames that measure or render a text for the first time (once per text) and those that enter
// another state (the results screen loads its pictures) are the only ones that may.
#include <gtest/gtest.h>

#include <algorithm>

#include "alloc/SceneAllocations.h"

namespace tessaly::test {
namespace {

TEST(Allocations, NonePerFrameAfterTheWarmUpInAnyScene) {
    constexpr int kWarmUp = 40, kFrames = 200;
    for (const SceneToCount& scene : ScenesToCount(TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR)) {
        const CountedRun run = CountAllocations(scene, kWarmUp + kFrames);
        ASSERT_EQ(run.Status, 0) << scene.Name;
        ASSERT_GE(run.FirstQuestion, 0) << scene.Name << ": no question was shown";
        const auto warm = std::find_if(run.Frames.begin(), run.Frames.end(), [&](const FrameAllocations& f) {
            return f.Frame == run.FirstQuestion + kWarmUp;
        });
        ASSERT_NE(warm, run.Frames.end()) << scene.Name;
        EXPECT_EQ(run.Frames.back().FontsOpened, warm->FontsOpened)
            << scene.Name << ": a font was opened during play";
        uint64_t total = 0;
        int frames = 0, counted = 0;
        std::string worst;
        for (const FrameAllocations& f : run.Frames) {
            if (f.Frame <= run.FirstQuestion + kWarmUp) continue;
            ++frames;
            if (f.NewText || f.NewState) continue;
            total += f.Count;
            ++counted;
            if (f.Count > 0 && worst.size() < 200)
                worst += " " + std::to_string(f.Frame) + ":" + std::to_string(f.Count);
        }
        // Fast clicking may finish a game, and a click on its results hands over, before the end.
        const bool finished = std::any_of(run.Frames.begin(), run.Frames.end(),
                                          [](const FrameAllocations& f) { return f.SceneState == 3; });
        if (!finished) {
            EXPECT_EQ(frames, kFrames) << scene.Name;
        }
        EXPECT_GT(counted, kFrames / 2) << scene.Name;
        EXPECT_EQ(total, 0u) << scene.Name << " (frame:allocations)" << worst;
    }
}

}  // namespace
}  // namespace tessaly::test
