// Game 11, number order memory: the tile faces and their cover (num.bmp), the answer panel
// (bot0.bmp over its mask bot1.bmp), the nine tile layouts (GameDate.cfg) and the explanation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

// num.bmp: the game draws face k (the number k, 0..11) from rows 112k..112k + 111 and the cover
// from rows 1344..1455, opaquely, with each tile's top-left at its place: 112 x 1456. Opaque, so
// every face fills its square to the edge.
constexpr int kTile = 112;
constexpr int kFaces = 12;

// The board the tiles stand on: the full width between the header band (its shadow ends at y 64)
// and the footer band from y 508, kept 8 pixels from each.
constexpr int kBoardLeft = 10, kBoardRight = 710, kBoardTop = 72, kBoardBottom = 500;
// The answer panel (x 6..206, y 196..376) covers the left of the board while the player answers,
// and the countdown square is drawn there before; tiles keep 12 pixels clear of it.
constexpr int kPanelX = 6, kPanelY = 196, kPanelW = 200, kPanelH = 180;
constexpr int kPanelClear = 12;

// The memory category's colour is the tiles' back.
const Colour kBack = kPlum;

// One tile of side s at (x, y): a lit card set in a thin ink rim, its face a number (value >= 0)
// or the cover (value < 0). Used at full size for num.bmp and small in the diagrams.
void DrawTile(cairo_t* cr, double x, double y, double s, int value) {
    const double rim = std::max(1.5, s * 0.02);
    cairo_rectangle(cr, x, y, s, s);
    SetColour(cr, kInk);
    cairo_fill(cr);
    const double r = s * 0.06;
    RoundedRect(cr, x + rim, y + rim, s - 2 * rim, s - 2 * rim, r);
    const Colour base = value >= 0 ? kPaper : kBack;
    LitFill(cr, x, y, s, s, base, value >= 0 ? 0.42 : 0.3);
    cairo_new_path(cr);
    // The house light from the top left: a bright inner edge there, a darker one bottom right.
    const double e = rim + s * 0.035;
    cairo_set_line_width(cr, std::max(1.0, s * 0.022));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + e, y + s - e - r);
    cairo_line_to(cr, x + e, y + e + r * 0.3);
    cairo_line_to(cr, x + e + r * 0.3, y + e);
    cairo_line_to(cr, x + s - e - r, y + e);
    SetColour(cr, {1, 1, 1}, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, x + e + r, y + s - e);
    cairo_line_to(cr, x + s - e - r * 0.3, y + s - e);
    cairo_line_to(cr, x + s - e, y + s - e - r * 0.3);
    cairo_line_to(cr, x + s - e, y + e + r);
    SetColour(cr, base.Darker(0.35), 0.55);
    cairo_stroke(cr);

    const double cx = x + s / 2, cy = y + s / 2;
    if (value >= 0) {
        // A faint inner frame in the category's colour, then the number with a soft shadow.
        RoundedRect(cr, x + s * 0.13, y + s * 0.13, s * 0.74, s * 0.74, r * 0.7);
        SetColour(cr, kBack, 0.28);
        cairo_set_line_width(cr, std::max(1.0, s * 0.018));
        cairo_stroke(cr);
        const std::string text = std::to_string(value);
        Font font{s * (value < 10 ? 0.56 : 0.48), true};
        SetColour(cr, kInk, 0.22);
        DrawTextCentred(cr, text, font, cx + s * 0.015, cy + s * 0.025);
        SetColour(cr, kInk);
        DrawTextCentred(cr, text, font, cx, cy);
        return;
    }
    // The cover: a lattice of small diamonds and a question mark on a light disc.
    cairo_save(cr);
    RoundedRect(cr, x + rim, y + rim, s - 2 * rim, s - 2 * rim, r);
    cairo_clip(cr);
    const double step = s / 7;
    for (int i = 0; i <= 7; ++i) {
        for (int j = 0; j <= 7; ++j) {
            if ((i + j) % 2) continue;
            const double dx = x + i * step, dy = y + j * step, d = step * 0.22;
            cairo_move_to(cr, dx, dy - d);
            cairo_line_to(cr, dx + d, dy);
            cairo_line_to(cr, dx, dy + d);
            cairo_line_to(cr, dx - d, dy);
            cairo_close_path(cr);
        }
    }
    SetColour(cr, kBack.Lighter(0.55), 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, s * 0.25, 0, 2 * kPi);
    LitFill(cr, cx - s * 0.25, cy - s * 0.25, s * 0.5, s * 0.5, kBack.Lighter(0.82), 0.3);
    SetColour(cr, kBack.Darker(0.35));
    cairo_set_line_width(cr, std::max(1.0, s * 0.018));
    cairo_stroke(cr);
    SetColour(cr, kBack.Darker(0.3));
    DrawTextCentred(cr, "?", Font{s * 0.34, true}, cx, cy);
}

Image TileStrip() {
    Canvas c(kTile, kTile * (kFaces + 1));
    for (int k = 0; k <= kFaces; ++k)
        DrawTile(c.Cr(), 0, k * kTile, kTile, k < kFaces ? k : -1);
    return Flatten(c.ToImage(), kInk.Argb());
}

// A small arrow from (x0, y0) to (x1, y1), bending upward, in the house outline.
void StepArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    const double mx = (x0 + x1) / 2, my = std::min(y0, y1) - 12;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx - 4, my, mx + 4, my, x1, y1);
    OutlinedStroke(cr, width, kSun);
    const double a = std::atan2(y1 - (my + 2), x1 - (mx + 4));
    const double len = width * 2.6;
    cairo_move_to(cr, x1 + std::cos(a) * len * 0.6, y1 + std::sin(a) * len * 0.6);
    cairo_line_to(cr, x1 + std::cos(a + 2.4) * len, y1 + std::sin(a + 2.4) * len);
    cairo_line_to(cr, x1 + std::cos(a - 2.4) * len, y1 + std::sin(a - 2.4) * len);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
}

// bot0.bmp and its mask bot1.bmp: the 200 x 180 panel blended whole at (6, 196) while the player
// answers: a card with the rule in two words and three tiles climbing from small to large.
Image AnswerPanel(bool zh) {
    Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.Cr();
    Canvas card(kPanelW, kPanelH);
    RoundedRect(card.Cr(), 5, 5, 188, 168, kCornerRadius + 2);
    cairo_fill(card.Cr());
    DrawImage(cr, Shadow(card.ToImage(), 2.5), 0, 0);
    RoundedRect(cr, 5, 5, 188, 168, kCornerRadius + 2);
    LitFill(cr, 5, 5, 188, 168, kPaper, 0.4);
    Outline(cr);
    // The heading on a band of the category's colour.
    cairo_save(cr);
    RoundedRect(cr, 6, 6, 186, 166, kCornerRadius + 1);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kPanelW, 46);
    LitFill(cr, 0, 0, kPanelW, 46, kBack, 0.25);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 46, kPanelW, 2);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    const std::string heading = zh ? "从小到大" : "Smallest first";
    Font font =
        FitFont(cr, heading, Font{zh ? 22.0 : 20.0, true, zh ? Edition::Chinese : Edition::Latin}, 168);
    SetColour(cr, kInk.Darker(0.3), 0.35);
    DrawTextCentred(cr, heading, font, 100 + 1.5, 26 + 2);
    SetColour(cr, {1, 1, 1});
    DrawTextCentred(cr, heading, font, 100, 26);
    // Three tiles as stairs: gaps in the numbers do not matter, only their order.
    const int values[] = {2, 5, 9};
    const double s = 42, xs[] = {20, 79, 138}, ys[] = {118, 94, 70};
    for (int i = 0; i < 3; ++i) {
        Canvas one(kPanelW, kPanelH);
        DrawTile(one.Cr(), xs[i], ys[i], s, values[i]);
        Image tile = one.ToImage();
        DrawImage(cr, Shadow(tile, 1.5), 0, 0);
        DrawImage(cr, tile, 0, 0);
    }
    for (int i = 0; i < 2; ++i)
        StepArrow(cr, xs[i] + s * 0.55, ys[i] - 4, xs[i + 1] + s * 0.35, ys[i + 1] - 5, 3.5);
    return c.ToImage();
}

// A small deterministic generator, so that the same sources give the same layouts.
struct Lcg {
    uint32_t State;
    uint32_t Next(uint32_t n) {
        State = State * 1664525u + 1013904223u;
        return (State >> 8) % n;
    }
};

// The tiles stand right of the panel in two or three rows; rows of unequal length alternate, so
// that they interlock. Tiles in a row stand 14 to 44 pixels apart, rows 46 to 64, and each tile then
// moves a little from its place, staying at least 10 pixels from any other.
constexpr int kAreaLeft = kPanelX + kPanelW + kPanelClear;  // 218
constexpr int kAreaW = kBoardRight - kAreaLeft, kAreaH = kBoardBottom - kBoardTop;
constexpr int kMinGap = 10;

// Row lengths for 4 .. 12 tiles.
const std::vector<int> kRows[] = {{2, 2},    {3, 2},    {3, 3},    {2, 3, 2}, {3, 2, 3},
                                  {3, 3, 3}, {3, 4, 3}, {4, 3, 4}, {4, 4, 4}};

// Where `count` tiles start in a span, as far apart as maxGap (gap says how far), centred.
std::vector<int> Spread(int count, int span, int maxGap, int& gap) {
    gap = count > 1 ? std::min(maxGap, (span - count * kTile) / (count - 1)) : 0;
    const int used = count * kTile + (count - 1) * gap;
    std::vector<int> at;
    for (int i = 0; i < count; ++i)
        at.push_back((span - used) / 2 + i * (kTile + gap));
    return at;
}

// Layout n: n + 1 tiles.
std::vector<std::pair<int, int>> MakeLayout(int n) {
    Lcg rng{static_cast<uint32_t>(n) * 2654435761u + 11};
    const std::vector<int>& rows = kRows[n - 3];
    int rowGap = 0;
    const std::vector<int> ys = Spread(static_cast<int>(rows.size()), kAreaH, 64, rowGap);
    const int wobbleY = std::min(12, (rowGap - kMinGap) / 2);
    std::vector<std::pair<int, int>> places;
    for (size_t r = 0; r < rows.size(); ++r) {
        int gap = 0;
        const std::vector<int> xs = Spread(rows[r], kAreaW, 44, gap);
        const int wobbleX = std::min(12, (gap - kMinGap) / 2);
        for (int x : xs) {
            auto wobble = [&](int w) { return static_cast<int>(rng.Next(2 * w + 1)) - w; };
            const int dx = wobble(wobbleX);
            const int dy = wobble(wobbleY);
            // A tile at the edge of the area is only moved inward, never off the board.
            places.emplace_back(std::clamp(kAreaLeft + x + dx, kAreaLeft, kBoardRight - kTile),
                                std::clamp(kBoardTop + ys[r] + dy, kBoardTop, kBoardBottom - kTile));
        }
    }
    return places;
}

// GameDate.cfg: LayoutX(0..107) then LayoutY(0..107), 32-bit; layout n fills entries
// (n - 3) x 12 .. (n - 3) x 12 + n, the rest of its twelve stay 0.
DataFile LayoutFile(CodePage cp, std::vector<std::vector<std::pair<int, int>>>& layouts) {
    std::vector<int32_t> xs(108, 0), ys(108, 0);
    for (int n = 3; n <= 11; ++n) {
        layouts.push_back(MakeLayout(n));
        for (int i = 0; i <= n; ++i) {
            xs[(n - 3) * 12 + i] = layouts.back()[i].first;
            ys[(n - 3) * 12 + i] = layouts.back()[i].second;
        }
    }
    DataFile d(cp);
    for (int32_t v : xs)
        d.I32(v);
    for (int32_t v : ys)
        d.I32(v);
    return d;
}

// The nine layouts as small boards, for the contact sheet.
Image LayoutSheet(const std::vector<std::vector<std::pair<int, int>>>& layouts) {
    constexpr double k = 0.25;
    Canvas c(3 * 190, 3 * 145);
    cairo_t* cr = c.Cr();
    for (size_t n = 0; n < layouts.size(); ++n) {
        const double ox = 5 + (n % 3) * 190, oy = 5 + (n / 3) * 145;
        cairo_rectangle(cr, ox, oy, 720 * k, 540 * k);
        SetColour(cr, kSlate.Lighter(0.6));
        cairo_fill(cr);
        cairo_rectangle(cr, ox, oy, 720 * k, 64 * k);
        cairo_rectangle(cr, ox, oy + 508 * k, 720 * k, 32 * k);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_rectangle(cr, ox + kPanelX * k, oy + kPanelY * k, kPanelW * k, kPanelH * k);
        SetColour(cr, kSun, 0.6);
        cairo_fill(cr);
        for (size_t i = 0; i < layouts[n].size(); ++i)
            DrawTile(cr, ox + layouts[n][i].first * k, oy + layouts[n][i].second * k, kTile * k,
                     static_cast<int>(i));
    }
    return Flatten(c.ToImage(), Rgb(255, 255, 255));
}

// The explanation's diagram: three tiles with their numbers, then the same tiles face down with the
// order to uncover them, the smallest already turned.
void Diagram(cairo_t* cr, double x, double y, double w, double h, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    const double s = 62, gap = 22, row = x + (w - 3 * s - 2 * gap) / 2;
    const int values[] = {7, 2, 9};
    const int order[] = {2, 1, 3};  // click order of each tile
    auto label = [&](const std::string& text, double cy) {
        SetColour(cr, kSlate);
        DrawTextCentred(cr, text, Font{15, true, ed}, x + w / 2, cy);
    };
    // The drawing is about 255 rows high: centred in the card.
    y += (h - 255) / 2;
    label(zh ? "记住数字（3 秒）" : "Remember (3 s)", y + 26);
    const double top = y + 44;
    for (int i = 0; i < 3; ++i) {
        Canvas one(static_cast<int>(x + w), static_cast<int>(y + h));
        DrawTile(one.Cr(), row + i * (s + gap), top, s, values[i]);
        Image tile = one.ToImage();
        DrawImage(cr, Shadow(tile, 1.5), 0, 0);
        DrawImage(cr, tile, 0, 0);
    }
    // Turning over.
    const double ay = top + s + 14;
    cairo_move_to(cr, x + w / 2, ay);
    cairo_line_to(cr, x + w / 2, ay + 20);
    OutlinedStroke(cr, 5, kSun);
    cairo_move_to(cr, x + w / 2 - 11, ay + 18);
    cairo_line_to(cr, x + w / 2 + 11, ay + 18);
    cairo_line_to(cr, x + w / 2, ay + 31);
    cairo_close_path(cr);
    SetColour(cr, kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    label(zh ? "从小到大翻开" : "Uncover, smallest first", ay + 50);
    const double bottom = ay + 72;
    for (int i = 0; i < 3; ++i) {
        const double tx = row + i * (s + gap);
        Canvas one(static_cast<int>(x + w), static_cast<int>(y + h));
        DrawTile(one.Cr(), tx, bottom, s, order[i] == 1 ? values[i] : -1);
        Image tile = one.ToImage();
        DrawImage(cr, Shadow(tile, 1.5), 0, 0);
        DrawImage(cr, tile, 0, 0);
        // The click order on a badge at the tile's top-right corner.
        const double bx = tx + s - 4, by = bottom + 4;
        cairo_arc(cr, bx, by, 12, 0, 2 * kPi);
        LitFill(cr, bx - 12, by - 12, 24, 24, order[i] == 1 ? kLeaf.Darker(0.08) : kSun, 0.3);
        Outline(cr, 1.5);
        SetColour(cr, order[i] == 1 ? Colour{1, 1, 1} : kInk);
        DrawTextCentred(cr, std::to_string(order[i]), Font{14, true}, bx, by);
    }
    // A pointer on the next tile to uncover (the 7).
    const double px = row + s * 0.62, py = bottom + s * 0.6;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px, py + 26);
    cairo_line_to(cr, px + 7, py + 20);
    cairo_line_to(cr, px + 12, py + 30);
    cairo_line_to(cr, px + 17, py + 28);
    cairo_line_to(cr, px + 12, py + 18);
    cairo_line_to(cr, px + 20, py + 17);
    cairo_close_path(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
}

}  // namespace

std::string BuildGame11(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 11";

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"方块上的数字只显示三秒钟。",
                                      "方块翻过去后，按从小到大的顺序点开它们。",
                                      "全部点对，下一题就多一个方块。"}
           : std::vector<std::string>{"Numbers show on the tiles for three seconds.",
                                      "Then the tiles turn over: uncover them from the smallest number up.",
                                      "All in order, and the next round has one more tile."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double h) { Diagram(cr, x, y, w, h, zh); };
    Image explain = DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir);
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    Image strip = TileStrip();
    g.Pack.AddBmp("num.bmp", strip);
    g.Out.Show(group, "num.bmp (faces 0..11, cover)", strip);

    Image panel = AnswerPanel(zh);
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", panel);
    g.Out.Show(group, "bot0.bmp + bot1.bmp", OnChecker(panel));

    std::vector<std::vector<std::pair<int, int>>> layouts;
    g.Pack.AddData("GameDate.cfg", LayoutFile(g.Ctx.Ed.Cp, layouts));
    g.Out.Show(group, "GameDate.cfg (layouts of 4..12 tiles)", LayoutSheet(layouts));
    return {};
}

}  // namespace tessaly::mkcontent
