// The packaged movies parse, and every behaviour they name is a class of the
// application.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_classes.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/content/package.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error here.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(PackagedMovies, ParseAndNameOnlyClassesTheApplicationHas) {
  // The classes must be registered before checkBehaviours() looks the names up in the same global
  // registry.
  app::registerAllClasses(rt::ClassRegistry::global());
  const std::filesystem::path dir = std::filesystem::path(DH_SOURCE_DATA_DIR) / "movies";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".movie") continue;
    ++seen;
    SCOPED_TRACE(entry.path().filename().string());
    auto parsed = rt::content::parsePackage(readFile(entry.path()), entry.path().filename().string());
    // A movie that does not parse ends the test, as there is no package to check; unknown
    // behaviours are each reported and the loop goes on.
    ASSERT_TRUE(parsed.ok()) << parsed.firstError();
    for (const auto& d : rt::checkBehaviours(*parsed.package, rt::ClassRegistry::global())) ADD_FAILURE() << d.text();
  }
  // Without this an empty directory would pass.
  EXPECT_GT(seen, 0);
}

TEST(PackagedMovies, TheMainMovieHasTheShellsFramesAndLabels) {
  auto parsed = rt::content::parsePackage(readFile(std::filesystem::path(DH_SOURCE_DATA_DIR) / "movies/main.movie"),
                                          "main.movie");
  ASSERT_TRUE(parsed.ok()) << parsed.firstError();
  // Points into the parsed package, so parsed must stay alive while root and clip are used.
  const rt::content::SymbolDef* root = parsed.package->rootSymbol();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->isClip());
  EXPECT_EQ(root->behaviour, "GameShell");
  const rt::content::ClipDef& clip = *root->clip();
  EXPECT_EQ(clip.totalFrames, 19);
  // Frames left out here, such as 1, 3 and 11, are not checked, so a label added there passes.
  const std::map<int, std::string> expected = {
      {2, "declaration"}, {4, "ganalytics"},      {5, "admob"},         {6, "promote"},
      {7, "coremob"},     {8, "preloader"},       {9, "Maintitle"},     {10, "Title"},
      {13, "game page"},  {17, "selectionLevel"}, {18, "LangBg"},       {19, "chapterselects"},
  };
  for (const auto& [frame, label] : expected) {
    auto it = clip.labels.find(frame);
    // Stops before the iterator is read when the frame has no label.
    ASSERT_NE(it, clip.labels.end()) << "frame " << frame;
    EXPECT_EQ(it->second, label);
  }
}

}  // namespace
