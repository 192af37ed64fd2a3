#pragma once
// Archive extraction: CGUnzipFiles holds an archive path, a target folder and the extraction options;
// Unzip runs one extraction through VBUnzip, which answers its questions through five callbacks.
// Entries are written by their base name only (or, with HonorDirectories, below the target folder
// with every "", "." and ".." part dropped), so nothing lands outside the target folder.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct ConfigState;
struct Program;

// Result codes, numbered as the Info-ZIP library numbers them. Several failures in one archive give
// the largest code.
inline constexpr int32_t kUnzipOk = 0;
inline constexpr int32_t kUnzipWarning = 1;   // entries skipped (unsafe names, empty archive)
inline constexpr int32_t kUnzipError = 2;     // an entry's data is damaged
inline constexpr int32_t kUnzipBadError = 3;  // damaged archive, or the limits below exceeded
inline constexpr int32_t kUnzipMemory = 4;
inline constexpr int32_t kUnzipNoZip = 9;         // archive missing or not a ZIP archive
inline constexpr int32_t kUnzipParameter = 10;    // no archive or no target folder given
inline constexpr int32_t kUnzipDisk = 50;         // a file or folder could not be written
inline constexpr int32_t kUnzipCancelled = 80;    // the service callback asked to stop
inline constexpr int32_t kUnzipUnsupported = 81;  // compression or encryption method not supported
inline constexpr int32_t kUnzipBadPassword = 82;  // encrypted entries skipped: no or wrong password

// One archive unpacks at most this much in at most this many entries; beyond that it stops.
inline constexpr uint64_t kUnzipMaxBytes = 256ull << 20;
inline constexpr uint64_t kUnzipMaxEntries = 10000;

// The library's answer to a replace question that means "overwrite this file".
inline constexpr int kUnzipReplaceYes = 102;

// The option record, in the order VBUnzip takes the options. Booleans are 1 or 0.
struct UnzipOptions {
    int16_t ExtractNewer = 0;
    int16_t SpaceToUnderScore = 0;
    int16_t PromptOverwrite = 0;
    int16_t MessageLevel = 2;
    int16_t WriteToStdOut = 0;
    int16_t TestZip = 0;
    int16_t ExtractList = 0;
    int16_t ExtractOnlyNewer = 0;
    int16_t DisplayComment = 0;
    int16_t HonorDirectories = 1;
    int16_t OverWriteFiles = 1;
    int16_t ConvertCRtoCRLF = 0;
    int16_t Verbose = 0;
    int16_t CaseSensitive = 1;
    int16_t Privilege = 0;
};

class CGUnzipFiles {
public:
    explicit CGUnzipFiles(Program& p) : p_(p) {}

    bool ExtractNewer() const { return o_.ExtractNewer == 1; }
    void ExtractNewer(bool v) { o_.ExtractNewer = v ? 1 : 0; }
    bool SpaceToUnderScore() const { return o_.SpaceToUnderScore == 1; }
    void SpaceToUnderScore(bool v) { o_.SpaceToUnderScore = v ? 1 : 0; }
    bool PromptOverwrite() const { return o_.PromptOverwrite == 1; }
    void PromptOverwrite(bool v) { o_.PromptOverwrite = v ? 1 : 0; }
    int16_t MessageLevel() const { return o_.MessageLevel; }
    void MessageLevel(int16_t v) { o_.MessageLevel = v; }
    bool WriteToStdOut() const { return o_.WriteToStdOut == 1; }
    void WriteToStdOut(bool v) { o_.WriteToStdOut = v ? 1 : 0; }
    bool TestZip() const { return o_.TestZip == 1; }
    void TestZip(bool v) { o_.TestZip = v ? 1 : 0; }
    int16_t ExtractList() const { return o_.ExtractList; }
    void ExtractList(int16_t v) { o_.ExtractList = v; }
    bool ExtractOnlyNewer() const { return o_.ExtractOnlyNewer == 1; }
    void ExtractOnlyNewer(bool v) { o_.ExtractOnlyNewer = v ? 1 : 0; }
    bool DisplayComment() const { return o_.DisplayComment == 1; }
    void DisplayComment(bool v) { o_.DisplayComment = v ? 1 : 0; }
    bool HonorDirectories() const { return o_.HonorDirectories == 1; }
    void HonorDirectories(bool v) { o_.HonorDirectories = v ? 1 : 0; }
    bool OverWriteFiles() const { return o_.OverWriteFiles == 1; }
    void OverWriteFiles(bool v) { o_.OverWriteFiles = v ? 1 : 0; }
    bool ConvertCRtoCRLF() const { return o_.ConvertCRtoCRLF == 1; }
    void ConvertCRtoCRLF(bool v) { o_.ConvertCRtoCRLF = v ? 1 : 0; }
    bool Verbose() const { return o_.Verbose == 1; }
    void Verbose(bool v) { o_.Verbose = v ? 1 : 0; }
    bool CaseSensitive() const { return o_.CaseSensitive == 1; }
    void CaseSensitive(bool v) { o_.CaseSensitive = v ? 1 : 0; }
    int16_t Privilege() const { return o_.Privilege; }
    void Privilege(int16_t v) { o_.Privilege = v; }
    const std::string& ZipFileName() const { return zipFileName_; }
    void ZipFileName(std::string v) { zipFileName_ = std::move(v); }
    const std::string& ExtractDir() const { return extractDir_; }
    void ExtractDir(std::string v) { extractDir_ = std::move(v); }
    // Only entries whose file names are among these (compared without regard to ASCII case) are
    // listed, tested or written, as the library's list of names to include does; empty: every entry.
    const std::vector<std::string>& OnlyFiles() const { return onlyFiles_; }
    void OnlyFiles(std::vector<std::string> names) { onlyFiles_ = std::move(names); }

    // A non-empty argument first replaces the stored archive path or target folder. 0 on success,
    // otherwise one of the codes above.
    int32_t Unzip(const std::string& zipFileName = "", const std::string& extractDir = "");
    // What the most recent extraction printed.
    std::string GetLastMessage() const;

private:
    Program& p_;
    std::string zipFileName_;
    std::string extractDir_;
    std::vector<std::string> onlyFiles_;
    UnzipOptions o_;
};

// One extraction (or, with ExtractList 1, one listing) of every entry, or of those named in
// onlyFiles when it is not empty. Resets UnzipLog, UnzipListing, UnzipEntryCount and
// PasswordDeclined first.
int32_t VBUnzip(Program& p, const std::string& zipFileName, const std::string& extractDir,
                const UnzipOptions& options, const std::vector<std::string>& onlyFiles = {});

// What a listing line tells of one entry.
struct UnzipListEntry {
    uint64_t UncompressedSize = 0;
    uint64_t CompressedSize = 0;
    int CompressionFactor = 0;  // per cent saved
    int Month = 1, Day = 1, Year = 0, Hour = 0, Minute = 0;
    char Flag = ' ';   // '*' for an encrypted entry
    std::string Name;  // UTF-8
    std::string Method;
    uint32_t Crc = 0;
    bool Encrypted = false;
};

// The callbacks. Print: appends text (up to a NUL) to UnzipLog, a piece starting with a line feed
// as CR LF. Replace: always overwrite. Password: the configured password, or a refusal (remembered
// in PasswordDeclined) when none is set; answer receives the code-page bytes and a terminating NUL.
// Message: one listing line (with the header line before the first). Service: always continue.
int UnzipPrintCallback(ConfigState& s, std::string_view text);
int UnzipReplaceCallback(std::string_view entryName);
int UnzipPasswordCallback(Program& p, std::span<char> answer, std::string_view prompt,
                          std::string_view entryName);
void UnzipMessageCallback(ConfigState& s, const UnzipListEntry& entry);
int UnzipServiceCallback(std::string_view entryName, uint64_t size);

}  // namespace tessaly
