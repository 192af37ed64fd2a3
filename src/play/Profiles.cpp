/*
 * Converts player profiles to and from their byte layout, keeps the three slots in step with their
 * files, and hands over to the next process. EncodePlayerRecord and DecodePlayerRecord must take
 * the same fields in the same order, as the layout has no tags. Loading and saving go through the
 * slots in Program. LaunchNextScene writes history and profiles before it starts the next process,
 * which gets its plan on the command line and the profiles from disk.
 */
#include "play/Profiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/Program.h"
#include "core/TextFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "play/History.h"
#include "play/SeriesPlan.h"

namespace tessaly {

namespace {

// Little-endian field writers and a bounds-checked reader.
void Put16(std::vector<uint8_t>& out, int v) {
    // Only the low 16 bits are kept: -1, used for true, becomes FF FF, and lengths up to 65535
    // fit.
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, int32_t v) {
    // Shifting the unsigned value gives the same bytes for negative numbers, low byte first.
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
}

void PutDouble(std::vector<uint8_t>& out, double d) {
    uint64_t u = 0;
    // Copies the bit pattern, so the date comes back exactly.
    std::memcpy(&u, &d, sizeof u);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
}

// The read methods advance without checking; the caller must first ask Has for all the bytes it is
// about to take. The vector is held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    uint16_t U16() {
        uint16_t v = static_cast<uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int32_t I32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    double Double() {
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b_[pos_ + i]) << (8 * i);
        pos_ += 8;
        double d = 0;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    std::string Bytes(size_t n) {
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_ = 0;
};

int HighestLevel(const PlayerRecord& r) {
    // Covers games 0 to 20 only; entry 99 holds an age test result, which must not count as a
    // level.
    return *std::max_element(r.GameLevel.begin(), r.GameLevel.begin() + 21);
}

}  // namespace

// Offsets (L = name length): 0 InUse, 2 L, 4 Name, 4+L CreatedDate, 12+L TouchedDate,
// 20+L SeriesCount, 24+L CategoryBest[5], 44+L GameLevel[100], 444+L GameExtra[100],
// 844+L FigureChoice, 846+L MaxLevel.
std::vector<uint8_t> EncodePlayerRecord(const PlayerRecord& r, CodePage cp) {
    std::string name = FromUtf8Lossy(r.Name, cp);
    // The length field has 16 bits and counts bytes in the code page, not UTF-8 bytes.
    if (name.size() > 0xFFFF) name.resize(0xFFFF);
    std::vector<uint8_t> out;
    // 850 is the fixed part: MaxLevel starts at 846 and takes four bytes.
    out.reserve(850 + name.size());
    Put16(out, r.InUse ? -1 : 0);
    Put16(out, static_cast<int>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutDouble(out, r.CreatedDate);
    PutDouble(out, r.TouchedDate);
    Put32(out, r.SeriesCount);
    for (int32_t v : r.CategoryBest) Put32(out, v);
    for (int32_t v : r.GameLevel) Put32(out, v);
    for (int32_t v : r.GameExtra) Put32(out, v);
    Put16(out, r.FigureChoice ? -1 : 0);
    Put32(out, r.MaxLevel);
    return out;
}

std::optional<PlayerRecord> DecodePlayerRecord(const std::vector<uint8_t>& bytes, CodePage cp) {
    Reader in(bytes);
    PlayerRecord r;
    if (!in.Has(4)) return std::nullopt;
    r.InUse = in.U16() != 0;
    const size_t length = in.U16();
    // 842 is what follows the name up to MaxLevel: 16 for the dates, 4 for SeriesCount, 20 + 400 +
    // 400 for the arrays and 2 for FigureChoice. This one check covers the reads down to
    // FigureChoice.
    if (!in.Has(length + 842)) return std::nullopt;
    r.Name = ToUtf8(in.Bytes(length), cp);
    r.CreatedDate = in.Double();
    r.TouchedDate = in.Double();
    r.SeriesCount = in.I32();
    for (auto& v : r.CategoryBest) v = in.I32();
    for (auto& v : r.GameLevel) v = in.I32();
    for (auto& v : r.GameExtra) v = in.I32();
    r.FigureChoice = in.U16() != 0;
    // Files of older versions end here; their highest level stands in, so that a restart neither
    // unlocks nor hides a level. What follows may as well be the old tail of a longer name: it
    // counts only as a level, and never below a level a game was played at.
    r.MaxLevel = HighestLevel(r);
    if (in.Has(4)) {
        int32_t stored = in.I32();
        // With a highest played level of 1, a stored 2 raises the result to 2, a stored 0 leaves
        // it at 1, and 70000 is ignored.
        if (stored >= -1 && stored <= 2) r.MaxLevel = std::max(r.MaxLevel, stored);
    }
    return r;
}

std::optional<PlayerRecord> ReadPlayerRecordFile(const std::string& path, CodePage cp) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    return DecodePlayerRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()), cp);
}

bool WritePlayerRecordFile(const std::string& path, const PlayerRecord& r, CodePage cp) {
    std::vector<uint8_t> bytes = EncodePlayerRecord(r, cp);
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
}

std::string ProfilePath(const Program& p, int slot) {
    return p.DataPath("savedata/savedata" + std::to_string(slot) + ".data");
}

void LoadPlayerRecords(Program& p) {
    MakeDirectories(p.DataPath("savedata"));
    for (int n = 0; n < 3; ++n) {
        // A file that is missing or too short leaves the slot's record in memory as it was.
        if (auto r = ReadPlayerRecordFile(ProfilePath(p, n), p.Cp())) p.PlayerRecords[n] = std::move(*r);
    }
}

void SavePlayerRecords(Program& p) {
    MakeDirectories(p.DataPath("savedata"));
    for (int n = 0; n < 3; ++n) {
        // Slots not in use are skipped, so a prepared profile reaches the disk only once InUse is
        // set.
        if (p.PlayerRecords[n].InUse) WritePlayerRecordFile(ProfilePath(p, n), p.PlayerRecords[n], p.Cp());
    }
}

double OleNow() {
    // Days from 1899-12-30 to 1970-01-01, plus local time.
    time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the local offset in seconds east of UTC. Noon local time on 1970-01-01 gives
    // 25569.5.
    return 25569.0 + (static_cast<double>(now) + local.tm_gmtoff) / 86400.0;
}

void PrepareNewProfile(Program& p, int slot) {
    if (slot < 0 || slot > 2) return;
    PlayerRecord& r = p.PlayerRecords[slot];
    // The reset also clears InUse and the name. Levels then start at -1, because 0 is already a
    // level.
    r = PlayerRecord{};
    r.FigureChoice = true;
    r.CreatedDate = r.TouchedDate = OleNow();
    r.GameLevel.fill(-1);
    r.GameExtra.fill(-1);
    r.MaxLevel = -1;
}

void DeleteProfile(Program& p, int slot) {
    if (slot < 0 || slot > 2) return;
    // Once this is false, SavePlayerRecords will not write the removed file back. The other fields
    // stay in memory until the slot is prepared or loaded again.
    p.PlayerRecords[slot].InUse = false;
    if (p.CurrentScene) {
        p.CurrentScene->DrawSaveBut();
        p.CurrentScene->CaseMiniBut();
    }
    std::remove(ProfilePath(p, slot).c_str());
    std::remove(HistoryPath(p, slot).c_str());
    p.AvatarUrl[slot].clear();
}

void LaunchNextScene(Program& p) {
    // The history line and profiles are written first, so they are on disk before another process
    // can read them.
    RecordPlayedGame(p);
    SavePlayerRecords(p);
    const std::string line = EncodeSeriesPlan(p);
    p.TraceLine("launch", line);
    // With a launch log set, the plan is appended there and no process starts, though history and
    // profiles have been saved.
    if (!p.Options.LaunchLog.empty()) {
        std::ofstream(p.Options.LaunchLog, std::ios::app) << line << '\n';
        return;
    }
    std::error_code ec;
    // The link names the running executable, so the same program starts again whatever its file is
    // called. If it can't be read, the name in ProgramFolder is used.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) self = p.ProgramFolder + "tessaly";
    std::vector<std::string> args;
    // The data root is passed on, so the next process is given the same one; the plan comes last.
    if (!p.Options.Root.empty()) args = {"--root", p.Options.Root};
    args.push_back(line);
    StartProgram(self, args);
}

}  // namespace tessaly
