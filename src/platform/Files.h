#pragma once
// Whole-file reads and crash-safe whole-file replacement, and the few folder operations the
// configuration files and archive extraction need. Paths use '/'.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// The whole file; nullopt when it is missing, unreadable, not a regular file or longer than maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes);
// The same into bytes, whose room is kept from one read to the next (empty and false on failure).
bool ReadFileBytesInto(const std::string& path, size_t maxBytes, std::string& bytes);

// What tells one version of a file from another: a file replaced or written again gets another
// stamp (unless it is rewritten in place within the same clock tick to the same size).
struct FileStamp {
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t ModifiedNs = 0, ChangedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of what path names now (links followed); nullopt when there is nothing to look at.
std::optional<FileStamp> StampOf(const std::string& path);

// A file kept open: while it is held, its inode cannot be given to another file, so no later file
// at that path can have its stamp.
class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Opens path for reading; nullopt when it cannot be opened or is not a regular file.
    static std::optional<HeldFile> Open(const std::string& path);
    const FileStamp& Stamp() const { return stamp_; }
    // The whole file; nullopt when it is unreadable or longer than maxBytes.
    std::optional<std::string> ReadAll(size_t maxBytes) const;

private:
    int fd_ = -1;
    FileStamp stamp_;
};

// Something (a file, folder or link) exists under this name.
bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

// The file exists and must not be written: no write permission for us, or no write bit at all (the
// read-only attribute, which also holds against a process that may write anything).
bool IsReadOnlyFile(const std::string& path);

// Writes the bytes to a new temporary file in the same folder, then renames it over path, so that an
// interruption leaves either the old or the new file. An existing file keeps its permission bits; a
// link at path is replaced, never followed. sync: flush to the disk before the rename. Temporary
// files that earlier saves of the same file left when their process was killed are removed.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool sync);

// Appends one line (given without its line end) to a text file in a single write, then flushes it to
// the disk. A missing or empty file gets the header line first; a file whose last line lost its line
// end (a write cut short) gets one first, so the new line never joins a damaged tail. False when
// nothing could be written.
bool AppendLine(const std::string& path, std::string_view line, std::string_view header);

// The file's last maxBytes bytes (all of it when it is smaller); cut tells whether bytes before them
// were left out. nullopt when it is missing, unreadable or not a regular file.
std::optional<std::string> ReadFileTail(const std::string& path, size_t maxBytes, bool& cut);

// folder + name when that exists, else the first entry of the folder whose name equals name without
// regard to ASCII case (packs are made on systems that ignore case), else folder + name.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// Creates the folder and any missing parents (mode 0777 less the umask). True when it exists after.
bool MakeDirectories(const std::string& path);

// Creates root/parts[0]/parts[1]/... one level at a time below an existing root. Fails on a part
// that exists as anything but a real folder (a link is never followed), so nothing lands outside root.
bool MakeDirectoryChainInside(const std::string& root, const std::vector<std::string>& parts);

}  // namespace tessaly
