// The display list drawn headless, checked with pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "tests/platform/render/render_helpers.h"

namespace {

using namespace render_test;
using plat::Rgba;

// Colours are 0xRRGGBB, as near() splits them. White is also what the probes expect wherever
// nothing has been drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00AA00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kBlack = 0x000000;

struct Probe {
  int x, y;
  std::uint32_t colour;
};
// One item drawn alone on the stage, with pixels chosen inside and outside its outline.
struct ShapeCase {
  const char* name;
  Item item;
  std::vector<Probe> probes;
};

using ShapeKinds = StageFixture;

TEST_F(ShapeKinds, EachKindFillsAndStrokesItsOutline) {
  // Strokes are centred on the outline: width 8 at x = 100 covers 96 to 104, so 97 and 103 are
  // black and 92 is white. A negative size extends backwards: 300 with width -200 covers 100 to
  // 300. A polygon closes itself, which is why (200, 200) on the edge from the last point to the
  // first is black. A round cap of width 10 reaches 5 past the line's end, to 95, so 97 is blue
  // and 92 is not.
  const ShapeCase cases[] = {
      {"rect fill", boxItem(Kind::Rect, 100, 100, 200, 100, kRed),
       {{200, 150, kRed}, {101, 101, kRed}, {98, 150, kWhite}, {302, 150, kWhite}, {200, 202, kWhite}}},
      {"negative size rect", boxItem(Kind::Rect, 300, 200, -200, -100, kRed), {{200, 150, kRed}, {302, 150, kWhite}}},
      {"round rect clips its corners", boxItem(Kind::RoundRect, 100, 100, 200, 120, kBlue, std::nullopt, 1, 40),
       {{200, 160, kBlue}, {102, 160, kBlue}, {200, 102, kBlue}, {104, 104, kWhite}, {296, 216, kWhite}}},
      {"ellipse", boxItem(Kind::Ellipse, 100, 100, 200, 120, kGreen),
       {{200, 160, kGreen}, {104, 160, kGreen}, {110, 108, kWhite}, {290, 212, kWhite}}},
      {"rect stroke only", boxItem(Kind::Rect, 100, 100, 200, 100, std::nullopt, kBlack, 8),
       {{100, 150, kBlack}, {97, 150, kBlack}, {103, 150, kBlack}, {200, 150, kWhite}, {92, 150, kWhite}}},
      {"ellipse ring", boxItem(Kind::Ellipse, 100, 100, 200, 200, std::nullopt, kBlue, 10),
       {{100, 200, kBlue}, {200, 104, kBlue}, {200, 200, kWhite}, {90, 200, kWhite}}},
      {"fill under stroke", boxItem(Kind::Rect, 100, 100, 200, 100, kGreen, kBlack, 6),
       {{200, 150, kGreen}, {100, 150, kBlack}, {299, 150, kBlack}}},
      // A five-pointed star drawn in one stroke: even-odd leaves its centre open.
      {"self-crossing polygon is even-odd",
       pathItem(Kind::Polygon, {200, 100, 259, 281, 105, 169, 295, 169, 141, 281}, kRed),
       {{200, 120, kRed}, {200, 205, kWhite}, {120, 172, kRed}, {100, 100, kWhite}}},
      {"polygon stroke joins round", pathItem(Kind::Polygon, {100, 100, 300, 100, 300, 300}, std::nullopt, kBlack, 10),
       {{200, 100, kBlack}, {300, 200, kBlack}, {200, 200, kBlack}, {250, 180, kWhite}, {303, 97, kBlack}}},
      {"line with round caps", pathItem(Kind::Line, {100, 200, 300, 200}, kRed /* ignored */, kBlue, 10),
       {{200, 200, kBlue}, {200, 196, kBlue}, {200, 210, kWhite}, {97, 200, kBlue}, {92, 200, kWhite}}},
      {"line polyline", pathItem(Kind::Line, {100, 100, 200, 300, 300, 100}, std::nullopt, kGreen, 6),
       {{150, 200, kGreen}, {250, 200, kGreen}, {200, 150, kWhite}}},
      {"thin stroke still drawn", pathItem(Kind::Line, {100, 150.5, 300, 150.5}, std::nullopt, kBlack, 0),
       {{200, 150, kBlack}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stage is shared by all cases of the test; without this, earlier shapes would colour
    // later probes.
    stage->removeChildren();
    stage->addChild(shapeOf({c.item}));
    render();
    // The wide tolerance of 40 leaves room for softened edges at probes close to an outline, while
    // still telling the test colours apart.
    for (const auto& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.colour, 40)) << "at " << p.x << "," << p.y << ": " << at(p.x, p.y);
  }
}

using Transforms = StageFixture;

TEST_F(Transforms, RotationScaleAndNesting) {
  // A 100 x 100 square about its own origin, turned 45 degrees: its corners
  // move onto the axes.
  auto sq = shapeOf({rectItem(-50, -50, 100, 100, kRed)}, 300, 300);
  sq->setRotation(45);
  stage->addChild(sq);
  // A container scaled 2x and turned 90 degrees, with a child placed inside it.
  auto box = std::make_shared<rt::Container>();
  box->setX(800);
  box->setY(300);
  box->setScaleX(2);
  box->setScaleY(2);
  box->setRotation(90);
  box->addChild(shapeOf({rectItem(0, 0, 40, 20, kBlue)}, 10, 0));
  stage->addChild(box);
  render();

  // Half the diagonal is 50 * 1.414, about 70.7, so 65 along an axis is inside the turned square
  // although it was outside the upright one.
  EXPECT_TRUE(near(at(300 + 65, 300), kRed, 10)) << "a corner reaches along the axis";
  EXPECT_TRUE(near(at(300, 300 - 65), kRed, 10));
  // (46, 46) is about 65 from the centre on the diagonal, where the turned square's side is now
  // only 50 away.
  EXPECT_TRUE(near(at(300 + 46, 300 + 46), kWhite, 10)) << "the old corner is empty";
  // Child space (10..50, 0..20) scaled 2x -> (20..100, 0..40), turned 90 degrees
  // clockwise -> x in -40..0, y in 20..100, then moved by the container.
  EXPECT_TRUE(near(at(800 - 20, 300 + 60), kBlue, 10));
  EXPECT_TRUE(near(at(800 + 20, 300 + 60), kWhite, 10));
  // The child now starts 20 below the container's origin and ends at 100, so white at 10 and at
  // 104 fixes both its offset and its scaled length.
  EXPECT_TRUE(near(at(800 - 20, 300 + 10), kWhite, 10));
  EXPECT_TRUE(near(at(800 - 20, 300 + 104), kWhite, 10));
}

TEST_F(Transforms, StageFitStretchesToAnyTarget) {
  stage->addChild(shapeOf({rectItem(960, 550, 960, 550, kRed)}));
  plat::Renderer r;
  // Each axis gets its own scale: 480 / 1920 = 0.25 across and 550 / 1100 = 0.5 down. The rect's
  // corner (960, 550) lands on (240, 275), so the white probes at x = 235 and y = 270 sit just
  // outside it.
  plat::Image small(480, 550);  // half as wide: not the stage's aspect
  r.renderStage(*stage, small);
  EXPECT_TRUE(near(small.pixel(300, 400), kRed));
  EXPECT_TRUE(near(small.pixel(235, 400), kWhite));
  EXPECT_TRUE(near(small.pixel(300, 270), kWhite));
}

using Alpha = StageFixture;

TEST_F(Alpha, MultipliesDownTheTree) {
  struct Case {
    const char* name;
    double parent, child, paint;
    double expected;  // the resulting alpha of red over white
  };
  const Case cases[] = {
      {"object half", 1, 0.5, 1, 0.5},
      {"parent and child", 0.5, 0.5, 1, 0.25},
      {"paint alpha too", 1, 0.5, 0.5, 0.25},
      {"opaque", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage->removeChildren();
    auto parent = std::make_shared<rt::Container>();
    parent->setAlpha(c.parent);
    Item item = rectItem(100, 100, 100, 100, kRed);
    // rectItem() sets the fill, so the optional can be dereferenced here.
    item.fill->alpha = c.paint;
    auto child = shapeOf({item});
    child->setAlpha(c.child);
    parent->addChild(child);
    stage->addChild(parent);
    render();
    Rgba p = at(150, 150);
    // Red over white keeps red at 255 while green and blue fall to 255 * (1 - alpha): an alpha of
    // 0.25 leaves 191. That is why only these two channels depend on the case.
    int gb = static_cast<int>(std::lround(255 * (1 - c.expected)));
    EXPECT_NEAR(p.r, 255, 2);
    EXPECT_NEAR(p.g, gb, 3);
    EXPECT_NEAR(p.b, gb, 3);
  }
}

TEST_F(Alpha, InvisibleAndTransparentDrawNothing) {
  auto hidden = shapeOf({rectItem(100, 100, 100, 100, kRed)});
  hidden->setVisible(false);
  auto hiddenParent = std::make_shared<rt::Container>();
  hiddenParent->setVisible(false);
  // The child itself is visible; it must vanish because its parent is hidden.
  hiddenParent->addChild(shapeOf({rectItem(300, 100, 100, 100, kRed)}));
  auto clear = shapeOf({rectItem(500, 100, 100, 100, kRed)});
  clear->setAlpha(0);
  // The glow checks that alpha 0 suppresses the filter's output too, not just the object's own
  // pixels.
  clear->setFilters({rt::makeGlow(kBlue, 1, 10, 10, 4)});
  stage->addChild(hidden);
  stage->addChild(hiddenParent);
  stage->addChild(clear);
  const plat::Image& img = render();
  // Tolerance 0 makes even a faint trace of red or blue count as a failure.
  EXPECT_EQ(countNot(img, kWhite, 0, 0, 800, 400, 0), 0);
}

using Glow = StageFixture;

// Each case pairs exact colours, away from the glow or under it, with places where the glow must
// show. Knockout removes the object's own pixels, so its centre turns white, while the inner glow
// stays within the outline and leaves the surroundings white.
TEST_F(Glow, OuterInnerAndKnockout) {
  struct Case {
    const char* name;
    bool inner, knockout;
    std::vector<Probe> probes;
    // Probes that must show some of the glow colour (blue above red).
    std::vector<std::pair<int, int>> tinted;
  };
  // A red 200 x 100 rect at 400,300 with a blue glow.
  const Case cases[] = {
      {"outer",
       false,
       false,
       {{500, 350, kRed}, {400 - 60, 350, kWhite}, {500, 300 - 60, kWhite}},
       {{400 - 4, 350}, {600 + 4, 350}, {500, 300 - 4}, {500, 400 + 4}}},
      {"inner", true, false, {{500, 350, kRed}, {400 - 4, 350, kWhite}, {500, 300 - 4, kWhite}}, {{400 + 2, 350}, {500, 302}}},
      {"outer knockout", false, true, {{500, 350, kWhite}}, {{400 - 4, 350}, {600 + 4, 350}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage->removeChildren();
    auto s = shapeOf({rectItem(0, 0, 200, 100, kRed)}, 400, 300);
    s->setFilters({rt::makeGlow(kBlue, 1, 16, 16, 3, 2, c.inner, c.knockout)});
    stage->addChild(s);
    render();
    for (const auto& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.colour, 12)) << "at " << p.x << "," << p.y << ": " << at(p.x, p.y);
    for (auto [x, y] : c.tinted) {
      Rgba p = at(x, y);
      // White has blue equal to green at 255 and pure red has both at 0, so neither passes without
      // a glow. Over white the glow lowers green; over red it raises blue.
      EXPECT_GT(p.b, p.g + 40) << "no glow at " << x << "," << y << ": " << p;
    }
  }
}

TEST_F(Glow, FollowsTheSilhouetteOfChildrenAndFades) {
  // The glow is on a container: it follows the union of its children, and
  // the container's alpha fades object and glow together.
  auto group = std::make_shared<rt::Container>();
  group->addChild(shapeOf({boxItem(Kind::Ellipse, 0, 0, 100, 100, kRed)}, 300, 300));
  group->addChild(shapeOf({rectItem(0, 0, 50, 50, kRed)}, 700, 300));
  group->setFilters({rt::makeGlow(kBlue, 1, 12, 12, 3, 2)});
  stage->addChild(group);
  render();
  // Copied by value, because it is compared again after the second render has replaced the image.
  Rgba nearEllipse = at(350, 300 - 4);
  Rgba nearRect = at(700 + 25, 300 - 4);
  EXPECT_GT(nearEllipse.b, nearEllipse.g + 40) << nearEllipse;
  EXPECT_GT(nearRect.b, nearRect.g + 40) << nearRect;
  // The ellipse's bounding-box corner is outside its silhouette: less glow there than at its edge.
  EXPECT_GT(at(303, 303).g, nearEllipse.g);

  group->setAlpha(0.5);
  render();
  Rgba faded = at(350, 300 - 4);
  EXPECT_GT(faded.g, nearEllipse.g) << "the glow fades with the object";
  // Half-transparent red over white gives 255 * 0.5, about 128 or 0x80, in green and blue.
  EXPECT_TRUE(near(at(350, 350), 0xFF8080, 4)) << at(350, 350);
}

TEST_F(Glow, ObjectAtTheEdgeOfTheTarget) {
  // Three quarters of the square lie off the target, leaving 0 to 150 on both axes. The glow must
  // still appear 5 pixels past the visible right edge.
  auto s = shapeOf({rectItem(0, 0, 300, 300, kRed)}, -150, -150);
  s->setFilters({rt::makeGlow(kBlue, 1, 20, 20, 3, 3)});
  stage->addChild(s);
  render();
  EXPECT_TRUE(near(at(10, 10), kRed, 4));
  Rgba p = at(155, 50);
  EXPECT_GT(p.b, p.g + 40) << p;
}

using Bitmaps = StageFixture;

TEST_F(Bitmaps, PixelsScaleAndBlend) {
  auto data = std::make_shared<rt::content::BitmapDef>();
  data->width = 2;
  data->height = 2;
  // Four bytes per pixel, rows from the top. Scaled by 50, each source pixel covers a 50 x 50
  // block, and the probes sit at the block centres, away from any blending between neighbours. The
  // last one is black at alpha 128, so white shows through as 255 - 128 = 127, or 0x7F.
  data->rgba = {255, 0, 0, 255, 0, 0, 255, 255,  // red, blue
                0, 170, 0, 255, 0, 0, 0, 128};  // green, half-transparent black
  auto bmp = std::make_shared<rt::Bitmap>(data);
  bmp->setX(100);
  bmp->setY(100);
  bmp->setScaleX(50);
  bmp->setScaleY(50);
  stage->addChild(bmp);
  render();
  EXPECT_TRUE(near(at(125, 125), kRed));
  EXPECT_TRUE(near(at(175, 125), kBlue));
  EXPECT_TRUE(near(at(125, 175), kGreen));
  EXPECT_TRUE(near(at(175, 175), 0x7F7F7F, 2)) << at(175, 175);
  EXPECT_TRUE(near(at(205, 150), kWhite));
}

TEST_F(Bitmaps, CorruptDataDrawsNothing) {
  auto data = std::make_shared<rt::content::BitmapDef>();
  data->width = 100;
  data->height = 100;
  // 100 x 100 pixels at four bytes each need 40000 bytes; trusting the stated size would read far
  // past these 10.
  data->rgba.assign(10, 255);  // far too short
  stage->addChild(std::make_shared<rt::Bitmap>(data));
  auto empty = std::make_shared<rt::content::BitmapDef>();
  stage->addChild(std::make_shared<rt::Bitmap>(empty));
  // A bitmap with no definition at all, beside the one whose definition was left at its defaults.
  stage->addChild(std::make_shared<rt::Bitmap>());
  const plat::Image& img = render();
  EXPECT_EQ(countNot(img, kWhite, 0, 0, 200, 200, 0), 0);
}

using BadShapes = StageFixture;

// Mixes non-finite, huge, empty and zero-sized geometry in one shape, so one bad item must not
// stop the drawing of the rest of the tree. Apart from the final probe, the test asks only that
// render() returns.
TEST_F(BadShapes, DegenerateGeometryIsSkipped) {
  const double inf = INFINITY, nan = NAN;
  stage->addChild(shapeOf({
      pathItem(Kind::Polygon, {100, 100, inf, 100, 200, 200}, kRed),
      pathItem(Kind::Polygon, {100, 100, 200}, kRed),  // odd count, two points
      pathItem(Kind::Line, {}, std::nullopt, kRed, 5),
      boxItem(Kind::Rect, nan, 0, 100, 100, kRed),
      boxItem(Kind::Ellipse, 0, 0, 1e12, 1e12, kRed),
      boxItem(Kind::RoundRect, 0, 0, 0, 100, kRed, kRed, nan, inf),
  }));
  auto zero = shapeOf({rectItem(0, 0, 100, 100, kRed)}, 500, 500);
  // Scale 0 flattens the square to no width, and such a matrix has no inverse. At scale 1 the
  // square would cover (550, 550), the pixel checked below.
  zero->setScaleX(0);
  stage->addChild(zero);
  render();  // must not crash or hang
  // The huge ellipse does not reach this pixel either: it lies by the corner of the bounding box,
  // outside the curve.
  EXPECT_TRUE(near(at(550, 550), kWhite));
}

struct QualityEdge {
  plat::Quality quality;
  // Whether edge pixels between black and white are expected at this quality.
  bool partialPixels;
};

TEST_F(ShapeKinds, QualitySetsAntiAliasing) {
  auto s = shapeOf({rectItem(-100, -100, 200, 200, kBlack)}, 500, 500);
  // The turn makes the edges cut through pixels. Upright at whole coordinates, the square would
  // have no partly covered pixels at any quality.
  s->setRotation(30);
  stage->addChild(s);
  for (QualityEdge c : {QualityEdge{plat::Quality::Low, false}, QualityEdge{plat::Quality::Medium, true},
                        QualityEdge{plat::Quality::High, true}}) {
    SCOPED_TRACE(plat::qualityName(c.quality));
    // Set before render(), since it affects only later drawing. The renderer belongs to the
    // fixture, which gtest builds anew for each test, so the last setting does not leak.
    headless.renderer().setQuality(c.quality);
    const plat::Image& img = render();
    int partial = 0;
    // The turned corners reach 100 * (cos 30 + sin 30), about 137, from the centre at 500, so this
    // window holds the whole outline.
    for (int y = 350; y < 650; ++y)
      for (int x = 350; x < 650; ++x) {
        Rgba p = img.pixel(x, y);
        // Black on white gives a red channel of 0 or 255; values from 11 to 244 mean partial
        // cover.
        if (p.r > 10 && p.r < 245) ++partial;
      }
    // The outline is 800 pixels long, so smoothing yields far more than 50 grey pixels; the
    // threshold leaves room for a few strays at low quality.
    EXPECT_EQ(partial > 50, c.partialPixels) << partial;
  }
}

}  // namespace

using ClipRect = StageFixture;

// A container's clip rectangle limits what it and its children draw and
// where the pointer hits them; its bounds are those of its children still.
TEST_F(ClipRect, DrawingAndHitsStayInsideIt) {
  auto strip = std::make_shared<rt::Container>();
  strip->setX(100);
  strip->setY(100);
  auto slot = shapeOf({rectItem(0, 0, 100, 400, kRed)});
  strip->addChild(slot);
  // The rectangle is in the container's own coordinates: moved by (100, 100), it spans y 100 to
  // 300 on the stage, while the slot inside runs on to 500.
  strip->setClipRect(rt::Rect{0, 0, 100, 200});
  stage->addChild(strip);
  // A white background opaque over the whole area is the only cover.
  render();
  EXPECT_TRUE(near(at(150, 250), kRed));
  EXPECT_TRUE(near(at(150, 350), kWhite)) << "clipped away";
  // A hit on the shape is reported as the container holding it, so the strip is expected here and
  // not the slot.
  EXPECT_EQ(stage->targetAt(150, 250).get(), strip.get());
  // The slot does extend to y = 350, so without the clip this would hit the strip; clipped, the
  // point falls through to the stage.
  EXPECT_EQ(stage->targetAt(150, 350).get(), stage.get()) << "no hit outside the rectangle";
  EXPECT_DOUBLE_EQ(strip->getBounds(stage.get()).height, 400) << "bounds unchanged";
  // Taking the clip off brings the hidden part back at the next render, with the slot itself
  // untouched: the same pixel that was white is now red.
  strip->setClipRect(std::nullopt);
  render();
  EXPECT_TRUE(near(at(150, 350), kRed));
}
