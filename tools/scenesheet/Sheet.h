#pragma once
// Contact sheets of the shots: one per scene at full size, one per edition of every scene at half.
#include <filesystem>
#include <string>
#include <vector>

#include "scenesheet/Scenes.h"

namespace tessaly::scenesheet {

// Shots side by side, `perRow` to a row, scaled by `scale`, each labelled, under a heading.
// Empty on success, else what went wrong.
std::string WriteSheet(const std::vector<SceneShots>& scenes, const std::string& heading, int perRow,
                       double scale, const std::filesystem::path& file);

}  // namespace tessaly::scenesheet
