// Operations of the shell that the start-up calls and that are not built yet.
#include "runtime/core/not_built.h"
#include "shell/game_shell.h"

namespace shell {

void StartupPart::deActivate(rt::Event&) { DH_NOT_YET_BUILT("deActivate"); }
void StartupPart::Activate(rt::Event&) { DH_NOT_YET_BUILT("Activate"); }
void StartupPart::continueFun(rt::Event&) { DH_NOT_YET_BUILT("continueFun"); }
void StartupPart::CheckPlayGamesServices() { DH_NOT_YET_BUILT("CheckPlayGamesServices"); }
void StartupPart::onConnection(bool) { DH_NOT_YET_BUILT("onConnection"); }
void StartupPart::login(rt::Event&) { DH_NOT_YET_BUILT("login"); }
void StartupPart::CheckNetBeforeSave() { DH_NOT_YET_BUILT("CheckNetBeforeSave"); }
void ShellCorePart::AdArea() { DH_NOT_YET_BUILT("AdArea"); }
void ShellCorePart::NoAdArea() { DH_NOT_YET_BUILT("NoAdArea"); }
void StartupPart::pauseGame() { DH_NOT_YET_BUILT("pauseGame"); }

}  // namespace shell
