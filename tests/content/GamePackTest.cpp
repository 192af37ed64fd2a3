// The support the game packs are built with: str.cfg, data files, the zip, the explanation picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "mkcontent/GamePack.h"
#include "platform/CodePage.h"
#include "platform/Picture.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

TEST(GamePack, StrCfgCountsItsLinesAndUsesTheCodePage) {
    GamePack pack(10, Info(Edition::Chinese));
    pack.SetText(1, "成语重组");
    pack.SetText(3, "一心一意");
    Encoded str = pack.StrCfg();
    ASSERT_EQ(str.Error, "");
    // Line 1 is the index of the last text, then texts 0..3 behind two label characters; text 2
    // was never set and stays empty.
    EXPECT_EQ(ToUtf8(str.Bytes, CodePage::Cp936), "3\r\n00\r\n01成语重组\r\n02\r\n03一心一意\r\n");

    GamePack latin(10, Info(Edition::Latin));
    latin.SetText(1, "成语");
    EXPECT_NE(latin.StrCfg().Error, "");  // refused, not written as question marks
}

TEST(GamePack, DataFilesAreLittleEndianWithCountedTexts) {
    DataFile d(CodePage::Cp936);
    d.I32(-2).I16(0x1234).I8(7).Text("你好").Text("");
    const std::string want = std::string("\xFE\xFF\xFF\xFF", 4) + "\x34\x12" + "\x07" +
                             std::string("\x04\x00", 2) + "\xC4\xE3\xBA\xC3" + std::string("\x00\x00", 2);
    EXPECT_EQ(d.Bytes(), want);
    EXPECT_EQ(d.Error(), "");
}

TEST(GamePack, PackZipsAndExtractsWithLibzip) {
    GamePack pack(6, Info(Edition::Latin));
    pack.SetText(1, "Quick Maths");
    Image drawing(8, 4, Argb(128, 255, 0, 0));
    pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", drawing);
    pack.AddData("GameDate.cfg", DataFile(CodePage::Cp1252).I32(5).Text("five"));
    const fs::path zip = fs::temp_directory_path() / ("tessaly-game6-" + std::to_string(::getpid()) + ".zip");
    std::ofstream(zip, std::ios::binary) << pack.Zip();
    ASSERT_EQ(pack.Error(), "");
    ZipReadResult r = ReadZip(zip.string());
    ASSERT_EQ(r.Error, 0);
    EXPECT_EQ(r.Entries.size(), 4u);
    EXPECT_EQ(r.Entries["str.cfg"], "1\r\n00\r\n01Quick Maths\r\n");
    EXPECT_EQ(r.Entries["GameDate.cfg"], std::string("\x05\x00\x00\x00\x04\x00", 6) + "five");
    EXPECT_EQ(r.Entries["bot0.bmp"].substr(0, 2), "BM");
    fs::remove(zip);
}

TEST(GamePack, ExplanationPictureLeavesTheLoadingScreenItsRoom) {
    ExplainLayout layout;
    layout.Name = "Find the Pair";
    layout.Category = 2;
    layout.Rule = {"All pictures differ but one.", "Click the picture that is shown twice.", "Be quick!"};
    bool drew = false;
    layout.Diagram = [&](cairo_t*, double x, double y, double w, double h) {
        drew = true;
        EXPECT_GE(x, 0);
        EXPECT_LE(y + h, 480);  // the diagram ends above the hint text
        EXPECT_LE(x + w, 720);
    };
    Image img = DrawExplain(layout, Info(Edition::Latin), TESSALY_SOURCE_DIR "/content");
    EXPECT_TRUE(drew);
    ASSERT_EQ(img.Width, 720);
    ASSERT_EQ(img.Height, 540);
    for (uint32_t p : img.Pixels)
        ASSERT_EQ(p >> 24, 255u);  // opaque
    // The hint text (black, its right end at x 708, top at y 494) needs a plain light place, and
    // the loading bar at y 515 a plain band.
    auto lum = [&](int x, int y) {
        uint32_t p = img.At(x, y);
        return (R(p) * 3 + G(p) * 6 + B(p)) / 10;
    };
    const int hintRef = lum(560, 500);
    EXPECT_GT(hintRef, 180);
    // As far down as the program's interface font inks either hint line, in either edition, and
    // one row more.
    int inkBottom = 0;
    for (Edition ed : {Edition::Latin, Edition::Chinese}) {
        FontTable fonts;
        InitFonts(fonts, Info(ed).Flag);
        auto lang = ReadTable(TESSALY_SOURCE_DIR "/content/text/lang.tsv");
        ASSERT_TRUE(lang);
        for (const auto& row : *lang) {
            if (row.size() < 3 || (row[0] != "66" && row[0] != "67")) continue;
            CGDISurface s;
            s.Create(720, 540);
            s.FillColor(255, 255, 255);
            SelectFont(fonts, s, 2, 15);
            const std::string& hint = row[ed == Edition::Chinese ? 2 : 1];
            DrawTextAt(s, hint, 708 - MeasureText(hint, s).right, 494, 0);
            for (int y = 494; y < 540; ++y) {
                for (int x = 0; x < 720; ++x) {
                    if (s.mGDIGetPixel(x, y) != 0x7FFF) inkBottom = std::max(inkBottom, y);
                }
            }
        }
    }
    EXPECT_GT(inkBottom, 500);
    for (int y = 490; y <= inkBottom + 1; ++y) {
        for (int x = 380; x < 712; ++x)
            ASSERT_NEAR(lum(x, y), hintRef, 12) << x << "," << y;
    }
    const int bandRef = lum(360, 520);
    EXPECT_LT(bandRef, 140);
    for (int y = kExplainFooterTop + 2; y < 540; ++y) {
        for (int x = 0; x < 720; x += 3)
            ASSERT_NEAR(lum(x, y), bandRef, 14) << x << "," << y;
    }
}

}  // namespace
}  // namespace tessaly::mkcontent
