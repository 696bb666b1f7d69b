// The pictures of the screens a player reaches, headless, against reference
// pictures kept in fixtures/screens/ (RGB PNG files at the stage's 1920 x
// 1100). The references were drawn by the renderer before frames were drawn
// through their damaged rectangles and before its fills and compositing went
// to pixman; a change to the drawing must leave the pictures as they were:
//  - the mean difference over every channel of every pixel below 1 level
//    (of 0..255);
//  - the mean difference over each 32 x 32 block at most 8, so that one
//    control drawn wrong or missing is still seen.
// Screens are taken one after another in one run, so that the later ones
// are drawn over the earlier ones through the damage of the frames between.
//
// DH_WRITE_SCREEN_REFERENCES=<folder> writes the pictures there instead of
// comparing them.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/save_record.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/start_record.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kMeanTolerance = 1;
constexpr double kBlockTolerance = 8;
constexpr int kBlock = 32;

using test_support::readPng;

// The picture as an RGB PNG.
bool writeRgbPng(const plat::Image& image, const fs::path& file) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const plat::Rgba p = image.straight(x, y);
      std::uint8_t* o = rgb.data() + (static_cast<std::size_t>(y) * image.width() + x) * 3;
      o[0] = p.r;
      o[1] = p.g;
      o[2] = p.b;
    }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&png, file.c_str(), 0, rgb.data(), image.width() * 3, nullptr) != 0;
}

struct Difference {
  double mean = 0;
  double worstBlock = 0;
  int worstX = 0, worstY = 0;
  std::string text() const {
    return "mean " + std::to_string(mean) + ", worst block " + std::to_string(worstBlock) + " at " +
           std::to_string(worstX) + "," + std::to_string(worstY);
  }
};

Difference compare(const plat::Image& a, const plat::Image& b) {
  Difference d;
  const int w = a.width(), h = a.height();
  double total = 0;
  for (int by = 0; by < h; by += kBlock)
    for (int bx = 0; bx < w; bx += kBlock) {
      double sum = 0;
      int n = 0;
      for (int y = by; y < std::min(h, by + kBlock); ++y)
        for (int x = bx; x < std::min(w, bx + kBlock); ++x, ++n) {
          const std::uint8_t* p = a.row(y) + x * 4;
          const std::uint8_t* q = b.row(y) + x * 4;
          for (int k = 0; k < 3; ++k) sum += std::abs(int(p[k]) - int(q[k]));
        }
      total += sum;
      const double block = n ? sum / (3.0 * n) : 0;
      if (block > d.worstBlock) {
        d.worstBlock = block;
        d.worstX = bx;
        d.worstY = by;
      }
    }
  d.mean = total / (3.0 * w * h);
  return d;
}

class ScreenPicturesTest : public ::testing::Test {
 protected:
  app::Options options() const {
    app::Options o;
    o.headless = true;
    o.storage = (work_.path() / "game").string();
    o.nowEpochMs = 1767225600000.0;
    o.timeZone = "UTC";
    return o;
  }
  static json ask(app::HeadlessDriver& d, const std::string& line) {
    json answer = json::parse(d.execute(line));
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
    return answer;
  }

  // The screen now, against its reference (or written as the reference).
  void check(app::HeadlessDriver& d, const std::string& name) {
    SCOPED_TRACE(name);
    const fs::path shot = work_.path() / (name + ".png");
    ask(d, "screenshot " + shot.string());
    plat::Image now;
    ASSERT_TRUE(readPng(shot, now)) << shot;
    // The same screen drawn at the window's first size (1280 x 733), where
    // text is drawn scaled.
    plat::Image window(1280, 733);
    plat::Renderer(d.application()->headlessRenderer()->renderer().fonts()).renderStage(d.application()->stage(), window);
    if (const char* out = std::getenv("DH_WRITE_SCREEN_REFERENCES"); out && *out) {
      ASSERT_TRUE(writeRgbPng(now, fs::path(out) / (name + ".png")));
      ASSERT_TRUE(writeRgbPng(window, fs::path(out) / (name + "-window.png")));
      return;
    }
    plat::Image reference;
    const fs::path file = fs::path(DH_TEST_DATA_DIR) / "screens" / (name + ".png");
    ASSERT_TRUE(readPng(file, reference)) << file;
    ASSERT_EQ(now.width(), reference.width());
    ASSERT_EQ(now.height(), reference.height());
    const Difference diff = compare(now, reference);
    std::printf("[ pictures ] %s: %s\n", name.c_str(), diff.text().c_str());
    EXPECT_LT(diff.mean, kMeanTolerance) << diff.text() << "; the picture is " << shot;
    EXPECT_LE(diff.worstBlock, kBlockTolerance) << diff.text() << "; the picture is " << shot;
    plat::Image windowReference;
    const fs::path windowFile = fs::path(DH_TEST_DATA_DIR) / "screens" / (name + "-window.png");
    ASSERT_TRUE(readPng(windowFile, windowReference)) << windowFile;
    ASSERT_EQ(window.width(), windowReference.width());
    ASSERT_EQ(window.height(), windowReference.height());
    const Difference small = compare(window, windowReference);
    if (small.mean >= kMeanTolerance || small.worstBlock > kBlockTolerance)
      writeRgbPng(window, work_.path() / (name + "-window.png"));
    std::printf("[ pictures ] %s at the window's size: %s\n", name.c_str(), small.text().c_str());
    EXPECT_LT(small.mean, kMeanTolerance) << "at the window's size: " << small.text();
    EXPECT_LE(small.worstBlock, kBlockTolerance) << "at the window's size: " << small.text();
    // Drawn whole again, twice: shapes seen before are drawn from the
    // coverage kept of them, and must look the same.
    plat::HeadlessRenderer& r = *d.application()->headlessRenderer();
    for (int again = 1; again <= 2; ++again) {
      r.renderer().invalidate();
      const Difference redrawn = compare(r.render(d.application()->stage()), reference);
      EXPECT_LT(redrawn.mean, kMeanTolerance) << "drawn again " << again << ": " << redrawn.text();
      EXPECT_LE(redrawn.worstBlock, kBlockTolerance) << "drawn again " << again << ": " << redrawn.text();
    }
    if (::testing::Test::HasFailure()) kept_ = true;
  }

  void TearDown() override {
    if (kept_) std::printf("[ pictures ] kept in %s\n", keep_.c_str());
    if (kept_) fs::copy(work_.path(), keep_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  test_support::TempFolder work_{"dh-screens"};
  std::string keep_ = (fs::temp_directory_path() / "dh-screens-failed").string();
  bool kept_ = false;
};

// A first start: the language screen, a language marked, the title once
// the player type is chosen.
TEST_F(ScreenPicturesTest, FirstStartScreens) {
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  check(d, "language");
  ask(d, "click Lmc.#0.l19");
  ask(d, "advance 3000");
  check(d, "language-marked");
  ask(d, "click Lmc.#0.Titlecontinue");
  ask(d, "advance 9000");
  // The player-type question answered.
  ask(d, "click playerpopup.p1");
  ask(d, "advance 500");
  check(d, "title");
}

// A player who has chosen a language: the game selection, the level
// selection, level 1's play screen and the same a few seconds later.
TEST_F(ScreenPicturesTest, LevelOneScreens) {
  ASSERT_TRUE(test_support::writeSettledRecord((work_.path() / "game").string()));
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  check(d, "games");
  ask(d, "click game_select1.game_select.game1.levelse1");
  ask(d, "advance 3000");
  check(d, "levels");
  ask(d, "click mMc2.levePanel.TotalLevel.L1");
  ask(d, "advance 3000");
  check(d, "play");
  ask(d, "advance 5000");
  check(d, "play-later");
}

}  // namespace
