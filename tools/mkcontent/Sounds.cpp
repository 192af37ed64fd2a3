// sounds/0.ogg .. 18.ogg (effects) and sounds/titback.ogg (the title music).
#include <algorithm>
#include <cmath>

#include "mkcontent/Generator.h"
#include "mkcontent/Sound.h"
#include "mkcontent/Synth.h"

namespace tessaly::mkcontent {

// A column of the picture takes the lowest and highest sample of its share of frames over the
// channels. Both start at 0, so silence, or no samples at all, still gives a middle line. With
// 12000 frames and width 120, column 3 covers frames 300 to 399.
Image Waveform(const std::vector<float>& samples, int channels, int width, int height) {
    Image img(width, height, Rgb(40, 48, 66));
    const size_t frames = samples.size() / channels;
    for (int x = 0; x < width; ++x) {
        // At least one frame per column, so a sound with fewer frames than columns repeats frames
        // and leaves no gaps.
        size_t a = frames * x / width, b = std::max(a + 1, frames * (x + 1) / width);
        float lo = 0, hi = 0;
        for (size_t i = a; i < b && i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                lo = std::min(lo, samples[i * channels + c]);
                hi = std::max(hi, samples[i * channels + c]);
            }
        }
        // Sample 1 maps to row 0 and -1 to the last row: at height 36, a peak of 0.5 gives
        // lround(8.75) = 9. Samples beyond full scale fall outside the picture, and the loop below
        // cuts them off.
        int y0 = static_cast<int>(std::lround((1 - hi) * 0.5 * (height - 1)));
        int y1 = static_cast<int>(std::lround((1 - lo) * 0.5 * (height - 1)));
        for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
            img.At(x, y) = Rgb(120, 210, 200);
    }
    for (int x = 0; x < width; ++x) {  // full scale marks
        img.At(x, 0) = Rgb(239, 127, 104);
        img.At(x, height - 1) = Rgb(239, 127, 104);
    }
    return img;
}

int SerialFor(const std::string& name) {
    // FNV-1a over the bytes of the name. The cast to uint8_t stops bytes above 0x7F from being
    // sign-extended, and the final mask clears the sign bit so that the serial is not negative.
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(h & 0x7FFFFFFF);
}

std::string MakeSounds(const Context& ctx, Bundle& out) {
    auto recipe = ReadFile(ctx.Path("sounds/effects.txt"));
    if (!recipe) return "cannot read sounds/effects.txt";
    std::string err;
    std::vector<Effect> effects = RenderEffects(*recipe, err);
    if (!err.empty()) return err;
    std::vector<bool> seen(19, false);
    for (const Effect& e : effects) {
        // The range tests come first, since the number is then used as an index into seen.
        if (e.Number < 0 || e.Number > 18 || seen[e.Number])
            return "sounds/effects.txt: bad or repeated sound number";
        seen[e.Number] = true;
        const std::string name = std::to_string(e.Number) + ".ogg";
        out.Add("sounds/" + name, EncodeOgg(e.Samples, 1, 0.5f, SerialFor(name)));
        out.Show("5 sounds", name + " " + e.Name, Waveform(e.Samples, 1, 120, 36));
    }
    // Repeats were refused above, so a full list here means exactly 19 effects.
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        return "sounds/effects.txt must give sounds 0..18";
    auto title = ReadFile(ctx.Path("music/title.txt"));
    if (!title) return "cannot read music/title.txt";
    std::vector<float> music = RenderMusic(*title, err);
    if (!err.empty()) return "music/title.txt: " + err;
    out.Add("sounds/titback.ogg", EncodeOgg(music, 2, 0.3f, SerialFor("titback.ogg")));
    out.Show("5 sounds", "titback.ogg", Waveform(music, 2, 480, 36));
    return {};
}

}  // namespace tessaly::mkcontent
