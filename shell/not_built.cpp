// Operations of the shell that the start-up calls and that are not built yet.
#include "runtime/core/not_built.h"
#include "shell/game_shell.h"

namespace shell {

void StartupPart::CheckPlayGamesServices() { DH_NOT_YET_BUILT("CheckPlayGamesServices"); }
void StartupPart::login(rt::Event&) { DH_NOT_YET_BUILT("login"); }
void StartupPart::CheckNetBeforeSave() { DH_NOT_YET_BUILT("CheckNetBeforeSave"); }

}  // namespace shell
