/*
 * Turns picture files into 32-bit pixel arrays and writes such arrays out as PNG. LoadPicture
 * checks the size in the header first, lets SDL_image decode, checks the decoded size again and
 * copies the converted rows into the vector. SDL surfaces stay inside these functions, so each
 * exit has to free what it holds.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace tessaly {

namespace {

// Reads the size from the file's header before decoding, so a huge picture is refused cheaply.
bool HeaderSizeAcceptable(SDL_RWops* rw) {
    Sint64 start = SDL_RWtell(rw);
    unsigned char h[32] = {};
    size_t got = SDL_RWread(rw, h, 1, sizeof h);
    // The decoder reads from the same stream, so it must find the position unchanged.
    SDL_RWseek(rw, start, RW_SEEK_SET);
    // A GIF's two size fields end at byte 9, hence at least 10 bytes.
    if (got < 10) return true;  // let the decoder decide
    auto le16 = [&](int o) { return h[o] | (h[o + 1] << 8); };
    auto le32 = [&](int o) { return static_cast<int32_t>(h[o] | (h[o + 1] << 8) | (h[o + 2] << 16) | (h[o + 3] << 24)); };
    if (h[0] == 'B' && h[1] == 'M' && got >= 26) {
        int32_t w = le32(18), hh = le32(22);
        // A BMP stored top row first carries a negative height.
        if (hh < 0) hh = -hh;
        return w > 0 && w <= kMaxPictureSide && hh > 0 && hh <= kMaxPictureSide;
    }
    if (h[0] == 'G' && h[1] == 'I' && h[2] == 'F') {
        return le16(6) <= kMaxPictureSide && le16(8) <= kMaxPictureSide;
    }
    return true;  // JPEG: checked after decoding
}

}  // namespace

std::optional<Picture> LoadPicture(const std::string& path) {
    FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) return std::nullopt;
    std::fclose(probe);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    if (!HeaderSizeAcceptable(rw)) {
        SDL_RWclose(rw);
        return std::nullopt;
    }
    // The 1 hands rw to SDL_image, which closes it even when decoding fails; closing it here as
    // well would be a double close.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    // The colour key of a GIF would turn into alpha; keep the palette colour instead, as the game
    // treats transparency by its own key colour.
    SDL_SetColorKey(loaded, SDL_FALSE, 0);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    Picture pic;
    pic.Width = argb->w;
    pic.Height = argb->h;
    pic.Pixels.resize(static_cast<size_t>(pic.Width) * pic.Height);
    SDL_LockSurface(argb);
    for (int y = 0; y < pic.Height; ++y) {
        // Rows start pitch bytes apart, which may be more than Width * 4, so they are copied one
        // by one.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + pic.Width, pic.Pixels.begin() + static_cast<size_t>(y) * pic.Width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return pic;
}

bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int rowPixels) {
    // The surface borrows the caller's pixels, and freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                        rowPixels * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

}  // namespace tessaly
