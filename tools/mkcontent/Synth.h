#pragma once
// A small synthesiser for the sound effects and the music: notes of a few instrument voices,
// mixed into a stereo buffer that can wrap around (so a piece loops without a seam), and the
// Ogg Vorbis encoder and decoder the generator and its tests use.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessaly::mkcontent {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Soft, Bell, Pluck, Pad, Noise, Kick, Marimba };

struct Note {
    double Start = 0;     // seconds
    double Length = 0.1;  // seconds until the release begins
    double Freq = 440;
    double FreqEnd = 0;  // glide target (0: none)
    Wave Voice = Wave::Sine;
    double Gain = 0.5;
    double Pan = 0;  // -1 left .. 1 right
    double Attack = 0.005;
    double Release = 0.08;
    double Decay = 0;      // time constant of the decay while held (0: none)
    double Cutoff = 4000;  // noise colour
};

class Mix {
public:
    Mix(double seconds, bool wraps);
    void Add(const Note& n);
    // A stereo echo with feedback; on a wrapping buffer it runs twice round so the tail continues
    // over the loop point.
    void Echo(double delaySeconds, double feedback, double wet);
    size_t Frames() const { return left_.size(); }
    // Scales to the loudness target in dBFS (RMS of the loudest 50 ms window for short sounds, of
    // the whole buffer for music) but never above the peak ceiling; interleaved when stereo.
    std::vector<float> Master(double targetDb, double peakCeiling, bool stereo, bool loudestWindow) const;

private:
    std::vector<float> left_, right_;
    bool wraps_;
};

double NoteFreq(const std::string& name);  // "A4" = 440, "C#5", "Bb3"; or a number in Hz

// The sound effects of content/sounds/effects.txt: number -> (mono samples, name).
struct Effect {
    int Number;
    std::string Name;
    std::vector<float> Samples;
};
std::vector<Effect> RenderEffects(const std::string& recipeText, std::string& error);

// A piece of content/music/<name>.txt, whole bars that loop: interleaved stereo.
std::vector<float> RenderMusic(const std::string& recipeText, std::string& error);

// Ogg Vorbis at kRate; the stream serial number is fixed by the caller so the bytes repeat.
std::string EncodeOgg(const std::vector<float>& samples, int channels, float quality, int serial);
struct Decoded {
    int Rate = 0;
    int Channels = 0;
    std::vector<float> Samples;  // interleaved
};
Decoded DecodeOgg(const std::string& bytes);

std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace tessaly::mkcontent
