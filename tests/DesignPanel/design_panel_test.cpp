#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/display/movie_clip.h"
#include "tests/support/packaged_movie.h"

namespace {

class DesignPanelLoad : public test_support::PackagedMovieTest {
 protected:
  DesignPanelLoad() : PackagedMovieTest("DesignPanel") {}
};

TEST_F(DesignPanelLoad, TheLevelSkipHolderRestsOnFrameOneWithItsPanel) {
  ASSERT_TRUE(loader->loaded()) << error;
  auto holder = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("levelskip_mc"));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->currentFrame(), 1);
  EXPECT_FALSE(holder->isPlaying());
  // Asking for frame 2 sends it straight back, and the panel stays reachable.
  auto panel = holder->getChildByName("mcSkiplevel");
  ASSERT_NE(panel, nullptr);
  holder->gotoAndStop(2);
  EXPECT_EQ(holder->currentFrame(), 1);
  EXPECT_EQ(holder->getChildByName("mcSkiplevel"), panel);
  EXPECT_GT(panel->width(), 0);
}

}  // namespace
