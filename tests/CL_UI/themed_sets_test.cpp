// The four themed sets as a level asks for them: the same clips under four
// prefixes, from one table; and a level movie's own, older HUD that lacks
// children.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/themed_hud.h"
#include "CL_UI/themed_sets.h"
#include "runtime/content/symbols.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "tests/CL_UI/bridge_harness.h"

namespace {

using bridge_test::BridgeHarness;

class ThemedSetsTest : public ::testing::Test, public BridgeHarness {
 protected:
  // Goes through the hub's class lookup, as opposed to the domain's symbol table. The result is
  // null when the name yields no movie clip, so callers assert on it first.
  std::shared_ptr<rt::MovieClip> make(const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(hub->getClass(name));
  }
};

// The tree below a clip: names, kinds, frame counts and where each stands.
std::string structure(const rt::DisplayObject& object) {
  // Builds one comparable line by recursion. A clip "a" on frame 1 of 2 with a hidden plain child
  // "b" gives "a[1/2]{b(hidden),}". Class names are left out on purpose: they carry the prefix, so
  // two sets could never compare equal with them.
  std::string out = object.name();
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&object))
    out += "[" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames()) + "]";
  if (!object.visible()) out += "(hidden)";
  // A null list means the object cannot hold children and adds no braces, while an empty list adds
  // "{}", so the two cases stay distinct.
  if (const rt::DisplayObject::ChildList* children = object.childList()) {
    out += "{";
    for (const auto& child : *children) out += structure(*child) + ",";
    out += "}";
  }
  return out;
}

TEST_F(ThemedSetsTest, TheFourPrefixesGiveTheSameClipsUnderTheirOwnNames) {
  ASSERT_EQ(cl_ui::themes().size(), 4u);
  for (const cl_ui::RoleRow& role : cl_ui::themedRoles()) {
    SCOPED_TRACE(std::string(role.role));
    auto authored = make(cl_ui::themedClassName(cl_ui::kAuthoredTheme, role.role));
    ASSERT_NE(authored, nullptr);
    // The authored set's clip is the yardstick for its role. The loop below compares each theme
    // with it, including a second instance of the authored one.
    const std::string shape = structure(*authored);
    for (const cl_ui::ThemeRow& theme : cl_ui::themes()) {
      SCOPED_TRACE(std::string(theme.prefix));
      const std::string name = cl_ui::themedClassName(theme.prefix, role.role);
      auto clip = make(name);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->className(), name);
      EXPECT_EQ(structure(*clip), shape);
      // Drawn; the level-complete clip and the reward panel show nothing
      // until they play from frame 2.
      if (role.role != "level_comp1" && role.role != "rewardpanel") {
        EXPECT_GT(clip->width(), 0);
      }
    }
  }
}

TEST_F(ThemedSetsTest, EachRoleIsAuthoredOnceWithTheBehaviourOfTheTable) {
  for (const cl_ui::RoleRow& role : cl_ui::themedRoles()) {
    SCOPED_TRACE(std::string(role.role));
    // Asks the movie's symbol table directly, because the hub's lookup also answers for prefixes
    // that have no symbol of their own.
    const rt::content::SymbolDef* symbol =
        shellDomain->findSymbol(cl_ui::themedClassName(cl_ui::kAuthoredTheme, role.role));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->behaviour, role.behaviour);
    for (const cl_ui::ThemeRow& theme : cl_ui::themes()) {
      // The authored prefix is the one that must have a symbol, which was asserted above, so it is
      // left out of the absence check.
      if (theme.prefix == cl_ui::kAuthoredTheme) continue;
      // The other sets are no symbols of the movie.
      EXPECT_EQ(shellDomain->findSymbol(cl_ui::themedClassName(theme.prefix, role.role)), nullptr);
    }
  }
}

TEST_F(ThemedSetsTest, EachSetNamesTheHudsOnStageHandlerItsOwnWay) {
  const std::pair<const char*, const char*> names[] = {{"Ashenwhisper", "funInStagekey3"},
                                                       {"Emberlattice", "funInStagekey1"},
                                                       {"Quietlanterns", "funInStagekey4"},
                                                       {"Glassorchard", "funInStagekey2"}};
  for (const auto& [prefix, handler] : names) {
    SCOPED_TRACE(prefix);
    auto hud = std::dynamic_pointer_cast<cl_ui::ThemedPlayHud>(make(std::string(prefix) + "MfGamePlayUI"));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->stageHandlerName(), handler);
    hub->TotalsilverkeyCount = 10;
    // Hidden beforehand, so that finding the counter visible after the call proves the handler ran
    // and did its work, and not just that its name was accepted.
    rt::partOf(hud, "sliverkcount")->setVisible(false);
    EXPECT_TRUE(hud->callOperation(handler));
    EXPECT_TRUE(rt::partOf(hud, "sliverkcount")->visible());
  }
}

// Frame 1 calls prepareHud and frame 2 stops. Only hcount and walk_btn are placed, and both are
// empty marks, so lookups fail at two depths: "store" is missing from the HUD itself, while
// "hcount.tCoin_txt" is missing inside a child that exists.
constexpr const char* kOldLevelMovie = R"(duskhollow-movie 1
movie DE_old
root hud
clip hud class OldMfGamePlayUI behaviour ThemedPlayHud
  frames 2
  action 1 call prepareHud
  action 2 stop
  place mark name hcount
  place mark name walk_btn
end
clip mark
end
end-movie
)";

TEST_F(ThemedSetsTest, AHudWithoutItsChildrenSetsUpWhatItHasAndNamesWhatItLacks) {
  // Capturing starts before the movie is loaded, so messages written while the HUD is being
  // created are included.
  rt::log::Capture log;
  auto hud = std::dynamic_pointer_cast<rt::MovieClip>(load(kOldLevelMovie, rt::ClassDomain::create("DE_old", global)));
  ASSERT_NE(hud, nullptr);
  // Leaving frame 1 and coming back enters it anew, which runs its prepareHud action.
  hud->gotoAndStop(2);
  hud->gotoAndStop(1);
  for (const char* missing : {"hcount.tCoin_txt", "store", "pause_btn", "walk_btn.txt.txt", "timebox", "s_hint"})
    EXPECT_TRUE(log.contains(std::string("has no ") + missing + "; skipped")) << missing << "\n" << log.text();
  // The missing coin text inside hcount must not stop hcount itself from getting its press
  // listener.
  EXPECT_TRUE(rt::partOf(hud, "hcount")->hasEventListener(rt::events::press));
  // Added to the stage: the silver-key counter it lacks is named too.
  shell::Environment::current().stage->addChild(hud);
  EXPECT_TRUE(log.contains("has no sliverkcount; skipped")) << log.text();
}

}  // namespace
