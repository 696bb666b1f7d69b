// A screen with everything the renderer draws, written as a PNG for a person
// to look at, and the PNG output itself.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tests/platform/render/language_samples.h"
#include "tests/platform/render/render_helpers.h"

namespace {

using namespace render_test;

// Reads a PNG back as straight RGBA.
bool readPng(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba) {
  png_image img;
  // libpng's simplified API expects the struct zeroed and its version set before the read begins;
  // otherwise the read is refused.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // The format is chosen after the header is read and before the buffer is sized, because
  // PNG_IMAGE_SIZE depends on it. With RGBA, a 1920 x 1100 picture needs 1920 * 1100 * 4 = 8448000
  // bytes.
  img.format = PNG_FORMAT_RGBA;
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  rgba.resize(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows, which is what callers rely on when they compute a
  // pixel's offset as (y * w + x) * 4.
  bool ok = png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// Every shape kind, a rotated and a nested object, alpha, glows, a bitmap
// and a line in each of the 26 languages.
void buildShowcase(rt::Stage& stage) {
  stage.addChild(shapeOf({rectItem(0, 0, 1920, 1100, 0xF4F1E8)}));
  stage.addChild(shapeOf({
      rectItem(40, 40, 160, 100, 0xFF0000),
      boxItem(Kind::RoundRect, 240, 40, 160, 100, 0x3366CC, 0x112244, 4, 24),
      boxItem(Kind::Ellipse, 440, 40, 160, 100, 0x22AA44, 0x000000, 3),
      pathItem(Kind::Polygon, {720, 40, 760, 140, 660, 80, 780, 80, 680, 140}, 0xEEAA00, 0x553300, 2),
      pathItem(Kind::Line, {820, 140, 870, 40, 920, 140, 970, 40}, std::nullopt, 0x0088FF, 8),
  }));
  // The rect is laid out around its own origin, so the rotation turns it about its centre, which
  // stays at (1100, 90).
  auto turned = shapeOf({rectItem(-50, -30, 100, 60, 0x00CCCC)}, 1100, 90);
  turned->setRotation(30);
  stage.addChild(turned);
  // Covers x 1200 to 1320 and y 40 to 140, so the pixel the test samples at (1260, 90) is its
  // centre.
  auto half = shapeOf({rectItem(0, 0, 120, 100, 0xFF0000)}, 1200, 40);
  half->setAlpha(0.5);
  stage.addChild(half);
  auto outer = shapeOf({rectItem(0, 0, 120, 80, 0xFFE066)}, 1400, 50);
  outer->setFilters({rt::makeGlow(0xFF6600, 1, 18, 18, 3, 2)});
  stage.addChild(outer);
  auto inner = shapeOf({boxItem(Kind::Ellipse, 0, 0, 120, 80, 0xFFFFFF)}, 1580, 50);
  inner->setFilters({rt::makeGlow(0x3300FF, 1, 16, 16, 2, 2, true)});
  stage.addChild(inner);
  auto data = std::make_shared<rt::content::BitmapDef>();
  data->width = data->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // A checkerboard: an even x + y gives (40, 40, 200), an odd one (220, 220, 200). Only red
      // and green differ, and every pixel is opaque.
      bool dark = (x + y) % 2 == 0;
      data->rgba.insert(data->rgba.end(), {std::uint8_t(dark ? 40 : 220), std::uint8_t(dark ? 40 : 220), 200, 255});
    }
  auto bmp = std::make_shared<rt::Bitmap>(data);
  bmp->setX(1760);
  bmp->setY(40);
  // Eight pixels scaled by 12 cover 96 units, so the bitmap ends at x 1856, inside the 1920 wide
  // background.
  bmp->setScaleX(12);
  bmp->setScaleY(12);
  stage.addChild(bmp);

  for (std::size_t i = 0; i < kLanguageSamples.size(); ++i) {
    // Two columns 940 apart, with rows 64 apart. The 26th sample (i = 25) lands at x 980 and y 220
    // + 12 * 64 = 988, so its 60 high box ends at 1048, above the bottom edge at 1100.
    int x = 40 + static_cast<int>(i % 2) * 940, y = 220 + static_cast<int>(i / 2) * 64;
    auto label = textOf(kLanguageSamples[i].id, 20, 0x776655, x, y + 14, 130, 30);
    auto line = textOf(kLanguageSamples[i].text, 34, 0x1A1A1A, x + 140, y, 760, 60);
    stage.addChild(label);
    stage.addChild(line);
  }
}

using Screenshot = StageFixture;

TEST_F(Screenshot, ShowcaseScreenIsWrittenAndReadsBack) {
  buildShowcase(*stage);
  std::string path = outputPath("duskhollow-render-showcase.png");
  std::string error;
  ASSERT_TRUE(headless.screenshot(*stage, path, &error)) << error;
  std::printf("[ screenshot ] %s\n", path.c_str());
  RecordProperty("screenshot", path);

  const plat::Image& img = headless.image();
  EXPECT_TRUE(near(img.pixel(120, 90), 0xFF0000)) << "the red rect's centre is red";
  // Halfway between red FF0000 and the background F4F1E8: (255 + 244) / 2 is about 249, 241 / 2
  // about 120 and 232 / 2 = 116, which is F97874. The tolerance of 4 absorbs rounding.
  EXPECT_TRUE(near(img.pixel(1260, 90), 0xF97874, 4)) << "half alpha blends with what lies below";
  plat::Rgba glow = img.pixel(1400 - 5, 90);
  // The bare background has red only 12 above blue (244 against 232), so a margin of 40 can be met
  // only if the glow really tints this pixel.
  EXPECT_GT(glow.r, glow.b + 40) << "orange glow just outside the object";

  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(readPng(path, w, h, rgba));
  ASSERT_EQ(w, 1920);
  ASSERT_EQ(h, 1100);
  // The red rect, the blended rect, the middle of the screen and a point near the bottom right
  // corner. The last would expose rows that are shifted or cut off.
  for (auto [x, y] : {std::pair{120, 90}, std::pair{1260, 90}, std::pair{500, 400}, std::pair{1900, 1090}}) {
    plat::Rgba p = img.pixel(x, y);
    const std::uint8_t* q = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    // The file holds straight alpha. The full-size opaque background leaves these pixels with
    // alpha 255, where straight and premultiplied values are equal, so they can be compared
    // directly.
    EXPECT_EQ(p, (plat::Rgba{q[0], q[1], q[2], q[3]})) << x << "," << y;
  }
}

TEST(PngTest, RefusesWhatItCannotWrite) {
  std::string error;
  plat::Image empty;
  EXPECT_FALSE(plat::writePng(empty, outputPath("never.png"), &error));
  EXPECT_FALSE(error.empty());
  // A valid image this time, so that the folder is the only reason left to fail. The error text is
  // cleared first, so the path found in it must come from this call.
  plat::Image img(4, 4);
  error.clear();
  EXPECT_FALSE(plat::writePng(img, "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST(PngTest, TranslucentPixelsAreWrittenStraight) {
  plat::Image img(2, 1);
  // Premultiplied half-alpha red holds about 128 in its red channel. The writer has to divide by
  // alpha to get 255 back into the file; writing the stored value as it is would give a darker
  // red.
  img.fill(plat::premultiplied(0xFF0000, 0.5));
  std::string path = outputPath("duskhollow-png-straight.png");
  ASSERT_TRUE(plat::writePng(img, path));
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(readPng(path, w, h, rgba));
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[1], 0);
  // 0.5 * 255 is 127.5, so rounding either way is accepted.
  EXPECT_NEAR(rgba[3], 128, 1);
  std::filesystem::remove(path);
}

TEST(ImageTest, SizesOutOfRangeGiveAnEmptyImage) {
  EXPECT_TRUE(plat::Image(-1, 10).empty());
  EXPECT_TRUE(plat::Image(10, 0).empty());
  EXPECT_TRUE(plat::Image(plat::Image::kMaxSide + 1, 10).empty());
  plat::Image ok(3, 2);
  // Reading outside the 3 x 2 image yields a default pixel instead of touching memory beyond the
  // buffer.
  EXPECT_EQ(ok.pixel(5, 5), plat::Rgba{});
  // Three pixels of four bytes each, with no padding at the end of a row.
  EXPECT_EQ(ok.stride(), 12);
}

}  // namespace
