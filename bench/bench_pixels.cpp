// Speed of the pixel library, as ratios to memcpy of the same destination bytes measured in the same
// run (1.0 = memcpy speed), beside pixman (x1r5g5b5 and a8r8g8b8) and SDL's software blit and stretch
// doing the same work. Every benchmark runs once per pixel table built in (plain, sse4, avx2); the
// summary at the end reads the results back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/Surface.h"
#include "platform/SdlReference.h"
#if TESSALY_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace tessaly {
namespace {

// Builds one shared set of synthetic pictures, times drawing jobs on them and turns the times into
// ratio tables with goals. Names link the stages: group, operation and engine are joined with
// slashes at registration, the reporter stores the time under that string, and the summary builds
// the same string again to find it, so a benchmark renamed in one place shows as a dash. The jobs
// share their surfaces, and many leave their result in the back buffer for the next one. The scene
// is built before the timed runs, so its cost falls into none of them.
constexpr int kFrameW = 720, kFrameH = 540, kBackW = 724, kBackH = 544;
constexpr int kSprite = 100, kSprites = 35;
// The key is full red and full blue with no green in 5-5-5: 31 << 10 | 0 << 5 | 31 = 0x7C1F.
constexpr uint16_t kKey = 0x7C1F;
// Size of the largest destination, 1920 x 1440 at two bytes a pixel = 5,529,600 bytes.
// RegisterMemcpy relies on no reference being larger than this.
constexpr size_t kCopyBytes = 1920 * 1440 * 2;

// Channels must lie in 0 to 31, since nothing is masked here: a blue of 32 would set the lowest
// bit of green.
uint16_t Rgb(int r, int g, int b) {
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

// Surfaces the benchmarks draw with: pictures with the shapes real content has.
struct Scene {
    CGDISurface back;                // the 724 x 544 back buffer
    CGDISurface picture;             // a 720 x 540 picture with keyed blobs (about an eighth)
    CGDISurface frameMask;           // a 720 x 540 grey ramp: every opacity
    CGDISurface sprite, spriteMask;  // 100 x 100 keyed disc and its soft-edged mask
    CGDISurface tile, tileMask;      // 64 x 64 stage tile and mask
    CGDISurface text;                // 120 x 16, mostly key: a stand-in for a line of text
    CGDISurface shown, prevAll, prevTenth, prevSame;  // a composed frame and previous ones for myZoomPD
    CGDISurface zoomTo[2];
    CGDISurface rotSrc[2], rotDst[2];
    std::vector<std::pair<int, int>> spriteAt, tileAt, textAt;
    std::vector<uint8_t> copyFrom, copyTo;  // memcpy buffers, large enough for the biggest reference

    Scene() {
        back.Create(kBackW, kBackH);
        picture.Create(kFrameW, kFrameH);
        frameMask.Create(kFrameW, kFrameH);
        for (int y = 0; y < kFrameH; ++y) {
            for (int x = 0; x < kFrameW; ++x) {
                // Cells of 24 x 18 pixels are keyed along diagonals, one in eight. In the second
                // row of cells (y 18 to 35) the fourth column, x 72 to 95, gives 3 * 7 + 3 = 24, a
                // multiple of 8. The key pixels thus come in runs of 24, not as scattered dots.
                bool keyed = ((x / 24) * 7 + (y / 18) * 3) % 8 == 0;
                picture.Row(y)[x] = keyed ? kKey : Rgb((x / 23) & 31, (y / 17) & 31, ((x + y) / 40) & 31);
                // Both terms run from 0 to 31, so their mean does too and fits a channel: the
                // middle of the picture (360, 270) gives (16 + 16) / 2 = 16.
                int g = (x * 32 / kFrameW + y * 32 / kFrameH) / 2;
                frameMask.Row(y)[x] = Rgb(g, g, g);
                back.Row(y)[x] = Rgb((y / 20) & 31, (x / 30) & 31, 12);
            }
        }
        MakeDisc(sprite, spriteMask, kSprite);
        MakeDisc(tile, tileMask, 64);
        // Two pixels in nine are set on a plain row and six in nine on each fifth row, which makes
        // 660 of the 1920 pixels, about a third; the rest is key.
        text.Create(120, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 120; ++x)
                text.Row(y)[x] = (x % 9 < 2 || (y % 5 == 0 && x % 9 < 6)) ? 0x7FFF : kKey;
        }
        // The sprites lie edge to edge without overlap and end at x 707 and y 523, inside the
        // frame. Nothing is clipped, so 35 sprites write exactly the 700,000 bytes that the memcpy
        // reference copies; a position that clips would make the ratio too good.
        for (int i = 0; i < kSprites; ++i)
            spriteAt.push_back({(i % 7) * 100 + 7, (i / 7) * 105 + 3});
        for (int i = 0; i < 40; ++i)
            tileAt.push_back({(i % 10) * 70 + 5, (i / 10) * 120 + 30});
        for (int i = 0; i < 10; ++i)
            textAt.push_back({40 + (i % 2) * 300, 60 + i * 45});
        // The zoom jobs read this copy instead of the back buffer, which the blit jobs keep
        // drawing over. It is taken here while the back buffer still holds its first contents, so
        // the previous frames made from it stay a true match or mismatch.
        shown.Create(kBackW, kBackH);
        prevAll.Create(kBackW, kBackH);
        prevTenth.Create(kBackW, kBackH);
        prevSame.Create(kBackW, kBackH);
        for (int y = 0; y < kBackH; ++y) {
            for (int x = 0; x < kBackW; ++x) {
                uint16_t p = shown.Row(y)[x] = back.Row(y)[x];
                // 0x0421 has the lowest bit of red, green and blue set, so the exclusive or
                // changes each pixel by the smallest step in all three channels.
                prevAll.Row(y)[x] = static_cast<uint16_t>(p ^ 0x0421);
                prevSame.Row(y)[x] = p;
                // Ten 72 x 54 sprites' worth (a tenth of the frame) differ.
                int cell = (x / 72) + 10 * (y / 54);
                // The multiples of 11 from 0 to 99 are the diagonal of the 10 x 10 grid, so each
                // row of the frame has one changed run of 72 pixels. The bounds test keeps out the
                // corner beyond the frame, where x / 72 = 10 and y / 54 = 10 give cell 110, also a
                // multiple of 11.
                prevTenth.Row(y)[x] =
                    (x < kFrameW && y < kFrameH && cell % 11 == 0) ? static_cast<uint16_t>(p ^ 0x0421) : p;
            }
        }
        zoomTo[0].Create(1332, 999);
        zoomTo[1].Create(1920, 1440);
        for (int i = 0; i < 2; ++i) {
            int n = i == 0 ? 152 : 188;
            rotSrc[i].Create(n, n);
            rotDst[i].Create(n, n);
            rotSrc[i].FillColor(255, 0, 255);
            // A bar 12 pixels wide from the centre down to 10 pixels before the edge; for n = 152
            // it covers x 70 to 81 and y 76 to 141. The rest keeps the fill colour.
            for (int y = n / 2; y < n - 10; ++y) {
                for (int x = n / 2 - 6; x < n / 2 + 6; ++x)
                    rotSrc[i].Row(y)[x] = Rgb(10, 12, 14);
            }
        }
        // Assigning writes both buffers through, so their memory pages are in place before the
        // first timed memcpy.
        copyFrom.assign(kCopyBytes, 1);
        copyTo.assign(kCopyBytes, 2);
    }

    // The radius stops one pixel short of the edge (n = 100: centre 49.5, radius 49), so the
    // corners are key. The mask rises by 8 levels per pixel inwards from the rim: 2 pixels inside
    // gives 16, and from 3.875 pixels on it stays at 31. Outside the disc it is 0, so mask and key
    // agree on what is empty.
    static void MakeDisc(CGDISurface& pic, CGDISurface& mask, int n) {
        pic.Create(n, n);
        mask.Create(n, n);
        double c = (n - 1) / 2.0, r = n / 2.0 - 1;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                double d = std::hypot(x - c, y - c);
                pic.Row(y)[x] = d < r ? Rgb((x * 31) / n, 20, (y * 31) / n) : kKey;
                int g = static_cast<int>(std::clamp((r - d) * 8.0, 0.0, 31.0));
                mask.Row(y)[x] = Rgb(g, g, g);
            }
        }
    }
};

// Built on the first call and shared by all jobs. The surfaces must not be created anew
// afterwards, since the SDL and pixman wrappers are set up once from their pixel pointers.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The order counts: PrintSummary takes everything from Alpha on as a blend and holds it to twice
// pixman's speed. A new plain copy belongs before Alpha, a new blend after it.
enum class Op { Fill, Copy, Keyed, Alpha, Additive, Subtractive, Mask };
// The name becomes part of the benchmark names and of the summary's lookups, while the label is
// only printed.
struct OpInfo {
    Op op;
    const char* name;
    const char* label;
    double goal;  // at least this ratio to memcpy on the full frame; 0: none given
};
// RegisterReferences finds names here by op and uses the result unchecked, so each op in its SDL
// list needs an entry.
constexpr OpInfo kOps[] = {
    {Op::Copy, "copy", "opaque copy", 0.9},
    {Op::Fill, "fill", "fill", 1.2},
    {Op::Keyed, "keyed", "keyed copy", 0.6},
    {Op::Alpha, "alpha", "alpha blend 128, keyed", 0.18},
    {Op::Additive, "additive", "additive 232, keyed", 0.18},
    {Op::Subtractive, "subtractive", "subtractive 255, keyed", 0.18},
    {Op::Mask, "mask", "mask blend, level 32", 0.12},
};

// One blit as CGDISurface does it (clip, then the library), through the given table.
void Draw(const PixelKernels& k, Op op, CGDISurface& dst, const CGDISurface& src, const CGDISurface* mask,
          int x, int y, int w, int h) {
    // Only the position is set here. The clipped left, top, width and height come from
    // ClipperRect, which therefore has to run before any of the calls below.
    TargetRecord t;
    t.x = x;
    t.y = y;
    SourceRecord s{0, 0, w, h};
    // The clip's right and bottom are the last pixel inside, hence the - 1: 723 and 543 for the
    // back buffer.
    ClipRecord clip{0, 0, dst.Width() - 1, dst.Height() - 1};
    if (!ClipperRect(clip, t, s)) return;
    uint16_t* d = dst.ptr();
    const uint16_t* p = src.ptr();
    switch (op) {
        case Op::Fill:
            // A fill has no source, so src is not read for its pixels; it goes row by row because
            // the target is narrower than the surface.
            for (int r = 0; r < t.height; ++r)
                GDIMemset(dst.Row(t.top + r) + t.left, static_cast<size_t>(t.width), 0x2945, k);
            break;
        case Op::Copy:
            GDIBltFast_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, k);
            break;
        case Op::Keyed:
            GDIBlt_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, kKey, k);
            break;
        case Op::Alpha:
            GDIAlphaBlend_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, kKey, 128, k);
            break;
        case Op::Additive:
            GDIAdditive_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, kKey, 232, k);
            break;
        case Op::Subtractive:
            GDISubitive_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, kKey, 255, k);
            break;
        case Op::Mask:
            // This is the one case that reads the mask, so it must not be null here. Picture and
            // mask share one source offset and so need the same layout. No key is passed; a
            // sprite's empty corners have mask level 0 instead.
            GDIAlphaBlendByAlphaChannel2_16(d, dst.pitch(), t, p, src.pitch(), s.left, s.top, mask->ptr(),
                                            mask->pitch(), 32, k);
            break;
    }
}

// The SSE4 and AVX2 tables are null where they can't be used and are then left out. PrintSummary
// calls this again for its columns, so it has to give the same tables as at registration.
std::vector<const PixelKernels*> Tables() {
    std::vector<const PixelKernels*> t = {&PlainKernels()};
    if (Sse4Kernels()) t.push_back(Sse4Kernels());
    if (Avx2Kernels()) t.push_back(Avx2Kernels());
    return t;
}

// The body is stored and runs long after the registering function has returned, so it must capture
// by value; a reference to a loop variable would dangle.
void Register(const std::string& name, std::function<void()> body) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body](benchmark::State& state) {
                                     for (auto _ : state) {
                                         body();
                                         // Makes the compiler treat the written pixels as read, so
                                         // that it can't drop the drawing as useless work.
                                         benchmark::ClobberMemory();
                                     }
                                 })
        // The fastest repetition is the one least disturbed by whatever else the machine runs.
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The name after "memcpy/" is the reference the summary's ratios ask for. bytes may be at most
// kCopyBytes: the remainder keeps the start at or below kCopyBytes - bytes, and a larger size
// would wrap that unsigned subtraction and run past the buffers. The 35 sprite copies of 20,000
// bytes start at 0, 20,000 and so on up to 680,000, without wrapping.
void RegisterMemcpy(const std::string& name, size_t bytes, int times) {
    Register("memcpy/" + name, [bytes, times] {
        Scene& s = TheScene();
        for (int i = 0; i < times; ++i) {
            // Repeated copies go to places of their own, as sprites at different positions do.
            size_t at = (static_cast<size_t>(i) * bytes) % (kCopyBytes - bytes + 1);
            std::memcpy(s.copyTo.data() + at, s.copyFrom.data() + at, bytes);
        }
    });
}

void RegisterOurs() {
    for (const PixelKernels* k : Tables()) {
        const std::string table = k->Name;
        for (const OpInfo& info : kOps) {
            Op op = info.op;
            Register("frame/" + std::string(info.name) + "/" + table, [k, op] {
                Scene& s = TheScene();
                Draw(*k, op, s.back, s.picture, &s.frameMask, 0, 0, kFrameW, kFrameH);
            });
            // A fill takes no picture, so it has no sprite variant; the summary finds no time for
            // it in that group and leaves the row out.
            if (op == Op::Fill) continue;
            Register("sprites/" + std::string(info.name) + "/" + table, [k, op] {
                Scene& s = TheScene();
                for (auto [x, y] : s.spriteAt)
                    Draw(*k, op, s.back, s.sprite, &s.spriteMask, x, y, kSprite, kSprite);
            });
        }
        // These words are part of the names and must match the changed list in PrintSummary.
        const char* prevNames[] = {"all", "tenth", "none"};
        for (int z = 0; z < 2; ++z) {
            for (int p = 0; p < 3; ++p) {
                Register("zoom" + std::to_string(z) + "/" + prevNames[p] + "/" + table, [k, z, p] {
                    Scene& s = TheScene();
                    const CGDISurface& prev = p == 0 ? s.prevAll : p == 1 ? s.prevTenth : s.prevSame;
                    CGDISurface& to = s.zoomTo[z];
                    // The previous frame is passed without a row length of its own, so it needs
                    // the same size as shown. Source and previous frame stay as they are between
                    // iterations, which keeps the share of changed pixels constant.
                    myZoomPD(to.ptr(), s.shown.ptr(), to.rowPixels(), s.shown.rowPixels(), kFrameH,
                             to.Height(), kFrameW, to.Width(), prev.ptr(), *k);
                });
            }
        }
        // A frame's typical mix: one opaque background, 40 masked tiles and 10 keyed lines of
        // text. The summary compares the sum with one memcpy of the frame, though the tiles and
        // text write some pixels twice.
        Register("compose/" + table, [k] {
            Scene& s = TheScene();
            Draw(*k, Op::Copy, s.back, s.picture, nullptr, 0, 0, kFrameW, kFrameH);
            for (auto [x, y] : s.tileAt)
                Draw(*k, Op::Mask, s.back, s.tile, &s.tileMask, x, y, 64, 64);
            for (auto [x, y] : s.textAt)
                Draw(*k, Op::Keyed, s.back, s.text, nullptr, x, y, 120, 16);
        });
    }
    // Rotation takes no pixel table, so it is registered once per size and not per table.
    for (int i = 0; i < 2; ++i) {
        Register("rotation" + std::to_string(i), [i] {
            Scene& s = TheScene();
            int n = s.rotSrc[i].Width();
            Rotation(s.rotSrc[i].ptr(), s.rotDst[i].ptr(), n - 1, n - 1, 37.0f, n);
        });
    }
    Register("other/stamp zoom 3x", [] {
        Scene& s = TheScene();
        s.back.BltZoom(s.sprite, 200, 100, kSprite, kSprite, 3.0f);
    });
    Register("other/pentagon fill 200x200", [] {
        Scene& s = TheScene();
        PolygonPoint pts[5];
        for (int i = 0; i < 5; ++i) {
            // Five corners 72 degrees apart with one at the top, as y grows downwards: 342 degrees
            // gives (195, 69) and 630 gives (100, 0). All of them fit the 200 x 200 area passed to
            // FillPolygon.
            double a = (342 + 72 * i) * 3.14159265358979 / 180;
            pts[i] = {static_cast<int>(std::lround(100 + 100 * std::cos(a))),
                      static_cast<int>(std::lround(100 + 100 * std::sin(a)))};
        }
        FillPolygon(s.back.ptr(), s.back.rowPixels(), 200, 200, pts, 0x7FFF);
    });
    Register("other/chart lines x10", [] {
        Scene& s = TheScene();
        for (int i = 0; i < 10; ++i)
            myLine(s.back.ptr(), s.back.rowPixels(), 187, 187 + 9 * i, 353, 253 + 20 * i, kBackW, kBackH);
    });
}

#if TESSALY_HAVE_PIXMAN
void RegisterPixman();
#endif

void RegisterReferences() {
    // Each size repeats the bytes its jobs write, here 720 * 540 * 2 = 777,600 without the back
    // buffer's margin. A changed job size has to be changed here as well, or its ratio loses its
    // meaning.
    RegisterMemcpy("frame", size_t{kFrameW} * kFrameH * 2, 1);
    RegisterMemcpy("sprites", size_t{kSprite} * kSprite * 2, kSprites);
    RegisterMemcpy("zoom0", size_t{1332} * 999 * 2, 1);
    RegisterMemcpy("zoom1", size_t{1920} * 1440 * 2, 1);
    RegisterMemcpy("rotation0", size_t{152} * 152 * 2, 1);
    RegisterMemcpy("rotation1", size_t{188} * 188 * 2, 1);
    // The same frame copied by memcpy one row at a time: what any row-by-row copy can reach.
    Register("memcpy/frame by rows", [] {
        Scene& s = TheScene();
        for (int y = 0; y < kFrameH; ++y)
            std::memcpy(s.back.Row(y), s.picture.Row(y), size_t{kFrameW} * 2);
    });

    // SDL's software blits on 5-5-5 surfaces.
    struct SdlOp {
        Op op;
        int key, alpha;
        bool additive;
    };
    // The opaque copy has -1 in place of a key. Fill, subtractive and mask have no SDL entry, so
    // their SDL column shows a dash.
    const SdlOp sdlOps[] = {{Op::Copy, -1, 255, false},
                            {Op::Keyed, kKey, 255, false},
                            {Op::Alpha, kKey, 128, false},
                            {Op::Additive, kKey, 232, true}};
    for (const SdlOp& o : sdlOps) {
        const char* name = std::find_if(std::begin(kOps), std::end(kOps), [&](const OpInfo& i) {
                               return i.op == o.op;
                           })->name;
        for (int sprites = 0; sprites < 2; ++sprites) {
            Register(std::string(sprites ? "sprites/" : "frame/") + name + "/sdl", [o, sprites] {
                Scene& s = TheScene();
                // The wrappers are shared by all the jobs registered from this lambda, whatever
                // their operation. Key and blend are therefore set on each call; otherwise a job
                // would draw with the settings of the one before it.
                static SdlReference back(s.back.ptr(), kBackW, kBackH, s.back.pitch());
                static SdlReference picture(s.picture.ptr(), kFrameW, kFrameH, s.picture.pitch());
                static SdlReference sprite(s.sprite.ptr(), kSprite, kSprite, s.sprite.pitch());
                SdlReference& src = sprites ? sprite : picture;
                src.SetKey(o.key);
                src.SetBlend(o.alpha, o.additive);
                if (sprites) {
                    for (auto [x, y] : s.spriteAt)
                        src.BlitTo(back, 0, 0, kSprite, kSprite, x, y);
                } else {
                    src.BlitTo(back, 0, 0, kFrameW, kFrameH, 0, 0);
                }
            });
        }
    }
    for (int z = 0; z < 2; ++z) {
        // SDL gets no previous frame, so one stretch per size stands against the three cases of
        // myZoomPD.
        Register("zoom" + std::to_string(z) + "/stretch/sdl", [z] {
            Scene& s = TheScene();
            static SdlReference back(s.shown.ptr(), kBackW, kBackH, s.shown.pitch());
            static SdlReference to0(s.zoomTo[0].ptr(), 1332, 999, s.zoomTo[0].pitch());
            static SdlReference to1(s.zoomTo[1].ptr(), 1920, 1440, s.zoomTo[1].pitch());
            back.StretchTo(z == 0 ? to0 : to1, kFrameW, kFrameH);
        });
    }
#if TESSALY_HAVE_PIXMAN
    RegisterPixman();
#endif
}

#if TESSALY_HAVE_PIXMAN
// pixman's images of the same pictures: x1r5g5b5 (keyed pictures as a1r5g5b5, the key as alpha 0) and
// a8r8g8b8 (the key as alpha 0, so OVER is its keyed copy). pixman has no colour key and no
// saturating subtract: keyed copies are OVER of those alpha pictures and subtraction is timed as ADD.
struct PixmanSet {
    // These vectors hold the pixels that the images below point into, since pixman neither copies
    // nor owns them. Once the images exist the vectors must not be resized or freed.
    std::vector<uint32_t> back32, pic32, picx32, sprite32, spritex32;
    std::vector<uint16_t> pic1555, sprite1555;
    std::vector<uint8_t> mask8, spriteMask8;
    pixman_image_t *back16 = nullptr, *pic16 = nullptr, *picA16 = nullptr, *sprite16 = nullptr,
                   *spriteA16 = nullptr;
    pixman_image_t *back8888 = nullptr, *pic8888 = nullptr, *picX8888 = nullptr, *sprite8888 = nullptr,
                   *spriteX8888 = nullptr;
    pixman_image_t *frameMaskA8 = nullptr, *spriteMaskA8 = nullptr, *zoom16[2] = {}, *zoom8888[2] = {};
    std::vector<uint32_t> zoomBits32[2];
    std::map<int, pixman_image_t*> solid;

    static uint32_t To8888(uint16_t p, bool keyed) {
        // The whole pixel becomes 0, not just its alpha: pixman expects premultiplied colour, so
        // magenta left under alpha 0 would still be added by OVER and ADD.
        if (keyed && p == kKey) return 0;
        // Widens 5 bits to 8 by repeating the top bits below, so that the ends are met: 0 stays 0,
        // 16 becomes 132 and 31 becomes 255.
        auto c8 = [](int c) { return static_cast<uint32_t>((c << 3) | (c >> 2)); };
        return 0xFF000000u | c8((p >> 10) & 31) << 16 | c8((p >> 5) & 31) << 8 | c8(p & 31);
    }

    static std::vector<uint32_t> Wide(const CGDISurface& s, bool keyed) {
        std::vector<uint32_t> out(static_cast<size_t>(s.Width()) * s.Height());
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x)
                out[static_cast<size_t>(y) * s.Width() + x] = To8888(s.Row(y)[x], keyed);
        }
        return out;
    }

    static std::vector<uint16_t> Alpha1555(const CGDISurface& s) {
        // Keeps the surface's own row length, because the constructor passes the surface's pitch
        // for these pixels. Wide packs its rows instead and goes with width * 4.
        std::vector<uint16_t> out(static_cast<size_t>(s.rowPixels()) * s.Height());
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                uint16_t p = s.Row(y)[x];
                out[static_cast<size_t>(y) * s.rowPixels() + x] =
                    p == kKey ? 0 : static_cast<uint16_t>(p | 0x8000);
            }
        }
        return out;
    }

    static std::vector<uint8_t> A8(const CGDISurface& m) {
        // pixman wants row strides in multiples of 4 bytes: a width of 101 would give 104. The
        // constructor repeats this rounding and has to agree with it.
        int stride = (m.Width() + 3) & ~3;
        std::vector<uint8_t> out(static_cast<size_t>(stride) * m.Height());
        for (int y = 0; y < m.Height(); ++y) {
            // The masks are grey, so green alone gives the level, scaled from 0..31 to 0..255: 16
            // becomes 16 * 255 / 31 = 131.
            for (int x = 0; x < m.Width(); ++x)
                out[static_cast<size_t>(y) * stride + x] =
                    static_cast<uint8_t>(((m.Row(y)[x] >> 5) & 31) * 255 / 31);
        }
        return out;
    }

    static pixman_image_t* Image(pixman_format_code_t f, int w, int h, void* bits, int stride) {
        return pixman_image_create_bits(f, w, h, static_cast<uint32_t*>(bits), stride);
    }

    explicit PixmanSet(Scene& s) {
        back32 = Wide(s.back, false);
        pic32 = Wide(s.picture, true);
        picx32 = Wide(s.picture, false);
        sprite32 = Wide(s.sprite, true);
        spritex32 = Wide(s.sprite, false);
        pic1555 = Alpha1555(s.picture);
        sprite1555 = Alpha1555(s.sprite);
        mask8 = A8(s.frameMask);
        spriteMask8 = A8(s.spriteMask);
        // Points at the scene's own back buffer, so the 16-bit pixman jobs draw on the same memory
        // as ours. The 32-bit jobs draw on back32.
        back16 = Image(PIXMAN_x1r5g5b5, kBackW, kBackH, s.back.ptr(), s.back.pitch());
        pic16 = Image(PIXMAN_x1r5g5b5, kFrameW, kFrameH, s.picture.ptr(), s.picture.pitch());
        picA16 = Image(PIXMAN_a1r5g5b5, kFrameW, kFrameH, pic1555.data(), s.picture.pitch());
        sprite16 = Image(PIXMAN_x1r5g5b5, kSprite, kSprite, s.sprite.ptr(), s.sprite.pitch());
        spriteA16 = Image(PIXMAN_a1r5g5b5, kSprite, kSprite, sprite1555.data(), s.sprite.pitch());
        back8888 = Image(PIXMAN_a8r8g8b8, kBackW, kBackH, back32.data(), kBackW * 4);
        pic8888 = Image(PIXMAN_a8r8g8b8, kFrameW, kFrameH, pic32.data(), kFrameW * 4);
        picX8888 = Image(PIXMAN_x8r8g8b8, kFrameW, kFrameH, picx32.data(), kFrameW * 4);
        sprite8888 = Image(PIXMAN_a8r8g8b8, kSprite, kSprite, sprite32.data(), kSprite * 4);
        spriteX8888 = Image(PIXMAN_x8r8g8b8, kSprite, kSprite, spritex32.data(), kSprite * 4);
        frameMaskA8 = Image(PIXMAN_a8, kFrameW, kFrameH, mask8.data(), (kFrameW + 3) & ~3);
        spriteMaskA8 = Image(PIXMAN_a8, kSprite, kSprite, spriteMask8.data(), (kSprite + 3) & ~3);
        for (int z = 0; z < 2; ++z) {
            CGDISurface& to = s.zoomTo[z];
            zoom16[z] = Image(PIXMAN_x1r5g5b5, to.Width(), to.Height(), to.ptr(), to.pitch());
            zoomBits32[z].assign(static_cast<size_t>(to.Width()) * to.Height(), 0);
            zoom8888[z] =
                Image(PIXMAN_x8r8g8b8, to.Width(), to.Height(), zoomBits32[z].data(), to.Width() * 4);
        }
        // Used as masks, where just the alpha counts. Times 257 spreads 8 bits over pixman's 16:
        // 128 becomes 0x8080 and 255 becomes 0xFFFF. PixmanDraw looks its levels up here, and one
        // not in this list would give a null image, which pixman takes as no mask at all.
        for (int a : {128, 232, 255}) {
            pixman_color_t c{0, 0, 0, static_cast<uint16_t>(a * 257)};
            solid[a] = pixman_image_create_solid_fill(&c);
        }
    }
};

PixmanSet& ThePixman() {
    static PixmanSet set(TheScene());
    return set;
}

void PixmanDraw(Op op, bool wide, bool sprites, int x, int y) {
    PixmanSet& p = ThePixman();
    pixman_image_t* dst = wide ? p.back8888 : p.back16;
    pixman_image_t* keyed = wide ? (sprites ? p.sprite8888 : p.pic8888) : (sprites ? p.spriteA16 : p.picA16);
    pixman_image_t* opaque = wide ? (sprites ? p.spriteX8888 : p.picX8888) : (sprites ? p.sprite16 : p.pic16);
    pixman_image_t* mask = sprites ? p.spriteMaskA8 : p.frameMaskA8;
    int w = sprites ? kSprite : kFrameW, h = sprites ? kSprite : kFrameH;
    switch (op) {
        case Op::Fill:
            if (wide) {
                pixman_fill(p.back32.data(), kBackW, 32, x, y, w, h, 0xFF404850);
            } else {
                // pixman_fill counts its stride in 32-bit words even for 16-bit pixels, hence the
                // pitch in bytes divided by 4.
                pixman_fill(reinterpret_cast<uint32_t*>(TheScene().back.ptr()), TheScene().back.pitch() / 4,
                            16, x, y, w, h, 0x2945);
            }
            break;
        case Op::Copy:
            pixman_image_composite32(PIXMAN_OP_SRC, opaque, nullptr, dst, 0, 0, 0, 0, x, y, w, h);
            break;
        case Op::Keyed:
            pixman_image_composite32(PIXMAN_OP_OVER, keyed, nullptr, dst, 0, 0, 0, 0, x, y, w, h);
            break;
        case Op::Alpha:
            pixman_image_composite32(PIXMAN_OP_OVER, keyed, p.solid[128], dst, 0, 0, 0, 0, x, y, w, h);
            break;
        case Op::Additive:
            pixman_image_composite32(PIXMAN_OP_ADD, keyed, p.solid[232], dst, 0, 0, 0, 0, x, y, w, h);
            break;
        case Op::Subtractive:
            pixman_image_composite32(PIXMAN_OP_ADD, keyed, p.solid[255], dst, 0, 0, 0, 0, x, y, w, h);
            break;
        case Op::Mask:
            // Takes the opaque picture, not the keyed one: as in Draw, the mask alone decides what
            // shows.
            pixman_image_composite32(PIXMAN_OP_OVER, opaque, mask, dst, 0, 0, 0, 0, x, y, w, h);
            break;
    }
}

void RegisterPixman() {
    for (bool wide : {false, true}) {
        const std::string format = wide ? "pixman-a8r8g8b8" : "pixman-x1r5g5b5";
        for (const OpInfo& info : kOps) {
            Op op = info.op;
            Register("frame/" + std::string(info.name) + "/" + format,
                     [op, wide] { PixmanDraw(op, wide, false, 0, 0); });
            if (op == Op::Fill) continue;
            Register("sprites/" + std::string(info.name) + "/" + format, [op, wide] {
                for (auto [x, y] : TheScene().spriteAt)
                    PixmanDraw(op, wide, true, x, y);
            });
        }
        for (int z = 0; z < 2; ++z) {
            Register("zoom" + std::to_string(z) + "/stretch/" + format, [z, wide] {
                PixmanSet& p = ThePixman();
                pixman_image_t* src = wide ? p.picX8888 : p.pic16;
                pixman_image_t* dst = wide ? p.zoom8888[z] : p.zoom16[z];
                int w = z == 0 ? 1332 : 1920, h = z == 0 ? 999 : 1440;
                pixman_transform_t t;
                // pixman's transform leads from destination to source, so the scale is source over
                // destination: 720 / 1332 = 0.54 enlarges the picture.
                pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kFrameW) / w),
                                            pixman_double_to_fixed(double(kFrameH) / h));
                pixman_image_set_transform(src, &t);
                pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
                pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
                // The same source images serve the opaque frame copy, which would be scaled too if
                // the transform stayed set.
                pixman_image_set_transform(src, nullptr);
            });
        }
    }
}
#endif

// Keeps every run's time per iteration for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A failed run leaves no entry, so the summary prints a dash for it instead of a false
            // time.
            if (r.error_occurred) continue;
            const std::string name = r.run_name.str();
            const double t = r.GetAdjustedRealTime();
            // The "min" statistic from Register wins when several repetitions ran. With a single
            // repetition the library reports no aggregates, and the fastest plain run is kept
            // instead. run_name has no "_min" suffix, so both cases use the registered name as
            // key.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
                times[name] = t;
            } else if (r.run_type == Run::RT_Iteration && (!times.count(name) || t < times[name])) {
                times[name] = t;
            }
        }
    }
    std::map<std::string, double> times;
};

void PrintSummary(const std::map<std::string, double>& times) {
    // 0 stands for a missing time, as after a filter on the command line or in a build without
    // pixman; ratio and cell pass it on as a dash.
    auto time = [&](const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    };
    // Reference time over own time, so larger is faster: a memcpy of 40 us against a blit of 50 us
    // gives 0.8.
    auto ratio = [&](const std::string& name, const std::string& ref) {
        double t = time(name), r = time("memcpy/" + ref);
        return t > 0 && r > 0 ? r / t : 0.0;
    };
    auto cell = [](double v) {
        char b[16];
        if (v > 0) {
            std::snprintf(b, sizeof b, "%8.3f", v);
        } else {
            std::snprintf(b, sizeof b, "%8s", "-");
        }
        return std::string(b);
    };
    const std::vector<const PixelKernels*> tables = Tables();
    // Goals are judged on the active table alone; the other tables are printed for comparison. Its
    // name must be one that Tables() returns, or the rows are skipped.
    const std::string best = ActiveKernels().Name;
    std::printf("\nRatios to memcpy of the same destination bytes (1.0 = memcpy speed); active table: %s\n",
                best.c_str());
    for (const char* group : {"frame", "sprites"}) {
        std::printf("\n%s (%s)\n", group,
                    std::string(group) == "frame" ? "720 x 540 of the 724 x 544 back buffer"
                                                  : "100 x 100 keyed sprite drawn 35 times");
        std::printf("%-26s", "operation");
        for (const PixelKernels* k : tables)
            std::printf("%8s", k->Name);
        std::printf("%16s%16s%8s%8s%16s\n", "pixman-x1r5g5b5", "pixman-a8r8g8b8", "SDL", "goal",
                    "vs best pixman");
        for (const OpInfo& info : kOps) {
            std::string base = std::string(group) + "/" + info.name + "/";
            if (time(base + best) == 0) continue;
            std::printf("%-26s", info.label);
            for (const PixelKernels* k : tables)
                std::printf("%s", cell(ratio(base + k->Name, group)).c_str());
            double px = ratio(base + "pixman-x1r5g5b5", group), pw = ratio(base + "pixman-a8r8g8b8", group);
            double ours = ratio(base + best, group);
            // The goals in kOps hold for the full frame; sprites get 0, which prints as a dash and
            // can't be missed.
            double goal = std::string(group) == "frame" ? info.goal : 0;
            std::printf("%16s%16s%s%s", cell(px).c_str(), cell(pw).c_str(),
                        cell(ratio(base + "sdl", group)).c_str(), cell(goal).c_str());
            // Compared with the faster of pixman's two formats. A blend can meet its memcpy goal
            // and still be marked: 0.20 against a best pixman of 0.12 is 1.67 times, below the
            // required 2. Without pixman the value is 0 and this test is left out.
            double vsPixman = std::max(px, pw) > 0 ? ours / std::max(px, pw) : 0;
            std::printf("%15s%s\n", cell(vsPixman).c_str(),
                        (goal > 0 && ours < goal) || (info.op >= Op::Alpha && vsPixman > 0 && vsPixman < 2)
                            ? "  BELOW GOAL"
                            : "");
        }
    }
    if (time("memcpy/frame by rows") > 0) {
        std::printf(
            "\nopaque copy of the frame against memcpy row by row: %.3f (memcpy by rows itself: %.3f)\n",
            time("memcpy/frame by rows") / time("frame/copy/" + best),
            ratio("memcpy/frame by rows", "frame"));
    }
    std::printf("\nmyZoomPD from 720 x 540 (nearest)\n%-26s", "destination, changed");
    for (const PixelKernels* k : tables)
        std::printf("%8s", k->Name);
    std::printf("%8s%8s  %s\n", "goal", "SDL",
                "best table vs SDL_SoftStretch, pixman nearest x1r5g5b5 / a8r8g8b8");
    const char* sizes[] = {"1332 x 999", "1920 x 1440"};
    const char* changed[] = {"all", "tenth", "none"};
    // In the order of changed: all, tenth, none. The middle case has no goal; an unchanged frame
    // is expected to beat memcpy threefold, which takes skipping the writes.
    const double goals[] = {1.1, 0, 3.0};
    for (int z = 0; z < 2; ++z) {
        std::string ref = "zoom" + std::to_string(z);
        for (int p = 0; p < 3; ++p) {
            std::string label = std::string(sizes[z]) + ", " + changed[p];
            std::printf("%-26s", label.c_str());
            for (const PixelKernels* k : tables)
                std::printf("%s", cell(ratio(ref + "/" + changed[p] + "/" + k->Name, ref)).c_str());
            double ours = ratio(ref + "/" + changed[p] + "/" + best, ref);
            double sdl = ratio(ref + "/stretch/sdl", ref);
            std::printf("%s%s", cell(goals[p]).c_str(), cell(sdl).c_str());
            // SDL and pixman redraw the whole destination, so the fair comparison is the case
            // where all pixels changed. It has a goal of its own, five times SDL, besides the one
            // against memcpy.
            if (p == 0) {
                std::printf("  %.1fx SDL, %.1fx / %.1fx pixman", sdl > 0 ? ours / sdl : 0,
                            ours / std::max(1e-9, ratio(ref + "/stretch/pixman-x1r5g5b5", ref)),
                            ours / std::max(1e-9, ratio(ref + "/stretch/pixman-a8r8g8b8", ref)));
                if (sdl > 0 && ours / sdl < 5) std::printf("  BELOW GOAL");
            }
            if (goals[p] > 0 && ours < goals[p]) std::printf("  BELOW GOAL");
            std::printf("\n");
        }
    }
    std::printf("\nother\n");
    // Times are in nanoseconds, the library's default unit, and are divided by 1000 for
    // microseconds. Setting another unit in Register would break these figures.
    std::printf("%-40s%10.1f us  ratio %.3f\n", "Rotation 152 x 152", time("rotation0") / 1000,
                ratio("rotation0", "rotation0"));
    std::printf("%-40s%10.1f us  ratio %.3f\n", "Rotation 188 x 188", time("rotation1") / 1000,
                ratio("rotation1", "rotation1"));
    for (const PixelKernels* k : tables) {
        std::string label = std::string("frame composition (") + k->Name + ")";
        std::printf("%-40s%10.1f us  ratio %.3f\n", label.c_str(),
                    time(std::string("compose/") + k->Name) / 1000,
                    ratio(std::string("compose/") + k->Name, "frame"));
    }
    for (const char* name : {"other/stamp zoom 3x", "other/pentagon fill 200x200", "other/chart lines x10"}) {
        // name + 6 skips the six characters of "other/". These jobs have no memcpy reference, so
        // just their time is printed.
        std::printf("%-40s%10.1f us\n", name + 6, time(name) / 1000);
    }
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
    // Defaults that give steady ratios on a busy machine; any of them may be given on the command line.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays, because the library takes its arguments as char*. They have to live until
    // Initialize has read them.
    char minTime[] = "--benchmark_min_time=0.1", repetitions[] = "--benchmark_repetitions=3",
         aggregates[] = "--benchmark_report_aggregates_only=true";
    for (char* extra : {minTime, repetitions, aggregates}) {
        const char* eq = std::strchr(extra, '=');
        bool given = false;
        // Compares up to the equals sign only, so --benchmark_repetitions=10 from the user counts
        // as given and the default of 3 is not added behind it, where it would override the user's
        // value.
        for (int i = 1; i < argc; ++i)
            given |= std::strncmp(argv[i], extra, static_cast<size_t>(eq - extra)) == 0;
        if (!given) args.push_back(extra);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    // Builds the pictures now; otherwise the first job would do it inside its timed loop.
    tessaly::TheScene();
    tessaly::RegisterOurs();
    tessaly::RegisterReferences();
    tessaly::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    tessaly::PrintSummary(collector.times);
    benchmark::Shutdown();
    return 0;
}
