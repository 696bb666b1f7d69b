// Must not build: the runtime sees no game header.
#include "shell/game_shell.h"
