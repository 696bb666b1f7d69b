/*
 * Drives plat::Lifecycle against a real rt::EventLoop whose clock moves only when the test
 * advances it, so no case waits in real time. Frame rate and close requests are read back from the
 * loop, quality changes through a callback. Each test builds its own loop first, since Lifecycle
 * is constructed on it.
 */
#include "platform/lifecycle/lifecycle.h"

#include <gtest/gtest.h>

#include "runtime/loop/event_loop.h"

TEST(Lifecycle, FrameRateAndCloseGoToTheLoop) {
  rt::EventLoop loop;
  plat::Lifecycle life(loop);
  int frames = 0;
  loop.setFrameHandler([&] { ++frames; });
  life.setFrameRate(0.1);  // the background rate: one frame every 10 s
  // At 0.1 frames per second the period is 10000 ms, so 30000 ms of virtual time holds exactly
  // three frames.
  loop.advance(30000);
  EXPECT_EQ(frames, 3);
  EXPECT_DOUBLE_EQ(life.frameRate(), 0.1);
  EXPECT_FALSE(life.closeRequested());
  life.requestClose();
  EXPECT_TRUE(loop.quitRequested());
}

TEST(Lifecycle, QualityNamesAndChanges) {
  rt::EventLoop loop;
  plat::Lifecycle life(loop);
  std::vector<plat::Quality> seen;
  life.onQualityChange([&](plat::Quality q) { seen.push_back(q); });
  struct Case {
    const char* text;
    bool ok;
    plat::Quality q;
  } cases[] = {{"LOW", true, plat::Quality::Low},
               {"medium", true, plat::Quality::Medium},
               {"High", true, plat::Quality::High},
               {"best", false, plat::Quality::High},
               {"", false, plat::Quality::High}};
  for (const auto& c : cases) {
    plat::Quality q = plat::Quality::High;
    // q is checked only when parsing succeeds; for the refused texts only the return value
    // matters.
    EXPECT_EQ(plat::parseQuality(c.text, q), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(q, c.q);
      EXPECT_EQ(plat::qualityName(q), std::string(c.text).empty() ? "" : plat::qualityName(c.q));
    }
  }
  life.setQuality(plat::Quality::High);  // already high: no change reported
  life.setQuality(plat::Quality::Low);
  EXPECT_EQ(seen, std::vector<plat::Quality>{plat::Quality::Low});
  // Immersive full screen is kept but has no effect on the desktop.
  life.setImmersiveFullScreen(true);
  EXPECT_TRUE(life.immersiveFullScreen());
  EXPECT_TRUE(life.landscape());
  EXPECT_EQ(life.scaleMode(), plat::ScaleMode::ExactFit);
}
