#pragma once
// The game holds its pictures in 5-5-5 colour, where wide soft gradients fall into bands: an
// ordered dither of one 5-bit step keeps them smooth.
#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

// Every channel snapped to one of the 32 levels, so the game's own rounding gives back that level;
// alpha is kept as it is.
Image DitherTo5Bits(const Image& img);

// The same levels reached by diffusing the error instead, choosing for each pixel the levels of its
// three channels that keep its brightness closest (a channel may go two levels off where that keeps
// the brightness): a wide dark gradient shows hardly any grain. The result at a pixel depends on the pixels
// before it, so this is for a picture drawn whole, never for one cut into pieces that must match the pixels
// of another picture.
Image DiffuseTo5Bits(const Image& img);

}  // namespace tessaly::mkcontent
