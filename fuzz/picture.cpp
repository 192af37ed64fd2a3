// Picture files (BMP, GIF, JPEG, or anything else under their names): a picture that comes back
// keeps to the limits and holds all its pixels.
#include "platform/Picture.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Picture> pic = DecodePicture(std::span(data, size));
    if (!pic) return 0;
    if (pic->Width <= 0 || pic->Height <= 0 || pic->Width > kMaxPictureSide ||
        pic->Height > kMaxPictureSide ||
        static_cast<uint64_t>(pic->Width) * static_cast<uint64_t>(pic->Height) > kMaxPicturePixels ||
        pic->Pixels.size() != static_cast<size_t>(pic->Width) * static_cast<size_t>(pic->Height)) {
        fuzz::Broken("a picture outside the limits");
    }
    return 0;
}
