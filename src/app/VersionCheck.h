#pragma once
// The version check: a close now and then downloads the newest version's name into the temporary
// folder; the next fresh title start compares it with its own and offers the update.
#include <functional>
#include <optional>
#include <string>

#include "platform/Download.h"

namespace tessaly {

struct Program;

// The version file in the temporary folder; empty when there is no temporary folder.
std::string VersionFilePath();

// The real close: in the Chinese-text edition, when the seconds of the time of day are a multiple
// of 5, hides the window and downloads the version-check address of main.ini into versionFile.
// True when it downloaded (whatever the result).
bool DownloadVersionAtClose(Program& p, const std::string& versionFile,
                            const std::function<void()>& hideWindow, const DownloadLimits& limits = {});

// The first line of the version file without surrounding spaces; nullopt when the file is missing
// or unreadable.
std::optional<std::string> ReadVersionLine(const std::string& versionFile);

// Timer1's one check: a version other than VersionText opens the update question; a file that was
// read is deleted either way.
void CheckVersionFile(Program& p, const std::string& versionFile);

}  // namespace tessaly
