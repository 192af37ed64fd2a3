#pragma once
#include <string>

namespace tessaly {

// Folder of the running executable, ending with '/'.
std::string ExecutableFolder();

// A private per-user temporary folder (mode 0700, owned by the user, not a link), ending with '/'.
// Empty when no such folder can be made.
std::string TempFolder();

// The player's own data folder of an installed copy: $XDG_DATA_HOME/tessaly/<edition>/ (by default
// ~/.local/share/tessaly/<edition>/), ending with '/'. Not created here; empty when neither
// XDG_DATA_HOME nor a home folder is known.
std::string UserDataFolder(const std::string& edition);

// True when a file can be made in the folder now (a probe file is made and removed at once).
bool FolderWritable(const std::string& dir);

// Data files may write paths with backslashes; the program uses slashes.
std::string ToSlashes(std::string path);

}  // namespace tessaly
