/*
 * Runs the table of timed actions with which scenes sequence and paint. AddEvent fills a slot, and
 * each ProcessEvents pass counts waiting events down and performs the ones that are due, in slot
 * order. Surface work goes through RunSurfaceOp, which reads some of its numbers from the remark
 * text, and EventSurface, which maps event surface numbers onto the program's surface table. The
 * remaining functions paint the countdown, the clock digits and the marks.
 */
#include "ui/EventQueue.h"

#include <cmath>
#include <cstdlib>

#include "audio/Sound.h"
#include "config/SoundPanel.h"
#include "core/Program.h"
#include "core/TextFile.h"
#include "gfx/Text.h"
#include "platform/Paths.h"

namespace tessaly {

namespace {

// Numbers written as text in an event's remark convert only when the whole text is a number.
bool ParseNumber(const std::string& text, double& out) {
    std::string t = TrimSpaces(text);
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns 1e999 into infinity; isfinite rejects all of
    // these. out may have been written even when the result is false.
    return end == t.c_str() + t.size() && std::isfinite(out);
}

// A byte conversion: rounded, 0..255, else no value.
bool ParseByte(const std::string& text, int& out) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    // The range is tested after rounding, so 255.4 passes as 255 while 255.5 becomes 256 and gives
    // no value. Halves go to the even neighbour in the default rounding mode: 2.5 gives 2.
    double r = std::nearbyint(v);
    if (r < 0 || r > 255) return false;
    out = static_cast<int>(r);
    return true;
}

// The same conversion for the signed 16-bit range. On failure out keeps its old value.
bool ParseInt(const std::string& text, int& out) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    double r = std::nearbyint(v);
    if (r < -32768 || r > 32767) return false;
    out = static_cast<int>(r);
    return true;
}

// Scrolls through a strip of three stacked frames: offset moves the cut down the strip, and y goes
// up by the same amount so that the cut stays centred. With a work surface 200 high and a strip
// 300 high, offset 100 cuts rows 100 to 200 and gives y = 50 - 100 = -50, which puts row 100 at
// 50.
void DrawCountdownFrame(Program& p, int offset) {
    CGDISurface& work = p.Surfaces[5];
    const CGDISurface& strip = p.Surfaces[1];
    work.FillColor(255, 255, 255);
    // The frame sizes are 16-bit values, divided as integers.
    int16_t w5 = static_cast<int16_t>(work.Width()), h5 = static_cast<int16_t>(work.Height());
    int16_t w1 = static_cast<int16_t>(strip.Width()), h1 = static_cast<int16_t>(strip.Height());
    int x = (w5 - w1) / 2;
    int y = (h5 - h1 / 3) / 2 - offset;
    work.EffectBltClip(strip, x, y, 255, offset, 0, h1 / 3 + offset, w1, 2);
}

}  // namespace

// Numbers -3 to -1 are valid too and reach entries 0 to 2. The spare is released on each bad
// number, so nothing drawn to it earlier is seen by the next user.
CGDISurface& EventSurface(Program& p, int k) {
    int entry = k + 3;
    if (entry < 0 || entry >= static_cast<int>(p.Surfaces.size())) {
        p.SpareSurface.Release();
        return p.SpareSurface;
    }
    return p.Surfaces[entry];
}

void AddEvent(Program& p, int eventType, int eventValue, std::string_view eventRemark, int eventTime, int slot, int x,
              int y, int top, int left, int width, int height, int a, int b, int c) {
    // A slot in range is overwritten even when its event is still pending. Any other number, such
    // as -1 or 200, asks for the lowest free slot.
    if (slot < 0 || slot >= kEventSlots) slot = FreeEventSlot(p);
    G_Event& e = p.EventTable[slot];
    e.EventType = eventType;
    e.EventValue = eventValue;
    // Copies into the room that ClearEventTable reserved, so a remark that fits needs no new
    // memory.
    e.EventRemark.assign(eventRemark);
    e.EventTime = eventTime;
    e.X = x;
    e.Y = y;
    e.Top = top;
    e.Left = left;
    e.Width = width;
    e.Height = height;
    e.A = a;
    e.B = b;
    e.C = c;
    e.EventEnable = true;
}

void AddEvent(Program& p, int eventType, int eventValue, std::string_view eventRemark, int eventTime) {
    AddEvent(p, eventType, eventValue, eventRemark, eventTime, -1, -1, -1, 0, 0, -1, -1, 0, 0, 0);
}

int FreeEventSlot(const Program& p) {
    for (int i = 0; i < kEventSlots; ++i) {
        if (!p.EventTable[i].EventEnable) return i;
    }
    return 0;
}

void ClearEventTable(Program& p) {
    // Room for a line of text in every slot, made here once, so that scheduling a text during play
    // never has to grow a slot's.
    constexpr size_t kRemarkRoom = 160;
    for (G_Event& e : p.EventTable) {
        e.EventType = e.EventValue = e.EventTime = 0;
        e.EventRemark.clear();
        e.EventRemark.reserve(kRemarkRoom);
        e.EventEnable = false;
        e.X = e.Y = e.Top = e.Left = e.Height = e.Width = e.A = e.B = e.C = 0;
    }
}

// An event with EventTime 2 is counted down in two passes and acts in the third; with 0 it acts in
// the first pass that reaches it. An event that an action adds to a later slot is still met in the
// same pass, one in an earlier slot only in the next.
void ProcessEvents(Program& p) {
    for (int i = 0; i < kEventSlots; ++i) {
        G_Event& e = p.EventTable[i];
        if (!e.EventEnable) continue;
        if (e.EventTime > 0) {
            --e.EventTime;
            continue;
        }
        if (e.EventType == 2 && e.EventValue == 14) {
            // A fill names its surface in the remark; its A, B, C are colour values, never defaulted.
            if (e.EventRemark == "0") e.EventRemark = std::to_string(p.BackIndex);
        } else {
            // Surface number 0 means the back buffer. It is resolved when the event fires, not
            // when it is added, because BackIndex may have changed during the wait.
            if (e.A == 0) e.A = p.BackIndex;
            if (e.B == 0) e.B = p.BackIndex;
            if (e.C == 0) e.C = p.BackIndex;
        }
        switch (e.EventType) {
            case 0:
                p.SceneState = e.EventValue;
                if (e.EventValue == 3) p.shell->ShowResults();
                break;
            case 1:
                break;
            case 2:
                RunSurfaceOp(p, e.EventValue, e.X, e.Y, e.Top, e.Left, e.Width, e.Height, e.A, e.B, e.C, e.EventRemark);
                break;
            case 3:
                // A result that no longer fits is dropped without being counted, so ResultCount
                // never passes the array's size here.
                if (p.PlayState.ResultCount >= 0 && p.PlayState.ResultCount < static_cast<int>(p.PlayState.Results.size())) {
                    p.PlayState.Results[p.PlayState.ResultCount] = e.EventValue;
                    p.PlayState.ResultCount += 1;
                    p.TraceLine("result", std::to_string(e.EventValue));
                }
                break;
            case 4:
                PlaySound(p, e.EventValue);
                break;
            case 5:
                PlayMusic(p);
                break;
            case 6:
                DrawCountdownFrame(p, static_cast<int16_t>(e.EventValue));
                break;
            case 7:
                if (p.CurrentScene) p.CurrentScene->RubricInit();
                break;
            case 8:
                SelectFont(p.Fonts, EventSurface(p, e.A), e.EventValue, e.B);
                // A font for the back buffer is set on both buffers, so that it still holds after
                // they change places. With BackIndex 0 the first call reaches entry 3 and this one
                // entry 2; with -1 it is the other way round.
                if (e.A == p.BackIndex) SelectFont(p.Fonts, p.Surfaces[2 + std::abs(p.BackIndex)], e.EventValue, e.B);
                break;
            case 9:
                DrawTextAt(EventSurface(p, e.A), e.EventRemark, e.X, e.Y, static_cast<uint32_t>(e.EventValue));
                break;
            case 10:
                DrawSoundPanel(p, 93, 12);
                break;
            case 11:
                DrawTimeDigits(p, e.EventValue);
                break;
            case 12:
                DrawResultMarks(p, e.A, e.EventValue);
                break;
            case 13:
                DrawAnswerMark(p, e.EventValue);
                break;
            default:
                if (p.CurrentScene) {
                    // The scene gets a copy, so whatever it does to its argument cannot move this
                    // loop's index.
                    int slot = i;
                    p.CurrentScene->EventCase(slot);
                }
                break;
        }
        // The action may have re-created the table's contents; the slot is free either way.
        p.EventTable[i].EventEnable = false;
    }
}

// Performs one drawing, loading or filling operation. Where the remark must be a number and is not
// one, or is out of range, the operation is skipped. The blits take height before width, the
// reverse of this function's own parameters.
void RunSurfaceOp(Program& p, int operation, int x, int y, int top, int left, int width, int height, int a, int b, int c,
                  const std::string& remark) {
    // Looked up only by the operations that use them. In a fill a and b are colour values, and
    // looking those up as surfaces could release the spare for nothing.
    auto dst = [&]() -> CGDISurface& { return EventSurface(p, a); };
    auto src = [&]() -> CGDISurface& { return EventSurface(p, b); };
    switch (operation) {
        case 0:
            dst().Blt(src(), x, y);
            break;
        case 1:
            dst().BltClip(src(), x, y, top, left, height, width);
            break;
        case 2: {
            double zoom = 0;
            if (ParseNumber(remark, zoom)) dst().BltZoom(src(), x, y, height, width, static_cast<float>(zoom));
            break;
        }
        case 3: {
            int value = 0;
            if (ParseByte(remark, value)) dst().EffectBlt(src(), 0, x, y, value);
            break;
        }
        case 4: {
            int value = 0;
            // ProcessEvents replaces a C of 0 with BackIndex, which may be -1, so anything but 1
            // and 2 has to count as kind 0.
            int kind = c == 2 ? 2 : c == 1 ? 1 : 0;
            if (ParseByte(remark, value)) dst().EffectBltClip(src(), x, y, value, top, left, height, width, kind);
            break;
        }
        case 5: {
            int level = 0;
            if (ParseInt(remark, level)) dst().EffectBltClipAlpha(src(), x, y, top, left, height, width, EventSurface(p, c), level);
            break;
        }
        case 6:
            dst().FastBlt(src(), x, y);
            break;
        case 7:
            dst().FastBltClip(src(), x, y, top, left, height, width);
            break;
        case 8:
            dst().EffectBltClipAlpha2(src(), x, y, top, left, height, width, EventSurface(p, c));
            break;
        case 11:
            dst().Clear();
            break;
        case 12:
            dst().Create(static_cast<int16_t>(width), static_cast<int16_t>(height));
            break;
        case 13:
            p.Prepared.Read(dst(), ToSlashes(remark));
            break;
        case 14: {
            int surface = 0;
            if (ParseInt(remark, surface)) {
                // Each colour value keeps only its low eight bits, so 256 would fill as 0.
                EventSurface(p, surface).FillColor(static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c));
            }
            break;
        }
        default:
            break;
    }
}

// Draws one frame of a stacked strip through its mask. The cut starts top rows down the strip, so
// top is taken off y to land the frame at y itself: in a strip 330 high with 11 frames, frame 3 is
// rows 90 to 120, and y 16 is passed as -74. frameNo is not checked, so callers must keep it
// between 0 and frames - 1.
void DrawStripFrame(Program& p, int dest, int strip, int mask, int frameNo, int x, int y, int frames) {
    if (frames <= 0) return;
    CGDISurface& s = EventSurface(p, strip);
    int h = s.Height() / frames;
    int top = h * frameNo;
    EventSurface(p, dest).EffectBltClipAlpha(s, x, y - top, top, 0, top + h, s.Width(), EventSurface(p, mask), 32);
}

void DrawTimeDigits(Program& p, int milliseconds) {
    if (milliseconds < 0) milliseconds = 0;  // the display has no sign
    int seconds = milliseconds / 1000;
    // Cut off, not rounded: 83456 ms gives 83 seconds and 45 hundredths, drawn as frames 8, 3, 10,
    // 4, 5, where frame 10 is the sign between the two pairs.
    int hundredths = (milliseconds % 1000) / 10;
    int back = p.BackIndex;
    int s = seconds % 100;  // seconds of 100 or more show their last two digits
    DrawStripFrame(p, back, 9, 10, s / 10, 412, 16, 11);
    DrawStripFrame(p, back, 9, 10, s % 10, 432, 16, 11);
    DrawStripFrame(p, back, 9, 10, 10, 452, 16, 11);
    DrawStripFrame(p, back, 9, 10, hundredths / 10, 476, 16, 11);
    DrawStripFrame(p, back, 9, 10, hundredths % 10, 496, 16, 11);
}

void DrawResultMarks(Program& p, int surface, int lastQuestion) {
    CGDISurface& target = EventSurface(p, surface);
    const CGDISurface& icons = p.Surfaces[14];
    const CGDISurface& mask = p.Surfaces[15];
    // lastQuestion is an index and is itself drawn; a negative one draws nothing. The limit keeps
    // the loop inside Results.
    int last = std::min(lastQuestion, static_cast<int>(p.PlayState.Results.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        // Result -1 picks the top icon, 0 the next and 1 the one at rows 48 to 72. Ten marks fill
        // a row, so i = 12 lands at x = 20 + 54 = 74 and y = 5 + 27 = 32.
        int t = (p.PlayState.Results[i] + 1) * 24;
        target.EffectBltClipAlpha(icons, 20 + 27 * (i % 10), 5 + 27 * (i / 10) - t, t, 0, t + 24, 24, mask, 32);
    }
}

// The sign of markValue picks the picture and its size makes the mark blink: 2, 3, 6, 7, 10 and
// everything above 10 show it, while 0, 1, 4, 5, 8 and 9 do not. Negative values follow the same
// pattern because / and % cut toward zero, so -3 gives q = -1. The mask is the entry after the
// picture.
void DrawAnswerMark(Program& p, int markValue) {
    int q = (markValue / 2) % 2;
    int picture = 0;
    if (markValue < 0 && (q == -1 || markValue < -10)) picture = 18;
    if (markValue > 0 && (q == 1 || markValue > 10)) picture = 16;
    if (picture == 0) return;
    const CGDISurface& mark = p.Surfaces[picture];
    int x = (p.GameWidth - mark.Width()) / 2, y = (p.GameHeight - mark.Height()) / 2;
    p.CurrentBackBuffer().EffectBltClipAlpha(mark, x, y, 0, 0, mark.Height(), mark.Width(), p.Surfaces[picture + 1], 32);
}

}  // namespace tessaly
