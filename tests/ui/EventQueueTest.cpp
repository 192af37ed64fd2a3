/*
 * Checks how queued events are placed, timed and run, and what the digit and answer-mark drawing
 * puts on the frame. A test queues events with AddEvent, calls ProcessEvents once per simulated
 * frame, then reads the outcome from the event table, the surfaces or a scene that records what
 * reaches EventCase. A pass visits the slots in ascending order, so the slot an event lands in
 * decides when it runs.
 */
#include "ui/EventQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Program.h"

namespace tessaly {
namespace {

// A scene that records the slots its EventCase receives.
class RecordingScene : public Scene {
public:
    void EventCase(int& slot) override { slots.push_back(slot); }
    void RubricInit() override { ++rubrics; }
    std::vector<int> slots;
    int rubrics = 0;
};

struct QueueFixture : ::testing::Test {
    QueueFixture() {
        auto s = std::make_unique<RecordingScene>();
        scene = s.get();
        p.CurrentScene = std::move(s);
    }
    // Slot -1 asks for the lowest free slot; 0 or more names the slot itself. The last three of
    // the trailing zeros are A, B and C.
    void Add(int type, int value, int time, int slot = -1) { AddEvent(p, type, value, "", time, slot, 0, 0, 0, 0, 0, 0, 0, 0, 0); }
    Program p;
    RecordingScene* scene;
};

TEST_F(QueueFixture, EventsOfOneFrameFireInTheOrderAddedAroundHeldSlots) {
    Add(15, 0, 5, 0);  // held lower slots
    Add(15, 0, 5, 2);
    Add(16, 0, 0);  // takes 1
    Add(17, 0, 0);  // takes 3
    Add(18, 0, 0);  // takes 4
    ProcessEvents(p);
    EXPECT_EQ(scene->slots, (std::vector<int>{1, 3, 4}));
    // A fired slot keeps its old contents; clearing EventEnable is what frees it.
    EXPECT_EQ(p.EventTable[1].EventType, 16);
    EXPECT_FALSE(p.EventTable[1].EventEnable);
    EXPECT_TRUE(p.EventTable[0].EventEnable);
    EXPECT_EQ(p.EventTable[0].EventTime, 4);
}

TEST_F(QueueFixture, TimeCountsFramesAndZeroFiresInTheSamePass) {
    Add(15, 0, 0);
    Add(16, 0, 20);
    ProcessEvents(p);
    EXPECT_EQ(scene->slots.size(), 1u);
    // A time of 20 needs 21 passes: passes 1 to 20 count it down to 0 and pass 21 fires it.
    for (int i = 0; i < 19; ++i) ProcessEvents(p);
    EXPECT_EQ(scene->slots.size(), 1u);
    ProcessEvents(p);
    EXPECT_EQ(scene->slots, (std::vector<int>{0, 1}));
}

// An event added by an action lands in the lowest free slot: after the current one it is seen in
// the same pass, before it only in the next.
class ChainScene : public Scene {
public:
    explicit ChainScene(Program& p) : p(p) {}
    void EventCase(int& slot) override {
        fired.push_back({p.EventTable[slot].EventType, slot});
        // The slot being run still counts as taken here, so the new event cannot land in it. Type
        // 21 adds nothing, which ends the chain.
        if (p.EventTable[slot].EventType == 20) AddEvent(p, 21, 0, "", 0);
    }
    Program& p;
    std::vector<std::pair<int, int>> fired;
};

TEST(EventQueue, EventsAddedDuringThePass) {
    {
        Program p;
        auto s = std::make_unique<ChainScene>(p);
        ChainScene* scene = s.get();
        p.CurrentScene = std::move(s);
        AddEvent(p, 20, 0, "", 0);  // slot 0; its new event takes slot 1: fires in this pass
        ProcessEvents(p);
        EXPECT_EQ(scene->fired, (std::vector<std::pair<int, int>>{{20, 0}, {21, 1}}));
    }
    {
        Program p;
        auto s = std::make_unique<ChainScene>(p);
        ChainScene* scene = s.get();
        p.CurrentScene = std::move(s);
        AddEvent(p, 1, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // slot 0 frees in this pass
        AddEvent(p, 20, 0, "", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // its new event takes slot 0
        ProcessEvents(p);
        EXPECT_EQ(scene->fired, (std::vector<std::pair<int, int>>{{20, 1}}));
        ProcessEvents(p);
        EXPECT_EQ(scene->fired.back(), (std::pair<int, int>{21, 0}));
    }
}

TEST_F(QueueFixture, AFullTableOverwritesSlotZero) {
    for (int i = 0; i < kEventSlots; ++i) Add(15, i, 100);
    // With no slot free the search answers 0, the same number as for an empty table, so a caller
    // cannot tell the two apart. The event waiting in slot 0 is lost.
    EXPECT_EQ(FreeEventSlot(p), 0);
    Add(16, 7, 0);
    EXPECT_EQ(p.EventTable[0].EventType, 16);
    EXPECT_EQ(p.EventTable[0].EventValue, 7);
}

TEST_F(QueueFixture, SurfacesDefaultToThisFramesBackBufferExceptForFills) {
    p.BackIndex = -1;
    Add(15, 0, 0);
    ProcessEvents(p);
    EXPECT_EQ(p.EventTable[0].A, -1);
    EXPECT_EQ(p.EventTable[0].B, -1);
    EXPECT_EQ(p.EventTable[0].C, -1);

    // Operation 14: A, B, C are the colour; remark "0" is this frame's back buffer.
    p.Surfaces[2].Create(4, 4);
    p.Surfaces[2].FillColor(255, 255, 255);
    p.Surfaces[103].Create(4, 4);
    // A remark number counts from surface 3: "0" becomes BackIndex -1 and hits surface 2, while
    // "100" hits surface 103.
    AddEvent(p, 2, 14, "0", 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    AddEvent(p, 2, 14, "100", 0, -1, 0, 0, 0, 0, 0, 0, 255, 0, 0);
    ProcessEvents(p);
    EXPECT_EQ(p.EventTable[0].EventRemark, "-1");
    EXPECT_EQ(p.EventTable[0].A, 0);
    EXPECT_EQ(p.Surfaces[2].mGDIGetPixel(3, 3), 0);  // black
    EXPECT_EQ(p.Surfaces[103].mGDIGetPixel(0, 0), 0x7C00);  // red
}

TEST_F(QueueFixture, BuiltInActions) {
    Add(0, 7, 0);
    Add(3, 1, 0);
    Add(3, -1, 0);
    Add(7, 0, 0);
    Add(1, 0, 0);
    // None of these types reaches EventCase. The two results are appended in slot order, 1 and
    // then -1.
    ProcessEvents(p);
    EXPECT_EQ(p.SceneState, 7);
    EXPECT_EQ(p.PlayState.ResultCount, 2);
    EXPECT_EQ(p.PlayState.Results[0], 1);
    EXPECT_EQ(p.PlayState.Results[1], -1);
    EXPECT_EQ(scene->rubrics, 1);
    EXPECT_TRUE(scene->slots.empty());
    // Bad numbers in remarks make the operation do nothing, and far surface numbers are harmless.
    AddEvent(p, 2, 3, "abc", 0, -1, 0, 0, 0, 0, 0, 0, 500, -90, 0);
    AddEvent(p, 2, 12, "", 0, -1, 0, 0, 0, 0, 9, 9, 999, 0, 0);
    ProcessEvents(p);
}

// Small fixtures: a one-column strip of 11 frames, each 2 x 2, frame f filled with value f + 1.
struct DigitFixture : ::testing::Test {
    DigitFixture() {
        p.Surfaces[3].Create(600, 60);
        CGDISurface& strip = p.Surfaces[12];
        CGDISurface& mask = p.Surfaces[13];
        strip.Create(2, 22);
        mask.Create(2, 22);
        mask.FillColor(255, 255, 255);
        // Two rows make a frame: rows 0 and 1 hold 1, rows 20 and 21 hold 11. Starting at 1 keeps
        // digit 0 distinct from the cleared surface.
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 2; ++x) strip.Row(y)[x] = static_cast<uint16_t>(y / 2 + 1);
    }
    int At(int x, int y) { return p.Surfaces[3].mGDIGetPixel(x, y); }
    Program p;
};

TEST_F(DigitFixture, TimeDigitsShowSecondsAndHundredths) {
    struct Case {
        int ms;
        int digits[4];  // two of seconds, two of hundredths
    };
    // 123456 ms is 123 s and 45 hundredths; the seconds keep their last two digits, giving 23 and
    // 45. 9999 gives 09 and 99, so the remainder is cut, not rounded.
    const Case cases[] = {{3050, {0, 3, 0, 5}}, {123456, {2, 3, 4, 5}}, {0, {0, 0, 0, 0}}, {9999, {0, 9, 9, 9}}};
    for (const auto& c : cases) {
        p.Surfaces[3].Clear();
        DrawTimeDigits(p, c.ms);
        const int xs[4] = {412, 432, 476, 496};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(At(xs[i], 16), c.digits[i] + 1) << c.ms << " digit " << i;
        EXPECT_EQ(At(452, 16), 11) << "separator";
        EXPECT_EQ(At(412, 18), 0) << "one frame high";
    }
}

TEST(EventQueue, AnswerMarkBlinksInTwoFramePhases) {
    Program p;
    p.Surfaces[3].Create(720, 540);
    for (int slot : {16, 17, 18, 19}) p.Surfaces[slot].Create(2, 2);
    p.Surfaces[16].FillColor(0, 255, 0);
    p.Surfaces[18].FillColor(255, 0, 0);
    p.Surfaces[17].FillColor(255, 255, 255);
    p.Surfaces[19].FillColor(255, 255, 255);
    struct Case {
        int value;
        int pixel;
    };
    // Half the size of the value, rounded down, decides: odd shows the mark and even hides it, so
    // 2 and 3 show while 4 and 5 do not. 12 is expected to show although its half is 6. Positive
    // values give the green of surface 16, negative ones the red of 18.
    const Case cases[] = {{1, 0}, {2, 0x03E0}, {3, 0x03E0}, {4, 0}, {5, 0}, {6, 0x03E0}, {11, 0x03E0}, {0, 0},
                          {-1, 0}, {-2, 0x7C00}, {-4, 0}, {-11, 0x7C00}, {12, 0x03E0}};
    for (const auto& c : cases) {
        p.Surfaces[3].Clear();
        DrawAnswerMark(p, c.value);
        EXPECT_EQ(p.Surfaces[3].mGDIGetPixel(359, 269), c.pixel) << c.value;
    }
}

}  // namespace
}  // namespace tessaly
