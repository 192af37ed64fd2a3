#pragma once
// Shared by the parts that write sound files.
#include <string>
#include <vector>

#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

// A small picture of a sound's waveform for the contact sheet (full scale at the top and bottom).
Image Waveform(const std::vector<float>& samples, int channels, int width, int height);
// A fixed Ogg stream serial number for a file name.
int SerialFor(const std::string& name);

}  // namespace tessaly::mkcontent
