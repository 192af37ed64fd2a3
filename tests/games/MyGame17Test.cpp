#include "games/MyGame17.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <random>
#include <set>

#include "audio/FakeAudioDevice.h"
#include "gfx/Surface.h"
#include "mkcontent/Loudness.h"
#include "mkcontent/Synth.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;

constexpr int kKey = MyGame17::kKeySize;

std::string LittleEndian(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((u >> (8 * k)) & 0xFF);
    }
    return bytes;
}

// A game-17 process on the virtual clock with the built pack as its GameDir and an audio device that
// loads the pack's nineteen notes.
struct Game17 {
    explicit Game17(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 17, folder.Path()));
        h.p.GameDir = folder.Path();
        for (int n = 0; n < MyGame17::kPictures; ++n)
            audio.files.insert(folder / (std::to_string(n) + ".ogg"));
        h.p.audio = &audio;
        h.p.SoundOn = {true, true};
    }
    MyGame17& Start() {
        game = &h.Start<MyGame17>();
        return *game;
    }
    // Frames until input opens; how many it took.
    int WaitForInput() {
        int n = 0;
        while (!h.p.InputOpen && n < 1000)
            h.Frame(), ++n;
        return n;
    }
    void AnswerRight() {
        for (auto [x, y] : game->RightClicks())
            h.Click(x, y);
    }
    // A key that does not play the next note.
    std::pair<int, int> WrongKey() const {
        const int c = (game->Sequence()[game->AnsweredCount()] + 1) % (game->KeyMax() + 1);
        return {game->KeyX(c) + kKey / 2, game->KeyY(c) + kKey / 2};
    }
    void AnswerWrong() {
        auto [x, y] = WrongKey();
        h.Click(x, y);
    }
    // The places of the keys in play, as the file gives them for the layout in use.
    std::vector<std::pair<int, int>> FilePlaces() const {
        MyGame17::KeyPlaces file{};
        MyGame17::ReadGameDate(h.p.GameDir + "GameDate.cfg", file);
        std::vector<std::pair<int, int>> places;
        for (int k = 0; k <= game->KeyMax(); ++k)
            places.emplace_back(file[MyGame17::KeyPosIndex(game->KeyMax() - 1, k, 0)],
                                file[MyGame17::KeyPosIndex(game->KeyMax() - 1, k, 1)]);
        return places;
    }
    std::vector<std::pair<int, int>> Places() const {
        std::vector<std::pair<int, int>> places;
        for (int k = 0; k <= game->KeyMax(); ++k)
            places.emplace_back(game->KeyX(k), game->KeyY(k));
        return places;
    }

    test::TempFolder folder;
    FakeAudioDevice audio;
    SceneHarness h;
    MyGame17* game = nullptr;
};

std::vector<int> PendingSounds(const Program& p) {
    std::vector<int> sounds;
    for (const G_Event& e : p.EventTable) {
        if (e.EventEnable && e.EventType == 4) sounds.push_back(e.EventValue);
    }
    return sounds;
}

TEST(MyGame17, TheTunePlaysKeyByKeyThenTheKeysHideForASecondAndInputOpens) {
    Game17 t(0);
    MyGame17& g = t.Start();
    EXPECT_NE(t.h.p.SoundSamples[20], 0);
    EXPECT_NE(t.h.p.SoundSamples[38], 0);
    t.h.StartQuestions();  // RubricInit ran in the last frame
    ASSERT_EQ(g.KeyMax(), 1);
    ASSERT_EQ(g.SeqMax(), 1);
    EXPECT_EQ(t.h.p.PlayState.TimeLimit, 4000);
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_TRUE(g.KeysVisible());
    const auto seq = g.Sequence();
    const auto pictures = g.KeyPicture();

    // Frame by frame: the sounds that fire, each key's zoom, what is shown.
    std::map<int, std::vector<int>> soundsAt;
    std::vector<std::array<int32_t, 4>> zooms(1);
    std::vector<bool> visible(1, true), open(1, false);
    std::vector<int> played(1, 0);
    int clockAt = -1;
    const auto [firstX, firstY] = g.RightClicks()[0];
    for (int f = 1; f <= 90; ++f) {
        for (const G_Event& e : t.h.FrameEvents()) {
            if (e.EventType == 4) soundsAt[f].push_back(e.EventValue);
        }
        zooms.push_back(g.KeyZoom());
        visible.push_back(g.KeysVisible());
        open.push_back(t.h.p.InputOpen);
        played.push_back(g.PlayedCount());
        if (clockAt < 0 && t.h.p.PlayTimer.QuestionStart != 0) clockAt = f;
        if (f == 15) {
            // Clicks and moves during the tune change nothing.
            t.h.Click(firstX, firstY);
            EXPECT_EQ(g.AnsweredCount(), 0);
            EXPECT_EQ(t.h.p.CursorWanted, 0);
        }
    }
    // Note i sounds at frame 20 i + 10 (a frame later where its event found a lower slot free).
    for (int i = 0; i <= 1; ++i) {
        const int sound = pictures[seq[i]] + 20;
        const int at = soundsAt.count(20 * i + 10) ? 20 * i + 10 : 20 * i + 11;
        ASSERT_EQ(soundsAt[at], std::vector<int>{sound}) << "note " << i;
        EXPECT_EQ(played[at + 1], i + 1);
        // Its key swells to 150 % and back over the next ten frames; the other key stays.
        int top = 0;
        for (int f = at; f <= at + 12; ++f) {
            top = std::max(top, zooms[f][seq[i]]);
            EXPECT_EQ(zooms[f][1 - seq[i]], 100);
        }
        EXPECT_EQ(top, 150);
        EXPECT_EQ(zooms[at + 12][seq[i]], 100);
    }
    EXPECT_EQ(soundsAt.size(), 2u);  // nothing else sounds: no tick, no mark
    // Then one second without keys, and input opens with the clock as they come back.
    const int hideFrom = static_cast<int>(std::find(visible.begin(), visible.end(), false) - visible.begin());
    const int showFrom =
        static_cast<int>(std::find(visible.begin() + hideFrom, visible.end(), true) - visible.begin());
    const int openFrom = static_cast<int>(std::find(open.begin(), open.end(), true) - open.begin());
    EXPECT_NEAR(hideFrom, 50, 1);
    EXPECT_NEAR(showFrom - hideFrom, 20, 1);
    EXPECT_NEAR(openFrom, showFrom, 1);
    EXPECT_NEAR(clockAt, openFrom, 1);
    EXPECT_EQ(t.h.p.PlayTimer.ShownTime, 4000 - 50 * (90 - clockAt));
    // Over a key the hand cursor, beside the keys the arrow.
    t.h.Move(firstX, firstY);
    EXPECT_EQ(t.h.p.CursorWanted, 1);
    t.h.Move(firstX, 470);
    EXPECT_EQ(t.h.p.CursorWanted, 0);
}

TEST(MyGame17, RightWrongAndTimeOutAreEachBookedOnceAtTheirDelays) {
    Game17 t(0);
    MyGame17& g = t.Start();
    t.h.StartQuestions();
    Program& p = t.h.p;
    PlayStateType& s = p.PlayState;

    // Right: the first note keeps input open and swells its key; beside the keys and with the right
    // button nothing happens; the last note books "right" one second later.
    t.WaitForInput();
    const auto clicks = g.RightClicks();
    ASSERT_EQ(clicks.size(), 2u);
    const int first = g.Sequence()[0];
    t.h.Click(clicks[0].first, clicks[0].second);
    EXPECT_TRUE(p.InputOpen);
    EXPECT_EQ(g.AnsweredCount(), 1);
    EXPECT_EQ(p.MarkState, 0);
    EXPECT_EQ(PendingSounds(p), std::vector<int>{g.KeyPicture()[first] + 20});
    t.h.Frame();
    t.h.Click(360, 470);
    t.h.Click(clicks[1].first, clicks[1].second, 2);
    EXPECT_TRUE(p.InputOpen);
    EXPECT_EQ(g.AnsweredCount(), 1);
    t.h.Click(clicks[1].first, clicks[1].second);
    EXPECT_FALSE(p.InputOpen);
    EXPECT_EQ(p.MarkState, 1);
    EXPECT_EQ(g.AnsweredCount(), 2);
    EXPECT_EQ(PendingSounds(p), (std::vector<int>{g.KeyPicture()[g.Sequence()[1]] + 20, 16}));
    t.h.Frames(20);
    EXPECT_EQ(s.ResultCount, 0);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    const int32_t shown = p.PlayTimer.ShownTime;
    t.h.Frames(21);  // the next question, one second after the answer
    EXPECT_EQ(g.SeqMax(), 2);
    EXPECT_EQ(s.TimeLimit, 5000);
    // The time display keeps the last question's value until the clock starts.
    t.h.Frames(30);
    EXPECT_EQ(p.PlayTimer.ShownTime, shown);

    // Wrong: a key out of turn.
    t.WaitForInput();
    EXPECT_EQ(p.PlayTimer.ShownTime, 5000);
    t.AnswerWrong();
    EXPECT_FALSE(p.InputOpen);
    EXPECT_EQ(p.MarkState, -1);
    EXPECT_EQ(PendingSounds(p), std::vector<int>{4});
    t.h.Frames(20);
    EXPECT_EQ(s.ResultCount, 1);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    t.h.Frames(21);
    EXPECT_EQ(g.SeqMax(), 1);

    // Time-out: the limit after the clock started, then "wrong" half a second later, exactly once.
    t.WaitForInput();
    t.h.ExpectTimeOutBooksWrong(4000);
    t.h.Frames(60);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_EQ(g.SeqMax(), 1);  // never below Level + 1
}

TEST(MyGame17, TheTuneGrowsAndShrinksWithTheAnswersWithinTheLevelsBounds) {
    struct Case {
        int SeriesLevel;
        std::string Answers;   // R right, W wrong, one per question
        std::string Notes;     // notes of each question, one more than the answers
        std::string Keys;      // keys of each question
        std::string Shuffled;  // '+' where AtCap is set
    };
    const Case cases[] = {
        {0, "RRRRR", "234444", "223333", "...+++"},
        {0, "RRRWRR", "2344344", "2233233", "...+..+"},
        {0, "WWR", "2223", "2222", "...."},
        {1, "RRRRW", "345554", "333333", "...++."},
        {2, "RRRRRW", "4567776", "4444444", "....++."},
        {2, "WR", "445", "444", "..."},
        {99, "RRR", "2344", "2233", "...+"},
    };
    for (const Case& c : cases) {
        Game17 t(c.SeriesLevel);
        MyGame17& g = t.Start();
        t.h.StartQuestions();
        std::string notes, keys, shuffled;
        auto record = [&] {
            notes += static_cast<char>('0' + g.SeqMax() + 1);
            keys += static_cast<char>('0' + g.KeyMax() + 1);
            shuffled += g.AtCap() ? '+' : '.';
            const int limit = c.SeriesLevel == 99 ? 30000 : (g.SeqMax() + 3) * 1000;
            EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << c.Answers;
        };
        for (char a : c.Answers) {
            t.WaitForInput();
            record();
            if (a == 'R') {
                t.AnswerRight();
            } else {
                t.AnswerWrong();
            }
            t.h.Frames(42);
        }
        record();
        EXPECT_EQ(notes, c.Notes) << c.SeriesLevel << " " << c.Answers;
        EXPECT_EQ(keys, c.Keys) << c.SeriesLevel << " " << c.Answers;
        EXPECT_EQ(shuffled, c.Shuffled) << c.SeriesLevel << " " << c.Answers;
    }
}

// At the cap the keys change places while hidden (and only then); the next question starts from the
// file's places again.
TEST(MyGame17, KeysChangePlacesWhileHiddenOnlyAtTheCap) {
    int moved = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Game17 t(0);
        t.h.p.rng.Seed(seed);
        MyGame17& g = t.Start();
        t.h.StartQuestions();
        for (int q = 0; q < 6; ++q) {
            const bool atCap = g.AtCap();
            ASSERT_EQ(atCap, q == 3 || q == 4) << seed << " " << q;
            // While the tune plays the keys stand where the file puts them.
            EXPECT_EQ(t.Places(), t.FilePlaces());
            while (g.KeysVisible())
                t.h.Frame();
            t.WaitForInput();
            auto places = t.Places(), file = t.FilePlaces();
            if (!atCap) {
                EXPECT_EQ(places, file) << seed << " " << q;
            } else {
                moved += places != file;
                std::sort(places.begin(), places.end());
                std::sort(file.begin(), file.end());
                EXPECT_EQ(places, file) << seed << " " << q;  // the same places, exchanged
            }
            // The trace's clicks follow the keys to their new places.
            const auto clicks = g.RightClicks();
            for (int i = 0; i <= g.SeqMax(); ++i) {
                const int k = g.Sequence()[i];
                EXPECT_EQ(clicks[i], std::make_pair(g.KeyX(k) + kKey / 2, g.KeyY(k) + kKey / 2));
            }
            if (q == 4) {
                t.AnswerWrong();  // a wrong answer at the cap: one note less, no shuffle
            } else {
                t.AnswerRight();
            }
            t.h.Frames(42);
        }
        EXPECT_EQ(g.SeqMax(), 3);
    }
    EXPECT_GT(moved, 12);  // of 24 shuffles most move something
}

// The events one question schedules, read from a fresh table right after RubricInit.
TEST(MyGame17, QuestionsKeepTheirRulesOverManySeeds) {
    std::map<int, std::pair<int, int>> repeats;  // KeyMax -> (repeated neighbours, neighbours)
    std::set<int> pictures;
    for (int level = 0; level <= 2; ++level) {
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            SceneHarness h(level);
            h.p.rng.Seed(seed);
            MyGame17& g = h.Start<MyGame17>();
            std::mt19937 answers(static_cast<uint32_t>(seed * 7 + level));
            PlayStateType& s = h.p.PlayState;
            int seqMax = level + 1;
            bool atCap = false;
            const int cap = level == 2 ? 6 : level + 3;
            for (int q = 0; q < 30; ++q) {
                if (q > 0) {
                    const bool right = answers() % 4 != 0;
                    s.Results[s.ResultCount] = right ? 1 : -1;
                    s.ResultCount += 1;
                    if (right) {
                        if (++seqMax > cap) seqMax = cap, atCap = true;
                    } else {
                        seqMax = std::max(seqMax - 1, level + 1), atCap = false;
                    }
                }
                ClearEventTable(h.p);
                g.RubricInit();
                ASSERT_EQ(g.SeqMax(), seqMax);
                ASSERT_EQ(g.AtCap(), atCap);
                const int keyMax = level == 0 && seqMax > 2 ? 2 : level + 1;
                ASSERT_EQ(g.KeyMax(), keyMax);
                std::set<int> shown;
                for (int k = 0; k <= keyMax; ++k) {
                    ASSERT_GE(g.KeyPicture()[k], 0);
                    ASSERT_LT(g.KeyPicture()[k], 19);
                    ASSERT_EQ(g.KeyZoom()[k], 100);
                    shown.insert(g.KeyPicture()[k]);
                    pictures.insert(g.KeyPicture()[k]);
                }
                ASSERT_EQ(shown.size(), size_t(keyMax + 1));  // no picture twice
                for (int i = 0; i <= seqMax; ++i) {
                    ASSERT_GE(g.Sequence()[i], 0);
                    ASSERT_LE(g.Sequence()[i], keyMax);
                    if (i > 0) {
                        repeats[keyMax].first += g.Sequence()[i] == g.Sequence()[i - 1];
                        repeats[keyMax].second += 1;
                    }
                }

                // Note i: its sound and the count at 20 i + 10, the swell in the ten frames after.
                std::multiset<std::tuple<int, int, std::string, int>> wanted,
                    got;  // type, value, remark, time
                for (int i = 0; i <= seqMax; ++i) {
                    const int k = g.Sequence()[i];
                    for (int l = 1; l <= 10; ++l)
                        wanted.insert(
                            {51, k, std::to_string(100 + 10 * (l <= 5 ? l : 10 - l)), 20 * i + 10 + l});
                    wanted.insert({4, g.KeyPicture()[k] + 20, "", 20 * i + 10});
                    wanted.insert({53, 0, "", 20 * i + 10});
                }
                const int tEnd = 20 * (seqMax + 2);
                wanted.insert({50, -1, "", tEnd + 10});
                wanted.insert({52, 0, "", tEnd + 10});
                wanted.insert({54, 0, "", tEnd - 10});
                if (atCap) wanted.insert({55, 0, "", tEnd - 10});
                wanted.insert({54, -1, "", tEnd + 10});
                wanted.insert({5, 0, "", 0});
                for (const G_Event& e : h.p.EventTable) {
                    if (e.EventEnable) got.insert({e.EventType, e.EventValue, e.EventRemark, e.EventTime});
                }
                ASSERT_EQ(got, wanted) << level << " " << seed << " " << q;
            }
        }
    }
    EXPECT_EQ(pictures.size(), 19u);
    // One redraw of a repeated note: with two keys a neighbour repeats a quarter of the time, with
    // three a ninth, with four a sixteenth.
    const std::pair<int, double> rates[] = {{1, 0.25}, {2, 1.0 / 9}, {3, 1.0 / 16}};
    for (auto [keyMax, rate] : rates) {
        const auto [same, all] = repeats[keyMax];
        ASSERT_GT(all, 300) << keyMax;
        EXPECT_NEAR(double(same) / all, rate, 0.05) << keyMax;
    }
}

TEST(MyGame17, ClicksFasterThanTheSwellEachSwellTheirKey) {
    Game17 t(2);
    MyGame17& g = t.Start();
    t.h.StartQuestions();
    t.WaitForInput();
    ASSERT_EQ(g.SeqMax(), 3);
    std::map<int, int> notesPerKey;
    for (int i = 0; i <= g.SeqMax(); ++i)
        notesPerKey[g.Sequence()[i]] += 1;
    t.AnswerRight();  // all four clicks between two frames
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, 1);
    std::map<int, int> swells;
    for (const G_Event& e : t.h.p.EventTable) {
        if (e.EventEnable && e.EventType == 51) swells[e.EventValue] += 1;
    }
    for (auto [key, notes] : notesPerKey)
        EXPECT_EQ(swells[key], 10 * notes) << key;
    // The zoom climbs one step a frame from the next pass on, and the keys are back to 100 % after ten.
    t.h.Frames(2);
    EXPECT_EQ(g.KeyZoom()[g.Sequence()[3]], 110);
    t.h.Frames(4);
    EXPECT_EQ(g.KeyZoom()[g.Sequence()[3]], 150);
    t.h.Frames(5);
    for (int k = 0; k <= g.KeyMax(); ++k)
        EXPECT_EQ(g.KeyZoom()[k], 100);
    t.h.Frames(10);
    EXPECT_EQ(t.h.p.PlayState.Results[0], 1);
}

TEST(MyGame17, DrawingShowsTheNotesTheKeysAndTheStripOfThePhase) {
    Game17 t(2);
    MyGame17& g = t.Start();
    t.h.StartQuestions();
    // In the frame after the second note: four note symbols centred on x 360, two orange.
    while (g.PlayedCount() < 2)
        t.h.Frame();
    const auto zooms = g.KeyZoom();  // as this frame draws them, before its events
    auto events = t.h.FrameEvents();
    std::vector<G_Event> notes, keys, strips;
    for (const G_Event& e : events) {
        if (e.EventType != 2) continue;
        if (e.EventValue == 5 && e.C == 120) notes.push_back(e);
        if (e.EventValue == 2) keys.push_back(e);
        if (e.EventValue == 5 && e.X == 44) strips.push_back(e);
    }
    ASSERT_EQ(notes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(notes[i].X, 210 + 80 * i);
        EXPECT_EQ(notes[i].Y, 380);
        EXPECT_EQ(notes[i].B, i < 2 ? 122 : 121);
        EXPECT_EQ(std::make_tuple(notes[i].Height, notes[i].Width, notes[i].EventRemark),
                  std::make_tuple(72, 60, std::string("32")));
    }
    ASSERT_EQ(keys.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const int zoom = zooms[k], grow = (zoom - 100) / 2;
        EXPECT_EQ(keys[k].B, 100 + g.KeyPicture()[k]);
        EXPECT_EQ(std::make_pair(keys[k].X, keys[k].Y), std::make_pair(g.KeyX(k) - grow, g.KeyY(k) - grow));
        EXPECT_EQ(std::make_pair(keys[k].Height, keys[k].Width), std::make_pair(100, 100));
        const std::string text = zoom == 100 ? "1" : "1." + std::to_string((zoom - 100) / 10);
        EXPECT_EQ(keys[k].EventRemark, text);
    }
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(std::make_pair(strips[0].B, strips[0].C), std::make_pair(124, 125));
    EXPECT_EQ(std::make_pair(strips[0].Height, strips[0].Width), std::make_pair(48, 632));
    // While hidden: the notes, no keys, no strip.
    while (g.KeysVisible())
        t.h.Frame();
    int drawn = 0;
    for (const G_Event& e : t.h.FrameEvents())
        drawn += e.EventType == 2 && (e.EventValue == 2 || e.X == 44);
    EXPECT_EQ(drawn, 0);
    // Answering: the other strip, the answered notes gold; after the answer the strip stays.
    t.WaitForInput();
    t.h.Frame();
    const auto [x, y] = g.RightClicks()[0];
    t.h.Click(x, y);
    auto colourOf = [&](const std::vector<G_Event>& frame, int i) {
        for (const G_Event& e : frame) {
            if (e.EventType == 2 && e.EventValue == 5 && e.C == 120 && e.X == 210 + 80 * i) return e.B;
        }
        return -1;
    };
    auto stripOf = [&](const std::vector<G_Event>& frame) {
        for (const G_Event& e : frame) {
            if (e.EventType == 2 && e.EventValue == 5 && e.X == 44) return e.B;
        }
        return -1;
    };
    auto frame = t.h.FrameEvents();
    EXPECT_EQ(colourOf(frame, 0), 123);
    EXPECT_EQ(colourOf(frame, 1), 122);
    EXPECT_EQ(stripOf(frame), 126);
    t.AnswerWrong();
    frame = t.h.FrameEvents();
    EXPECT_EQ(stripOf(frame), 126);  // the mark is on
    int marks = 0;
    for (const G_Event& e : frame)
        marks += e.EventType == 13;
    EXPECT_EQ(marks, 1);
}

TEST(MyGame17, GameDateReadsFieldByFieldAndSurvivesDamage) {
    // Each value names its own place: 1000 + 100 L + 10 k + c.
    std::vector<int32_t> all(24);
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 2; ++c)
                all[l + 3 * k + 12 * c] = 1000 + 100 * l + 10 * k + c;
    const std::string whole = LittleEndian(all);
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Whole;
        int ReadValues;  // values taken from the file, the rest 0
    };
    const Case cases[] = {
        {"exact", whole, true, 24},
        {"longer", whole + "trailing", true, 24},
        {"empty", "", false, 0},
        {"half a value", whole.substr(0, 2), false, 0},
        {"all x and some y", whole.substr(0, 4 * 15 + 3), false, 15},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / "GameDate.cfg", c.Bytes);
        MyGame17::KeyPlaces places;
        places.fill(77);
        EXPECT_EQ(MyGame17::ReadGameDate(dir / "GameDate.cfg", places), c.Whole) << c.Name;
        for (int i = 0; i < 24; ++i)
            ASSERT_EQ(places[i], i < c.ReadValues ? all[i] : 0) << c.Name << " " << i;
    }
    MyGame17::KeyPlaces places;
    places.fill(77);
    EXPECT_FALSE(MyGame17::ReadGameDate(dir / "missing.cfg", places));
    EXPECT_EQ(std::count(places.begin(), places.end(), 0), 24);

    // The game reads key k of layout KeyMax - 1 at every question.
    SceneHarness h(1);
    h.p.GameDir = dir.Path();
    test::WriteBytes(dir / "GameDate.cfg", whole);
    auto& g = h.Start<MyGame17>();
    h.StartQuestions();
    ASSERT_EQ(g.KeyMax(), 2);
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(std::make_pair(g.KeyX(k), g.KeyY(k)), std::make_pair(1100 + 10 * k, 1101 + 10 * k));
    std::vector<int32_t> moved = all;
    moved[1] = -5;
    test::WriteBytes(dir / "GameDate.cfg", LittleEndian(moved));
    ClearEventTable(h.p);
    g.RubricInit();
    EXPECT_EQ(g.KeyX(0), -5);

    // Places far outside any picture are kept to 16 bits, so key arithmetic cannot overflow.
    std::vector<int32_t> wild(24, 0);
    wild[0] = INT32_MAX, wild[12] = INT32_MIN;
    test::WriteBytes(dir / "GameDate.cfg", LittleEndian(wild));
    MyGame17::ReadGameDate(dir / "GameDate.cfg", places);
    EXPECT_EQ(places[0], 32767);
    EXPECT_EQ(places[12], -32768);
}

TEST(MyGame17, ADamagedPackStillPlaysAndEveryQuestionBooksOnce) {
    // No pack at all: no pictures, no sounds, every key at (0, 0), one on top of the other.
    SceneHarness h(0);
    test::TempFolder empty;
    h.p.GameDir = empty.Path();
    auto& g = h.Start<MyGame17>();
    h.StartQuestions();
    for (int q = 0; q < 4; ++q) {
        while (!h.p.InputOpen)
            h.Frame();
        const int before = h.p.PlayState.ResultCount;
        // The first key under the mouse takes each click: key 0.
        for (int c = 0; c < 8 && h.p.InputOpen; ++c)
            h.Click(50, 50);
        EXPECT_FALSE(h.p.InputOpen);
        const bool allZero = std::all_of(g.Sequence().begin(), g.Sequence().begin() + g.SeqMax() + 1,
                                         [](int k) { return k == 0; });
        h.Frames(42);
        EXPECT_EQ(h.p.PlayState.ResultCount, before + 1);
        EXPECT_EQ(h.p.PlayState.Results[before], allZero ? 1 : -1);
    }
    // Zoom events that name no key in play, or carry no number, change nothing.
    ClearEventTable(h.p);
    AddEvent(h.p, 51, 4, "150", 0);
    AddEvent(h.p, 51, -1, "150", 0);
    AddEvent(h.p, 51, 0, "large", 0);
    AddEvent(h.p, 51, 1, "100000", 0);
    h.Frame();
    EXPECT_EQ(g.KeyZoom()[0], 100);
    EXPECT_EQ(g.KeyZoom()[1], 400);
}

// The pack as LoadGamePack unpacks it, in both editions: every picture at the size the game draws
// it, the keys' places inside the room the layout has, and nineteen clean notes of one scale.
TEST(MyGame17, PacksOfBothEditionsHoldEveryPictureAndNineteenNotesOfOneScale) {
    const std::pair<const char*, int> editions[] = {{TESSALY_GAME_DIR, 1}, {TESSALY_GAME_ZH_DIR, 0}};
    for (auto [folder, editionFlag] : editions) {
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game17.zip", dir / "pic/game17.zip");
        Program p;
        p.EditionFlag = editionFlag;
        p.PicturePath = dir / "pic/";
        p.SceneId = 17;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u) << folder;
        EXPECT_FALSE(p.GameText[1].empty());
        EXPECT_EQ(std::make_pair(p.Surfaces[4].Width(), p.Surfaces[4].Height()), std::make_pair(720, 540));
        const std::string pack = p.GameDir;
        std::vector<std::pair<std::string, std::pair<int, int>>> sizes = {{"note.bmp", {60, 72}},
                                                                          {"txt0.bmp", {632, 48}},
                                                                          {"txt1.bmp", {632, 48}},
                                                                          {"txt2.bmp", {632, 48}},
                                                                          {"txt3.bmp", {632, 48}}};
        for (int n = 0; n < 19; ++n)
            sizes.push_back({std::to_string(n) + ".bmp", {100, 100}});
        for (const auto& [name, size] : sizes) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(pack + name)) << folder << " " << name;
            EXPECT_EQ(std::make_pair(s.Width(), s.Height()), size) << name;
        }
        for (int n = 0; n < 19; ++n) {
            // A key: its rounded corners are the key colour, its middle is drawn.
            CGDISurface s;
            ASSERT_TRUE(s.Read(pack + std::to_string(n) + ".bmp"));
            EXPECT_EQ(s.Row(0)[0], kDefaultKeyColour) << n;
            EXPECT_EQ(s.Row(99)[99], kDefaultKeyColour) << n;
            EXPECT_NE(s.Row(50)[50], kDefaultKeyColour) << n;
        }

        // The layouts: in the row between the strip (to y 148) and the notes (from y 380), on the
        // screen, and apart enough that two keys swollen to 150 % do not touch.
        MyGame17::KeyPlaces places{};
        ASSERT_TRUE(MyGame17::ReadGameDate(pack + "GameDate.cfg", places));
        EXPECT_EQ(test::ReadBytes(pack + "GameDate.cfg").size(), 96u);
        for (int layout = 0; layout < 3; ++layout) {
            for (int k = 0; k <= layout + 1; ++k) {
                const int x = places[MyGame17::KeyPosIndex(layout, k, 0)];
                const int y = places[MyGame17::KeyPosIndex(layout, k, 1)];
                EXPECT_GE(x - 25, 0);
                EXPECT_LE(x + 125, 720);
                EXPECT_GE(y - 25, 148 + 8);
                EXPECT_LE(y + 125, 380 - 8);
                for (int j = 0; j < k; ++j) {
                    const int xj = places[MyGame17::KeyPosIndex(layout, j, 0)];
                    const int yj = places[MyGame17::KeyPosIndex(layout, j, 1)];
                    EXPECT_TRUE(std::abs(x - xj) >= 150 || std::abs(y - yj) >= 150) << layout << " " << k;
                }
            }
        }

        // The notes: short, never clipping, as loud as each other to the ear, and each clearly its own
        // pitch, rising along the C major pentatonic scale (pitch classes C D E G A), two or three
        // semitones at a step.
        int lastMidi = 0;
        double softest = 0, loudest = -200;
        for (int n = 0; n < 19; ++n) {
            const std::string name = std::to_string(n) + ".ogg";
            const mkcontent::Decoded d = mkcontent::DecodeOgg(test::ReadBytes(pack + name));
            ASSERT_EQ(d.Rate, 44100) << name;
            ASSERT_EQ(d.Channels, 1) << name;
            float peak = 0;
            for (float v : d.Samples)
                peak = std::max(peak, std::abs(v));
            EXPECT_LT(peak, 0.9f) << name;
            EXPECT_GT(peak, 0.2f) << name;
            EXPECT_LT(d.Samples.size(), size_t(44100)) << name;  // done before the next note
            const double heard = mkcontent::HeardLevel(d.Samples);
            softest = std::min(softest, heard), loudest = std::max(loudest, heard);
            // Power at each semitone from G2 to C8 over the first 0.2 s.
            const size_t count = std::min(d.Samples.size(), size_t(8820));
            auto power = [&](int midi) {
                const double f = 440 * std::pow(2.0, (midi - 69) / 12.0);
                const double w = 2 * std::numbers::pi * f / 44100;
                double re = 0, im = 0;
                for (size_t i = 0; i < count; ++i) {
                    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / count);
                    re += d.Samples[i] * hann * std::cos(w * i);
                    im -= d.Samples[i] * hann * std::sin(w * i);
                }
                return re * re + im * im;
            };
            int best = 0;
            double bestPower = 0, second = 0;
            for (int midi = 43; midi <= 108; ++midi) {
                const double pw = power(midi);
                if (pw > bestPower) {
                    second = bestPower, bestPower = pw, best = midi;
                } else {
                    second = std::max(second, pw);
                }
            }
            EXPECT_GT(bestPower, 4 * second) << name;
            EXPECT_TRUE(std::set<int>({0, 2, 4, 7, 9}).count(best % 12)) << name << " " << best;
            if (n > 0) {
                EXPECT_GE(best - lastMidi, 2) << name;
                EXPECT_LE(best - lastMidi, 3) << name;
            }
            lastMidi = best;
        }
        EXPECT_LT(loudest - softest, 3.0) << softest << " .. " << loudest;
        EXPECT_GT(softest, -22.0);
    }
}

TEST(MyGame17, BotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000170000", 10, 17, {.ClickDelay = 1, .Window = 320});
}

TEST(MyGame17, BotPlaysTheChineseEditionAtLevelOneWithShuffledKeys) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000170000", 15, 3, {.ClickDelay = 1, .Window = 320});
}

}  // namespace
}  // namespace tessaly
