#include "runtime/content/class_domain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/runtime/content/content_test_support.h"

namespace rt {
namespace {

using testing_support::ContentTest;
using testing_support::TestBridge;
using testing_support::TestLevelContainer;
using testing_support::TestWidget;
using ::testing::HasSubstr;

// The game's arrangement: the UI library in the shell's domain, a level movie
// in a domain of its own; both domains fall back to the global names.
class DomainLookup : public ContentTest {
 protected:
  void SetUp() override {
    shell = ClassDomain::create("shell", global);
    level = ClassDomain::create("DE_test", global);
    ui = loadFixture("ui.movie", shell);
    levelLoader = loadFixture("level.movie", level);
  }

  // The shell's getClass: its own domain, then the global names behind it.
  std::shared_ptr<Referent> getClass(const std::string& name) { return shell->instantiate(name); }
  // getClass1: the running level's domain first, else what the shell sees.
  std::shared_ptr<Referent> getClass1(const std::string& name) {
    return level->hasOwnDefinition(name) ? level->instantiate(name) : shell->instantiate(name);
  }

  std::shared_ptr<ClassDomain> shell, level;
  std::unique_ptr<MovieLoader> ui, levelLoader;
};

// What an instance is, for the table below.
std::string kindOf(const std::shared_ptr<Referent>& r) {
  if (!r) return "none";
  if (auto s = std::dynamic_pointer_cast<LibrarySound>(r))
    return "sound " + std::to_string(static_cast<int>(s->tone().frequencyHz));
  if (std::dynamic_pointer_cast<TestLevelContainer>(r)) return "level container";
  if (std::dynamic_pointer_cast<TestWidget>(r)) return "widget";
  if (std::dynamic_pointer_cast<TestBridge>(r)) return "bridge";
  return "other";
}

TEST_F(DomainLookup, ShellAndLevelLookupsFollowTheirOrder) {
  struct Case {
    const char* name;
    const char* viaShell;
    const char* viaLevel;
  };
  const Case cases[] = {
      // Both movies define the name: the level's own comes first for getClass1.
      {"arrowsnd", "sound 880", "sound 300"},
      // Only the level defines it.
      {"btnclick_1", "none", "sound 1200"},
      {"Rgamecontainer1", "none", "level container"},
      // Only the UI library defines it: getClass1 falls back to the shell.
      {"Emberlattice_mcGamePlayUI", "widget", "widget"},
      {"CommonCode", "bridge", "bridge"},
      // Only the application has it: a global name.
      {"GlobalOnly", "bridge", "bridge"},
      // A behaviour class is not a linkage name unless registered under it.
      {"TestLevelContainer", "level container", "level container"},
      {"NoSuchClass", "none", "none"},
  };
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    EXPECT_EQ(kindOf(getClass(c.name)), c.viaShell) << c.name;
    EXPECT_EQ(kindOf(getClass1(c.name)), c.viaLevel) << c.name;
  }
  ::testing::internal::GetCapturedStderr();
}

TEST_F(DomainLookup, AParentChainGivesTheLevelOrderInOneCall) {
  auto chained = ClassDomain::create("DE_chained", shell);
  auto loader = loadFixture("level.movie", chained);
  EXPECT_EQ(kindOf(chained->instantiate("arrowsnd")), "sound 300");
  EXPECT_EQ(kindOf(chained->instantiate("Emberlattice_mcGamePlayUI")), "widget");
  EXPECT_EQ(kindOf(chained->instantiate("GlobalOnly")), "bridge");
  EXPECT_EQ(chained->definingDomain("arrowsnd"), chained);
  EXPECT_EQ(chained->definingDomain("Emberlattice_mcGamePlayUI"), shell);
  EXPECT_EQ(chained->definingDomain("GlobalOnly"), global);
  EXPECT_EQ(chained->definingDomain("NoSuchClass"), nullptr);
}

TEST_F(DomainLookup, EveryLookupMakesANewInstance) {
  auto a = std::dynamic_pointer_cast<TestWidget>(shell->instantiate("Emberlattice_mcGamePlayUI"));
  auto b = std::dynamic_pointer_cast<TestWidget>(shell->instantiate("Emberlattice_mcGamePlayUI"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Each has its own placed children, built from the symbol.
  ASSERT_NE(a->getChildByName("txt"), nullptr);
  EXPECT_NE(a->getChildByName("txt"), b->getChildByName("txt"));
  EXPECT_EQ(a->className(), "Emberlattice_mcGamePlayUI");
  EXPECT_EQ(a->totalFrames(), 2);

  auto s1 = shell->instantiate("arrowsnd");
  auto s2 = shell->instantiate("arrowsnd");
  EXPECT_NE(s1, s2);
  EXPECT_NE(shell->instantiate("GlobalOnly"), shell->instantiate("GlobalOnly"));
}

TEST_F(DomainLookup, AnUnknownNameGivesNothingAndIsSaid) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(shell->instantiate("QMB_missing"), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("class domain 'shell' has no class 'QMB_missing'"));
  EXPECT_FALSE(shell->hasDefinition("QMB_missing"));
}

TEST_F(DomainLookup, SoundClassesGiveTheirToneAndTheirMoviesOwner) {
  const content::SoundDef* tone = level->findSound("btnclick_1");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->durationMs, 60);
  EXPECT_EQ(shell->findSound("btnclick_1"), nullptr);
  EXPECT_EQ(shell->findSound("Emberlattice_mcGamePlayUI"), nullptr);  // a clip, not a sound
  auto sound = std::dynamic_pointer_cast<LibrarySound>(level->instantiate("btnclick_1"));
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->name(), "btnclick_1");
  EXPECT_EQ(sound->owner(), levelLoader->movie()->owner());
}

TEST_F(DomainLookup, TheFirstDefinitionOfANameInADomainStays) {
  // The level movie also defines "arrowsnd"; loaded into the shell's domain
  // after the UI library, it does not replace the library's sound.
  ::testing::internal::CaptureStderr();
  auto second = loadFixture("level.movie", shell);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("class 'arrowsnd' of movie 'DE_test'"));
  EXPECT_EQ(kindOf(shell->instantiate("arrowsnd")), "sound 880");
  EXPECT_EQ(kindOf(shell->instantiate("btnclick_1")), "sound 1200");
  // Unloading the second movie removes only what it defined.
  second->unload();
  EXPECT_EQ(kindOf(shell->instantiate("arrowsnd")), "sound 880");
  EXPECT_FALSE(shell->hasOwnDefinition("btnclick_1"));
}

TEST_F(DomainLookup, UnloadingAMovieDropsItsClasses) {
  ASSERT_TRUE(level->hasOwnDefinition("Rgamecontainer1"));
  levelLoader->unload();
  EXPECT_FALSE(level->hasOwnDefinition("Rgamecontainer1"));
  EXPECT_FALSE(level->hasOwnDefinition("btnclick_1"));
  // getClass1 now finds only what the shell sees.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kindOf(getClass1("arrowsnd")), "sound 880");
  EXPECT_EQ(kindOf(getClass1("btnclick_1")), "none");
  ::testing::internal::GetCapturedStderr();
}

TEST_F(ContentTest, ADomainWithoutParentKnowsOnlyItsOwnClasses) {
  auto lone = ClassDomain::create("lone", nullptr);
  auto loader = loadFixture("ui.movie", lone);
  EXPECT_TRUE(lone->hasDefinition("arrowsnd"));
  EXPECT_FALSE(lone->hasDefinition("GlobalOnly"));
  EXPECT_TRUE(global->hasDefinition("GlobalOnly"));
  const auto names = lone->ownNames();
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("Emberlattice_mcGamePlayUI", "arrowsnd", "CommonCode"));
}

TEST_F(ContentTest, GlobalNamesAreMadeWithTheAskingDomainsLoop) {
  auto shell = ClassDomain::create("shell", global);
  const OwnerId owner = loop.createOwner(loop.rootOwner());
  shell->setLoop(&loop, owner);
  auto bridge = std::dynamic_pointer_cast<TestBridge>(shell->instantiate("GlobalOnly"));
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->owner, owner);
}

}  // namespace
}  // namespace rt
