/*
 * Supplies time from the operating system's clocks and works out the virtual clock's time of day.
 * The tick and the counter read the steady clock, so setting the system time shifts only
 * SecondsOfDay.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace tessaly {

namespace {

class RealClock final : public Clock {
public:
    uint32_t TickMs() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    int64_t Counter() override {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t Frequency() override { return 1'000'000'000; }
    double SecondsOfDay() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        tm local{};
        time_t secs = ts.tv_sec;
        localtime_r(&secs, &local);
        // tm holds whole seconds, so the fraction comes from tv_nsec: 06:30:15 and a half gives
        // 23415.5.
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
    }
    void SleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::unique_ptr<Clock> MakeRealClock() { return std::make_unique<RealClock>(); }

double VirtualClock::SecondsOfDay() {
    double t = startOfDay_ + static_cast<double>(micros_) / 1e6;
    // fmod keeps the sign, so 90000 becomes 3600, while -3600 needs a day added to become 82800.
    t = std::fmod(t, 86400.0);
    return t < 0 ? t + 86400.0 : t;
}

}  // namespace tessaly
