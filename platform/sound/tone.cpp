/*
 * Turns a sound description into mono float samples: the length, amplitude and frequency helpers
 * first bring bad fields into a usable range, and synthesiseTone builds the faded sine from their
 * results, with no shared state.
 */
#include "platform/sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

double toneLengthMs(const rt::content::SoundDef& tone) {
  // NaN needs its own test because it compares false with 0; an infinite duration passes on and is
  // cut to kMaxToneMs.
  if (std::isnan(tone.durationMs) || tone.durationMs <= 0) return 0;
  return std::min(tone.durationMs, kMaxToneMs);
}

double toneAmplitude(const rt::content::SoundDef& tone) {
  return std::clamp(finiteOr(tone.volume, 0), 0.0, 1.0);
}

double toneFrequencyHz(const rt::content::SoundDef& tone, int sampleRate) {
  const double nyquist = sampleRate > 0 ? sampleRate / 2.0 : 0.0;
  if (std::isnan(tone.frequencyHz)) return 0;
  return std::clamp(tone.frequencyHz, 0.0, nyquist);
}

std::vector<float> synthesiseTone(const rt::content::SoundDef& tone, int sampleRate) {
  if (sampleRate <= 0) return {};
  const auto count = static_cast<std::size_t>(std::llround(toneLengthMs(tone) * sampleRate / 1000.0));
  std::vector<float> out(count);
  if (count == 0) return out;

  const double amplitude = toneAmplitude(tone);
  const double step = 2 * std::numbers::pi * toneFrequencyHz(tone, sampleRate) / sampleRate;
  // At 48000 Hz a 100 ms tone has 4800 samples and fades over 240; a 10 ms tone has 480, so count
  // / 4 holds each fade to 120.
  const std::size_t fade =
      std::min(static_cast<std::size_t>(std::llround(kToneFadeMs * sampleRate / 1000.0)), count / 4);

  for (std::size_t i = 0; i < count; ++i) {
    double envelope = 1;
    const std::size_t fromEnd = count - 1 - i;
    const std::size_t edge = std::min(i, fromEnd);
    if (edge < fade) envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / fade);
    out[i] = static_cast<float>(amplitude * envelope * std::sin(step * static_cast<double>(i)));
  }
  return out;
}

}  // namespace plat
