// PNG through libpng's simplified interface: the pictures inside cursor files, and screenshots.
#include <png.h>

#include <vector>

#include "platform/PictureCodecs.h"

namespace tessaly {

// Only the header is read at first, so the size limit is checked before memory for the pixels is
// set aside. A side equal to maxSide still passes: with maxSide 256, a 256 x 10 picture is decoded
// and a 257 x 10 one gives nullopt.
std::optional<Picture> DecodePng(std::span<const uint8_t> bytes, int maxSide) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    std::optional<Picture> pic;
    if (image.width > 0 && image.height > 0 && image.width <= static_cast<uint32_t>(maxSide) &&
        image.height <= static_cast<uint32_t>(maxSide)) {
        pic = AllocatePicture(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    }
    // Beginning the read left libpng state attached to image, so this early return has to free it.
    if (!pic) {
        png_image_free(&image);
        return std::nullopt;
    }
    // B, G, R, A in memory is 0xAARRGGBB in a little-endian word.
    image.format = PNG_FORMAT_BGRA;
    // The stride is counted in components, four to a pixel, so a 32 pixel wide picture passes 128.
    // Being positive, it puts the top row first.
    const bool read = png_image_finish_read(&image, nullptr, pic->Pixels.data(),
                                            static_cast<png_int_32>(image.width) * 4, nullptr) != 0;
    png_image_free(&image);
    if (!read) return std::nullopt;
    return pic;
}

// rowPixels is the distance between row starts in pixels and may exceed width; the surplus is
// skipped, so rgb is packed tightly.
bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int rowPixels) {
    if (width <= 0 || height <= 0 || rowPixels < width) return false;
    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = pixels + static_cast<size_t>(y) * rowPixels;
        png_byte* out = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // The top byte is dropped: 0x00FF8000 is stored as 255, 128, 0.
            out[3 * x] = static_cast<png_byte>(in[x] >> 16);
            out[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
            out[3 * x + 2] = static_cast<png_byte>(in[x]);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace tessaly
