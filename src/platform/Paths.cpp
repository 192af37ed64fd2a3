/*
 * Finds the folders the program works with and tests whether a folder takes new files. No state is
 * kept between calls, so a changed environment shows at once. Folder results end in '/', letting
 * callers append a file name directly, and TempFolder and UserDataFolder return an empty string
 * when they find nothing usable.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tessaly {

namespace {

// Creates dir (mode 0700) when missing and accepts it only when it is a real folder of ours that
// nobody else can enter.
bool PrivateFolder(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st{};
    // lstat looks at a link itself, so a link to a folder fails the S_ISDIR test instead of being
    // followed.
    if (lstat(dir.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    // Mode 0755 leaves 0055 under the mask and is tightened; 0700 leaves 0 and is kept.
    if ((st.st_mode & 0077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string dir = exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string TempFolder() {
    std::string uid = std::to_string(getuid());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        std::string dir = std::string(runtime) + "/tessaly";
        if (PrivateFolder(dir)) return dir + "/";
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && *tmp == '/') ? tmp : "/tmp";
    // The base may be shared between users, so the uid keeps their folders apart:
    // /tmp/tessaly-1000 for uid 1000.
    std::string dir = base + "/tessaly-" + uid;
    if (PrivateFolder(dir)) return dir + "/";
    return {};
}

std::string UserDataFolder(const std::string& edition) {
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = (home && *home == '/') ? home : std::string();
        if (homeDir.empty()) {
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
                homeDir = pw->pw_dir;
        }
        if (homeDir.empty()) return {};
        base = homeDir + "/.local/share";
    }
    // "/data//" becomes "/data"; a lone "/" stays.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/tessaly/" + edition + "/";
}

bool FolderWritable(const std::string& dir) {
    std::string probe = dir;
    if (probe.empty() || probe.back() != '/') probe += '/';
    probe += ".write-probe-XXXXXX";
    // mkstemp writes the chosen name into probe, which unlink needs below.
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

std::string ToSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace tessaly
