// The level-state band files: ten files, each holding the progress of up to ten levels.
#pragma once

#include "shell/part.h"

namespace shell {

class BandFilesPart : public shell::ShellPart<BandFilesPart> {
 public:
};

}  // namespace shell
