// The music: pieces of whole bars rendered into a wrapping buffer, so that the last bar's notes
// and echoes ring on into the first and the loop has no seam.
//
// A recipe (content/music/<name>.txt) gives the tempo, one chord per bar, how often the chord
// sequence repeats, and the parts: a pad holding each chord, a bass and an arpeggio following
// step patterns of eighth notes, a melody made from the chords (the same seed gives the same
// tune), light percussion and an echo.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "mkcontent/Synth.h"

namespace tessaly::mkcontent {

namespace {

// The qualities table in ParseChord gives at least three tones to each chord, the root's 0 first;
// Degree relies on this when it reads Tones[1] and Tones[2] unchecked.
struct Chord {
    int Root;                // MIDI number in octave 3
    std::vector<int> Tones;  // semitones above the root
};

// Splits a name into root letter, accidental and quality, and the quality must match a table entry
// exactly. Returns false for anything else and leaves `c` untouched, so the caller can name the
// bad chord.
bool ParseChord(const std::string& s, Chord& c) {
    // Semitones above C for the letters A to G, in alphabetical order, which is why the list
    // starts at 9.
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7};
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    int semis = offsets[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        ++semis, ++i;
    else if (i < s.size() && s[i] == 'b')
        --semis, ++i;
    const std::string q = s.substr(i);
    static const std::map<std::string, std::vector<int>> qualities{
        {"", {0, 4, 7}},      {"m", {0, 3, 7}},     {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},
        {"7", {0, 4, 7, 10}}, {"sus2", {0, 2, 7}},  {"sus4", {0, 5, 7}},     {"add9", {0, 4, 7, 14}},
        {"6", {0, 4, 7, 9}},  {"m6", {0, 3, 7, 9}}, {"madd9", {0, 3, 7, 14}}};
    auto it = qualities.find(q);
    if (it == qualities.end()) return false;
    // The double modulo keeps the root within 48..59 even when an accidental crosses C. Bb is 11 -
    // 1 = 10 and gives 58; Cb is -1, wraps to 11 and gives 59.
    c.Root = 48 + ((semis % 12) + 12) % 12;
    c.Tones = it->second;
    return true;
}

// Equal temperament around A4 = MIDI 69 = 440 Hz; 12 numbers up double the frequency, so 81 gives
// 880.
double Midi(int m) {
    return 440.0 * std::pow(2.0, (m - 69) / 12.0);
}

// A pattern step's chord degree as a MIDI number: 1 root, 3 third, 5 fifth, 7 seventh (or the
// octave), 8 octave, 9 ninth, 6 sixth, relative to `base` (the root moved to the part's octave).
int Degree(char d, const Chord& c, int base) {
    switch (d) {
        case '1':
            return base;
        case '3':
            // This is the chord's second tone, whatever its quality: 3 or 4 semitones in minor and
            // major chords, but 2 in sus2 and 5 in sus4.
            return base + c.Tones[1];
        case '5':
            return base + c.Tones[2];
        case '7':
            // The fourth tone counts only if it lies within the octave. Thus m7 gives 10, a 6
            // chord gives its 9, and add9 (14) or a plain triad falls back to the octave, 12.
            return base + (c.Tones.size() > 3 && c.Tones[3] < 12 ? c.Tones[3] : 12);
        case '8':
            return base + 12;
        case '9':
            return base + 14;
        case '6':
            return base + 9;
        case '2':
            return base - 12 + c.Tones[2];  // fifth below
        default:
            // A character that is no degree; the caller drops the step when it sees a negative
            // number.
            return -1;
    }
}

// A small linear congruential generator kept here so that a seed gives the same sequence on each
// run. The state wraps at 32 bits by unsigned arithmetic.
struct Rng {
    uint32_t s;
    double Next() {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, which are the least random in such a generator, and scales the
        // other 24 to 0 <= x < 1.
        return (s >> 8) / double(1u << 24);
    }
    // A whole number in 0..n-1; n must be at least 1.
    int Below(int n) { return std::min(n - 1, static_cast<int>(Next() * n)); }
};

}  // namespace

// Reads the whole recipe first, then lays pads, bass, arpeggios and percussion, then the melodies,
// and last applies echo and mastering to the sum. On a recipe error it sets `error` and returns no
// samples; on success it leaves `error` as it was.
std::vector<float> RenderMusic(const std::string& recipeText, std::string& error) {
    double tempo = 100;
    int repeat = 1;
    uint32_t seed = 1;
    std::vector<Chord> chords;
    std::vector<int> scale{0, 2, 4, 5, 7, 9, 11};
    int keyRoot = 60;
    struct Part {
        std::string kind;
        Wave voice;
        double gain, pan;
        std::string steps;
        int octave;
        int from;  // first repeat the part plays in
    };
    std::vector<Part> parts;
    double echoDelay = 0, echoFeedback = 0, echoWet = 0;
    std::istringstream in(recipeText);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that error messages give the line
        // as an editor shows it.
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream w(line);
        std::string head;
        if (!(w >> head)) continue;
        auto fail = [&](const std::string& what) {
            error = "music line " + std::to_string(lineNo) + ": " + what;
            return std::vector<float>{};
        };
        if (head == "tempo") {
            w >> tempo;
        } else if (head == "repeat") {
            w >> repeat;
        } else if (head == "seed") {
            w >> seed;
        } else if (head == "key") {
            std::string root, mode;
            w >> root >> mode;
            // Turns the note's frequency back into a MIDI number in octave 4 (440 gives 69).
            // Rounding removes the small error of the logarithm.
            keyRoot = static_cast<int>(std::lround(69 + 12 * std::log2(NoteFreq(root + "4") / 440.0)));
            if (mode == "minor") scale = {0, 2, 3, 5, 7, 8, 10};
        } else if (head == "chords") {
            std::string c;
            // Chords are appended, so a long sequence may be spread over several lines.
            while (w >> c) {
                Chord ch;
                if (!ParseChord(c, ch)) return fail("unknown chord " + c);
                chords.push_back(ch);
            }
        } else if (head == "echo") {
            w >> echoDelay >> echoFeedback >> echoWet;
        } else if (head == "pad" || head == "bass" || head == "arp" || head == "melody" || head == "perc") {
            Part p{head, Wave::Sine, 0.2, 0, "", 4, 0};
            std::string voice;
            if (head != "perc") {
                w >> voice;
                if (voice == "pad")
                    p.voice = Wave::Pad;
                else if (voice == "soft")
                    p.voice = Wave::Soft;
                else if (voice == "bell")
                    p.voice = Wave::Bell;
                else if (voice == "pluck")
                    p.voice = Wave::Pluck;
                else if (voice == "tri")
                    p.voice = Wave::Triangle;
                else if (voice == "marimba")
                    p.voice = Wave::Marimba;
                else if (voice == "sine")
                    p.voice = Wave::Sine;
                else
                    return fail("unknown voice " + voice);
            }
            // The gain is read by position and must come before the pattern and options: a word
            // that is not a number puts the stream in a failed state, and the loop below then
            // reads nothing.
            w >> p.gain;
            std::string kv;
            while (w >> kv) {
                size_t eq = kv.find('=');
                if (eq == std::string::npos) {
                    // Words without '=' are joined, so a pattern may be written in groups: "1-5-
                    // 8-5-" becomes "1-5-8-5-".
                    p.steps += kv;
                    continue;
                }
                std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
                if (k == "pan")
                    p.pan = std::stod(v);
                else if (k == "oct")
                    p.octave = std::stoi(v);
                else if (k == "from")
                    p.from = std::stoi(v);
                else
                    return fail("unknown option " + k);
            }
            parts.push_back(p);
        } else {
            return fail("unknown " + head);
        }
    }
    if (chords.empty()) {
        error = "music: no chords";
        return {};
    }
    // The tempo counts quarter notes per minute, so an eighth lasts 60 / tempo / 2 seconds: 0.3 s
    // at tempo 100, and 2.4 s for the bar.
    const double eighth = 30.0 / tempo;
    const double bar = eighth * 8;
    const int bars = static_cast<int>(chords.size()) * repeat;
    Mix mix(bars * bar, true);
    // Only the melody parts draw from this generator, in recipe order. Changing a pad or bass
    // keeps the tune, while a melody added ahead of another changes the later one.
    Rng rng{seed * 2654435761u + 17};
    for (const Part& p : parts) {
        for (int b = 0; b < bars; ++b) {
            // Counts from 0, so from=1 brings a part in at the second pass. With 4 chords, bar 5
            // is pass 1 and uses chord 1.
            const int pass = b / static_cast<int>(chords.size());
            if (pass < p.from) continue;
            const Chord& c = chords[b % chords.size()];
            const double t0 = b * bar;
            if (p.kind == "pad") {
                int base = c.Root + 12 * (p.octave - 3);
                for (size_t k = 0; k < c.Tones.size(); ++k) {
                    int m = base + c.Tones[k];
                    // Folds tones beyond the octave back down to keep the pad compact: with base
                    // 60 an add9's 74 becomes 62.
                    if (m > base + 12) m -= 12;
                    // The gain is shared among the tones, so that a four-note chord is not louder
                    // than a triad merely by having more notes: 0.2 gives 0.133 each for three
                    // tones and 0.1 for four. Alternate tones lean left and right of the part's
                    // pan.
                    Note n{t0,
                           bar - 0.05,
                           Midi(m),
                           0,
                           p.voice,
                           p.gain / c.Tones.size() * 2,
                           p.pan + 0.15 * (k % 2 ? 1 : -1),
                           0.35,
                           0.9,
                           0,
                           4000};
                    mix.Add(n);
                }
                continue;
            }
            if (p.kind == "melody") continue;  // below, once the chords are laid
            const std::string& st = p.steps;
            if (st.empty()) continue;
            // Percussion with 16 or more steps runs in sixteenths; everything else runs in
            // eighths. Sixteen steps therefore fill one bar of percussion but two bars of bass.
            const int per = static_cast<int>(st.size()) >= 16 && p.kind == "perc" ? 16 : 8;
            const double step = bar / per;
            for (int k = 0; k < per; ++k) {
                // A pattern of several bars advances with the bar number: with 16 bass steps, odd
                // bars start at step 8. One shorter than a bar repeats inside it and starts afresh
                // at each bar line.
                char d =
                    st[(static_cast<size_t>(b % std::max<size_t>(1, st.size() / per)) * per + k) % st.size()];
                if (d == '-' || d == '.') continue;
                // A held note lasts until the next step that is not '.'.
                int len = 1;
                while (k + len < per && st[(k + len) % st.size()] == '.')
                    ++len;
                const double t = t0 + k * step;
                if (p.kind == "perc") {
                    if (d == 'k')
                        mix.Add({t, 0.12, 52, 0, Wave::Kick, p.gain * 1.6, 0, 0.002, 0.12, 0.09, 0});
                    if (d == 's')
                        mix.Add({t, 0.025, 7, 0, Wave::Noise, p.gain * 0.35, 0.25, 0.004, 0.05, 0, 6500});
                    if (d == 'h')
                        mix.Add({t, 0.008, 9, 0, Wave::Noise, p.gain * 0.22, -0.25, 0.001, 0.03, 0, 9500});
                    // Percussion letters other than k, s and h make no sound.
                    continue;
                }
                const int base = c.Root + 12 * (p.octave - 3);
                const int m = Degree(d, c, base);
                if (m < 0) continue;
                const bool bass = p.kind == "bass";
                // Bass notes fill 90 % of their steps to sound connected, arpeggio notes 60 % to
                // stay light: over two eighths at tempo 100 (0.6 s) that is 0.54 s against 0.36 s.
                mix.Add({t, step * len * (bass ? 0.9 : 0.6), Midi(m), 0, p.voice, p.gain, p.pan, 0.006,
                         bass ? 0.12 : 0.25, bass ? 0.6 : 0.45, 4000});
            }
        }
    }
    // The melody: rhythm cells of eighths, chord tones on the strong beats, steps in between,
    // four-bar phrases that rest on a long note; the first phrase's rhythm comes back later.
    static const std::vector<std::vector<int>> cells{{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2},
                                                     {1, 1, 2, 4}, {2, 2, 4},    {3, 1, 4}};
    // Each cell and ending must add up to 8 eighths, or the melody would leave a gap or run over
    // the bar line.
    static const std::vector<std::vector<int>> endings{{6, 2}, {4, 4}, {8}};
    for (const Part& p : parts) {
        if (p.kind != "melody") continue;
        // The rhythm is drawn for all bars before any pitch, including bars that `from` leaves
        // silent, so the copy from 8 bars back finds its source filled.
        std::vector<std::vector<int>> rhythm(bars);
        for (int b = 0; b < bars; ++b) {
            // Tested first, so each phrase's fourth bar gets a fresh ending: bars 8 to 10 repeat
            // the rhythm of 0 to 2, but bar 11 does not copy bar 3.
            if (b % 4 == 3) {
                rhythm[b] = endings[rng.Below(static_cast<int>(endings.size()))];
            } else if (b >= 8 && b % 8 < 4) {
                rhythm[b] = rhythm[b - 8];
            } else {
                rhythm[b] = cells[rng.Below(static_cast<int>(cells.size()))];
            }
        }
        int prev = keyRoot + 12 * (p.octave - 4) + 7;
        // A range of 20 semitones, which holds every pitch class at least once. In C at octave 4
        // it is 57..76, and the tune sets out from 67, the fifth.
        const int lo = keyRoot + 12 * (p.octave - 4) - 3, hi = lo + 19;
        for (int b = 0; b < bars; ++b) {
            const int pass = b / static_cast<int>(chords.size());
            if (pass < p.from) continue;
            const Chord& c = chords[b % chords.size()];
            int pos = 0;
            for (size_t k = 0; k < rhythm[b].size(); ++k) {
                const int len = rhythm[b][k];
                // Eighths 0 and 4 of the bar. In the cell 3,1,2,2 the notes start at 0, 3, 4 and
                // 6, so the first and third are strong.
                const bool strong = pos % 4 == 0;
                const bool last = k + 1 == rhythm[b].size() && b % 4 == 3;
                std::vector<int> candidates;
                for (int m = lo; m <= hi; ++m) {
                    int rel = ((m - c.Root) % 12 + 12) % 12;
                    // Tones are reduced to one octave too, so an add9's 14 matches the pitch class
                    // 2.
                    bool chordTone = std::find_if(c.Tones.begin(), c.Tones.end(),
                                                  [&](int t) { return t % 12 == rel; }) != c.Tones.end();
                    int inKey = ((m - keyRoot) % 12 + 12) % 12;
                    bool scaleTone = std::find(scale.begin(), scale.end(), inKey) != scale.end();
                    if ((strong || last) ? chordTone : scaleTone) candidates.push_back(m);
                }
                // Keeps the list non-empty, which candidates.back() below needs.
                if (candidates.empty()) candidates.push_back(prev);
                // Prefer small steps: weight falls with the distance from the previous note.
                double total = 0;
                std::vector<double> weight;
                for (int m : candidates) {
                    int d = std::abs(m - prev);
                    // A repeated note weighs 0.5, less than a semitone step (0.74) but more than a
                    // whole tone (0.42); a leap of 7 weighs only 0.055.
                    double wgt = d == 0 ? 0.5 : 1.0 / (1 + d * d * 0.35);
                    // Favours the chord's root at the end of a phrase, so that it sounds settled.
                    if (last && ((m - c.Root) % 12 + 12) % 12 == 0) wgt *= 3;
                    weight.push_back(wgt);
                    total += wgt;
                }
                double r = rng.Next() * total;
                // Used if rounding leaves r just above 0 after all the weights are subtracted.
                // Otherwise the first candidate that brings r to 0 or below wins: with weights 0.5
                // and 0.74, r = 0.9 leaves 0.4 and then picks the second.
                int pick = candidates.back();
                for (size_t i = 0; i < candidates.size(); ++i) {
                    r -= weight[i];
                    if (r <= 0) {
                        pick = candidates[i];
                        break;
                    }
                }
                prev = pick;
                mix.Add({b * bar + pos * eighth, len * eighth * 0.85, Midi(pick), 0, p.voice, p.gain, p.pan,
                         0.01, 0.3, 0.9, 4000});
                pos += len;
            }
        }
    }
    // Comes after all parts, so the echo acts on the whole mix, and before mastering, so that the
    // final level includes it. A recipe without an echo line leaves the delay at 0 and skips it.
    if (echoDelay > 0) mix.Echo(echoDelay, echoFeedback, echoWet);
    // Music sits a little below the effects, and never near full scale.
    return mix.Master(-20.0, 0.75, true, false);
}

}  // namespace tessaly::mkcontent
