// Level 1 resumed through the headless driver on one of its full-screen
// scenes (the quiz, the knight relay) from a saved game, and pressed there
// as a player presses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "support/level_run.h"

namespace test_support {

class Level1SceneRun : public LevelRunTest {
 protected:
  static constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc.";

  // A new run on a record holding the saved game, level 1 entered by its
  // road and waited for until its timeline stands on `scene`; null (with a
  // failure) when it does not.
  level1::Rgamecontainer1* resumeOn(const char* scene, const rt::ObjectRef& game) {
    stopRun();
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    writeStartRecord(game);
    startRun(options());
    if (g_->currentLabel() == "Title") ask(*driver_, "click game_select1.game_select.game1.levelse1");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L1");
    for (int step = 0; step < 200; ++step) {
      auto* c = dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g_->MainRefMc, "gamecontainer").get());
      if (c && c->gameMc && c->gameMc->currentLabel() == scene) {
        scene_ = c;
        return c;
      }
      ask(*driver_, "advance 50");
    }
    ADD_FAILURE() << "level 1 did not resume on " << scene;
    return nullptr;
  }
  level1::Rgamecontainer1& l() { return *scene_; }
  // A click (down and up) on a part of the level timeline; whether the
  // driver could reach it.
  bool clickOn(const std::string& path) {
    return nlohmann::json::parse(driver_->execute("click " + std::string(kLevel) + path))["ok"].get<bool>();
  }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  json get(const std::string& path) { return ask(*driver_, "get " + std::string(kLevel) + path); }
  int frameAt(const std::string& path) { return get(path)["currentFrame"].get<int>(); }
  std::int32_t saved(const char* key) { return l().sharedobj->data->get(key).toInt(); }
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "level1_scenes";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }

 private:
  level1::Rgamecontainer1* scene_ = nullptr;
};

}  // namespace test_support
