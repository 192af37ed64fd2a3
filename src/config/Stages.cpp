/*
 * Builds a table of stage packs from a list file and the zip archives beside it, then picks one
 * and loads it in small steps. The calls depend on each other: BuildStageTable fills p.StageTable,
 * CountStages derives p.StageCount from it, and PickStage uses that count to set p.CurrentStage.
 * LoadStagePart then works on the stage id it is given, handing data from sub-step to sub-step
 * through p.StageGrid, p.StageImages and p.StageScratch. One surface, images.Background, holds
 * several pictures in turn, so the sub-steps must run in ascending order. LoadStagePart reports no
 * failure; a step that cannot go on just returns.
 */
#include "config/Stages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "audio/Sound.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "config/Unzip.h"
#include "core/Program.h"
#include "core/TextFile.h"
#include "gfx/PixelOps.h"
#include "gfx/Text.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Picture.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Tile grids and sizes come from the pack: keep them to what a screen can use.
constexpr int kMaxGridIndex = 199;
constexpr int kMaxTileSide = 720;
// All the tiles of a pack together hold no more pixels than one picture may: a pack asking for
// more is damaged or hostile (200 x 200 tiles of 720 x 720 would be 40 GB).
constexpr uint64_t kMaxTilePixels = kMaxPicturePixels;

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 0x7F would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Below this process's own folder, so that no other copy of the game touches what it unpacked.
std::string StageFolderOf(Program& p, const std::string& stageId) {
    const std::string own = p.unpackFolder.Path();
    // An empty result means there is no unpack folder, and LoadStagePart gives up on it before
    // touching any path.
    return own.empty() ? std::string() : own + stageId + "/";
}

// A missing or non-numeric key reads as 0. For a tile width or height that fails the check in
// sub-step 2, while 0 for Column or Rank is valid and means a single row or file of tiles.
int IniInt(const classIniFile& ini, const char* key) { return IniToInteger(ini.GetIniKey("MainSetting", key)).value_or(0); }

// columns and ranks are the highest indices, not counts, so 9 gives ten. The first index i moves
// down the sheet and j moves across: with w = 40 and h = 50, tile [1][2] shifts the sheet by -80,
// -50 and takes rows 50 to 100 and columns 80 to 120.
void CutTiles(const CGDISurface& sheet, int columns, int ranks, int w, int h,
              std::vector<std::vector<CGDISurface>>& tiles) {
    tiles.clear();
    tiles.resize(columns + 1);
    for (int i = 0; i <= columns; ++i) {
        tiles[i].resize(ranks + 1);
        for (int j = 0; j <= ranks; ++j) {
            tiles[i][j].Create(w, h);
            tiles[i][j].FastBltClip(sheet, -j * w, -i * h, i * h, j * w, (i + 1) * h, (j + 1) * w);
        }
    }
}

// Turns a stage id into a table index, or -1 when it is not a number or lies outside 0..499.
int StageIndex(const std::string& stageId) {
    int n = IniToInteger(stageId).value_or(-1);
    return (n >= 0 && n < kStageEntries) ? n : -1;
}

}  // namespace

void BuildStageTable(Program& p) {
    p.SettingsIni.INIFileName = p.DataPath("Game_Settings.ini");
    p.SettingsIni.codePage = p.Cp();
    p.StageDir = p.ProgramFolder + ToSlashes(p.MainIni.GetIniKey("MainSetting", "ResDir"));
    p.StageTable.assign(kStageEntries, StageEntry{});
    // A stage with no key counts as enabled; a key whose text is not a truth value disables it.
    auto enabled = [&](int n) {
        std::string v = p.SettingsIni.GetIniKey("StageIEn", "Stage" + std::to_string(n));
        return v.empty() ? true : IniToBoolean(v).value_or(false);
    };
    int n = 100;
    std::vector<std::string> lines;
    if (ReadTextLines(p.StageDir + "stages.cfg", lines)) {
        for (const std::string& raw : lines) {
            // A line must start with its kind digit; anything else (an empty line too) is skipped.
            if (raw.empty() || !std::isdigit(static_cast<unsigned char>(raw[0]))) continue;
            if (n >= kStageEntries) return;
            StageEntry& e = p.StageTable[n];
            e.Kind = raw[0] - '0';
            e.Name = ToUtf8(raw.substr(1), p.Cp());
            e.Enabled = enabled(n);
            ++n;
        }
    }
    // The entries the list did not fill still get their saved Enabled flag, because an unlisted
    // archive may take one of them further down and does not read the flag again.
    for (int k = n; k < kStageEntries; ++k) {
        p.StageTable[k].Enabled = enabled(k);
        p.StageTable[k].Present = false;
        p.StageTable[k].Kind = 255;
    }
    std::vector<std::string> archives;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(p.StageDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".zip" && entry.is_regular_file(ec)) {
            archives.push_back(name);
        }
    }
    // Directory order is unspecified, so sorting keeps the numbers of unlisted archives the same
    // from run to run. Names equal apart from case fall back to a byte comparison: "A.zip" comes
    // before "a.zip".
    std::sort(archives.begin(), archives.end(), [](const std::string& a, const std::string& b) {
        std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    int unlisted = 400;
    for (const std::string& file : archives) {
        std::string name = file.substr(0, file.size() - 4);
        // The search also covers unlisted entries added earlier in this loop, so "a.zip" after
        // "A.zip" finds that entry instead of taking a second one.
        int found = FindStage(p, name);
        if (found >= 0) {
            p.StageTable[found].Present = true;
            // The first of archives whose names differ only in case is the one unpacked.
            if (p.StageTable[found].ArchiveFile.empty()) p.StageTable[found].ArchiveFile = file;
            continue;
        }
        if (unlisted >= kStageEntries) return;
        StageEntry& e = p.StageTable[unlisted++];
        e.Present = true;
        e.Name = name;
        e.ArchiveFile = file;
        e.Kind = 99;
    }
}

int FindStage(const Program& p, const std::string& name) {
    const std::string wanted = Lower(name);
    for (int n = 100; n < static_cast<int>(p.StageTable.size()); ++n) {
        if (Lower(p.StageTable[n].Name) == wanted) return n;
    }
    return -1;
}

// When nothing is selectable, the Enabled flags are turned on in memory only and the count is
// taken again. It stays 0 if no archive is present.
void CountStages(Program& p) {
    auto count = [&] {
        int c = 0;
        for (const StageEntry& e : p.StageTable) c += e.Present && e.Enabled;
        return c;
    };
    p.StageCount = count();
    if (p.StageCount == 0) {
        for (int n = 100; n < static_cast<int>(p.StageTable.size()); ++n) p.StageTable[n].Enabled = true;
        p.StageCount = count();
    }
}

void PickStage(Program& p) {
    p.Randomize();
    if (p.StageCount == 0) {
        p.CurrentStage = "214";
        return;
    }
    // For Rnd from 0 up to but not including 1, k runs from StageCount down to 1, so it names an
    // existing pack. With 5 packs and 0.5, Int(2.5) is 2 and k is 3, the third selectable one.
    const int k = p.StageCount - Int(p.Rnd() * p.StageCount);
    int seen = 0;
    for (int n = 100; n < static_cast<int>(p.StageTable.size()); ++n) {
        const StageEntry& e = p.StageTable[n];
        // The short circuit makes seen advance just for selectable entries, the same test
        // CountStages counts by. Changing one without the other would let k miss.
        if (e.Present && e.Enabled && ++seen == k) {
            p.CurrentStage = std::to_string(n);
            return;
        }
    }
}

void StretchSurface(const CGDISurface& source, CGDISurface& target) {
    if (source.empty() || target.empty()) return;
    myZoom3(target.ptr(), source.ptr(), target.rowPixels(), source.rowPixels(), source.Height(), target.Height(),
            source.Width(), target.Width());
}

const std::vector<std::string>& StagePackFiles() {
    static const std::vector<std::string> kFiles = {"settings.ini", "main.bmp", "alpha.gif", "mb1.gif",
                                                    "mb2.gif",      "gameback.jpg", "back.ogg",  "back.mp3",
                                                    "back.wav",     "back.wave"};
    return kFiles;
}

// Needs the table from BuildStageTable, and returns at once if its size is not kStageEntries.
void LoadStagePart(Program& p, const std::string& stageId, int subStep) {
    const std::string folder = StageFolderOf(p, stageId);
    const int index = StageIndex(stageId);
    if (folder.empty() || p.StageTable.size() != kStageEntries) return;
    classIniFile ini(folder + "settings.ini", p.Cp());
    StageImagesType& images = p.StageImages;
    switch (subStep) {
        case 0: {
            if (index < 0) return;
            CGUnzipFiles unzip(p);
            // The files land directly in the stage folder, whatever folders the archive has,
            // because the later sub-steps look for them there.
            unzip.HonorDirectories(false);
            unzip.OnlyFiles(StagePackFiles());
            const StageEntry& entry = p.StageTable[index];
            // The archive as the folder names it: its case may differ from the name in stages.cfg.
            const std::string archive =
                p.StageDir + (entry.ArchiveFile.empty() ? entry.Name + ".zip" : entry.ArchiveFile);
            // The first try uses whatever p.ArchivePassword already holds. Any nonzero code, even
            // a warning, loads the configured password and repeats the whole extraction; that
            // password then stays set.
            if (unzip.Unzip(archive, folder) != 0) {
                p.ArchivePassword = p.MainIni.GetIniKey("MainSetting", "ArchivePassword");
                unzip.Unzip(archive, folder);
            }
            break;
        }
        case 1: {
            StopMusic(p);
            // A sound file chosen in the settings wins over the pack's own. If it is not a regular
            // file, the pack's music is tried in the listed order, and with none of them no stream
            // is created.
            std::string chosen = ToSlashes(p.SettingsIni.GetIniKey("SoundName", "Sound" + std::to_string(index)));
            if (!chosen.empty() && chosen[0] != '/') chosen = p.ProgramFolder + chosen;
            std::error_code ec;
            if (chosen.empty() || !fs::is_regular_file(chosen, ec)) {
                chosen.clear();
                for (const char* name : {"back.ogg", "back.mp3", "back.wav", "back.wave"}) {
                    std::string candidate = FindFileNoCase(folder, name);
                    if (fs::is_regular_file(candidate, ec)) {
                        chosen = candidate;
                        break;
                    }
                }
            }
            if (!chosen.empty()) CreateMusicStream(p, chosen);
            break;
        }
        case 2: {
            StageGridType& grid = p.StageGrid;
            grid.Column = IniInt(ini, "Column");
            grid.Rank = IniInt(ini, "Rank");
            grid.MaxX = IniInt(ini, "MaxX");
            grid.MaxY = IniInt(ini, "MaxY");
            images.TileWidth = IniInt(ini, "Width");
            images.TileHeight = IniInt(ini, "Height");
            images.Background.Read(FindFileNoCase(folder, "main.bmp"));
            // The sign and size tests come first so that the pixel product multiplies positive
            // numbers only, and it is done in 64 bits because it can exceed 32: 200 x 200 tiles of
            // 720 x 720 are 20,736,000,000 pixels.
            if (grid.Column < 0 || grid.Rank < 0 || grid.Column > kMaxGridIndex || grid.Rank > kMaxGridIndex ||
                images.TileWidth <= 0 || images.TileHeight <= 0 || images.TileWidth > kMaxTileSide ||
                images.TileHeight > kMaxTileSide ||
                uint64_t{grid.Column + 1u} * (grid.Rank + 1u) * images.TileWidth * images.TileHeight > kMaxTilePixels) {
                // Empty Tiles tell sub-step 3 to skip its cutting, so no alpha tiles are made from
                // a rejected grid.
                images.Tiles.clear();
                return;
            }
            CutTiles(images.Background, grid.Column, grid.Rank, images.TileWidth, images.TileHeight, images.Tiles);
            break;
        }
        case 3:
            // This replaces main.bmp in Background, so the colour tiles must already be cut.
            images.Background.Read(FindFileNoCase(folder, "alpha.gif"));
            if (images.Tiles.empty()) return;
            CutTiles(images.Background, p.StageGrid.Column, p.StageGrid.Rank, images.TileWidth, images.TileHeight,
                     images.TileAlpha);
            break;
        case 4:
            images.Overlay1.Read(FindFileNoCase(folder, "mb1.gif"));
            images.Overlay2.Read(FindFileNoCase(folder, "mb2.gif"));
            images.Background.Read(FindFileNoCase(folder, "gameback.jpg"));
            p.StageScratch.Create(p.GameWidth, p.GameHeight);
            break;
        case 5:
            StretchSurface(images.Background, p.StageScratch);
            break;
        case 6: {
            CGDISurface& bg = images.Background;
            CGDISurface& scratch = p.StageScratch;
            bg.Create(p.GameWidth + 1, p.GameHeight + 1);
            // The stretched picture has to be drawn before scratch is created again as a strip
            // below.
            bg.EffectBlt(scratch, 0, 0, 0, 128);
            scratch.Create(720, 32);
            scratch.FillColor(255, 255, 255);
            bg.EffectBlt(scratch, 0, 0, 508, 160);
            scratch.Create(720, 60);
            scratch.FillColor(255, 255, 255);
            bg.EffectBlt(scratch, 0, 0, 0, 160);
            scratch.Create(720, 2);
            bg.EffectBlt(scratch, 0, 0, 60, 96);
            bg.EffectBlt(scratch, 0, 0, 62, 48);
            SelectFont(p.Fonts, bg, 2, 15);
            const std::string caption = p.LangText[24] + (p.GameText.size() > 1 ? p.GameText[1] : std::string());
            // Four white copies, each one pixel off diagonally, form an outline; the black text at
            // 24, 517 must come last to lie on top.
            for (auto [x, y] : {std::pair{25, 518}, {23, 518}, {23, 516}, {25, 516}}) {
                DrawTextAt(bg, caption, x, y, 0xFFFFFF);
            }
            DrawTextAt(bg, caption, 24, 517, 0);
            LoadImageBands(p.PicturePath + "bk.bmp", &p.Surfaces[21], &p.Surfaces[22], nullptr, nullptr, 2);
            bg.EffectBltClipAlpha(p.Surfaces[21], 389, 0, 0, 0, p.Surfaces[21].Height(), p.Surfaces[21].Width(),
                                  p.Surfaces[22], 32);
            break;
        }
        case 7:
            break;  // the frame-rate keys of a pack are not used
        case 8: {
            std::error_code ec;
            // The music files are not in this list, so the path given to CreateMusicStream
            // remains. With ec, a file that is absent does not throw.
            for (const char* name : {"alpha.gif", "gameback.jpg", "main.bmp", "mb1.gif", "mb2.gif", "settings.ini"}) {
                fs::remove(FindFileNoCase(folder, name), ec);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace tessaly
