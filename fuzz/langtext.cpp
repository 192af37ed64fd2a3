// The interface text table sounds/mylng.cfg with its edition flag.
#include "app/LangText.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::FreshFolder();
    fuzz::Write(folder + "sounds/mylng.cfg", fuzz::AsText(data, size));
    fuzz::GameProcess game;
    game.p.ProgramFolder = folder;
    LoadLangText(game.p);
    return 0;
}
