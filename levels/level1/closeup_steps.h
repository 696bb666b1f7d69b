// What level 1's close-up set-ups share: the step clip of panel K, the common
// set-up that prepares the panel and binds its step table, and the shapes of
// a few step operations that several panels repeat.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

// A step table and the clip it is bound on: close-up K's step clip (panel K,
// `clip` its path below the level timeline while the close-up panel shows
// frame K), or a room prop (panel 0, `clip` the prop's name in its room).
struct ChainTable {
  int panel;
  const char* room;
  const char* clip;
  std::span<const level::StepRow> steps;
};
// The step tables of rooms 2 and 3: their close-ups' (levels/level1/room2_closeups.cpp,
// room3_closeups.cpp) and their props' (levels/level1/room_props.cpp).
std::span<const ChainTable> roomTwoCloseUpChains();
std::span<const ChainTable> roomThreeCloseUpChains();
std::span<const ChainTable> propChains();

inline Rgamecontainer1& level1Of(level::GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

// Panel K's step clip `panell.n<K>.mc<K>.mc<K>a`, or null.
inline std::shared_ptr<rt::MovieClip> stepClip(Rgamecontainer1& level, int k) {
  const std::string n = std::to_string(k);
  return level.partOfLevelAs<rt::MovieClip>("panell.n" + n + ".mc" + n + ".mc" + n + "a");
}

// The set-up of a step-chain panel: the panel prepared (its step clip at
// frame 1) and its table bound, which runs step "a1" once.
inline void setUpChain(Rgamecontainer1& level, int k, std::span<const level::StepRow> steps) {
  level.preparePanel(k, 1);
  level::bindSteps(level, stepClip(level, k), steps);
}

// The pick-up of item `item` at the child `obj<item>` of `holder`, counted by
// `counter`: hidden once the counter is at least `taken`, else offered
// through pick-up copy `copy` (1: object_takenfun, 2: object_takenfun2).
inline void offerItem(Rgamecontainer1& level, const std::shared_ptr<rt::DisplayObject>& holder, int item,
                      level::IntKey counter, std::int32_t taken, int copy = 1) {
  auto clip = rt::partOf(holder, "obj" + std::to_string(item));
  if (level.progress.value(counter) >= taken) {
    rt::hide(clip);
    return;
  }
  if (!clip) return;
  if (copy == 2) level.object_takenfun2(clip, item, std::string(counter.name));
  else level.object_takenfun(clip, item, std::string(counter.name));
}

}  // namespace level1
