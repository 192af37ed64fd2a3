// The generated program folders of both editions, as the game will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "config/Stages.h"
#include "core/ShellState.h"
#include "mkcontent/Synth.h"
#include "mkcontent/Zip.h"
#include "platform/CodePage.h"
#include "platform/Cursor.h"
#include "platform/Picture.h"
#include "play/GamePackFiles.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

// Ties a generated program folder to the code page its texts are stored in and to its edition
// flag. The flag is kept as text because it is compared with the first line of mylng.cfg, and the
// pack test also turns it into an int, so it must stay a plain number.
struct EditionDir {
    const char* dir;
    CodePage cp;
    const char* flag;
};
const EditionDir kEditions[] = {{TESSALY_GAME_DIR, CodePage::Cp1252, "1"},
                                {TESSALY_GAME_ZH_DIR, CodePage::Cp936, "0"}};

// Binary mode keeps CR LF pairs and zip or sound bytes as they are on disk. A file that cannot be
// opened yields an empty string, so a missing file shows up as a failed check in the caller and
// not here.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Splits at CR LF; false when a line ends in a bare LF or CR.
bool SplitCrLf(const std::string& text, std::vector<std::string>& lines) {
    // The last line needs its CR LF too: "a\r\nb\r\n" gives "a" and "b", while "a\r\nb" returns
    // false with "a" already appended. Empty text returns true and adds nothing, which is why
    // callers also check the line count.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return false;
        std::string line = text.substr(start, end - start);
        // The search stops at the first full CR LF pair, so a stray character ends up inside the
        // line: "a\nb\r\n" is found as the one line "a\nb" and rejected here.
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) return false;
        lines.push_back(line);
        start = end + 2;
    }
    return true;
}

// Reads sections into nested maps. Names and values are not trimmed, a repeated key keeps its last
// value, keys ahead of the first section go under the empty name, and lines without '=' are
// skipped.
std::map<std::string, std::map<std::string, std::string>> ParseIni(const std::string& utf8) {
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::istringstream in(utf8);
    std::string line, section;
    while (std::getline(in, line)) {
        // getline cuts at LF and leaves the CR, which would hide the closing bracket of a section
        // and cling to the end of each value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (auto eq = line.find('='); eq != std::string::npos) {
            // The split is at the first '=', so a value may contain more of them: "A=b=c" stores
            // "b=c" under "A".
            ini[section][line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return ini;
}

// A loop has no seam when the step from the last frame back to the first is no larger than the
// steps inside the piece, and neither end is silent (a gap when it loops).
void ExpectSeamless(const Decoded& d) {
    // A failed ASSERT leaves this helper but not the test that called it. Two channels are
    // required because the indexing below takes samples in interleaved pairs.
    ASSERT_EQ(d.Channels, 2);
    const size_t frames = d.Samples.size() / 2;
    // At 44100 Hz this is a tenth of a second, enough for the two 2205-frame windows at the ends
    // to stay inside the piece without overlapping.
    ASSERT_GT(frames, 4410u);
    // The inner steps are measured on the first channel; the seams of both channels are then held
    // against them.
    std::vector<float> steps;
    for (size_t i = 1; i < frames; ++i)
        steps.push_back(std::abs(d.Samples[2 * i] - d.Samples[2 * i - 2]));
    // Takes the 99.9th percentile instead of the maximum, so a few sharp attacks in the music
    // cannot excuse an audible seam. Thirty seconds give 1,322,999 steps, and the element at index
    // 1,321,676 is used, with 1,322 places after it. nth_element settles just that position, which
    // is cheaper than a full sort.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const float typical = steps[steps.size() * 999 / 1000];
    for (int c = 0; c < 2; ++c) {
        EXPECT_LE(std::abs(d.Samples[c] - d.Samples[2 * (frames - 1) + c]), typical) << "channel " << c;
    }
    // The peaks of the first and last 50 ms, on the first channel. Without them a piece that fades
    // to silence at both ends would pass the step check easily.
    float head = 0, tail = 0;
    for (size_t i = 0; i < 2205; ++i) {
        head = std::max(head, std::abs(d.Samples[2 * i]));
        tail = std::max(tail, std::abs(d.Samples[2 * (frames - 1 - i)]));
    }
    EXPECT_GT(head, 0.01f);
    EXPECT_GT(tail, 0.01f);
}

// Reads mylng.cfg as one flag line followed by the entries, so entry i stands on line i + 1 of the
// file. The fixed indexes below depend on that order.
TEST(ProgramFolder, TextTableHasTheFlagAndEveryEntryInTheCodePage) {
    for (const EditionDir& ed : kEditions) {
        SCOPED_TRACE(ed.dir);
        std::vector<std::string> lines;
        ASSERT_TRUE(SplitCrLf(Slurp(fs::path(ed.dir) / "sounds/mylng.cfg"), lines));
        ASSERT_EQ(lines.size(), 1u + kLangTextEntries);
        EXPECT_EQ(lines[0], ed.flag);
        std::vector<std::string> entries;
        for (size_t i = 1; i < lines.size(); ++i) {
            // The first two characters of a line are a label and are dropped. The length check
            // keeps substr from throwing; a line of exactly two characters is a valid empty entry.
            ASSERT_GE(lines[i].size(), 2u);
            entries.push_back(ToUtf8(lines[i].substr(2), ed.cp));
            // These three bytes are U+FFFD in UTF-8, the replacement character that marks bytes
            // with no meaning in the code page.
            EXPECT_EQ(entries.back().find("\xEF\xBF\xBD"), std::string::npos)
                << "entry " << i - 1 << " does not decode";
        }
        EXPECT_EQ(entries[14], "file://@1avatars/index.html?avatar=@2&name=");
        EXPECT_EQ(entries[19], "avatars/online.txt");
        EXPECT_EQ(entries[107], "https://tessaly.example.org/");
        EXPECT_NE(entries[112].find("(*.save)|*.save"), std::string::npos);
        EXPECT_NE(entries[129].find("@@"), std::string::npos);
        // Every entry a part of the program uses has a real text, distinct from the reserved ones.
        const std::string reserved = entries[0];
        // Entry 0 serves as the sample of a reserved text, so a used entry that still equals it
        // was never given its own wording.
        for (int i : {1,  6,  7,  8,  9,  11,  12,  13,  15,  16,  21,  24,  55,  56,
                      57, 58, 66, 67, 74, 100, 101, 102, 103, 104, 105, 106, 128, 129}) {
            EXPECT_FALSE(entries[i].empty()) << i;
            EXPECT_NE(entries[i], reserved) << i;
        }
        for (int i : {7, 12, 16, 21, 74})
            EXPECT_NE(entries[i].find("[BR]"), std::string::npos) << i;
        // The keyboard block: a text for each kind of game and the shared keys.
        for (int i = kInterfaceTexts; i < kLangTextEntries; ++i) {
            EXPECT_FALSE(entries[i].empty()) << i;
            EXPECT_NE(entries[i], reserved) << i;
        }
    }
}

// The line ends are checked on the raw bytes, since ParseIni accepts a bare LF as well; the values
// are compared after decoding to UTF-8.
TEST(ProgramFolder, MainIniNamesAndSortsTheGames) {
    for (const EditionDir& ed : kEditions) {
        SCOPED_TRACE(ed.dir);
        std::vector<std::string> lines;
        const std::string raw = Slurp(fs::path(ed.dir) / "main.ini");
        ASSERT_TRUE(SplitCrLf(raw, lines));
        auto ini = ParseIni(ToUtf8(raw, ed.cp));
        // operator[] creates a missing section or key as empty, so an absent setting fails its
        // comparison instead of crashing. The reference stays valid when further sections are
        // added, because map nodes do not move.
        auto& main = ini["MainSetting"];
        EXPECT_EQ(main["PictureDir"], "\\pic\\");
        EXPECT_EQ(main["ResDir"], "\\stages\\");
        EXPECT_EQ(main["Ver"], "1.0.0");
        EXPECT_FALSE(main["ArchivePassword"].empty());
        EXPECT_EQ(main["VersionCheckUrl"], "https://tessaly.example.org/version.txt");
        EXPECT_EQ(main["CompanionPath1"], "companions\\scores");
        EXPECT_EQ(main["CompanionPath2"], "companions\\timer");
        EXPECT_EQ(main["CompanionPath3"], "companions\\notes");
        auto& games = ini["GameTypeName"];
        int perCategory[5] = {};
        std::set<std::string> names;
        // The games whose "I" entry must be "0"; the rest of 0 to 20 must have "1". A game that
        // changes kind has to be moved in this set as well as in main.ini.
        const std::set<int> drawTiles{0, 1, 3, 4, 5, 9, 14};
        for (int i = 0; i <= 20; ++i) {
            // Game 7, for example, has the keys A7N, A7C, A7P and A7I. Their presence is asserted
            // first, because stoi throws on the empty text a missing key would give.
            const std::string k = "A" + std::to_string(i);
            ASSERT_TRUE(games.count(k + "N") && games.count(k + "C") && games.count(k + "P") &&
                        games.count(k + "I"))
                << k;
            names.insert(games[k + "N"]);
            EXPECT_FALSE(games[k + "P"].empty());
            int c = std::stoi(games[k + "C"]);
            // The range is asserted before the value is used as an index into the five counters.
            ASSERT_GE(c, 0);
            ASSERT_LE(c, 4);
            ++perCategory[c];
            EXPECT_EQ(games[k + "I"], drawTiles.count(i) ? "0" : "1") << k;
        }
        // The set drops duplicates, so 21 names for the games 0 to 20 means no two share one.
        EXPECT_EQ(names.size(), 21u);
        for (int n : perCategory) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 5);  // the title lists a category in five rows
        }
    }
}

// The file name is relative to the pic folder, and the size is that of the whole bitmap with its
// stacked bands or frames, so msgbut0.bmp is 4 * 36 = 144 high.
struct PictureSize {
    const char* file;
    int width, height;
};

// Every shared picture, at the size the program's drawing needs of it.
const PictureSize kSharedPictures[] = {
    {"plan.bmp", 720, 12},          // blended rect right = 18 steps x 40, bottom 12
    {"loadingalpha.bmp", 80, 32},   // sprites at x 0..640 and y 508 stay on the 720 x 540 screen
    {"num123.gif", 311, 933},       // three squares; 54 % of them must stay exact squares (168)
    {"time.bmp", 20, 2 * 11 * 28},  // digits 20 apart at y 16 in the 60-row header; two bands
    {"face.bmp", 24, 2 * 3 * 24},   // three 24 x 24 icons; two bands
    {"right.bmp", 200, 400},        // centred on the screen (free size); two bands
    {"error.bmp", 200, 400},
    {"bk.bmp", 331, 2 * 60},        // from x 389 to the right edge, the header band; two bands
    {"mus.bmp", 29, 30},            // two masks the size of the panel's hit areas (29 x 15)
    {"msgbox0.bmp", 460, 2 * 224},  // two bands
    {"msgbut0.bmp", 108, 4 * 36},   // four frames
    {"msgbut1.bmp", 108, 4 * 36},
    {"msgbut2.bmp", 108, 4 * 36},
    {"over0.bmp", 720, 540},  // the whole results picture
    {"over1.bmp", 720, 540},
    {"over2.bmp", 720, 540},
    {"bar.bmp", 132, 12},        // at (484, 192), under the digits
    {"grade.bmp", 50, 10 * 50},  // digits 50 apart; ten stacked
    {"appr0.bmp", 160, 160},     // lands at (320, 190), left of the bar
    {"appr1.bmp", 160, 160},
    {"appr2.bmp", 160, 160},
    {"appr3.bmp", 160, 160},
    {"appr4.bmp", 160, 160},
    {"appr5.bmp", 160, 160},
};

TEST(ProgramFolder, SharedPicturesHaveTheSizesTheProgramDrawsThemAt) {
    for (const EditionDir& ed : kEditions) {
        for (const PictureSize& p : kSharedPictures) {
            auto pic = LoadPicture((fs::path(ed.dir) / "pic" / p.file).string());
            ASSERT_TRUE(pic) << ed.dir << " " << p.file;
            EXPECT_EQ(pic->Width, p.width) << p.file;
            EXPECT_EQ(pic->Height, p.height) << p.file;
        }
        auto strip = LoadPicture((fs::path(ed.dir) / "pic/num123.gif").string());
        ASSERT_TRUE(strip);
        // Width and height are rounded separately, so a strip of three squares can lose its
        // proportion when scaled. 311 gives 167.94, so 168, and 933 gives 503.82, so 504 = 3 *
        // 168. A width of 310 would fail: 167 against 502, where 501 is needed.
        const int small = static_cast<int>(std::nearbyint(strip->Width * 0.54));
        EXPECT_EQ(strip->Height, 3 * strip->Width);
        EXPECT_EQ(static_cast<int>(std::nearbyint(strip->Height * 0.54)), 3 * small);
        // Keyed stamps: the corners are the key colour, the middle is not.
        auto stamp = LoadPicture((fs::path(ed.dir) / "pic/appr3.bmp").string());
        ASSERT_TRUE(stamp);
        // The top byte is masked off so that the colour alone is compared.
        EXPECT_EQ(stamp->Pixels[0] & 0xFFFFFFu, 0xFF00FFu);
        // Index 80 * 160 + 80 is the centre of a 160 x 160 stamp, so it has to change if the
        // stamp's size does.
        EXPECT_NE(stamp->Pixels[80 * 160 + 80] & 0xFFFFFFu, 0xFF00FFu);
    }
}

// The frames are stacked in the order picture, mask, picture, mask: 0 and 1 belong to one state of
// the button, 2 and 3 to the other.
TEST(ProgramFolder, MessageButtonsAreFourFramesOfOnePictureAndMask) {
    auto pic = LoadPicture((fs::path(TESSALY_GAME_DIR) / "pic/msgbut1.bmp").string());
    ASSERT_TRUE(pic);
    const int w = pic->Width, h = pic->Height / 4;
    // Frames are h rows apart. With w = 108 and h = 36, px(3, 54, 18) reads pixel (3 * 36 + 18) *
    // 108 + 54 = 13662.
    auto px = [&](int frame, int x, int y) { return pic->Pixels[(frame * h + y) * w + x] & 0xFFFFFFu; };
    // The masks are grey and opaque in the middle, clear in the corner.
    for (int f : {1, 3}) {
        EXPECT_EQ(px(f, w / 2, h / 2), 0xFFFFFFu);
        EXPECT_EQ(px(f, 0, 0), 0u);
        // Near the left edge a mask may hold a middle value, so the test asks for equal blue and
        // green and not for a fixed shade.
        uint32_t edge = px(f, 3, h / 2);
        EXPECT_EQ(edge & 0xFF, (edge >> 8) & 0xFF);
    }
    EXPECT_NE(px(0, w / 2 - 20, h / 2), px(2, w / 2 - 20, h / 2));  // the highlight differs
}

// Works on the undecoded bytes, since digits are the same in both code pages. A missing or
// non-numeric setting makes stoi throw, which fails the running test.
int Setting(const std::string& ini, const std::string& key) {
    auto parsed = ParseIni(ini);
    return std::stoi(parsed["MainSetting"][key]);
}

TEST(ProgramFolder, StagePacksAreCompleteAndSomeNeedThePassword) {
    for (const EditionDir& ed : kEditions) {
        SCOPED_TRACE(ed.dir);
        const fs::path stages = fs::path(ed.dir) / "stages";
        // The password is copied out because the parsed map is a temporary that ends with this
        // statement.
        const std::string password =
            ParseIni(ToUtf8(Slurp(fs::path(ed.dir) / "main.ini"), ed.cp))["MainSetting"]["ArchivePassword"];
        std::vector<std::string> list;
        ASSERT_TRUE(SplitCrLf(Slurp(stages / "stages.cfg"), list));
        ASSERT_GE(list.size(), 6u);
        int encrypted = 0, wav = 0;
        for (const std::string& line : list) {
            // A line of stages.cfg is one digit followed by the pack's name, so "0abc" stands for
            // abc.zip; two characters are the least that can name a pack.
            ASSERT_GE(line.size(), 2u);
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(line[0])));
            const std::string name = line.substr(1);
            SCOPED_TRACE(name);
            const std::string zip = (stages / (name + ".zip")).string();
            // Tried without a password first, so that an encrypted pack is recognised by its error
            // and counted. Code 26 is libzip's ZIP_ER_NOPASSWD; another error fails the check even
            // if the second attempt succeeds.
            ZipReadResult open = ReadZip(zip);
            ZipReadResult pack = open;
            if (open.Error != 0) {
                EXPECT_EQ(open.Error, 26);  // needs a password
                pack = ReadZip(zip, password);
                ++encrypted;
            }
            ASSERT_EQ(pack.Error, 0);
            // LoadPicture takes a path, so the entries are written to disk first. The process id
            // keeps test runs going on at the same time out of one another's folder.
            const fs::path tmp = fs::temp_directory_path() / ("tessaly-stage-" + std::to_string(::getpid()));
            fs::create_directories(tmp);
            for (const auto& [entry, bytes] : pack.Entries)
                std::ofstream(tmp / entry, std::ios::binary) << bytes;
            const std::string& ini = pack.Entries["settings.ini"];
            const int column = Setting(ini, "Column"), rank = Setting(ini, "Rank");
            const int w = Setting(ini, "Width"), h = Setting(ini, "Height");
            // Column is the index of the last tile, not a count: 11 means twelve tiles.
            EXPECT_GE(column, 11);  // the games draw tiles 0..Column and need twelve distinct ones
            EXPECT_EQ(rank, 0);
            EXPECT_GE(w, 48);
            EXPECT_LE(w, 64);
            EXPECT_EQ(w, h);
            auto sheet = LoadPicture((tmp / "main.bmp").string());
            auto alpha = LoadPicture((tmp / "alpha.gif").string());
            auto mb1 = LoadPicture((tmp / "mb1.gif").string());
            auto mb2 = LoadPicture((tmp / "mb2.gif").string());
            auto back = LoadPicture((tmp / "gameback.jpg").string());
            ASSERT_TRUE(sheet && alpha && mb1 && mb2 && back);
            // With Rank 0 the sheet is one tile wide and column + 1 tiles high, so twelve tiles of
            // 48 pixels make 48 x 576.
            EXPECT_EQ(sheet->Width, w * (rank + 1));
            EXPECT_EQ(sheet->Height, h * (column + 1));
            EXPECT_EQ(alpha->Width, sheet->Width);
            EXPECT_EQ(alpha->Height, sheet->Height);
            EXPECT_EQ(mb1->Width, w);
            EXPECT_EQ(mb1->Height, h);
            EXPECT_EQ(mb2->Width, w);
            EXPECT_EQ(mb2->Height, h);
            EXPECT_EQ(back->Width, 720);
            EXPECT_EQ(back->Height, 540);
            // Tiles are told apart by their outline alone: every two masks differ in a good part.
            auto opaque = [&](int t, int x, int y) {
                // Tile t starts t * h rows down, and w can serve as the row length just because
                // the sheet is one tile wide. The low byte is read as the opacity and cut at the
                // middle.
                return (alpha->Pixels[(t * h + y) * w + x] & 0xFF) > 127;
            };
            for (int a = 0; a <= column; ++a) {
                int area = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x)
                        area += opaque(a, x, y);
                }
                // For 48 x 48 tiles the limits are 2304 / 8 = 288 opaque pixels, and below 2304 /
                // 40 = 57 differing ones; both must be exceeded.
                EXPECT_GT(area, w * h / 8) << "tile " << a << " is nearly empty";
                // Stopping below a compares each pair once and never a tile with itself: 66 pairs
                // for twelve tiles.
                for (int b = 0; b < a; ++b) {
                    int differ = 0;
                    for (int y = 0; y < h; ++y) {
                        for (int x = 0; x < w; ++x)
                            differ += opaque(a, x, y) != opaque(b, x, y);
                    }
                    EXPECT_GT(differ, w * h / 40) << "tiles " << a << " and " << b << " share a shape";
                }
            }
            double seconds = 0;
            if (pack.Entries.count("back.ogg")) {
                Decoded d = DecodeOgg(pack.Entries["back.ogg"]);
                EXPECT_EQ(d.Rate, 44100);
                // The lower bounds of 1 prevent a division by zero when decoding gave no channels
                // or rate, so the checks can report the failure.
                seconds = double(d.Samples.size()) / std::max(1, d.Channels) / std::max(1, d.Rate);
                ExpectSeamless(d);
            } else {
                ASSERT_TRUE(pack.Entries.count("back.wav"));
                ++wav;
                const std::string& wave = pack.Entries["back.wav"];
                // 44 bytes is the size of a plain WAV header, so more means there is sound data,
                // and the subtraction below cannot wrap around.
                ASSERT_GT(wave.size(), 44u);
                EXPECT_EQ(wave.substr(0, 4), "RIFF");
                // One second takes 88,200 bytes, so the required thirty seconds need 2,646,000
                // bytes after the header.
                seconds = double(wave.size() - 44) / (2 * 44100);  // mono, 16-bit
            }
            EXPECT_GE(seconds, 30.0);
            // The next pack uses the same folder. Files left behind could pass for ones that pack
            // lacks.
            fs::remove_all(tmp);
        }
        // At least one encrypted pack and one with WAV music must exist, otherwise those two
        // branches above would go untested.
        EXPECT_GE(encrypted, 1);
        EXPECT_GE(wav, 1);
    }
}

// Slides a 50 ms window over the sound with a running sum, adding the newest frame's energy and
// taking off the one 2205 frames back, so the work grows with the length and not with the window.
// The result is the level of the loudest window in dB of full scale. Channels must not be 0.
double LoudestWindowDb(const Decoded& d) {
    const size_t win = 44100 / 20, frames = d.Samples.size() / d.Channels;
    double acc = 0, best = 0;
    for (size_t i = 0; i < frames; ++i) {
        double e = 0;
        for (int c = 0; c < d.Channels; ++c)
            e += d.Samples[i * d.Channels + c] * d.Samples[i * d.Channels + c];
        // Averaging over the channels makes a mono sound and the same sound in stereo read alike.
        acc += e / d.Channels;
        if (i >= win) {
            double old = 0;
            for (int c = 0; c < d.Channels; ++c)
                old += d.Samples[(i - win) * d.Channels + c] * d.Samples[(i - win) * d.Channels + c];
            acc -= old / d.Channels;
        }
        // Until the window is full the sum is still divided by its whole length, so a short click
        // at the start is not overrated.
        best = std::max(best, acc / win);
    }
    // The floor keeps log10 away from zero: silence gives -120 dB, while a steady full-scale sine,
    // with a mean square of 0.5, gives about -3 dB.
    return 10 * std::log10(std::max(best, 1e-12));
}

// Takes the largest magnitude over both signs and all channels; no samples give 0.
float Peak(const Decoded& d) {
    float p = 0;
    for (float s : d.Samples)
        p = std::max(p, std::abs(s));
    return p;
}

// The game unpacks only the files a pack should hold: every pack holds exactly those.
TEST(ProgramFolder, EveryPackHoldsTheFilesTheGameUnpacks) {
    for (const EditionDir& ed : kEditions) {
        SCOPED_TRACE(ed.dir);
        const int flag = std::stoi(ed.flag);
        const std::string password =
            ParseIni(ToUtf8(Slurp(fs::path(ed.dir) / "main.ini"), ed.cp))["MainSetting"]["ArchivePassword"];
        // Game packs are numbered 0 to 20, with 99 apart from the run.
        std::vector<int> games(21);
        std::iota(games.begin(), games.end(), 0);
        games.push_back(99);
        for (int game : games) {
            SCOPED_TRACE(game);
            const ZipReadResult pack = ReadZip((fs::path(ed.dir) / "pic" / ("game" + std::to_string(game) + ".zip")).string());
            ASSERT_EQ(pack.Error, 0);
            std::set<std::string> held, wanted;
            for (const auto& [name, bytes] : pack.Entries) held.insert(name);
            for (const std::string& name : GamePackFiles(game, flag)) wanted.insert(name);
            // Comparing sets fails on an extra file as well as on a missing one, and the order
            // inside the zip does not matter.
            EXPECT_EQ(held, wanted) << "a pack's files are listed in src/play/GamePackFiles.cpp";
        }
        for (const auto& e : fs::directory_iterator(fs::path(ed.dir) / "stages")) {
            // stages.cfg lies in the same folder and is not an archive.
            if (e.path().extension() != ".zip") continue;
            ZipReadResult pack = ReadZip(e.path().string());
            if (pack.Error != 0) pack = ReadZip(e.path().string(), password);
            ASSERT_EQ(pack.Error, 0) << e.path();
            // Stage packs are checked in one direction: what they hold must be listed, but a
            // listed name may be absent, since a pack can carry back.wav in place of back.ogg.
            const std::vector<std::string>& files = StagePackFiles();
            for (const auto& [name, bytes] : pack.Entries)
                EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << e.path() << " " << name;
        }
    }
}

// Levels are measured in one edition; the byte comparison at the end carries the result over to
// the other.
TEST(ProgramFolder, SoundsAreShortCleanAndEquallyLoud) {
    const fs::path sounds = fs::path(TESSALY_GAME_DIR) / "sounds";
    std::vector<double> levels;
    for (int n = 0; n <= 18; ++n) {
        Decoded d = DecodeOgg(Slurp(sounds / (std::to_string(n) + ".ogg")));
        ASSERT_EQ(d.Rate, 44100) << n;
        ASSERT_GT(d.Samples.size(), 0u) << n;
        EXPECT_LT(Peak(d), 0.95f) << n;  // headroom: never clips
        EXPECT_LT(double(d.Samples.size()) / d.Channels / d.Rate, 2.0) << n;
        levels.push_back(LoudestWindowDb(d));
    }
    // The spread between the loudest and quietest of the 19 sounds is limited, not their absolute
    // level, so a sound that is changed has to match the others.
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*hi - *lo, 4.0) << "loudest " << *hi << " dB, quietest " << *lo << " dB";
    // Both editions carry the same sounds.
    for (int n = 0; n <= 18; ++n) {
        const std::string name = std::to_string(n) + ".ogg";
        EXPECT_EQ(Slurp(sounds / name), Slurp(fs::path(TESSALY_GAME_ZH_DIR) / "sounds" / name)) << name;
    }
}

TEST(ProgramFolder, TitleMusicLoopsWithoutASeam) {
    Decoded d = DecodeOgg(Slurp(fs::path(TESSALY_GAME_DIR) / "sounds/titback.ogg"));
    ASSERT_EQ(d.Rate, 44100);
    // Asserted before the frame count, which divides by two on the strength of it.
    ASSERT_EQ(d.Channels, 2);
    const size_t frames = d.Samples.size() / 2;
    EXPECT_GE(double(frames) / d.Rate, 30.0);
    EXPECT_LT(Peak(d), 0.95f);
    ExpectSeamless(d);
}

// Compares the loader's result with the raw header. In a .cur file the 6-byte header and the first
// 16-byte directory entry make up the 22 bytes required here.
TEST(ProgramFolder, CursorsLoadWithTheirHotspots) {
    for (int n = 0; n < 4; ++n) {
        const fs::path p = fs::path(TESSALY_GAME_DIR) / "cursors" / (std::to_string(n) + ".cur");
        const std::string bytes = Slurp(p);
        ASSERT_GE(bytes.size(), 22u) << n;
        // Little-endian, so the bytes 02 01 read as 258. The casts stop a byte above 0x7F from
        // being sign-extended and spoiling the sum.
        auto u16 = [&](int o) {
            return static_cast<uint8_t>(bytes[o]) | (static_cast<uint8_t>(bytes[o + 1]) << 8);
        };
        // The type field of the header: 2 marks a cursor, 1 an icon. The hotspot is stored at
        // offsets 10 and 12 of the directory entry that follows.
        EXPECT_EQ(u16(2), 2);
        auto pic = LoadCursorFile(p.string());
        ASSERT_TRUE(pic) << n;
        const int hx = u16(10), hy = u16(12);
        EXPECT_EQ(pic->HotX, hx);
        EXPECT_EQ(pic->HotY, hy);
        // Both bounds are asserted because the hotspot is used as a pixel index next.
        ASSERT_LT(hx, pic->Width);
        ASSERT_LT(hy, pic->Height);
        // The hotspot is on the drawn pointer (or, for the cross-hairs and the beam, at its middle).
        if (n < 2) {
            EXPECT_GT(pic->Pixels[hy * pic->Width + hx] >> 24, 0u) << n;
        } else {
            // For an even width this is the left one of the two middle columns: 15 in a cursor 32
            // wide.
            EXPECT_EQ(hx, pic->Width / 2 - 1);
        }
    }
}

}  // namespace
}  // namespace tessaly::mkcontent
