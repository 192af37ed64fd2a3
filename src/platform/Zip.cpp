/*
 * Reads ZIP archives and builds new ones on top of libzip. Opening an archive also walks its
 * central directory straight from the disk, so that Entry can later report which names hold a NUL.
 * Read checks an entry's metadata first, then decodes it in chunks and hands the bytes out once
 * size and CRC have held. The writer gives libzip one heap-allocated source per file, and libzip
 * pulls the bytes through a callback when Close runs, so file contents stay in memory until then.
 * Both sides keep their libzip handle in an Impl whose destructor discards it.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/Files.h"

namespace tessaly {

namespace {

// Puts the value together byte by byte, lowest first, so neither alignment nor the host's byte
// order matters: bytes 34 12 give 0x1234. The caller makes sure that the bytes are there.
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const unsigned char* p) {
    // The cast has to come before the shift: a uint16_t would be promoted to int, which cannot
    // hold a high half of 0x8000 or more moved up by 16.
    return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}
uint64_t U64(const unsigned char* p) {
    // Widened first, because shifting a 32-bit value by 32 is undefined.
    return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}

// Owns the stdio handle and closes it once, hence no copies. Size and ReadAt do not test the
// handle, so ok must be asked first.
class File {
public:
    explicit File(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f_) std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return f_ != nullptr; }
    // Leaves the position at the end, which is harmless because ReadAt seeks before it reads. A
    // failure gives a negative number, which the caller's minimum-size test also catches.
    int64_t Size() {
        if (std::fseek(f_, 0, SEEK_END) != 0) return -1;
        return std::ftell(f_);
    }
    // All or nothing: a short read counts as failure, and out then has n bytes that must not be
    // used.
    bool ReadAt(int64_t offset, size_t n, std::vector<unsigned char>& out) {
        out.resize(n);
        return std::fseek(f_, offset, SEEK_SET) == 0 && std::fread(out.data(), 1, n, f_) == n;
    }

private:
    FILE* f_;
};

// libzip shows a NUL in a stored name as a space, so the central directory's names are looked at
// here: element i tells whether the name of entry i holds a NUL. Empty when the directory cannot be
// found the simple way (libzip then still gives the names with spaces, which are harmless).
std::vector<bool> ScanNamesForNul(const std::string& path, uint64_t entryCount) {
    constexpr size_t kEocdSize = 22, kMaxComment = 65535;
    // Bounds the memory taken for a directory whose size comes from the file itself. Records past
    // the limit get no element, and Entry treats those as having no NUL.
    constexpr uint64_t kMaxDirectoryBytes = 64u << 20;
    std::vector<bool> hasNul;
    File file(path);
    if (!file.ok()) return hasNul;
    const int64_t size = file.Size();
    if (size < static_cast<int64_t>(kEocdSize)) return hasNul;
    // The end record is 22 bytes plus a comment of at most 65535, so its start lies within the
    // last 65557 bytes.
    const size_t tailSize = static_cast<size_t>(std::min<int64_t>(size, kEocdSize + kMaxComment));
    std::vector<unsigned char> tail;
    if (!file.ReadAt(size - static_cast<int64_t>(tailSize), tailSize, tail)) return hasNul;

    size_t eocd = std::string::npos;
    // Searches backwards, so the last signature in the file wins. The decrement sits in the
    // condition: the first i tested is tailSize - 22 and the last is 0, and each leaves a full 22
    // bytes behind it for the field reads below.
    for (size_t i = tailSize - kEocdSize + 1; i-- > 0;) {
        if (std::memcmp(&tail[i], "PK\x05\x06", 4) == 0) {
            eocd = i;
            break;
        }
    }
    if (eocd == std::string::npos) return hasNul;
    // End of central directory: +12 directory size (u32), +16 directory offset (u32).
    uint64_t dirSize = U32(&tail[eocd + 12]);
    uint64_t dirOffset = U32(&tail[eocd + 16]);
    // A field filled with ones means that the real value did not fit and stands in the zip64
    // record.
    if (dirSize == 0xFFFFFFFFu || dirOffset == 0xFFFFFFFFu || U16(&tail[eocd + 10]) == 0xFFFF) {
        // Zip64 locator just before: +8 offset of the zip64 end record (u64); that record holds the
        // directory size at +40 and its offset at +48 (u64 each).
        const int64_t eocdAt = size - static_cast<int64_t>(tailSize) + static_cast<int64_t>(eocd);
        std::vector<unsigned char> locator, record;
        // The locator is 20 bytes long and ends where the end record begins; the first test keeps
        // the offset from going negative.
        if (eocdAt < 20 || !file.ReadAt(eocdAt - 20, 20, locator) ||
            std::memcmp(locator.data(), "PK\x06\x07", 4))
            return hasNul;
        const uint64_t recordAt = U64(&locator[8]);
        // Compared while still unsigned, since a huge value would turn negative in the cast to
        // int64_t.
        if (recordAt > static_cast<uint64_t>(size) ||
            !file.ReadAt(static_cast<int64_t>(recordAt), 56, record) ||
            std::memcmp(record.data(), "PK\x06\x06", 4)) {
            return hasNul;
        }
        dirSize = U64(&record[40]);
        dirOffset = U64(&record[48]);
    }
    if (dirOffset > static_cast<uint64_t>(size)) return hasNul;
    // Cuts the declared size to what the file can still hold; the test above keeps the subtraction
    // from wrapping. With a file of 1000 bytes, an offset of 900 and a declared size of 500, 100
    // bytes are read.
    dirSize = std::min({dirSize, static_cast<uint64_t>(size) - dirOffset, kMaxDirectoryBytes});
    std::vector<unsigned char> dir;
    if (!file.ReadAt(static_cast<int64_t>(dirOffset), static_cast<size_t>(dirSize), dir)) return hasNul;

    // Central directory record: +28 name length, +30 extra length, +32 comment length (u16 each),
    // the name from +46.
    size_t at = 0;
    // Records come in the order in which libzip numbers its entries, so the position in hasNul is
    // the entry index. A bad signature or a cut-off record ends the walk and leaves the vector
    // short.
    while (hasNul.size() < entryCount && at + 46 <= dir.size() &&
           std::memcmp(&dir[at], "PK\x01\x02", 4) == 0) {
        const size_t nameLength = U16(&dir[at + 28]);
        const size_t next = at + 46 + nameLength + U16(&dir[at + 30]) + U16(&dir[at + 32]);
        // The name alone must lie inside the buffer. The extra field and comment are merely
        // skipped, so next may point past the end, where the loop condition stops.
        if (at + 46 + nameLength > dir.size()) break;
        hasNul.push_back(std::memchr(&dir[at + 46], 0, nameLength) != nullptr);
        at = next;
    }
    return hasNul;
}

// struct tm counts years from 1900 and months from 0, so 120 and 4 become 2020 and 5. If the
// conversion fails, the result keeps ZipTime's defaults.
ZipTime TimeFromUnix(time_t t) {
    struct tm tm {};
    ZipTime z;
    if (!localtime_r(&t, &tm)) return z;
    z.Year = tm.tm_year + 1900;
    z.Month = tm.tm_mon + 1;
    z.Day = tm.tm_mday;
    z.Hour = tm.tm_hour;
    z.Minute = tm.tm_min;
    z.Second = tm.tm_sec;
    return z;
}

time_t UnixFromTime(const ZipTime& z) {
    struct tm tm {};
    tm.tm_year = z.Year - 1900;
    tm.tm_mon = z.Month - 1;
    tm.tm_mday = z.Day;
    tm.tm_hour = z.Hour;
    tm.tm_min = z.Minute;
    tm.tm_sec = z.Second;
    // Lets mktime find out whether daylight saving applies on that date; a fixed 0 would move
    // summer times by an hour.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// An entry's data for the writer. The stat carries the timestamp, so that the dirent and the
// encryption header's check (which libzip takes from the source) agree; setting the time on the entry
// afterwards would make libzip write a check byte that no reader accepts.
struct EntrySource {
    std::string data;
    size_t pos = 0;
    time_t mtime = 0;
    zip_error_t error{};
};

// libzip drives this with one command at a time. The EntrySource belongs to the zip source from
// its creation on and dies with the FREE command.
zip_int64_t EntrySourceCallback(void* userdata, void* out, zip_uint64_t length, zip_source_cmd_t command) {
    auto* s = static_cast<EntrySource*>(userdata);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // Rewinds, so that a source opened again delivers its data from the start.
            s->pos = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // At the end of the data n is 0, which libzip takes as end of file.
            size_t n = static_cast<size_t>(std::min<zip_uint64_t>(length, s->data.size() - s->pos));
            std::memcpy(out, s->data.data() + s->pos, n);
            s->pos += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(out);
            zip_stat_init(st);
            st->size = s->data.size();
            st->mtime = s->mtime;
            // libzip looks only at the fields whose bits are set here.
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, out, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&s->error);
            delete s;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The list of commands ends at -1. Seeking is not offered, so libzip reads the data
            // from front to back.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

zip_flags_t NameFlags(ZipNameEncoding e) {
    switch (e) {
        case ZipNameEncoding::Utf8:
            return ZIP_FL_ENC_UTF_8;
        case ZipNameEncoding::Raw:
            return ZIP_FL_ENC_CP437;
        case ZipNameEncoding::Guess:
            break;
    }
    return ZIP_FL_ENC_GUESS;
}

}  // namespace

// nameHasNul may be shorter than the entry list, or empty, when the scan stopped early.
struct ZipArchive::Impl {
    zip_t* archive = nullptr;
    std::vector<bool> nameHasNul;
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, ZipOpenResult* result) {
    ZipOpenResult dummy;
    ZipOpenResult& r = result ? *result : dummy;
    int error = 0;
    // An empty path never reaches libzip; error stays 0 and the path test below reports it as
    // Missing.
    zip_t* archive = path.empty() ? nullptr : zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        if (path.empty() || error == ZIP_ER_NOENT || error == ZIP_ER_OPEN) {
            r = ZipOpenResult::Missing;
        } else if (error == ZIP_ER_NOZIP || error == ZIP_ER_OPNOTSUPP) {
            r = ZipOpenResult::NotZip;
        } else {
            r = ZipOpenResult::Damaged;
        }
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // From here on Impl closes the archive, even if the scan throws.
    impl->archive = archive;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    impl->nameHasNul = ScanNamesForNul(path, count < 0 ? 0 : static_cast<uint64_t>(count));
    r = ZipOpenResult::Ok;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

uint64_t ZipArchive::EntryCount() const {
    zip_int64_t n = zip_get_num_entries(impl_->archive, 0);
    return n < 0 ? 0 : static_cast<uint64_t>(n);
}

std::optional<ZipEntryInfo> ZipArchive::Entry(uint64_t index) const {
    zip_stat_t st;
    // The raw flag asks for the stored bytes without conversion. An index past the end fails here
    // and gives nullopt.
    if (zip_stat_index(impl_->archive, index, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
        return std::nullopt;
    }
    ZipEntryInfo e;
    e.RawName = st.name;
    if (index < impl_->nameHasNul.size() && impl_->nameHasNul[index]) {
        e.NameHasNul = true;
    }
    // Read strictly, a name not flagged as UTF-8 is converted from CP437 and so comes out different
    // whenever it holds a non-ASCII byte.
    const char* strict = zip_get_name(impl_->archive, index, ZIP_FL_ENC_STRICT);
    // For example, an unflagged byte 82 is é in CP437 and comes back as C3 A9, so the comparison
    // fails. Plain ASCII is the same either way and counts as UTF-8.
    e.NameIsUtf8 = strict && e.RawName == strict;
    e.Size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.CompressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    if (st.valid & ZIP_STAT_MTIME) {
        e.UnixTime = st.mtime;
        e.Time = TimeFromUnix(st.mtime);
    }
    e.Crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
    e.Method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : kZipStored;
    e.Encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    return e;
}

// The checks run from cheap to costly, and support is tested before the password, so nobody is
// asked for a password to an entry that could not be read anyway.
ZipReadResult ZipArchive::Read(uint64_t index, const std::string* password, uint64_t maxBytes,
                               std::string& data) const {
    data.clear();
    zip_t* archive = impl_->archive;
    zip_stat_t st;
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return ZipReadResult::Damaged;
    // This tests the declared size; the loop below refuses data beyond that size, so together they
    // hold the result to maxBytes.
    if (st.size > maxBytes) return ZipReadResult::TooLarge;
    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    if (encrypted && !zip_encryption_method_supported(st.encryption_method, 0))
        return ZipReadResult::Unsupported;
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
        return ZipReadResult::Unsupported;
    }
    if (encrypted && !password) return ZipReadResult::PasswordRequired;

    zip_file_t* file = encrypted ? zip_fopen_index_encrypted(archive, index, 0, password->c_str())
                                 : zip_fopen_index(archive, index, 0);
    if (!file) {
        switch (zip_error_code_zip(zip_get_error(archive))) {
            case ZIP_ER_NOPASSWD:
                return ZipReadResult::PasswordRequired;
            case ZIP_ER_WRONGPASSWD:
                return ZipReadResult::WrongPassword;
            case ZIP_ER_COMPNOTSUPP:
            case ZIP_ER_ENCRNOTSUPP:
                return ZipReadResult::Unsupported;
            default:
                return ZipReadResult::Damaged;
        }
    }

    // Read to the end: libzip checks the CRC only when a read meets the end of the data. The buffer
    // grows as data arrives, so a size the archive only claims costs no memory.
    std::string bytes;
    // Reserves at most 1 MiB up front; an entry declared as 3 GiB starts with that and grows from
    // there.
    bytes.reserve(static_cast<size_t>(std::min<uint64_t>(st.size, 1u << 20)));
    std::vector<char> chunk(1 << 16);
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        // Tested before the append, so bytes never grows past the declared size.
        if (bytes.size() + static_cast<uint64_t>(n) > st.size) {
            ok = false;
            break;
        }
        bytes.append(chunk.data(), static_cast<size_t>(n));
    }
    if (zip_fclose(file) != 0) ok = false;
    // Data that ends early is damaged too, even if no read reported an error.
    if (!ok || bytes.size() != st.size) return ZipReadResult::Damaged;
    data = std::move(bytes);
    return ZipReadResult::Ok;
}

// A null archive means closed, and the writer's methods refuse to work then. entries tells Close
// whether libzip has anything to write.
struct ZipWriter::Impl {
    zip_t* archive = nullptr;
    std::string path;
    uint64_t entries = 0;
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipWriter::ZipWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipWriter::~ZipWriter() = default;

std::unique_ptr<ZipWriter> ZipWriter::Create(const std::string& path) {
    int error = 0;
    // Truncation makes libzip ignore what an existing file holds.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->archive = archive;
    impl->path = path;
    return std::unique_ptr<ZipWriter>(new ZipWriter(std::move(impl)));
}

bool ZipWriter::AddFile(std::string_view name, std::string_view data, const ZipAddOptions& options) {
    if (!impl_->archive) return false;
    auto* s = new EntrySource;
    // Copied, because the caller's view need not live until Close, when libzip reads it.
    s->data.assign(data);
    s->mtime = UnixFromTime(options.Time);
    zip_error_init(&s->error);
    zip_source_t* source = zip_source_function(impl_->archive, EntrySourceCallback, s);
    // Without a source nothing will send FREE, so the state is released by hand.
    if (!source) {
        zip_error_fini(&s->error);
        delete s;
        return false;
    }
    // A string_view need not end in a NUL, which libzip's name parameter requires.
    const std::string nameText(name);
    zip_int64_t index = zip_file_add(impl_->archive, nameText.c_str(), source, NameFlags(options.Encoding));
    if (index < 0) {
        // A failed add leaves the source with the caller. Freeing it sends FREE to the callback,
        // which deletes s; deleting s here as well would free it twice.
        zip_source_free(source);
        return false;
    }
    ++impl_->entries;
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(impl_->archive, i, options.Compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) !=
        0) {
        return false;
    }
    if (!options.Password.empty() &&
        zip_file_set_encryption(impl_->archive, i, ZIP_EM_TRAD_PKWARE, options.Password.c_str()) != 0) {
        return false;
    }
    return true;
}

bool ZipWriter::AddDirectory(std::string_view name, const ZipAddOptions& options) {
    if (!impl_->archive) return false;
    const std::string nameText(name);
    zip_int64_t index = zip_dir_add(impl_->archive, nameText.c_str(), NameFlags(options.Encoding));
    if (index < 0) return false;
    ++impl_->entries;
    // A directory has no source of its own to carry the time, so it is set on the entry.
    return zip_file_set_mtime(impl_->archive, static_cast<zip_uint64_t>(index), UnixFromTime(options.Time),
                              0) == 0;
}

bool ZipWriter::Close() {
    zip_t* archive = impl_->archive;
    if (!archive) return false;
    // Cleared first, so that a second Close returns false and the destructor does not discard the
    // handle again.
    impl_->archive = nullptr;
    if (impl_->entries == 0) {
        // libzip writes no file for an archive without entries; the format's empty archive is the
        // end record alone.
        zip_discard(archive);
        // The length is given because the record holds NULs; without it the view would end after
        // the 4 signature bytes.
        return ReplaceFile(impl_->path,
                           std::string_view("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22), false);
    }
    // zip_close frees the handle only when it succeeds, so a failure still needs the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

}  // namespace tessaly
