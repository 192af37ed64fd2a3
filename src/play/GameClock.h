#pragma once
// The clock a game's timing reads: the system tick count less the time the game stood still (its
// stop question open, the window inactive, minimised or hidden). Question limits, answer times and
// totals measured against it leave the time away out.
#include <cstdint>

namespace tessaly {

class GameClock {
public:
    // Milliseconds on the game's clock when the system tick count reads `tick`.
    uint32_t Now(uint32_t tick) const { return (held_ ? heldAt_ : tick) - away_; }
    bool Held() const { return held_; }
    // Stops the clock at `tick`, or lets it go on from there; the ticks in between never count.
    void Hold(bool hold, uint32_t tick) {
        if (hold == held_) return;
        if (hold) {
            heldAt_ = tick;
        } else {
            away_ += tick - heldAt_;
        }
        held_ = hold;
    }

private:
    bool held_ = false;
    uint32_t heldAt_ = 0;
    uint32_t away_ = 0;  // the ticks spent held, summed (wraps with the tick count)
};

}  // namespace tessaly
