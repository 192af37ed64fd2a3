// What the real program's title answers a player, headless on the virtual clock: the update answer
// with and without an updater in the program folder, a new player's Practise, and a profile file
// with the old tail of a longer name behind its record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/LangText.h"
#include "core/Program.h"
#include "play/Profiles.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HeadlessRun;
using test::TraceEntry;

// The interface texts of a program folder, as the program reads them.
std::array<std::string, kLangTextEntries> Texts(const std::string& folder) {
    Program p;
    p.ProgramFolder = folder + "/";
    LoadLangText(p);
    return p.LangText;
}

std::vector<std::string> Boxes(const HeadlessRun& run) {
    std::vector<std::string> texts;
    for (const TraceEntry& e : run.Lines("msgbox"))
        texts.push_back(e.Text());
    return texts;
}

int ExitFrame(const HeadlessRun& run) {
    const auto exits = run.Lines("exit");
    return exits.empty() ? -1 : exits.front().Frame;
}

struct Edition {
    const char* folder;
    const char* name;
};
const Edition kEditions[] = {{TESSALY_GAME_DIR, "latin"}, {TESSALY_GAME_ZH_DIR, "chinese"}};

TEST(TitleAnswers, UpdateStartsTheUpdaterOrSaysWhereNewVersionsComeFrom) {
    constexpr int kFrames = 120;
    for (const Edition& edition : kEditions) {
        const auto texts = Texts(edition.folder);
        for (bool updater : {true, false}) {
            // The version check's question answered Yes, and the title's own button.
            for (bool fromButton : {false, true}) {
                SCOPED_TRACE(std::string(edition.name) + (updater ? " with" : " without") + " updater" +
                             (fromButton ? ", button" : ", version check"));
                HeadlessRun run(edition.folder, HeadlessRun::Copy::Once);
                if (updater) {
                    test::WriteBytes(run.Path("Update.EXE"),
                                     "#!/bin/sh\ntouch \"$(dirname \"$0\")/updater-ran\"\n");
                    fs::permissions(run.Path("Update.EXE"), fs::perms::owner_all);
                }
                std::string script;
                if (fromButton) {
                    script = HeadlessRun::Click(30, 360, 422);
                } else {
                    const std::string runtime = run.Path("../runtime");
                    ::mkdir(runtime.c_str(), 0700);
                    ::mkdir((runtime + "/tessaly").c_str(), 0700);
                    test::WriteBytes(runtime + "/tessaly/qorvel", "9.9.9\r\n");
                    script = "40 key enter\n";
                }
                const std::string shot = run.Path("../answer.png");
                ASSERT_EQ(run.Run(1, kFrames, script, "", {"--shot", "60:" + shot}), 0);
                const auto boxes = Boxes(run);
                if (updater) {
                    EXPECT_LT(ExitFrame(run), 60);  // the updater takes over
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (!fs::exists(run.Path("updater-ran")) && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    EXPECT_TRUE(fs::exists(run.Path("updater-ran")));
                    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), texts[kTextNoUpdater]), 0);
                } else {
                    EXPECT_EQ(ExitFrame(run), kFrames);  // still running when the run's frames were up
                    ASSERT_FALSE(boxes.empty());
                    EXPECT_EQ(boxes.back(), texts[kTextNoUpdater]);
                    EXPECT_FALSE(fs::exists(run.Path("updater-ran")));
                }
                if (!fromButton) EXPECT_EQ(boxes.front(), texts[74]);
            }
        }
    }
}

TEST(TitleAnswers, ANewPlayersPractiseSaysHowGamesOpen) {
    for (const Edition& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        HeadlessRun run(edition.folder);
        // Start, a name, Enter: the first profile's menu, where every game is still locked.
        const std::string script = HeadlessRun::Click(25, 360, 312) + "35 text Mira\n45 key enter\n" +
                                   HeadlessRun::Click(60, 503, 490);
        ASSERT_EQ(run.Run(1, 90, script, "", {"--shot", "80:" + run.Path("../practise.png")}), 0);
        const auto boxes = Boxes(run);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Texts(edition.folder)[kTextNothingToPractise]);
    }
}

TEST(TitleAnswers, ALeftoverTailBehindAProfileNeverHidesALevelReached) {
    HeadlessRun run(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    PlayerRecord r;
    r.InUse = true;
    r.Name = "Jo";
    r.GameLevel.fill(-1);
    r.GameExtra.fill(-1);
    r.GameLevel[6] = 1;
    auto bytes = EncodePlayerRecord(r, CodePage::Cp1252);
    bytes.resize(848);                   // the record as an older program wrote it ...
    bytes.insert(bytes.end(), 7, 0xFF);  // ... behind it what a longer name had left
    fs::create_directories(run.Path("savedata"));
    test::WriteBytes(run.Path("savedata/savedata0.data"), std::string(bytes.begin(), bytes.end()));

    // The title loads the profiles and saves them again on its way out.
    ASSERT_EQ(run.Run(1, 30, "", ""), 0);
    const auto saved = ReadPlayerRecordFile(run.Path("savedata/savedata0.data"), CodePage::Cp1252);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Name, "Jo");
    EXPECT_EQ(saved->MaxLevel, 1);
    EXPECT_EQ(fs::file_size(run.Path("savedata/savedata0.data")), 848u + 4);
}

}  // namespace
}  // namespace tessaly
