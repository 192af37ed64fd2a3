/*
 * Feeds cursor files built in memory by CurWriter to ParseCursor and compares the size, hotspot
 * and pixels that come back. Pixels are 0xAARRGGBB with the top row first, while the writer stores
 * bitmap rows bottom up, so a missing flip shows up at once. The tests go through 32-bit, 1-bit
 * and PNG pictures, then through damaged files, which must give an empty result. LoadCursorFile is
 * tried last with a real file, a missing one, a folder and an empty path.
 */
#include "platform/Cursor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "platform/CurWriter.h"
#include "platform/Picture.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace curwriter;

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kClear = 0;

TEST(Cursor, ReadsA32BitPictureWithAlphaAndItsHotspot) {
    const std::vector<uint32_t> pixels = {0xFF112233, 0x80FF0000, 0x00000000,
                                          0xFF00FF00, 0x01020304, 0xFFFFFFFF};  // 3 x 2, top row first
    // The entry lists the picture, hotspot x and y, then width and height. The mask is 0
    // throughout, yet the pixel 0x00000000 must stay clear: once there is alpha in the picture,
    // the mask does not make pixels opaque.
    auto img = ParseCursor(Cur({{Dib32(3, 2, pixels, std::vector<int>(6, 0)), 2, 1, 3, 2}}));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->Width, 3);
    EXPECT_EQ(img->Height, 2);
    EXPECT_EQ(img->HotX, 2);
    EXPECT_EQ(img->HotY, 1);
    EXPECT_EQ(img->Pixels, pixels);

    // Writers may leave out the mask when the alpha says everything.
    auto noMask = ParseCursor(Cur({{Dib32(3, 2, pixels, {}), 0, 0, 3, 2}}));
    ASSERT_TRUE(noMask);
    EXPECT_EQ(noMask->Pixels, pixels);
}

TEST(Cursor, AnOldStylePictureTakesItsTransparencyFromTheMask) {
    // 32-bit without any alpha: the mask decides, as in a 1-bit picture.
    auto img = ParseCursor(Cur({{Dib32(2, 2, {0x00112233, 0x00445566, 0, 0}, {0, 1, 0, 1}), 0, 0, 2, 2}}));
    ASSERT_TRUE(img);
    // Pixel by pixel: mask 0 makes 0x112233 opaque, mask 1 over a colour becomes black, mask 0
    // over black is opaque black, and mask 1 over black is clear.
    EXPECT_EQ(img->Pixels, (std::vector<uint32_t>{0xFF112233, kBlack, kBlack, kClear}));

    // 1-bit, 10 wide so rows cross a byte and are padded: mask 0 shows the colour; mask 1 with
    // black keeps the screen; mask 1 with white would invert it and becomes black.
    const std::vector<int> colour = {0, 1, 0, 1, 0, 1, 0, 1, 1, 1,  //
                                     1, 1, 0, 0, 1, 1, 0, 0, 0, 1};
    const std::vector<int> mask = {0, 0, 1, 1, 0, 0, 1, 1, 0, 1,  //
                                   1, 0, 1, 0, 1, 0, 1, 0, 1, 1};
    auto mono = ParseCursor(Cur({{Dib1(10, 2, colour, mask), 4, 0, 10, 2}}));
    ASSERT_TRUE(mono);
    // These stop the test on a wrong size, because the loop below reads 20 pixels by index.
    ASSERT_EQ(mono->Width, 10);
    ASSERT_EQ(mono->Height, 2);
    EXPECT_EQ(mono->HotX, 4);
    for (int i = 0; i < 20; ++i) {
        // For example, pixel 1 (mask 0, colour 1) is white, pixel 2 (mask 1, colour 0) is clear
        // and pixel 3 (mask 1, colour 1) is black.
        uint32_t want = mask[i] == 0 ? (colour[i] ? kWhite : kBlack) : (colour[i] ? kBlack : kClear);
        EXPECT_EQ(mono->Pixels[i], want) << i;
    }
}

TEST(Cursor, ReadsAPngPictureAndPicksTheStandardSize) {
    fs::path png = fs::temp_directory_path() / ("tessaly-cursor-" + std::to_string(::getpid()) + ".png");
    const uint32_t rgb[6] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000};
    ASSERT_TRUE(SavePng(png.string(), rgb, 3, 2, 3));
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(png);

    // The PNG bytes take the place of the bitmap as they are. The hotspot comes from the directory
    // entry, and the colours, saved without alpha, must come back opaque.
    auto img = ParseCursor(Cur({{bytes, 2, 1, 3, 2}}));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->Width, 3);
    EXPECT_EQ(img->HotX, 2);
    EXPECT_EQ(img->HotY, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(img->Pixels[i], 0xFF000000u | rgb[i]) << i;

    // With several pictures the 32 x 32 one is taken, with its own hotspot.
    std::vector<uint32_t> big(32 * 32, 0xFF0000FF);
    // The 32 x 32 picture is the second entry, so simply taking the first would fail here.
    auto pick = ParseCursor(Cur({{bytes, 2, 1, 3, 2}, {Dib32(32, 32, big, {}), 9, 7, 32, 32}}));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Width, 32);
    EXPECT_EQ(pick->HotX, 9);
    EXPECT_EQ(pick->HotY, 7);
}

TEST(Cursor, AHotspotOutsideThePictureIsKeptInside) {
    auto img = ParseCursor(Cur({{Dib32(2, 2, {kWhite, kWhite, kWhite, kWhite}, {}), 40, 2, 2, 2}}));
    ASSERT_TRUE(img);
    // The hotspot 40, 2 is pulled back to the last column and row of a 2 x 2 picture, which is 1,
    // 1.
    EXPECT_EQ(img->HotX, 1);
    EXPECT_EQ(img->HotY, 1);
}

// Offsets in the one-entry 1-bit 8 x 2 file: directory entry at 6 (hotspot 10/12, size 14,
// offset 18), picture header at 22 (width 26, height 30, bits 36, compression 38, colours 54).
TEST(Cursor, DamagedFilesGiveNothing) {
    const std::vector<int> bits(16, 0);
    // The whole file has 86 bytes: 22 of directory, 40 of header, 8 of palette, and 8 each for
    // colour rows and mask rows, as a row of 8 pixels is padded to 4 bytes.
    const std::vector<uint8_t> good = Cur({{Dib1(8, 2, bits, bits), 0, 0, 8, 2}});
    // The untouched file must parse, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(ParseCursor(good));
    auto set16 = [](size_t at, uint32_t v) {
        // Captured by value, because at and v no longer exist when the stored function runs.
        return [=](std::vector<uint8_t>& b) { b[at] = v & 0xFF, b[at + 1] = (v >> 8) & 0xFF; };
    };
    auto set32 = [&](size_t at, uint32_t v) {
        return [=](std::vector<uint8_t>& b) { set16(at, v & 0xFFFF)(b), set16(at + 2, v >> 16)(b); };
    };
    auto cut = [](size_t n) { return [=](std::vector<uint8_t>& b) { b.resize(b.size() - n); }; };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Two cases need a closer look. In the wrapping one, 0xFFFFFFFF + 2 is 1 in 32 bits, so a
    // plain 32-bit sum would seem to lie inside the file. In the cut mask, the stated size is
    // lowered to 63 along with the data, so the directory still agrees with the file and only the
    // missing mask byte is wrong.
    const Case cases[] = {
        {"reserved field set", set16(0, 1)},
        {"an icon, not a cursor", set16(2, 1)},
        {"no entries", set16(4, 0)},
        {"directory longer than the file", set16(4, 200)},
        {"picture offset past the end", set32(18, 0xFFFFFFF0u)},
        {"picture size past the end", set32(14, 1000)},
        {"offset and size wrapping around", [&](auto& b) { set32(18, 0xFFFFFFFFu)(b), set32(14, 2)(b); }},
        {"picture size too small for a header", set32(14, 20)},
        {"header size too small", set32(22, 12)},
        {"header size past the picture", set32(22, 0x7FFFFFFF)},
        {"width 0", set32(26, 0)},
        {"width too large", set32(26, 300)},
        {"width negative", set32(26, 0xFFFFFFF8u)},
        {"height 0", set32(30, 0)},
        {"height negative", set32(30, 0xFFFFFFFCu)},
        {"height too large for the data", set32(30, 400)},
        {"16 bits per pixel", set16(36, 16)},
        {"2 bits per pixel", set16(36, 2)},
        {"compressed", set32(38, 1)},
        {"more colours than the depth allows", set32(54, 3)},
        {"mask cut short", [&](auto& b) { cut(1)(b), set32(14, static_cast<uint32_t>(b.size() - 22))(b); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> b = good;
        c.damage(b);
        EXPECT_FALSE(ParseCursor(b)) << c.what;
    }
    // Tries each shorter length from 0 to 85 bytes, so a cut in any field or row is covered.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(ParseCursor(std::span(good.data(), n))) << "cut to " << n << " bytes";
    }

    // PNG pictures: a huge stated size, and a stream that ends after its header.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Put32 writes the low byte first, so 0x10270000 lands as 00 00 27 10, and 0x2710 is 10000.
    // Width sits at bytes 16 to 19 and height at 20 to 23.
    Put32(png, 0x10270000);  // 10000 big-endian
    Put32(png, 0x10270000);
    EXPECT_FALSE(ParseCursor(Cur({{png, 0, 0, 0, 0}}))) << "PNG of 10000 x 10000";
    png[16] = png[20] = 0;
    png[18] = png[22] = 0;
    // Both sides are now 16, a reasonable size, so the refusal has to come from the stream that
    // ends here.
    png[19] = png[23] = 16;
    EXPECT_FALSE(ParseCursor(Cur({{png, 0, 0, 16, 16}}))) << "PNG cut after its header";
}

TEST(Cursor, LoadsFromFileAndRefusesWhatIsNoFile) {
    fs::path dir = fs::temp_directory_path() / ("tessaly-cursor-dir-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<uint8_t> bytes = Cur({{Dib32(1, 1, {kWhite}, {}), 0, 0, 1, 1}});
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is loaded.
    std::ofstream(dir / "0.cur", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto img = LoadCursorFile((dir / "0.cur").string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->Pixels, std::vector<uint32_t>{kWhite});
    EXPECT_FALSE(LoadCursorFile((dir / "1.cur").string()));
    EXPECT_FALSE(LoadCursorFile(dir.string()));
    EXPECT_FALSE(LoadCursorFile(""));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tessaly
