#pragma once
// File formats the generator writes, each into bytes (so that a pack can zip them from memory).
#include <cstdint>
#include <string>
#include <vector>

#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

// 24-bit uncompressed BMP; alpha is ignored (flatten first). With `alpha`, 32 bits a pixel with the
// opacity in the fourth byte (the window icon).
std::string EncodeBmp(const Image& img, bool alpha = false);

// GIF with a palette of at most 256 colours made from the picture (median cut when it holds more).
// With `keyTransparent` the key colour is marked as the transparent index as well.
std::string EncodeGif(const Image& img, bool keyTransparent = false);

// Baseline JPEG, 4:4:4, at the given quality.
std::string EncodeJpeg(const Image& img, int quality);

// A Windows cursor (.cur) of one 32-bit image with alpha and the given hotspot.
std::string EncodeCur(const Image& img, int hotX, int hotY);

// 16-bit PCM WAV; `samples` interleaved when channels is 2.
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate);

// PNG through cairo, for the contact sheet.
bool SavePng(const Image& img, const std::string& path);

// Little-endian helpers shared by the writers and the game-pack data files.
void PutU16(std::string& s, uint32_t v);
void PutU32(std::string& s, uint32_t v);

}  // namespace tessaly::mkcontent
