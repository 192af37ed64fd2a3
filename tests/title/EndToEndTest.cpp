// The real program, headless on the virtual clock with scripted input, from an empty program
// folder: a new profile, a series left at its first game (a profile practises only games it met
// in a series), a practice of game 6 played right, the results, the title with the card updated
// and the exit question answered Yes. Each process's next command line comes from --launch-log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "play/Profiles.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// With this seed the training plan of a new profile starts with game 6.
constexpr int kSeed = 31;

struct Click {
    int frame, x, y;
};

class Runs {
public:
    // Runs one process with the given plan ("" for a fresh start); returns its exit status. Every
    // process works on the same copy of the program folder, as the processes of a series do.
    int Process(const std::string& plan, const std::vector<Click>& clicks,
                const std::vector<std::string>& extra, int frames, const std::string& name) {
        std::string script;
        for (const Click& c : clicks) {
            if (c.x < 0) {  // a key: the y field names it
                script += std::to_string(c.frame) + " key " + (c.y == 13 ? "enter" : "esc") + "\n";
                continue;
            }
            script += test::HeadlessRun::Click(c.frame, c.x, c.y);
        }
        for (const std::string& e : extra) script += e + "\n";
        return run_.Run(kSeed, frames, script, plan,
                        {"--shot", std::to_string(frames - 2) + ":" + run_.Path(name + ".png")});
    }
    std::string Launched() const {
        auto lines = run_.LaunchLog();
        return lines.empty() ? std::string() : lines.back();
    }
    // The last run's trace as its lines.
    std::vector<std::string> Trace(const std::string&) const {
        std::vector<std::string> lines;
        for (const auto& e : run_.Trace()) {
            std::string line = std::to_string(e.Frame) + " " + e.Word;
            for (const auto& d : e.Details) line += " " + d;
            lines.push_back(line);
        }
        return lines;
    }
    std::string Root() const { return run_.Root(); }

private:
    test::HeadlessRun run_{TESSALY_GAME_DIR, test::HeadlessRun::Copy::Once};
};

bool Has(const std::vector<std::string>& trace, const std::string& text) {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(EndToEnd, NewProfilePracticeAndExit) {
    Runs run;
    const std::string root = run.Root();
    const int key = -1;

    // The first screen, start, the name, the right figure, OK, then a series at the easy level.
    ASSERT_EQ(run.Process("", {{25, 360, 312}, {40, 470, 360}, {45, key, 13}, {60, 510, 64}, {70, 160, 475}},
                          {"35 text Mira"}, 200, "title1"),
              0);
    auto trace = run.Trace("title1");
    EXPECT_TRUE(Has(trace, "state -4"));
    EXPECT_TRUE(Has(trace, "state -3"));
    EXPECT_TRUE(Has(trace, "state -5"));
    const std::string series = run.Launched();
    ASSERT_EQ(series.size(), 8u + 5 * 5 + 1) << series;
    ASSERT_EQ(series.substr(0, 10), "0000040006") << "the seed no longer puts game 6 first: " << series;

    // Game 6 of the series: left at once through its exit question.
    ASSERT_EQ(run.Process(series, {{30, key, 27}, {32, key, 13}}, {}, 100, "series"), 0);
    const std::string seriesOver = run.Launched();
    EXPECT_EQ(seriesOver.substr(0, 8), "00000405");

    // The title after the series: the first game of the list (game 6, now met), practise, easy.
    ASSERT_EQ(run.Process(seriesOver, {{25, 480, 327}, {30, 503, 490}, {40, 160, 475}}, {}, 200, "title2"),
              0);
    trace = run.Trace("title2");
    EXPECT_TRUE(Has(trace, "state -3"));
    EXPECT_TRUE(Has(trace, "state -5"));
    const std::string practice = run.Launched();
    ASSERT_EQ(practice, "00000000060000");

    // The practice: each run shows where the next question is answered right; then the results.
    std::vector<Click> clicks{{25, 300, 300}};
    std::string results;
    for (int round = 0; round < 20 && results.empty(); ++round) {
        ASSERT_EQ(run.Process(practice, clicks, {}, 1500, "practice"), 0);
        std::map<int, Click> questions;
        int resultsFrame = -1;
        for (const std::string& line : run.Trace("practice")) {
            std::istringstream in(line);
            int frame = 0, index = 0;
            std::string word, what;
            in >> frame >> word;
            if (word == "question" && (in >> index >> what) && what == "click") {
                Click c{frame + 1, 0, 0};
                in >> c.x >> c.y;
                questions[index] = c;
            }
            if (word == "state" && line.ends_with(" 3")) resultsFrame = frame;
        }
        const int answered = static_cast<int>(clicks.size()) - 1;
        if (resultsFrame >= 0 && answered == 10) {
            clicks.push_back({resultsFrame + 10, 360, 300});
            ASSERT_EQ(run.Process(practice, clicks, {}, resultsFrame + 60, "practice"), 0);
            results = run.Launched();
        } else {
            ASSERT_TRUE(questions.count(answered)) << "question " << answered << " never came";
            clicks.push_back(questions[answered]);
        }
    }
    trace = run.Trace("practice");
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& l) { return l.ends_with("result 1"); }),
              10);
    ASSERT_EQ(results, "00000001061000");

    // Back on the title: the player menu with the updated card; back, back, the sound panel's
    // music switch, exit, Yes.
    ASSERT_EQ(
        run.Process(results, {{25, 660, 524}, {30, 660, 524}, {35, 640, 19}, {40, 360, 480}, {45, key, 13}},
                    {}, 300, "title3"),
        0);
    trace = run.Trace("title3");
    EXPECT_TRUE(Has(trace, "0 state -3"));
    EXPECT_TRUE(Has(trace, "msgbox "));
    EXPECT_TRUE(Has(trace, " exit"));
    EXPECT_TRUE(run.Launched().empty());

    // The profile: created, two series finished (the practice counts as one), game 6 met at level 0.
    const auto r = ReadPlayerRecordFile(root + "/savedata/savedata0.data", CodePage::Cp1252);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->InUse);
    EXPECT_EQ(r->Name, "Mira");
    EXPECT_FALSE(r->FigureChoice);
    EXPECT_EQ(r->SeriesCount, 2);
    EXPECT_EQ(r->GameLevel[6], 0);
    EXPECT_EQ(r->MaxLevel, 0);
    EXPECT_EQ(r->CategoryBest, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));  // a single game books no best
    EXPECT_FALSE(fs::exists(root + "/savedata/savedata1.data"));
    const std::string settings = test::ReadBytes(root + "/Game_Settings.ini");
    EXPECT_NE(settings.find("SouOnOff0=False"), std::string::npos) << settings;
    EXPECT_NE(settings.find("M_Mus=50"), std::string::npos);
}

}  // namespace
}  // namespace tessaly
