// The level road's part of the hub: chapters, level selection, level movies, completion.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/not_built.h"
#include "shell/part.h"

namespace rt {
class ClassDomain;
class DisplayObject;
}  // namespace rt

namespace level_road {

class LevelRoadPart : public shell::ShellPart<LevelRoadPart> {
 public:
  // The class domain of the running level movie: the shell's own domain from
  // the entry of "game page" until the level movie has loaded, then the
  // movie's own domain.
  std::shared_ptr<rt::ClassDomain> AD;
  // The root of the loaded level movie (its child `gamecontainer` is the
  // level container); null when no level movie is loaded.
  std::shared_ptr<rt::DisplayObject> MainRefMc;
  // The location of the level movie being loaded (a stored file or a
  // download address).
  std::string strUrl;

  // Refreshes the level selection screen's counters.
  void updateCoins1() { DH_NOT_YET_BUILT("updateCoins1"); }
};

}  // namespace level_road
