#pragma once
#include <array>
#include <string>
#include <vector>

#include "config/IniFile.h"
#include "gfx/Surface.h"

namespace tessaly {

struct StageEntry {
    std::string Name;
    std::string ArchiveFile;  // the archive's file name in the stage folder as found (any case)
    bool Enabled = false;
    bool Present = false;
    int Kind = 0;
};

struct StageGridType {
    int Column = 0, Rank = 0, MaxX = 0, MaxY = 0;
};

struct StageImagesType {
    int TileWidth = 0, TileHeight = 0;
    // Both upper bounds are included: Column 7 and Rank 9 need 8 rows of 10 tiles.
    std::vector<std::vector<CGDISurface>> Tiles;      // [row 0..Column][column 0..Rank]
    std::vector<std::vector<CGDISurface>> TileAlpha;  // same shape
    CGDISurface Overlay1, Overlay2, Background;
};

struct ConfigState {
    // Until INIFileName is set, reads through these two give "" and writes do nothing.
    classIniFile MainIni;
    classIniFile SettingsIni;

    std::array<bool, 2> SoundOn{};  // 0 music, 1 effects
    int MusicVolume = 0;            // 0..50
    int EffectsVolume = 0;          // 0..50
    std::array<std::string, 3> AvatarUrl;

    // Archive extraction.
    std::string ArchivePassword;
    std::string UnzipLog;
    std::string UnzipListing;
    int UnzipEntryCount = 0;
    int PasswordDeclined = 0;

    // Stage packs.
    std::string StageDir;
    std::vector<StageEntry> StageTable;  // 0..499
    int StageCount = 0;
    std::string CurrentStage;
    StageGridType StageGrid;
    StageImagesType StageImages;
    CGDISurface StageScratch;
};

}  // namespace tessaly
