#pragma once
// ZIP archives: reading the entries of an archive (optionally with traditional PKWARE encryption),
// and a small writer for building archives (plain and encrypted entries, fixed timestamps).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// A DOS timestamp's fields, in local time as the archive holds them (two-second resolution).
struct ZipTime {
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

inline constexpr uint16_t kZipStored = 0;
inline constexpr uint16_t kZipDeflated = 8;

struct ZipEntryInfo {
    std::string RawName;      // the stored name's bytes, NUL bytes included
    bool NameIsUtf8 = false;  // flagged as UTF-8, or plain ASCII; otherwise in the maker's code page
    bool NameHasNul = false;
    uint64_t Size = 0;  // uncompressed, as the archive declares it
    uint64_t CompressedSize = 0;
    ZipTime Time;
    int64_t UnixTime = 0;
    uint32_t Crc = 0;
    uint16_t Method = kZipStored;
    bool Encrypted = false;
};

enum class ZipOpenResult { Ok, Missing, NotZip, Damaged };

enum class ZipReadResult {
    Ok,
    PasswordRequired,  // encrypted and no password given
    WrongPassword,     // the password's check byte does not match
    Damaged,           // bad data or CRC (also a wrong password that passed the one-byte check)
    TooLarge,          // larger than the caller allows
    Unsupported,       // compression or encryption method this build cannot read
};

class ZipArchive {
public:
    static std::unique_ptr<ZipArchive> Open(const std::string& path, ZipOpenResult* result = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    uint64_t EntryCount() const;
    std::optional<ZipEntryInfo> Entry(uint64_t index) const;

    // Reads the entry whole and checks its size and CRC. password: the bytes to decrypt with (only
    // used for an encrypted entry). Nothing is returned in data unless the result is Ok.
    ZipReadResult Read(uint64_t index, const std::string* password, uint64_t maxBytes,
                       std::string& data) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

enum class ZipNameEncoding {
    Guess,  // flagged UTF-8 when the name is UTF-8 with non-ASCII characters
    Utf8,   // flagged UTF-8
    Raw,    // stored as given, not flagged (a code page name)
};

struct ZipAddOptions {
    bool Compress = true;
    std::string Password;  // traditional PKWARE encryption when not empty
    ZipTime Time{2020, 5, 17, 14, 3, 0};
    ZipNameEncoding Encoding = ZipNameEncoding::Guess;
};

// Collects entries and writes the archive on Close. Plain archives come out the same bytes for the
// same entries; encrypted entries carry a random header, as the format wants.
class ZipWriter {
public:
    static std::unique_ptr<ZipWriter> Create(const std::string& path);
    ~ZipWriter();  // without Close nothing is written
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool AddFile(std::string_view name, std::string_view data, const ZipAddOptions& options = {});
    bool AddDirectory(std::string_view name, const ZipAddOptions& options = {});
    bool Close();

private:
    struct Impl;
    explicit ZipWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessaly
