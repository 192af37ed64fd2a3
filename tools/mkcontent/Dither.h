#pragma once
// The game holds its pictures in 5-5-5: an ordered dither to those levels keeps gentle gradients
// from breaking into bands. Each channel is snapped to one of the 32 levels, so the loader's own
// rounding gives back exactly that level; the opacity is left as drawn.
#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

Image DitherTo555(const Image& img);

}  // namespace tessaly::mkcontent
