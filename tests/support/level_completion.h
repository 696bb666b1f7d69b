// A level finished the way a player finishes it, for tests of the shell's
// side of the completion on a running level (level 1 reached by its road
// through the driver): the container's play time set, then its timeline sent
// to "cong" from the loop, as a pressed clip named "cong" sends it; the
// container grades the time, makes the level-complete panel and reports.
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
  std::int32_t seconds = 500;  // the play time at the end
};

// The running level's container, or null.
inline level1::Rgamecontainer1* runningLevel1(shell::GameShell& g) {
  return dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g.MainRefMc, "gamecontainer").get());
}

// Finishes the running level; false (with a test failure) when no level runs
// or it made no level-complete panel.
inline bool completeRunningLevel(app::HeadlessDriver& d, shell::GameShell& g, const Completion& c = {}) {
  level1::Rgamecontainer1* level = runningLevel1(g);
  EXPECT_TRUE(level) << "no level is running";
  if (!level) return false;
  // A level already finished is played again first (a go-to to the frame
  // shown runs nothing).
  if (level->gameMc->currentLabel() == "cong") level->gameMc->gotoAndStop(std::string("start"));
  level->timeCount = c.seconds;
  d.application()->loop().setTimeout(level->levelOwner(), 0,
                                     [level] { level->gameMc->gotoAndStop(std::string("cong")); });
  d.execute("advance 1");
  EXPECT_TRUE(level->mcGameCong) << "the level made no level-complete panel";
  return level->mcGameCong != nullptr;
}

}  // namespace test_support
