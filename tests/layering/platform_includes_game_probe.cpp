// Must not build: the platform sees no game header.
#include "shell/game_shell.h"
