#include "shell/game_shell.h"

namespace shell {

GameShell::GameShell() = default;
GameShell::~GameShell() = default;

}  // namespace shell
