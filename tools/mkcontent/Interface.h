#pragma once
// Helpers shared by the interface pictures, the stage packs and the contact sheet.
#include <string>

#include "mkcontent/Image.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

// A light checkerboard that shows where a picture is transparent.
Image Checker(int w, int h);
// A drawing with transparency as the player sees it over the checkerboard.
Image OnChecker(const Image& drawing);
// A keyed picture with its key colour shown as the checkerboard.
Image KeyedOnChecker(const Image& keyed);

// The largest size (down from font.Size) at which the text is at most maxWidth wide.
Font FitFont(cairo_t* cr, const std::string& text, Font font, double maxWidth);

// A stroke with the house outline around it: ink a little wider first, then the colour.
void OutlinedStroke(cairo_t* cr, double width, Colour colour);

// The countdown's face: a pale teal disc in a teal ring of radius r with a short bright arc on its
// upper left (where the light falls from), and the digit in ink. Every colour goes through `paint`,
// so that a strip drawn subtractively can hold the complements.
void CountdownFace(cairo_t* cr, double cx, double cy, double r, const std::string& digit,
                   Colour (*paint)(Colour) = nullptr);

// The loading bar (before keying) and the loading sprites' mask.
Image LoadingBar();
Image LoadingSpriteMask();
// The drawings behind time.bmp, face.bmp, bk.bmp and mus.bmp (the stage previews use them).
Image TimeDigits();
Image ResultIcons();
Image HeaderOrnament();
Image SoundPanelIcons();  // already the two masks

// The stage packs' look, for the explanation diagrams of the games that draw stage tiles: one tile
// (a shape of art/tiles.svg, whose text is `shapes`, in its colours; empty for an unknown shape),
// the hover glow (mb1.gif) and selection stripes (mb2.gif), and a tile seen through one of them
// the way the program draws a highlight.
Image StageTile(const std::string& shapes, const std::string& shape, Colour main, Colour accent, int size);
Image StageHoverGlow(int size, Colour glow);
Image StageSelection(int size, Colour select);
Image StageHighlighted(const Image& tile, const Image& overlay);

}  // namespace tessaly::mkcontent
