// The player's settings file: read at a scene's start, written back at its end.
#include "config/Settings.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::FreshFolder();
    fuzz::Write(folder + "Game_Settings.ini", fuzz::AsText(data, size));
    for (int edition : {0, 1}) {
        fuzz::GameProcess game;
        game.p.ProgramFolder = folder;
        game.p.EditionFlag = edition;
        LoadSettings(game.p);
        if (game.p.MusicVolume < 0 || game.p.EffectsVolume < 0) fuzz::Broken("a volume below zero");
        SaveSettings(game.p);
    }
    return 0;
}
