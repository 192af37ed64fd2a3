// The avatar page and gallery the generator writes, against the program's own use of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/LangText.h"
#include "core/Program.h"
#include "platform/Download.h"
#include "platform/Picture.h"
#include "support/TempFolder.h"
#include "title/AvatarWindow.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(AvatarPages, TheTextTableLeadsToThePageAndTheCheckFileOffline) {
    for (const char* dir : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(dir);
        Program p;
        p.ProgramFolder = std::string(dir) + "/";
        LoadLangText(p);
        p.PlayerSlot = 0;
        p.PlayerRecords[0].Name = "Ada";
        // The connection check's address is a file beside the page that the download accepts.
        test::TempFolder out;
        EXPECT_EQ(DownloadToFile(ProgramFolderAddress(p, p.LangText[19]), out / "mark.txt", p.ProgramFolder),
                  DownloadResult::Ok);
        const std::string page = AvatarPageAddress(p);
        auto path = FileAddressPath(page);
        ASSERT_TRUE(path) << page;
        EXPECT_TRUE(fs::is_regular_file(*path)) << *path;
        EXPECT_TRUE(page.ends_with("?avatar=&name=Ada")) << page;
        EXPECT_FALSE(p.LangText[13].empty());

        // The page offers every gallery picture, and each is a whole 108 x 108 avatar.
        const std::string html = test::ReadBytes(*path);
        std::smatch list;
        ASSERT_TRUE(std::regex_search(html, list, std::regex(R"(const pictures = \[([^\]]*)\])")));
        const std::string names = list[1];
        int count = 0;
        const std::regex name(R"re("([a-z0-9]+\.gif)")re");
        for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it) {
            ++count;
            auto pic = LoadPicture(std::string(dir) + "/avatars/gallery/" + (*it)[1].str());
            ASSERT_TRUE(pic) << (*it)[1];
            EXPECT_EQ(pic->Width, 108);
            EXPECT_EQ(pic->Height, 108);
        }
        EXPECT_GE(count, 12);
        EXPECT_NE(html.find("done.html?img="), std::string::npos);
        EXPECT_NE(test::ReadBytes(std::string(dir) + "/avatars/done.html").find("window.close()"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace tessaly
