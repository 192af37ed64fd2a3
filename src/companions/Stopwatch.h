#pragma once
// The timer's stopwatch: start, stop, go on, laps and reset, measured on a Clock.
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly {

class Clock;

namespace companion {

class Stopwatch {
public:
    static constexpr size_t kMaxLaps = 99;

    explicit Stopwatch(Clock& clock) : clock_(clock) {}

    // Starts, or stops when running; a stopped watch goes on from where it stood.
    void StartStop();
    // Stops and goes back to zero; the laps are forgotten.
    void Reset();
    // While running: books the time since the previous lap. False when stopped or at kMaxLaps.
    bool Lap();

    bool Running() const { return running_; }
    int64_t ElapsedMs();
    // Each lap's own length in milliseconds, the first lap first.
    const std::vector<int64_t>& Laps() const { return laps_; }

private:
    int64_t NowMicros();

    Clock& clock_;
    bool running_ = false;
    int64_t startedAt_ = 0;  // clock reading (microseconds) at the last start
    int64_t banked_ = 0;     // microseconds measured before the last start
    int64_t lapMark_ = 0;    // elapsed microseconds at the previous lap
    std::vector<int64_t> laps_;
};

// The display of a time: the big part ("mm:ss", from an hour on "h:mm:ss") and the hundredths ("cc").
struct StopwatchFace {
    std::string Big;
    std::string Small;
};
StopwatchFace FaceOf(int64_t ms);
// One line of the lap list: "mm:ss.cc" (from an hour on "h:mm:ss.cc").
std::string TimeText(int64_t ms);

}  // namespace companion
}  // namespace tessaly
