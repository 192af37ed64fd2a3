#pragma once
// Game 18's made things: houses (walls, a roof, windows and a door on a strip of lawn) and road
// vehicles (a body on wheels, seen from the side). A house never has wheels and a vehicle never a
// roof with a chimney, so the two stay apart even where both are boxes with windows.
#include "mkcontent/games/Game18Painter.h"

namespace tessaly::mkcontent::oddcards {

struct House {
    double Width, Wall;  // the walls' width and height
    int Roof;            // 0 gable, 1 hipped, 2 flat, 3 steep, 4 round
    int Floors;          // rows of windows, 1..3
    int Windows;         // windows a row
    int Door;            // -1 left, 0 middle, 1 right
    bool Chimney;
    int Extra;  // 0 none, 1 a garage, 2 a tower, 3 a fence, 4 a porch
    uint32_t WallColour, RoofColour, DoorColour;
};

namespace house {

inline const Colour kGlass = Colour::Hex(0xBFE0F2);

inline void Window(cairo_t* cr, const Look& look, double x, double y, double w, double h,
                   bool round = false) {
    if (round) {
        cairo_arc(cr, x + w / 2, y + h / 2, w / 2, 0, 2 * kPi);
    } else {
        RoundedRect(cr, x, y, w, h, 2);
    }
    Part(cr, look, kGlass, 1.6, 0.3);
    if (round) {
        cairo_arc(cr, x + w / 2, y + h / 2, w / 2, 0, 2 * kPi);
    } else {
        RoundedRect(cr, x, y, w, h, 2);
    }
    Shine(cr, 0.55);
    cairo_move_to(cr, x + w / 2, y + 1);
    cairo_line_to(cr, x + w / 2, y + h - 1);
    cairo_move_to(cr, x + 1, y + h / 2);
    cairo_line_to(cr, x + w - 1, y + h / 2);
    Stroke(cr, look, palette::kInk, 1.3, 0.8);
}

inline void Roof(cairo_t* cr, const Look& look, const House& hs, double l, double r, double top,
                 double& peak) {
    const Colour roof = Colour::Hex(hs.RoofColour);
    const double w = r - l, over = 7;
    switch (hs.Roof) {
        case 0:  // gable
            peak = top - w * 0.36;
            RoundedPolygon(cr, {{l - over, top + 2}, {(l + r) / 2, peak}, {r + over, top + 2}}, 3);
            break;
        case 1:  // hipped
            peak = top - w * 0.3;
            RoundedPolygon(
                cr, {{l - over, top + 2}, {l + w * 0.22, peak}, {r - w * 0.22, peak}, {r + over, top + 2}},
                3);
            break;
        case 2:  // flat, with a parapet
            peak = top - 8;
            RoundedPolygon(cr, {{l - 4, top + 1}, {l - 4, peak}, {r + 4, peak}, {r + 4, top + 1}}, 2);
            break;
        case 3:  // steep
            peak = top - w * 0.58;
            RoundedPolygon(cr, {{l - over, top + 2}, {(l + r) / 2, peak}, {r + over, top + 2}}, 3);
            break;
        default:  // round
            peak = top - w * 0.4;
            cairo_move_to(cr, l - 4, top + 2);
            cairo_curve_to(cr, l - 4, peak + w * 0.05, r + 4, peak + w * 0.05, r + 4, top + 2);
            cairo_close_path(cr);
            break;
    }
    Part(cr, look, roof);
    // Tiles: a few lines across the roof, clipped to it.
    if (hs.Roof == 2) return;
    cairo_save(cr);
    switch (hs.Roof) {
        case 0:
        case 3:
            RoundedPolygon(cr, {{l - over, top + 2}, {(l + r) / 2, peak}, {r + over, top + 2}}, 3);
            break;
        case 1:
            RoundedPolygon(
                cr, {{l - over, top + 2}, {l + w * 0.22, peak}, {r - w * 0.22, peak}, {r + over, top + 2}},
                3);
            break;
        default:
            cairo_move_to(cr, l - 4, top + 2);
            cairo_curve_to(cr, l - 4, peak + w * 0.05, r + 4, peak + w * 0.05, r + 4, top + 2);
            cairo_close_path(cr);
            break;
    }
    cairo_clip(cr);
    for (double y = top - 6; y > peak; y -= 8) {
        cairo_move_to(cr, l - over, y);
        cairo_line_to(cr, r + over, y);
    }
    Stroke(cr, look, roof.Darker(0.35), 1.2, 0.5);
    cairo_restore(cr);
}

}  // namespace house

inline void DrawHouse(cairo_t* cr, const Look& look, const House& hs) {
    using namespace house;
    const Colour wall = Colour::Hex(hs.WallColour), door = Colour::Hex(hs.DoorColour);
    const double ground = 44, w = hs.Width, h = hs.Wall;
    double l = -w / 2, r = w / 2;
    if (hs.Extra == 1) l += 18, r += 18;  // room for the garage on the left
    if (hs.Extra == 2) l -= 14, r -= 14;  // and for the tower on the right
    const double top = ground - h;
    // The lawn.
    RoundedRect(cr, -96, ground - 2, 192, 9, 4.5);
    Part(cr, look, palette::kLeaf.Lighter(0.12), 1.8);
    if (hs.Chimney) {
        const double cx = hs.Roof == 2 ? r - 22 : (l + r) / 2 + w * 0.22;
        RoundedRect(cr, cx - 6, top - w * 0.36, 12, w * 0.3, 2);
        Part(cr, look, Colour::Hex(hs.RoofColour).Mix(palette::kSlate, 0.5));
    }
    if (hs.Extra == 1) {  // a garage on the left, lower
        const double gl = l - 44, gt = ground - h * 0.62;
        RoundedRect(cr, gl, gt, 46, ground - gt, 2);
        Part(cr, look, wall.Darker(0.06));
        RoundedPolygon(cr, {{gl - 4, gt + 2}, {gl - 4, gt - 5}, {gl + 48, gt - 9}, {gl + 48, gt + 2}}, 2);
        Part(cr, look, Colour::Hex(hs.RoofColour));
        RoundedRect(cr, gl + 7, gt + 10, 32, ground - gt - 10, 2);
        Part(cr, look, palette::kCream.Darker(0.08), 1.6);
        for (double y = gt + 16; y < ground - 2; y += 6) {
            cairo_move_to(cr, gl + 8, y);
            cairo_line_to(cr, gl + 38, y);
        }
        Stroke(cr, look, palette::kInk, 1.1, 0.45);
    }
    if (hs.Extra == 2) {  // a round tower with a pointed cap on the right
        const double tl = r - 6, tw = 30, tt = top - 12;
        RoundedRect(cr, tl, tt, tw, ground - tt, 3);
        Part(cr, look, wall.Lighter(0.05));
        RoundedPolygon(cr, {{tl - 5, tt + 2}, {tl + tw / 2, tt - 28}, {tl + tw + 5, tt + 2}}, 2);
        Part(cr, look, Colour::Hex(hs.RoofColour));
        Window(cr, look, tl + 9, tt + 12, 12, 16, true);
    }
    double peak = top;
    Roof(cr, look, hs, l, r, top, peak);
    RoundedRect(cr, l, top, r - l, h, 2);
    Part(cr, look, wall);
    if (hs.Roof == 0 || hs.Roof == 3) {
        // A small round window in the gable.
        Window(cr, look, (l + r) / 2 - 6, top - (top - peak) * 0.55, 12, 12, true);
    }
    // The door and the windows round it.
    const double dw = 18, dh = std::min(30.0, h * 0.6);
    const double dx = hs.Door == 0 ? (l + r) / 2 - dw / 2 : hs.Door < 0 ? l + 10 : r - 10 - dw;
    cairo_move_to(cr, dx, ground);
    cairo_line_to(cr, dx, ground - dh + dw / 2);
    cairo_arc(cr, dx + dw / 2, ground - dh + dw / 2, dw / 2, kPi, 2 * kPi);
    cairo_line_to(cr, dx + dw, ground);
    cairo_close_path(cr);
    Part(cr, look, door);
    cairo_arc(cr, dx + dw - 5, ground - dh * 0.45, 1.6, 0, 2 * kPi);
    Flat(cr, look, palette::kSun);
    if (hs.Extra == 4) {  // a porch roof over the door
        RoundedPolygon(
            cr, {{dx - 8, ground - dh - 2}, {dx + dw / 2, ground - dh - 12}, {dx + dw + 8, ground - dh - 2}},
            2);
        Part(cr, look, Colour::Hex(hs.RoofColour), 1.8);
    }
    const int floors = std::clamp(hs.Floors, 1, 3), n = std::max(1, hs.Windows);
    const double rowH = (h - 8) / floors;
    const double ww = 15, wh = std::min(17.0, rowH - 8);
    for (int f = 0; f < floors; ++f) {
        const double y = top + 6 + f * rowH + (rowH - wh) / 2 - 2;
        for (int i = 0; i < n; ++i) {
            const double x = l + (r - l) * (i + 0.5) / n - ww / 2;
            // The bottom row leaves the door's place free.
            if (f == floors - 1 && x + ww > dx - 3 && x < dx + dw + 3) continue;
            if (f == floors - 1 && y + wh > ground - dh - 14 && x + ww > dx - 3 && x < dx + dw + 3) continue;
            Window(cr, look, x, y, ww, wh);
        }
    }
    if (hs.Extra == 3) {  // a picket fence in front of the lawn's right end
        for (int i = 0; i < 6; ++i) {
            const double x = r + 6 + i * 9;
            if (x > 92) break;
            RoundedPolygon(cr,
                           {{x, ground + 4},
                            {x, ground - 14},
                            {x + 3, ground - 18},
                            {x + 6, ground - 14},
                            {x + 6, ground + 4}},
                           1);
            Part(cr, look, palette::kPaper, 1.4);
        }
        cairo_move_to(cr, r + 4, ground - 8);
        cairo_line_to(cr, std::min(96.0, r + 60), ground - 8);
        Stroke(cr, look, palette::kInk, 1.4, 0.8);
    }
}

struct Vehicle {
    double Length;      // the body's
    double Body;        // height of the lower body
    double Cab0, Cab1;  // the cabin's span, shares of the length from the front
    double Roof;        // the cabin's height above the body
    int Windows;        // side windows
    double Wheel;       // wheel radius
    // 0 none, 1 a cargo box, 2 a taxi sign, 3 a ladder, 4 a beacon, 5 a stripe, 6 a racing number,
    // 7 a roof rack
    int Extra;
    uint32_t Paint, Trim;
    bool Right;
    int Axles;  // 2 or 3
};

inline void DrawVehicle(cairo_t* cr, const Look& look, const Vehicle& v) {
    const Colour paint = Colour::Hex(v.Paint), trim = Colour::Hex(v.Trim);
    const double ground = 40, rw = v.Wheel, l = v.Length;
    const double front = -l / 2, rear = l / 2;
    const double sill = ground - rw * 0.75, waist = sill - v.Body;
    const double c0 = front + v.Cab0 * l, c1 = front + v.Cab1 * l, roof = waist - v.Roof;
    const double rake = std::min(v.Roof * 0.55, (c1 - c0) * 0.3);
    cairo_save(cr);
    if (v.Right) cairo_scale(cr, -1, 1);
    // The road's shade under the wheels.
    const std::vector<double> axles =
        v.Axles == 3 ? std::vector<double>{front + l * 0.17, rear - l * 0.3, rear - l * 0.13}
                     : std::vector<double>{front + l * 0.2, rear - l * 0.2};
    if (v.Extra == 1 || v.Extra == 3) {
        // The cargo box behind the cabin; a fire engine's lower locker box, with its doors.
        const double boxTop = v.Extra == 1 ? roof - 6 : waist - v.Roof * 0.45;
        RoundedRect(cr, c1 + 3, boxTop, rear - c1 - 3, sill - boxTop, 4);
        Part(cr, look, v.Extra == 1 ? trim : paint);
        RoundedRect(cr, c1 + 9, boxTop + 6, rear - c1 - 15, sill - boxTop - 12, 3);
        SetColour(cr, palette::kInk, 0.35);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        if (v.Extra == 3) {
            for (double x = c1 + 9 + (rear - c1 - 15) / 3; x < rear - 8; x += (rear - c1 - 15) / 3) {
                cairo_move_to(cr, x, boxTop + 6);
                cairo_line_to(cr, x, sill - 6);
            }
            SetColour(cr, palette::kInk, 0.35);
            cairo_stroke(cr);
        }
    }
    // The cabin, its windows, then the body over the cabin's foot.
    RoundedPolygon(
        cr,
        {{c0, waist + 4}, {c0 + rake, roof}, {c1 - (v.Extra == 1 ? 0 : rake * 0.4), roof}, {c1, waist + 4}},
        7);
    Part(cr, look, paint);
    {
        // The windows follow the cabin's slanted ends, split by upright pillars.
        const double rearRake = v.Extra == 1 ? 0 : rake * 0.4, wt = roof + 4, wb = waist - 1;
        auto frontAt = [&](double y) { return c0 + 5 + rake * (waist + 4 - y) / (v.Roof + 4); };
        auto rearAt = [&](double y) { return c1 - 5 - rearRake * (waist + 4 - y) / (v.Roof + 4); };
        const int n = std::max(1, v.Windows);
        const double left = frontAt(wt), right = rearAt(wt);
        for (int i = 0; i < n; ++i) {
            const double xa = left + (right - left) * i / n + (i > 0 ? 2 : 0);
            const double xb = left + (right - left) * (i + 1) / n - (i < n - 1 ? 2 : 0);
            const std::vector<Point> pts = {
                {i == 0 ? frontAt(wb) : xa, wb}, {xa, wt}, {xb, wt}, {i == n - 1 ? rearAt(wb) : xb, wb}};
            RoundedPolygon(cr, pts, 3);
            Part(cr, look, house::kGlass, 1.5, 0.3);
            RoundedPolygon(cr, pts, 3);
            Shine(cr, 0.6);
        }
    }
    RoundedPolygon(cr,
                   {{front, sill},
                    {front + 2, waist + 6},
                    {front + 10, waist},
                    {rear - 4, waist},
                    {rear, waist + 4},
                    {rear, sill}},
                   6);
    Part(cr, look, paint);
    if (v.Extra == 5) {  // a stripe along the body
        cairo_move_to(cr, front + 4, waist + v.Body * 0.45);
        cairo_line_to(cr, rear - 2, waist + v.Body * 0.45);
        Stroke(cr, look, trim, 4);
    }
    // Door line, lights and bumpers.
    cairo_move_to(cr, (c0 + c1) / 2, waist + 3);
    cairo_line_to(cr, (c0 + c1) / 2, sill - 3);
    Stroke(cr, look, palette::kInk, 1.3, 0.55);
    Ellipse(cr, front + 6, waist + 7, 4, 3.2);
    Part(cr, look, palette::kSun.Lighter(0.3), 1.4);
    RoundedRect(cr, rear - 5, waist + 5, 4, 7, 1.5);
    Part(cr, look, palette::kCoral.Darker(0.1), 1.2);
    RoundedRect(cr, front - 2, sill - 7, 11, 7, 3);
    RoundedRect(cr, rear - 9, sill - 7, 11, 7, 3);
    Part(cr, look, palette::kSlate, 1.4);
    // What sits on the roof.
    const double mid = (c0 + rake + c1) / 2;
    switch (v.Extra) {
        case 2:  // a taxi sign
            RoundedRect(cr, mid - 11, roof - 9, 22, 9, 3);
            Part(cr, look, palette::kSun, 1.5);
            break;
        case 3: {  // a ladder from the cabin's roof back over the locker box
            const double y = waist - v.Roof * 0.45 - 8;
            RoundedPolygon(
                cr, {{c0 + rake + 4, roof - 6}, {rear + 6, y}, {rear + 6, y + 6}, {c0 + rake + 4, roof}}, 2);
            Part(cr, look, palette::kCream.Darker(0.1), 1.4);
            for (double t = 0.06; t < 1; t += 0.075) {
                const double x = c0 + rake + 4 + (rear + 2 - c0 - rake) * t,
                             y0 = roof - 6 + (y - roof + 6) * t;
                cairo_move_to(cr, x, y0 + 1);
                cairo_line_to(cr, x, y0 + 5);
            }
            Stroke(cr, look, palette::kInk, 1.2, 0.7);
            break;
        }
        case 4:  // a beacon
            cairo_arc(cr, mid, roof - 2, 5, kPi, 2 * kPi);
            cairo_close_path(cr);
            Part(cr, look, palette::kSky, 1.5);
            break;
        case 6: {  // a racing number on the door
            // Between the door line and the front wheel.
            const double r = std::min(v.Body * 0.48, 9.0), cx = ((c0 + c1) / 2 + axles.front()) / 2;
            const double cy = waist + v.Body / 2;
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            Part(cr, look, palette::kPaper, 1.4);
            // The number reads the right way round on a vehicle that faces right too.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            if (v.Right) cairo_scale(cr, -1, 1);
            SetColour(cr, palette::kInk);
            DrawTextCentred(cr, "7", Font{r * 1.5, true}, 0, 0);
            cairo_restore(cr);
            break;
        }
        case 7:  // a roof rack with a case on it
            RoundedRect(cr, mid - 18, roof - 10, 36, 8, 3);
            Part(cr, look, trim, 1.5);
            break;
        default:
            break;
    }
    for (double x : axles) {
        cairo_new_path(cr);
        cairo_arc(cr, x, ground - rw, rw + 3, kPi * 1.05, kPi * 1.95);
        Stroke(cr, look, paint.Darker(0.35), 3);
        cairo_arc(cr, x, ground - rw, rw, 0, 2 * kPi);
        Part(cr, look, palette::kNight, kOutline, 0.18);
        cairo_arc(cr, x, ground - rw, rw * 0.48, 0, 2 * kPi);
        Part(cr, look, palette::kCream.Darker(0.12), 1.4);
        cairo_arc(cr, x, ground - rw, rw * 0.15, 0, 2 * kPi);
        Flat(cr, look, palette::kSlate);
    }
    cairo_restore(cr);
}

}  // namespace tessaly::mkcontent::oddcards
