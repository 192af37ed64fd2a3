#pragma once
// Image buttons defined by configuration: numbered picture strips and a layout section of
// main.ini. Each fades in while the mouse is over its visible pixels; a click on a visible pixel
// sends the entry's number to the scene.
#include <string>

namespace tessaly {

struct Program;
class CGDISurface;

// Kind 0: picture, mask, highlighted picture, highlighted mask (cross-fades); kind 1: picture and
// mask (fades in and out); kind 2: an opaque picture (fades as a whole).
void LoadButtonImages(Program& p);
void LoadButtonLayout(Program& p, const std::string& section);
void DrawButtons(Program& p, CGDISurface& target);
void ClickButtons(Program& p, int x, int y);
// True when the entry is visible and (x, y) lies on one of its visible pixels.
bool ButtonHit(const Program& p, int entry, int x, int y);

}  // namespace tessaly
