/*
 * Checks the stopwatch on clocks that move only when told to, so elapsed times can be compared
 * exactly. Stopwatch reads the clock it is given and keeps the laps; FaceOf and TimeText turn
 * milliseconds into digits; TimerScreen maps keys and clicks onto the same watch. A test therefore
 * starts the watch first, then moves the clock, then reads the result, since time that passes
 * before the start does not count.
 */
#include "companions/Stopwatch.h"

#include <gtest/gtest.h>

#include "companions/TimerScreen.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace tessaly::companion {
namespace {

TEST(Stopwatch, RunsOnlyWhileStartedAndGoesOnWhereItStopped) {
    VirtualClock clock;
    Stopwatch watch(clock);
    clock.SleepMs(5000);
    EXPECT_EQ(watch.ElapsedMs(), 0);
    watch.StartStop();
    clock.SleepMs(1234);
    EXPECT_TRUE(watch.Running());
    EXPECT_EQ(watch.ElapsedMs(), 1234);
    watch.StartStop();
    clock.SleepMs(10'000);  // stopped: no time counts
    EXPECT_EQ(watch.ElapsedMs(), 1234);
    watch.StartStop();
    // Advance takes microseconds: 1234 ms from the first run plus 766.999 ms makes 2000.999 ms, so
    // the two runs are added before the fraction is cut.
    clock.Advance(766'999);
    EXPECT_EQ(watch.ElapsedMs(), 2000);  // 2000.999 ms shows as 2000
    watch.Reset();
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.ElapsedMs(), 0);
}

TEST(Stopwatch, LapsAreTheirOwnLengthsAndAddUpToTheTime) {
    VirtualClock clock;
    Stopwatch watch(clock);
    EXPECT_FALSE(watch.Lap());  // not running
    watch.StartStop();
    for (int ms : {1500, 700, 2250}) {
        clock.SleepMs(ms);
        EXPECT_TRUE(watch.Lap());
    }
    EXPECT_EQ(watch.Laps(), (std::vector<int64_t>{1500, 700, 2250}));
    // Fractions of a millisecond do not get lost between laps.
    clock.Advance(300'600);
    // The total goes from 4450 to 4750.6 and then 5051.2 ms. As differences of whole totals the
    // two laps are 300 and 301, together 601; cutting each 300.6 by itself would give 600.
    watch.Lap();
    clock.Advance(300'600);
    watch.Lap();
    EXPECT_EQ(watch.Laps()[3] + watch.Laps()[4], 601);
    // The watch keeps running here, so the false that ends the loop can come only from the lap
    // limit.
    while (watch.Lap())
        clock.SleepMs(1);
    EXPECT_EQ(watch.Laps().size(), Stopwatch::kMaxLaps);
    watch.Reset();
    EXPECT_TRUE(watch.Laps().empty());
    watch.StartStop();
    clock.SleepMs(40);
    watch.Lap();
    EXPECT_EQ(watch.Laps(), (std::vector<int64_t>{40}));  // the first lap after a reset starts at zero
}

// A nanosecond counter far from zero: the conversion must not overflow.
class FineClock final : public Clock {
public:
    uint32_t TickMs() override { return 0; }
    int64_t Counter() override { return now; }
    int64_t Frequency() override { return 1'000'000'000; }
    double SecondsOfDay() override { return 0; }
    // The widening comes before the multiplication: 90'061'230 times 1'000'000 does not fit a
    // 32-bit int.
    void SleepMs(int ms) override { now += int64_t{ms} * 1'000'000; }
    // Close to the int64_t limit of about 9.22e18: multiplying the raw counter by 1000 before
    // dividing by the frequency would overflow, while the sleep of about 9e13 still fits.
    int64_t now = 9'000'000'000'000'000'000;
};

TEST(Stopwatch, AFineCounterFarFromZeroStillMeasures) {
    FineClock clock;
    Stopwatch watch(clock);
    watch.StartStop();
    clock.SleepMs(90'061'230);
    EXPECT_EQ(watch.ElapsedMs(), 90'061'230);
}

TEST(Stopwatch, Faces) {
    struct Case {
        int64_t ms;
        const char* big;
        const char* small;
    } cases[] = {
        {0, "00:00", "00"},         {9, "00:00", "00"},           {61'234, "01:01", "23"},
        {3'599'999, "59:59", "99"}, {3'600'000, "1:00:00", "00"}, {90'061'230, "25:01:01", "23"},
        {-5, "00:00", "00"},
    };
    // Digits are cut, not rounded: 61'234 ms is 1 min 1 s and 234 ms, shown as 23 hundredths, and
    // 3'599'999 stays at 59:59. Hours do not wrap at 24, and a negative time shows as zero.
    for (const Case& c : cases) {
        const StopwatchFace face = FaceOf(c.ms);
        EXPECT_EQ(face.Big, c.big) << c.ms;
        EXPECT_EQ(face.Small, c.small) << c.ms;
    }
    EXPECT_EQ(TimeText(61'234), "01:01.23");
}

TEST(Stopwatch, TheTimerWindowAnswersSpaceLapAndReset) {
    VirtualClock clock;
    Setting setting;
    setting.EditionFlag = 1;
    InitFonts(setting.Fonts, 1);
    TimerScreen timer(setting, clock);
    timer.Layout(420, 380);
    auto key = [&](int k) {
        WindowEvent e;
        e.type = WindowEvent::Type::Key;
        e.key = k;
        return timer.OnEvent(e);
    };
    EXPECT_TRUE(key(32));
    clock.SleepMs(800);
    EXPECT_TRUE(timer.Update());
    EXPECT_FALSE(timer.Update());  // nothing moved since
    EXPECT_TRUE(key('L'));
    EXPECT_EQ(timer.Watch().Laps(), (std::vector<int64_t>{800}));
    EXPECT_TRUE(key(32));
    EXPECT_FALSE(timer.Watch().Running());
    EXPECT_FALSE(key('L'));  // no lap while stopped
    EXPECT_FALSE(key('Q'));
    EXPECT_TRUE(key('R'));
    EXPECT_EQ(timer.Watch().ElapsedMs(), 0);
    EXPECT_TRUE(timer.Watch().Laps().empty());

    // A click on the digits starts it as Space does.
    WindowEvent click;
    click.type = WindowEvent::Type::MouseDown;
    click.button = 1;
    click.x = 210, click.y = 120;
    EXPECT_TRUE(timer.OnEvent(click));
    EXPECT_TRUE(timer.Watch().Running());
    CGDISurface canvas;
    canvas.Create(420, 380);
    timer.Draw(canvas);
}

}  // namespace
}  // namespace tessaly::companion
