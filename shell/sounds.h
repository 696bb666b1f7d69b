// Music, sound effects and class lookup by name.
#pragma once

#include "shell/part.h"

namespace shell {

class SoundsPart : public shell::ShellPart<SoundsPart> {
 public:
};

}  // namespace shell
