#pragma once
// Where the game keeps what it writes for its player: savedata/ (profiles, avatars, notes),
// Game_Settings.ini and whatever else is kept per player. One decision, taken the same way by the
// game and by its companion programs.
#include <string>

namespace tessaly {

class classIniFile;

struct DataFolderChoice {
    std::string Folder;  // ends with '/'
    std::string Note;    // one line for stderr when the player should know where the data went
};

// The edition's name in folder names: "chinese" for flag 0, else "latin".
std::string EditionName(int editionFlag);

// The name the desktop knows the edition by: its launcher (<id>.desktop), its windows' class.
std::string DesktopId(int editionFlag);

// An installed copy (main.ini [MainSetting] Installed true) keeps the data in the player's own
// folder of its edition (UserDataFolder), made when missing. A portable program folder keeps it
// beside the program, unless that cannot be written: then the player's own folder, with a note.
DataFolderChoice ChooseDataFolder(const std::string& programFolder, const classIniFile& mainIni,
                                  int editionFlag);

}  // namespace tessaly
