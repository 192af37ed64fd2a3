/*
 * Builds stage packs, a stage list and settings in a temporary folder and checks how the stage
 * code indexes, counts, picks and loads them. All of it passes through one Program:
 * BuildStageTable fills StageTable from the list and the archives, CountStages sets StageCount,
 * PickStage puts a stage number as text in CurrentStage, and LoadStagePart takes such a number
 * with a step. The tests call them in this order. Listed stages take slots from 100 on, unlisted
 * archives slots from 400 on.
 */
#include "config/Stages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/Program.h"
#include "platform/Audio.h"
#include "platform/Zip.h"
#include "support/Bmp.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Gives each test its own program folder, with main.ini and an empty stages folder in place before
// the Program is pointed at them. The fixture owns the audio device; p.audio only borrows it.
struct StageFixture : ::testing::Test {
    StageFixture() : audio(MakeSilentAudioDevice()) {
        // The unpacked packs go to the private temporary folder: keep it inside this test's folder.
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        fs::create_directories(dir / "run");
        fs::create_directories(dir / "stages");
        test::WriteBytes(dir / "main.ini", "[MainSetting]\r\nResDir=\\stages\\\r\nArchivePassword=secret\r\n");
        p.ProgramFolder = dir.Path();
        p.EditionFlag = 1;
        p.MainIni = classIniFile(dir / "main.ini");
        p.audio = audio.get();
    }
    // The variable belongs to the whole process, so it must not outlive the folder it names.
    ~StageFixture() override { unsetenv("XDG_RUNTIME_DIR"); }

    void Pack(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries,
              const std::string& password = "") {
        auto zip = ZipWriter::Create(dir / ("stages/" + file));
        ZipAddOptions options;
        options.Password = password;
        for (const auto& [name, data] : entries) zip->AddFile(name, data, options);
        zip->Close();
    }
    void Settings(const std::string& text) { test::WriteBytes(dir / "Game_Settings.ini", text); }

    test::TempFolder dir;
    Program p;
    std::unique_ptr<AudioDevice> audio;
};

TEST_F(StageFixture, ListedAndUnlistedArchivesFillTheTable) {
    // The leading digit becomes Kind and the rest the name, so 3forest gives Kind 3 in slot 100.
    // The blank line and xbad use up no slot: sea lands in 101, and 102 stays unused with Kind
    // 255. No line names extra, so it goes to 400 with Kind 99.
    test::WriteBytes(dir / "stages/stages.cfg", "3forest\r\n\r\nxbad\r\n1sea\r\n");
    for (const char* name : {"forest.zip", "Sea.ZIP", "extra.zip"}) Pack(name, {{"a.txt", "a"}});
    BuildStageTable(p);
    ASSERT_EQ(p.StageTable.size(), 500u);
    EXPECT_EQ(p.StageTable[100].Name, "forest");
    EXPECT_EQ(p.StageTable[100].Kind, 3);
    EXPECT_TRUE(p.StageTable[100].Present);
    EXPECT_EQ(p.StageTable[101].Name, "sea");  // lines not starting with a digit are skipped
    EXPECT_EQ(p.StageTable[101].Kind, 1);
    EXPECT_TRUE(p.StageTable[101].Present);
    EXPECT_EQ(p.StageTable[102].Kind, 255);
    EXPECT_EQ(p.StageTable[400].Name, "extra");
    EXPECT_EQ(p.StageTable[400].Kind, 99);
    EXPECT_EQ(FindStage(p, "SEA"), 101);
    EXPECT_EQ(FindStage(p, "none"), -1);
    CountStages(p);
    EXPECT_EQ(p.StageCount, 3);
}

TEST_F(StageFixture, ArchivesAreUnpackedWhateverTheCaseOfTheirNames) {
    test::WriteBytes(dir / "stages/stages.cfg", "1meadow\r\n2sea\r\n");
    const std::pair<const char*, const char*> archives[] = {
        {"Meadow.ZIP", "100"}, {"Sea.ZIP", "101"}, {"Extra.ZIP", "400"}, {"sea.zip", "101"}};
    // Each archive holds its own file name as the text of settings.ini, so the unpacked file tells
    // which archive was opened.
    for (auto [file, stage] : archives)
        Pack(file, {{"settings.ini", std::string(file)}});
    BuildStageTable(p);
    EXPECT_EQ(p.StageTable[400].Name, "Extra");
    EXPECT_EQ(p.StageTable[401].Name, "");  // sea.zip is the listed sea again
    for (auto [file, stage] : archives) {
        if (std::string(file) == "sea.zip") continue;
        SCOPED_TRACE(file);
        LoadStagePart(p, stage, 0);
        // Of two archives that differ only in case, the first in the listing (Sea.ZIP) is the stage's.
        EXPECT_EQ(test::ReadBytes(p.unpackFolder.Path() + stage + "/settings.ini"), file);
    }
    // Nothing is unpacked beside the packs.
    EXPECT_EQ(test::ListTree(dir / "stages").size(), 5u);
}

TEST_F(StageFixture, SwitchedOffStagesAreNotPickedUnlessAllAre) {
    test::WriteBytes(dir / "stages/stages.cfg", "0one\r\n0two\r\n");
    Pack("one.zip", {{"a", "a"}});
    Pack("two.zip", {{"a", "a"}});
    Settings("[StageIEn]\r\nStage100=False\r\n");
    BuildStageTable(p);
    CountStages(p);
    EXPECT_EQ(p.StageCount, 1);
    for (uint64_t seed = 0; seed < 30; ++seed) {
        p.rng.Seed(seed);
        PickStage(p);
        EXPECT_EQ(p.CurrentStage, "101");
    }
    // False and 0 both mean off. If just one of them did, the count would be 1.
    Settings("[StageIEn]\r\nStage100=False\r\nStage101=0\r\n");
    BuildStageTable(p);
    CountStages(p);
    EXPECT_EQ(p.StageCount, 2);  // every present stage was off: all are on again
}

TEST_F(StageFixture, NoArchivesPickTheFallbackNumber) {
    BuildStageTable(p);
    CountStages(p);
    EXPECT_EQ(p.StageCount, 0);
    PickStage(p);
    EXPECT_EQ(p.CurrentStage, "214");
    for (int step = 0; step <= 8; ++step) LoadStagePart(p, p.CurrentStage, step);  // finds nothing, no harm
    EXPECT_EQ(p.StageImages.Background.Width(), 721);
}

TEST_F(StageFixture, APackLoadsInNineStepsAndLeavesOnlyItsMusic) {
    // Tiles of 60 x 50 in 3 rows and 5 columns; each tile a colour of its own.
    auto tileColour = [](int x, int y) { return static_cast<uint32_t>(((y / 50) * 5 + x / 60 + 1) * 8) << 16; };
    const std::string sheet = test::EncodeBmp(300, 150, tileColour);
    const std::string plain = test::EncodeBmp(8, 8, [](int, int) { return 0xFFFFFFu; });
    test::WriteBytes(dir / "stages/stages.cfg", "1garden\r\n");
    // Column=2 and Rank=4 are the last row and column numbers, counted from 0, so the grid is 3 by
    // 5 and fits the 300 x 150 sheet exactly.
    Pack("garden.zip",
         {{"settings.ini", "[MainSetting]\r\nColumn=2\r\nRank=4\r\nWidth=60\r\nHeight=50\r\n"},
          {"main.bmp", sheet},
          {"alpha.gif", sheet},
          {"mb1.gif", plain},
          {"mb2.GIF", plain},
          {"gameback.jpg", plain},
          {"back.wav", "RIFF"},
          {"back.ogg", "OggS"},
          {"readme.txt", "x"}},
         "secret");  // encrypted: the first unpacking fails and the password is set
    BuildStageTable(p);
    CountStages(p);
    PickStage(p);
    ASSERT_EQ(p.CurrentStage, "100");
    for (int step = 0; step <= 8; ++step) LoadStagePart(p, p.CurrentStage, step);
    EXPECT_EQ(p.ArchivePassword, "secret");
    EXPECT_EQ(p.StageGrid.Column, 2);
    ASSERT_EQ(p.StageImages.Tiles.size(), 3u);
    ASSERT_EQ(p.StageImages.Tiles[1].size(), 5u);
    const CGDISurface& tile = p.StageImages.Tiles[1][3];  // from (180, 50) of the sheet
    EXPECT_EQ(tile.Width(), 60);
    // Red is the top five bits of the surface's 15-bit pixel, hence the shift by 10; the sheet's
    // 24-bit value needs 19 for the same bits. Both sides give 9.
    EXPECT_EQ(tile.mGDIGetPixel(0, 0) >> 10, static_cast<int>(tileColour(180, 50) >> 19));
    EXPECT_EQ(p.StageImages.Background.Width(), 721);
    EXPECT_EQ(p.StageImages.Background.Height(), 541);
    std::set<std::string> left;
    // The settings and pictures are gone once loaded; the two music files stay.
    for (const auto& e : fs::directory_iterator(p.unpackFolder.Path() + "100"))
        left.insert(e.path().filename().string());
    // What the pack should not hold was never unpacked.
    EXPECT_EQ(left, (std::set<std::string>{"back.wav", "back.ogg"}));
    EXPECT_NE(p.MusicStream, 0);
}

TEST_F(StageFixture, AGridOfMoreTilePixelsThanAPictureGivesNoTiles) {
    const std::string sheet = test::EncodeBmp(60, 60, [](int, int) { return 0x808080u; });
    struct Case {
        const char* settings;
        size_t rows;
    };
    // The largest grid of the largest tiles would be 40 GB of surfaces.
    const Case cases[] = {{"Column=199\r\nRank=199\r\nWidth=720\r\nHeight=720\r\n", 0},
                          {"Column=32\r\nRank=0\r\nWidth=720\r\nHeight=720\r\n", 0},
                          {"Column=31\r\nRank=0\r\nWidth=720\r\nHeight=720\r\n", 32}};
    test::WriteBytes(dir / "stages/stages.cfg", "1big\r\n");
    for (const Case& c : cases) {
        Pack("big.zip", {{"settings.ini", std::string("[MainSetting]\r\n") + c.settings}, {"main.bmp", sheet}});
        BuildStageTable(p);
        CountStages(p);
        PickStage(p);
        for (int step = 0; step <= 2; ++step) LoadStagePart(p, p.CurrentStage, step);
        EXPECT_EQ(p.StageImages.Tiles.size(), c.rows) << c.settings;
    }
}

}  // namespace
}  // namespace tessaly
