#include "mkcontent/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mkcontent/Synth.h"

namespace tessaly::mkcontent {

double AWeight(double f) {
    const double f2 = f * f, k1 = 20.6 * 20.6, k2 = 107.7 * 107.7, k3 = 737.9 * 737.9, k4 = 12194.0 * 12194.0;
    const double ra = k4 * f2 * f2 / ((f2 + k1) * std::sqrt((f2 + k2) * (f2 + k3)) * (f2 + k4));
    return ra * std::pow(10.0, 2.0 / 20);  // the standard's +2 dB puts 1 kHz at 1
}

double HeardLevel(const std::vector<float>& mono) {
    const size_t n = kRate / 20;
    if (mono.empty()) return -200;
    // The loudest window by plain energy.
    double energy = 0, loudest = -1;
    size_t start = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        energy += double(mono[i]) * mono[i];
        if (i >= n) energy -= double(mono[i - n]) * mono[i - n];
        if (energy > loudest) loudest = energy, start = i + 1 > n ? i + 1 - n : 0;
    }
    // Its Hann-windowed spectrum, bin by bin (Goertzel) up to 12 kHz, weighted as the ear hears it.
    std::vector<double> x(n, 0.0);
    for (size_t i = 0; i < n && start + i < mono.size(); ++i)
        x[i] = mono[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
    double weighted = 0;
    for (size_t k = 1; k * kRate < 12000 * n; ++k) {
        const double f = double(k) * kRate / n, c = 2 * std::cos(2 * std::numbers::pi * k / n);
        double s1 = 0, s2 = 0;
        for (double v : x) {
            const double s0 = v + c * s1 - s2;
            s2 = s1, s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2, a = AWeight(f);
        weighted += power * a * a;
    }
    // A sine of amplitude A gives 3 n^2 A^2 / 32 over one half of the spectrum: its RMS squared there.
    const double level = weighted / (3.0 * n * n / 16);
    return level > 0 ? 10 * std::log10(level) : -200;
}

}  // namespace tessaly::mkcontent
