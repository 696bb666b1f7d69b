// What the completion record, the congratulation panel and the first-clear
// reward share: the completion map's keys, the achievement grant, the
// copies of saved lists and the press wiring of the panel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/display/event.h"
#include "runtime/value/value.h"
#include "shell/game_shell.h"

namespace level_road {

// The last level: it has no first-clear reward and no level after it.
inline constexpr std::int32_t kLastLevel = 95;

// The completion map's keys of level n: completed, reward granted, reward
// question settled.
inline std::string gameFlag(std::int32_t n) { return "Game" + std::to_string(n); }
inline std::string rewardFlag(std::int32_t n) { return "Rew" + std::to_string(n); }
inline std::string settledFlag(std::int32_t n) { return "SGame" + std::to_string(n); }

// Achievement k earned, once: its flag and the new-achievement badge, both
// saved. False when it was earned already.
inline bool earnAchievement(shell::GameShell& g, int k) {
  if (g.AchievementSuccess[k]) return false;
  g.AchievementSuccess[k] = true;
  g.keep(shell::saved::Family::AchievementSuccess, k);
  g.Achievementexm = true;
  g.keep<shell::saved::Key::Achievementexm>();
  return true;
}

// The record's key K := the list as it is now: the record keeps this list,
// the field goes on with a copy of it, so later changes of the field reach
// the record only when it is kept again.
template <shell::saved::Key K>
void keepListCopy(shell::GameShell& g, rt::ListRef& field) {
  g.keep<K>();
  if (field) field = rt::makeList(field->items());
}

// A press on the control runs the listener (added once however often).
inline void onPress(const std::shared_ptr<rt::DisplayObject>& control, const rt::DisplayObject::Listener& listener) {
  if (control) control->addEventListener(rt::events::press, listener);
}

// A number as a text field shows it ("10823", "-61").
inline std::string numberText(double value) { return rt::Value(value).toString(); }

}  // namespace level_road
