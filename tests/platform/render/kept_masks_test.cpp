// Shapes drawn again from the coverage kept of them: the picture is the one
// drawn straight, masks are shared by whole-pixel moves, and the memory they
// take stays within its budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/render/renderer.h"
#include "tests/platform/render/render_helpers.h"

namespace {

using namespace render_test;

constexpr int kW = 420, kH = 320;

// Every kind of outline, filled and stroked, one translucent, at a fraction
// of a pixel, moved by (dx, dy).
std::shared_ptr<rt::Container> scene(double dx, double dy) {
  auto root = std::make_shared<rt::Container>();
  Item translucent = boxItem(Kind::Ellipse, 200.5, 20.25, 120, 90, 0x3366CC, 0x112233, 3);
  translucent.fill->alpha = 0.4;
  root->addChild(shapeOf({boxItem(Kind::RoundRect, 10.3, 10.7, 150, 100, 0xCC8844, 0x222222, 4, 18), translucent,
                          pathItem(Kind::Polygon, {40, 150, 160, 170, 90, 290}, 0x44AA44, 0x000000, 2.5),
                          pathItem(Kind::Line, {220, 160, 300, 280, 390, 170}, std::nullopt, 0xAA2222, 7)},
                         dx, dy));
  return root;
}

int maxDifference(const plat::Image& a, const plat::Image& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width() * 4; ++x) worst = std::max(worst, std::abs(a.row(y)[x] - b.row(y)[x]));
  return worst;
}

// The scene drawn by a renderer that has never seen it.
plat::Image straight(double dx, double dy) {
  plat::Renderer fresh;
  plat::Image out(kW, kH);
  fresh.render(*scene(dx, dy), out, rt::Matrix{});
  return out;
}

TEST(KeptMasksTest, ShapesDrawnAgainLookAsDrawnStraight) {
  plat::Renderer r;
  auto root = scene(0, 0);
  plat::Image first(kW, kH), second(kW, kH), third(kW, kH);
  r.render(*root, first, rt::Matrix{});
  EXPECT_EQ(r.stats().masksMade, 0) << "an outline seen once keeps nothing";
  r.render(*root, second, rt::Matrix{});
  EXPECT_GT(r.stats().masksMade, 0);
  r.render(*root, third, rt::Matrix{});
  EXPECT_EQ(r.stats().masksMade, 0);
  EXPECT_LE(maxDifference(first, second), 1);
  EXPECT_EQ(maxDifference(second, third), 0);
}

TEST(KeptMasksTest, WholePixelMovesShareMasksAndFractionsDoNot) {
  struct Move {
    double dx, dy;
    bool shared;
  };
  for (const Move& m : {Move{7, -3, true}, Move{-12, 20, true}, Move{0.5, 0, false}, Move{3, 0.25, false}}) {
    SCOPED_TRACE(::testing::Message() << m.dx << "," << m.dy);
    plat::Renderer r;
    plat::Image out(kW, kH);
    r.render(*scene(0, 0), out, rt::Matrix{});
    r.render(*scene(0, 0), out, rt::Matrix{});
    const int kept = r.stats().masksMade;
    auto moved = scene(m.dx, m.dy);
    r.render(*moved, out, rt::Matrix{});
    r.render(*moved, out, rt::Matrix{});
    EXPECT_EQ(r.stats().masksMade, m.shared ? 0 : kept);
    EXPECT_LE(maxDifference(out, straight(m.dx, m.dy)), 1);
  }
}

TEST(KeptMasksTest, OverTheBudgetTheMasksTheLastDrawingDidNotUseGo) {
  for (const bool tight : {false, true}) {
    SCOPED_TRACE(tight ? "budget 0" : "default budget");
    plat::Renderer r;
    if (tight) r.setMaskBudget(0);
    plat::Image out(kW, kH);
    auto a = scene(0, 0), b = scene(0.5, 0.5);
    for (auto* root : {&a, &a, &b, &b, &a}) r.render(**root, out, rt::Matrix{});
    r.render(*a, out, rt::Matrix{});
    // Kept, a's masks serve again; dropped, they are made again.
    if (tight) EXPECT_GT(r.stats().masksMade, 0);
    else EXPECT_EQ(r.stats().masksMade, 0);
  }
}

}  // namespace
