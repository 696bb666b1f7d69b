// The level road's part of the hub: chapters, level selection, level movies,
// completion. Its transient fields are in level_road/level_road_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/part.h"

namespace rt {
class ClassDomain;
class DisplayObject;
}  // namespace rt

namespace level_road {

class LevelRoadPart : public shell::ShellPart<LevelRoadPart> {
 public:
  static constexpr const char* kPartName = "level_road::LevelRoadPart";

#define DH_PART_TABLE "level_road/level_road_fields.def"
#include "shell/part_members.inc"

  // Refreshes the level selection screen's counters (not built yet).
  void updateCoins1();
  // Loads the packaged level movie named in strUrl (not built yet).
  void Llod();
  // Loads the packaged mini-game movie named in strUrl3 (not built yet).
  void Llod3();
};

}  // namespace level_road
