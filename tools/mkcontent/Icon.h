#pragma once
// The program's icon: the window picture in the program folder (pic/icon.bmp, 32 bits with opacity)
// and the PNG sizes and the SVG of the desktop's icon theme.
#include <string>

#include "mkcontent/Generator.h"

namespace tessaly::mkcontent {

inline constexpr const char* kIconSource = "art/icon.svg";
inline constexpr int kWindowIconSize = 128;
inline constexpr int kThemeIconSizes[] = {48, 64, 128, 256, 512};

std::string MakeIcon(const Context& ctx, Bundle& out);
// tessaly-<size>.png for every theme size and tessaly.svg, into folder.
std::string WriteThemeIcons(const std::string& contentDir, const std::string& folder);

}  // namespace tessaly::mkcontent
