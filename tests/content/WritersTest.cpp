// The generator's file writers, read back through the game's own picture loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mkcontent/Formats.h"
#include "mkcontent/Image.h"
#include "platform/Cursor.h"
#include "platform/Picture.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own to write encoded bytes into, so that the loaders read real
// files; the folder and its contents go when the test ends.
class WritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tessaly-writers-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir_;
};

// 16 x 16 blocks of pure colours (JPEG keeps flat 8 x 8 blocks), plus the key colour.
Image PureColours() {
    const uint32_t colours[] = {Rgb(255, 0, 0), Rgb(0, 255, 0),   Rgb(0, 0, 255), Rgb(255, 255, 255),
                                Rgb(0, 0, 0),   Rgb(255, 255, 0), kKeyColour,     Rgb(0, 255, 255)};
    Image img(64, 32);
    // Four blocks across and two down: pixel (40, 20) takes index 1 * 4 + 2 = 6, the key colour.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x)
            img.At(x, y) = colours[(y / 16) * 4 + x / 16];
    }
    return img;
}

// `shift` picks the channel: 16 red, 8 green, 0 blue. Dropping three bits leaves room for JPEG's
// rounding: 248 to 255 all give 31, and 0 to 7 all give 0.
int To5(uint32_t c, int shift) {
    return ((c >> shift) & 0xFF) >> 3;
}

TEST_F(WritersTest, PicturesDecodeToTheirColours) {
    const Image img = PureColours();
    struct Case {
        const char* name;
        std::string bytes;
        bool exact;
    };
    const Case cases[] = {{"p.bmp", EncodeBmp(img), true},
                          {"p.gif", EncodeGif(img), true},
                          {"k.gif", EncodeGif(img, true), true},
                          {"p.jpg", EncodeJpeg(img, 92), false}};
    for (const Case& c : cases) {
        auto pic = LoadPicture(Write(c.name, c.bytes));
        ASSERT_TRUE(pic) << c.name;
        ASSERT_EQ(pic->Width, 64);
        ASSERT_EQ(pic->Height, 32);
        // Samples fall at 2, 6, 10 and 14 within a block, never on its outermost pixels, where
        // JPEG may blur neighbours together.
        for (int y = 2; y < 32; y += 4) {
            for (int x = 2; x < 64; x += 4) {
                uint32_t want = img.At(x, y), got = pic->Pixels[y * 64 + x];
                if (c.exact) {
                    // The top byte is masked off, so only the colour is compared.
                    EXPECT_EQ(got & 0xFFFFFFu, want & 0xFFFFFFu) << c.name << " at " << x << "," << y;
                } else {
                    // Pure colours land on their 5-5-5 values, the form the game keeps.
                    for (int shift : {16, 8, 0})
                        EXPECT_EQ(To5(got, shift), To5(want, shift)) << c.name << " " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(WritersTest, GifWithManyColoursStaysCloseAndKeepsTheKey) {
    // The ramp has 56 * 64 = 3584 colours besides the key, far more than a GIF palette's 256, so
    // the encoder has to approximate.
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            img.At(x, y) = x < 8 ? kKeyColour : Rgb(x * 4, y * 4, 128);
    }
    auto pic = LoadPicture(Write("ramp.gif", EncodeGif(img, true)));
    ASSERT_TRUE(pic);
    for (int y = 0; y < 64; y += 3) {
        for (int x = 0; x < 64; x += 3) {
            uint32_t want = img.At(x, y), got = pic->Pixels[y * 64 + x];
            if (x < 8) {
                // The key gets no tolerance: a near miss would no longer match it.
                EXPECT_EQ(got & 0xFFFFFFu, kKeyColour & 0xFFFFFFu);
                continue;
            }
            EXPECT_NEAR(R(got), R(want), 24);
            EXPECT_NEAR(G(got), G(want), 24);
            // The opposite danger: a ramp colour rounded to the key would leave a hole in the
            // picture.
            EXPECT_NE(got & 0xFFFFFFu, kKeyColour & 0xFFFFFFu);
        }
    }
}

TEST_F(WritersTest, TwoBandFileSplitsIntoPictureAndMask) {
    // A drawing with full, half and no opacity; the colour must come back un-premultiplied.
    Image drawing(4, 3);
    drawing.At(0, 0) = Argb(255, 200, 100, 50);
    drawing.At(1, 0) = Argb(128, 10, 220, 30);
    drawing.At(2, 0) = Argb(0, 1, 2, 3);
    drawing.At(3, 2) = Argb(64, 255, 0, 0);
    auto pic = LoadPicture(Write("two.bmp", EncodeBmp(TwoBand(drawing))));
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->Width, 4);
    // Twice the drawing's height: the mask for pixel (x, y) lies at (x, y + 3), its grey equal to
    // the opacity.
    ASSERT_EQ(pic->Height, 6);
    auto px = [&](int x, int y) { return pic->Pixels[y * 4 + x] & 0xFFFFFFu; };
    EXPECT_EQ(px(0, 0), 0xC86432u);
    // The drawing's 10, 220, 30 unchanged; premultiplied by the opacity of 128 it would be about
    // 5, 110, 15.
    EXPECT_EQ(px(1, 0), 0x0ADC1Eu);
    EXPECT_EQ(px(3, 2), 0xFF0000u);
    EXPECT_EQ(px(0, 3), 0xFFFFFFu);  // mask band: white is opaque
    EXPECT_EQ(px(1, 3), 0x808080u);
    EXPECT_EQ(px(2, 3), 0x000000u);
    EXPECT_EQ(px(3, 5), 0x404040u);
}

TEST(Keyed, EdgesBlendIntoTheBackdropAndNothingOpaqueLooksLikeTheKey) {
    Image drawing(4, 1);
    drawing.At(0, 0) = Argb(255, 255, 0, 255);  // magenta paint must not turn transparent
    drawing.At(1, 0) = Argb(100, 0, 0, 0);      // faint: transparent
    drawing.At(2, 0) = Argb(200, 0, 0, 0);      // rim: mixed towards the backdrop
    drawing.At(3, 0) = Argb(255, 10, 20, 30);
    // Opacity 100 must fall below the cut and 200 above it; where between them the cut lies is not
    // fixed here.
    Image k = Keyed(drawing, Rgb(255, 255, 255));
    EXPECT_NE(k.At(0, 0), kKeyColour);
    EXPECT_EQ(k.At(1, 0), kKeyColour);
    // Black at 200 of 255 over white comes to about 55 in a plain mix; the test asks only for
    // something between the two ends.
    EXPECT_GT(R(k.At(2, 0)), 0);
    EXPECT_LT(R(k.At(2, 0)), 255);
    EXPECT_EQ(k.At(3, 0), Rgb(10, 20, 30));
}

TEST_F(WritersTest, CursorCarriesItsHotspotAndLoads) {
    Image img(32, 32);
    img.At(5, 7) = Rgb(255, 255, 255);
    std::string cur = EncodeCur(img, 5, 7);
    // Little-endian, as the CUR format stores its numbers. The casts stop a byte of 0x80 or more
    // from being sign-extended where char is signed.
    auto u16 = [&](int o) { return static_cast<uint8_t>(cur[o]) | (static_cast<uint8_t>(cur[o + 1]) << 8); };
    EXPECT_EQ(u16(2), 2);   // a cursor, not an icon
    // In an icon file these two fields hold the colour planes and bit depth instead, so the type
    // checked above decides how they are read.
    EXPECT_EQ(u16(10), 5);  // hotspot x
    EXPECT_EQ(u16(12), 7);  // hotspot y
    auto pic = LoadCursorFile(Write("c.cur", cur));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->HotX, 5);
    EXPECT_EQ(pic->HotY, 7);
    EXPECT_EQ(pic->Width, 32);
    EXPECT_EQ(pic->Height, 32);
    EXPECT_EQ(pic->Pixels[7 * 32 + 5], 0xFFFFFFFFu);
    // A pixel never drawn on must load as fully transparent, while the one set at (5, 7) is opaque
    // white.
    EXPECT_EQ(pic->Pixels[0] >> 24, 0u);
}

}  // namespace
}  // namespace tessaly::mkcontent
