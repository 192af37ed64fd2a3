#include "games/SceneFactory.h"

#include "audio/ShellResources.h"
#include "core/Program.h"
#include "games/MyGame6.h"

namespace tessaly {

std::unique_ptr<Scene> CreateGameScene(Program& p, int game) {
    p.AltMode = game == 4 || game == 8;
    switch (game) {
        case 6:
        case 8:
            return std::make_unique<MyGame6>(p);
        default:
            return nullptr;
    }
}

}  // namespace tessaly
