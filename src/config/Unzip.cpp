/*
 * Lists or extracts a zip archive, writing its messages to p.UnzipLog and its listing to
 * p.UnzipListing. CGUnzipFiles::Unzip passes its stored names and options to VBUnzip, which clears
 * the state of the previous run, opens the archive and hands it to ListArchive or ExtractArchive.
 * Extraction::One then takes one entry through name check, size limit, password, reading and
 * writing. A failed entry is usually skipped while the run goes on, and the highest result code
 * met is returned. The Unzip...Callback functions are the points where text, listing lines,
 * passwords and overwrite decisions pass through.
 */
#include "config/Unzip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/Program.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Zip.h"

namespace tessaly {

namespace {

constexpr size_t kPasswordBufferSize = 80;  // the library's password buffer, terminating NUL included
// A listing line is 80 columns: the name fills 1 to 50 and the other fields fill 51 to 80.
constexpr size_t kListNameChars = 50;

// The line end goes in a call of its own because UnzipPrintCallback turns a newline into CR LF
// only when it is the first character of the text.
void Say(ConfigState& s, std::string_view text) {
    UnzipPrintCallback(s, text);
    UnzipPrintCallback(s, "\n");
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// For messages and listing lines: control characters would break the lines.
std::string Printable(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // UTF-8 names would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

// Names without the UTF-8 mark are converted from the code page, so the rest of the code compares
// and prints UTF-8 only.
std::string EntryName(const ZipEntryInfo& e, CodePage cp) {
    return e.NameIsUtf8 ? e.RawName : ToUtf8(e.RawName, cp);
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}
bool IsUnsafePart(std::string_view part) {
    // An empty part comes from a leading or doubled separator, as in "/a" or "a//b".
    return part.empty() || part == "." || part == "..";
}

bool SameNoCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes must be compared first, since this form of std::equal reads as many characters
    // from b as a has. Only ASCII letters are folded.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Whether an entry's file name (its last part) is one of the names asked for; every entry when none are.
bool Wanted(const std::string& name, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    // A folder entry such as "music/" has an empty last part, so it matches no ordinary file name
    // and is passed over whenever a list is given.
    const size_t slash = name.find_last_of("/\\");
    const std::string_view file =
        slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
    return std::any_of(only.begin(), only.end(), [&](const std::string& o) { return SameNoCase(file, o); });
}

// Where an entry goes, relative to the target folder.
struct Placement {
    // Unsafe is the starting value, so every early return from Place refuses the entry.
    enum Kind { File, Folder, Unsafe } kind = Unsafe;
    std::vector<std::string> folders;  // HonorDirectories only
    std::string file;
};

// Splits a name at both kinds of separator and decides what the entry becomes. With folders
// honoured, "a/../b.txt" gives folder "a" and file "b.txt"; without them, just the file "b.txt".
Placement Place(const ZipEntryInfo& e, const std::string& name, bool honorDirectories,
                bool spaceToUnderscore) {
    Placement place;
    if (e.NameHasNul || name.find('\0') != std::string::npos || name.empty()) return place;
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop runs one past the end so that the last part is stored too; the end test comes first
    // to keep name[i] in range. "dir/" gives "dir" and an empty part.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    if (spaceToUnderscore) {
        for (std::string& part : parts)
            std::replace(part.begin(), part.end(), ' ', '_');
    }
    const bool isFolder = IsSeparator(name.back());
    if (isFolder) {
        place.kind = Placement::Folder;
    } else {
        // A file whose own name is "", "." or ".." cannot be repaired by dropping a part, so the
        // entry stays Unsafe.
        if (IsUnsafePart(parts.back())) return place;
        place.kind = Placement::File;
        place.file = parts.back();
    }
    // Drops the file name, or the empty part after a folder's final separator, leaving only
    // folders.
    parts.pop_back();
    if (honorDirectories) {
        // Absolute names and "." / ".." parts lose those parts, as the library's own safe mode does.
        for (std::string& part : parts) {
            if (!IsUnsafePart(part)) place.folders.push_back(std::move(part));
        }
    }
    return place;
}

std::string JoinPath(std::string folder, const std::vector<std::string>& parts, const std::string& file) {
    // Trailing slashes go so that "stage/" and "a" join as "stage/a"; a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    for (const std::string& part : parts)
        folder += "/" + part;
    if (!file.empty()) folder += "/" + file;
    return folder;
}

const char* MethodName(uint16_t method) {
    switch (method) {
        case kZipStored:
            return "Stored";
        case kZipDeflated:
            return "Defl:N";
        case 12:
            return "BZip2";
        case 14:
            return "LZMA";
        default:
            return "Unk:???";
    }
}

UnzipListEntry ListEntry(const ZipEntryInfo& e, const std::string& name) {
    UnzipListEntry l;
    l.UncompressedSize = e.Size;
    l.CompressedSize = e.CompressedSize;
    // The test avoids a division by zero and an unsigned wrap when compression made the data
    // larger; the factor then keeps its default. 1000 bytes packed into 250 give 75, the
    // percentage saved.
    if (e.Size > 0 && e.CompressedSize <= e.Size) {
        l.CompressionFactor = static_cast<int>((e.Size - e.CompressedSize) * 100 / e.Size);
    }
    l.Month = e.Time.Month;
    l.Day = e.Time.Day;
    l.Year = e.Time.Year;
    l.Hour = e.Time.Hour;
    l.Minute = e.Time.Minute;
    l.Flag = e.Encrypted ? '*' : ' ';
    l.Name = name;
    l.Method = MethodName(e.Method);
    l.Crc = e.Crc;
    l.Encrypted = e.Encrypted;
    return l;
}

// Places text into a line of ASCII columns, 1-based.
void Put(std::string& line, size_t column, std::string_view text) {
    // Overwrites in place, so the line must already be long enough; a column past its end would
    // throw, and text running over the end would lengthen the line.
    line.replace(column - 1, text.size(), text);
}

std::string TwoDigits(int v, char pad) {
    // Keeps the last two digits and brings negative values into 0..99: 2024 becomes 24 and -5
    // becomes 95. With a space as pad, 7 gives " 7".
    v = ((v % 100) + 100) % 100;
    std::string s(2, pad);
    if (v >= 10 || pad == '0') s[0] = static_cast<char>('0' + v / 10);
    s[1] = static_cast<char>('0' + v % 10);
    return s;
}

int32_t ListArchive(Program& p, ZipArchive& archive, const std::string& zipName,
                    const std::vector<std::string>& only) {
    const uint64_t count = archive.EntryCount();
    if (count == 0) {
        Say(p, "warning: " + Printable(zipName) + " is empty");
        return kUnzipWarning;
    }
    int32_t result = kUnzipOk;
    for (uint64_t i = 0; i < count; ++i) {
        // Tested only when a further entry exists, so an archive with exactly the maximum number
        // is listed in full.
        if (i == kUnzipMaxEntries) {
            Say(p, "error: more than 10000 entries; the listing stops here");
            return kUnzipBadError;
        }
        std::optional<ZipEntryInfo> e = archive.Entry(i);
        // An unreadable entry raises the result but does not end the listing.
        if (!e) {
            result = std::max(result, kUnzipBadError);
            continue;
        }
        const std::string name = EntryName(*e, p.Cp());
        if (Wanted(name, only)) UnzipMessageCallback(p, ListEntry(*e, name));
    }
    return result;
}

// The state of one extraction run. It holds references to the caller's objects, so it must not
// outlive the ExtractArchive call that builds it.
struct Extraction {
    Program& p;
    ZipArchive& archive;
    std::string archiveName;  // for messages
    std::string folder;
    const UnzipOptions& o;
    const std::vector<std::string>& only;
    uint64_t unpacked = 0;
    int32_t result = kUnzipOk;

    // Keeps the numerically highest code, so a later, lower one cannot hide it.
    void Fail(int32_t code) { result = std::max(result, code); }

    // False when the extraction must stop here.
    bool One(uint64_t index) {
        // True covers skipped and failed entries as well as written ones; the failure itself is
        // recorded through Fail.
        std::optional<ZipEntryInfo> e = archive.Entry(index);
        if (!e) {
            Say(p, "error: entry " + std::to_string(index + 1) + " cannot be read");
            Fail(kUnzipBadError);
            return true;
        }
        const std::string name = EntryName(*e, p.Cp());
        // What the pack should not hold is passed over before anything of it is read or written.
        if (!Wanted(name, only)) return true;
        const Placement place = Place(*e, name, o.HonorDirectories == 1, o.SpaceToUnderScore == 1);
        if (place.kind == Placement::Unsafe) {
            Say(p, "warning: skipped entry with unsafe name \"" + Printable(name) + "\"");
            Fail(kUnzipWarning);
            return true;
        }
        if (place.kind == Placement::Folder) {
            // A test run creates no folders, and without HonorDirectories a folder entry has no
            // effect.
            if (o.HonorDirectories == 1 && o.TestZip != 1 && !place.folders.empty() &&
                !MakeDirectoryChainInside(folder, place.folders)) {
                Say(p, "error: cannot create folder for " + Printable(name));
                Fail(kUnzipDisk);
            }
            return true;
        }
        if (UnzipServiceCallback(name, e->Size) != 0) {
            Fail(kUnzipCancelled);
            return false;
        }
        // The limit applies to the whole archive, not to each entry: after 200 MiB, 56 MiB of the
        // 256 remain. The declared size is checked here, and room is passed to Read as well to
        // bound the data actually produced.
        const uint64_t room = kUnzipMaxBytes - unpacked;
        if (e->Size > room) {
            Say(p, "error: the archive unpacks to more than 256 MiB; extraction stops at " + Printable(name));
            Fail(kUnzipBadError);
            return false;
        }

        std::string password;
        if (e->Encrypted) {
            std::array<char, kPasswordBufferSize> answer{};
            const std::string prompt = "[" + archiveName + "] " + Printable(name) + " password: ";
            // Without a password just this entry is skipped, so unencrypted entries after it are
            // still extracted.
            if (UnzipPasswordCallback(p, answer, prompt, name) != 0) {
                Say(p, "   skipping: " + Printable(name) + "  unable to get password");
                Fail(kUnzipBadPassword);
                return true;
            }
            // strnlen stops at the first NUL or at the end of the buffer, so the length stays
            // within the array even without a terminator.
            password.assign(answer.data(), strnlen(answer.data(), answer.size()));
        }
        std::string data;
        switch (archive.Read(index, e->Encrypted ? &password : nullptr, room, data)) {
            case ZipReadResult::Ok:
                break;
            case ZipReadResult::PasswordRequired:
            case ZipReadResult::WrongPassword:
                Say(p, "   skipping: " + Printable(name) + "  incorrect password");
                Fail(kUnzipBadPassword);
                return true;
            case ZipReadResult::Damaged:
                // A wrong password can pass the one-byte check and then fail on the data.
                Say(p, "  error:  invalid data or bad CRC for " + Printable(name) +
                           (e->Encrypted ? " (incorrect password?)" : ""));
                Fail(e->Encrypted ? kUnzipBadPassword : kUnzipError);
                return true;
            case ZipReadResult::Unsupported:
                Say(p, "   skipping: " + Printable(name) + "  unsupported compression or encryption method");
                Fail(kUnzipUnsupported);
                return true;
            case ZipReadResult::TooLarge:
                Say(p, "error: the archive unpacks to more than 256 MiB; extraction stops at " +
                           Printable(name));
                Fail(kUnzipBadError);
                return false;
        }
        // Counted before the test-only return, so testing an archive meets the same total limit as
        // extracting it.
        unpacked += data.size();
        if (o.TestZip == 1) return true;

        if (!place.folders.empty() && !MakeDirectoryChainInside(folder, place.folders)) {
            Say(p, "error: cannot create folder for " + Printable(name));
            Fail(kUnzipDisk);
            return true;
        }
        const std::string target = JoinPath(folder, place.folders, place.file);
        // An existing file that may not be overwritten is left alone without a message or an error
        // code. By this point the entry has been read and counted toward the limit.
        if (o.OverWriteFiles != 1 && PathExists(target)) {
            if (o.PromptOverwrite != 1 || UnzipReplaceCallback(name) != kUnzipReplaceYes) return true;
        }
        // The entry was read completely and found good before the target is touched, so a damaged
        // entry or wrong password leaves an existing file as it was.
        if (!ReplaceFile(target, data, false)) {
            Say(p, "error: cannot create " + Printable(target));
            Fail(kUnzipDisk);
            return true;
        }
        if (o.MessageLevel < 2) Say(p, "  inflating: " + Printable(target));
        return true;
    }
};

int32_t ExtractArchive(Program& p, ZipArchive& archive, const std::string& zipName, const std::string& folder,
                       const UnzipOptions& o, const std::vector<std::string>& only) {
    // An empty folder must stop here, because JoinPath would turn it into a path starting at the
    // root, such as "/main.bmp".
    if (folder.empty()) {
        Say(p, "error: no extraction folder given");
        return kUnzipParameter;
    }
    if (o.TestZip != 1 && !MakeDirectories(folder)) {
        Say(p, "error: cannot create extraction folder " + Printable(folder));
        return kUnzipDisk;
    }
    const uint64_t count = archive.EntryCount();
    if (count == 0) {
        Say(p, "warning: " + Printable(zipName) + " is empty");
        return kUnzipWarning;
    }
    // The values follow the order of the members in Extraction; reordering those members means
    // changing this line too.
    Extraction x{p, archive, Printable(zipName), folder, o, only};
    for (uint64_t i = 0; i < count; ++i) {
        if (i == kUnzipMaxEntries) {
            Say(p, "error: more than 10000 entries; extraction stops here");
            x.Fail(kUnzipBadError);
            break;
        }
        if (!x.One(i)) break;
    }
    return x.result;
}

}  // namespace

int32_t CGUnzipFiles::Unzip(const std::string& zipFileName, const std::string& extractDir) {
    // Names are remembered between calls: an empty argument reuses the previous one, and a new one
    // replaces it.
    if (!zipFileName.empty()) zipFileName_ = zipFileName;
    if (!extractDir.empty()) extractDir_ = extractDir;
    return VBUnzip(p_, zipFileName_, extractDir_, o_, onlyFiles_);
}

std::string CGUnzipFiles::GetLastMessage() const {
    // The whole log of the latest run is returned, not just its last line. It is kept in the
    // Program, so runs by other CGUnzipFiles objects on the same Program replace it.
    return p_.UnzipLog;
}

int32_t VBUnzip(Program& p, const std::string& zipFileName, const std::string& extractDir,
                const UnzipOptions& options, const std::vector<std::string>& onlyFiles) {
    // These must be cleared for each run. A leftover PasswordDeclined would refuse a retry made
    // after a password was set, and a leftover entry count would suppress the listing header.
    p.UnzipLog.clear();
    p.UnzipListing.clear();
    p.UnzipEntryCount = 0;
    p.PasswordDeclined = 0;
    // Running out of memory becomes a result code here; other exceptions pass on to the caller.
    try {
        const std::string zipName = Slashes(zipFileName);
        if (zipName.empty()) {
            Say(p, "error: no archive given");
            return kUnzipParameter;
        }
        ZipOpenResult opened = ZipOpenResult::Ok;
        std::unique_ptr<ZipArchive> archive = ZipArchive::Open(zipName, &opened);
        if (!archive) {
            switch (opened) {
                case ZipOpenResult::Missing:
                    Say(p, "unzip:  cannot find or open " + Printable(zipName));
                    return kUnzipNoZip;
                case ZipOpenResult::NotZip:
                    Say(p, "error: " + Printable(zipName) + " is not a zipfile");
                    return kUnzipNoZip;
                default:
                    Say(p, "error: " + Printable(zipName) + " is damaged");
                    return kUnzipBadError;
            }
        }
        if (options.ExtractList == 1) return ListArchive(p, *archive, zipName, onlyFiles);
        return ExtractArchive(p, *archive, zipName, Slashes(extractDir), options, onlyFiles);
    } catch (const std::bad_alloc&) {
        Say(p, "error: out of memory");
        return kUnzipMemory;
    }
}

int UnzipPrintCallback(ConfigState& s, std::string_view text) {
    // The text ends at the first NUL; with none, find returns npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    // A leading newline adds CR LF and the rest of that text is dropped, so "\nabc" logs just the
    // line break.
    if (!text.empty() && text.front() == '\n') {
        s.UnzipLog += "\r\n";
    } else {
        s.UnzipLog += text;
    }
    return 0;
}

int UnzipReplaceCallback(std::string_view entryName) {
    (void)entryName;
    return kUnzipReplaceYes;
}

int UnzipPasswordCallback(Program& p, std::span<char> answer, std::string_view prompt,
                          std::string_view entryName) {
    (void)prompt;
    (void)entryName;
    // One refusal holds for the rest of the run, so later encrypted entries are declined at once.
    // A nonzero return means no password.
    if (p.PasswordDeclined == 1) return 1;
    if (p.ArchivePassword.empty()) {
        p.PasswordDeclined = 1;
        return 1;
    }
    if (answer.empty()) return 1;
    std::fill(answer.begin(), answer.end(), '\0');
    const std::string bytes = FromUtf8Lossy(p.ArchivePassword, p.Cp());
    // One byte is reserved for the NUL, so an 80-byte buffer takes at most 79 bytes of the
    // converted password; a longer one is cut.
    const size_t n = std::min(bytes.size(), answer.size() - 1);
    std::copy_n(bytes.begin(), n, answer.begin());
    answer[n] = '\0';
    return 0;
}

void UnzipMessageCallback(ConfigState& s, const UnzipListEntry& entry) {
    // The header is written once, before the first entry of a run.
    if (s.UnzipEntryCount == 0) {
        std::string header(80, ' ');
        Put(header, 1, "Filename:");
        Put(header, 53, "Size");
        Put(header, 62, "Date");
        Put(header, 71, "Time");
        s.UnzipListing += header + "\r\n";
    }
    // The name takes 50 characters (not bytes); the rest of the line is ASCII.
    std::string name = Printable(entry.Name);
    size_t chars = 0, cut = name.size();
    for (size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) do not count, so the cut falls on the lead byte of
        // the 51st character and never splits one.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (chars == kListNameChars) {
            cut = i;
            break;
        }
        ++chars;
    }
    name.resize(cut);
    // The padding counts characters too: three two-byte letters take 6 bytes but get 47 spaces,
    // which keeps the next columns aligned.
    name.append(kListNameChars - std::min(chars, kListNameChars), ' ');

    std::string rest(30, ' ');  // columns 51..80
    std::string size = std::to_string(entry.UncompressedSize);
    // A size wider than its seven columns keeps its first seven digits, as a fixed field takes it.
    if (size.size() < 7) size.insert(0, 7 - size.size(), ' ');
    Put(rest, 1, std::string_view(size).substr(0, 7));
    // Positions are relative to column 51, so the date fills 60 to 67 and the time below fills 70
    // to 74.
    Put(rest, 10,
        TwoDigits(entry.Month, '0') + "/" + TwoDigits(entry.Day, '0') + "/" + TwoDigits(entry.Year, '0'));
    Put(rest, 20, TwoDigits(entry.Hour, ' ') + ":" + TwoDigits(entry.Minute, '0'));
    s.UnzipListing += name + rest + "\r\n";
    ++s.UnzipEntryCount;
}

int UnzipServiceCallback(std::string_view entryName, uint64_t size) {
    (void)entryName;
    (void)size;
    // Zero lets the extraction go on; any other value would make Extraction::One stop the run with
    // kUnzipCancelled.
    return 0;
}

}  // namespace tessaly
