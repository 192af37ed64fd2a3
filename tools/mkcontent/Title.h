#pragma once
// The title screen's content: its pictures, the image buttons and their layout in main.ini.
#include <map>
#include <string>
#include <vector>

#include "mkcontent/Generator.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

// content/text/title.tsv: the words of the title's pictures, for the edition.
std::map<std::string, std::string> TitleWords(const Context& ctx);

// One button picture: its file number, kind, look and label.
enum class ButtonLook { Big, Primary, Medium, Small, Back, Level };
struct ButtonPicture {
    int Image;
    int Kind;  // BType: 0 cross-fade, 1 fade through the mask, 2 opaque
    ButtonLook Look;
    std::string Word;  // key in title.tsv
    Colour Tint;
    std::string Symbol;  // small sign drawn before the word ("" none)
    int Width, Height;   // of one frame
};
// One entry of [TitleButton]: its image and where it sits, and the screens that show it.
struct ButtonPlace {
    int Entry;
    int Image;
    int X, Y;
    std::vector<std::string> Screens;
};

const std::vector<ButtonPicture>& TitleButtonPictures();
const std::vector<ButtonPlace>& TitleButtonPlaces();

// Lines for main.ini: the button keys of [MainSetting] (ButtonMinAlpha, MaxButton, BType<n>) and
// the whole [TitleButton] section.
std::vector<std::string> TitleMainSettingLines();
std::vector<std::string> TitleButtonSection();

// Draws one button frame (normal or highlighted) in the house style.
Image TitleButtonFrame(const ButtonPicture& b, const std::string& label, bool lit, Edition ed);
// head.bmp (two figures per player type) and five.bmp (category icons), before keying or banding.
Image PlayerFigures();
Image CategoryIcons(const Context& ctx, const std::map<std::string, std::string>& words);

std::string MakeTitlePictures(const Context& ctx, Bundle& out);

}  // namespace tessaly::mkcontent
