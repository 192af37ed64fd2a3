#pragma once
// Stage backgrounds: calm textures that stay behind the play. The program blends gameback.jpg at
// half level onto black and holds it in 5-5-5 colour, so each channel the player sees has only
// sixteen levels; the picture is made for those levels, dithered so that no band shows.
#include <cstdint>
#include <string>
#include <vector>

#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

struct BackdropSpec {
    uint32_t Top = 0, Bottom = 0;  // the colours the player sees at the top and the bottom (0xRRGGBB)
    std::string Texture;           // linen, grain, hatch, weave, streak
    double Strength = 1;           // of the texture, in screen levels (about 8 of 255 each)
    uint32_t Seed = 1;
};

// Reads a spec from "top bottom texture strength seed" fields; empty on success.
std::string ParseBackdrop(const std::vector<std::string>& fields, BackdropSpec& spec);

// gameback.jpg's picture (720 x 540).
Image DrawBackdrop(const BackdropSpec& spec);

// What the program makes of a gameback picture: half level onto black, in 5-5-5 colour.
Image ComposedBackdrop(const Image& gameback);

}  // namespace tessaly::mkcontent
