#include "title/ProfileTransfer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/Files.h"
#include "play/Profiles.h"

namespace tessaly {

namespace {

// The OLE date range (years 100 to 9999).
constexpr double kFirstDate = -657434.0, kLastDate = 2958465.999;

bool Plausible(const std::vector<uint8_t>& bytes, const PlayerRecord& r) {
    // Raw flags: an exported profile is in use, and both flags are written as -1 or 0.
    const size_t length = static_cast<size_t>(bytes[2] | (bytes[3] << 8));
    if (bytes[0] != 0xFF || bytes[1] != 0xFF || length == 0) return false;
    const uint8_t f0 = bytes[844 + length], f1 = bytes[845 + length];
    if (!((f0 == 0 && f1 == 0) || (f0 == 0xFF && f1 == 0xFF))) return false;
    if (std::any_of(r.Name.begin(), r.Name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    for (double d : {r.CreatedDate, r.TouchedDate}) {
        if (!std::isfinite(d) || d < kFirstDate || d > kLastDate) return false;
    }
    if (r.SeriesCount < 0) return false;
    if (std::any_of(r.CategoryBest.begin(), r.CategoryBest.end(), [](int v) { return v < 0 || v > 100; }))
        return false;
    // Games 0..98 hold a level; entry 99 is the age test's result.
    return std::all_of(r.GameLevel.begin(), r.GameLevel.begin() + 99,
                       [](int v) { return v >= -1 && v <= 2; });
}

}  // namespace

std::optional<PlayerRecord> ReadImportedProfile(const std::string& path, CodePage cp) {
    if (!IsRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Anything behind one record is ignored, so a large file is read only as far as a record goes.
    std::vector<uint8_t> bytes(kMaxProfileFileBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::optional<PlayerRecord> r = DecodePlayerRecord(bytes, cp);
    if (!r || !Plausible(bytes, *r)) return std::nullopt;
    return r;
}

}  // namespace tessaly
