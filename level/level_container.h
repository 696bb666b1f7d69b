// What every level container offers the shell and the UI library: the
// operations and fields they use on the running level (`gamecontainer` of the
// level movie's root). A level container class derives from rt::MovieClip and
// from this.
//
// The shell and CommonCode reach the running container only through
// runningLevel(), which finds it under the level layer `MC1`; with no level
// loaded it gives null, and callers then do nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/movie_clip.h"

namespace shell {
class GameShell;
}

namespace level {

class LevelContainer {
 public:
  virtual ~LevelContainer();

  // The level timeline (frame labels are the level's screens and scenes).
  std::shared_ptr<rt::MovieClip> gameMc;
  // Widgets the container made from the UI library: the instruction screen
  // ("instUI"), the in-level settings menu and the play HUD; null until made.
  std::shared_ptr<rt::MovieClip> instmc;
  std::shared_ptr<rt::MovieClip> settingMc;
  std::shared_ptr<rt::MovieClip> mcGamePlayUI;
  // True while play is paused (set by the shell).
  bool pausevar = false;

  // Stops every sound, the play timer and the in-play input listeners; keeps
  // the level on its label and saves nothing.
  virtual void removel();
  // The music of the scene now shown.
  virtual void gamesound();
  // The level's voice toggle clip and its check, for levels that have one;
  // level 1 has neither (null, and vccheck does nothing).
  virtual rt::MovieClip* voicemc() { return nullptr; }
  virtual void vccheck() {}

  // A progress field of the level by its key name (pcount, puzzle91, ...),
  // or nothing for a name that is none of the level's.
  virtual std::optional<rt::Value> progressField(std::string_view name) const {
    (void)name;
    return std::nullopt;
  }

  // The level's refresh after a balance change.
  virtual void SupFun();
  // The level's own counter refresh (the store button and the puzzle frame).
  virtual void updateCoins();
};

// The container of the level loaded in the shell's level layer `MC1` (the
// child `gamecontainer` of `MainRefMc`, else of the layer's first child), or
// null when no level is loaded.
LevelContainer* runningLevel(shell::GameShell& shell);

}  // namespace level
