#pragma once
// Starting other programs: always with an argument vector, never through a shell.
#include <string>
#include <vector>

namespace tessaly {

// Starts the program at path with the arguments in its own session; the caller does not wait.
// Returns the child's id, or -1 when it could not be started (missing, not executable).
int StartProgram(const std::string& path, const std::vector<std::string>& args);

// Opens an http or https address in the desktop's browser (xdg-open). Other schemes are refused.
// Returns the child's id or -1.
int OpenWebAddress(const std::string& url);

// True once the child has ended (and is collected, so it does not linger as a zombie).
bool ChildEnded(int pid);

}  // namespace tessaly
