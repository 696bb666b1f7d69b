// The UI library's language frames, script-family clips, transparent clips
// and level-number labels, made from the packaged library.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/common_code.h"
#include "CL_UI/language_table.h"
#include "CL_UI/library_clips.h"
#include "CL_UI/register.h"
#include "runtime/display/movie_clip.h"
#include "tests/support/packaged_movie.h"

namespace {

// Works on the packaged library alone, without a shell or a level, so the language comes only from
// the CommonCode instance.
class LibraryClips : public test_support::PackagedMovieTest {
 protected:
  LibraryClips() : PackagedMovieTest("CL_UI", cl_ui::registerClasses) {}
  // CommonCode is one instance for the whole process, so a language set in a test would leak into
  // the next one. The destructor also restores it when a fatal assertion ends a test early.
  ~LibraryClips() override { cl_ui::CommonCode::getInstance()->Language = "english"; }
  // Gives null when the name yields no object or one that is not a movie clip.
  std::shared_ptr<rt::MovieClip> make(const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate(name));
  }
};

TEST_F(LibraryClips, LanguageFramesCarryTheTwentySixIdsAndStopAtTheLibrarysLanguage) {
  ASSERT_TRUE(loader->loaded()) << error;
  auto clip = make("MbtnContinue");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->labels().size(), 26u);
  // Ids are numbered from 1, like frames: id n must label frame n.
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(clip->frameOfLabel(std::string(cl_ui::languageId(n))), n);
  EXPECT_FALSE(clip->frameOfLabel("English"));  // case-sensitive
  EXPECT_EQ(clip->currentLabel(), "english");
  // The language is read when a clip is made, so a second clip is needed to see the change.
  cl_ui::CommonCode::getInstance()->Language = "hindi";
  auto hindi = make("MbtnContinue");
  EXPECT_EQ(hindi->currentLabel(), "hindi");
  EXPECT_FALSE(hindi->isPlaying());
}

TEST_F(LibraryClips, ScriptFamilyClipsPickTheirFrameFromTheLibrarysLanguage) {
  ASSERT_TRUE(loader->loaded()) << error;
  // five and three are the frames expected of the five-frame and the three-frame clip. A script
  // that the smaller clip has no frame for falls back to frame 1: vietnamese is 5 in one and 1 in
  // the other.
  struct Case {
    const char* id;
    int five, three;
  } cases[] = {{"french", 1, 1}, {"english", 2, 2}, {"thailand", 3, 3}, {"vietnamese", 5, 1},
               {"hindi", 4, 1},  {"korean", 4, 1},  {"arabic", 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    cl_ui::CommonCode::getInstance()->Language = c.id;
    EXPECT_EQ(make("ObjectName_mc5")->currentFrame(), c.five);
    EXPECT_EQ(make("ObjectName_mc3")->currentFrame(), c.three);
  }
}

TEST_F(LibraryClips, TransparentClipsPassPressesOnAsTheirKindSays) {
  ASSERT_TRUE(loader->loaded()) << error;
  // self is whether the clip takes the mouse itself, children whether its children do.
  // LangClipSelf_mc steps aside but leaves its children active; Mplaybtn shows the ordinary case
  // with both on.
  struct Case {
    const char* name;
    bool self, children;
  } cases[] = {{"LangClipOver_mc1", false, false}, {"Decoration_mc", false, false},
               {"LangClipSelf_mc", false, true},   {"Mplaybtn", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->mouseEnabled(), c.self);
    EXPECT_EQ(clip->mouseChildren(), c.children);
  }
}

TEST(LevelNumberLabels, ShowTheLevelAsEachLabelCountsIt) {
  using cl_ui::LevelNumbering;
  // The numbers sit around the points where a count starts again. InChapter gives 10 for 10 but 1
  // for 11, and 25 for 55 but 1 for 56; 95 gives 20, so 75 levels are taken off there. Minus10
  // leaves 10 as it is and turns 11 into 1; Minus25 leaves 11 alone and turns 26 into 1.
  struct Case {
    int n, plain, chapter, minus10, minus25;
  } cases[] = {{10, 10, 10, 10, 10}, {11, 11, 1, 1, 11},  {26, 26, 16, 16, 1},
               {55, 55, 25, 45, 30}, {56, 56, 1, 46, 31}, {95, 95, 20, 85, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(cl_ui::shownLevelNumber(LevelNumbering::Plain, c.n), c.plain);
    EXPECT_EQ(cl_ui::shownLevelNumber(LevelNumbering::InChapter, c.n), c.chapter);
    EXPECT_EQ(cl_ui::shownLevelNumber(LevelNumbering::Minus10, c.n), c.minus10);
    EXPECT_EQ(cl_ui::shownLevelNumber(LevelNumbering::Minus25, c.n), c.minus25);
  }
}

}  // namespace
