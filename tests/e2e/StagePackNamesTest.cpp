// A stage pack whose file name differs in case from stages.cfg (packs made where case does not
// count) is unpacked and shown like any other.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HeadlessRun;

TEST(StagePackNames, SeaZipInCapitalsIsUnpackedAndShown) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    const std::string stages = run.Path("stages/");
    // One stage left, listed as "sea".
    for (const auto& e : fs::directory_iterator(stages)) {
        if (e.path().filename() != "seaside.zip") fs::remove(e.path());
    }
    fs::rename(stages + "seaside.zip", stages + "sea.zip");
    test::WriteBytes(stages + "stages.cfg", "2sea\r\n");

    // Game 0's board is made of the stage's tiles over its background.
    const std::string plan =
                          "00000000"
                          "00000"
                          "0",
                      input = HeadlessRun::Click(20, 360, 270);
    ASSERT_EQ(run.Run(3, 150, input, plan), 0);
    const auto questions = run.Lines("question");
    ASSERT_FALSE(questions.empty());
    const std::string shot = std::to_string(questions[0].Frame + 5) + ":" + run.File("shot.png");
    auto picture = [&](const std::string& archive) {
        if (!archive.empty()) fs::rename(stages + "sea.zip", stages + archive);
        EXPECT_EQ(run.Run(3, questions[0].Frame + 7, input, plan, {"--shot", shot}), 0);
        if (!archive.empty()) fs::rename(stages + archive, stages + "sea.zip");
        return test::ReadBytes(run.File("shot.png"));
    };
    const std::string exact = picture("");
    const std::string capitals = picture("Sea.ZIP");
    EXPECT_GT(capitals.size(), 10000u);
    EXPECT_TRUE(capitals == exact) << "Sea.ZIP is not shown as sea.zip is";
    bool music = false;
    for (const auto& t : run.Lines("music"))
        music = music || t.Details == std::vector<std::string>{"create", "back.ogg"};
    EXPECT_TRUE(music) << "the pack's music did not play";
    // Without the pack the picture is another: the stage was really shown.
    fs::remove(stages + "sea.zip");
    EXPECT_FALSE(picture("") == exact);
}

}  // namespace
}  // namespace tessaly
