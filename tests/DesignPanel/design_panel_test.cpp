/*
 * Checks clips of the packaged DesignPanel movie on their own, without a game shell: the
 * level-skip holder, the language panel and the three language text clips. The fixture loads the
 * movie with the needed classes registered, and each test asserts that the load succeeded before
 * it instantiates symbols by name from the domain. Without a shell to supply a language, the panel
 * and the text clips are expected to start on English.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/language_frames.h"
#include "CL_UI/register.h"
#include "DesignPanel/language_panel.h"
#include "DesignPanel/register.h"
#include "runtime/display/movie_clip.h"
#include "tests/support/packaged_movie.h"

namespace {

class DesignPanelLoad : public test_support::PackagedMovieTest {
 protected:
  // The classes of both modules are registered through this callback, which the base fixture takes
  // along with the movie's name.
  DesignPanelLoad()
      : PackagedMovieTest("DesignPanel", [](rt::ClassRegistry& r) {
          cl_ui::registerClasses(r);
          design_panel::registerClasses(r);
        }) {}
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
  // Compares pointers: the trip to frame 2 and back must keep the same panel instance, not build a
  // new one.
  EXPECT_EQ(holder->getChildByName("mcSkiplevel"), panel);
  EXPECT_GT(panel->width(), 0);
}

TEST_F(DesignPanelLoad, ThePanelOutsideTheShellMarksEnglishAndMarksEachChoiceAlone) {
  ASSERT_TRUE(loader->loaded()) << error;
  auto panel = std::dynamic_pointer_cast<design_panel::LanguagePanel>(domain->instantiate("languagepanel_mc1"));
  ASSERT_NE(panel, nullptr);
  // Entry 0 is an empty filler, so the languages sit at 1 to 26 and share their index with the
  // buttons l1 to l26.
  ASSERT_EQ(panel->LanguageArray.size(), 27u);
  EXPECT_EQ(panel->LanguageArray[0], "");
  EXPECT_EQ(panel->LanguageArray[12], "chineseT");
  // Lists the buttons standing on frame 2, each followed by a space. The whole string is compared,
  // so "l26 " also proves that l1 was unmarked.
  auto marked = [&] {
    std::string on;
    for (int n = 1; n <= 26; ++n)
      if (panel->child<rt::MovieClip>("l" + std::to_string(n))->currentFrame() == 2) on += "l" + std::to_string(n) + " ";
    return on;
  };
  EXPECT_EQ(marked(), "l1 ");
  panel->select(26);
  EXPECT_EQ(marked(), "l26 ");
  EXPECT_EQ(panel->child<rt::MovieClip>("lang_btn")->currentLabel(), "hindi");
}

TEST_F(DesignPanelLoad, TheLanguageClipsOutsideTheShellStayOnEnglish) {
  ASSERT_TRUE(loader->loaded()) << error;
  for (const char* name : {"langtxt_mc1", "langtxt_mc2", "langtxt_mc3"}) {
    SCOPED_TRACE(name);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate(name));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 26);
    EXPECT_EQ(clip->currentLabel(), "english");
    EXPECT_FALSE(clip->isPlaying());
  }
  // Two take no presses; the third does.
  EXPECT_FALSE(std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("langtxt_mc1"))->mouseEnabled());
  EXPECT_FALSE(std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("langtxt_mc2"))->mouseChildren());
  EXPECT_TRUE(std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("langtxt_mc3"))->mouseEnabled());
}

}  // namespace
