/*
 * Picks the folder that receives the player's files. A portable copy tests its own folder first;
 * when that is refused, or the copy is installed, the edition's user folder is created and tested
 * in turn. If this fails too, the program folder is returned with a Note, so the caller gets a
 * Folder in each case.
 */
#include "app/DataFolder.h"

#include "config/IniFile.h"
#include "config/Settings.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tessaly {

std::string EditionName(int editionFlag) {
    return editionFlag == 0 ? "chinese" : "latin";
}

std::string DesktopId(int editionFlag) {
    return editionFlag == 0 ? std::string(TESSALY_APP_ID) + ".chinese" : std::string(TESSALY_APP_ID);
}

DataFolderChoice ChooseDataFolder(const std::string& programFolder, const classIniFile& mainIni,
                                  int editionFlag) {
    // An Installed value that does not convert to a boolean counts as false, so the copy is
    // treated as portable.
    const bool installed = IniToBoolean(mainIni.GetIniKey("MainSetting", "Installed")).value_or(false);
    // The profiles must be replaceable too, not only new files beside them.
    const auto writable = [](const std::string& folder) {
        return FolderWritable(folder) &&
               (!IsDirectory(folder + "savedata") || FolderWritable(folder + "savedata"));
    };
    if (!installed && writable(programFolder)) return {programFolder, {}};

    DataFolderChoice choice;
    const std::string own = UserDataFolder(EditionName(editionFlag));
    // The order matters: an empty path stops before anything is made, and the folder must exist
    // before writable tests it.
    if (own.empty() || !MakeDirectories(own) || !writable(own)) {
        // Nowhere better to go: the program folder, where writing may fail as it would anyway.
        choice.Folder = programFolder;
        choice.Note = "cannot make a folder for your profiles and settings" +
                      (own.empty() ? std::string(" (no home folder)") : " in " + own) +
                      ": they will not be kept";
        return choice;
    }
    choice.Folder = own;
    if (!installed) {
        choice.Note = "the program folder " + programFolder +
                      " cannot be written: your profiles and settings are kept in " + own;
    }
    return choice;
}

}  // namespace tessaly
