#pragma once
// A game pack's binary data file (GameDate.cfg and its kin), read field by field: little-endian
// numbers of 1, 2 or 4 bytes, texts as a 16-bit byte count followed by that many bytes in the
// edition's code page, records field after field, arrays element by element in index order (the
// first index fastest). The file carries no counts, so the game fixes every bound before reading.
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/CodePage.h"

namespace tessaly {

class GameDataFile {
public:
    explicit GameDataFile(std::string bytes, CodePage cp = CodePage::Cp1252)
        : bytes_(std::move(bytes)), cp_(cp) {}
    // A missing, unreadable or oversized file reads as empty: every read fails.
    static GameDataFile Open(const std::string& path, CodePage cp);

    // Each read takes the next field. A field the file no longer holds whole is not taken: its target
    // keeps its value, and from there on the file reads as ended (every later read fails too).
    bool Byte(uint8_t& value);
    bool I16(int16_t& value);
    bool I32(int32_t& value);
    bool Text(std::string& utf8);
    // Element by element; elements past the end keep their values.
    bool I16s(std::span<int16_t> values);
    bool I32s(std::span<int32_t> values);

    bool Ok() const { return ok_; }  // no read has failed so far
    size_t Position() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    // The file's bytes back, for a buffer that is read into again.
    std::string TakeBytes() && { return std::move(bytes_); }

private:
    // The next n bytes, or null (and the file ended) when fewer remain.
    const unsigned char* Take(size_t n);

    std::string bytes_;
    CodePage cp_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace tessaly
