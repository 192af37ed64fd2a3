/*
 * Supplies the folders the program works from and turns backslashes in paths into slashes.
 * TempFolder tries the session's runtime folder first, then TMPDIR or /tmp, and hands out a
 * candidate only after PrivateFolder has accepted it.
 */
#include "platform/Paths.h"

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
    // lstat looks at a symbolic link itself, so a link to a folder fails the S_ISDIR test below.
    if (lstat(dir.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    // Our own folder with wider rights is narrowed: 0755 & 0077 leaves 0055, so chmod runs.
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
    // The user id in the name keeps users apart in a shared base folder.
    std::string dir = base + "/tessaly-" + uid;
    if (PrivateFolder(dir)) return dir + "/";
    return {};
}

std::string ToSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace tessaly
