#include "platform/ProcessFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Paths.h"

namespace tessaly {

namespace {

constexpr const char* kPrefix = "proc-";

// The open folder is still the one under that name (another process may have removed it meanwhile).
bool StillThere(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

int OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

const std::string& ProcessFolder::Path() {
    if (!path_.empty()) return path_;
    const std::string temp = TempFolder();
    if (temp.empty()) return path_;
    // A folder that a process cleaning up after dead ones removed before we locked it is made again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string pattern = temp + kPrefix + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) return path_;
        const int fd = OpenFolder(pattern);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillThere(fd, pattern)) {
            lockFd_ = fd;
            path_ = pattern + "/";
            return path_;
        }
        if (fd >= 0) ::close(fd);
    }
    return path_;
}

void ProcessFolder::Remove() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    path_.clear();
}

void RemoveStaleProcessFolders() {
    const std::string temp = TempFolder();
    if (temp.empty()) return;
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(temp.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.rfind(kPrefix, 0) == 0) names.push_back(name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        const std::string path = temp + name;
        const int fd = OpenFolder(path);
        if (fd < 0) continue;
        // A folder whose owner runs stays locked; the lock is held while the folder goes.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillThere(fd, path)) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        ::close(fd);
    }
}

}  // namespace tessaly
