/*
 * Turns shapes, text and SVG into images through cairo. A Canvas owns a surface and its context,
 * the helpers draw into whatever context they are given, and ToImage brings the pixels back. Cairo
 * stores colour multiplied by opacity while Image does not, so pixels are converted in ToImage and
 * in ToSurface. Shapes are drawn in steps that share the context's current path: a path function
 * builds it, LitFill fills and keeps it, and Outline strokes and clears it, so they must run in
 * that order.
 */
#include "mkcontent/Style.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessaly::mkcontent {

uint32_t Colour::Argb() const {
    // Mixing with a share outside 0..1 can push a channel out of range, so it is clamped before
    // scaling; 0.5 becomes 128.
    auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return Rgb(c(R), c(G), c(B));
}

std::string Colour::Css() const {
    // Room for the hash sign, six digits and the terminator; the mask below drops the opacity,
    // which would otherwise add two digits.
    char buf[8];
    uint32_t v = Argb();
    std::snprintf(buf, sizeof buf, "#%06x", v & 0xFFFFFFu);
    return buf;
}

// The context is created from the surface, so surface_ must stay declared before cr_ in the class:
// members are initialised in the order of declaration.
Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::ToImage() const {
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface_);
    Image img(w_, h_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows may be padded, so each is found by the stride and not by the width.
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < h_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];
            int a = A(p);
            // Opacity 0 would divide by zero below, and no colour is left to recover. Otherwise a
            // stored 64 at opacity 128 gives (64 * 255 + 64) / 128 = 128.
            if (a == 0) {
                img.At(x, y) = 0;
                continue;
            }
            // cairo keeps colour premultiplied by opacity: divide it out, rounding to nearest.
            auto un = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
            img.At(x, y) = Argb(a, un(R(p)), un(G(p)), un(B(p)));
        }
    }
    return img;
}

cairo_surface_t* ToSurface(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.Width, img.Height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.Width; ++x) {
            uint32_t c = img.At(x, y);
            int a = A(c);
            // The reverse of ToImage: 128 at opacity 128 is stored as (128 * 128 + 127) / 255 =
            // 64. At low opacity several colours share a stored value, so a round trip can shift
            // them slightly.
            auto pre = [a](int v) { return (v * a + 127) / 255; };
            row[x] = Argb(a, pre(R(c)), pre(G(c)), pre(B(c)));
        }
    }
    // Cairo has to be told that the pixels were changed without it.
    cairo_surface_mark_dirty(s);
    return s;
}

// Paints the whole image within the clip, whatever the current path. The restore drops the
// context's hold on the temporary surface, so the destroy after it frees the memory.
void DrawImage(cairo_t* cr, const Image& img, double x, double y, double alpha) {
    cairo_surface_t* s = ToSurface(img);
    cairo_save(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void SetColour(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, or the corner arcs would overlap: a 20 x 10 box
    // with radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the last point to the first arc. The
    // straight sides need no calls, as each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The box only places the gradient; what gets filled is the current path. At strength 0.22 the
// colour runs from 22 percent towards white to about 10 percent towards black.
void LitFill(cairo_t* cr, double x, double y, double w, double h, Colour base, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.45, y + h);
    Colour hi = base.Lighter(strength), lo = base.Darker(strength * 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The line is centred on the path, so half its width falls outside the shape, and callers have to
// leave room for it.
void Outline(cairo_t* cr, double width) {
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void BoxBlur(Image& img, int radius) {
    if (radius <= 0) return;
    // Blurs opacity only (shadows are one colour); three passes approximate a Gaussian.
    std::vector<int> a(img.Pixels.size()), tmp(img.Pixels.size());
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = A(img.Pixels[i]);
    // The window is 2 * radius + 1 pixels wide. Positions past an edge repeat the edge pixel, so
    // the divisor stays the same everywhere.
    const int w = img.Width, h = img.Height, n = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows are blurred from a into tmp and columns from tmp back into a, so no sum reads a
        // value already changed in the same step. At radius 1, a lone 255 in a row spreads to 85,
        // 85, 85.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += a[y * w + std::clamp(x + k, 0, w - 1)];
                tmp[y * w + x] = s / n;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += tmp[std::clamp(y + k, 0, h - 1) * w + x];
                a[y * w + x] = s / n;
            }
        }
    }
    for (size_t i = 0; i < a.size(); ++i)
        img.Pixels[i] = (img.Pixels[i] & 0x00FFFFFFu) | (uint32_t(a[i]) << 24);
}

Image Shadow(const Image& drawing, double blurRadius, double dx, double dy, double alpha) {
    Image s(drawing.Width, drawing.Height);
    // Every pixel gets the ink colour, even where opacity is 0, because the blur moves opacity
    // alone: the soft edge would otherwise show the colour of empty pixels.
    uint32_t ink = palette::kInk.Darker(0.3).Argb() & 0x00FFFFFFu;
    // Offsets become whole pixels, halves rounding away from zero, so the default 1.5 and 2.5 give
    // 2 and 3.
    const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < s.Height; ++y) {
        for (int x = 0; x < s.Width; ++x) {
            int sx = x - ox, sy = y - oy;
            int a = (sx >= 0 && sy >= 0 && sx < s.Width && sy < s.Height) ? A(drawing.At(sx, sy)) : 0;
            s.At(x, y) = ink | (static_cast<uint32_t>(std::lround(a * alpha)) << 24);
        }
    }
    BoxBlur(s, static_cast<int>(std::lround(blurRadius)));
    return s;
}

// The result has the drawing's size, so any shadow that passes the edge is cut off; a drawing
// needs some room at the right and bottom.
Image WithShadow(const Image& drawing, double blurRadius) {
    Image out = Shadow(drawing, blurRadius);
    Blend(out, drawing, 0, 0);
    return out;
}

namespace {

// Shared by measuring, drawing and path making, so all three lay text out alike. The caller must
// release the layout with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& utf8, const Font& font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    // Fixed rendering options so that the output does not depend on the desktop's settings.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    const bool zh = font.Ed == Edition::Chinese;
    pango_context_set_language(ctx, pango_language_from_string(zh ? "zh-cn" : "en"));
    // The layout must be told that its context was changed, or it could go on using the old
    // settings.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_new();
    // Both editions name the same two families; the first is preferred and the second supplies
    // characters it lacks.
    pango_font_description_set_family(desc,
                                      zh ? "Noto Sans CJK SC,DejaVu Sans" : "DejaVu Sans,Noto Sans CJK SC");
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size counts in device units, so the screen's resolution setting does not scale
    // the text.
    pango_font_description_set_absolute_size(desc, font.Size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

}  // namespace

TextExtent MeasureText(cairo_t* cr, const std::string& utf8, const Font& font) {
    PangoLayout* layout = MakeLayout(cr, utf8, font);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    // Pango measures in units of 1/1024 pixel, so 16384 becomes 16.
    auto px = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
    return {px(logical.width), px(logical.height), px(ink.x), px(ink.y), px(ink.width), px(ink.height)};
}

void DrawText(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y) {
    PangoLayout* layout = MakeLayout(cr, utf8, font);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);  // leave no current point for the next shape to join
    g_object_unref(layout);
}

void DrawTextCentred(cairo_t* cr, const std::string& utf8, const Font& font, double cx, double cy) {
    TextExtent e = MeasureText(cr, utf8, font);
    // Subtracting the ink's offset and half its size puts the visible glyphs, not the line box, on
    // the centre: with ink from 1 to 21 and cx = 50, the layout starts at 39 and the ink covers 40
    // to 60.
    DrawText(cr, utf8, font, cx - e.InkX - e.InkW / 2, cy - e.InkY - e.InkH / 2);
}

// Unlike DrawText, this leaves the path in the context for the caller to fill or stroke.
void TextPath(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y) {
    PangoLayout* layout = MakeLayout(cr, utf8, font);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

// A parse or render failure is printed to stderr and gives an empty image, so callers can test for
// a width of 0.
Image RenderSvg(const std::string& svg, int w, int h) {
    GError* err = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!handle) {
        std::fprintf(stderr, "mkcontent: SVG error: %s\n", err ? err->message : "?");
        if (err) g_error_free(err);
        return {};
    }
    Canvas canvas(w, h);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    if (!rsvg_handle_render_document(handle, canvas.Cr(), &viewport, &err)) {
        std::fprintf(stderr, "mkcontent: SVG render error: %s\n", err ? err->message : "?");
        if (err) g_error_free(err);
        g_object_unref(handle);
        return {};
    }
    g_object_unref(handle);
    return canvas.ToImage();
}

void StarPath(cairo_t* cr, double cx, double cy, double r, double inner, double turn) {
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, switch between the outer and inner radius. The first is an
        // outer one pointing straight up, since y grows downwards.
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double rr = i % 2 ? r * inner : r;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void BrandMark(cairo_t* cr, double cx, double cy, double s) {
    const Colour tiles[] = {palette::kTeal, palette::kSun, palette::kCoral, palette::kSky};
    for (int i = 0; i < 4; ++i) {
        // The tiles stand 4 pixels apart around the centre: at s = 20 the left ones start at cx -
        // 22 and the right ones at cx + 2.
        const double x = cx - s - 2 + (i % 2) * (s + 4), y = cy - s - 2 + (i / 2) * (s + 4);
        cairo_save(cr);
        cairo_translate(cr, x + s / 2, y + s / 2);
        if (i == 3) cairo_rotate(cr, kPi / 4);
        RoundedRect(cr, -s / 2, -s / 2, s, s, s * 0.28);
        // Cairo keeps path points already transformed, so the fourth tile stays turned after the
        // restore, while its gradient and outline use the unturned coordinates.
        cairo_restore(cr);
        LitFill(cr, x, y, s, s, tiles[i], 0.3);
        Outline(cr);
    }
}

}  // namespace tessaly::mkcontent
