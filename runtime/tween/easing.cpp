/*
 * Computes easing curves in closed form, without state. ease() deals with the ends and NaN first,
 * so its formulas see only fractions strictly between 0 and 1. easeStartSlope() holds the
 * derivatives of those same formulas at 0, so a changed formula or constant needs its slope worked
 * out again.
 */
#include "runtime/tween/easing.h"

#include <cmath>

namespace rt {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

}  // namespace

double ease(Ease curve, double t) {
  if (!(t > 0)) return 0;  // NaN too
  // Makes the end exact: at 1 the ExpoOut formula alone would give 1 - 2^-10, about 0.999.
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Decelerate:
      return t * (2 - t);
    case Ease::Linear:
      return t;
    case Ease::BackOut: {
      const double u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::ElasticOut: {
      // A quarter period puts the sine at -1 when t is 0, so the curve starts at -1 + 1 = 0.
      const double shift = kElasticPeriod / 4;
      return std::pow(2.0, -10 * t) * std::sin((t - shift) * (2 * kPi) / kElasticPeriod) + 1;
    }
    case Ease::ExpoOut:
      return 1 - std::pow(2.0, -10 * t);
  }
  return t;
}

double easeStartSlope(Ease curve) {
  switch (curve) {
    case Ease::Decelerate:
      return 2;
    case Ease::Linear:
      return 1;
    case Ease::BackOut:
      // With s the overshoot, the derivative 3(s + 1)u^2 + 2su at u = -1 is s + 3.
      return kBackOvershoot + 3;
    case Ease::ElasticOut:  // the sine starts at its trough, flat: only the decay counts
    case Ease::ExpoOut:
      return 10 * std::log(2.0);
  }
  return 1;
}

std::string_view easeName(Ease curve) {
  switch (curve) {
    case Ease::Decelerate:
      return "decelerate";
    case Ease::Linear:
      return "linear";
    case Ease::BackOut:
      return "backOut";
    case Ease::ElasticOut:
      return "elasticOut";
    case Ease::ExpoOut:
      return "expoOut";
  }
  return "unknown";
}

}  // namespace rt
