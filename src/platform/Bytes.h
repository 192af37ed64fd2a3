#pragma once
// Little-endian fields of a file held in memory, every read checked against its length first
// (Has), so a damaged file can never make a reader step outside its bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaly {

class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
    size_t Size() const { return b_.size(); }
    // Whether [offset, offset + length) lies inside; 64-bit sums, so no field can wrap around.
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= b_.size() && length <= b_.size() - offset;
    }
    uint32_t U8(size_t o) const { return b_[o]; }
    uint32_t U16(size_t o) const { return b_[o] | (b_[o + 1] << 8); }
    uint32_t U32(size_t o) const { return U16(o) | (U16(o + 2) << 16); }
    int32_t I32(size_t o) const { return static_cast<int32_t>(U32(o)); }
    uint32_t U32Be(size_t o) const {
        return (U8(o) << 24) | (U8(o + 1) << 16) | (U8(o + 2) << 8) | U8(o + 3);
    }
    std::span<const uint8_t> Sub(size_t offset, size_t length) const { return b_.subspan(offset, length); }
    bool StartsWith(std::span<const uint8_t> prefix) const {
        if (!Has(0, prefix.size())) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (b_[i] != prefix[i]) return false;
        }
        return true;
    }

private:
    std::span<const uint8_t> b_;
};

}  // namespace tessaly
