// The picture reader: each format's forms decode to their colours; the kind is told by the first
// bytes alone; declared sizes beyond the limits and damaged data give no picture.
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

// The fixtures name only the fields that matter; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tessaly {
namespace {

using namespace test::picture;

// Decoded pixels are 0xAARRGGBB. Palettes in the fixtures leave the top byte 0, so the decoder has
// to supply the opaque alpha.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu,
                   kBlack = 0xFF000000u;

// The span only views the string's bytes, which live until the call returns.
std::optional<Picture> Decode(const std::string& bytes) {
    return DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A file and the picture it must give, top row first.
struct Decoded {
    const char* what;
    std::string bytes;
    int width, height;
    std::vector<uint32_t> pixels;
};

// A failed ASSERT leaves this function, so the cases after it do not run; the trace names the one
// that failed. The checks on the picture and its size come first because the pixel comparison
// means little without them.
void ExpectDecodes(const std::vector<Decoded>& cases) {
    for (const Decoded& c : cases) {
        SCOPED_TRACE(c.what);
        auto pic = Decode(c.bytes);
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->Width, c.width);
        ASSERT_EQ(pic->Height, c.height);
        EXPECT_EQ(pic->Pixels, c.pixels);
    }
}

// ---------------------------------------------------------------- BMP files

struct BmpFields {
    // Designated initialisers must name the fields in the order declared here, so moving a field
    // breaks the fixtures below.
    int32_t width = 0, height = 0;  // negative height: top row first
    int bits = 24;
    // The cases below use 0 for plain rows, 1 and 2 for run-length data of 8 and 4 bits, 3 for
    // colour masks and 4 for an embedded JPEG.
    uint32_t compression = 0;
    // Written as given and not tied to the palette's size, so a file can claim more colours than
    // it holds. 0 stands for the full number the bit depth allows.
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> masks;    // written after a 40-byte header
    std::string rows;               // the pixel data as stored
    bool coreHeader = false;        // the 12-byte header with 3-byte palette entries
};

// Builds a whole file from the fields without checking them, so that broken files can be made too.
// Header, masks and palette are gathered first, because the file header in front of them must
// state where the rows begin.
std::string Bmp(const BmpFields& f) {
    std::string info;
    if (f.coreHeader) {
        Put32(info, 12);
        Put16(info, static_cast<uint32_t>(f.width));
        Put16(info, static_cast<uint32_t>(f.height));
        Put16(info, 1);
        Put16(info, static_cast<uint32_t>(f.bits));
    } else {
        Put32(info, 40);
        Put32(info, static_cast<uint32_t>(f.width));
        // A negative height goes out as two's complement: -2 is stored as 0xFFFFFFFE.
        Put32(info, static_cast<uint32_t>(f.height));
        Put16(info, 1);
        Put16(info, static_cast<uint32_t>(f.bits));
        Put32(info, f.compression);
        Put32(info, static_cast<uint32_t>(f.rows.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, f.coloursUsed);
        Put32(info, 0);
        for (uint32_t m : f.masks)
            Put32(info, m);
    }
    // Entries are stored blue, green, red; the fourth byte exists only with the 40-byte header.
    for (uint32_t c : f.palette) {
        info += static_cast<char>(c & 0xFF);
        info += static_cast<char>((c >> 8) & 0xFF);
        info += static_cast<char>((c >> 16) & 0xFF);
        if (!f.coreHeader) info += '\0';
    }
    std::string file = "BM";
    // The file header is 14 bytes: "BM" and three 32-bit numbers. With a 40-byte header and three
    // palette entries, info is 52 bytes and the rows start at 66.
    const uint32_t rowsAt = 14 + static_cast<uint32_t>(info.size());
    Put32(file, rowsAt + static_cast<uint32_t>(f.rows.size()));
    Put32(file, 0);
    Put32(file, rowsAt);
    return file + info + f.rows;
}

TEST(Picture, BmpFormsDecodeToTheirColours) {
    const std::vector<uint32_t> rgbw = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    auto bits16 = [](std::initializer_list<uint32_t> values) {
        std::string s;
        for (uint32_t v : values)
            Put16(s, v);
        return s;
    };
    auto bits32 = [](std::initializer_list<uint32_t> values) {
        std::string s;
        for (uint32_t v : values)
            Put32(s, v);
        return s;
    };
    // Rows are padded to four bytes and stored bottom row first. In the first case the stored rows
    // are 2 1 0 and 0 1 2, each with one padding byte, so the top row shown is 0 1 2: red, green,
    // blue. Within a byte the leftmost pixel is in the high bits: 0x32 0x10 gives 3, 2, 1, and
    // 0x81 0x80 gives white, six blacks and two whites.
    const std::vector<Decoded> cases = {
        {"8 bits, three colours, rows padded, bottom row first",
         Bmp({.width = 3,
              .height = 2,
              .bits = 8,
              .coloursUsed = 3,
              .palette = {0xFF0000, 0x00FF00, 0x0000FF},
              .rows = Raw({2, 1, 0, 0, 0, 1, 2, 0})}),
         3,
         2,
         {kRed, kGreen, kBlue, kBlue, kGreen, kRed}},
        {"4 bits",
         Bmp({.width = 3,
              .height = 1,
              .bits = 4,
              .coloursUsed = 4,
              .palette = rgbw,
              .rows = Raw({0x32, 0x10, 0, 0})}),
         3,
         1,
         {kWhite, kBlue, kGreen}},
        {"1 bit across a byte",
         Bmp({.width = 9,
              .height = 1,
              .bits = 1,
              .palette = {0x000000, 0xFFFFFF},
              .rows = Raw({0x81, 0x80, 0, 0})}),
         9,
         1,
         {kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite, kWhite}},
        {"a colour number past the palette is black",
         Bmp({.width = 2,
              .height = 1,
              .bits = 8,
              .coloursUsed = 1,
              .palette = {0xFFFFFF},
              .rows = Raw({0, 7, 0, 0})}),
         2,
         1,
         {kWhite, kBlack}},
        {"16 bits, 5-5-5",
         Bmp({.width = 2, .height = 1, .bits = 16, .rows = bits16({0x7C00, 0x001F})}),
         2,
         1,
         {kRed, kBlue}},
        {"16 bits, 5-6-5 masks",
         Bmp({.width = 2,
              .height = 1,
              .bits = 16,
              .compression = 3,
              .masks = {0xF800, 0x07E0, 0x001F},
              .rows = bits16({0x07E0, 0xF800})}),
         2,
         1,
         {kGreen, kRed}},
{"32 bits, top row first, no alpha anywhere: opaque",
         Bmp({.width = 1, .height = -2, .bits = 32, .rows = bits32({0x00FF0000, 0x000000FF})}),
         1,
         2,
         {kRed, kBlue}},
        {"32 bits keep their alpha",
         Bmp({.width = 2, .height = 1, .bits = 32, .rows = bits32({0x00FF0000, 0x800000FF})}),
         2,
         1,
         {0x00FF0000u, 0x800000FFu}},
        {"24 bits in the 12-byte header",
         Bmp({.width = 1, .height = 1, .bits = 24, .rows = Raw({0, 0xFF, 0, 0}), .coreHeader = true}),
         1,
         1,
         {kGreen}},
        {"8 bits in the 12-byte header, 3-byte palette",
         Bmp({.width = 2,
              .height = 1,
              .bits = 8,
              .palette = std::vector<uint32_t>(256, 0x0000FF),
              .rows = Raw({0, 0, 0, 0}),
              .coreHeader = true}),
         2,
         1,
         {kBlue, kBlue}},
        // Bottom row: a run of two 1s, three plain pixels (one past the edge); top row: a move of
        // three, a run of two 2s; skipped pixels take colour 0.
        {"run-length 8 bits",
         Bmp({.width = 4,
              .height = 2,
              .bits = 8,
              .compression = 1,
              .coloursUsed = 4,
              .palette = rgbw,
              .rows = Raw({2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 3, 0, 2, 2, 0, 1})}),
         4,
         2,
         {kRed, kRed, kRed, kBlue, kGreen, kGreen, kBlue, kWhite}},
        {"run-length 4 bits",
         Bmp({.width = 5,
              .height = 1,
              .bits = 4,
              .compression = 2,
              .coloursUsed = 4,
              .palette = rgbw,
              .rows = Raw({3, 0x12, 0, 3, 0x30, 0x00, 0, 1})}),
         5,
         1,
         {kGreen, kBlue, kGreen, kWhite, kRed}},
    };
    // In the 4-bit run-length case, 3 0x12 alternates the two halves into colours 1, 2, 1. Then 0
    // 3 announces three plain pixels, 3 0 0, of which the last falls past the width of 5 and is
    // dropped.
    ExpectDecodes(cases);
}

TEST(Picture, DamagedOrOversizedBmpGivesNothing) {
    // Two 24-bit pixels take 6 bytes, padded to 8, so two rows need exactly 16.
    const BmpFields good{.width = 2, .height = 2, .bits = 24, .rows = std::string(16, '\x40')};
    // Shows that the unchanged fixture decodes; otherwise the cases below could pass for a reason
    // that has nothing to do with their change.
    ASSERT_TRUE(Decode(Bmp(good)));
    struct Case {
        const char* what;
        BmpFields f;
    };
    // Applies a change to a fresh copy of the good file, so no case inherits another's damage.
    auto with = [&](auto change) {
        BmpFields f = good;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"rows cut short", with([](BmpFields& f) { f.rows.resize(15); })},
        {"width 0", with([](BmpFields& f) { f.width = 0; })},
        {"negative width", with([](BmpFields& f) { f.width = -2; })},
        {"height of the most negative number", with([](BmpFields& f) { f.height = INT32_MIN; })},
        {"wider than a picture may be",
         with([](BmpFields& f) { f.width = kMaxPictureSide + 1, f.height = 1; })},
        {"sides allowed, pixels beyond the budget",
         with([](BmpFields& f) { f.width = f.height = kMaxPictureSide; })},
        {"2 bits per pixel", with([](BmpFields& f) { f.bits = 2; })},
        {"compressed as JPEG inside", with([](BmpFields& f) { f.compression = 4; })},
        {"run-length 8 with 4 bits", with([](BmpFields& f) { f.compression = 1, f.bits = 4; })},
        {"run-length top row first",
         with([](BmpFields& f) { f.compression = 1, f.bits = 8, f.height = -2; })},
        {"run-length stream ending before the last row", with([](BmpFields& f) {
             // The stream fills the bottom row with a run of two and ends the line, then stops
             // with the top row still missing.
             f.compression = 1, f.bits = 8, f.coloursUsed = 1, f.palette = {0}, f.rows = Raw({2, 0, 0, 0});
         })},
        {"more colours than 8 bits allow", with([](BmpFields& f) { f.bits = 8, f.coloursUsed = 300; })},
        {"palette past the end of the file",
         with([](BmpFields& f) { f.bits = 8, f.coloursUsed = 200, f.rows = ""; })},
        {"a colour mask with a gap", with([](BmpFields& f) {
             // The first mask has ones in bits 12 to 15 and 0 to 3 with zeros between, so it
             // describes no single range of bits.
             f.bits = 16, f.compression = 3, f.masks = {0xF00F, 0x07E0, 0x001F};
         })},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Decode(Bmp(c.f))) << c.what;
}

// ---------------------------------------------------------------- GIF files

TEST(Picture, GifFormsDecodeToTheirColours) {
    const std::vector<uint32_t> rgbw = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    std::vector<uint8_t> tenRows;
    std::vector<uint32_t> tenRowsShown;
    // The first pixel of each row cycles through the four colours and the second is white. Row 5
    // has number 1, green. Neighbouring rows therefore differ, and rows left in their stored
    // interlaced order (0, 8, 4, ...) would not match: row 1 would show red instead of green.
    for (int row = 0; row < 10; ++row) {
        tenRows.insert(tenRows.end(), {static_cast<uint8_t>(row % 4), 3});
        tenRowsShown.insert(tenRowsShown.end(), {0xFF000000u | rgbw[row % 4], kWhite});
    }
    // A frame lists left, top, width, height and its colour numbers, and the number after the
    // frames is the background colour. In the case cut at the edge, a 2 x 2 image at (1, 1) on a 2
    // x 2 screen keeps only its first pixel, red, and the other three show background 3, white.
    // For the empty screen, an image 1 wide at left 1 makes the picture 2 wide, and the uncovered
    // pixel takes colour 0.
    const std::vector<Decoded> cases = {
        {"one image filling the screen",
         Gif(3, 2, rgbw, {{0, 0, 3, 2, {0, 1, 2, 3, 2, 1}}}),
         3,
         2,
         {kRed, kGreen, kBlue, kWhite, kBlue, kGreen}},
        {"interlaced rows", Gif(2, 10, rgbw, {{0, 0, 2, 10, tenRows, true}}), 2, 10, tenRowsShown},
        {"an image inside the screen, the rest in the background colour",
         Gif(3, 2, rgbw, {{1, 1, 2, 1, {0, 1}}}, 2),
         3,
         2,
         {kBlue, kBlue, kBlue, kBlue, kRed, kGreen}},
        {"an image reaching past the screen is cut at its edge",
         Gif(2, 2, rgbw, {{1, 1, 2, 2, {0, 1, 2, 3}}}, 3),
         2,
         2,
         {kWhite, kWhite, kWhite, kRed}},
        {"an empty screen takes the image's extent",
         Gif(0, 0, rgbw, {{1, 0, 1, 1, {2}}}),
         2,
         1,
         {kRed, kBlue}},
        {"the image's own colours",
         Gif(1, 1, rgbw, {{0, 0, 1, 1, {1}, false, {0x000000, 0xFFFFFF}}}),
         1,
         1,
         {kWhite}},
        {"only the first image", Gif(1, 1, rgbw, {{0, 0, 1, 1, {1}}, {0, 0, 1, 1, {2}}}), 1, 1, {kGreen}},
        {"a colour number past the table is black",
         Gif(1, 1, {0xFFFFFF, 0xFFFFFF}, {{0, 0, 1, 1, {3}}}),
         1,
         1,
         {kBlack}},
    };
    ExpectDecodes(cases);
}

TEST(Picture, DamagedOrOversizedGifGivesNothing) {
    const std::vector<uint32_t> bw = {0x000000, 0xFFFFFF};
    const GifFrame one{0, 0, 2, 2, {0, 1, 1, 0}};
    ASSERT_TRUE(Decode(Gif(2, 2, bw, {one})));
    GifFrame cut = one;
    // Codes given directly let a frame's data disagree with its declared size; here the last two
    // bytes of a complete stream are taken off.
    cut.codes = PlainCodes({0, 1, 1, 0}, 2);
    cut.codes.resize(cut.codes.size() - 2);
    std::string uncut = Gif(2, 2, bw, {one});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Only the first image is shown, yet an oversized later one still voids the file. The frames
    // with an empty pixel list carry their own codes, such as three codes for an image of four
    // pixels.
    const Case cases[] = {
        {"image disagreeing with its screen, damaged codes", DisagreeingDamagedGif()},
        {"an image of 65484 x 65442", HugeFrameGif()},
        {"a later image wider than a picture may be",
         Gif(2, 2, bw, {one, {0, 0, kMaxPictureSide + 1, 1, {}, false, {}, PlainCodes({0}, 2)}})},
        {"a screen beyond the pixel budget", Gif(kMaxPictureSide, kMaxPictureSide / 2, bw, {one})},
        {"an image of width 0", Gif(2, 2, bw, {{0, 0, 0, 2, {}, false, {}, PlainCodes({}, 2)}})},
        {"codes end before the last pixel",
         Gif(2, 2, bw, {{0, 0, 2, 2, {}, false, {}, PlainCodes({0, 1, 1}, 2)}})},
        {"codes cut inside the image", Gif(2, 2, bw, {cut})},
        {"no colour table at all", Gif(2, 2, {}, {one})},
        {"no image", Gif(2, 2, bw, {})},
        {"cut inside the first image", uncut.substr(0, uncut.size() - 6)},
        {"an unknown block before the image", "GIF89a" + Raw({2, 0, 2, 0, 0, 0, 0, 0x99, 1, 2, 3})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Decode(c.bytes)) << c.what;
}

// ---------------------------------------------------------------- JPEG files

TEST(Picture, JpegFormsDecodeAndOversizedOrCutOnesGiveNothing) {
    // JPEG is lossy, so each colour channel may be off by up to 24 while alpha must be exactly
    // 0xFF. Against a wanted 0xFF, 0xE8 is 23 away and passes, and 0xE6 is 25 away and does not.
    // The casts to int keep a negative difference from wrapping around.
    auto near = [](uint32_t got, uint32_t want) {
        for (int shift : {16, 8, 0}) {
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
                24)
                return false;
        }
        return (got >> 24) == 0xFF;
    };
    struct Case {
        const char* what;
        // A reference, so the strings it is bound to must outlive the table.
        const std::string& bytes;
        uint32_t left, right;
    };
    const Case cases[] = {{"CMYK", kCmykJpeg, kRed, kBlue}, {"progressive grey", kGreyJpeg, kBlack, kWhite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pic = Decode(c.bytes);
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->Width, 16);
        ASSERT_EQ(pic->Height, 8);
        for (int y = 0; y < 8; ++y) {
            // Columns 2 and 13 lie two pixels in from either edge, well away from the middle,
            // where compression can mix the left and right colours.
            EXPECT_TRUE(near(pic->Pixels[y * 16 + 2], c.left)) << std::hex << pic->Pixels[y * 16 + 2];
            EXPECT_TRUE(near(pic->Pixels[y * 16 + 13], c.right)) << std::hex << pic->Pixels[y * 16 + 13];
        }
    }
    EXPECT_FALSE(Decode(WithJpegSize(kCmykJpeg, 26000, 26000))) << "26000 x 26000";
    // 4096 x 4097 is 16781312 pixels, a single row more than 4096 x 4096.
    EXPECT_FALSE(Decode(WithJpegSize(kGreyJpeg, 4096, 4097))) << "sides allowed, pixels beyond the budget";
    EXPECT_FALSE(Decode(WithJpegSize(kGreyJpeg, 0, 8))) << "width 0";
    // The cuts fall at different depths, from 3 bytes, barely more than the two-byte start marker,
    // to much further into the file.
    for (size_t keep : {3u, 40u, 180u, 275u})
        EXPECT_FALSE(Decode(kGreyJpeg.substr(0, keep))) << "cut to " << keep << " bytes";
}

// ---------------------------------------------------------------- the kind of file

TEST(Picture, TheFirstBytesTellTheKindWhateverTheName) {
    test::TempFolder dir;
    // One red pixel: 24 bits is the default depth, and its three bytes are padded to four.
    const std::string bmp = Bmp({.width = 1, .height = 1, .rows = Raw({0, 0, 0xFF, 0})});
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    // The first three files load although their names claim another format. The PNG and TIFF
    // beginnings belong to formats that are not read. "old.gif" is a complete GIF with only its
    // six-byte signature swapped, so the version in it must match as well.
    const Case cases[] = {
        {"bmp.gif", bmp, true},
        {"gif.jpg", Gif(1, 1, {0, 0xFF0000}, {{0, 0, 1, 1, {1}}}), true},
        {"jpeg.bmp", kGreyJpeg, true},
        {"svg.gif", HugeSvg(), false},
        {"png.gif", FromHex("89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de"), false},
        {"tiff.jpg", Raw({'I', 'I', 42, 0, 8, 0, 0, 0}), false},
        {"old.gif", "GIF88a" + Gif(1, 1, {0, 0}, {{0, 0, 1, 1, {1}}}).substr(6), false},
        {"empty.bmp", "", false},
    };
    for (const Case& c : cases) {
        test::WriteBytes(dir / c.name, c.bytes);
        auto pic = LoadPicture(dir / c.name);
        EXPECT_EQ(pic.has_value(), c.loads) << c.name;
    }
    EXPECT_FALSE(LoadPicture(dir / "missing.gif"));
    // A folder's path gives no picture, just like a missing file.
    EXPECT_FALSE(LoadPicture(dir.Path()));
}

}  // namespace
}  // namespace tessaly
