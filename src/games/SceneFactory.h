#pragma once
#include <memory>

#include "core/Scene.h"

namespace tessaly {

struct Program;
class MainWindow;

// The scene class of a game number (setting the alternative mode where the number asks for it);
// null for a number without a game.
std::unique_ptr<Scene> CreateGameScene(Program& p, int game);
// The title scene with its set-up, for SceneId 9998 and 9999.
void EnterTitleScene(Program& p, MainWindow& window);

}  // namespace tessaly
