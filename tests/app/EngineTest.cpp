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
    Program& p;
    CGameEngine*& engine;
    std::vector<uint32_t> times;
    int slowFrame = -1, lastFrame = 5, exits = 0, pumps = 0;
};

TEST(Engine, FramesComeEvery50MsAndASlowFrameOnlyDelaysTheNext) {
    Program p;
    CGameEngine* ref = nullptr;
    Recorder r(p, ref);
    r.slowFrame = 2;
    CGameEngine engine(p, r);
    ref = &engine;
    const uint32_t start = p.clock->TickMs();
    ASSERT_TRUE(engine.Create(720, 540));
    engine.StartGame();
    ASSERT_EQ(r.times.size(), 5u);  // the frame that set the exit was the last one
    std::vector<uint32_t> since;
    for (uint32_t t : r.times) since.push_back(t - start);
    // 50, 100; frame 2 takes 120 ms, so frame 3 is due at once (at 220), then 50 ms steps resume
    // from the start of that present.
    EXPECT_EQ(since, (std::vector<uint32_t>{50, 100, 221, 271, 321}));
    EXPECT_EQ(r.exits, 1);
    EXPECT_EQ(r.pumps, 321 - 120 + 1);  // one pump and one 1 ms sleep a pass
    EXPECT_EQ(engine.Screen(), nullptr);  // destroyed after the loop
}

}  // namespace
}  // namespace tessaly
