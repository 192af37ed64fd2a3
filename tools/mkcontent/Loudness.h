#pragma once
// How loud a short sound is to the ear. At one level a low note sounds much softer than a high one;
// A-weighting (IEC 61672) says by how much, so that a set of notes can be made to sound even.
#include <vector>

namespace tessaly::mkcontent {

// The A-weighted level of the loudest 50 ms of a mono sound at kRate, in dB like an RMS level: a
// full-scale 1 kHz sine gives -3 dB. An empty or silent sound gives -200.
double HeardLevel(const std::vector<float>& mono);

// The A-weighting as a gain factor at frequency f (1 at 1 kHz).
double AWeight(double f);

}  // namespace tessaly::mkcontent
