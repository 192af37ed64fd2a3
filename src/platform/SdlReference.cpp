/*
 * Wraps caller-owned 16-bit pixels in an SDL surface and runs SDL's blit and stretch between two
 * such wrappers. SetKey and SetBlend change the source surface's state, so they have to come
 * before the BlitTo they are meant for. The pixels must outlive the wrapper.
 */
#include "platform/SdlReference.h"

#include <SDL.h>

namespace tessaly {

namespace {
// The header holds the surface as void*, which keeps SDL's types out of it.
SDL_Surface* Surface(void* s) {
    return static_cast<SDL_Surface*>(s);
}
}  // namespace

SdlReference::SdlReference(uint16_t* pixels, int width, int height, int pitchBytes) {
    surface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 16, pitchBytes, SDL_PIXELFORMAT_RGB555);
}

SdlReference::~SdlReference() {
    if (surface_) SDL_FreeSurface(Surface(surface_));
}

void SdlReference::SetKey(int key) {
    if (!surface_) return;
    SDL_SetColorKey(Surface(surface_), key >= 0 ? SDL_TRUE : SDL_FALSE,
                    key >= 0 ? static_cast<Uint32>(key) : 0);
}

void SdlReference::SetBlend(int alpha, bool additive) {
    if (!surface_) return;
    SDL_SetSurfaceAlphaMod(Surface(surface_), static_cast<Uint8>(alpha));
    // Additive wins over alpha: alpha 128 with additive set still adds, scaled by 128/255.
    SDL_SetSurfaceBlendMode(Surface(surface_), additive      ? SDL_BLENDMODE_ADD
                                               : alpha < 255 ? SDL_BLENDMODE_BLEND
                                                             : SDL_BLENDMODE_NONE);
}

bool SdlReference::BlitTo(SdlReference& dst, int srcX, int srcY, int w, int h, int x, int y) {
    if (!surface_ || !dst.surface_) return false;
    // SDL clips the target rectangle in place, which changes only this local copy.
    SDL_Rect from{srcX, srcY, w, h}, to{x, y, w, h};
    return SDL_BlitSurface(Surface(surface_), &from, Surface(dst.surface_), &to) == 0;
}

bool SdlReference::StretchTo(SdlReference& dst, int srcW, int srcH) {
    if (!surface_ || !dst.surface_) return false;
    SDL_Rect from{0, 0, srcW, srcH};
    return SDL_SoftStretch(Surface(surface_), &from, Surface(dst.surface_), nullptr) == 0;
}

}  // namespace tessaly
