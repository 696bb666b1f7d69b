// The connectivity monitor's handler and the advert loading overlay through a
// headless run: a regained network asks once for an interstitial that waits
// without an advert; the overlay's three frames, its close button and the
// task hand-shake it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/services/service_doubles.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

constexpr const char* kAskedForAdvert = "a new interstitial advert is asked for";

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ConnectivityTest : public test_support::LevelRunTest {
 protected:
  void network(bool up) {
    ask(*driver_, std::string("stub net status ") + (up ? "up" : "down"));
    ask(*driver_, "advance 10");
  }
  std::shared_ptr<rt::MovieClip> overlay() const { return g_->adload; }

};

// Lost and back: the loss is noted; the return asks for one interstitial,
// however many reports follow; with adverts off, or one already loaded,
// nothing is asked.
TEST_F(ConnectivityTest, ARegainedNetworkAsksOnceForAnInterstitial) {
  struct Case {
    const char* name;
    bool adsFreed;
    bool loaded;
    int asked;
  };
  const Case cases[] = {{"waiting interstitial", false, false, 1},
                        {"adverts off", true, false, 0},
                        {"advert already loaded", false, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_FALSE(g_->isNetworkFailed) << "the start-up found the network";
    g_->adsFreed = k.adsFreed;
    g_->interstitial = driver_->application()->doubles()->ads().createAdvert(plat::AdKind::Interstitial, "unit");
    ASSERT_TRUE(g_->interstitial);
    if (k.loaded) {
      g_->interstitial->load();
      ask(*driver_, "advance 3000");
      ASSERT_TRUE(g_->interstitial->isLoaded());
    }
    rt::log::Capture log;
    network(false);
    EXPECT_TRUE(g_->isNetworkFailed);
    network(true);
    EXPECT_FALSE(g_->isNetworkFailed);
    g_->onConnection(true);
    g_->onConnection(true);
    EXPECT_EQ(occurrences(log.text(), kAskedForAdvert), k.asked);
  }
}

// Without an interstitial object the return only clears the loss.
TEST_F(ConnectivityTest, WithoutAnInterstitialTheReturnOnlyClearsTheLoss) {
  rt::log::Capture log;
  g_->onConnection(false);
  g_->onConnection(true);
  EXPECT_FALSE(g_->isNetworkFailed);
  EXPECT_FALSE(log.contains(kAskedForAdvert));
}

// The overlay: made once as the topmost child, frame 1 waiting with its
// animation, frame 2 with a close button that hides it at frame 3; a frame
// it does not have is refused.
TEST_F(ConnectivityTest, TheAdvertOverlaysFrames) {
  g_->showAdPopUp(true, 1);
  auto made = overlay();
  ASSERT_TRUE(made);
  EXPECT_EQ(g_->getChildAt(g_->numChildren() - 1), made);
  EXPECT_TRUE(made->visible());
  EXPECT_EQ(made->currentFrame(), 1);
  auto pros = rt::pathAs<rt::MovieClip>(made, "pros");
  ASSERT_TRUE(pros);
  EXPECT_TRUE(pros->isPlaying());
  EXPECT_FALSE(rt::partOf(made, "btnClose")) << "no close while waiting";

  g_->showAdPopUp(true, 2);
  EXPECT_EQ(overlay(), made) << "the same instance";
  EXPECT_EQ(made->currentFrame(), 2);
  ask(*driver_, "press adload.btnClose");
  EXPECT_FALSE(made->visible());
  EXPECT_EQ(made->currentFrame(), 3);

  g_->showAdPopUp(true, 1);
  EXPECT_EQ(made->currentFrame(), 1);
  EXPECT_TRUE(made->visible());
  g_->showAdPopUp(false);
  EXPECT_FALSE(made->visible());
  EXPECT_EQ(made->currentFrame(), 3);

  rt::log::Capture log;
  g_->showAdPopUp(true, 3);
  EXPECT_FALSE(made->visible());
  EXPECT_TRUE(log.contains("no shown frame 3"));
}

// Closing with a task advert pending ends the hand-shake once: the flag is
// cleared and the running level is asked to mark its task done; without a
// pending advert it only hides.
TEST_F(ConnectivityTest, ClosingTheOverlayEndsThePendingTaskHandShake) {
  level_ = test_support::PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1");
  ASSERT_TRUE(level_.container);
  rt::Event press(rt::events::press);
  // Two achieved tasks wait: each answer marks one of them done.
  level_.container->tasvar1 = 1;
  level_.container->tasvar2 = 1;
  g_->showAdPopUp(true, 2);
  g_->adloadCloseFun(press);
  EXPECT_EQ(level_.container->tasvar1, 1) << "no advert was pending: the level is not answered";
  g_->_isTaskCompletionStage = true;
  g_->showAdPopUp(true, 2);
  g_->adloadCloseFun(press);
  g_->adloadCloseFun(press);
  EXPECT_FALSE(g_->_isTaskCompletionStage);
  EXPECT_FALSE(overlay()->visible());
  EXPECT_EQ(level_.container->tasvar1, 2) << "the level was answered";
  EXPECT_EQ(level_.container->tasvar2, 1) << "once";
}

// The overlay's two shown frames are drawn.
TEST_F(ConnectivityTest, TheAdvertOverlayIsDrawn) {
  plat::Renderer renderer;
  for (int frame : {1, 2}) {
    SCOPED_TRACE(frame);
    g_->showAdPopUp(true, frame);
    const std::string file = "adload" + std::to_string(frame) + ".png";
    ask(*driver_, "screenshot " + (storage_ / file).string());
    EXPECT_FALSE(fileBytes(file).empty());
    plat::Image image(1920, 1100);
    renderer.renderStage(driver_->application()->stage(), image);
    EXPECT_GE(renderer.stats().textRuns, 2);
  }
}

}  // namespace
