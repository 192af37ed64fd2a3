/*
 * Keeps time as microseconds banked by earlier runs plus the span since the last start, so pausing
 * never loses what was measured. StartStop moves the current span into the bank, while Lap and
 * ElapsedMs add it on the fly without changing it. FaceOf and TimeText stand apart from the watch
 * and turn milliseconds into display text.
 */
#include "companions/Stopwatch.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"

namespace tessaly::companion {

int64_t Stopwatch::NowMicros() {
    const int64_t counter = clock_.Counter(), frequency = std::max<int64_t>(clock_.Frequency(), 1);
    // In two parts, so that a fine counter cannot overflow in the multiplication.
    return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

void Stopwatch::StartStop() {
    const int64_t now = NowMicros();
    if (running_) {
        // A clock reading earlier than the start counts as zero, so the bank cannot shrink.
        banked_ += std::max<int64_t>(now - startedAt_, 0);
    } else {
        startedAt_ = now;
    }
    running_ = !running_;
}

void Stopwatch::Reset() {
    running_ = false;
    banked_ = 0;
    lapMark_ = 0;
    laps_.clear();
}

bool Stopwatch::Lap() {
    if (!running_ || laps_.size() >= kMaxLaps) return false;
    const int64_t elapsed = banked_ + std::max<int64_t>(NowMicros() - startedAt_, 0);
    // Both marks are rounded down before subtracting, so the laps add up to the displayed time:
    // marks at 1500 and 2900 microseconds give laps of 1 and 1, together 2 ms.
    laps_.push_back(elapsed / 1000 - lapMark_ / 1000);
    lapMark_ = elapsed;
    return true;
}

int64_t Stopwatch::ElapsedMs() {
    const int64_t running = running_ ? std::max<int64_t>(NowMicros() - startedAt_, 0) : 0;
    return (banked_ + running) / 1000;
}

StopwatchFace FaceOf(int64_t ms) {
    // Negative times show as zero. 3725430 ms becomes "1:02:05" and "43".
    ms = std::max<int64_t>(ms, 0);
    const int64_t hundredths = ms / 10 % 100, seconds = ms / 1000 % 60, minutes = ms / 60000 % 60,
                  hours = ms / 3600000;
    char big[32], small[8];
    if (hours > 0) {
        std::snprintf(big, sizeof big, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    } else {
        std::snprintf(big, sizeof big, "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    }
    std::snprintf(small, sizeof small, "%02lld", static_cast<long long>(hundredths));
    return {big, small};
}

std::string TimeText(int64_t ms) {
    const StopwatchFace face = FaceOf(ms);
    return face.Big + "." + face.Small;
}

}  // namespace tessaly::companion
