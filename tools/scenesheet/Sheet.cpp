/*
 * Lays the shots of one or more scenes out as a labelled grid on a single canvas and saves it as a
 * PNG. A first pass over the scenes sums the height, the canvas is created at that size, and a
 * second pass draws with the same row arithmetic. A missing shot does not stop the sheet; only a
 * failed save returns an error.
 */
#include "scenesheet/Sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "mkcontent/Formats.h"
#include "mkcontent/Style.h"

namespace tessaly::scenesheet {

namespace fs = std::filesystem;
using namespace mkcontent;

std::string WriteSheet(const std::vector<SceneShots>& scenes, const std::string& heading, int perRow,
                       double scale, const fs::path& file) {
    constexpr int kGap = 16, kLabel = 22, kHeading = 34, kShotW = 720, kShotH = 540;
    const int cellW = static_cast<int>(std::lround(kShotW * scale)),
              cellH = static_cast<int>(std::lround(kShotH * scale));
    // With perRow 4 and scale 0.5 a cell is 360 wide, so the width is 16 + 4 * 376 = 1520. perRow
    // must be at least 1, as it also divides below.
    const int width = kGap + perRow * (cellW + kGap);
    int height = kGap + kHeading;
    for (const SceneShots& s : scenes) {
        // Rounds up, so 5 shots at 4 per row take 2 rows; a scene without shots still keeps one
        // blank row.
        const int rows = std::max<int>(1, (static_cast<int>(s.Shots.size()) + perRow - 1) / perRow);
        height += kHeading + rows * (cellH + kLabel + kGap);
    }
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0.80, 0.81, 0.84);
    cairo_paint(cr);
    SetColour(cr, palette::kInk);
    DrawText(cr, heading, Font{22, true}, kGap, kGap);
    int y = kGap + kHeading;
    for (const SceneShots& s : scenes) {
        SetColour(cr, palette::kInk);
        DrawText(cr, s.Title + (s.Problem.empty() ? "" : "  [" + s.Problem + "]"), Font{18, true}, kGap,
                 y + 6);
        y += kHeading;
        for (size_t i = 0; i < s.Shots.size(); ++i) {
            const int x = kGap + static_cast<int>(i % perRow) * (cellW + kGap);
            const int top = y + static_cast<int>(i / perRow) * (cellH + kLabel + kGap);
            SetColour(cr, palette::kInk);
            DrawText(cr, s.Shots[i].Label, Font{13, false}, x, top);
            cairo_surface_t* shot = cairo_image_surface_create_from_png(s.Shots[i].File.c_str());
            if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
                cairo_save(cr);
                // Translate before scaling, so the offset stays in sheet pixels.
                cairo_translate(cr, x, top + kLabel);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, shot, 0, 0);
                // The filter belongs to the current source pattern, so it must follow the call
                // that sets the source.
                cairo_pattern_set_filter(cairo_get_source(cr),
                                         scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                // An unreadable shot leaves a coral block of the same cell size.
                SetColour(cr, palette::kCoral);
                cairo_rectangle(cr, x, top + kLabel, cellW, cellH);
                cairo_fill(cr);
            }
            // Cairo returns an error surface rather than null on failure, so both branches can
            // destroy it.
            cairo_surface_destroy(shot);
        }
        // Must match the row count in the height pass, or later scenes run off the canvas.
        const int rows = std::max<int>(1, (static_cast<int>(s.Shots.size()) + perRow - 1) / perRow);
        y += rows * (cellH + kLabel + kGap);
    }
    if (!SavePng(Flatten(c.ToImage(), Rgb(0, 0, 0)), file.string())) return "cannot write " + file.string();
    return {};
}

}  // namespace tessaly::scenesheet
