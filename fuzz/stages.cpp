// The stage folder's list stages.cfg with the player's stage switches, then the files of the stage
// picked, through the loader's sub-steps that read them. Parts, split by the file break: stages.cfg,
// Game_Settings.ini, settings.ini, main.bmp, alpha.gif, mb1.gif, mb2.gif, gameback.jpg.
#include "config/Stages.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> parts = fuzz::SplitFiles(fuzz::AsText(data, size), 8);
    const std::string& root = fuzz::FreshFolder();
    fuzz::Write(root + "main.ini", "[MainSetting]\r\nResDir=\\stages\\\r\nPictureDir=\\pic\\\r\n");
    fuzz::Write(root + "stages/stages.cfg", parts[0]);
    for (const char* archive : {"meadow.zip", "Sea.ZIP", "extra.zip"})
        fuzz::Write(root + "stages/" + archive, "");
    fuzz::Write(root + "Game_Settings.ini", parts[1]);

    fuzz::GameProcess game;
    Program& p = game.p;
    p.EditionFlag = 1;
    p.ProgramFolder = root;
    p.PicturePath = root + "pic/";
    p.MainIni = classIniFile(root + "main.ini", p.Cp());
    BuildStageTable(p);
    CountStages(p);
    PickStage(p);
    const std::string folder = p.unpackFolder.Path() + p.CurrentStage + "/";
    const char* names[] = {"settings.ini", "main.bmp", "alpha.gif", "mb1.gif", "mb2.gif", "gameback.jpg"};
    for (size_t i = 0; i < std::size(names); ++i)
        fuzz::Write(folder + names[i], parts[2 + i]);
    // Unpacking, music and the caption's font are not the files' business.
    for (int step : {2, 3, 4, 5, 7, 8})
        LoadStagePart(p, p.CurrentStage, step);
    return 0;
}
