// INI files as the game reads them (main.ini with its title buttons, a stage's settings.ini) in both
// code pages, and a key written into any file reads back.
#include "config/IniFile.h"
#include "fuzz/FuzzSupport.h"
#include "ui/Buttons.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::FreshFolder() + "main.ini";
    fuzz::Write(file, fuzz::AsText(data, size));
    for (CodePage cp : {CodePage::Cp936, CodePage::Cp1252}) {
        const classIniFile ini(file, cp);
        for (const char* key : {"PictureDir", "ResDir", "Ver", "ArchivePassword", "Column", "Width", "user0"})
            (void)ini.GetIniKey("MainSetting", key);
        (void)ini.GetIniKey("GameTypeName", "A3N");
    }
    const classIniFile ini(file, CodePage::Cp1252);
    fuzz::GameProcess game;
    game.p.MainIni = ini;
    LoadButtonLayout(game.p, "TitleButton");
    ini.WriteIniKey("MainSetting", "Ver", "2.5");
    if (ini.GetIniKey("MainSetting", "Ver") != "2.5") fuzz::Broken("a key written does not read back");
    ini.DelIniKey("GameTypeName", "A3N");
    ini.DelIniSec("TitleButton");
    return 0;
}
