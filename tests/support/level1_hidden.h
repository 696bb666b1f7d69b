// Level 1 resumed through the headless driver in one of its full-screen
// scenes (or any label) from a saved game, with presses on the parts of its
// timeline and the inventory's holding of an item.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "support/level_run.h"

namespace test_support {

class Level1SceneRunTest : public LevelRunTest {
 protected:
  // A new run whose saved game stands on `label` with these counters (and
  // these items in the strip), played from the title until the level stands
  // on `reached` (by default `label`); null (with a failure) when it did not.
  level1::Rgamecontainer1* resumeIn(const char* label,
                                    std::initializer_list<std::pair<const char*, std::int32_t>> counters = {},
                                    std::initializer_list<std::int32_t> items = {}, const char* reached = nullptr) {
    if (!reached) reached = label;
    rt::ObjectRef game = savedGame(label, counters);
    if (items.size() != 0) {
      rt::ListRef list = rt::makeList();
      for (std::int32_t id : items) list->push(rt::Value(id));
      game->set("invFrameHint", rt::Value(list));
    }
    stopRun();
    writeStartRecord(game);
    startRun(options());
    if (g_->currentLabel() == "Title") ask(*driver_, "click game_select1.game_select.game1.levelse1");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L1");
    for (int step = 0; step < 200; ++step) {
      auto* c = dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g_->MainRefMc, "gamecontainer").get());
      if (c && c->gameMc && c->gameMc->currentLabel() == reached) return level1_ = c;
      ask(*driver_, "advance 50");
    }
    ADD_FAILURE() << "level 1 did not reach " << reached;
    return level1_ = nullptr;
  }
  // The part of the level timeline at `path`.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) {
    return level1_ ? rt::pathAs<T>(level1_->gameMc, path) : nullptr;
  }
  // A press through the driver on a part of the level timeline; whether the
  // driver sent it (the part shown and not covered).
  bool pressOn(const std::string& path) {
    const json answer = json::parse(driver_->execute("press MC1.#0.gamecontainer.gameMc." + path));
    return answer.value("ok", false);
  }
  // A press at a point of the stage, whatever it hits.
  void pressAt(double x, double y) {
    ask(*driver_, "pointer " + std::to_string(x) + " " + std::to_string(y) + " down");
    ask(*driver_, "pointer " + std::to_string(x) + " " + std::to_string(y) + " up");
  }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  // How many strip slots show the item.
  int held(std::int32_t item) const {
    int count = 0;
    for (std::int32_t n = 1; level1_ && n <= level1::Rgamecontainer1::kSlots; ++n)
      if (auto s = level1_->slot(n); s && s->visible() && s->currentFrame() == item) ++count;
    return count;
  }
  // Whether the level takes presses.
  bool inputOn() const { return level1_ && level1_->gameMc && level1_->gameMc->mouseChildren(); }
  std::int32_t written(const char* key) const { return level1_->sharedobj->data->get(key).toInt(); }

  level1::Rgamecontainer1* level1_ = nullptr;
};

}  // namespace test_support
