#pragma once
// The game holds its pictures in 5-5-5 colour, where wide soft gradients fall into bands: an
// ordered dither of one 5-bit step keeps them smooth.
#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

// Every channel snapped to one of the 32 levels, so the game's own rounding gives back that level;
// alpha is kept as it is.
Image DitherTo5Bits(const Image& img);

}  // namespace tessaly::mkcontent
