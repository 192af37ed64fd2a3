/*
 * Reads, replaces, appends to and looks up files through plain POSIX calls, and tells failure by
 * return value. Whole-file reads, by path or through a HeldFile, end in ReadOpenFileInto, which
 * checks the open descriptor rather than the path, so the file examined is the file read.
 * ReplaceFile clears old temporaries, fills a new one and renames it over the target, and the
 * order of those steps is what keeps the old file whole until the new one is complete.
 * FileDescriptor owns a descriptor within one call, HeldFile beyond it.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

namespace tessaly {

namespace {

// Owns one descriptor until the end of the scope, so that early returns close it. It cannot be
// copied: a second owner would close the same number again, which by then may belong to another
// open file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Forgets the number before returning, so the destructor does nothing after an explicit call.
    // The result matters to writers, since some file systems report a failed write only at close.
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// write may take only part of the bytes, so the loop goes on from where it stopped; an interrupted
// call is repeated. After a failure part of the bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// "d/a.txt" gives "d", "/a.txt" gives "/", and a bare "a.txt" gives "." so that the result can be
// opened as a folder in each case.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary names of a file's saves: "." + its name (at most 64 bytes of it) + ".tmp-" + the
// saving process's id + "-" + an attempt number.
std::string TemporaryPrefix(const std::string& path) {
    // The cut leaves room for the suffix when the file's own name is near the file system's length
    // limit.
    return "." + BaseOf(path).substr(0, 64) + ".tmp-";
}

// A save killed before its rename leaves its temporary file behind: those of processes that no
// longer run go before the next save of the same file. A process that still runs may be saving.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        // What follows the prefix must look like "4321-0", here with the dash at 4. No more than
        // nine digits are taken, and 999999999 still fits a 32-bit process id.
        if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            digits = digits && c >= '0' && c <= '9';
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Failure with another
        // error, such as EPERM for another user's process, means that it does exist, so its file
        // stays.
        if (::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(name);
    }
    ::closedir(dir);
    // Removed only after the listing is closed, so the folder does not change while readdir walks
    // it.
    for (const std::string& name : stale) ::unlink((folder + "/" + name).c_str());
}

// A rename is recorded in the folder, so the folder needs its own flush to outlast a power loss.
// Failure is not reported, as the new file is already in place by then.
void SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok()) ::fsync(fd.get());
}

// Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. The change
// time is kept as well because a program can set the modification time back to an old value.
FileStamp StampFrom(const struct stat& st) {
    FileStamp s;
    s.Device = st.st_dev;
    s.Inode = st.st_ino;
    s.Size = static_cast<uint64_t>(st.st_size);
    s.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ChangedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// Straight into bytes, sized by the file; one more read finds its end (or what it grew by).
bool ReadOpenFileInto(int fd, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return false;
    size_t have = 0;
    // The extra byte lets an unchanged file end without growing the buffer: 10 bytes get room for
    // 11, the first pread returns 10 and the next returns 0.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (have == bytes.size()) {
            // The file grew while it was read.
            if (bytes.size() > maxBytes) {
                bytes.clear();
                return false;
            }
            // Doubling stops one byte past the limit, which is enough to prove a file too long.
            // With a limit of 100 and a file first seen at 60 bytes, the room goes from 61 to 101;
            // if that fills too, the read fails.
            bytes.resize(std::min(maxBytes + 1, 2 * bytes.size()));
        }
        // An explicit offset leaves the descriptor's own position alone, so a HeldFile can be read
        // again from its start.
        const ssize_t n = ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (have > maxBytes) {
        bytes.clear();
        return false;
    }
    bytes.resize(have);
    return true;
}

std::optional<std::string> ReadOpenFile(int fd, size_t maxBytes) {
    std::string bytes;
    if (!ReadOpenFileInto(fd, maxBytes, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

// Opened without blocking: a pipe under a data file's name must not hold the game; it is refused below.
std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.ok()) return std::nullopt;
    return ReadOpenFile(fd.get(), maxBytes);
}

bool ReadFileBytesInto(const std::string& path, size_t maxBytes, std::string& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.ok()) {
        bytes.clear();
        return false;
    }
    return ReadOpenFileInto(fd.get(), maxBytes, bytes);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampFrom(st);
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source gives up its descriptor, so only one of the two objects closes it.
HeldFile::HeldFile(HeldFile&& other) noexcept : fd_(other.fd_), stamp_(other.stamp_) {
    other.fd_ = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    // Without this test, assigning an object to itself would close the very descriptor it is to
    // keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        stamp_ = other.stamp_;
        other.fd_ = -1;
    }
    return *this;
}

std::optional<HeldFile> HeldFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    HeldFile held;
    // Handed over before the checks, so that the early return below closes it through the
    // destructor.
    held.fd_ = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    held.stamp_ = StampFrom(st);
    return held;
}

// An object that is default-made or moved from holds no file and gives nullopt.
std::optional<std::string> HeldFile::ReadAll(size_t maxBytes) const {
    return fd_ >= 0 ? ReadOpenFile(fd_, maxBytes) : std::nullopt;
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
// IsRegularFile and IsDirectory follow links instead.
bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Tested apart from access, which grants root writing even where no write bit is set. A path
    // that cannot be examined at all counts as not read-only.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool sync) {
    if (path.empty() || path.back() == '/') return false;
    const std::string folder = FolderOf(path);
    struct stat old {};
    // A link at path is not a regular file here, so its replacement gets the default mode rather
    // than bits copied from the link.
    const bool hadFile = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    const std::string prefix = TemporaryPrefix(path);
    RemoveStaleTemporaries(folder, prefix);

    // A unique name from the process id and an attempt number; O_EXCL refuses a leftover.
    std::string temp;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temp = folder + "/" + prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        rawFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt; a missing folder or a lack of rights
        // would fail the same way each time.
        if (rawFd < 0 && errno != EEXIST) return false;
    }
    FileDescriptor fd(rawFd);
    if (!fd.ok()) return false;

    bool ok = WriteAll(fd.get(), bytes);
    // Set on the temporary before the rename, so the file does not appear under its final name
    // with other permissions.
    if (ok && hadFile) ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    if (ok && sync) ok = ::fsync(fd.get()) == 0;
    // Close stands first so that it runs even after an earlier failure.
    ok = fd.Close() && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (sync) SyncFolder(folder);
    return true;
}

// Opened for reading too, because the last byte has to be looked at. A link or a pipe under the
// name is refused.
bool AppendLine(const std::string& path, std::string_view line, std::string_view header) {
    FileDescriptor fd(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (!fd.ok()) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string bytes;
    bytes.reserve(header.size() + line.size() + 3);
    if (st.st_size == 0) {
        bytes.append(header);
        bytes += '\n';
    } else {
        char last = 0;
        if (::pread(fd.get(), &last, 1, st.st_size - 1) != 1) return false;
        // A file ending in "a\nb" gets "\nc\n" appended, so b and c stay on separate lines.
        if (last != '\n') bytes += '\n';
    }
    bytes.append(line);
    bytes += '\n';
    // Header, missing line end and line go out as one buffer, so they land together unless the
    // write comes back short.
    bool ok = WriteAll(fd.get(), bytes);
    ok = ::fsync(fd.get()) == 0 && ok;
    return fd.Close() && ok;
}

std::optional<std::string> ReadFileTail(const std::string& path, size_t maxBytes, bool& cut) {
    cut = false;
    // Without blocking: a pipe under the name must not wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.ok()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    off_t start = 0;
    if (size > maxBytes) {
        // With 1000 bytes and a limit of 300 the read starts at 700. The loop also stops at the
        // limit, so a file that grows meanwhile cannot lengthen the result.
        start = static_cast<off_t>(size - maxBytes);
        cut = true;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size - static_cast<uint64_t>(start)));
    char buffer[65536];
    for (off_t at = start; bytes.size() < maxBytes;) {
        const size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = ::pread(fd.get(), buffer, want, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return bytes;
}

// The two strings are joined as they are, so folder must bring its own trailing '/'. An exact
// match is tried first and wins over names that differ in case.
std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    if (PathExists(folder + name)) return folder + name;
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string wanted = lower(name);
    std::string found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            if (lower(e->d_name) == wanted) {
                found = folder + e->d_name;
                break;
            }
        }
        ::closedir(dir);
    }
    return found.empty() ? folder + name : found;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // "a/b/c" yields "a", "a/b" and "a/b/c" in turn. The search starts after the first
        // character, so the leading '/' of an absolute path makes no empty part.
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty() || IsDirectory(part)) continue;
        // EEXIST is let through because another process may have made the folder just before; the
        // last check settles whether it really is one.
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return IsDirectory(path);
}

bool MakeDirectoryChainInside(const std::string& root, const std::vector<std::string>& parts) {
    std::string path = root;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    for (const std::string& part : parts) {
        // Each part must be one plain name, since ".." or a '/' inside it could lead out of root.
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) return false;
        path += '/';
        path += part;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        // Unlike in MakeDirectories, EEXIST fails here: whatever appeared since the lstat has not
        // been checked for being a real folder.
        if (::mkdir(path.c_str(), 0777) != 0) return false;
    }
    return true;
}

}  // namespace tessaly
