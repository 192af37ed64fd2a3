/*
 * Turns text recipes into float samples and carries samples into and out of Ogg Vorbis.
 * RenderEffects parses the whole recipe, then gives each sound its own Mix: notes are added, an
 * echo may follow, and Master sets the level. Add and Echo change the left and right buffers that
 * Master only reads, so Echo must come after the notes it repeats, and Master last. Noise comes
 * from a hash instead of a random generator, so equal recipes render equally. The encoder and
 * decoder work wholly in memory.
 */
#include "mkcontent/Synth.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

namespace tessaly::mkcontent {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Takes phase in cycles, not radians; t is seconds since the note began and only fades the
// overtones of Bell, Marimba and Pluck. The sums are not normalised, so some voices exceed 1
// before gain. Noise and Kick would give 0 here because Mix::Add makes them itself.
double Osc(Wave w, double phase, double t, double decayScale) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            // The arcsine folds the sine into straight ramps within pi/2 either way, and 2/pi
            // scales them to -1..1: phase 0.25 gives 1.
            return 2 / std::numbers::pi * std::asin(std::sin(kTau * phase));
        case Wave::Soft:
            return std::sin(kTau * phase) + 0.28 * std::sin(2 * kTau * phase) +
                   0.1 * std::sin(3 * kTau * phase);
        case Wave::Pad:
            return std::sin(kTau * phase) + 0.35 * std::sin(2 * kTau * phase) +
                   0.15 * std::sin(3 * kTau * phase) + 0.07 * std::sin(4 * kTau * phase);
        case Wave::Bell: {
            static constexpr double ratio[] = {1, 2.0, 2.76, 4.07, 5.43};
            static constexpr double amp[] = {1, 0.45, 0.32, 0.16, 0.09};
            double s = 0;
            // The fade grows with k: partial 0 does not fade here at all, while partial 4 falls as
            // exp(-8.8 t) at decayScale 1.
            for (int k = 0; k < 5; ++k)
                s += amp[k] * std::sin(kTau * phase * ratio[k]) * std::exp(-t * decayScale * k * 2.2);
            return s;
        }
        case Wave::Marimba: {
            double s = std::sin(kTau * phase) + 0.3 * std::sin(kTau * phase * 3.9) * std::exp(-t * 28) +
                       0.12 * std::sin(kTau * phase * 9.2) * std::exp(-t * 60);
            return s;
        }
        case Wave::Pluck: {
            double s = 0;
            // Harmonic k starts at 1/k and fades faster the higher it is: 8 per second for k = 1,
            // 33 for k = 6, so the tone dulls as it rings.
            for (int k = 1; k <= 6; ++k)
                s += std::sin(kTau * phase * k) / k * std::exp(-t * (3 + 5.0 * k));
            return s;
        }
        default:
            return 0;
    }
}

// A fixed scramble of 32 bits that relies on unsigned wrap-around. Equal inputs give equal
// outputs, which keeps the noise repeatable.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

Mix::Mix(double seconds, bool wraps)
    : left_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f),
      right_(left_.size(), 0.0f),
      wraps_(wraps) {}

// Sums one note into both buffers, with sound lasting for Length plus Release. The loop counts
// from the note's own start, so the envelope does not depend on where the note lands.
void Mix::Add(const Note& n) {
    const size_t frames = left_.size();
    const double total = n.Length + n.Release;
    const long start = std::lround(n.Start * kRate);
    const long count = std::lround(total * kRate);
    // Equal-power panning: the squares of the two gains add up to Gain squared, so a centred note
    // gets about 0.707 of Gain on each side. Pan must stay within -1..1 to keep both roots real.
    const double gl = n.Gain * std::sqrt(0.5 * (1 - n.Pan)), gr = n.Gain * std::sqrt(0.5 * (1 + n.Pan));
    double phase = 0;
    double lp = 0, lp2 = 0;  // noise filter state
    // Coefficient of a one-pole low-pass: a Cutoff of 4000 gives about 0.43, and a lower one moves
    // the filter more slowly.
    const double cutoffCoef = 1 - std::exp(-kTau * n.Cutoff / kRate);
    for (long i = 0; i < count; ++i) {
        long idx = start + i;
        // The remainder keeps the sign of idx, hence the correction: in 100 frames, 130 lands on
        // 30 and -10 on 90. A note running past the end continues at the beginning.
        if (wraps_) {
            idx %= static_cast<long>(frames);
            if (idx < 0) idx += frames;
        } else if (idx < 0 || idx >= static_cast<long>(frames)) {
            continue;
        }
        const double t = static_cast<double>(i) / kRate;
        // A linear attack times an exponential decay; the decay starts with the note and keeps
        // running through the release.
        double env = n.Attack > 0 ? std::min(1.0, t / n.Attack) : 1.0;
        if (n.Decay > 0) env *= std::exp(-t / n.Decay);
        if (t > n.Length) {
            // The squared ramp leaves a quarter of the level halfway through the release. The
            // floor of 1e-4 avoids dividing by a zero Release.
            double r = (t - n.Length) / std::max(n.Release, 1e-4);
            env *= std::max(0.0, 1 - r) * std::max(0.0, 1 - r);
        }
        double f = n.Freq;
        if (n.FreqEnd > 0) {
            // The glide moves by equal ratios in equal times and spans the release too: from 440
            // to 880 it passes about 622 halfway.
            double k = std::min(1.0, t / std::max(total, 1e-4));
            f = n.Freq * std::pow(n.FreqEnd / n.Freq, k);
        }
        double s;
        if (n.Voice == Wave::Noise) {
            // For noise, Freq is a seed rather than a pitch, and its fraction is dropped. The hash
            // is scaled to -1..1.
            double white = (Hash(static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(n.Freq)) /
                            4294967295.0) *
                               2 -
                           1;
            // Two low-pass stages in a row leave the dark part in lp2; subtracting it from the
            // white noise leaves the bright part.
            lp += cutoffCoef * (white - lp);
            lp2 += cutoffCoef * (lp - lp2);
            s = (white - lp2) * 0.6 + lp2 * 0.8;  // mix of bright and dark
        } else if (n.Voice == Wave::Kick) {
            // The pitch starts at 3.5 times Freq and drops towards it with a time constant of 1/30
            // s: 50 Hz begins at 175. FreqEnd has no effect here.
            double fk = n.Freq * (1 + 2.5 * std::exp(-t * 30));
            phase += fk / kRate;
            s = std::sin(kTau * phase);
        } else {
            s = Osc(n.Voice, phase, t, 1.0);
            // Adding up the phase keeps the wave continuous while f glides. It is not reduced to
            // 0..1, because Bell and Marimba use fractional ratios and would jump at each
            // reduction.
            phase += f / kRate;
        }
        left_[idx] += static_cast<float>(s * env * gl);
        right_[idx] += static_cast<float>(s * env * gr);
    }
}

// Each repeat is half of feedback times the one before. With feedback 0.3 and wet 0.35, the first
// comes at 0.175 of the dry sound and the next at about 0.026.
void Mix::Echo(double delaySeconds, double feedback, double wet) {
    const size_t n = left_.size();
    const size_t d = static_cast<size_t>(std::lround(delaySeconds * kRate));
    // Also covers an empty buffer, and keeps i + n - d below from running out of range.
    if (d == 0 || d >= n) return;
    // Echoes are gathered apart from the dry sound, so a second round does not take them for new
    // input.
    std::vector<float> dl(n, 0.0f), dr(n, 0.0f);  // echo signal
    // On the first round the opening d frames read echo lines that are still zero at the end; the
    // second round finds them filled. Without wrapping, a second round would change nothing.
    const int rounds = wraps_ ? 2 : 1;
    // Ping-pong: the echo of the left goes right and back.
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < n; ++i) {
            // The value n means no source. With n = 1000 and d = 100, frame 40 reads frame 940
            // when wrapping and silence otherwise.
            size_t j = i >= d ? i - d : (wraps_ ? i + n - d : n);
            float inL = j < n ? left_[j] + static_cast<float>(feedback) * dr[j] : 0.0f;
            float inR = j < n ? right_[j] + static_cast<float>(feedback) * dl[j] : 0.0f;
            dl[i] = inR * 0.5f;
            dr[i] = inL * 0.5f;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        left_[i] += static_cast<float>(wet) * dl[i];
        right_[i] += static_cast<float>(wet) * dr[i];
    }
}

// Measures first, then applies a single gain to the whole buffer, so the balance between notes and
// channels is kept. The mix itself is unchanged.
std::vector<float> Mix::Master(double targetDb, double peakCeiling, bool stereo, bool loudestWindow) const {
    const size_t n = left_.size();
    const size_t win = kRate / 20;
    double loudest = 0, peak = 0, acc = 0;
    std::vector<double> energy(n);
    for (size_t i = 0; i < n; ++i) {
        double m = 0.5 * (left_[i] * left_[i] + right_[i] * right_[i]);
        energy[i] = m;
        peak = std::max({peak, std::abs(double(left_[i])), std::abs(double(right_[i]))});
    }
    for (size_t i = 0; i < n; ++i) {
        // A running sum: the new frame enters and the one 2205 frames back leaves, so the window
        // is not added up anew for each frame.
        acc += energy[i];
        if (i >= win) acc -= energy[i - win];
        loudest = std::max(loudest, acc / win);  // a sound shorter than the window counts as padded
    }
    double all = 0;
    for (double e : energy)
        all += e;
    // The loudest window keeps trailing silence from lowering the measured level of a short sound.
    // The divisor is at least 1 for an empty buffer.
    double rms = std::sqrt(loudestWindow ? loudest : all / std::max<size_t>(1, n));
    double gain = rms > 0 ? std::pow(10.0, targetDb / 20) / rms : 1;
    // The ceiling lowers the gain instead of clipping. At -15 dB, an RMS of 0.05 asks for a gain
    // of 3.56; with a peak of 0.5 and a ceiling of 0.70 it becomes 1.4, and the sound stays below
    // its target.
    if (peak * gain > peakCeiling) gain = peakCeiling / peak;
    std::vector<float> out;
    out.reserve(stereo ? n * 2 : n);
    for (size_t i = 0; i < n; ++i) {
        if (stereo) {
            out.push_back(static_cast<float>(left_[i] * gain));
            out.push_back(static_cast<float>(right_[i] * gain));
        } else {
            // The average of two channels cannot exceed the larger one, so the ceiling holds for
            // mono too.
            out.push_back(static_cast<float>(0.5 * (left_[i] + right_[i]) * gain));
        }
    }
    return out;
}

// Counts semitones from A4. "Bb3" is 11 - 1 = 10 in octave 3, so midi is 58 and the result about
// 233.1 Hz. An empty name or a letter outside A to G gives 440.
double NoteFreq(const std::string& name) {
    if (name.empty()) return 440;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return std::stod(name);
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 440;
    int semis = offsets[letter - 'A'];
    size_t i = 1;
    // Only a lower-case b after the letter is a flat. The shift may leave the octave: "Cb4" gives
    // 59, the same as "B3".
    if (i < name.size() && name[i] == '#')
        ++semis, ++i;
    else if (i < name.size() && name[i] == 'b')
        --semis, ++i;
    int octave = i < name.size() ? std::stoi(name.substr(i)) : 4;
    int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

bool ParseWave(const std::string& s, Wave& w) {
    static const std::map<std::string, Wave> names{
        {"sine", Wave::Sine},   {"tri", Wave::Triangle}, {"soft", Wave::Soft},
        {"bell", Wave::Bell},   {"pluck", Wave::Pluck},  {"pad", Wave::Pad},
        {"noise", Wave::Noise}, {"kick", Wave::Kick},    {"marimba", Wave::Marimba}};
    // An unknown name leaves w as it was.
    auto it = names.find(s);
    if (it == names.end()) return false;
    w = it->second;
    return true;
}

// Reads "key=value" words into a note.
bool ParseNote(std::istringstream& words, Note& n, std::string& error) {
    std::string kv;
    // Keys may come in any order, a repeated key overwrites the earlier value, and absent keys
    // keep the defaults of Note.
    while (words >> kv) {
        size_t eq = kv.find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got " + kv;
            return false;
        }
        std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
        if (k == "t")
            n.Start = std::stod(v);
        else if (k == "len")
            n.Length = std::stod(v);
        else if (k == "f")
            n.Freq = NoteFreq(v);
        else if (k == "to")
            n.FreqEnd = NoteFreq(v);
        else if (k == "wave") {
            if (!ParseWave(v, n.Voice)) {
                error = "unknown wave " + v;
                return false;
            }
        } else if (k == "gain")
            n.Gain = std::stod(v);
        else if (k == "pan")
            n.Pan = std::stod(v);
        else if (k == "a")
            n.Attack = std::stod(v);
        else if (k == "r")
            n.Release = std::stod(v);
        else if (k == "decay")
            n.Decay = std::stod(v);
        else if (k == "cut")
            n.Cutoff = std::stod(v);
        else {
            error = "unknown key " + k;
            return false;
        }
    }
    return true;
}

}  // namespace

// Parses every line before rendering, so a bad line yields no effects at all. An empty recipe also
// returns an empty list but leaves error untouched, so callers should pass in an empty error and
// test that.
std::vector<Effect> RenderEffects(const std::string& recipeText, std::string& error) {
    struct Recipe {
        int number;
        std::string name;
        std::vector<Note> notes;
        double echo = 0;
    };
    std::vector<Recipe> recipes;
    std::istringstream in(recipeText);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string head;
        if (!(words >> head)) continue;
        if (head == "sound") {
            Recipe r;
            words >> r.number >> r.name;
            // Later note and echo lines apply to the sound added last; before the first sound they
            // are rejected as unknown.
            recipes.push_back(r);
        } else if (head == "note" && !recipes.empty()) {
            Note n;
            if (!ParseNote(words, n, error)) {
                error = "effects line " + std::to_string(lineNo) + ": " + error;
                return {};
            }
            recipes.back().notes.push_back(n);
        } else if (head == "echo" && !recipes.empty()) {
            words >> recipes.back().echo;
        } else {
            error = "effects line " + std::to_string(lineNo) + ": unknown " + head;
            return {};
        }
    }
    std::vector<Effect> out;
    for (const Recipe& r : recipes) {
        double end = 0;
        for (const Note& n : r.notes)
            end = std::max(end, n.Start + n.Length + n.Release);
        // An echo gets room for three delays. A note ending at 0.18 s with an echo of 0.1 s makes
        // a buffer of 0.18 + 0.3 + 0.02 = 0.5 s.
        Mix mix(end + (r.echo > 0 ? r.echo * 3 : 0) + 0.02, false);
        for (const Note& n : r.notes)
            mix.Add(n);
        if (r.echo > 0) mix.Echo(r.echo, 0.3, 0.35);
        // One loudness for all effects, with headroom so the lossy coding never clips.
        out.push_back({r.number, r.name, mix.Master(-15.0, 0.70, false, true)});
    }
    return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before scaling so the cast cannot overflow. The range is symmetric,
        // -32767 to 32767, and 0.5 becomes 16384.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    }
    return out;
}

// Samples pass through analysis blocks, packets and pages into the returned string. Input is
// interleaved, and a trailing incomplete frame is dropped. Settings the encoder refuses give an
// empty string.
std::string EncodeOgg(const std::vector<float>& samples, int channels, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::string out;
    auto flushPages = [&](bool force) {
        ogg_page og;
        // Pageout yields a page only once enough data has gathered, while flush forces out what is
        // left. A page points into the stream's own memory, so it is copied before the next call.
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append(reinterpret_cast<const char*>(og.header), og.header_len);
            out.append(reinterpret_cast<const char*>(og.body), og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // The three headers must come first, and the forced flush makes the audio start on a fresh
    // page, as Vorbis in Ogg requires.
    flushPages(true);
    const size_t frames = samples.size() / channels;
    const size_t chunk = 4096;
    auto drain = [&] {
        // One write may complete several blocks or none, so this runs until the encoder asks for
        // more input.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
    };
    for (size_t pos = 0; pos < frames; pos += chunk) {
        // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
        const size_t n = std::min(chunk, frames - pos);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c)
                buf[c][i] = samples[(pos + i) * channels + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);  // end of stream: the last samples are coded and the length fixed
    drain();
    flushPages(true);
    // The block goes before the dsp state it was made from, and the info last, because the dsp
    // state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

namespace {

// A read position over a string it does not own, which must outlive it. Both callbacks keep pos at
// or below the size, so the subtraction in MemRead cannot wrap.
struct MemoryFile {
    const std::string* data;
    size_t pos;
};

// Follows fread: near the end it copies what is left and returns the number of whole items, and at
// the end 0.
size_t MemRead(void* ptr, size_t size, size_t n, void* src) {
    auto* m = static_cast<MemoryFile*>(src);
    size_t want = size * n, left = m->data->size() - m->pos;
    size_t got = std::min(want, left);
    std::memcpy(ptr, m->data->data() + m->pos, got);
    m->pos += got;
    return size ? got / size : 0;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->data->size();
    ogg_int64_t p = base + offset;
    // A rejected seek leaves the position alone; the end itself is a valid target.
    if (p < 0 || p > static_cast<ogg_int64_t>(m->data->size())) return -1;
    m->pos = static_cast<size_t>(p);
    return 0;
}

long MemTell(void* src) {
    return static_cast<long>(static_cast<MemoryFile*>(src)->pos);
}

}  // namespace

// Bytes that cannot be opened as Vorbis give the default result, with Rate 0 and no samples. The
// close callback is null because the caller owns the bytes.
Decoded DecodeOgg(const std::string& bytes) {
    Decoded d;
    MemoryFile mf{&bytes, 0};
    OggVorbis_File vf;
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&mf, &vf, nullptr, 0, cb) != 0) return d;
    vorbis_info* vi = ov_info(&vf, -1);
    d.Rate = static_cast<int>(vi->rate);
    d.Channels = vi->channels;
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end and a negative value an error; either stops the loop and keeps the
        // samples decoded so far.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < d.Channels; ++c)
                d.Samples.push_back(pcm[c][i]);
        }
    }
    ov_clear(&vf);
    return d;
}

}  // namespace tessaly::mkcontent
