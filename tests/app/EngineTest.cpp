#include "app/Engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Program.h"

namespace tessaly {
namespace {

// Records the virtual time of every composed frame; composing may take time, and may end the loop.
class Recorder : public EngineEvents {
public:
    Recorder(Program& p, CGameEngine*& engine) : p(p), engine(engine) {}
    void GameRefresh() override {
        times.push_back(p.clock->TickMs());
        if (static_cast<int>(times.size()) == slowFrame) p.clock->SleepMs(120);
        if (static_cast<int>(times.size()) == lastFrame) engine->SetExitGame(true);
    }
    void GameExit() override { ++exits; }
    void PumpMessages() override { ++pumps; }
    bool WaitForMessages(int ms) override {
        waits.push_back(ms);
        return false;  // the engine sleeps the time itself
    }
    Program& p;
    CGameEngine*& engine;
    std::vector<uint32_t> times;
    std::vector<int> waits;
    int slowFrame = -1, lastFrame = 5, exits = 0, pumps = 0;
};

// An engine over a recorder, on the virtual clock.
struct EngineFixture : ::testing::Test {
    Program p;
    CGameEngine* ref = nullptr;
    Recorder r{p, ref};
    CGameEngine engine{p, r};
    uint32_t start = 0;
    void Run() {
        ref = &engine;
        start = p.clock->TickMs();
        ASSERT_TRUE(engine.Create(720, 540));
        engine.StartGame();
    }
};

TEST_F(EngineFixture, FramesComeEvery50MsAndASlowFrameOnlyDelaysTheNext) {
    r.slowFrame = 3;
    Run();
    ASSERT_EQ(r.times.size(), 5u);  // the frame that set the exit was the last one
    std::vector<uint32_t> since;
    for (uint32_t t : r.times) since.push_back(t - start);
    // Frame 1 is composed before the first present, which shows it at once; frame 2 is composed
    // right after that present and shown 50 ms later. Frame 3 takes 120 ms, so it is shown as soon
    // as the loop comes round (at 171), then 50 ms steps resume from the start of that present.
    EXPECT_EQ(since, (std::vector<uint32_t>{0, 0, 50, 171, 221}));
    // After each frame the loop sleeps 1 ms, pumps, then waits for the next frame instead of
    // spinning (a slow frame leaves nothing to wait for).
    EXPECT_EQ(r.waits, (std::vector<int>{1, 49, 1, 1, 49}));
    EXPECT_EQ(r.pumps, 7);
    EXPECT_EQ(r.exits, 1);
    EXPECT_EQ(engine.Screen(), nullptr);  // destroyed after the loop
}

TEST_F(EngineFixture, AnExitSetByTheFirstFrameEndsTheLoopWithoutAPresent) {
    r.lastFrame = 1;
    Run();
    EXPECT_EQ(r.times.size(), 1u);
    EXPECT_EQ(r.exits, 1);
}

}  // namespace
}  // namespace tessaly
