// The packs of the arithmetic games (6 and 8) in both built program folders, read as the game reads
// them: every file at the size the game draws it, the name in str.cfg, and a board and strip laid
// out for where the game writes its questions and choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mkcontent/Text.h"
#include "mkcontent/Zip.h"
#include "platform/CodePage.h"
#include "platform/Picture.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

struct EditionDir {
    const char* dir;
    CodePage cp;
    int nameColumn;  // in content/text/games.tsv
};
const EditionDir kEditions[] = {{TESSALY_GAME_DIR, CodePage::Cp1252, 3},
                                {TESSALY_GAME_ZH_DIR, CodePage::Cp936, 4}};

std::string GameName(int game, int column) {
    auto rows = ReadTable(TESSALY_SOURCE_DIR "/content/text/games.tsv");
    if (rows) {
        for (const auto& r : *rows) {
            if (r.size() > static_cast<size_t>(column) && r[0] == std::to_string(game)) return r[column];
        }
    }
    return {};
}

// The pack's pictures, decoded by the game's own loader.
struct Pack {
    std::map<std::string, std::string> entries;
    std::map<std::string, Picture> pictures;
};

Pack Open(const EditionDir& ed, int game) {
    Pack pack;
    const std::string zip = (fs::path(ed.dir) / "pic" / ("game" + std::to_string(game) + ".zip")).string();
    ZipReadResult r = ReadZip(zip);
    EXPECT_EQ(r.Error, 0) << zip;
    pack.entries = r.Entries;
    const fs::path tmp = fs::temp_directory_path() / ("tessaly-arith-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const auto& [name, bytes] : r.Entries) {
        if (name.ends_with(".bmp")) {
            std::ofstream(tmp / name, std::ios::binary) << bytes;
            if (auto pic = LoadPicture((tmp / name).string())) pack.pictures[name] = *pic;
        }
    }
    fs::remove_all(tmp);
    return pack;
}

int Luma(uint32_t p) {
    return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
}

TEST(ArithmeticPacks, EveryFileAtItsSizeAndTheNameInStrCfg) {
    for (const EditionDir& ed : kEditions) {
        for (int game : {6, 8}) {
            SCOPED_TRACE(std::string(ed.dir) + " game " + std::to_string(game));
            Pack pack = Open(ed, game);
            ASSERT_EQ(pack.entries.size(), 5u);
            for (const char* name : {"str.cfg", "Explain.bmp", "bot0.bmp", "bot1.bmp", "graw.bmp"})
                ASSERT_TRUE(pack.entries.count(name)) << name;
            ASSERT_EQ(pack.pictures.size(), 4u);  // every picture decodes

            const Picture& explain = pack.pictures["Explain.bmp"];
            EXPECT_EQ(explain.Width, 720);
            EXPECT_EQ(explain.Height, 540);
            // The game blends the board through its mask with the board's row length, so both are
            // one size, at least the 636 x 444 it composes.
            const Picture& board = pack.pictures["bot0.bmp"];
            const Picture& mask = pack.pictures["bot1.bmp"];
            EXPECT_GE(board.Width, 636);
            EXPECT_GE(board.Height, 444);
            EXPECT_EQ(mask.Width, board.Width);
            EXPECT_EQ(mask.Height, board.Height);
            const Picture& strip = pack.pictures["graw.bmp"];
            EXPECT_EQ(strip.Width, 328);
            EXPECT_EQ(strip.Height, 3 * 80);

            // Line 1 the index of the last text; text 1 (line 3, behind its label) the game's name.
            const std::string text = ToUtf8(pack.entries["str.cfg"], ed.cp);
            EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);
            const std::string name = GameName(game, ed.nameColumn);
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(text, "1\r\n00\r\n01" + name + "\r\n");
        }
    }
}

TEST(ArithmeticPacks, QuestionsAndChoicesSitOnTheBoardAndTheStripLeavesThemReadable) {
    // Screen boxes of the ink the game draws (the board lands at (86, 62), the strip at (125, 246)):
    // the five question lines, and the four choice hit boxes.
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> text;
    const int lineX[5] = {128, 156, 180, 156, 128};
    for (int k = 0; k < 5; ++k)
        text.push_back({lineX[k], 120 + 66 * k + 17, lineX[k] + 264, 120 + 66 * k + 50});
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r)
            text.push_back({525 + 96 * c, 208 + 89 * r, 592 + 96 * c, 276 + 89 * r});
    }
    Pack pack = Open(kEditions[0], 6);
    const Picture& board = pack.pictures["bot0.bmp"];
    const Picture& mask = pack.pictures["bot1.bmp"];
    ASSERT_GE(board.Width, 636);
    ASSERT_GE(mask.Height, 444);
    for (const Box& b : text) {
        long luma = 0, count = 0;
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                const size_t i = static_cast<size_t>(y - 62) * board.Width + (x - 86);
                ASSERT_EQ(mask.Pixels[i] & 0xFF, 255u) << "board not opaque under text at " << x << "," << y;
                luma += Luma(board.Pixels[i]);
                ++count;
            }
        }
        // The game writes in light yellows: the board under them is dark.
        EXPECT_LT(luma / count, 90) << "box at " << b.left << "," << b.top;
    }

    // The strip lies over the current question (text from x 180, ink rows 269..301 on screen, the
    // longest ending at x 444): it must keep 8 pixels clear of that ink in every frame, up to its own
    // right edge (so no frame line stands beside the longest question), must stay mostly
    // transparent, and must animate.
    const Picture& strip = pack.pictures["graw.bmp"];
    ASSERT_EQ(strip.Width, 328);
    ASSERT_EQ(strip.Height, 240);
    auto keyed = [&](int x, int y) {
        return (strip.Pixels[static_cast<size_t>(y) * 328 + x] & 0xFFFFFFu) == 0xFF00FFu;
    };
    for (int f = 0; f < 3; ++f) {
        int clear = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 328; ++x) {
                clear += keyed(x, f * 80 + y);
                if (x >= 180 - 125 - 8 && y >= 269 - 246 - 8 && y <= 301 - 246 + 8) {
                    ASSERT_TRUE(keyed(x, f * 80 + y))
                        << "frame " << f << " comes near the question at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(clear, 328 * 80 * 3 / 4) << "frame " << f;
    }
    EXPECT_NE(std::vector<uint32_t>(strip.Pixels.begin(), strip.Pixels.begin() + 328 * 80),
              std::vector<uint32_t>(strip.Pixels.begin() + 328 * 80, strip.Pixels.begin() + 328 * 160));
}

}  // namespace
}  // namespace tessaly::mkcontent
