// The level-complete clip, the puzzle frame, the settings panel and the
// solve offer of the themed sets, made by class name as the level container
// makes them, inside a small running level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/lifecycle/lifecycle.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "tests/CL_UI/bridge_harness.h"

namespace {

using bridge_test::BridgeHarness;
using bridge_test::BridgeLevel;

// Makes the panels through the shell, as the HUD's fixture does. No level is loaded here, so a
// test that needs one calls loadLevel itself.
class ThemedPanelsTest : public ::testing::Test, public BridgeHarness {
 protected:
  std::shared_ptr<rt::MovieClip> make(const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(hub->getClass(name));
  }
  static std::string text(const std::shared_ptr<rt::MovieClip>& clip, const char* path) {
    auto field = rt::pathAs<rt::TextField>(clip, path);
    return field ? field->text() : "<none>";
  }
  // No frame has the number -1, so a missing part fails the comparison.
  static int frameOf(const std::shared_ptr<rt::MovieClip>& clip, const char* path) {
    auto part = rt::pathAs<rt::MovieClip>(clip, path);
    return part ? part->currentFrame() : -1;
  }
  static void setUpAgain(const std::shared_ptr<rt::MovieClip>& clip) {
    // The set-up belongs to frame 1, so the clip has to leave that frame and return for it to run
    // again.
    clip->gotoAndStop(2);
    clip->gotoAndStop(1);
  }
  static void click(const std::shared_ptr<rt::DisplayObject>& control) {
    // A fatal assertion ends only this helper; the calling test goes on with its own checks.
    ASSERT_NE(control, nullptr);
    rt::Event event(rt::events::click, true);
    control->dispatchEvent(event);
  }
  rt::Stage& stage() { return *shell::Environment::current().stage; }
  plat::Lifecycle& lifecycle() { return *shell::Environment::current().lifecycle; }
  void screenshot(const rt::DisplayObject& clip, const std::string& name) {
    plat::HeadlessRenderer renderer;
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "cl_ui_screens";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(renderer.screenshot(clip, (dir / (name + ".png")).string(), &error)) << error;
  }
};

TEST_F(ThemedPanelsTest, PricesByCompletedLevels) {
  struct Case {
    int completed;
    const char *hint, *video, *skip, *solve;
  };
  // From 10 completed levels the video, the skip and the solve cost twice as much, while the hint
  // stays at 5.
  const Case cases[] = {{9, "-5", "-5", "-10", "-5"}, {10, "-5", "-10", "-20", "-10"}};
  // Both are made before the first case sets its level count, so any right price they show later
  // comes from setting them up again or adding them again.
  auto reusedFrame = make("Emberlatticepuzzle_design");
  auto reusedOffer = make("EmberlatticesolveUI");
  ASSERT_NE(reusedFrame, nullptr);
  ASSERT_NE(reusedOffer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    hub->LearderValue = c.completed;
    // Gives a balance of 69 and then 70, so a text left over from the first case would be noticed
    // in the second.
    hub->NewTotalHintCount = 60 + c.completed;
    setUpAgain(reusedFrame);
    // A new frame and the reused one must show the same, so both go through the same checks.
    for (const auto& frame : {make("Emberlatticepuzzle_design"), reusedFrame}) {
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(text(frame, "hint_btn.txt.txt"), c.hint);
      EXPECT_EQ(text(frame, "videobtn.txt.txt"), c.video);
      EXPECT_EQ(text(frame, "skipbtn.txt.txt"), c.skip);
      EXPECT_EQ(text(frame, "tCoin_txt"), std::to_string(60 + c.completed));
      EXPECT_EQ(text(frame, "thint_txt"), std::to_string(60 + c.completed));
    }
    // The offer's price is written on every add to the stage.
    stage().addChild(reusedOffer);
    EXPECT_EQ(text(reusedOffer, "txt.txt"), c.solve);
    // Taken off again, so that the next pass is a real add and writes the price anew.
    stage().removeChild(reusedOffer.get());
  }
}

TEST_F(ThemedPanelsTest, ThePuzzleFramesPriceHoldersAreOpaqueAgainAndItsVideoButtonWiredOnce) {
  auto frame = make("Emberlatticepuzzle_design");
  ASSERT_NE(frame, nullptr);
  // Made transparent first, so that an alpha of 1 afterwards can only come from the set-up.
  for (const char* holder : {"hint_btn.txt", "videobtn.txt", "skipbtn.txt"}) rt::pathOf(frame, holder)->setAlpha(0);
  setUpAgain(frame);
  for (const char* holder : {"hint_btn.txt", "videobtn.txt", "skipbtn.txt"})
    EXPECT_EQ(rt::pathOf(frame, holder)->alpha(), 1) << holder;
  // Matches every listener, so the call below removes them all and returns their number: 1 after
  // two set-ups means that the second did not add another.
  const auto every = [](const rt::DisplayObject::Listener&) { return true; };
  EXPECT_EQ(rt::partOf(frame, "videobtn")->removeListenersWhere(every), 1u);
  // The frame wires only its video button; a press handler of its own on one of these would act
  // beside the level's.
  for (const char* driven : {"Earn_btn", "Menu", "downbtn", "hint_btn", "identy", "resetbtn", "skipbtn"})
    EXPECT_FALSE(rt::partOf(frame, driven)->hasEventListener(rt::events::press)) << driven;
}

TEST_F(ThemedPanelsTest, TheSettingsPanelShowsTheShellsSettings) {
  struct Case {
    const char* name;
    bool music, voice, effects, noConfirmation;
    int quality;
  };
  // The three sound switches show frame 1 when on and 2 when off, but chk_box is the other way
  // round: 2 when the confirmation is turned off. The quality number is the frame itself. The last
  // case turns off the music alone, which tells its switch from the other two.
  const Case cases[] = {{"all on", true, true, true, false, 1},
                        {"all off", false, false, false, true, 3},
                        {"music off", false, true, true, false, 2}};
  auto reused = make("Emberlatticesetting_mc");
  ASSERT_NE(reused, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->bgsoundon = c.music;
    hub->voicesound = c.voice;
    hub->effctsound = c.effects;
    hub->dontshow_hintvar2 = c.noConfirmation;
    hub->quality = c.quality;
    setUpAgain(reused);  // as switched on the title screen meanwhile
    for (const auto& panel : {make("Emberlatticesetting_mc"), reused}) {
      EXPECT_EQ(frameOf(panel, "gbtnMute"), c.music ? 1 : 2);
      EXPECT_EQ(frameOf(panel, "gbtnMute2"), c.voice ? 1 : 2);
      EXPECT_EQ(frameOf(panel, "gbtnMute1"), c.effects ? 1 : 2);
      EXPECT_EQ(frameOf(panel, "chk_box"), c.noConfirmation ? 2 : 1);
      EXPECT_EQ(frameOf(panel, "qualitySettingMcf"), c.quality);
    }
  }
}

TEST_F(ThemedPanelsTest, TheQualitySwitchCyclesTheFieldAndTheAppliedQualityWithoutSaving) {
  ASSERT_NE(loadLevel(), nullptr);
  hub->quality = 1;
  hub->sharedobj3->set("quality", rt::Value(1));
  auto panel = make("Emberlatticesetting_mc");
  ASSERT_NE(panel, nullptr);
  // The same knob is used through the whole cycle, so its one listener has to work from whatever
  // quality the last click left.
  auto knob = rt::partOf(panel, "qualitySettingMcf");
  press(knob);  // the switch acts on a click only
  EXPECT_EQ(hub->quality, 1);
  struct Step {
    int quality;
    plat::Quality applied;
  };
  // Clicks lead from 1 to 2, to 3 and back to 1. The numbers do not rise with the quality: 1 is
  // medium, 2 is low and 3 is high.
  const Step steps[] = {{2, plat::Quality::Low}, {3, plat::Quality::High}, {1, plat::Quality::Medium}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.quality);
    click(knob);
    EXPECT_EQ(hub->quality, s.quality);
    EXPECT_EQ(frameOf(panel, "qualitySettingMcf"), s.quality);
    EXPECT_EQ(lifecycle().quality(), s.applied);
  }
  EXPECT_EQ(hub->sharedobj3->getInt("quality"), 1);
  EXPECT_FALSE(shell::Environment::current().storage->read("duskhollow.conf").ok());  // nothing written
  // The quality switch is silent: neither the press nor the three clicks adds to the count.
  EXPECT_EQ(clicks(), 0);
}

TEST_F(ThemedPanelsTest, ASecondSetUpLeavesOneListenerPerControl) {
  auto panel = make("Emberlatticesetting_mc");
  ASSERT_NE(panel, nullptr);
  // Together with its creation the panel is set up three times, so a control wired anew each time
  // would hold three listeners.
  setUpAgain(panel);
  setUpAgain(panel);
  const auto every = [](const rt::DisplayObject::Listener&) { return true; };
  for (const char* control : {"chk_box", "grate_btn", "gHome_btn", "gLevel_btn", "sharebtn", "gskip_btn", "gbtnMute",
                              "gbtnMute1", "gbtnMute2", "Earn_btn", "cbtn", "ResetBtn", "x1", "x2", "x3", "x4", "x5",
                              "qualitySettingMcf"}) {
    SCOPED_TRACE(control);
    EXPECT_EQ(rt::partOf(panel, control)->removeListenersWhere(every), 1u);
  }
  // gcontactbtn is the one control checked here that the panel leaves without a press handler.
  EXPECT_FALSE(rt::partOf(panel, "gcontactbtn")->hasEventListener(rt::events::press));

  auto offer = make("EmberlatticesolveUI");
  ASSERT_NE(offer, nullptr);
  setUpAgain(offer);
  // The offer's listener sits on the clip itself and not on a button inside it.
  EXPECT_EQ(offer->removeListenersWhere(every), 1u);
}

TEST_F(ThemedPanelsTest, ThePanelsSwitchesTurnTheSettingAndTheCloseHidesTheLevelsPanel) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  auto panel = make("Emberlatticesetting_mc");
  ASSERT_NE(panel, nullptr);
  // The close button acts on the panel that the level holds, so the one made here has to be handed
  // over first.
  level->settingMc = panel;
  // The presses below start from the shell's defaults, with effects and music on, so the first
  // press of each switch turns it off and moves it to frame 2.
  press(rt::partOf(panel, "gbtnMute1"));
  EXPECT_FALSE(hub->effctsound);
  EXPECT_EQ(frameOf(panel, "gbtnMute1"), 2);
  press(rt::partOf(panel, "gbtnMute"));
  EXPECT_FALSE(hub->bgsoundon);
  EXPECT_EQ(frameOf(panel, "gbtnMute"), 2);
  press(rt::partOf(panel, "gbtnMute"));
  EXPECT_TRUE(hub->bgsoundon);
  // The count is 1 after all three presses, so neither turning the effects off nor turning the
  // music off restarted it.
  EXPECT_EQ(level->gamesounds, 1);  // music on again: the level's music restarts
  press(rt::partOf(panel, "cbtn"));
  EXPECT_FALSE(panel->visible());
}

TEST_F(ThemedPanelsTest, TheLevelCompleteClipsThirdFrameEndsTheRunningLevel) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  bool quietBeforeCong = false;
  // Notes, at the moment the game reaches cong, whether removel has been asked for exactly once.
  // This checks the order, which the state after the run could not show. The script refers to
  // locals of this test, so it must run while the body does, as it does inside loop.advance.
  level->gameMc->addFrameScript("cong", [&] {
    quietBeforeCong = std::count(level->asked.begin(), level->asked.end(), "removel") == 1;
  });
  auto clip = make("Emberlatticelevel_comp1");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  // Started one frame early, so the clip arrives at frame 3 by playing, as in a game, and not by a
  // jump.
  clip->gotoAndPlay(2);
  // The clip plays on with the loop only once it is on the stage.
  stage().addChild(clip);
  loop.advance(1000);
  // The loop runs longer than the one step needs; being at 3 and stopped shows that the clip does
  // not run past it.
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(level->gameMc->currentLabel(), "cong");
  EXPECT_TRUE(quietBeforeCong);
}

TEST_F(ThemedPanelsTest, TheLevelCompleteClipWithoutARunningLevelSaysSo) {
  auto clip = make("Emberlatticelevel_comp1");
  ASSERT_NE(clip, nullptr);
  // Started before the jump, because the message comes from the clip's third frame.
  rt::log::Capture log;
  // Jumps straight to the frame that ends the level, so neither the stage nor the loop is needed.
  clip->gotoAndStop(3);
  EXPECT_TRUE(log.contains("no level is loaded; the level's end left out")) << log.text();
}

TEST_F(ThemedPanelsTest, ThePanelsAreDrawn) {
  // Set before the clips are made, so that the balance is there when the puzzle frame writes its
  // texts.
  hub->NewTotalHintCount = 80;
  for (const char* name : {"Emberlatticesetting_mc", "Emberlatticepuzzle_design", "EmberlatticesolveUI",
                           "EmberlatticeMfgameCong", "EmberlatticeMinvUI", "Emberlatticeinvtweenbox"}) {
    SCOPED_TRACE(name);
    auto clip = make(name);
    ASSERT_NE(clip, nullptr);
    screenshot(*clip, name);
  }
  auto panel = make("Emberlatticesetting_mc");
  // Goes through the panel's direct children only; parts nested deeper are not checked.
  for (const auto& child : *panel->childList()) {
    SCOPED_TRACE(child->name());
    EXPECT_TRUE(child->visible());
    EXPECT_GT(child->width(), 0);
  }
}

}  // namespace
