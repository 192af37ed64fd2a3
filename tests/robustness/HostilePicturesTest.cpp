// The real program meets hostile pictures where players and packs bring them: a player's avatar
// (read at every title start) and a stage pack's pictures. Damaged files must not crash it and
// oversized ones must not make it take the memory they declare: the process plays on as without
// the picture, with a peak resident size far below what the file asks for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/CodePage.h"
#include "platform/Zip.h"
#include "play/Profiles.h"
#include "support/Bmp.h"
#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"

namespace tessaly {
namespace {

using namespace test::picture;
using test::HeadlessRun;

constexpr long kMemoryBoundKb = 256 * 1024;

struct Hostile {
    const char* what;
    std::string bytes;
};

// The first screen, a click on start, the player's card with the avatar beside it.
struct AvatarRun {
    int exit = -1;
    long peakKb = 0;
    std::string shot;
};

AvatarRun TitleWithAvatar(const std::string* avatar) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    std::filesystem::create_directories(run.Path("savedata"));
    test::WriteBytes(run.Path("Game_Settings.ini"), "[MainSetting]\r\nuser0=https://example.org/a.gif\r\n");
    if (avatar) test::WriteBytes(run.Path("savedata/user0.gif"), *avatar);
    PlayerRecord r;
    r.InUse = true;
    r.Name = "Mira";
    r.GameLevel.fill(-1);
    WritePlayerRecordFile(run.Path("savedata/savedata0.data"), r, CodePage::Cp1252);
    AvatarRun out;
    const std::string shot = run.Path("../title.png");
    out.exit = run.Run(7, 60, HeadlessRun::Click(25, 360, 312), "", {"--shot", "55:" + shot});
    out.peakKb = run.PeakRssKb();
    out.shot = test::ReadBytes(shot);
    return out;
}

TEST(HostilePictures, TheTitleStartsAsWithoutTheAvatar) {
    const AvatarRun plain = TitleWithAvatar(nullptr);
    ASSERT_EQ(plain.exit, 0);
    ASSERT_GT(plain.shot.size(), 1000u);
    const Hostile cases[] = {
        {"an image disagreeing with its screen, damaged codes", DisagreeingDamagedGif()},
        {"an image of 65484 x 65442", HugeFrameGif()},
        {"an SVG picture of 30000 x 30000", HugeSvg()},
        {"a JPEG file of 26000 x 26000", WithJpegSize(kGreyJpeg, 26000, 26000)},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const AvatarRun run = TitleWithAvatar(&c.bytes);
        EXPECT_EQ(run.exit, 0);
        EXPECT_LT(run.peakKb, kMemoryBoundKb);
        EXPECT_EQ(run.shot, plain.shot) << "the card shows the figure";
    }
}

// A stage pack of its own, the only one: twelve 60 x 60 tiles in a column, their alpha sheet, two
// overlays and a background, with one picture replaced by a hostile one.
void WriteStagePack(HeadlessRun& run, const std::string& alpha, const std::string& background) {
    const std::string stages = run.Path("stages/");
    for (const auto& e : std::filesystem::directory_iterator(stages))
        std::filesystem::remove(e.path());
    test::WriteBytes(stages + "stages.cfg", "1hostile\r\n");
    std::vector<uint8_t> square(60 * 60, 1);
    auto zip = ZipWriter::Create(stages + "hostile.zip");
    zip->AddFile("settings.ini",
                 "[MainSetting]\r\nColumn=11\r\nRank=0\r\nMaxX=1\r\nMaxY=1\r\nWidth=60\r\nHeight=60\r\n");
    zip->AddFile("main.bmp", test::EncodeBmp(60, 720, [](int x, int y) {
                     return static_cast<uint32_t>((y / 60) * 0x150A05 + x * 0x000300);
                 }));
    zip->AddFile("alpha.gif", alpha);
    zip->AddFile("mb1.gif", Gif(60, 60, {0x000000, 0xFFFFFF}, {{0, 0, 60, 60, square}}));
    zip->AddFile("mb2.gif", Gif(60, 60, {0xFFFFFF, 0x808080}, {{0, 0, 60, 60, square}}));
    zip->AddFile("gameback.jpg", background);
    ASSERT_TRUE(zip->Close());
}

TEST(HostilePictures, AGameStartsWithAHostileStagePicture) {
    const std::string goodAlpha =
        Gif(60, 720, {0x000000, 0xFFFFFF}, {{0, 0, 60, 720, std::vector<uint8_t>(60 * 720, 1)}});
    struct Case {
        const char* what;
        std::string alpha, background;
    };
    const Case cases[] = {
        {"an alpha sheet disagreeing with its screen, damaged codes", DisagreeingDamagedGif(), kGreyJpeg},
        {"an alpha sheet of 65484 x 65442", HugeFrameGif(), kGreyJpeg},
        {"a background of 26000 x 26000", goodAlpha, WithJpegSize(kGreyJpeg, 26000, 26000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
        WriteStagePack(run, c.alpha, c.background);
        // Game 0 at level 0: the explanation, a click, the countdown, the first questions.
        EXPECT_EQ(run.Run(3, 200, HeadlessRun::Click(20, 360, 270),
                          "00000000"
                          "00000"
                          "0"),
                  0);
        EXPECT_LT(run.PeakRssKb(), kMemoryBoundKb);
        EXPECT_FALSE(run.Lines("question").empty());
    }
}

}  // namespace
}  // namespace tessaly
