#pragma once
// Each profile's history: one line per game played to its end (or left), practice, series and age
// test alike, in savedata/history<slot>.csv beside the profile (UTF-8, a header line). A line is
// appended whole and flushed, and ends in a check of its own, so a line cut short by a kill is known
// and skipped when read; every line before it still reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

struct Program;

struct HistoryAnswer {
    char Result = 'W';  // 'R' right, 'W' wrong, 'T' timed out
    int32_t Ms = 0;     // from the question's first present to the answer
};

struct HistoryRecord {
    std::string Date;     // local date and time, ISO 8601 with the offset: 2025-03-14T09:26:53+01:00
    std::string Edition;  // "latin" or "chinese"
    int Game = 0;
    std::string Name;     // the game's name as the title lists it
    int Category = -1;    // 0..4; -1 for the age test
    int Level = 0;        // 0..2, 99 free play
    bool Series = false;  // false: a practice (a plan of one game)
    int Position = 0;     // 1-based place in the series, and its number of games (0 for a practice)
    int PlanGames = 0;
    int Questions = 0;
    int Right = 0;
    int Score = -1;        // per cent; -1 for the age test
    int Age = -1;          // the age test's result; -1 for the other games and a test left early
    bool Finished = true;  // false: left before the last question
    std::vector<HistoryAnswer> Answers;              // the questions answered, in order
    std::optional<std::array<int, 5>> SeriesResult;  // on the line that ends a series: per category
};

inline constexpr const char* kHistoryHeader =
    "date,edition,game,name,category,level,mode,series_game,questions,right,score,age,finished,results,"
    "times_ms,series_result,check";

// The history file of a profile slot in the player's data folder, of the game's process state or a
// companion program's setting (both tell it by DataPath).
template <typename DataFolderOwner>
std::string HistoryPath(const DataFolderOwner& owner, int slot) {
    return owner.DataPath("savedata/history" + std::to_string(slot) + ".csv");
}

// The line as written (without its line end), its check last.
std::string EncodeHistoryLine(const HistoryRecord& r);
// The same without the check: the record's columns up to series_result.
std::string EncodeHistoryFields(const HistoryRecord& r);
// A text as one CSV field: quoted when it holds a comma or a quote; line ends become spaces, as a
// record is one line.
std::string CsvField(std::string text);
// nullopt for the header, a damaged or cut line, or anything that is not a record.
std::optional<HistoryRecord> DecodeHistoryLine(const std::string& line);

// Every record of a history text, in order; damaged lines are skipped.
std::vector<HistoryRecord> ParseHistory(const std::string& text);
// The records of a history file (of a very large one only the newest); none when it is missing.
std::vector<HistoryRecord> ReadHistoryFile(const std::string& path);
// Both make the file's folder when it is missing.
bool AppendHistoryRecord(const std::string& path, const HistoryRecord& r);
// Replaces the file with these records (a header and one line each), never leaving it half written.
bool WriteHistoryFile(const std::string& path, const std::vector<HistoryRecord>& records);

// The series results in order (oldest first), from the lines that end a series.
std::vector<std::array<int, 5>> SeriesResults(const std::vector<HistoryRecord>& records);

// The record of the game this process played, as it hands over; nullopt without a profile or game.
std::optional<HistoryRecord> PlayedGameRecord(const Program& p);
// Appends that record to the player's history.
void RecordPlayedGame(Program& p);

// Where the history of an exported profile goes: its name with .csv as the extension.
std::string HistoryBeside(const std::string& profilePath);

}  // namespace tessaly
