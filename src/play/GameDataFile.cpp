/*
 * Walks a byte string from front to back and turns it into numbers and texts. Take alone checks
 * the remaining length and moves the position, and the typed reads build their values from the
 * bytes it returns. Since a failure sticks, a caller can read a long run of fields and test Ok
 * once at the end.
 */
#include "play/GameDataFile.h"

#include "core/TextFile.h"
#include "platform/Files.h"

namespace tessaly {

GameDataFile GameDataFile::Open(const std::string& path, CodePage cp) {
    auto bytes = ReadFileBytes(path, kMaxTextFileBytes);
    return GameDataFile(bytes ? std::move(*bytes) : std::string{}, cp);
}

const unsigned char* GameDataFile::Take(size_t n) {
    // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could. Taking 0
    // bytes at the very end succeeds, which lets an empty text be the last field.
    if (!ok_ || bytes_.size() - pos_ < n) {
        ok_ = false;
        pos_ = bytes_.size();
        return nullptr;
    }
    const auto* at = reinterpret_cast<const unsigned char*>(bytes_.data()) + pos_;
    pos_ += n;
    return at;
}

bool GameDataFile::Byte(uint8_t& value) {
    const unsigned char* b = Take(1);
    if (!b) return false;
    value = b[0];
    return true;
}

bool GameDataFile::I16(int16_t& value) {
    const unsigned char* b = Take(2);
    if (!b) return false;
    // The bytes FE FF make 0xFFFE, which becomes -2.
    value = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    return true;
}

bool GameDataFile::I32(int32_t& value) {
    const unsigned char* b = Take(4);
    if (!b) return false;
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    value = static_cast<int32_t>(u);
    return true;
}

bool GameDataFile::Text(std::string& utf8) {
    const unsigned char* b = Take(2);
    if (!b) return false;
    const size_t count = static_cast<size_t>(b[0] | (b[1] << 8));
    // A count that runs past the end leaves the text unread, not half read.
    const unsigned char* text = Take(count);
    if (!text) return false;
    utf8 = ToUtf8(std::string_view(reinterpret_cast<const char*>(text), count), cp_);
    return true;
}

bool GameDataFile::I16s(std::span<int16_t> values) {
    for (int16_t& v : values) {
        if (!I16(v)) return false;
    }
    return true;
}

bool GameDataFile::I32s(std::span<int32_t> values) {
    for (int32_t& v : values) {
        if (!I32(v)) return false;
    }
    return true;
}

}  // namespace tessaly
