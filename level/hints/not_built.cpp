// Operations of the hints that built code calls and that are not built yet.
#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

void GameContainer::GlowVisFalseFun() { DH_NOT_YET_BUILT("GlowVisFalseFun"); }
void GameContainer::hideHint(rt::Event&) { DH_NOT_YET_BUILT("hideHint"); }
void GameContainer::BghintFun(rt::Event&) { DH_NOT_YET_BUILT("BghintFun"); }
void GameContainer::TYROncompleteFunction() { DH_NOT_YET_BUILT("TYROncompleteFunction"); }
void GameContainer::showHint() { DH_NOT_YET_BUILT("showHint"); }
void GameContainer::HintCountFun1() { DH_NOT_YET_BUILT("HintCountFun1"); }

}  // namespace level
