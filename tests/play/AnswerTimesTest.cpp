#include "play/AnswerTimes.h"

#include <gtest/gtest.h>

#include "core/Program.h"
#include "play/History.h"
#include "play/QuestionClock.h"

namespace tessaly {
namespace {

// A process on the virtual clock whose frames and presents the test makes by hand.
struct Timeline {
    Timeline() {
        p.clock = &clock;
        ResetAnswerTimes(p);
    }
    // The engine's turn: present the frame composed last, compose the next.
    void Turn() {
        clock.Advance(50'000);
        NotePresented(p);
        p.FrameCount += 1;
    }
    int32_t Now() { return static_cast<int32_t>(clock.TickMs()); }
    VirtualClock clock;
    Program p;
};

TEST(AnswerTimes, FromTheFirstPresentShowingTheQuestionToTheInputEvent) {
    struct Case {
        const char* what;
        int turnsBeforeInput;    // frames presented after the clock started, then a second passes
        int32_t inputEarlierMs;  // how long before the pump the event happened (its own timestamp)
        int32_t expected;
    } cases[] = {
        // The frame composed while the clock started still shows the old question: the present of
        // the next one counts.
        {"input a second after the second present", 3, 0, 1050},
        {"the event's own time, not the pump's", 3, 30, 1020},
        {"input before the question was ever presented", 1, 0, 0},
        {"no present at all", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timeline t;
        t.p.PlayState.ResultCount = 4;
        t.Turn();
        StartQuestionClock(t.p);  // during the composition of a frame
        for (int i = 0; i < c.turnsBeforeInput; ++i)
            t.Turn();
        t.clock.Advance(1'000'000);
        NoteInput(t.p, t.Now() - c.inputEarlierMs);
        NoteAnswer(t.p, false);
        EXPECT_EQ(AnswerMs(t.p, 4), c.expected);
        EXPECT_FALSE(AnswerTimedOut(t.p, 4));
    }
}

TEST(AnswerTimes, TimeOutsAndAnswersWithoutInputCountToNow) {
    Timeline t;
    NoteInput(t.p, t.Now());  // before the clock started: not this question's answer
    StartQuestionClock(t.p);
    for (int i = 0; i < 10; ++i)
        t.Turn();
    NoteAnswer(t.p, false);  // booked by the game itself (a plane down), no input since
    EXPECT_EQ(AnswerMs(t.p, 0), 400);

    t.p.PlayState.ResultCount = 1;
    StartQuestionClock(t.p);
    for (int i = 0; i < 4; ++i)
        t.Turn();
    NoteInput(t.p, t.Now());
    for (int i = 0; i < 4; ++i)
        t.Turn();
    NoteAnswer(t.p, true);  // a time-out ignores the input that did not answer
    EXPECT_EQ(AnswerMs(t.p, 1), 300);
    EXPECT_TRUE(AnswerTimedOut(t.p, 1));

    // Out of range questions are ignored, and a new game starts clean.
    t.p.PlayState.ResultCount = 100;
    StartQuestionClock(t.p);
    NoteAnswer(t.p, false);
    EXPECT_EQ(AnswerMs(t.p, 100), 0);
    t.p.PlanIndex = 3;
    ResetAnswerTimes(t.p);
    EXPECT_EQ(AnswerMs(t.p, 0), 0);
    EXPECT_FALSE(AnswerTimedOut(t.p, 1));
    EXPECT_EQ(t.p.AnswerTimes.PlanIndex, 3);
}

// What the hand-over records, for the plans and ends that the end-to-end tests do not reach.
TEST(AnswerTimes, TheRecordOfTheGamePlayed) {
    struct Case {
        const char* what;
        int slot, game, level, planLast, planIndexAfter;
        std::vector<int> planScores;
        int resultCount;
        bool record;
        int age;
        std::optional<std::array<int, 5>> seriesResult;
    } cases[] = {
        {"no profile (the age test from the first screen)", 9, 99, 0, 0, 1, {34}, 26, false, -1, {}},
        {"an empty slot", 2, 6, 0, 0, 1, {50}, 10, false, -1, {}},
        {"the title", 0, 9998, 0, 0, 1, {0}, 0, false, -1, {}},
        {"an age test booked", 0, 99, 0, 0, 1, {34}, 26, true, 34, {}},
        {"an age test left early", 0, 99, 0, 0, 1, {0}, 3, true, -1, {}},
        {"the last game of a free series",
         0,
         6,
         99,
         1,
         2,
         {100, 100},
         10,
         true,
         -1,
         std::array<int, 5>{0, 0, 0, 0, 0}},
        {"the last game of a series at level 0",
         0,
         6,
         0,
         1,
         2,
         {90, 60},
         10,
         true,
         -1,
         std::array<int, 5>{30, 20, 0, 0, 0}},
        {"a series left in its first game",
         0,
         8,
         2,
         1,
         2,
         {60, 0},
         4,
         true,
         -1,
         std::array<int, 5>{60, 0, 0, 0, 0}},
        {"a game before the series' last", 0, 8, 1, 1, 1, {90, 0}, 10, true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        VirtualClock clock;
        p.clock = &clock;
        p.PlayerRecords[0].InUse = true;
        p.GameTable[6].Category = 1;
        p.GameTable[8].Category = 0;
        p.GameTable[6].Name = "Six";
        p.GameText = {"", "Pack name"};  // the pack's name of its game
        p.PlayerSlot = c.slot;
        p.SceneId = c.game;
        p.SeriesLevel = c.level;
        p.PlanLast = c.planLast;
        p.PlanGames = c.planLast == 0 ? std::vector<int>{c.game} : std::vector<int>{8, 6};
        p.PlanIndex = c.planLast == 0 || c.game == 8 ? 0 : 1;
        ResetAnswerTimes(p);
        p.PlanScores = c.planScores;
        p.PlanIndex = c.planIndexAfter;
        p.PlayState.LastIndex = c.game == 99 ? 25 : 9;
        p.PlayState.ResultCount = c.resultCount;
        const auto r = PlayedGameRecord(p);
        ASSERT_EQ(r.has_value(), c.record);
        if (!r) continue;
        EXPECT_EQ(r->Age, c.age);
        EXPECT_EQ(r->SeriesResult, c.seriesResult);
        EXPECT_EQ(r->Finished, c.resultCount > p.PlayState.LastIndex);
        EXPECT_EQ(r->Answers.size(), static_cast<size_t>(c.resultCount));
        EXPECT_EQ(r->Name, c.game == 6 ? "Six" : "Pack name");
        EXPECT_EQ(r->Category, c.game == 99 ? -1 : c.game == 6 ? 1 : 0);
        EXPECT_EQ(r->Level, c.level);
        EXPECT_EQ(r->Series, c.planLast > 0);
        // Every record the hand-over makes reads back.
        EXPECT_TRUE(DecodeHistoryLine(EncodeHistoryLine(*r)));
    }
}

}  // namespace
}  // namespace tessaly
