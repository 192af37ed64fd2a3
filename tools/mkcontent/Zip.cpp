/*
 * Builds zip archives byte by byte in memory and reads them back from disk through libzip.
 * BuildZip takes each entry through CRC, RawDeflate, the choice between deflated and stored, and,
 * with a password, EncryptionHeader and PkwareCipher. It appends the result to the output while a
 * parallel string collects the central directory, which goes last. No clock or random source is
 * consulted, so equal input gives equal bytes with the same zlib. ReadZip stops at the first
 * failure and reports it as a libzip code.
 */
#include "mkcontent/Zip.h"

#include <zip.h>
#include <zlib.h>

#include <array>
#include <cstdint>

#include "mkcontent/Formats.h"

namespace tessaly::mkcontent {

namespace {

// 2020-01-01 00:00:00 in MS-DOS form: the archives carry no build time.
constexpr uint16_t kDosTime = 0;
// Years count from 1980 in the top seven bits, then month and day: 40 << 9 is 20480, plus 32 plus
// 1 gives 20513.
constexpr uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

// Each slot holds the effect of shifting one byte through the reflected CRC-32 polynomial. For i =
// 128, seven plain shifts leave 1 and the eighth yields 0xEDB88320.
std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

// A stream cipher whose three keys advance with every plain byte, so bytes must be encrypted in
// their final order and an object serves one entry only.
class PkwareCipher {
public:
    explicit PkwareCipher(const std::string& password) : table_(CrcTable()) {
        for (char c : password)
            Update(static_cast<uint8_t>(c));
    }
    uint8_t Encrypt(uint8_t plain) {
        // Only 16 bits of the third key are used, so the product is at most 65535 * 65534 and fits
        // in 32 bits.
        uint32_t t = (keys_[2] | 2) & 0xFFFF;
        uint8_t c = plain ^ static_cast<uint8_t>((t * (t ^ 1)) >> 8);
        // The keys advance on the plain byte, not the encrypted one; a reader does the same after
        // decrypting, which keeps both sides in step.
        Update(plain);
        return c;
    }

private:
    // The bare table step, without the inversions before and after that zlib's crc32 applies.
    uint32_t Crc(uint32_t crc, uint8_t b) const { return (crc >> 8) ^ table_[(crc ^ b) & 0xFF]; }
    void Update(uint8_t c) {
        keys_[0] = Crc(keys_[0], c);
        // Each key feeds the next with its new value, so the three updates cannot be reordered.
        // The multiplication wraps modulo 2^32, as the cipher requires.
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = Crc(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    std::array<uint32_t, 256> table_;
    std::array<uint32_t, 3> keys_{0x12345678u, 0x23456789u, 0x34567890u};
};

std::string RawDeflate(const std::string& data) {
    z_stream z{};
    // Negative window bits give a raw deflate stream; zip entries carry no zlib header or trailer.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The buffer is sized from deflateBound so that a single Z_FINISH call can complete the
    // stream; the surplus is cut off below.
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The eleven header bytes that are normally random: a hash of password, name and contents, so that
// equal entries of different archives still differ and nothing guessable is used.
std::array<uint8_t, 12> EncryptionHeader(const std::string& password, const ZipEntry& e, uint32_t crc) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const std::string& s) {
        for (char c : s)
            h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
        // Closes each string, so that "ab" + "c" and "a" + "bc" hash differently.
        h = (h ^ 0xFF) * 0x100000001b3ull;
    };
    mix(password);
    mix(e.Name);
    h ^= crc;
    std::array<uint8_t, 12> header{};
    for (int i = 0; i < 11; ++i) {
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        header[i] = static_cast<uint8_t>(h);
    }
    header[11] = static_cast<uint8_t>(crc >> 24);  // the check byte readers compare
    return header;
}

}  // namespace

std::string BuildZip(const std::vector<ZipEntry>& entries, const std::string& password) {
    std::string out, central;
    const bool encrypt = !password.empty();
    for (const ZipEntry& e : entries) {
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.Data.data()), static_cast<uInt>(e.Data.size())));
        std::string body = RawDeflate(e.Data);
        uint16_t method = 8;
        // Entries that barely shrink (music, photographs) are stored: unpacking them in a frame
        // then costs no inflating.
        if (body.size() * 10 >= e.Data.size() * 9) {
            // For 1000 bytes, a deflated size of 900 is stored and 899 stays deflated. An empty
            // entry is stored too.
            body = e.Data;
            method = 0;
        }
        if (encrypt) {
            // Every entry starts from fresh password keys, so it can be decrypted alone. The 12
            // header bytes pass through first and the body continues from the keys they leave.
            PkwareCipher cipher(password);
            std::string enc;
            enc.reserve(body.size() + 12);
            for (uint8_t b : EncryptionHeader(password, e, crc))
                enc += static_cast<char>(cipher.Encrypt(b));
            for (char c : body)
                enc += static_cast<char>(cipher.Encrypt(static_cast<uint8_t>(c)));
            body = std::move(enc);
        }
        // Taken before the local header is appended, as the directory must point at its signature.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint16_t flags = encrypt ? 1 : 0;
        // Local file header: signature, version needed 2.0, flags, method, time, date, CRC,
        // compressed and uncompressed size, name length, extra length, name.
        PutU32(out, 0x04034b50);
        PutU16(out, 20);
        PutU16(out, flags);
        PutU16(out, method);
        PutU16(out, kDosTime);
        PutU16(out, kDosDate);
        PutU32(out, crc);
        // The compressed size includes the 12 encryption bytes; the uncompressed size does not.
        PutU32(out, static_cast<uint32_t>(body.size()));
        PutU32(out, static_cast<uint32_t>(e.Data.size()));
        PutU16(out, static_cast<uint32_t>(e.Name.size()));
        PutU16(out, 0);
        out += e.Name;
        out += body;
        // Central directory record: as above plus version made by (2.0, MS-DOS), comment length,
        // disk, internal and external attributes (archive bit) and the local header's offset.
        PutU32(central, 0x02014b50);
        PutU16(central, 20);
        PutU16(central, 20);
        PutU16(central, flags);
        PutU16(central, method);
        PutU16(central, kDosTime);
        PutU16(central, kDosDate);
        PutU32(central, crc);
        PutU32(central, static_cast<uint32_t>(body.size()));
        PutU32(central, static_cast<uint32_t>(e.Data.size()));
        PutU16(central, static_cast<uint32_t>(e.Name.size()));
        PutU16(central, 0);
        PutU16(central, 0);
        PutU16(central, 0);
        PutU16(central, 0);
        PutU32(central, 0x20);
        PutU32(central, offset);
        central += e.Name;
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    // End of central directory: signature, disk numbers, entry counts, directory size and offset.
    PutU32(out, 0x06054b50);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<uint32_t>(entries.size()));
    PutU16(out, static_cast<uint32_t>(entries.size()));
    PutU32(out, static_cast<uint32_t>(central.size()));
    PutU32(out, centralOffset);
    PutU16(out, 0);
    return out;
}

// After a failure, Entries still holds what was read before it, so check Error first.
ZipReadResult ReadZip(const std::string& path, const std::string& password) {
    ZipReadResult result;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        result.Error = err;
        return result;
    }
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0) {
            result.Error = zip_error_code_zip(zip_get_error(za));
            break;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            result.AnyEncrypted = true;
        }
        zip_file_t* f = password.empty() ? zip_fopen_index(za, i, 0)
                                         : zip_fopen_index_encrypted(za, i, 0, password.c_str());
        if (!f) {
            result.Error = zip_error_code_zip(zip_get_error(za));
            break;
        }
        std::string data(st.size, '\0');
        zip_int64_t got = zip_fread(f, data.data(), st.size);
        // The read error must be fetched before zip_fclose releases the handle.
        int readErr = got < 0 ? zip_error_code_zip(zip_file_get_error(f)) : 0;
        int closeRc = zip_fclose(f);  // also reports a CRC mismatch
        if (got != static_cast<zip_int64_t>(st.size) || closeRc != 0) {
            // A read error wins over a close error; a short read with neither becomes ZIP_ER_READ.
            result.Error = readErr ? readErr : (closeRc ? closeRc : ZIP_ER_READ);
            break;
        }
        result.Entries[st.name] = std::move(data);
    }
    // Reached after a break as well, so the archive is released on either path, without writing
    // anything.
    zip_discard(za);
    return result;
}

}  // namespace tessaly::mkcontent
