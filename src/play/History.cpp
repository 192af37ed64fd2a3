/*
 * Keeps each player's played games as lines of a CSV file, one record a line, closed by a CRC-32
 * of the text before it. After a game, RecordPlayedGame has PlayedGameRecord build a record from
 * Program's state, then encodes and appends it. Reading goes the other way: ReadHistoryFile takes
 * the file's tail, ParseHistory cuts it into lines, and DecodeHistoryLine accepts a line only if
 * its check, column count and value ranges hold. Encoder and decoder depend on the same column
 * order and limits, so they have to change together.
 */
#include "play/History.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/Program.h"
#include "platform/Files.h"
#include "play/AnswerTimes.h"
#include "play/Framework.h"
#include "play/Results.h"
#include "play/SeriesPlan.h"

namespace tessaly {

namespace {

// EncodeHistoryFields writes sixteen of them and EncodeHistoryLine adds the check as the last.
constexpr size_t kFields = 17;  // the header's columns
// Years of daily play fit many times over; only a file that has grown past all sense is read in part.
constexpr size_t kMaxReadBytes = 32u << 20;

// CRC-32 as zip and PNG use it (reflected, polynomial 0xEDB88320), a byte at a time.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Each round shifts out the lowest bit. 0 - (c & 1) is all ones when that bit was set and
        // zero otherwise, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        table[n] = c;
    }
    return table;
}();

uint32_t Crc32(std::string_view bytes) {
    // The register starts as all ones and is inverted at the end, as this CRC requires; empty
    // input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes)
        crc = kCrcTable[(crc ^ c) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string Hex8(uint32_t v) {
    // Eight digits and the closing null. The leading zeros matter, because DecodeHistoryLine
    // expects a check of exactly eight characters: 0x1a becomes 0000001a.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

}  // namespace

// Line breaks become spaces even inside quotes, because ParseHistory cuts the text at line breaks
// before any quote is looked at. Text with a comma or quote is wrapped and its quotes doubled:
// a,"b" becomes "a,""b""".
std::string CsvField(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {

// The fields of one CSV line; nullopt when a quote is left open. A field is quoted from its start
// (as CsvField writes it) or not at all.
std::optional<std::vector<std::string>> SplitCsv(std::string_view line) {
    std::vector<std::string> fields;
    fields.reserve(kFields);
    size_t at = 0;
    for (;;) {
        std::string field;
        if (at < line.size() && line[at] == '"') {
            for (++at;;) {
                const size_t quote = line.find('"', at);
                if (quote == std::string_view::npos) return std::nullopt;
                field.append(line.substr(at, quote - at));
                at = quote + 1;
                // A quote followed by anything but another quote closes the field.
                if (at >= line.size() || line[at] != '"') break;
                field += '"';  // a doubled quote stands for one
                ++at;
            }
        }
        // The search starts behind a closing quote, so commas inside the quotes do not split the
        // field. A line ending in a comma yields one more, empty field, which keeps the column
        // count right when the last value is missing.
        const size_t comma = line.find(',', at);
        field.append(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        fields.push_back(std::move(field));
        if (comma == std::string_view::npos) return fields;
        at = comma + 1;
    }
}

// The whole text has to be a number: "12x", " 12", "+12" and values beyond int are refused. `out`
// may already be changed when this returns false, as with "12x", so callers should drop it then.
bool ToInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Number(int v, bool present) {
    return present ? std::to_string(v) : std::string();
}

std::string JoinNumbers(const std::vector<int>& values) {
    std::string text;
    for (int v : values) {
        if (!text.empty()) text += ' ';
        text += std::to_string(v);
    }
    return text;
}

// Empty text gives an empty list, not a failure, which a game left before its first answer relies
// on. Two spaces in a row leave an empty piece and make the whole text fail.
std::optional<std::vector<int>> SplitNumbers(std::string_view s) {
    std::vector<int> values;
    size_t at = 0;
    while (at < s.size()) {
        size_t end = s.find(' ', at);
        if (end == std::string_view::npos) end = s.size();
        int v = 0;
        if (!ToInt(s.substr(at, end - at), v)) return std::nullopt;
        values.push_back(v);
        at = end + 1;
    }
    return values;
}

// YYYY-MM-DDTHH:MM:SS+HH:MM
bool PlausibleDate(std::string_view d) {
    // Checks the shape and not the calendar, so a month 13 passes. The length is 19 characters of
    // date and time plus 6 of zone.
    if (d.size() != 25) return false;
    for (size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        const bool ok = i == 4 || i == 7                ? c == '-'
                        : i == 10                       ? c == 'T'
                        : i == 13 || i == 16 || i == 22 ? c == ':'
                        : i == 19                       ? c == '+' || c == '-'
                                                        : c >= '0' && c <= '9';
        if (!ok) return false;
    }
    return true;
}

std::string LocalDateTime() {
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // The offset comes in seconds and is split into sign and size, so that the division works on a
    // positive number: -12600 becomes -210 minutes and prints as -03:30.
    const long offset = local.tm_gmtoff / 60;
    const long minutes = offset < 0 ? -offset : offset;
    char zone[8];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60 % 100,
                  minutes % 60);
    return std::string(text) + zone;
}

// The savedata folder may not be there yet.
void MakeFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, and there is nothing to make.
    if (!folder.empty()) MakeDirectories(folder);
}

}  // namespace

// Values that do not apply are left as empty columns, so the column count stays the same. Answers
// take two columns that run in step: a letter for each result and, in the same order, its
// milliseconds, such as RWT and "1200 3400 10000".
std::string EncodeHistoryFields(const HistoryRecord& r) {
    std::string results;
    std::vector<int> times;
    for (const HistoryAnswer& a : r.Answers) {
        results += a.Result;
        times.push_back(a.Ms);
    }
    std::string series;
    if (r.Series) series = std::to_string(r.Position) + "/" + std::to_string(r.PlanGames);
    std::string seriesResult;
    if (r.SeriesResult) seriesResult = JoinNumbers({r.SeriesResult->begin(), r.SeriesResult->end()});
    const std::string fields[] = {
        CsvField(r.Date),
        CsvField(r.Edition),
        std::to_string(r.Game),
        CsvField(r.Name),
        Number(r.Category, r.Category >= 0),
        r.Level == 99 ? std::string("free") : std::to_string(r.Level),
        r.Series ? "series" : "practice",
        series,
        std::to_string(r.Questions),
        std::to_string(r.Right),
        Number(r.Score, r.Score >= 0),
        Number(r.Age, r.Age >= 0),
        r.Finished ? "yes" : "no",
        results,
        JoinNumbers(times),
        seriesResult,
    };
    std::string line = fields[0];
    for (size_t i = 1; i < std::size(fields); ++i)
        line += "," + fields[i];
    return line;
}

std::string EncodeHistoryLine(const HistoryRecord& r) {
    const std::string line = EncodeHistoryFields(r);
    // The check covers the encoded text, quotes and commas included, and not the comma put before
    // the check itself.
    return line + "," + Hex8(Crc32(line));
}

// Returns a record only when the entire line holds up; one bad column discards it. The check is
// compared before the line is split, so a damaged line is turned away without its fields being
// read.
std::optional<HistoryRecord> DecodeHistoryLine(const std::string& line) {
    // The check covers everything before its own field.
    const size_t comma = line.rfind(',');
    if (comma == std::string::npos || line.size() - comma - 1 != 8) return std::nullopt;
    if (line.compare(comma + 1, 8, Hex8(Crc32(std::string_view(line).substr(0, comma)))) != 0)
        return std::nullopt;
    const auto split = SplitCsv(line);
    if (!split || split->size() != kFields) return std::nullopt;
    const std::vector<std::string>& f = *split;
    HistoryRecord r;
    r.Date = f[0];
    r.Edition = f[1];
    r.Name = f[3];
    if (!PlausibleDate(r.Date) || (r.Edition != "latin" && r.Edition != "chinese")) return std::nullopt;
    if (!ToInt(f[2], r.Game) || r.Game < 0 || r.Game > 99) return std::nullopt;
    // An empty column means the value was absent, and the record keeps its default. The same goes
    // for score and age below.
    if (!f[4].empty() && (!ToInt(f[4], r.Category) || r.Category < 0 || r.Category > 4)) return std::nullopt;
    if (f[5] == "free") {
        r.Level = 99;
    } else if (!ToInt(f[5], r.Level) || r.Level < 0 || r.Level > 2) {
        return std::nullopt;
    }
    if (f[6] != "series" && f[6] != "practice") return std::nullopt;
    r.Series = f[6] == "series";
    // A series place reads "2/5": position from 1, at most the number of games, which is at most
    // 100. A practice line must leave the column empty.
    if (r.Series) {
        const size_t slash = f[7].find('/');
        if (slash == std::string::npos || !ToInt(std::string_view(f[7]).substr(0, slash), r.Position) ||
            !ToInt(std::string_view(f[7]).substr(slash + 1), r.PlanGames) || r.Position < 1 ||
            r.Position > r.PlanGames || r.PlanGames > 100) {
            return std::nullopt;
        }
    } else if (!f[7].empty()) {
        return std::nullopt;
    }
    if (!ToInt(f[8], r.Questions) || r.Questions < 0 || r.Questions > 100) return std::nullopt;
    if (!ToInt(f[9], r.Right) || r.Right < 0 || r.Right > r.Questions) return std::nullopt;
    if (!f[10].empty() && (!ToInt(f[10], r.Score) || r.Score < 0 || r.Score > 100)) return std::nullopt;
    if (!f[11].empty() && (!ToInt(f[11], r.Age) || r.Age < 0 || r.Age > 999)) return std::nullopt;
    if (f[12] != "yes" && f[12] != "no") return std::nullopt;
    r.Finished = f[12] == "yes";
    const auto times = SplitNumbers(f[14]);
    // There must be one time per result letter. Fewer answers than questions are fine, since a
    // game can be left early, but more are not.
    if (!times || times->size() != f[13].size() || f[13].size() > static_cast<size_t>(r.Questions)) {
        return std::nullopt;
    }
    for (size_t i = 0; i < f[13].size(); ++i) {
        const char c = f[13][i];
        if ((c != 'R' && c != 'W' && c != 'T') || (*times)[i] < 0) return std::nullopt;
        r.Answers.push_back({c, (*times)[i]});
    }
    if (!f[15].empty()) {
        const auto values = SplitNumbers(f[15]);
        if (!values || values->size() != 5) return std::nullopt;
        std::array<int, 5> result{};
        for (int c = 0; c < 5; ++c) {
            if ((*values)[c] < 0 || (*values)[c] > 100) return std::nullopt;
            result[c] = (*values)[c];
        }
        r.SeriesResult = result;
    }
    return r;
}

// Lines that do not decode are skipped, so one damaged line costs only its own record. The order
// of the file is kept.
std::vector<HistoryRecord> ParseHistory(const std::string& text) {
    std::vector<HistoryRecord> records;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // With the carriage return left on, the check field would be nine characters long and the
        // line would be refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto r = DecodeHistoryLine(line)) records.push_back(std::move(*r));
        at = end + 1;
    }
    return records;
}

// An unreadable file gives no records. When the tail is cut, the text before the first line break
// is erased; if there is no line break at all, everything goes.
std::vector<HistoryRecord> ReadHistoryFile(const std::string& path) {
    bool cut = false;
    std::optional<std::string> text = ReadFileTail(path, kMaxReadBytes, cut);
    if (!text) return {};
    // A tail that starts inside a line: that line is not whole.
    if (cut) text->erase(0, std::min(text->size(), text->find('\n')));
    return ParseHistory(*text);
}

bool AppendHistoryRecord(const std::string& path, const HistoryRecord& r) {
    MakeFolderOf(path);
    return AppendLine(path, EncodeHistoryLine(r), kHistoryHeader);
}

// The new text is built in full before the file is touched, then handed over in a single
// ReplaceFile call.
bool WriteHistoryFile(const std::string& path, const std::vector<HistoryRecord>& records) {
    std::string text = std::string(kHistoryHeader) + "\n";
    for (const HistoryRecord& r : records)
        text += EncodeHistoryLine(r) + "\n";
    MakeFolderOf(path);
    return ReplaceFile(path, text, true);
}

// Only records that carry a series result contribute, so a series of five games adds one entry,
// from the game that closed it.
std::vector<std::array<int, 5>> SeriesResults(const std::vector<HistoryRecord>& records) {
    std::vector<std::array<int, 5>> results;
    for (const HistoryRecord& r : records) {
        if (r.SeriesResult) results.push_back(*r.SeriesResult);
    }
    return results;
}

// Gives no record unless a player slot from 0 to 2 is in use, the game number is known and the
// game has a place in the plan. Values are clamped to the ranges DecodeHistoryLine accepts, or the
// line would be written but refused on reading.
std::optional<HistoryRecord> PlayedGameRecord(const Program& p) {
    const int slot = p.PlayerSlot;
    const int game = p.SceneId;
    if (slot < 0 || slot > 2 || !p.PlayerRecords[slot].InUse) return std::nullopt;
    if (!((game >= 0 && game <= 20) || game == 99)) return std::nullopt;
    // The place noted by ResetAnswerTimes is used, not p.PlanIndex, which can already have moved
    // past this game, as the test further down shows.
    const int index = p.AnswerTimes.PlanIndex;
    // Both lists are indexed by plan place, so the shorter one sets the limit.
    const int planned = static_cast<int>(std::min(p.PlanGames.size(), p.PlanScores.size()));
    if (index < 0 || index >= planned) return std::nullopt;

    HistoryRecord r;
    r.Date = LocalDateTime();
    r.Edition = p.EditionFlag == 0 ? "chinese" : "latin";
    r.Game = game;
    r.Name = p.GameTable[game].Name;
    if (r.Name.empty() && p.GameText.size() > 1) r.Name = p.GameText[1];
    if (game <= 20 && p.GameTable[game].Category >= 0 && p.GameTable[game].Category <= 4) {
        r.Category = p.GameTable[game].Category;
    }
    r.Level = p.SeriesLevel == 99 ? 99 : std::clamp(p.SeriesLevel, 0, 2);
    // A plan of one game counts as practice and gets no position.
    r.Series = planned > 1;
    if (r.Series) {
        r.Position = index + 1;
        r.PlanGames = planned;
    }
    const PlayStateType& s = p.PlayState;
    // LastIndex counts from 0, so 9 means ten questions. The game is finished once ResultCount has
    // gone past it, to 10.
    r.Questions = std::clamp(s.LastIndex + 1, 0, 100);
    r.Right = CountCorrect(p);
    r.Finished = s.ResultCount > s.LastIndex;
    if (game == 99) {
        // The booked age replaces the plan's 0; a test left early booked none.
        if (p.PlanScores[index] > 0) r.Age = p.PlanScores[index];
    } else {
        r.Score = ScorePercent(p);
    }
    // A game left during its fourth question has ResultCount 3 and records three answers.
    const int answered = std::min(s.ResultCount, r.Questions);
    for (int i = 0; i < answered; ++i) {
        const char result = s.Results[i] == 1 ? 'R' : AnswerTimedOut(p, i) ? 'T' : 'W';
        r.Answers.push_back({result, AnswerMs(p, i)});
    }
    // The last game of a series (or the one it was left in) carries what the title will chart.
    if (r.Series && p.PlanIndex > p.PlanLast) {
        // Works on a copy, because SeriesScore replaces each score in place and the plan's own
        // scores have to stay as booked.
        std::vector<int> kept(p.PlanScores.begin(), p.PlanScores.begin() + planned);
        for (int& score : kept)
            score = SeriesScore(p.SeriesLevel, score);
        std::array<int, 5> values = SeriesCategoryScores(p, kept);
        for (int& v : values)
            v = std::clamp(v, 0, 100);
        r.SeriesResult = values;
    }
    return r;
}

void RecordPlayedGame(Program& p) {
    const std::optional<HistoryRecord> r = PlayedGameRecord(p);
    if (!r) return;
    AppendHistoryRecord(HistoryPath(p, p.PlayerSlot), *r);
}

// "a/p.dat" becomes "a/p.csv", while "a/p.csv" becomes "a/p.csv.csv"; without the second case the
// history would overwrite the profile.
std::string HistoryBeside(const std::string& profilePath) {
    std::filesystem::path path(profilePath);
    path.replace_extension(".csv");
    // A profile exported under a .csv name keeps its own file; the history goes after it.
    if (path.string() == profilePath) return profilePath + ".csv";
    return path.string();
}

}  // namespace tessaly
