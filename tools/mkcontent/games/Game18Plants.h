/*
 * Draws potted or wild flowers and mound-grown trees with Cairo, around an origin in the middle of
 * the picture with y growing downwards. A plain struct describes each plant, and DrawFlower and
 * DrawTree turn it into shapes: they choose positions and proportions, then pass them to the
 * helpers in the nested namespaces, which lay a path and have the painter's functions ink or fill
 * it. Depth comes only from the order of the calls, since later parts cover earlier ones; stem
 * ends, trunk tops and the inner ends of petals rely on that to be hidden. The shared state is the
 * Cairo context with its current path.
 */
#pragma once
// Game 18's plant kinds: flowers (one to three blooms on thin stems, in a pot or on a tuft of grass)
// and trees (a trunk and a crown on a grassy mound). The two never meet halfway: a flower has
// petals round a centre on a thin stem, a tree a thick trunk under a crown of leaves.
#include "mkcontent/games/Game18Painter.h"

namespace tessaly::mkcontent::oddcards {

struct Flower {
    int Blooms;     // 1..3, each on its own stem
    // Bloom raises this to at least 3, Bells reads it as the number of bells and clamps it to
    // 2..5, and Tulip ignores it.
    int Petals;     // petals of a bloom
    int Shape;      // 0 round, 1 pointed, 2 thin rays, 3 a tulip's cup, 4 two rings, 5 hanging bells
    // The full size; with two or three stems DrawFlower shrinks some blooms to between 0.8 and
    // 0.86 of it.
    double Radius;  // a bloom's
    // Centre is read only by Bloom; tulips and bells are coloured from Petal and the stem's green.
    uint32_t Petal, Centre;
    bool Pot;
    // Not clamped, and ignored for bells, whose stems are drawn without leaves.
    int Leaves;  // on each stem, 0..2
};

namespace flower {

inline const Colour kStem = Colour::Hex(0x6DB35A);

// One bloom seen from the front, centred on (x, y).
inline void Bloom(cairo_t* cr, const Look& look, const Flower& f, double x, double y, double r) {
    const Colour petal = Colour::Hex(f.Petal), centre = Colour::Hex(f.Centre);
    const int n = std::max(3, f.Petals);
    // Only the petals depend on the shape. DrawFlower sends 3 and 5 to Tulip and Bells, so they
    // don't arrive here; an unknown value gets a bare centre.
    switch (f.Shape) {
        case 0:  // round
        case 4:  // two rings
            // Shape 4 draws the darker outer ring, then the inner one over it; shape 0 starts at
            // ring 1 and so has the smaller ring alone. A petal's circle sits at 0.58 of rr with
            // radius 0.42, so the ring reaches exactly rr: for r = 20 that is 20 outside and 14.4
            // inside.
            for (int ring = f.Shape == 4 ? 0 : 1; ring < 2; ++ring) {
                const double rr = ring == 0 ? r : r * 0.72;
                const Colour c = ring == 0 ? petal.Darker(0.12) : petal;
                for (int i = 0; i < n; ++i) {
                    // -kPi / 2 points straight up. Ring 1 is turned by half a step, 30 degrees for
                    // six petals, so its petals fall in the gaps of the outer ring.
                    const double a = -kPi / 2 + (i + 0.5 * ring) * 2 * kPi / n;
                    cairo_new_path(cr);
                    cairo_arc(cr, x + std::cos(a) * rr * 0.58, y + std::sin(a) * rr * 0.58, rr * 0.42, 0,
                              2 * kPi);
                    Part(cr, look, c, 1.6);
                }
            }
            break;
        case 1:  // pointed
        case 2:  // thin rays
            for (int i = 0; i < n; ++i) {
                const double a = -kPi / 2 + i * 2 * kPi / n;
                LeafPath(cr, x, y, a, r, f.Shape == 1 ? r * 0.36 : r * 0.15);
                Part(cr, look, petal, 1.5);
            }
            break;
        default:
            break;
    }
    // The centre comes after the petals to cover the spot where their inner ends crowd together.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.3, 0, 2 * kPi);
    Part(cr, look, centre, 1.6);
    for (int i = 0; i < 5; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, scatter the five dots round the circle
        // instead of placing them in sequence.
        const double a = i * 2.4;
        // No new path is opened here, so this counts on Part and Flat leaving none behind; a
        // leftover point would be joined to the circle by a line. The dots stop shrinking once r
        // falls below 22.5.
        cairo_arc(cr, x + std::cos(a) * r * 0.14, y + std::sin(a) * r * 0.14, std::max(0.9, r * 0.04), 0,
                  2 * kPi);
        Flat(cr, look, centre.Darker(0.4), 0.7);
    }
    // The disc is laid again because its first path went to Part, and Shine comes last so that it
    // also lies over the dots.
    cairo_arc(cr, x, y, r * 0.3, 0, 2 * kPi);
    Shine(cr, 0.45);
}

// A tulip's cup, its base at (x, y) on the stem.
inline void Tulip(cairo_t* cr, const Look& look, const Flower& f, double x, double y, double r) {
    const Colour petal = Colour::Hex(f.Petal);
    const double w = r * 0.8, h = r * 1.25;
    // The back petal, then the two in front.
    cairo_move_to(cr, x - w * 0.5, y - h * 0.55);
    // At 1.08 of h the back petal's tip stands above the front petals, which end at 0.98, and
    // shows through the dip between them. Its flat lower edge at 0.55 is covered by them.
    cairo_line_to(cr, x, y - h * 1.08);
    cairo_line_to(cr, x + w * 0.5, y - h * 0.55);
    cairo_close_path(cr);
    Part(cr, look, petal.Darker(0.15), 1.6);
    // Both front petals cross the middle line, so the order matters: the right one is drawn
    // second, overlaps the left and is a little lighter to set it off.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * w * 1.15, y - h * 0.05, x + side * w * 1.05, y - h * 0.7,
                       x + side * w * 0.72, y - h * 0.98);
        cairo_line_to(cr, x + side * w * 0.32, y - h * 0.62);
        cairo_line_to(cr, x - side * w * 0.12, y - h * 0.92);
        cairo_curve_to(cr, x - side * w * 0.35, y - h * 0.5, x - side * w * 0.2, y - h * 0.1, x, y);
        cairo_close_path(cr);
        Part(cr, look, side < 0 ? petal : petal.Lighter(0.08), 1.6);
    }
}

// Bells hanging in a row under an arching stem that rises from (x, y); lean is -1 or 1.
inline void Bells(cairo_t* cr, const Look& look, const Flower& f, double x, double y, double r, double lean) {
    const Colour petal = Colour::Hex(f.Petal);
    const double topY = y - r * 2.6, tipX = x + lean * r * 2.4;
    // Evaluates the same cubic that cairo_curve_to strokes below, with t = 0 at the foot and 1 at
    // the tip. The control points must stay equal in both places, or the bells come away from the
    // stem.
    auto at = [&](double t) {
        // The stem: up from (x, y), arching over to the tip.
        const double u = 1 - t;
        const double px =
            u * u * u * x + 3 * u * u * t * x + 3 * u * t * t * (x + lean * r * 1.4) + t * t * t * tipX;
        const double py = u * u * u * y + 3 * u * u * t * (topY - r * 0.2) +
                          3 * u * t * t * (topY - r * 0.6) + t * t * t * (topY + r * 0.5);
        return Point{px, py};
    };
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, topY - r * 0.2, x + lean * r * 1.4, topY - r * 0.6, tipX, topY + r * 0.5);
    InkedStroke(cr, look, kStem, 2.6);
    // At least two bells, because n - 1 is a divisor below.
    const int n = std::clamp(f.Petals, 2, 5);
    for (int i = 0; i < n; ++i) {
        // Bells start at 0.42 of the curve's parameter and the last hangs from the tip: three sit
        // at t = 0.42, 0.71 and 1, with sizes 0.62, 0.54 and 0.46 of r. The product with i comes
        // first, so the division is in double; bracketing i / (n - 1) would truncate it to 0 for
        // all but the last.
        const double t = 0.42 + 0.58 * i / (n - 1);
        const Point p = at(t);
        const double s = r * (0.62 - 0.16 * i / (n - 1));
        const double by = p.Y + s * 0.55;
        cairo_move_to(cr, p.X, p.Y);
        // The bell's upper curve peaks at by - 0.44 * s, so a stalk ending at 0.45 just meets it.
        cairo_line_to(cr, p.X, by - s * 0.45);
        Stroke(cr, look, kStem.Darker(0.2), 1.8);
        cairo_move_to(cr, p.X - s * 0.5, by + s * 0.1);
        cairo_curve_to(cr, p.X - s * 0.55, by - s * 0.62, p.X + s * 0.55, by - s * 0.62, p.X + s * 0.5,
                       by + s * 0.1);
        cairo_curve_to(cr, p.X + s * 0.6, by + s * 0.5, p.X + s * 0.75, by + s * 0.62, p.X + s * 0.62,
                       by + s * 0.72);
        // The rim runs from right to left with a point in the middle and a notch on each side of
        // it.
        cairo_line_to(cr, p.X + s * 0.2, by + s * 0.6);
        cairo_line_to(cr, p.X, by + s * 0.76);
        cairo_line_to(cr, p.X - s * 0.2, by + s * 0.6);
        cairo_line_to(cr, p.X - s * 0.62, by + s * 0.72);
        cairo_curve_to(cr, p.X - s * 0.75, by + s * 0.62, p.X - s * 0.6, by + s * 0.5, p.X - s * 0.5,
                       by + s * 0.1);
        cairo_close_path(cr);
        Part(cr, look, petal, 1.5);
    }
}

}  // namespace flower

inline void DrawFlower(cairo_t* cr, const Look& look, const Flower& f) {
    using namespace flower;
    // The clamp also guards the index into kSpots.
    const int n = std::clamp(f.Blooms, 1, 3);
    // Stems end 4 below this: at 22 behind the pot's rim, or at 50 in the grass.
    const double baseY = f.Pot ? 18 : 46;
    // Bloom centres and their sizes, by the number of stems.
    static constexpr double kSpots[3][3][3] = {
        {{0, -16, 1.0}, {0, 0, 0}, {0, 0, 0}},
        {{-34, -12, 1.0}, {34, 2, 0.86}, {0, 0, 0}},
        {{-52, -2, 0.84}, {0, -20, 1.0}, {50, 2, 0.8}},
    };
    for (int s = 0; s < n; ++s) {
        const auto& spot = kSpots[n - 1][s];
        const double r = f.Radius * spot[2], bx = spot[0], by = spot[1];
        // Stem feet stand 6 apart around the middle: -3 and 3 for two, -6, 0 and 6 for three.
        // Dividing by 2.0 keeps the half step.
        const double sx = (s - (n - 1) / 2.0) * 6;
        if (f.Shape == 5) {
            // A single stem leans right; of several, the first leans left and the others right.
            // Bells take only their size from the spot, as the arch sets its own position.
            const double lean = n == 1 ? 1 : s == 0 ? -1 : 1;
            Bells(cr, look, f, sx + lean * 4, baseY + 4, r, lean);
            continue;
        }
        cairo_move_to(cr, sx, baseY + 4);
        // The second control point lies straight below the bloom, so the stem enters it upright.
        // It ends at the lower edge of the centre disc, or runs on into a tulip's cup, which is
        // drawn over it.
        cairo_curve_to(cr, sx, baseY - 20, bx, by + r + 12, bx, by + (f.Shape == 3 ? 0 : r * 0.3));
        InkedStroke(cr, look, kStem, 3);
        for (int l = 0; l < f.Leaves; ++l) {
            const double t = 0.35 + 0.25 * l;
            // An approximation of the stem's curve, with x following t squared and y running
            // evenly. For the third of three stems without a pot, t = 0.35 gives (11.4, 33.2).
            const double lx = sx + (bx - sx) * t * t, ly = baseY + 4 + (by - baseY - 4) * t;
            // Adding the stem's index makes neighbouring stems start their leaves on opposite
            // sides. Both angles below tilt the leaf upwards.
            const double side = (l + s) % 2 ? 1 : -1;
            LeafPath(cr, lx, ly, side > 0 ? -0.5 : kPi + 0.5, 20 + f.Radius * 0.2, 7);
            Part(cr, look, kStem.Lighter(0.08), 1.5);
        }
        if (f.Shape == 3) {
            Tulip(cr, look, f, bx, by + r * 0.5, r);
        } else {
            Bloom(cr, look, f, bx, by, r);
        }
    }
    // Grass or pot is drawn after the stems to hide their feet. The tuft grows with their number,
    // its last two arguments going from 48 and 7 to 76 and 11.
    if (!f.Pot) GrassTuft(cr, look, 0, baseY + 4, 34 + 14 * n, 5 + 2 * n);
    if (f.Pot) {
        const Colour clay = Colour::Hex(0xC8764A);
        RoundedPolygon(cr, {{-26, 22}, {26, 22}, {20, 54}, {-20, 54}}, 4);
        Part(cr, look, clay);
        RoundedRect(cr, -30, 14, 60, 11, 3);
        Part(cr, look, clay.Lighter(0.1));
    }
}

struct Tree {
    int Crown;                    // 0 round, 1 broad, 2 fir, 3 poplar, 4 palm, 5 birch, 6 willow, 7 lollipop
    double Height;                // from the mound to the top
    // Because 0 means none, pure black can't be a fruit's colour. Fir, poplar, birch and willow
    // ignore Fruit.
    uint32_t Leaf, Trunk, Fruit;  // Fruit 0: none
    bool Bush;                    // a small bush beside the trunk
};

namespace tree {

// The foot is fixed at y = 44 and top is where the trunk is cut off flat, so callers place top
// where the crown will cover it. The width tapers from 1.5 w to 0.7 w, or 18 to 8.4 for w = 12.
inline void Trunk(cairo_t* cr, const Look& look, const Tree& t, double top, double w) {
    const Colour bark = Colour::Hex(t.Trunk);
    cairo_move_to(cr, -w * 0.75, 44);
    cairo_curve_to(cr, -w * 0.5, 30, -w * 0.4, top + 20, -w * 0.35, top);
    cairo_line_to(cr, w * 0.35, top);
    cairo_curve_to(cr, w * 0.4, top + 20, w * 0.5, 30, w * 0.75, 44);
    cairo_close_path(cr);
    Part(cr, look, bark);
    if (t.Crown == 5) {  // the birch's dark marks
        for (int i = 0; i < 4; ++i) {
            // Dividing by 4.2 keeps the last of the four marks about 71 percent of the way up,
            // short of the crown. The marks alternate sides and share one stroke.
            const double y = 36 - i * (36 - top) / 4.2;
            cairo_move_to(cr, (i % 2 ? -1 : 1) * w * 0.3, y);
            cairo_line_to(cr, (i % 2 ? 1 : -1) * w * 0.05, y - 1.5);
        }
        Stroke(cr, look, palette::kInk, 2.2, 0.8);
    }
}

// Circles (x, y, r) of a lumpy crown, one outline round them all.
inline void Lumps(cairo_t* cr, const Look& look, Colour leaf,
                  const std::vector<std::array<double, 3>>& lumps) {
    UnionPart(cr, look, leaf, [&] {
        for (const auto& l : lumps) {
            // Without a new sub-path, cairo_arc would draw a line from the previous circle to this
            // one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, l[0], l[1], l[2], 0, 2 * kPi);
            cairo_close_path(cr);
        }
    });
    cairo_save(cr);
    for (const auto& l : lumps) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, l[0], l[1], l[2], 0, 2 * kPi);
    }
    Shine(cr, 0.35);
    cairo_restore(cr);
    // A few inner curls that show the leaves' clumps.
    for (size_t i = 1; i < lumps.size(); i += 2) {
        const auto& l = lumps[i];
        cairo_new_path(cr);
        cairo_arc(cr, l[0], l[1], l[2] * 0.55, kPi * 0.15, kPi * 0.75);
        Stroke(cr, look, leaf.Darker(0.3), 1.5, 0.55);
    }
}

inline void Fruit(cairo_t* cr, const Look& look, const Tree& t,
                  const std::vector<std::array<double, 2>>& at) {
    if (t.Fruit == 0) return;
    for (const auto& p : at) {
        cairo_new_path(cr);
        cairo_arc(cr, p[0], p[1], 4.2, 0, 2 * kPi);
        Part(cr, look, Colour::Hex(t.Fruit), 1.3);
        // A small highlight up and to the left, filled directly so that it gets no outline.
        cairo_arc(cr, p[0] - 1.3, p[1] - 1.4, 1.2, 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
}

}  // namespace tree

inline void DrawTree(cairo_t* cr, const Look& look, const Tree& t) {
    using namespace tree;
    const Colour leaf = Colour::Hex(t.Leaf);
    // Crown sizes below are shares of h measured from top; a height of 90 puts top at -46.
    const double h = t.Height, top = 44 - h;
    // The mound it stands on, and maybe a bush.
    Ellipse(cr, 0, 46, 44, 8);
    Part(cr, look, palette::kLeaf.Lighter(0.15), 1.8);
    // The bush is drawn before the trunk and crown, so they cover it where they meet.
    if (t.Bush) {
        Lumps(cr, look, leaf.Mix(palette::kLeaf, 0.5).Darker(0.05),
              {{{30, 38, 9}, {40, 36, 10}, {49, 40, 8}}});
    }
    switch (t.Crown) {
        case 0:    // round
        case 7: {  // lollipop: a smaller ball on a long trunk, still a tree's thick one
            const double r = t.Crown == 0 ? h * 0.3 : h * 0.27;
            // The upper lump reaches 0.35 + 0.75 = 1.1 r above cy, so this offset makes it touch
            // top exactly.
            const double cy = top + r * 1.1;
            Trunk(cr, look, t, cy, t.Crown == 0 ? 12 : 11);
            Lumps(cr, look, leaf,
                  {{{0, cy - r * 0.35, r * 0.75},
                    {-r * 0.55, cy + r * 0.1, r * 0.62},
                    {r * 0.55, cy + r * 0.05, r * 0.66},
                    {0, cy + r * 0.3, r * 0.6}}});
            Fruit(cr, look, t,
                  {{-r * 0.5, cy},
                   {r * 0.2, cy - r * 0.55},
                   {r * 0.6, cy + r * 0.25},
                   {-r * 0.05, cy + r * 0.5}});
            break;
        }
        case 1: {  // broad
            const double r = h * 0.2, cy = top + h * 0.32;
            Trunk(cr, look, t, cy + r, 14);
            // A side branch from inside the trunk up into the crown; the lumps drawn next hide its
            // far end.
            cairo_move_to(cr, 0, cy + r + 10);
            cairo_line_to(cr, r * 1.2, cy + r * 0.4);
            InkedStroke(cr, look, Colour::Hex(t.Trunk), 4);
            Lumps(cr, look, leaf,
                  {{{-r * 1.7, cy + r * 0.3, r * 0.95},
                    {-r * 0.8, cy - r * 0.35, r * 1.1},
                    {r * 0.4, cy - r * 0.5, r * 1.15},
                    {r * 1.55, cy + r * 0.15, r},
                    {-r * 0.2, cy + r * 0.45, r * 0.9},
                    {r * 0.95, cy + r * 0.6, r * 0.75}}});
            Fruit(
                cr, look, t,
                {{-r * 1.6, cy + r * 0.4}, {-r * 0.3, cy - r * 0.6}, {r * 0.9, cy}, {r * 1.7, cy + r * 0.5}});
            break;
        }
        case 2: {  // fir
            Trunk(cr, look, t, 24, 9);
            const double w = h * 0.36;
            for (int i = 0; i < 3; ++i) {
                // Tiers are 0.42 h tall but only 0.24 h apart, so each overlaps the one below. At
                // h = 90 their bases lie at 32, 10.4 and -11.2 with half-widths 32.4, 25.3 and
                // 18.1. Going upwards lets each tier lap over the lower, darker one.
                const double by = 32 - i * h * 0.24, ty = by - h * 0.42, ww = w * (1 - i * 0.22);
                RoundedPolygon(cr, {{0, ty}, {ww, by}, {-ww, by}}, 4);
                Part(cr, look, leaf.Darker(0.04 * (2 - i)));
            }
            break;
        }
        case 3: {  // poplar
            Trunk(cr, look, t, 20, 8);
            cairo_move_to(cr, 0, top);
            cairo_curve_to(cr, h * 0.22, top + h * 0.25, h * 0.24, top + h * 0.62, 0, top + h * 0.78);
            cairo_curve_to(cr, -h * 0.24, top + h * 0.62, -h * 0.22, top + h * 0.25, 0, top);
            cairo_close_path(cr);
            Part(cr, look, leaf);
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(cr, -h * 0.08, top + h * 0.18 * i + 4);
                cairo_curve_to(cr, -h * 0.02, top + h * 0.18 * i + 8, h * 0.04, top + h * 0.18 * i + 8,
                               h * 0.09, top + h * 0.18 * i + 3);
            }
            Stroke(cr, look, leaf.Darker(0.3), 1.5, 0.55);
            break;
        }
        case 4: {  // palm
            const Colour bark = Colour::Hex(t.Trunk);
            const double crownY = top + 12;
            for (int i = 0; i < 6; ++i) {
                // The palm builds its own trunk from six stacked pieces. Each narrows from 12 to
                // 10 wide, which leaves a small step at every joint, and the sine bends the column
                // to the right.
                const double y0 = 42 - i * (42 - crownY) / 6, y1 = 42 - (i + 1) * (42 - crownY) / 6;
                const double x0 = std::sin(i * 0.3) * 8, x1 = std::sin((i + 1) * 0.3) * 8;
                RoundedPolygon(cr, {{x0 - 6, y0}, {x0 + 6, y0}, {x1 + 5, y1}, {x1 - 5, y1}}, 2);
                Part(cr, look, i % 2 ? bark : bark.Lighter(0.1), 1.6);
            }
            // The x where the last piece ends, since 6 * 0.3 = 1.8. It must change together with
            // the number of pieces or their step, or the fronds leave the trunk.
            const double cx = std::sin(1.8) * 8;
            const double angles[] = {-2.9, -2.3, -1.7, -1.2, -0.6, -0.1};
            for (double a : angles) {
                const double len = h * 0.5;
                // The height is flattened and then lowered by a quarter of the length, so side
                // fronds droop. At h = 90 the one at -0.1 ends about 8.8 below crownY, while the
                // one at -1.7 ends about 13.3 above it.
                const double ex = cx + std::cos(a) * len, ey = crownY + std::sin(a) * len * 0.55 + len * 0.25;
                cairo_move_to(cr, cx, crownY);
                cairo_curve_to(cr, cx + std::cos(a) * len * 0.5, crownY + std::sin(a) * len * 0.6 - 6,
                               ex - std::cos(a) * 4, ey - 10, ex, ey);
                cairo_curve_to(cr, ex - std::cos(a) * 10, ey - 2, cx + std::cos(a) * len * 0.4,
                               crownY + std::sin(a) * len * 0.35 + 6, cx, crownY + 3);
                cairo_close_path(cr);
                Part(cr, look, leaf, 1.7);
            }
            Fruit(cr, look, t, {{cx - 4, crownY + 5}, {cx + 4, crownY + 6}});
            break;
        }
        case 5: {  // birch: a pale trunk and a light, airy crown
            const double r = h * 0.17, cy = top + h * 0.3;
            Trunk(cr, look, t, cy, 9);
            Lumps(cr, look, leaf,
                  {{{0, cy - r * 0.9, r},
                    {-r * 0.9, cy - r * 0.1, r * 0.85},
                    {r * 0.85, cy - r * 0.2, r * 0.9},
                    {-r * 0.3, cy + r * 0.7, r * 0.8},
                    {r * 0.6, cy + r * 0.75, r * 0.7}}});
            break;
        }
        // Crown 6 and any unknown value end up here.
        default: {  // willow: a dome with hanging strands
            const double r = h * 0.34, cy = top + r;
            Trunk(cr, look, t, cy, 12);
            cairo_move_to(cr, -r * 1.3, cy + r * 0.9);
            cairo_curve_to(cr, -r * 1.35, cy - r * 0.9, r * 1.35, cy - r * 0.9, r * 1.3, cy + r * 0.9);
            // The hem runs from right to left because the dome's curve ended on the right. Even
            // steps reach 0.9 r and odd ones 1.15 r, giving a zigzag; the first and last coincide
            // with the curve's ends.
            for (int i = 8; i >= 0; --i) {
                const double x = -r * 1.3 + i * r * 2.6 / 8;
                cairo_line_to(cr, x, cy + r * (0.9 + (i % 2) * 0.25));
            }
            cairo_close_path(cr);
            Part(cr, look, leaf);
            for (int i = 1; i < 8; ++i) {
                // The same spacing as the hem without its two ends, so each strand runs down to a
                // point or notch of it.
                const double x = -r * 1.3 + i * r * 2.6 / 8;
                cairo_move_to(cr, x * 0.8, cy - r * 0.2);
                cairo_curve_to(cr, x * 0.95, cy + r * 0.2, x, cy + r * 0.5, x, cy + r * 0.85);
            }
            Stroke(cr, look, leaf.Darker(0.3), 1.4, 0.6);
            break;
        }
    }
}

}  // namespace tessaly::mkcontent::oddcards
