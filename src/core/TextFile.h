#pragma once
// Small helpers for the game's text files: lines split at CR LF, LF or CR, spaces trimmed.
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Text and data files of the game are small; a larger one is treated as unreadable.
inline constexpr size_t kMaxTextFileBytes = 16u << 20;

// Reads the file's lines as raw bytes (no line ends). False when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
bool ReadWholeFile(const std::string& path, std::string& bytes);
std::string TrimSpaces(std::string_view s);
// The text without its first n characters (UTF-8 code points); empty when it has n or fewer.
std::string DropCharacters(std::string_view utf8, size_t n);

}  // namespace tessaly
