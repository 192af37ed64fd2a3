// game12.zip, the larger total: coins in two trays. Every size comes from where the game draws:
//
//   bot0/bot1    708 x 436   the playfield, burned into the scene background at (10, 70) with the
//                            edges (0, 0, 436, 708); a group's area (click box and veil) is 340 x 428
//                            at (0, 0) and (360, 0) of it
//   m0/m1        100 x 600   the six coins, kind k in rows 100k..100k + 99; place (r, j) of group s
//                            lands at (10 + 360s + 110j, 72 + 105r), so a cell's top-left sits at
//                            (360s + 110j, 2 + 105r) of the playfield
//   GameDate.cfg 6 bytes     the coins' values, kind 0 first: the numbers printed on them
//
// Three columns 110 apart in a 340 wide area leave 20 more pixels right of the last cell than left
// of the first, and four rows 105 apart in 428 leave 11 more below: each coin sits off its cell's
// centre, at (58, 54), so that the coins stand centred in the tray.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mkcontent/Dither.h"
#include "mkcontent/GamePack.h"
#include "mkcontent/Interface.h"
#include "mkcontent/Style.h"

namespace tessaly::mkcontent {

using namespace palette;

namespace {

constexpr int kFieldW = 708, kFieldH = 436;
constexpr int kGroupStep = 360, kGroupW = 340, kGroupH = 428;
constexpr int kCell = 100, kKinds = 6;
constexpr int kCellTop = 2, kStepX = 110, kStepY = 105;
constexpr double kCoinX = 58, kCoinY = 54;

// One coin kind: the value printed on it, its size, metal and edge. Cheap coins are small copper,
// dear ones larger gold and silver, so a tray is read at a glance before it is added up.
enum class Edge { Plain, Beaded, Reeded, Flower };
struct Coin {
    int Value;
    double Radius;
    Colour Metal;
    Edge Rim;
    bool TwoMetals;  // a silver ring round a gold centre
};
const Colour kCopper = Colour::Hex(0xC8764A);
const Colour kGold = Colour::Hex(0xE3B443);
const Colour kSilver = Colour::Hex(0xC3CAD4);
const std::array<Coin, kKinds> kCoins = {{
    {1, 31, kCopper, Edge::Plain, false},
    {2, 33.5, kCopper.Darker(0.06), Edge::Beaded, false},
    {5, 35, kGold, Edge::Plain, false},
    {10, 36, kSilver, Edge::Reeded, false},
    {20, 37, kGold.Mix(kCoral, 0.08), Edge::Flower, false},
    {50, 38.5, kSilver, Edge::Reeded, true},
}};

// The tray: a wooden frame round dark felt with a round well at every place.
const Colour kWood = kSun.Mix(kCoral, 0.3).Darker(0.08);
const Colour kFelt = kTeal.Darker(0.42);
constexpr double kFrame = 9, kTrayRadius = 10, kWellRadius = 42;

// The coin's outline: a circle, or seven round lobes for the flower edge.
void CoinPath(cairo_t* cr, double cx, double cy, double r, Edge edge) {
    cairo_new_path(cr);
    if (edge != Edge::Flower) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        return;
    }
    constexpr int kLobes = 7;
    const double dip = r * 0.93;
    for (int i = 0; i <= 140; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / 140;
        const double lobe = std::cos(kLobes * (a + kPi / 2));
        const double rr = dip + (r - dip) * (0.5 + 0.5 * lobe);
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// A metal fill lit from the top left, with a soft sheen across it.
void MetalFill(cairo_t* cr, double cx, double cy, double r, Colour metal) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.45, cy - r * 0.5, r * 0.1, cx, cy, r * 1.05);
    const Colour hi = metal.Lighter(0.5), mid = metal, lo = metal.Darker(0.22);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.R, mid.G, mid.B);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// A raised ring: dark towards the light, bright away from it, as stamped metal shows.
void StampedRing(cairo_t* cr, double cx, double cy, double r, Colour metal, double width) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, metal.Darker(0.3));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r + width * 0.6, kPi * 0.1, kPi * 0.9);
    SetColour(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
}

// Coin k at (cx, cy), scale 1 as the game shows it.
void DrawCoin(cairo_t* cr, double cx, double cy, int k, double scale = 1.0) {
    const Coin& coin = kCoins[k];
    const double r = coin.Radius * scale;
    const double line = std::max(1.0, kOutline * scale);
    CoinPath(cr, cx, cy, r, coin.Rim);
    MetalFill(cr, cx, cy, r, coin.Metal);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    double face = r * 0.8;
    if (coin.TwoMetals) {
        // The gold centre, set into the silver ring.
        face = r * 0.66;
        cairo_arc(cr, cx, cy, face, 0, 2 * kPi);
        MetalFill(cr, cx, cy, face, kGold);
        SetColour(cr, kInk, 0.75);
        cairo_set_line_width(cr, line * 0.75);
        cairo_stroke(cr);
    } else {
        StampedRing(cr, cx, cy, face, coin.Metal, std::max(0.8, 1.6 * scale));
    }
    const Colour ring = coin.TwoMetals ? kSilver : coin.Metal;
    if (coin.Rim == Edge::Beaded) {
        const double rr = (r + face) / 2;
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * kPi * i / 24;
            cairo_arc(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), 1.3 * scale, 0, 2 * kPi);
            SetColour(cr, ring.Darker(0.28));
            cairo_fill(cr);
        }
    } else if (coin.Rim == Edge::Reeded) {
        cairo_save(cr);
        cairo_arc(cr, cx, cy, r - line / 2, 0, 2 * kPi);
        cairo_clip(cr);
        for (int i = 0; i < 60; ++i) {
            const double a = 2 * kPi * i / 60;
            cairo_move_to(cr, cx + (r - 4.5 * scale) * std::cos(a), cy + (r - 4.5 * scale) * std::sin(a));
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        SetColour(cr, ring.Darker(0.3), 0.7);
        cairo_set_line_width(cr, 1.1 * scale);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The sheen: a light arc high on the left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 3.5 * scale, kPi * 1.05, kPi * 1.42);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 2.2 * scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    // The value, struck into the face: a bright edge below right, the figure in dark metal.
    const Colour faceMetal = coin.TwoMetals ? kGold : coin.Metal;
    const std::string text = std::to_string(coin.Value);
    const Font font{face * (text.size() > 1 ? 1.02 : 1.25), true};
    SetColour(cr, {1, 1, 1}, 0.5);
    DrawTextCentred(cr, text, font, cx + 0.9 * scale, cy + 1.1 * scale);
    SetColour(cr, faceMetal.Darker(0.62).Mix(kInk, 0.35));
    DrawTextCentred(cr, text, font, cx, cy);
}

// m0.bmp / m1.bmp: the six coins stacked, each with its shadow, off centre in its cell.
Image CoinStrip() {
    Image strip(kCell, kCell * kKinds);
    for (int k = 0; k < kKinds; ++k) {
        Canvas c(kCell, kCell);
        DrawCoin(c.Cr(), kCoinX, kCoinY, k);
        Paste(strip, WithShadow(c.ToImage(), 1.5), 0, kCell * k);
    }
    return strip;
}

// A well of the tray: a round hollow in the felt, shaded at the top left where its rim hides the light.
void Well(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColour(cr, kFelt.Darker(0.14));
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + r * 0.12, cy + r * 0.16, r * 0.7, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.3);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r + 0.6, kPi * 0.05, kPi * 0.7);
    SetColour(cr, kFelt.Lighter(0.35), 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// One tray with its top-left at (x, y), at scale k (1 in the game, smaller in the diagram).
void DrawTray(cairo_t* cr, double x, double y, double k) {
    const double w = kGroupW * k, h = kGroupH * k, frame = std::max(4.0, kFrame * k);
    const double radius = std::max(5.0, kTrayRadius * k);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    LitFill(cr, x, y, w, h, kWood, 0.3);
    cairo_new_path(cr);
    // The wood's grain: faint lines along the frame.
    cairo_save(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        const double gy = y + 2 + i * frame / 5;
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy + 1.5);
        cairo_move_to(cr, x, y + h - 2 - i * frame / 5);
        cairo_line_to(cr, x + w, y + h - 3.5 - i * frame / 5);
    }
    SetColour(cr, kWood.Darker(0.3), 0.16);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    Outline(cr, std::max(1.2, kOutline * k));
    // The felt, sunk into the frame: darker under the frame's top and left edges.
    const double fx = x + frame, fy = y + frame, fw = w - 2 * frame, fh = h - 2 * frame;
    const double fr = std::max(3.0, (kTrayRadius - 4) * k);
    RoundedRect(cr, fx, fy, fw, fh, fr);
    LitFill(cr, fx, fy, fw, fh, kFelt, 0.18);
    cairo_new_path(cr);
    cairo_save(cr);
    RoundedRect(cr, fx, fy, fw, fh, fr);
    cairo_clip(cr);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, fy, 0, fy + 10 * k);
    cairo_pattern_add_color_stop_rgba(top, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(top, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, fx, fy, fw, 10 * k);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    cairo_pattern_t* left = cairo_pattern_create_linear(fx, 0, fx + 8 * k, 0);
    cairo_pattern_add_color_stop_rgba(left, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(left, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, fx, fy, 8 * k, fh);
    cairo_set_source(cr, left);
    cairo_fill(cr);
    cairo_pattern_destroy(left);
    for (int r = 0; r < 4; ++r) {
        for (int j = 0; j < 3; ++j)
            Well(cr, x + (kStepX * j + kCoinX) * k, y + (kCellTop + kStepY * r + kCoinY) * k,
                 kWellRadius * k);
    }
    cairo_restore(cr);
    RoundedRect(cr, fx, fy, fw, fh, fr);
    SetColour(cr, kInk, 0.8);
    cairo_set_line_width(cr, std::max(1.0, 1.5 * k));
    cairo_stroke(cr);
}

// bot0.bmp / bot1.bmp: the two trays, and between them a small pair of scales.
Image Playfield() {
    Canvas c(kFieldW, kFieldH);
    cairo_t* cr = c.Cr();
    Canvas shade(kFieldW, kFieldH);
    for (int s = 0; s < 2; ++s)
        RoundedRect(shade.Cr(), kGroupStep * s + 1, 1, kGroupW - 2, kGroupH - 2, kTrayRadius);
    cairo_fill(shade.Cr());
    DrawImage(cr, Shadow(shade.ToImage(), 3), 0, 0);
    for (int s = 0; s < 2; ++s)
        DrawTray(cr, kGroupStep * s, 0, 1.0);
    // Between the trays: a post with a sign that asks which side is more, kept inside the gap so the
    // veil over a tray never dims it.
    const double mx = kGroupW + (kGroupStep - kGroupW) / 2.0, my = kGroupH / 2.0;
    RoundedRect(cr, mx - 3, 24, 6, kGroupH - 48, 3);
    LitFill(cr, mx - 3, 24, 6, kGroupH - 48, kWood.Darker(0.1), 0.3);
    Outline(cr, 1.5);
    for (int dir : {-1, 1}) {
        // "<" above the middle and ">" below it: one side is the larger.
        const double ty = my + dir * 34;
        cairo_arc(cr, mx, ty, 9, 0, 2 * kPi);
        LitFill(cr, mx - 9, ty - 9, 18, 18, kCoral, 0.3);
        Outline(cr, 1.5);
        cairo_move_to(cr, mx + 2.5 * dir, ty - 4);
        cairo_line_to(cr, mx - 2.5 * dir, ty);
        cairo_line_to(cr, mx + 2.5 * dir, ty + 4);
        SetColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_arc(cr, mx, my, 8, 0, 2 * kPi);
    LitFill(cr, mx - 8, my - 8, 16, 16, kSun, 0.3);
    Outline(cr, 1.5);
    DrawTextCentred(cr, "?", Font{11, true}, mx, my);
    return c.ToImage();
}

// GameDate.cfg: PieceValue(0..5), one byte each.
DataFile ValueFile(CodePage cp) {
    DataFile d(cp);
    for (const Coin& coin : kCoins)
        d.I8(coin.Value);
    return d;
}

// The playfield as the game composes it, for the contact sheet: both trays partly filled, the left
// one under the hover veil.
Image Preview(const Image& field, const Image& coins) {
    Image out(kFieldW, kFieldH, Rgb(140, 160, 180));
    Blend(out, field, 0, 0);
    for (int y = 0; y < kGroupH; ++y) {
        for (int x = 0; x < kGroupW; ++x)
            out.At(x, y) = Over(Argb(128, 0, 0, 0), out.At(x, y));
    }
    const int left[] = {0, 1, 0, 2, 3, 0, 1, 4, 0}, right[] = {5, 1, 0, 2, 0, 3, 1};
    auto place = [&](int s, int i, int k) {
        const int x = kGroupStep * s + kStepX * (i % 3), y = kCellTop + kStepY * (i / 3);
        Blend(out, Crop(coins, 0, kCell * k, kCell, kCell), x, y);
    };
    for (int i = 0; i < 9; ++i)
        place(0, i, left[i]);
    for (int i = 0; i < 7; ++i)
        place(1, i, right[i]);
    return out;
}

// The explanation's diagram: two small trays, the totals under them, the larger one ticked and
// clicked, and the six coins in a row.
void Diagram(cairo_t* cr, double x, double y, double w, double h, bool zh) {
    const Edition ed = zh ? Edition::Chinese : Edition::Latin;
    constexpr double k = 0.36;
    const double tw = kGroupW * k, th = kGroupH * k, gap = 16;
    const double tx[2] = {x + (w - 2 * tw - gap) / 2, x + (w - 2 * tw - gap) / 2 + tw + gap};
    const double ty = y + 40;
    SetColour(cr, kSlate);
    DrawTextCentred(cr, zh ? "哪一盘钱更多？" : "Which tray holds more?", Font{15, true, ed}, x + w / 2,
                    y + 22);
    // Seven coins against five: the tray with fewer coins is worth more.
    const std::vector<int> trays[2] = {{0, 1, 0, 2, 1, 0, 3}, {4, 1, 0, 2, 0}};
    int totals[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        Canvas one(720, 540);
        DrawTray(one.Cr(), tx[s], ty, k);
        Image tray = one.ToImage();
        DrawImage(cr, Shadow(tray, 1.5), 0, 0);
        DrawImage(cr, tray, 0, 0);
        for (size_t i = 0; i < trays[s].size(); ++i) {
            const double cx = tx[s] + (kStepX * (i % 3) + kCoinX) * k;
            const double cy = ty + (kCellTop + kStepY * (i / 3) + kCoinY) * k;
            DrawCoin(cr, cx, cy, trays[s][i], k * 1.05);
            totals[s] += kCoins[trays[s][i]].Value;
        }
    }
    // The totals on tags under the trays; the larger one in green with a tick.
    const int right = totals[1] > totals[0] ? 1 : 0;
    for (int s = 0; s < 2; ++s) {
        const double cx = tx[s] + tw / 2, cy = ty + th + 22;
        RoundedRect(cr, cx - 34, cy - 14, 68, 28, 14);
        LitFill(cr, cx - 34, cy - 14, 68, 28, s == right ? kLeaf : kCream, 0.3);
        Outline(cr, 1.5);
        SetColour(cr, s == right ? Colour{1, 1, 1} : kInk);
        DrawTextCentred(cr, "= " + std::to_string(totals[s]), Font{16, true}, cx, cy);
    }
    const double rx = tx[right], ry = ty;
    RoundedRect(cr, rx - 4, ry - 4, tw + 8, th + 8, 9);
    OutlinedStroke(cr, 3.5, kLeaf.Darker(0.05));
    // The pointer on the larger tray.
    const double px = rx + tw * 0.62, py = ry + th * 0.78;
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
    // The six coins, cheapest first.
    const double row = y + h - 30, step = (w - 36) / 5;
    for (int c = 0; c < kKinds; ++c)
        DrawCoin(cr, x + 18 + step * c, row, c, 0.5);
}

}  // namespace

std::string BuildGame12(GamePackContext& g) {
    const bool zh = g.Zh();
    const std::string group = "7 game 12";

    ExplainLayout layout;
    layout.Name = g.Name;
    layout.Category = g.Category;
    layout.Rule =
        zh ? std::vector<std::string>{"两个托盘里放着硬币，每枚硬币值上面的数字。",
                                      "点击钱数更多的那个托盘。", "两边的钱数从不相等；级别越高，硬币越多。"}
           : std::vector<std::string>{"Two trays of coins: each coin is worth the number on it.",
                                      "Click the tray that holds more money.",
                                      "The two are never equal, and higher levels bring more coins."};
    layout.Diagram = [zh](cairo_t* cr, double x, double y, double w, double h) {
        Diagram(cr, x, y, w, h, zh);
    };
    const Image explain = DitherTo5Bits(DrawExplain(layout, g.Ctx.Ed, g.Ctx.ContentDir));
    g.Pack.SetExplain(explain);
    g.Out.Show(group, "Explain.bmp", explain);

    const Image field = DitherTo5Bits(Playfield());
    g.Pack.AddPictureAndMask("bot0.bmp", "bot1.bmp", field);
    const Image coins = DitherTo5Bits(CoinStrip());
    g.Pack.AddPictureAndMask("m0.bmp", "m1.bmp", coins);
    g.Pack.AddData("GameDate.cfg", ValueFile(g.Ctx.Ed.Cp));

    g.Out.Show(group, "bot0.bmp + m0.bmp (as played, left hovered)", Preview(field, coins));
    g.Out.Show(group, "m0.bmp coins 1 2 5 10 20 50", OnChecker(coins));
    return {};
}

}  // namespace tessaly::mkcontent
