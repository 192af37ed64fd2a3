// Keyboard play over every game: each one, run through the framework with its built pack (and a
// stage where it draws stage tiles), is played to full score by the keys alone that its trace
// names, through the scene's own key call. The moving marks of the age test have a test of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "games/MyGame99.h"
#include "games/SceneFactory.h"
#include "platform/Audio.h"
#include "platform/Window.h"
#include "play/Framework.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;

struct Row {
    int game;
    bool chinese;  // the Chinese-text edition's pack (and, for 10, its form of the game)
    bool stage;    // draws stage tiles
    uint64_t seed;
};

struct Press {
    int key = 0;
    bool shift = false;
};

// Reads the trace lines written since the last call: "keys I TOKEN ..." becomes presses before the
// frames they belong to, two frames apart, or all in the frame an "@F" names.
class KeyReader {
public:
    explicit KeyReader(std::string path) : path_(std::move(path)) {}
    void Read(std::map<int, std::vector<Press>>& due) {
        std::ifstream in(path_);
        std::string line;
        for (size_t n = 0; std::getline(in, line); ++n) {
            if (n < read_) continue;
            read_ = n + 1;
            std::istringstream words(line);
            int frame = 0, index = 0;
            std::string word, token;
            if (!(words >> frame >> word >> index) || word != "keys") continue;
            ++lines_;
            int at = frame + 2;
            bool together = false;
            while (words >> token) {
                if (token[0] == '@') {
                    at = frame + std::stoi(token.substr(1));
                    together = true;
                    continue;
                }
                Press p;
                int modifiers = 0;
                EXPECT_TRUE(KeyFromName(token, p.key, modifiers)) << token;
                p.shift = (modifiers & keycode::kShift) != 0;
                due[at].push_back(p);
                if (!together) at += 2;
            }
        }
    }
    int Lines() const { return lines_; }

private:
    std::string path_;
    size_t read_ = 0;
    int lines_ = 0;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << "game " << r.game << (r.chinese ? " (Chinese)" : "");
}

class KeyAnswers : public ::testing::TestWithParam<Row> {};

TEST_P(KeyAnswers, EveryQuestionRightByKeysAlone) {
    const Row& row = GetParam();
    SceneHarness h(0);
    const std::string programFolder = row.chinese ? TESSALY_GAME_ZH_DIR : TESSALY_GAME_DIR;
    if (row.stage) ASSERT_TRUE(h.LoadStage(programFolder, "meadow"));
    auto audio = MakeSilentAudioDevice();
    if (!h.p.audio) h.p.audio = audio.get();
    h.p.EditionFlag = row.chinese ? 0 : 1;
    test::TempFolder pack, run;
    ASSERT_TRUE(test::ExtractGamePack(programFolder, row.game, pack.Path()));
    h.p.GameDir = pack.Path();
    h.p.GameText = ReadGameTexts(pack / "str.cfg", h.p.EditionFlag);
    h.p.SceneId = row.game;
    h.p.rng.Seed(row.seed);
    ASSERT_TRUE(h.p.trace.Open(run / "trace.txt"));

    h.p.CurrentScene = CreateGameScene(h.p, row.game);
    ASSERT_TRUE(h.p.CurrentScene);
    h.p.CurrentScene->GameInit();
    ProcessEvents(h.p);
    h.StartQuestions();

    KeyReader reader(run / "trace.txt");
    std::map<int, std::vector<Press>> due;
    for (int n = 0; n < 20000 && h.p.SceneState == 2; ++n) {
        h.p.trace.Flush();
        reader.Read(due);
        for (Press& k : due[h.p.FrameCount + 1]) {
            ASSERT_TRUE(h.p.CurrentScene->KeyDown(h.p.SceneState, k.key, k.shift))
                << "frame " << h.p.FrameCount;
        }
        h.Frame();
    }
    const PlayStateType& s = h.p.PlayState;
    ASSERT_EQ(h.p.SceneState, 3) << "the game did not end";
    EXPECT_EQ(reader.Lines(), s.LastIndex + 1);
    EXPECT_EQ(CountCorrect(h.p), s.LastIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, KeyAnswers,
    ::testing::Values(Row{0, false, true, 1}, Row{1, false, true, 2}, Row{2, false, false, 3},
                      Row{3, false, true, 4}, Row{4, false, true, 5}, Row{5, true, true, 6},
                      Row{6, false, false, 7}, Row{7, false, false, 8}, Row{8, true, false, 9},
                      Row{9, false, true, 10}, Row{10, false, false, 11}, Row{10, true, false, 12},
                      Row{11, false, false, 13}, Row{12, true, false, 14}, Row{13, false, false, 15},
                      Row{14, false, true, 16}, Row{15, false, false, 17}, Row{16, true, false, 18},
                      Row{17, false, false, 19}, Row{18, false, false, 20}, Row{19, true, false, 21},
                      Row{20, false, false, 22}),
    [](const ::testing::TestParamInfo<Row>& info) {
        return "Game" + std::to_string(info.param.game) + (info.param.chinese ? "Chinese" : "Latin");
    });

// The age test by keys: Tab walks the focus over the gliding marks to the one to click next, Enter
// clicks it where it is now; on the age screen Enter books the age as a click does.
TEST(KeyAnswers, AgeTestByTabAndEnterToTheBookedAge) {
    test::TempFolder dir;
    SceneHarness h;
    h.p.ProgramFolder = dir.Path();
    h.p.Options.LaunchLog = dir / "launch.log";
    test::HandOverShell& shell = h.CatchHandOver();
    h.p.PlanIndex = 0;
    h.p.PlanGames = {99};
    h.p.PlanScores = {0};
    MyGame99& g = h.Start<MyGame99>();
    h.StartQuestions();
    int tab = keycode::kTab, enter = keycode::kEnter;
    bool shift = false;
    for (int q = 0; q < MyGame99::kMarks; ++q) {
        for (int n = 0; n < 100 && !h.p.InputOpen; ++n)
            h.Frame();
        ASSERT_TRUE(h.p.InputOpen) << q;
        h.Frames(q % 3);  // some while the marks still glide
        auto onNext = [&] {
            const MyGame99::Point& m = g.Shown()[g.Next()];
            return std::abs(h.p.MouseX - m.X) < MyGame99::kCell / 2 &&
                   std::abs(h.p.MouseY - m.Y) < MyGame99::kCell / 2;
        };
        for (int n = 0; n <= MyGame99::kMarks && !onNext(); ++n) {
            ASSERT_TRUE(h.p.CurrentScene->KeyDown(h.p.SceneState, tab, shift));
        }
        ASSERT_TRUE(h.p.CurrentScene->KeyDown(h.p.SceneState, enter, shift));
        EXPECT_FALSE(h.p.InputOpen) << "mark " << q << " not clicked";
        h.Frame();
    }
    for (int n = 0; n < 2000 && !(h.p.SceneState == 4 && g.Roll().Stopped); ++n)
        h.Frame();
    ASSERT_EQ(h.p.SceneState, 4);
    EXPECT_EQ(CountCorrect(h.p), MyGame99::kMarks);
    int state = 4;
    ASSERT_TRUE(h.p.CurrentScene->KeyDown(state, enter, shift));
    EXPECT_EQ(shell.Launches, 1);
    EXPECT_EQ(h.p.PlanScores[0], g.Roll().Age);
    EXPECT_EQ(h.p.PlanIndex, 1);
}

}  // namespace
}  // namespace tessaly
