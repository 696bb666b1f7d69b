// Operations of the hints that built code calls and that are not built yet.
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

void Rgamecontainer1::GlowVisFalseFun() { DH_NOT_YET_BUILT("GlowVisFalseFun"); }
void Rgamecontainer1::hideHint(rt::Event&) { DH_NOT_YET_BUILT("hideHint"); }
void Rgamecontainer1::BghintFun(rt::Event&) { DH_NOT_YET_BUILT("BghintFun"); }
// The task list's opening from the HUD.
void Rgamecontainer1::tasknewfun(rt::Event&) { DH_NOT_YET_BUILT("tasknewfun"); }
void Rgamecontainer1::TYROncompleteFunction() { DH_NOT_YET_BUILT("TYROncompleteFunction"); }
void Rgamecontainer1::HintCountFun1() { DH_NOT_YET_BUILT("HintCountFun1"); }

}  // namespace level
