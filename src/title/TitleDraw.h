#pragma once
// Drawing helpers of the title scene.

namespace tessaly {

class CGDISurface;

// Grey text drawn smoothly onto the magenta key colour leaves pink edge pixels that the keyed blend
// would show. Each such pixel becomes either the key (mostly background) or the grey it was mixed
// from (mostly text).
void RemoveKeyFringe(CGDISurface& surface);

}  // namespace tessaly
