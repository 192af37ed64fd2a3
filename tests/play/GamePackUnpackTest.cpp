// A game pack is unpacked into the process's own folder, whatever the case of its file name, and
// nothing is ever written into the program folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Program.h"
#include "platform/Zip.h"
#include "play/Framework.h"
#include "support/Bmp.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(GamePack, UnpacksIntoTheProcessFolderNeverBesideThePack) {
    for (const char* file : {"game7.zip", "GAME7.ZIP"}) {
        SCOPED_TRACE(file);
        test::TempFolder dir;
        test::ScopedEnv runtime("XDG_RUNTIME_DIR", dir / "run");
        fs::create_directories(dir / "run");
        fs::create_directories(dir / "prog/pic");
        auto zip = ZipWriter::Create(dir / ("prog/pic/" + std::string(file)));
        zip->AddFile("str.cfg", "1\r\n  -\r\n  Ladder\r\n", {});
        zip->AddFile("sub/Explain.bmp", test::EncodeBmp(720, 540, [](int, int) { return 0x336699u; }), {});
        zip->Close();
        const auto before = test::ListTree(dir / "prog");
        std::string unpacked;
        {
            Program p;
            p.EditionFlag = 1;
            p.PicturePath = dir / "prog/pic/";
            p.SceneId = 7;
            LoadGamePack(p);
            unpacked = p.GameDir;
            EXPECT_EQ(unpacked, p.unpackFolder.Path() + "game7/");
            ASSERT_EQ(p.GameText.size(), 2u);
            EXPECT_EQ(p.GameText[1], "Ladder");
            EXPECT_EQ(p.Surfaces[4].Width(), 720);
            EXPECT_EQ(test::ListTree(unpacked), (std::set<std::string>{"Explain.bmp", "str.cfg"}));
        }
        EXPECT_EQ(test::ListTree(dir / "prog"), before);
        EXPECT_FALSE(fs::exists(unpacked));  // gone with the process
    }
}

}  // namespace
}  // namespace tessaly
