#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/common_code.h"
#include "CL_UI/register.h"
#include "runtime/display/movie_clip.h"
#include "tests/support/packaged_movie.h"

namespace {

// The packaged UI library, loaded into a domain of its own over a registry
// that holds only the library's classes.
class LibraryLoad : public test_support::PackagedMovieTest {
 protected:
  LibraryLoad() : PackagedMovieTest("CL_UI", cl_ui::registerClasses) {}
};

TEST_F(LibraryLoad, TheRootHoldsTheOneCommonCodeWhenTheLoadCompletes) {
  ASSERT_TRUE(loader->loaded()) << error;
  auto root = loader->content();
  ASSERT_NE(root, nullptr);
  // The shell takes `commonObj` from the root in its completion handler: it
  // must already be there, and be the process-wide instance.
  auto kept = root->members().get("commonObj").refAs<cl_ui::CommonCode>();
  EXPECT_EQ(kept, cl_ui::CommonCode::getInstance());
  // A lookup by class name, as a level movie might make one, gives the same.
  EXPECT_EQ(std::dynamic_pointer_cast<cl_ui::CommonCode>(domain->instantiate("CommonCode")),
            cl_ui::CommonCode::getInstance());
}

TEST_F(LibraryLoad, DefinesThePanelsTheMenuEntryFrameCreatesByName) {
  ASSERT_TRUE(loader->loaded()) << error;
  for (const char* name : {"mcHintPuzzleContainer_mc1", "mcSkipPuzzleContainer_mc", "mcWalkthrough_mc",
                           "mcVideoPuzzleContainer_mc", "mcHintPuzzleContainer_mc", "specialobject_mc",
                           "earncoin_mc"}) {
    SCOPED_TRACE(name);
    auto a = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate(name));
    auto b = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate(name));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);  // a new panel per creation
    EXPECT_EQ(a->className(), name);
    EXPECT_GT(a->width(), 0);  // drawn, so it can be seen when shown
  }
}

TEST(CommonCode, StartsWithTheDefaultLanguageAndNoShell) {
  // Fields as the library finds them before the first level hand-over.
  auto common = cl_ui::CommonCode::getInstance();
  EXPECT_EQ(common, cl_ui::CommonCode::getInstance());
  EXPECT_EQ(common->root(), nullptr);
  EXPECT_EQ(common->Language, "english");
  EXPECT_EQ(common->Langstr, "");
  ASSERT_NE(common->objData, nullptr);
  EXPECT_TRUE(common->objData->empty());
}

}  // namespace
