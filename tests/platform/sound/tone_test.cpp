/*
 * Checks how a sound description becomes float samples: how many there are, how loud they get, how
 * often they cross zero and how they fade at both ends. The expected values are worked out from
 * length, pitch, volume and sample rate, so no stored audio is needed. Bad descriptions must give
 * a clamped tone, silence or no samples at all, and never a sample that is not finite.
 */
#include "platform/sound/tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using rt::content::SoundDef;

namespace {

SoundDef def(double durationMs, double frequencyHz, double volume) {
  SoundDef d;
  d.durationMs = durationMs;
  d.frequencyHz = frequencyHz;
  d.volume = volume;
  return d;
}

// Returns 0 for an empty tone, so cases that expect no samples can share the peak check with the
// others.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Sign changes in the steady middle of the tone, where no fade shapes it.
int signChanges(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  // Starts one past from because each sample is compared with its predecessor. An exact 0 counts
  // as positive, so a run such as -, 0, + is one change and not two.
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

}  // namespace

TEST(Tone, LengthAmplitudeAndPitchFollowTheDescription) {
  struct Case {
    double ms, hz, volume;
    int rate;
  };
  const Case cases[] = {
      {200, 440, 0.5, 44100},
      {1000, 1000, 1.0, 48000},
      {120, 660, 0.25, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms " << c.hz << " Hz at " << c.rate);
    const auto samples = plat::synthesiseTone(def(c.ms, c.hz, c.volume), c.rate);
    // For example, 120 ms at 22050 samples a second gives 2646 samples.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::llround(c.ms * c.rate / 1000)));
    EXPECT_LE(peak(samples), c.volume + 1e-6);
    // Samples need not fall on the crest of the wave, so the peak may stay up to 2% below the
    // volume. Above it there is room for float rounding only.
    EXPECT_GT(peak(samples), c.volume * 0.98);
    // A sine crosses zero twice a period.
    const std::size_t fade = static_cast<std::size_t>(plat::kToneFadeMs * c.rate / 1000) + 1;
    const std::size_t span = samples.size() - 2 * fade;
    // Counts over the span between the fades only. The tolerance of 2 covers the incomplete
    // periods at its two ends.
    const double expected = 2 * c.hz * span / c.rate;
    EXPECT_NEAR(signChanges(samples, fade, samples.size() - fade), expected, 2.0);
  }
}

TEST(Tone, StartsAndEndsSilentlySoLoopsDoNotClick) {
  // At 1 ms there are just 44 samples, so fades of full length may not fit and have to shrink with
  // the tone.
  for (double ms : {200.0, 8.0, 1.0}) {
    SCOPED_TRACE(ms);
    const auto s = plat::synthesiseTone(def(ms, 3000, 1.0), 44100);
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s.front(), 0.0f);
    // The last sample need only be near zero, since the next loop begins with an exact 0.
    EXPECT_LT(std::fabs(s.back()), 0.05f);
    // No step between neighbours larger than the pitch and the fade allow
    // together: nothing jumps.
    const double fade = std::min(plat::kToneFadeMs * 44100 / 1000, s.size() / 4.0);
    // The first term is the steepest step of a full-volume 3000 Hz sine, about 0.43. The second is
    // the steepest step of a half-cosine ramp over fade samples, about 0.14 for the 11 samples of
    // the 1 ms tone. The rest is slack.
    const double maxStep = 2 * 3.1416 * 3000 / 44100 + 3.1416 / (2 * fade) + 0.01;
    for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LE(std::fabs(s[i] - s[i - 1]), maxStep) << i;
  }
}

TEST(Tone, BadDescriptionsGiveAClampedToneOrNone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    SoundDef d;
    int rate;
    std::size_t samples;
    float maxPeak;
  };
  // A bad length or rate gives no samples. A bad volume keeps the length, 100 ms × 8000 / 1000 =
  // 800 samples, and is clamped, with NaN as silence. A bad pitch still gives a tone. The endless
  // length is cut to kMaxToneMs, and at a rate of 1000 that is one sample per millisecond.
  const Case cases[] = {
      {def(-50, 440, 0.5), 44100, 0, 0},
      {def(nan, 440, 0.5), 44100, 0, 0},
      {def(0, 440, 0.5), 44100, 0, 0},
      {def(100, 440, 0.5), 0, 0, 0},
      {def(100, 440, 0.5), -8000, 0, 0},
      {def(100, 440, nan), 8000, 800, 0},
      {def(100, 440, -1), 8000, 800, 0},
      {def(100, 440, 7), 8000, 800, 1.0f},
      {def(100, nan, 0.5), 8000, 800, 0.5f},
      {def(100, -300, 0.5), 8000, 800, 0.5f},
      {def(100, 1e9, 0.5), 8000, 800, 0.5f},
      {def(inf, 440, 0.5), 1000, static_cast<std::size_t>(plat::kMaxToneMs), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d.durationMs << " ms " << c.d.frequencyHz << " Hz vol " << c.d.volume
                                    << " rate " << c.rate);
    const auto s = plat::synthesiseTone(c.d, c.rate);
    EXPECT_EQ(s.size(), c.samples);
    // peak() cannot catch a NaN, because std::max keeps its first argument when the comparison is
    // false, so this is checked for each sample.
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(peak(s), c.maxPeak + 1e-6);
  }
  EXPECT_EQ(plat::toneLengthMs(def(inf, 440, 0.5)), plat::kMaxToneMs);
  EXPECT_EQ(plat::toneLengthMs(def(nan, 440, 0.5)), 0);
  // Pitch is capped at half the sample rate, the highest a sampled signal can carry: 8000 / 2 =
  // 4000.
  EXPECT_EQ(plat::toneFrequencyHz(def(100, 1e9, 0.5), 8000), 4000);
}
