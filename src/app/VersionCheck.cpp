/*
 * Runs the version check in two halves that share only a file. One half may download it at close;
 * the other reads it later, compares its first line with VersionText and deletes it. An empty path
 * makes both halves do nothing.
 */
#include "app/VersionCheck.h"

#include <filesystem>

#include "core/Program.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "ui/MsgBox.h"

namespace tessaly {

namespace {

constexpr size_t kMaxVersionFile = 64 * 1024;  // what a download may keep

}  // namespace

// Joined without a separator, so TempFolder has to end in one.
std::string VersionFilePath() {
    const std::string temp = TempFolder();
    return temp.empty() ? std::string() : temp + "qorvel";
}

bool DownloadVersionAtClose(Program& p, const std::string& versionFile,
                            const std::function<void()>& hideWindow, const DownloadLimits& limits) {
    if (p.EditionFlag != 0) return false;
    // About one close in five downloads.
    const int seconds = static_cast<int>(p.clock->SecondsOfDay()) % 60;
    // 12 of the 60 second values pass: 30 goes on, 32 leaves a remainder of 2 and stops.
    if (seconds % 5 != 0) return false;
    const std::string url = p.MainIni.GetIniKey("MainSetting", "VersionCheckUrl");
    const std::string scheme = AddressScheme(url);
    if ((scheme != "http" && scheme != "https") || versionFile.empty()) return false;
    // Hidden only after every check has passed, just before the download starts.
    if (hideWindow) hideWindow();
    DownloadToFile(url, versionFile, {}, limits);  // no file addresses for this one
    return true;
}

std::optional<std::string> ReadVersionLine(const std::string& versionFile) {
    if (versionFile.empty()) return std::nullopt;
    std::optional<std::string> bytes = ReadFileBytes(versionFile, kMaxVersionFile);
    if (!bytes) return std::nullopt;
    std::string line = bytes->substr(0, bytes->find_first_of("\r\n"));
    const size_t first = line.find_first_not_of(' ');
    // A blank first line is an empty string, not nullopt, so CheckVersionFile still compares and
    // deletes.
    if (first == std::string::npos) return std::string();
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void CheckVersionFile(Program& p, const std::string& versionFile) {
    std::optional<std::string> newest = ReadVersionLine(versionFile);
    if (!newest) return;
    if (*newest != p.VersionText) {
        ShowMsgBox(p, p.LangText[74], 16, "", "update", "", kMsgTextColour, kMsgShadowColour,
                   kMsgHighlightColour);
    }
    // The error_code overload keeps a failed delete from throwing.
    std::error_code ec;
    std::filesystem::remove(versionFile, ec);
}

}  // namespace tessaly
