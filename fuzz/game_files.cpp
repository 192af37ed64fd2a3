// The files of a game pack: str.cfg and each game's data files. The first byte picks the file, the
// second the level; the game's own reader takes the rest, then its scene plays some questions from
// it with clicks anywhere.
#include "core/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFiles.h"
#include "games/SceneFactory.h"
#include "play/Framework.h"
#include "ui/EventQueue.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const fuzz::GameFile& f = fuzz::kGameFiles[data[0] % fuzz::kGameFiles.size()];
    const int level = data[1] % 3;
    const std::string_view bytes = fuzz::AsText(data + 2, size - 2);
    const std::string folder = fuzz::FreshFolder() + "pack/";
    std::string name = f.name;
    if (const size_t hash = name.find('#'); hash != std::string::npos)
        name.replace(hash, 1, std::to_string(level));
    fuzz::Write(folder + name, bytes);
    if (f.game < 0) {
        for (int edition : {0, 1})
            (void)ReadGameTexts(folder + name, edition);
        return 0;
    }

    fuzz::GameProcess game;
    game.BackBuffers();
    Program& p = game.p;
    p.EditionFlag = f.edition;
    p.SceneId = f.game;
    p.GameDir = folder;
    // Texts that let every reader take as many records as the file holds.
    p.GameText = {"", "Game", "200", "200", "200", "noun", "verb", "adjective", "other", "ok"};
    p.GameFPS = 20;
    p.FrameCount = 18;
    PlayStateType& s = p.PlayState;
    s.Level = level;
    s.TimeLimit = 6000;
    s.LastIndex = 5 * level + 9;
    p.CurrentScene = CreateGameScene(p, f.game);
    if (!p.CurrentScene) fuzz::Broken("no scene for a game");
    p.CurrentScene->GameInit();
    ProcessEvents(p);
    p.SceneState = 2;
    p.CurrentScene->RubricInit();
    // Clicks spread over the board, the same for the same input.
    uint32_t spot = static_cast<uint32_t>(size) * 2654435761u;
    for (int frame = 0; frame < 60 && p.SceneState == 2; ++frame) {
        spot = spot * 1103515245u + 12345u;
        if (frame % 6 == 5) {
            game.Frame(static_cast<int>((spot >> 8) % 720), static_cast<int>((spot >> 20) % 540));
        } else {
            game.Frame();
        }
    }
    return 0;
}
