#pragma once
// SDL's own software blit and stretch over 16-bit 5-5-5 pixels: yardsticks for the pixel library's
// benchmarks, nothing more.
#include <cstdint>

namespace tessaly {

class SdlReference {
public:
    // Wraps the pixels without copying them; ok() is false when SDL refuses them.
    SdlReference(uint16_t* pixels, int width, int height, int pitchBytes);
    ~SdlReference();
    SdlReference(const SdlReference&) = delete;
    SdlReference& operator=(const SdlReference&) = delete;

    bool ok() const { return surface_ != nullptr; }
    void SetKey(int key);                     // negative: no key
    void SetBlend(int alpha, bool additive);  // alpha 255 and not additive: opaque copy
    // Draws the w x h rectangle at (srcX, srcY) of this surface to (x, y) of dst.
    bool BlitTo(SdlReference& dst, int srcX, int srcY, int w, int h, int x, int y);
    // Nearest scaling of srcW x srcH at the top-left of this surface onto all of dst.
    bool StretchTo(SdlReference& dst, int srcW, int srcH);

private:
    void* surface_ = nullptr;
};

}  // namespace tessaly
