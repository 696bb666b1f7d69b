// The synthesised tone of a sound description: a sine at the described
// frequency and volume with short raised-cosine fades at both ends, so that a
// tone (and every loop of it) starts and ends without a click.
#pragma once

#include <vector>

#include "runtime/content/symbols.h"

namespace plat {

// The longest tone made, in ms; longer descriptions are cut to it.
inline constexpr double kMaxToneMs = 60000;
// The length of each fade, at most (a quarter of the tone for short ones).
inline constexpr double kToneFadeMs = 5;

// The tone's length in ms: the described duration, 0 when it is negative or
// not a number, at most kMaxToneMs.
double toneLengthMs(const rt::content::SoundDef& tone);
// The amplitude (0..1) and frequency (0..sampleRate/2) actually used.
double toneAmplitude(const rt::content::SoundDef& tone);
double toneFrequencyHz(const rt::content::SoundDef& tone, int sampleRate);

// Mono samples in -1..1 at sampleRate (toneLengthMs x sampleRate / 1000 of
// them, rounded). An invalid sample rate gives no samples.
std::vector<float> synthesiseTone(const rt::content::SoundDef& tone, int sampleRate);

}  // namespace plat
