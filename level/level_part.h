// The level container framework's part of the hub: the values a level
// container reads from the hub or writes for the level's end. Its transient
// fields are in level/level_fields.def.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "shell/part.h"

namespace level {

class LevelPart : public shell::ShellPart<LevelPart> {
 public:
  static constexpr const char* kPartName = "level::LevelPart";

#define DH_PART_TABLE "level/level_fields.def"
#include "shell/part_members.inc"

  // The container that last wired each theme's cached widgets, by address
  // only (it may be gone): the next container to take the widgets detaches
  // that one's handlers from them.
  std::map<std::string, const void*, std::less<>> themedWidgetsWiredBy;
};

}  // namespace level
