#pragma once
// The decoders behind LoadPicture and the cursor reader, one per format, each refusing a file whose
// declared sizes break the limits of Picture.h before it takes any pixel memory.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Picture.h"

namespace tessaly {

// Whether a picture of that size may be held.
bool PictureFits(uint64_t width, uint64_t height);

// Room for width x height pixels; nullopt when memory is short.
std::optional<Picture> AllocatePicture(int width, int height, uint32_t fill);

std::optional<Picture> DecodeBmp(std::span<const uint8_t> bytes);
std::optional<Picture> DecodeGif(std::span<const uint8_t> bytes);
std::optional<Picture> DecodeJpeg(std::span<const uint8_t> bytes);
// Straight alpha kept; no side longer than maxSide.
std::optional<Picture> DecodePng(std::span<const uint8_t> bytes, int maxSide);

}  // namespace tessaly
