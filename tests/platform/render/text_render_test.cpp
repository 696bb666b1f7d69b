// Text fields drawn with real fonts: every script, colour, alignment,
// clipping to the box, lines and transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/render/language_samples.h"
#include "tests/platform/render/render_helpers.h"

namespace {

using namespace render_test;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The box around the pixels that are not white, in [x0, x1) x [y0, y1).
struct Ink {
  // The start values lie beyond any real coordinate, so the first ink pixel replaces all four
  // edges. Until then width() and height() are meaningless, so check any() first where ink may be
  // missing.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  int darkest = 255;  // lowest channel value seen
  bool any() const { return count > 0; }
  // Both edges are inclusive: ink from x 10 to x 12 is 3 wide.
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Scans the region pixel by pixel and widens the box at each ink pixel. The region is clamped to
// the image, so callers may pass bounds that reach past its edges.
Ink inkIn(const plat::Image& img, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) {
      plat::Rgba p = img.pixel(x, y);
      // Pixels within 16 of white are skipped, so the faintest edge smoothing does not stretch the
      // box or raise the count.
      if (near(p, kWhite, 16)) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.darkest = std::min({ink.darkest, int(p.r), int(p.g), int(p.b)});
    }
  return ink;
}

using TextRender = StageFixture;

TEST_F(TextRender, EveryLanguageDrawsInsideItsBox) {
  struct Placed {
    const LanguageSample* sample;
    std::shared_ptr<rt::TextField> field;
    int x, y;
  };
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < kLanguageSamples.size(); ++i) {
    // Cells are 940 x 80 and boxes 900 x 70, leaving gaps of 40 and 10, so ink inside one box is
    // not counted for its neighbour. The 26th sample sits at y 20 + 12 * 80 = 980 and ends at
    // 1050.
    int x = 40 + static_cast<int>(i % 2) * 940, y = 20 + static_cast<int>(i / 2) * 80;
    auto f = textOf(kLanguageSamples[i].text, 36, 0x000000, x, y, 900, 70);
    stage->addChild(f);
    placed.push_back(Placed{&kLanguageSamples[i], f, x, y});
  }
  const plat::Image& img = render();
  for (const auto& p : placed) {
    SCOPED_TRACE(p.sample->id);
    EXPECT_GT(p.field->textWidth(), 36);
    // Counting ink could not prove this: a substitute box for an unknown character darkens pixels
    // too.
    EXPECT_TRUE(headless.renderer().fonts()->missingGlyphs(p.sample->text, p.field->format()).empty());
    Ink ink = inkIn(img, p.x, p.y, p.x + 900, p.y + 70);
    EXPECT_GT(ink.count, 300);
    EXPECT_LT(ink.darkest, 60) << "glyphs are drawn in the field's colour";
    // The ink spans about the measured width.
    EXPECT_GT(ink.width(), p.field->textWidth() * 0.8);
    // The extra 4 pixels matter for short texts, where 10 percent is less than the overhang and
    // smoothing at the edges.
    EXPECT_LT(ink.width(), p.field->textWidth() * 1.1 + 4);
  }
}

TEST_F(TextRender, ColourAndAlpha) {
  auto f = textOf("Golden key", 48, 0xFF0000, 100, 100, 600, 80);
  stage->addChild(f);
  const plat::Image& img = render();
  // The most covered pixel is the field's red.
  int best = -1;
  plat::Rgba bestPixel;
  for (int y = 100; y < 180; ++y)
    for (int x = 100; x < 700; ++x) {
      plat::Rgba p = img.pixel(x, y);
      // Green measures coverage here: the white background has 255 and full red has 0, so the
      // larger 255 - g is, the more of the pixel the glyph covers.
      if (255 - p.g > best) {
        best = 255 - p.g;
        bestPixel = p;
      }
    }
  EXPECT_TRUE(near(bestPixel, 0xFF0000, 12)) << bestPixel;

  f->setAlpha(0.5);
  render();
  Ink half = inkIn(headless.image(), 100, 100, 700, 180);
  // Half-alpha red over white leaves green and blue near 128, while full red would bring them down
  // to 0. The limit of 100 separates the two.
  EXPECT_GT(half.darkest, 100) << "half alpha never reaches full colour";
}

TEST_F(TextRender, AlignmentPlacesTheLine) {
  struct Case {
    const char* align;
    int expectLeft;   // expected ink left edge (-1: not checked)
    int expectRight;  // expected ink right edge
  };
  const int x = 200, w = 800;
  // An expected edge of -1 skips that check, and a left edge of -2 asks for the centre check
  // instead. With x 200 and w 800 the targets are left 202, right 998 and centre 600.
  const Case cases[] = {
      {"left", x + 2, -1},
      {"right", -1, x + w - 2},
      {"center", -2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    // The scan below covers the full width, so a field left from the previous case would widen the
    // measured ink.
    stage->removeChildren();
    // The text reads the same from both ends, so its side bearings balance and the middle of the
    // ink is the middle of the line. That allows the tighter tolerance of 4 for centring.
    auto f = textOf("HIH", 60, 0x000000, x, 300, w, 100, c.align);
    stage->addChild(f);
    // The scan is wider than the field, so a line placed outside its box is measured there rather
    // than missed.
    Ink ink = inkIn(render(), 0, 280, 1920, 420);
    ASSERT_TRUE(ink.any());
    // Letters have side bearings of a few pixels.
    if (c.expectLeft >= 0) {
      EXPECT_NEAR(ink.left, c.expectLeft, 8);
    }
    if (c.expectRight >= 0) {
      EXPECT_NEAR(ink.right, c.expectRight, 8);
    }
    if (c.expectLeft == -2) {
      EXPECT_NEAR((ink.left + ink.right) / 2.0, x + w / 2.0, 4);
    }
  }
}

TEST_F(TextRender, ClippedToTheBox) {
  // 24 wide letters at size 40 need far more than the 200 x 30 box, so there is something to cut
  // off on the right.
  auto f = textOf("WWWWWWWWWWWWWWWWWWWWWWWW", 40, 0x000000, 100, 100, 200, 30);
  stage->addChild(f);
  const plat::Image& img = render();
  EXPECT_TRUE(inkIn(img, 100, 100, 300, 130).any());
  // The box ends at x 300 and y 130. Starting the scans at 301 and 131 lets one column and one row
  // of edge smoothing pass.
  EXPECT_FALSE(inkIn(img, 301, 80, 1920, 200).any()) << "nothing right of the box";
  EXPECT_FALSE(inkIn(img, 100, 131, 300, 200).any()) << "nothing below the box";
}

TEST_F(TextRender, LinesStackByLineHeight) {
  // Both lines hold the same letters, so the distance between the tops of their ink is the line
  // height itself, whatever the gap above the letters.
  auto f = textOf("HHH\nHHH", 40, 0x000000, 100, 100, 400, 200);
  f->setMultiline(true);
  stage->addChild(f);
  const plat::Image& img = render();
  double lh = headless.renderer().fonts()->lineHeight(f->format());
  // The split lies one line height below the top of the box, plus 2 pixels so that the feet of the
  // first line are not counted as the second.
  Ink first = inkIn(img, 100, 100, 500, 100 + static_cast<int>(lh) + 2);
  Ink second = inkIn(img, 100, 100 + static_cast<int>(lh) + 2, 500, 300);
  ASSERT_TRUE(first.any());
  ASSERT_TRUE(second.any());
  EXPECT_NEAR(second.top - first.top, lh, 2);
  EXPECT_EQ(f->numLines(), 2);
}

TEST_F(TextRender, FollowsScaleAndRotation) {
  auto plain = textOf("Golden", 30, 0x000000, 100, 100, 300, 50);
  auto scaled = textOf("Golden", 30, 0x000000, 100, 300, 300, 50);
  scaled->setScaleX(2);
  scaled->setScaleY(2);
  // A quarter turn about the field's top left corner sends the text down from y 100 and its height
  // to the left of x 1200. That is why the scan for it starts at x 1100.
  auto turned = textOf("Golden", 30, 0x000000, 1200, 100, 300, 50);
  turned->setRotation(90);
  stage->addChild(plain);
  stage->addChild(scaled);
  stage->addChild(turned);
  const plat::Image& img = render();
  Ink a = inkIn(img, 0, 90, 1000, 160);
  // At twice the size the 50 high box reaches from y 300 to 400, so this region holds it entirely
  // and stays clear of the plain text above.
  Ink b = inkIn(img, 0, 290, 1000, 420);
  Ink c = inkIn(img, 1100, 90, 1300, 500);
  ASSERT_TRUE(a.any() && b.any() && c.any());
  EXPECT_NEAR(static_cast<double>(b.width()) / a.width(), 2.0, 0.15);
  EXPECT_NEAR(static_cast<double>(b.height()) / a.height(), 2.0, 0.2);
  EXPECT_GT(c.height(), c.width() * 2) << "turned text runs downwards";
  // After the quarter turn, the length of the word is measured vertically.
  EXPECT_NEAR(c.height(), a.width(), 6);
}

}  // namespace
