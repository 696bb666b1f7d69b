// The do-not-ask boxes of the walkthrough, video-solution and special-hint
// panels over level 1 in play (the puzzle skip's has its own test): each
// sets its switch and the settings boxes' frames, and the level's settings
// box then still sets the hint switch from what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/level_container.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

class DoNotAskBoxesTest : public economy_test::EconomyRunTest {};

TEST_F(DoNotAskBoxesTest, EachBoxSetsItsSwitchAndTheSettingsBoxes) {
  placeLevelInPlay();
  level_.container->videoID1 = 1;
  auto settings = level_.container->settingMc;
  ASSERT_TRUE(settings);
  auto box = rt::pathAs<rt::MovieClip>(settings, "chk_box");
  ASSERT_TRUE(box);
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* panel;
    const char* gesture;  // how the panel takes its presses
    bool shell::GameShell::*doNotAsk;
    const char* key;
    std::shared_ptr<rt::DisplayObject> shell::GameShell::*holder;
  } cases[] = {
      {"walkthrough", [&] { g_->walkthroughFun(1); }, "Wmc1.#0", "press", &shell::GameShell::dontshow_videovar,
       "dontshow_videovar", &shell::GameShell::mcWalkthrough},
      {"video solution", [&] { g_->PuzzleVideoFun(); }, "Vmc1.#0.mcVideoPuzzle", "click",
       &shell::GameShell::dontshow_puzzlevideovar, "dontshow_puzzlevideovar", &shell::GameShell::mcVideoPuzzleContainer},
      {"special hint", [&] { g_->deductnewHintPuzzleCoins(answer(), 1, 20); }, "Hmc2.#0.mcHintPuzzle1", "press",
       &shell::GameShell::dontshow_hintvar1, "dontshow_hintvar1", &shell::GameShell::mcHintPuzzleContainer1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*g_).*c.doNotAsk = false;
    g_->NewTotalHintCount = 30;
    box->gotoAndStop(1);
    c.open();
    ask(*driver_, std::string(c.gesture) + " " + c.panel + ".chk_box");
    EXPECT_TRUE((*g_).*c.doNotAsk);
    EXPECT_EQ(box->currentFrame(), 2);
    EXPECT_TRUE(readRecord()->getBool(c.key).value_or(false));
    rt::hide((*g_).*c.holder);
    // The settings box un-ticked turns charging without asking off.
    g_->dontshow_hintvar2 = true;
    settings->setVisible(true);
    rt::Event event(rt::events::press, true);
    box->dispatchEvent(event);
    EXPECT_EQ(box->currentFrame(), 1);
    EXPECT_FALSE(g_->dontshow_hintvar2);
    settings->setVisible(false);
  }
}

}  // namespace
