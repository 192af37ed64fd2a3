#pragma once
// Time sources: the millisecond tick, the high-resolution counter, the time of day and sleeping.
// A real clock for normal runs; a virtual one (advanced only by SleepMs) for tests and --virtual-clock.
#include <cstdint>
#include <memory>

namespace tessaly {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual uint32_t TickMs() = 0;
    // High-resolution counter and its ticks per second.
    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;
    // Local time of day in seconds, with fraction (0 <= t < 86400).
    virtual double SecondsOfDay() = 0;
    virtual void SleepMs(int ms) = 0;
};

std::unique_ptr<Clock> MakeRealClock();

// Time moves only when the program sleeps, so a run is as fast as the machine allows and repeatable.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double startSecondsOfDay = 12 * 3600.0) : startOfDay_(startSecondsOfDay) {}
    uint32_t TickMs() override { return static_cast<uint32_t>(kTickBase + micros_ / 1000); }
    int64_t Counter() override { return micros_; }
    int64_t Frequency() override { return 1'000'000; }
    double SecondsOfDay() override;
    void SleepMs(int ms) override { micros_ += static_cast<int64_t>(ms) * 1000; }
    void Advance(int64_t micros) { micros_ += micros; }
    void SetSecondsOfDay(double s) { startOfDay_ = s - static_cast<double>(micros_) / 1e6; }

private:
    static constexpr int64_t kTickBase = 1'000'000;
    int64_t micros_ = 0;
    double startOfDay_;
};

}  // namespace tessaly
