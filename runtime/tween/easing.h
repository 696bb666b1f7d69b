// Easing curves for property tweens and scroller glides.
//
// An easing maps the elapsed fraction of a tween (0 at its start, 1 at its
// end) to the fraction of the way its values have travelled. Every curve is
// exactly 0 at 0 and exactly 1 at 1; back-out and elastic-out overshoot on the
// way. Fractions outside 0..1 are clamped first, and NaN reads as 0.
#pragma once

#include <string_view>

namespace rt {

enum class Ease {
  // The default: quadratic ease-out, fast at first and slowing to a stop.
  Decelerate,
  Linear,
  // Overshoots by about 10 % and settles back (overshoot constant 1.70158).
  BackOut,
  // Springs past the end and rings down (amplitude 1, period 0.3).
  ElasticOut,
  // Exponential ease-out: covers all but 2^-10 of the way by the end.
  ExpoOut,
};

double ease(Ease curve, double t);

// The curve's slope at 0: how much faster than linear the values leave their
// start.
double easeStartSlope(Ease curve);

// "decelerate", "linear", "backOut", "elasticOut", "expoOut".
std::string_view easeName(Ease curve);

}  // namespace rt
