// Level 1's operations that built code calls and that are not built yet: its
// scenes, the set-ups of the close-up panels and item windows not built yet,
// room 2's hidden-box piece, and the level content's one-second tick.
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/core/not_built.h"

namespace level1 {

// The macro gets each operation's own name as text, so function name and string have to stay in
// step. A parameter list that differs from the header's would define a separate overload, and
// calls to the declared function would then not link.
void zoom1Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom1Handler"); }
void zoom2Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom2Handler"); }
void zoom3Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom3Handler"); }
void zoom5Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom5Handler"); }
void zoom6Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom6Handler"); }
void zoom7Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom7Handler"); }
void zoom51Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom51Handler"); }
// The names follow what DH_WINDOW pastes together in panels.h from a row of windows.def: row 3
// declares iner3Handler, taking the level by reference.
void iner1Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner1Handler"); }
void iner2Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner2Handler"); }
void iner3Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner3Handler"); }
void iner4Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner4Handler"); }
void iner5Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner5Handler"); }
void iner6Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner6Handler"); }
void iner7Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner7Handler"); }
// DH_PANEL forms these names the same way from panels.def, so row 6 declares panelln6fun2.
void panelln6fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln6fun2"); }
void panelln11fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln11fun2"); }
// relaySolved calls this last, once close-up 12 has been opened and its step clip sent to "a2".
void panelln12fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln12fun2"); }
void panelln13fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln13fun2"); }
void panelln14fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln14fun2"); }
void panelln15fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln15fun2"); }
void panelln16fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln16fun2"); }
// quizSolved calls this last, after saving puzzle17c and opening close-up 17.
void panelln17fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln17fun2"); }
void panelln18fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln18fun2"); }
void panelln19fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln19fun2"); }
void panelln20fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln20fun2"); }
void panelln21fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln21fun2"); }
void panelln22fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln22fun2"); }
void panelln23fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln23fun2"); }
void panelln24fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln24fun2"); }
// resetInPlace runs this for "zoom51" and reports the reset as done when it returns.
void Rgamecontainer1::rseet() { DH_NOT_YET_BUILT("rseet"); }
// hiddenObjectsDone hangs this on the collect button of "zm3" as a press listener, hence the event
// parameter.
void Rgamecontainer1::colfun(rt::Event&) { DH_NOT_YET_BUILT("colfun"); }
void Rgamecontainer1::colfun5(rt::Event&) { DH_NOT_YET_BUILT("colfun5"); }
void Rgamecontainer1::funz24() { DH_NOT_YET_BUILT("funz24"); }
// The solve bar's restart of close-up 6 comes here through restartLock.
void Rgamecontainer1::mc6afun2() { DH_NOT_YET_BUILT("mc6afun2"); }
void Rgamecontainer1::funz15() { DH_NOT_YET_BUILT("funz15"); }
void Rgamecontainer1::moveBtn() { DH_NOT_YET_BUILT("moveBtn"); }
void Rgamecontainer1::obj6(rt::Event&) { DH_NOT_YET_BUILT("obj6"); }

}  // namespace level1
