/*
 * Splits a stacked picture file into separate surfaces; a bad frame count or unreadable file
 * leaves the output untouched.
 */
#include "ui/Frames.h"

namespace tessaly {

bool LoadFrameStrip(const std::string& file, int frames, std::array<CGDISurface, 4>& out) {
    CGDISurface work;
    if (frames < 1 || frames > 4 || !work.Read(file)) return false;
    int h = work.Height() / frames;
    int w = work.Width();
    for (int f = 0; f < frames; ++f) {
        out[f].Create(w + 1, h + 1);
        if (f == 0) {
            out[f].FastBlt(work, 0, 0);
        } else {
            // Shifting the source up by f * h brings the frame's first row to row 0.
            out[f].BltClip(work, 0, -f * h, f * h, 0, (f + 1) * h, w);
        }
    }
    return true;
}

}  // namespace tessaly
