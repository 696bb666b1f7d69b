// Level 1 played through the headless driver from a saved game of its own:
// each case writes its record and band file, starts a run and enters the
// level from the title as a player does. The level's parts by their path
// below the level timeline, presses on them, its saved keys and the sounds
// played since a mark.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "support/level_run.h"

namespace test_support {

class Level1SceneTest : public LevelRunTest {
 protected:
  static constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";

  // A new run on a record holding `game` as level 1's saved game (none: a
  // fresh level), with the shell's voice switch as given, and level 1
  // entered; null (with a failure) when it did not load.
  level1::Rgamecontainer1* start(const rt::ObjectRef& game, bool voice = true) {
    stopRun();
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    writeStartRecord(game);
    startRun(options());
    g_->voicesound = voice;
    g_->effctsound = true;
    g_->bgsoundon = true;
    level_ = {};
    level1_ = enterLevel1();
    return level1_;
  }
  level1::Rgamecontainer1& l() { return *level1_; }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  // A press through the driver on the part of the level timeline at `path`.
  json pressAt(const std::string& path) { return ask(*driver_, "press " + std::string(kLevel) + "." + path); }
  json getAt(const std::string& path) { return ask(*driver_, "get " + std::string(kLevel) + "." + path); }
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) {
    return rt::pathAs<T>(l().gameMc, path);
  }
  std::string label() { return l().gameMc->currentLabel(); }
  std::string labelOf(const std::string& path) {
    auto clip = part<rt::MovieClip>(path);
    return clip ? clip->currentLabel() : "<none>";
  }
  bool shown(const std::string& path) {
    auto p = part(path);
    return p && p->visible();
  }
  bool takesPresses(const std::string& path) {
    auto p = part(path);
    return p && p->visible() && p->hasEventListener(rt::events::press);
  }
  // A key of the level's saved game (0 when absent).
  std::int32_t saved(const char* key) {
    const rt::Value v = l().sharedobj->data->get(key);
    return v.isNumeric() ? v.toInt() : 0;
  }
  // The newest sound record of that name, or null.
  static const plat::SoundRecord* lastSound(const std::string& name) {
    const auto& records = shell::Environment::current().sound->records();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  static bool playing(const std::string& name) {
    const plat::SoundRecord* r = lastSound(name);
    return r && r->state == plat::SoundState::Playing;
  }

  level1::Rgamecontainer1* level1_ = nullptr;
};

}  // namespace test_support
