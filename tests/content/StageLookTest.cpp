// The generated stage packs as the game loads, composes and draws them: on every stage each tile's
// outline stands out from the background wherever a game puts the tile, and the background keeps
// its texture in 5-5-5 colour instead of falling into flat bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LangText.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "gfx/Text.h"
#include "platform/Audio.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Rec. 601 luma of a 5-5-5 pixel, 0..255.
double Luma(uint16_t c) {
    auto eight = [](int five) { return (five << 3) | (five >> 2); };
    return 0.299 * eight((c >> 10) & 31) + 0.587 * eight((c >> 5) & 31) + 0.114 * eight(c & 31);
}

// One program folder's stages, each loaded the way the loader does it.
struct LoadedStages : ::testing::Test {
    void Load(const std::string& folder, int stage) {
        setenv("XDG_RUNTIME_DIR", (temp / "run").c_str(), 1);
        fs::create_directories(temp / "run");
        p = std::make_unique<Program>();
        p->ProgramFolder = folder + "/";
        LoadLangText(*p);
        p->MainIni = classIniFile(p->ProgramFolder + "main.ini", p->Cp());
        p->PicturePath = p->ProgramFolder + "pic/";
        p->GameText = {"", "Find the Pair"};
        InitFonts(p->Fonts, p->EditionFlag);
        audio = MakeSilentAudioDevice();
        p->audio = audio.get();
        BuildStageTable(*p);
        const std::string id = std::to_string(stage);
        ASSERT_TRUE(p->StageTable[stage].Present) << id;
        for (int step = 0; step <= 8; ++step)
            LoadStagePart(*p, id, step);
        ASSERT_EQ(p->StageImages.Background.Width(), 721);
        ASSERT_FALSE(p->StageImages.Tiles.empty());
    }
    ~LoadedStages() override { unsetenv("XDG_RUNTIME_DIR"); }

    test::TempFolder temp;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Program> p;
};

constexpr const char* kFolders[] = {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR};
constexpr int kStages = 6;
// The play area: below the header's shadow, above the footer band.
constexpr int kPlayTop = 64, kPlayBottom = 508;

TEST_F(LoadedStages, EveryTileOutlineStandsOutFromItsBackground) {
    // Luma steps between a tile's outer edge and the background just around it.
    constexpr double kMinimum = 36;
    for (int k = 0; k < kStages * 2; ++k) {
        const int stage = 100 + k % kStages;
        SCOPED_TRACE(std::string(kFolders[k / kStages]) + " stage " + std::to_string(stage));
        Load(kFolders[k / kStages], stage);
        const CGDISurface& back = p->StageImages.Background;
        const auto& tiles = p->StageImages.Tiles;
        const auto& masks = p->StageImages.TileAlpha;
        for (size_t t = 0; t < tiles.size(); ++t) {
            SCOPED_TRACE("tile " + std::to_string(t));
            const CGDISurface& tile = tiles[t][0];
            const CGDISurface& mask = masks[t][0];
            const int w = tile.Width(), h = tile.Height();
            auto coverage = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= w || y >= h) return 0;
                return (mask.mGDIGetPixel(x, y) >> 5) & 31;
            };
            // The edge: the outermost opaque pixels; around it, clear pixels two steps out.
            std::vector<std::pair<int, int>> edge, around;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int c = coverage(x, y);
                    const int least = std::min(
                        {coverage(x - 1, y), coverage(x + 1, y), coverage(x, y - 1), coverage(x, y + 1)});
                    const int most2 = std::max(
                        {coverage(x - 2, y), coverage(x + 2, y), coverage(x, y - 2), coverage(x, y + 2)});
                    if (c >= 28 && least < 28) edge.push_back({x, y});
                    if (c == 0 && most2 >= 28) around.push_back({x, y});
                }
            }
            ASSERT_GT(edge.size(), 20u);
            ASSERT_GT(around.size(), 20u);
            // Every place a game may put it, on a grid over the play area.
            for (int y0 = kPlayTop; y0 + h <= kPlayBottom; y0 += 37) {
                for (int x0 = 0; x0 + w <= 720; x0 += 53) {
                    CGDISurface drawn;
                    drawn.Create(w, h);
                    drawn.FastBltClip(back, -x0, -y0, 0, 0, back.Height(), back.Width());
                    drawn.EffectBltClipAlpha(tile, 0, 0, 0, 0, h, w, mask, 32);
                    double inside = 0, outside = 0;
                    for (auto [x, y] : edge)
                        inside += Luma(drawn.mGDIGetPixel(x, y));
                    for (auto [x, y] : around)
                        outside += Luma(drawn.mGDIGetPixel(x, y));
                    inside /= edge.size();
                    outside /= around.size();
                    ASSERT_GE(std::abs(inside - outside), kMinimum) << "at " << x0 << ", " << y0;
                }
            }
        }
    }
}

TEST_F(LoadedStages, BackgroundsKeepTheirTextureInFiveBitColour) {
    // A 16 x 16 block of one colour is a band's flat inside: the dither leaves none.
    for (int k = 0; k < kStages * 2; ++k) {
        const int stage = 100 + k % kStages;
        SCOPED_TRACE(std::string(kFolders[k / kStages]) + " stage " + std::to_string(stage));
        Load(kFolders[k / kStages], stage);
        const CGDISurface& back = p->StageImages.Background;
        for (int by = kPlayTop; by + 16 <= kPlayBottom; by += 16) {
            for (int bx = 0; bx + 16 <= 720; bx += 16) {
                const uint16_t first = back.mGDIGetPixel(bx, by);
                bool flat = true;
                for (int y = by; y < by + 16 && flat; ++y) {
                    for (int x = bx; x < bx + 16 && flat; ++x)
                        flat = back.mGDIGetPixel(x, y) == first;
                }
                ASSERT_FALSE(flat) << "a flat block at " << bx << ", " << by;
            }
        }
    }
}

}  // namespace
}  // namespace tessaly
