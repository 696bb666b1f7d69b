// Operations of the shell that the start-up and the game-services sign-in call
// and that are not built yet.
#include "runtime/core/not_built.h"
#include "shell/game_shell.h"

namespace shell {

void StartupPart::CheckNetBeforeSave() { DH_NOT_YET_BUILT("CheckNetBeforeSave"); }
void GameServicesPart::ShowNotiPop() { DH_NOT_YET_BUILT("ShowNotiPop"); }
void GameServicesPart::CheckNetBeforeAutoSave() { DH_NOT_YET_BUILT("CheckNetBeforeAutoSave"); }

}  // namespace shell
