// Screens standing still play nothing: no clip moves on the stage, so the
// frames between timers are counted without running (a long `advance`
// stays quick, and the window's frames cost next to nothing).
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/stage.h"
#include "tests/support/level_run.h"

namespace {

class StillScreensTest : public test_support::LevelRunTest {
 protected:
  void prepareStorage() override { writeStartRecord(savedGame("main1")); }

  // A minute on the screen walks the display list in no frame.
  void expectStill(const char* screen) {
    SCOPED_TRACE(screen);
    ask(*driver_, "advance 5000");
    rt::Stage& stage = driver_->application()->stage();
    EXPECT_FALSE(stage.clipsMove());
    const auto walks = stage.walkCount();
    ask(*driver_, "advance 60000");
    EXPECT_EQ(stage.walkCount(), walks);
  }
};

TEST_F(StillScreensTest, TheTitleAndLevelOnesFirstRoomPlayNothing) {
  expectStill("the title");
  ASSERT_TRUE(playLevel1ToARoom());
  expectStill("level 1's first room");
}

}  // namespace
