// Operations of the shell that built code calls and that are not built yet
// (none at present).
#include "runtime/core/not_built.h"
#include "shell/game_shell.h"

namespace shell {}  // namespace shell
