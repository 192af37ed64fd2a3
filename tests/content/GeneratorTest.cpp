// A fresh run of the generator gives exactly the bytes in the built program folders, for both
// editions (the build ran it once, this runs it again).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mkcontent/Generator.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are. A file that cannot be opened reads as empty, so it
// shows up as a difference from any content that is not empty.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Generator, SameSourcesGiveTheSameBytes) {
    const std::pair<Edition, const char*> editions[] = {{Edition::Latin, TESSALY_GAME_DIR},
                                                        {Edition::Chinese, TESSALY_GAME_ZH_DIR}};
    for (const auto& [edition, dir] : editions) {
        Options opt;
        opt.Ed = edition;
        opt.ContentDir = TESSALY_SOURCE_DIR "/content";
        Bundle bundle;
        ASSERT_EQ(BuildAll(opt, bundle), "");
        // A lower bound, so that a bundle that came out empty or short cannot pass the loop below
        // unnoticed.
        ASSERT_GE(bundle.Files().size(), 57u);
        for (const auto& [rel, bytes] : bundle.Files()) {
            // Compared with == inside EXPECT_TRUE so that a failure names the file instead of
            // printing its binary content.
            EXPECT_TRUE(Slurp(fs::path(dir) / rel) == bytes)
                << dir << "/" << rel << " differs from a fresh run";
        }
    }
}

TEST(Generator, EditionsDifferOnlyWhereTheLanguageShows) {
    Options latin, chinese;
    latin.ContentDir = chinese.ContentDir = TESSALY_SOURCE_DIR "/content";
    // The other edition runs on the default of Ed.
    chinese.Ed = Edition::Chinese;
    Bundle a, b;
    ASSERT_EQ(BuildAll(latin, a), "");
    ASSERT_EQ(BuildAll(chinese, b), "");
    ASSERT_EQ(a.Files().size(), b.Files().size());
    for (const char* same :
         {"pic/plan.bmp", "pic/time.bmp", "pic/num123.gif", "sounds/titback.ogg", "cursors/1.cur"}) {
        // at() throws on a missing name, so a renamed file fails the test here.
        EXPECT_EQ(a.Files().at(same), b.Files().at(same)) << same;
    }
    for (const char* differs :
         {"sounds/mylng.cfg", "main.ini", "pic/msgbut1.bmp", "pic/over1.bmp", "pic/appr5.bmp"}) {
        EXPECT_NE(a.Files().at(differs), b.Files().at(differs)) << differs;
    }
}

TEST(Generator, BrokenContentIsReportedNotWritten) {
    const fs::path tmp = fs::temp_directory_path() / ("tessaly-broken-content-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder from an aborted run may still be there.
    fs::remove_all(tmp);
    fs::copy(TESSALY_SOURCE_DIR "/content", tmp, fs::copy_options::recursive);
    // A text the Latin code page cannot hold.
    {
        // Opened for appending, so the table's own rows stay valid and the new one is the only
        // cause of failure.
        std::ofstream lang(tmp / "text/lang.tsv", std::ios::app);
        lang << "2\t\xE4\xBD\xA0\t\xE4\xBD\xA0\n";
    }
    Options opt;
    opt.ContentDir = tmp.string();
    // Inside the copy, so one remove_all clears both.
    opt.OutDir = (tmp / "out").string();
    std::string err = Generate(opt);
    // The error must name the output file concerned, and main.ini must be absent although its own
    // text is fine: one bad file holds back the others.
    EXPECT_NE(err.find("mylng.cfg"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(tmp / "out/main.ini"));
    fs::remove_all(tmp);
}

}  // namespace
}  // namespace tessaly::mkcontent
