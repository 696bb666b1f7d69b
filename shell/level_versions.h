// Level versions: stored level movies that the version file marks as outdated are deleted.
#pragma once

#include "shell/part.h"

namespace shell {

class LevelVersionsPart : public shell::ShellPart<LevelVersionsPart> {
 public:
};

}  // namespace shell
