#pragma once
// Small picture files for the tests, written field by field: GIF files with a code stream that
// needs no compressor, two tiny JPEG files, and the hostile files a player or a pack may bring.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tessaly::test::picture {

inline void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
inline void PutBe16(std::string& s, uint32_t v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

inline std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string Raw(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// A code stream that a decoder can follow without a table: codes one bit wider than the colour
// numbers, and a clear code before the table would grow past that width.
inline std::string PlainCodes(const std::vector<uint8_t>& indices, int codeSize) {
    const uint32_t clear = 1u << codeSize;
    const int width = codeSize + 1;
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](uint32_t code) {
        acc |= code << bits;
        bits += width;
        while (bits >= 8) {
            bytes += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    put(clear);
    uint32_t run = 0;
    for (uint8_t i : indices) {
        if (run == clear - 2) {
            put(clear);
            run = 0;
        }
        put(i);
        ++run;
    }
    put(clear + 1);
    if (bits > 0) bytes += static_cast<char>(acc & 0xFF);
    std::string blocks(1, static_cast<char>(codeSize));
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const std::string part = bytes.substr(at, 255);
        blocks += static_cast<char>(part.size());
        blocks += part;
    }
    return blocks + '\0';
}

inline void PutColours(std::string& s, const std::vector<uint32_t>& colours) {
    for (uint32_t c : colours) {
        s += static_cast<char>((c >> 16) & 0xFF);
        s += static_cast<char>((c >> 8) & 0xFF);
        s += static_cast<char>(c & 0xFF);
    }
}

// The bits of a colour table flag for n colours (n a power of two from 2 to 256).
inline int TableBits(size_t n) {
    int bits = 0;
    while ((2u << bits) < n)
        ++bits;
    return bits;
}

struct GifFrame {
    GifFrame(int left, int top, int width, int height, std::vector<uint8_t> indices = {},
             bool interlace = false, std::vector<uint32_t> localColours = {}, std::string codes = {})
        : left(left),
          top(top),
          width(width),
          height(height),
          indices(std::move(indices)),
          interlace(interlace),
          localColours(std::move(localColours)),
          codes(std::move(codes)) {}
    int left, top, width, height;
    std::vector<uint8_t> indices;  // top row first; stored in interlaced order when asked
    bool interlace;
    std::vector<uint32_t> localColours;
    std::string codes;  // the stored code size and sub-blocks; made from indices when empty
};

inline std::string Gif(int screenWidth, int screenHeight, const std::vector<uint32_t>& colours,
                       const std::vector<GifFrame>& frames, int background = 0) {
    std::string s = "GIF89a";
    Put16(s, static_cast<uint32_t>(screenWidth));
    Put16(s, static_cast<uint32_t>(screenHeight));
    s += static_cast<char>(colours.empty() ? 0 : 0x80 | TableBits(colours.size()));
    s += static_cast<char>(background);
    s += '\0';
    PutColours(s, colours);
    s += Raw({0x21, 0xFE, 3, 'h', 'i', '!', 0});  // a comment before the image
    for (const GifFrame& f : frames) {
        s += ',';
        Put16(s, static_cast<uint32_t>(f.left));
        Put16(s, static_cast<uint32_t>(f.top));
        Put16(s, static_cast<uint32_t>(f.width));
        Put16(s, static_cast<uint32_t>(f.height));
        int flags = f.interlace ? 0x40 : 0;
        if (!f.localColours.empty()) flags |= 0x80 | TableBits(f.localColours.size());
        s += static_cast<char>(flags);
        PutColours(s, f.localColours);
        if (!f.codes.empty()) {
            s += f.codes;
            continue;
        }
        std::vector<uint8_t> stored;
        if (f.interlace) {
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int row = start; row < f.height; row += step)
                    stored.insert(stored.end(), f.indices.begin() + row * f.width,
                                  f.indices.begin() + (row + 1) * f.width);
            }
        } else {
            stored = f.indices;
        }
        s += PlainCodes(stored, 2);
    }
    return s + ';';
}

// The damaged avatar that crashed an earlier decoder: an image that disagrees with its screen and
// a code stream that does not decode.
inline std::string DisagreeingDamagedGif() {
    return Gif(8, 8, {0x000000, 0xFFFFFF},
               {{4, 4, 64, 64, {}, false, {}, Raw({2, 6, 0xFF, 0xFF, 0x07, 0xA5, 0x13, 0xC0, 0})}});
}

// A tiny file whose only image claims 65484 x 65442 pixels.
inline std::string HugeFrameGif() {
    return Gif(16, 16, {0x000000, 0xFFFFFF},
               {{0, 0, 65484, 65442, {}, false, {}, Raw({2, 2, 0x4C, 0x01, 0})}});
}

// 16 x 8, red on the left and blue on the right, stored as inverted CMYK.
inline const std::string kCmykJpeg = FromHex(
    "ffd8ffee000e41646f626500640000000002ffdb004300020101010101020101010202020202040302020202050404030406"
    "0506060605060606070908060709070606080b08090a0a0a0a0a06080b0c0b0a0c090a0a0affdb0043010202020202020503"
    "03050a0706070a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"
    "0a0a0a0a0a0affc00014080008001004011100021101031101041100ffc40016000101010000000000000000000000000008"
    "0009ffc40014100100000000000000000000000000000000ffc4001501010100000000000000000000000000000a08ffc400"
    "14110100000000000000000000000000000000ffda000e040100021103110400003f00662ac1ff006fe1782a64a89fffd9");
// 16 x 8 grey, black on the left and white on the right, progressive.
inline const std::string kGreyJpeg = FromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb00430002010101010102010101020202020204030202020205040403"
    "04060506060605060606070908060709070606080b08090a0a0a0a0a06080b0c0b0a0c090a0a0affc2000b08000800100101"
    "1100ffc40014000100000000000000000000000000000009ffda00080101000000013fdfefffc40014100100000000000000"
    "000000000000000010ffda00080101000105023fffc40014100100000000000000000000000000000010ffda000801010006"
    "3f023fffc40014100100000000000000000000000000000010ffda0008010100013f213fffda00080101000000103fffc400"
    "14100100000000000000000000000000000010ffda0008010100013f103fffd9");

// The same file with its frame header saying width x height.
inline std::string WithJpegSize(std::string jpeg, int width, int height) {
    for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (static_cast<uint8_t>(jpeg[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            std::string size;
            PutBe16(size, static_cast<uint32_t>(height));
            PutBe16(size, static_cast<uint32_t>(width));
            return jpeg.replace(at + 5, 4, size);
        }
    }
    return {};
}

// A hundred bytes of SVG that a loader trying every format would draw at 30000 x 30000.
inline std::string HugeSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"><rect width=\"30000\" "
           "height=\"30000\"/></svg>\n";
}

}  // namespace tessaly::test::picture
