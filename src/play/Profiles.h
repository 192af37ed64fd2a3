#pragma once
// The three player profiles: one file each in savedata/, loaded at every start and written before
// every hand-over, and LaunchNextScene, which starts the next process of a series.
#include <optional>
#include <string>
#include <vector>

#include "play/PlayerRecord.h"
#include "platform/CodePage.h"

namespace tessaly {

struct Program;

// The record as stored: InUse, name length and name, two dates, SeriesCount, CategoryBest,
// GameLevel, GameExtra, FigureChoice, then MaxLevel (absent in files of older versions).
std::vector<uint8_t> EncodePlayerRecord(const PlayerRecord& r, CodePage cp);
// nullopt when the bytes do not hold a whole record.
std::optional<PlayerRecord> DecodePlayerRecord(const std::vector<uint8_t>& bytes, CodePage cp);

// Reads a record file; nullopt when it is missing, short or damaged.
std::optional<PlayerRecord> ReadPlayerRecordFile(const std::string& path, CodePage cp);
// Writes a record file through a temporary file and a rename, so it is never left half written.
bool WritePlayerRecordFile(const std::string& path, const PlayerRecord& r, CodePage cp);

std::string ProfilePath(const Program& p, int slot);
void LoadPlayerRecords(Program& p);
void SavePlayerRecords(Program& p);
// A new profile in the slot, not yet in use: the left figure, both dates today, no results.
void PrepareNewProfile(Program& p, int slot);
// The "clear" answer: the slot is no longer in use and its file, history and avatar address are gone.
void DeleteProfile(Program& p, int slot);
// Appends the game just played to the player's history, saves the profiles, starts the next process.
void LaunchNextScene(Program& p);

// Today as an OLE date (days since 1899-12-30, with the time as the fraction).
double OleNow();

}  // namespace tessaly
