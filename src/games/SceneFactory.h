#pragma once
#include <memory>

#include "core/Scene.h"

namespace tessaly {

struct Program;

// The scene class of a game number (setting the alternative mode where the number asks for it);
// null for a number without a game.
std::unique_ptr<Scene> CreateGameScene(Program& p, int game);

}  // namespace tessaly
