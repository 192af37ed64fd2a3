// JPEG pictures through libjpeg-turbo. Errors of the library come back by a long jump to the one
// function that set it up; nothing with a destructor lives in that function.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/PictureCodecs.h"

namespace tessaly {

namespace {

// A progressive file may split its data into any number of scans, each a pass over the whole
// picture; real encoders write about ten.
constexpr int kMaxScans = 100;
// The library's own working memory (a progressive picture keeps every coefficient).
constexpr long kMaxWorkingBytes = 160L << 20;

struct Failure {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

// A warning means the data is damaged (cut short, bad codes, bad markers): the picture is refused
// rather than shown half grey. Trace messages are ignored.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) Fail(info);
}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) Fail(info);
}

// Adobe writes CMYK inverted.
uint32_t FromCmyk(const JSAMPLE* p) {
    const uint32_t k = p[3];
    return 0xFF000000u | ((p[0] * k / 255) << 16) | ((p[1] * k / 255) << 8) | (p[2] * k / 255);
}

bool Decode(std::span<const uint8_t> bytes, std::optional<Picture>& pic, std::vector<JSAMPLE>& row) {
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = &Fail;
    failure.manager.emit_message = &OnMessage;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxWorkingBytes;
    failure.progress = {};
    failure.progress.progress_monitor = &OnProgress;
    info.progress = &failure.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !PictureFits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    pic = AllocatePicture(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 0);
    if (!pic || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (cmyk) row.resize(static_cast<size_t>(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        uint32_t* out = pic->Pixels.data() + static_cast<size_t>(info.output_scanline) * info.output_width;
        JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(out);
        if (jpeg_read_scanlines(&info, &target, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        for (JDIMENSION x = 0; x < info.output_width; ++x)
            out[x] = cmyk ? FromCmyk(row.data() + 4 * x) : out[x] | 0xFF000000u;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(std::span<const uint8_t> bytes) {
    std::optional<Picture> pic;
    std::vector<JSAMPLE> row;
    if (!Decode(bytes, pic, row)) return std::nullopt;
    return pic;
}

}  // namespace tessaly
