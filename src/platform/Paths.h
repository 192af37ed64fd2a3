#pragma once
#include <string>

namespace tessaly {

// Folder of the running executable, ending with '/'.
std::string ExecutableFolder();

// A private per-user temporary folder (mode 0700, owned by the user, not a link), ending with '/'.
// Empty when no such folder can be made.
std::string TempFolder();

// Data files may write paths with backslashes; the program uses slashes.
std::string ToSlashes(std::string path);

}  // namespace tessaly
