// The title's frame: the scrolling background, each sub-screen's pictures, the chart with its
// three pentagons and the previous series' outline, the category icons and the game lists, then the
// buttons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/SoundPanel.h"
#include "core/Program.h"
#include "gfx/PixelOps.h"
#include "title/GameTitle.h"
#include "title/TitleDraw.h"
#include "ui/Buttons.h"

namespace tessaly {

namespace {

// Pixels hold five bits each for red, green and blue, so 0x7FFF is 31 in all three.
constexpr uint16_t kWhite = 0x7FFF;
constexpr int kIconCell = 84;
constexpr int kIconRadius = 132;
// The selection bar in DrawPlayerMenu starts 4 pixels left of and above this corner; move them
// together.
constexpr int kListX = 416, kListY = 321;

// Any radius beyond this reaches past every side of the chart already; a damaged or imported
// profile may hold far larger values.
constexpr int kFarRadius = 1 << 16;

// Vertex i of the pentagon of the given radii: nearest integers (a half to the even one).
PolygonPoint Vertex(int cx, int cy, int angle, int i, int radius) {
    // Clamping comes before the conversion, as casting a double too large for int is undefined.
    // Around (100, 100), angle 342 and radius 100 put vertex 0 at (195, 69): to the right and a
    // little up, since y grows downwards.
    radius = std::clamp(radius, -kFarRadius, kFarRadius);
    const double a = (angle + 72.0 * i) * std::numbers::pi / 180.0;
    return {static_cast<int>(std::nearbyint(cx + radius * std::cos(a))),
            static_cast<int>(std::nearbyint(cy + radius * std::sin(a)))};
}

// Blends a two-band picture (slot and the slot after it) through its mask at level 32.
void BlendBands(CGDISurface& back, const CGDISurface& picture, const CGDISurface& mask, int x, int y) {
    back.EffectBltClipAlpha(picture, x, y, 0, 0, picture.Height(), picture.Width(), mask, 32);
}

// A dashed line two pixels wide: the previous series' outline, told apart from the solid edges.
void DashedLine(CGDISurface& s, PolygonPoint a, PolygonPoint b, uint16_t colour) {
    // The pattern repeats after 8 steps: 0..4 are drawn, 5..7 left out. It starts anew with each
    // line, so every corner of the outline begins with a dash.
    constexpr int kDash = 5, kGap = 3;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy, x = a.x, y = a.y;
    for (int step = 0;; ++step) {
        if (step % (kDash + kGap) < kDash) {
            for (auto [ox, oy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                const int px = x + ox, py = y + oy;
                // Row gives direct access to the pixels, so each dot of the 2 by 2 block is tested
                // by itself; a line may run partly off the surface.
                if (px >= 0 && py >= 0 && px < s.Width() && py < s.Height()) s.Row(py)[px] = colour;
            }
        }
        // Tested after drawing, so the end point is handled too and a line of no length still
        // leaves one dot.
        if (x == b.x && y == b.y) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

uint8_t StepTowards(uint8_t value, int target) {
    // Worked out in int, so that stepping past 0 or 255 meets the limit instead of wrapping round
    // in eight bits. A full fade takes 15 frames, as 15 * 17 = 255.
    const int v = value;
    return static_cast<uint8_t>(v < target ? std::min(v + 17, target) : std::max(v - 17, target));
}

}  // namespace

void RemoveKeyFringe(CGDISurface& surface) {
    if (surface.empty()) return;
    // Meant for grey pictures on a magenta key: a pixel whose red or blue exceeds its green ends
    // up either grey or as the key, so real colours would be lost.
    const uint16_t key = static_cast<uint16_t>(surface.TranColor);
    for (int y = 0; y < surface.Height(); ++y) {
        uint16_t* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            const uint16_t d = row[x];
            if (d == key) continue;
            const int r = (d >> 10) & 31, g = (d >> 5) & 31, b = d & 31;
            // A mix of magenta (31, 0, 31) and a grey: red and blue exceed green by the magenta share.
            const int magenta = std::max(0, r - g) + std::max(0, b - g);  // 0..62
            if (magenta == 0) continue;
            // From half magenta on, the pixel becomes the key. This also keeps the divisor below
            // at 32 or more.
            if (2 * magenta >= 62) {
                row[x] = key;
                continue;
            }
            // Green comes from the grey alone, so dividing by the grey's share restores it,
            // rounded. For (20, 10, 20) magenta is 20 and v = (620 + 21) / 42 = 15.
            const int v = std::min(31, (g * 62 + (62 - magenta) / 2) / (62 - magenta));
            row[x] = static_cast<uint16_t>((v << 10) | (v << 5) | v);
        }
    }
}

// The shape comes from the Radius field, which the caller must fill first. The centre is relative
// to the target, hence (100, 100) on the mask but the screen position for DrawBC.
void GameTitle::DrawWBX(CGDISurface& target, int cx, int cy, int angle) {
    if (target.empty()) return;
    std::array<PolygonPoint, 5> points;
    for (int i = 0; i < 5; ++i)
        points[i] = Vertex(cx, cy, angle, i, Radius[i]);
    FillPolygon(target.ptr(), target.rowPixels(), target.Width(), target.Height(), points, kWhite);
}

void GameTitle::DrawBC(CGDISurface& target, int cx, int cy, int angle, bool spokes) {
    if (target.empty()) return;
    std::array<PolygonPoint, 5> v;
    for (int i = 0; i < 5; ++i)
        v[i] = Vertex(cx, cy, angle, i, Radius[i]);
    for (int i = 0; i < 5; ++i) {
        const PolygonPoint& a = v[i];
        const PolygonPoint& b = v[(i + 1) % 5];
        // myLine takes both x values before both y values. The remainder above joins the last
        // vertex to the first.
        myLine(target.ptr(), target.rowPixels(), a.x, b.x, a.y, b.y, target.Width(), target.Height());
        if (spokes)
            myLine(target.ptr(), target.rowPixels(), cx, a.x, cy, a.y, target.Width(), target.Height());
    }
}

void GameTitle::DrawPreviousSeries(CGDISurface& target, int cx, int cy, int angle) {
    // Unlike DrawWBX and DrawBC this leaves Radius alone, so DrawPlayerMenu can call it after
    // loading the bars for the next pentagon. Its values are held to 0..100, inside the background
    // pentagon.
    if (!PreviousSeries || target.empty()) return;
    constexpr uint16_t kOutline = (6 << 10) | (9 << 5) | 17;  // deep blue, clear on every fill below it
    std::array<PolygonPoint, 5> v;
    for (int i = 0; i < 5; ++i)
        v[i] = Vertex(cx, cy, angle, i, std::clamp((*PreviousSeries)[i], 0, 100));
    for (int i = 0; i < 5; ++i)
        DashedLine(target, v[i], v[(i + 1) % 5], kOutline);
}

void GameTitle::DrawRText(int cx, int cy, int angle) {
    CGDISurface& back = p.CurrentBackBuffer();
    const CGDISurface& icons = p.Surfaces[18];
    const CGDISurface& mask = p.Surfaces[19];
    for (int i = 0; i < 5; ++i) {
        const double a = (angle + 72.0 * i) * std::numbers::pi / 180.0;
        IconPos[i] = {static_cast<int>(std::nearbyint(std::cos(a) * kIconRadius + cx - 42)),
                      static_cast<int>(std::nearbyint(std::sin(a) * kIconRadius + cy - 38))};
        const int column = i == Page ? 1 : 0;
        // Column 1 of the sheet holds the icon of the chosen category, each row one category. The
        // blit expects the position of the whole sheet's corner, so the cell's offset is taken
        // off: icon 2, when chosen, has left 84 and top 168.
        const int left = column * kIconCell, top = i * kIconCell;
        back.EffectBltClipAlpha(icons, IconPos[i][0] - left, IconPos[i][1] - top, top, left, top + kIconCell,
                                left + kIconCell, mask, 32);
    }
}

void GameTitle::DrawScrollingBackground() {
    CGDISurface& back = p.CurrentBackBuffer();
    const CGDISurface& tile = p.Surfaces[9];
    const int w = tile.Width(), h = tile.Height();
    // An empty tile would mean a remainder by zero below and loops that make no progress.
    if (w <= 0 || h <= 0) return;
    const int f = p.FrameCount;
    const int fx = f % w, fy = f % h;
    // The tiles move one pixel right and one up per frame. Starting a full tile left of fx covers
    // the left edge: width 100 at frame 250 starts at -50.
    for (int x = fx - w; x <= fx + 720; x += w) {
        for (int y = -fy; y <= 540; y += h)
            back.FastBlt(tile, x, y);
    }
}

void GameTitle::GameRefresh(int& sceneState) {
    // The background comes first because it covers the last frame, and the buttons come last so
    // that they lie on top of the pictures.
    DrawScrollingBackground();
    CGDISurface& back = p.CurrentBackBuffer();
    auto& s = p.Surfaces;
    switch (sceneState) {
        case -1:
            BlendBands(back, s[12], s[13], 168, 88);
            BlendBands(back, s[28], s[29], 8, 6);
            DrawSoundPanel(p, 93, 12);
            break;
        case -2:
            BlendBands(back, s[10], s[11], 176, 8);
            break;
        case -3:
            DrawPlayerMenu();
            break;
        case -4: {
            BlendBands(back, s[12], s[13], 180, 50);
            BlendBands(back, s[14], s[15], 84, 260);
            const PlayerRecord* r = CurrentProfile();
            const bool leftChosen = r ? r->FigureChoice : true;
            constexpr int kRow = 5, kCell = 108;
            const CGDISurface& heads = s[7];
            // Left figure: column 1; right figure: column 0.
            for (const auto& [x, column] : {std::pair{262, 1}, std::pair{416, 0}}) {
                const bool chosen = (column == 1) == leftChosen;
                const int left = column * kCell, top = kRow * kCell;
                if (chosen) {
                    back.BltClip(heads, x - left, 312 - top, top, left, top + kCell, left + kCell);
                } else {
                    back.EffectBltClip(heads, x - left, 312 - top, 64, top, left, top + kCell, left + kCell,
                                       0);
                }
            }
            break;
        }
        case -5:
            BlendBands(back, s[12], s[13], 180, 50);
            BlendBands(back, s[16], s[17], 84, 332);
            for (int entry : {title::kLevel1, title::kLevel2}) {
                // Levels not yet open have hidden buttons; their picture is still drawn, at half
                // the usual level 32, so the player sees what is to come. Visible ones are left to
                // DrawButtons.
                if (entry >= static_cast<int>(p.ButtonTable.size()) || p.ButtonTable[entry].Visible) continue;
                const ButtonEntry& b = p.ButtonTable[entry];
                if (b.Image < 0 || b.Image >= static_cast<int>(p.ButtonImages.size())) continue;
                const auto& frames = p.ButtonImages[b.Image];
                back.EffectBltClipAlpha(frames[0], b.Left, b.Top, 0, 0, frames[0].Height(), frames[0].Width(),
                                        frames[1], 16);
            }
            break;
        default:
            break;
    }
    DrawButtons(p, back);
}

void GameTitle::DrawPlayerMenu() {
    CGDISurface& back = p.CurrentBackBuffer();
    auto& s = p.Surfaces;
    CGDISurface& chartMask = s[4];
    CGDISurface& chartColour = s[5];
    // The chart is composed on a 200 by 200 mask centred at (100, 100), so its centre on screen is
    // the blit corner plus 100. All three pentagons share this mask and colour surface, and Radius
    // is refilled for each.
    const int cx = ChartX + 100, cy = ChartY + 100;

    BlendBands(back, s[20], s[21], 0, 190);
    BlendBands(back, s[101], s[102], 140, 31);

    // The background pentagon. Its mask starts clean: the last frame's smaller series pentagon at
    // another angle could otherwise stick out of it while the chart turns.
    Radius.fill(100);
    chartColour.FillColor(182, 171, 141);
    chartMask.Clear();
    DrawWBX(chartMask, 100, 100, Angle);
    back.EffectBltClipAlpha(chartColour, ChartX, ChartY, 0, 0, 200, 200, chartMask, 24);
    DrawBC(back, cx, cy, Angle, true);

    DrawRText(cx, cy, Angle);

    // The best results before the series.
    Radius = p.PreviousCategoryBest;
    chartMask.Clear();
    chartColour.FillColor(100, 240, 240);
    DrawWBX(chartMask, 100, 100, Angle);
    back.EffectBltClipAlpha(chartColour, ChartX, ChartY, 0, 0, 200, 200, chartMask, 12);
    DrawBC(back, cx, cy, Angle, false);

    for (int c = 0; c < 5; ++c) {
        const int gap = p.SeriesCategoryScore[c] - BarValue[c];
        // Large gaps close by a twelfth per frame, small ones by 1, since gap / 12 would be 0
        // below 12 and the bar would stop short. A gap of 80 moves 6 at first.
        if (gap > 0) BarValue[c] += gap < 13 ? 1 : gap / 12;
    }

    if (SelectedRow >= 0) back.Blt(s[22], 412, 317 + 28 * SelectedRow);

    for (int page = 0; page < 5; ++page) {
        // This loop also loads the bars into Radius for the last pentagon, beside fading the
        // chosen list in and the others out.
        Radius[page] = BarValue[page];
        if (ListFade[page] > 0) back.EffectBlt(s[23 + page], 0, kListX, kListY, ListFade[page]);
        ListFade[page] = StepTowards(ListFade[page], page == Page ? 255 : 0);
    }

    // The series before, as an outline under the one just played.
    DrawPreviousSeries(back, cx, cy, Angle);

    // The series just played, pulsing.
    chartMask.Clear();
    chartColour.FillColor(200, 120, 120);
    DrawWBX(chartMask, 100, 100, Angle);
    // The level runs through 0, 4 and 8, three frames each; at 0 only the edges are drawn.
    const int level = (p.FrameCount / 3 % 3) * 4;
    if (level > 0) back.EffectBltClipAlpha(chartColour, ChartX, ChartY, 0, 0, 200, 200, chartMask, level);
    DrawBC(back, cx, cy, Angle, false);

    const int target = TargetAngle[std::clamp(Page, 0, 4)];
    if (Angle != target) {
        // Turns the shorter way round: from 342 to 54 the difference is 72, so it adds 6 for 12
        // frames, passing through 0. The starting angle and all targets are multiples of 6, so the
        // turn ends exactly on its target; a target off that grid would leave the chart swinging
        // about it.
        Angle += (target - Angle + 360) % 360 < 181 ? 6 : -6;
        Angle = (Angle % 360 + 360) % 360;
    }
}

}  // namespace tessaly
