// A level finished the way its container reports it, for tests of the
// shell's side of the completion on a running level (level 1 reached by its
// road through the driver): the level timeline on "cong", the container's
// play time and score, the shell's star grade and time, the level-complete
// panel made from the UI library's class and put where the shell reads it,
// then the completion report, run on the loop as a frame script's would be.
// Header-only, on the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace test_support {

struct Completion {
  std::int32_t seconds = 500;
  double containerGrade = 5;
  double score = 4100;
};

// The running level's container, or null.
inline level1::Rgamecontainer1* runningLevel1(shell::GameShell& g) {
  return dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g.MainRefMc, "gamecontainer").get());
}

// Finishes the running level; false (with a test failure) when no level runs
// or the panel's class is missing.
inline bool completeRunningLevel(app::HeadlessDriver& d, shell::GameShell& g, const Completion& c = {}) {
  level1::Rgamecontainer1* level = runningLevel1(g);
  EXPECT_TRUE(level) << "no level is running";
  if (!level) return false;
  level->gameMc->gotoAndStop(std::string("cong"));
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("EmberlatticeMfgameCong"));
  EXPECT_TRUE(panel) << "the UI library has no level-complete panel";
  if (!panel) return false;
  panel->setName("mcGameCong");
  level->addChild(panel);
  level->mcGameCong = panel;
  level->timeCount = c.seconds;
  level->scoreValue = c.score;
  g.starCount = c.containerGrade;
  g.timeValue = c.seconds;
  shell::GameShell* hub = &g;
  const auto score = static_cast<std::int32_t>(c.score);
  d.application()->loop().setTimeout(level->levelOwner(), 0, [hub, score] { hub->shared_object(hub->walkNO, score); });
  d.execute("advance 1");
  return true;
}

}  // namespace test_support
