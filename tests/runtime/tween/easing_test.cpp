/*
 * Checks the easing curves at interior reference points, at and beyond both ends, for steady rise,
 * and by their slope at the start. A curve turns a fraction of time into a fraction of the way.
 * Interior values get a small tolerance, but the ends are compared exactly, so that a finished
 * movement lands on its target.
 */
#include "runtime/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using rt::Ease;

struct Point {
  Ease curve;
  double t;
  double expected;
};

// Reference values worked out by hand from the curves' closed forms. At these
// fractions the elastic sine lands on +-1/2 or 1, so its values are exact
// powers of two.
const Point kCurve[] = {
    {Ease::Decelerate, 0.25, 0.4375},  // 1 - (3/4)^2
    {Ease::Decelerate, 0.5, 0.75},
    {Ease::Decelerate, 0.75, 0.9375},
    {Ease::Linear, 0.25, 0.25},
    {Ease::Linear, 0.75, 0.75},
    {Ease::BackOut, 0.25, 0.8174096875},  // u = -3/4: u^2 (2.70158 u + 1.70158) + 1
    {Ease::BackOut, 0.5, 1.0876975},      // the overshoot past 1
    {Ease::BackOut, 0.75, 1.0641365625},
    {Ease::ElasticOut, 0.25, 1 - 0.5 * 0.17677669529663688},  // 1 - 2^-2.5 / 2
    {Ease::ElasticOut, 0.5, 1.015625},                        // 1 + 2^-5 / 2
    {Ease::ElasticOut, 0.75, 1 + 0.005524271728019903},       // 1 + 2^-7.5
    {Ease::ExpoOut, 0.25, 1 - 0.17677669529663688},           // 1 - 2^-2.5
    {Ease::ExpoOut, 0.5, 0.96875},                            // 1 - 2^-5
    {Ease::ExpoOut, 0.75, 1 - 0.005524271728019903},
};

TEST(Easing, CurvesPassThroughTheirReferenceValues) {
  for (const auto& p : kCurve)
    EXPECT_NEAR(rt::ease(p.curve, p.t), p.expected, 1e-12) << rt::easeName(p.curve) << " at " << p.t;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (Ease e : {Ease::Decelerate, Ease::Linear, Ease::BackOut, Ease::ElasticOut, Ease::ExpoOut}) {
    SCOPED_TRACE(std::string(rt::easeName(e)));
    EXPECT_EQ(rt::ease(e, 0), 0);
    EXPECT_EQ(rt::ease(e, 1), 1);  // exact, not 1 - 2^-10 for the exponential
    EXPECT_EQ(rt::ease(e, -0.5), 0);
    EXPECT_EQ(rt::ease(e, 7), 1);
    // NaN fails every ordered comparison, so a clamp made only of t < 0 and t > 1 tests would let
    // it through; it has to come out as 0.
    EXPECT_EQ(rt::ease(e, nan), 0);
  }
}

TEST(Easing, OnlyBackAndElasticOvershoot) {
  // The two curves left out do pass 1: at 0.5 the reference table has 1.0876975 for BackOut and
  // 1.015625 for ElasticOut.
  for (Ease e : {Ease::Decelerate, Ease::Linear, Ease::ExpoOut}) {
    double prev = 0;
    for (int i = 1; i <= 100; ++i) {
      const double v = rt::ease(e, i / 100.0);
      EXPECT_LE(v, 1) << rt::easeName(e);
      EXPECT_GE(v, prev) << rt::easeName(e) << " must not turn back";
      prev = v;
    }
  }
}

TEST(Easing, StartSlopeIsTheCurvesInitialSpeed) {
  // For BackOut, with u = t - 1, the derivative is 3 * 2.70158 u^2 + 2 * 1.70158 u, which at u =
  // -1 gives 4.70158. ElasticOut shares ExpoOut's slope because its sine starts at -1, where the
  // sine itself is momentarily flat.
  const struct {
    Ease curve;
    double slope;
  } cases[] = {
      {Ease::Decelerate, 2},
      {Ease::Linear, 1},
      {Ease::BackOut, 1.70158 + 3},
      {Ease::ExpoOut, 10 * std::log(2.0)},
      {Ease::ElasticOut, 10 * std::log(2.0)},
  };
  // Against the curve itself, over a short first step.
  for (const auto& c : cases) {
    EXPECT_NEAR(rt::easeStartSlope(c.curve), c.slope, 1e-12) << rt::easeName(c.curve);
    // The quotient over a finite step is off by a little curvature, hence the wider tolerance.
    EXPECT_NEAR(rt::ease(c.curve, 1e-7) / 1e-7, c.slope, 1e-4) << rt::easeName(c.curve);
  }
}

}  // namespace
