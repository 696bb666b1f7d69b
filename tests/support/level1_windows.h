// Level 1 resumed from a saved game through the headless driver, for tests of
// its item windows: the game written to the band file before a new run, the
// level played to its room, a window opened by a press on the slot of its
// container item, and the window's parts by path.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <filesystem>

#include "support/level_run.h"

namespace test_support {

class Level1WindowTest : public LevelRunTest {
 protected:
  static constexpr const char* kLevelPath = "MC1.#0.gamecontainer.gameMc.";

  // A new run resuming `room` with these counters and the strip holding these
  // items (newest first); null (with a failure) when no room was reached.
  level1::Rgamecontainer1* resume(const char* room,
                                  std::initializer_list<std::pair<const char*, std::int32_t>> counters,
                                  const std::vector<std::int32_t>& items) {
    rt::ObjectRef game = savedGame(room, counters);
    rt::ListRef strip = rt::makeList();
    for (std::int32_t item : items) strip->push(rt::Value(item));
    game->set("invFrameHint", rt::Value(strip));
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    writeStartRecord(game);
    startRun(options());
    container_ = playLevel1ToARoom();
    if (container_) ask(*driver_, "advance 1000");
    return container_;
  }
  level1::Rgamecontainer1& level() { return *container_; }
  // A picture of the stage, left in the test's temporary folder under
  // "level1_windows" for a person to look at.
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "level1_windows";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }
  // The window of the item in slot n, grown open.
  void openSlot(int n) {
    ask(*driver_, std::string("press ") + kLevelPath + "mcContent.mcContainer.i" + std::to_string(n));
    ask(*driver_, "advance 600");
  }
  // A part of the level timeline, of the open window clip (`panell.mc`).
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) {
    return rt::pathAs<T>(container_->gameMc, path);
  }
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> inWindow(const std::string& path) {
    return part<T>("panell.mc." + path);
  }
  std::string windowLabel() {
    auto clip = part<rt::MovieClip>("panell.mc");
    return clip ? clip->currentLabel() : std::string("<none>");
  }
  // Presses and clicks through the driver on parts of the level timeline.
  json on(const char* command, const std::string& path) {
    return ask(*driver_, std::string(command) + " " + kLevelPath + path);
  }
  void pressInWindow(const std::string& path) { on("press", "panell.mc." + path); }
  void clickInWindow(const std::string& path) { on("click", "panell.mc." + path); }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  // Whether the strip shows the item in a slot.
  bool holds(std::int32_t item) { return container_->invdis(item) > 0 && container_->slot(container_->invdis(item))->visible(); }
  // The saved value of a key of the level's progress object.
  std::int32_t saved(const char* key) {
    auto v = container_->sharedobj && container_->sharedobj->data ? container_->sharedobj->data->get(key) : rt::Value();
    return v.isNumeric() ? static_cast<std::int32_t>(v.toNumber()) : -1;
  }

  level1::Rgamecontainer1* container_ = nullptr;
};

}  // namespace test_support
