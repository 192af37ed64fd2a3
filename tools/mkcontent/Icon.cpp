// The program's icon, drawn once as an SVG (content/art/icon.svg): the picture the game and its
// companion programs give their windows, and the sizes a desktop's icon theme wants.
#include "mkcontent/Icon.h"

#include <filesystem>

#include "mkcontent/Formats.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

namespace {

// Rendered at four times the size and scaled down, so that the outlines stay smooth when small.
Image RenderIcon(const std::string& svg, int size) {
    const int factor = size <= 128 ? 4 : 2;
    Image big = RenderSvg(svg, size * factor, size * factor);
    return big.Width == 0 ? big : Downscale(big, factor);
}

}  // namespace

std::string MakeIcon(const Context& ctx, Bundle& out) {
    const std::optional<std::string> svg = ReadFile(ctx.Path(kIconSource));
    if (!svg) return "cannot read " + ctx.Path(kIconSource);
    Image window = RenderIcon(*svg, kWindowIconSize);
    if (window.Width != kWindowIconSize) return kIconSource + std::string(": cannot be rendered");
    out.Add("pic/icon.bmp", EncodeBmp(window, true));
    out.Show("Interface", "icon.bmp (window icon)", window);
    return {};
}

std::string WriteThemeIcons(const std::string& contentDir, const std::string& folder) {
    const std::string source = contentDir + "/" + kIconSource;
    const std::optional<std::string> svg = ReadFile(source);
    if (!svg) return "cannot read " + source;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int size : kThemeIconSizes) {
        const Image icon = RenderIcon(*svg, size);
        const std::string path = folder + "/tessaly-" + std::to_string(size) + ".png";
        if (icon.Width != size || !SavePng(icon, path)) return "cannot write " + path;
    }
    std::filesystem::copy_file(source, folder + "/tessaly.svg",
                               std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "cannot write " + folder + "/tessaly.svg" : std::string();
}

}  // namespace tessaly::mkcontent
