#pragma once
// One slot of the scheduled-event table.
#include <array>
#include <string>

namespace tessaly {

struct G_Event {
    int EventType = 0;
    int EventValue = 0;
    std::string EventRemark;
    int EventTime = 0;  // frames still to wait
    bool EventEnable = false;
    int X = 0, Y = 0;
    // Source rectangle of clipped blits: Height and Width carry its bottom and right edges.
    int Top = 0, Left = 0, Height = 0, Width = 0;
    int A = 0, B = 0, C = 0;  // event surface numbers or small parameters
};

inline constexpr int kEventSlots = 200;
using EventTableType = std::array<G_Event, kEventSlots>;

}  // namespace tessaly
