#include "platform/Instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdint>

#include "platform/Paths.h"

namespace tessaly {

namespace {

// FNV-1a: stable across builds, so every copy of the program derives the same names.
std::string Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    char buf[32];
    // Sixteen digits whatever the input length, which keeps long folder names out of the socket
    // path.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string LockPath(const std::string& folder) {
    std::string tmp = TempFolder();
    return tmp.empty() ? std::string() : tmp + "run-" + Hash(folder) + ".lock";
}

std::string SocketPath(const std::string& caption, const std::string& folder) {
    std::string tmp = TempFolder();
    // The newline keeps pairs apart that would otherwise join to the same text, such as "ab" with
    // "c" and "a" with "bc".
    return tmp.empty() ? std::string() : tmp + "win-" + Hash(caption + '\n' + folder) + ".sock";
}

// The open lock file is still the one under that name: its last holder may have removed it meanwhile.
bool StillNamed(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL. An empty path, the sign of no temporary
    // folder, is refused here too.
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

// The last holder to go removes the lock file, so that no file of ours stays in the runtime folder.
// It does so while it holds the lock alone; whoever opened the file just before then finds it
// unnamed and takes a new one.
InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd_, path_)) unlink(path_.c_str());
    close(fd_);
}

bool InstanceLock::AnotherRunning(const std::string& programFolder) {
    std::string path = LockPath(programFolder);
    if (path.empty()) return false;
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;  // no lock file: nobody holds it
    bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!busy && StillNamed(fd, path)) unlink(path.c_str());  // left by a copy that died
    close(fd);
    return busy;
}

bool InstanceLock::Hold(const std::string& programFolder) {
    std::string path = LockPath(programFolder);
    if (path.empty() || fd_ >= 0) return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // Waits only while another process checks the lock or removes the file, a moment.
        if (flock(fd, LOCK_SH) != 0) {
            close(fd);
            return false;
        }
        if (StillNamed(fd, path)) {
            fd_ = fd;
            path_ = path;
            return true;
        }
        close(fd);
    }
    return false;
}

InstanceChannel::~InstanceChannel() { Close(); }

void InstanceChannel::Close() {
    if (fd_ >= 0) {
        close(fd_);
        unlink(path_.c_str());
    }
    fd_ = -1;
    path_.clear();
}

bool InstanceChannel::Listen(const std::string& caption, const std::string& programFolder) {
    std::string path = SocketPath(caption, programFolder);
    // Repeating the same names keeps the socket and its waiting connections; other names close the
    // old one first.
    if (path == path_ && fd_ >= 0) return true;
    Close();
    sockaddr_un addr{};
    if (!FillAddress(path, addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unlink(path.c_str());  // a socket left by a copy that died
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

void InstanceChannel::Poll(std::vector<std::pair<int, int>>& out) {
    if (fd_ < 0) return;
    // A failing accept still makes and frees a socket in the kernel; asking first is far cheaper.
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) return;
    for (;;) {
        int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        // The sender writes one short line and closes; wait for it only briefly.
        timeval tv{0, 200000};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[64] = {};
        ssize_t n = recv(c, buf, sizeof buf - 1, 0);
        close(c);
        int message = 0, wParam = 0;
        if (n > 0 && std::sscanf(buf, "%d %d", &message, &wParam) == 2) out.emplace_back(message, wParam);
    }
}

void InstanceChannel::Wait(int timeoutMs) {
    if (timeoutMs <= 0) return;
    pollfd ready{fd_, POLLIN, 0};
    poll(&ready, fd_ >= 0 ? 1 : 0, timeoutMs);
}

bool InstanceChannel::Send(const std::string& caption, const std::string& programFolder, int message, int wParam) {
    sockaddr_un addr{};
    if (!FillAddress(SocketPath(caption, programFolder), addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (ok) {
        char buf[32];
        // Two ints need at most 11 characters each, so the line with its NUL fits in 25 bytes.
        int len = std::snprintf(buf, sizeof buf, "%d %d\n", message, wParam);
        // Without MSG_NOSIGNAL, a listener that closes early would raise SIGPIPE, which by default
        // ends this process.
        ok = send(fd, buf, len, MSG_NOSIGNAL) == len;
    }
    close(fd);
    return ok;
}

}  // namespace tessaly
