#pragma once
// The scheduled-event table every scene sequences and paints with. An event waits EventTime frames,
// then performs a built-in action (types 0..13) or goes to the scene's EventCase. Events added one
// after another take ascending free slots, so they also fire, and paint, in the order added.
#include <string>
#include <string_view>

namespace tessaly {

struct Program;
class CGDISurface;

// Note the argument order: Width before Height. A negative slot takes the lowest free one.
void AddEvent(Program& p, int eventType, int eventValue, std::string_view eventRemark, int eventTime, int slot, int x,
              int y, int top, int left, int width, int height, int a, int b, int c);
// The usual tail of a sequencing event: free slot, X -1, Y -1, no rectangle, surfaces 0.
void AddEvent(Program& p, int eventType, int eventValue, std::string_view eventRemark, int eventTime);

// The lowest slot whose event is not enabled, or 0 when all are.
int FreeEventSlot(const Program& p);
// Discards every pending event (each scene start does this).
void ClearEventTable(Program& p);
// One pass over the table in slot order.
void ProcessEvents(Program& p);

void RunSurfaceOp(Program& p, int operation, int x, int y, int top, int left, int width, int height, int a, int b, int c,
                  const std::string& remark);

// Event surface k is entry k + 3 of the surface table; numbers outside it reach a harmless spare.
CGDISurface& EventSurface(Program& p, int k);

void DrawTimeDigits(Program& p, int milliseconds);
void DrawResultMarks(Program& p, int surface, int lastQuestion);
void DrawAnswerMark(Program& p, int markValue);
void DrawStripFrame(Program& p, int dest, int strip, int mask, int frameNo, int x, int y, int frames);

}  // namespace tessaly
