// Operations of the menus that the start-up walk and the main movie's clips
// call and that are not built yet.
#include "menus/menus_part.h"
#include "runtime/core/not_built.h"

namespace menus {

void MenusPart::ExitpromotionHandler() { DH_NOT_YET_BUILT("ExitpromotionHandler"); }
void MenusPart::ContactDetails() { DH_NOT_YET_BUILT("ContactDetails"); }
void MenusPart::buttonPressed(rt::Event&) { DH_NOT_YET_BUILT("buttonPressed"); }
void MenusPart::newGamePromotion1() { DH_NOT_YET_BUILT("newGamePromotion1"); }
void MenusPart::newgamepromotionHandler() { DH_NOT_YET_BUILT("newgamepromotionHandler"); }
void MenusPart::NewsFun() { DH_NOT_YET_BUILT("NewsFun"); }
void MenusPart::quitFun(rt::Event&) { DH_NOT_YET_BUILT("quitFun"); }
void MenusPart::Enter_in(rt::Event&) { DH_NOT_YET_BUILT("Enter_in"); }
void MenusPart::credit_btnFun(rt::Event&) { DH_NOT_YET_BUILT("credit_btnFun"); }
void MenusPart::promotionFun(rt::Event&) { DH_NOT_YET_BUILT("promotionFun"); }
void MenusPart::gotoWalkthroughPage1() { DH_NOT_YET_BUILT("gotoWalkthroughPage1"); }

// Called by the title screens.
void MenusPart::onclicknews(rt::Event&) { DH_NOT_YET_BUILT("onclicknews"); }
void MenusPart::onclicksetting(rt::Event&) { DH_NOT_YET_BUILT("onclicksetting"); }
void MenusPart::hold_btnFun(rt::Event&) { DH_NOT_YET_BUILT("hold_btnFun"); }
void MenusPart::hold_btnFun11(rt::Event&) { DH_NOT_YET_BUILT("hold_btnFun11"); }
void MenusPart::shareGameFun(rt::Event&) { DH_NOT_YET_BUILT("shareGameFun"); }
void MenusPart::acpopup(rt::Event&) { DH_NOT_YET_BUILT("acpopup"); }
void MenusPart::levelbtnFun(rt::Event&) { DH_NOT_YET_BUILT("levelbtnFun"); }
void MenusPart::ContactFun1(rt::Event&) { DH_NOT_YET_BUILT("ContactFun1"); }
void MenusPart::visibleProfile199() { DH_NOT_YET_BUILT("visibleProfile199"); }
void MenusPart::spwheelshow() { DH_NOT_YET_BUILT("spwheelshow"); }
void MenusPart::settingFFun1() { DH_NOT_YET_BUILT("settingFFun1"); }
void MenusPart::newssss() { DH_NOT_YET_BUILT("newssss"); }

// Called by the UI library's bridge.
void MenusPart::support1() { DH_NOT_YET_BUILT("support1"); }
void MenusPart::support2() { DH_NOT_YET_BUILT("support2"); }
void MenusPart::support3() { DH_NOT_YET_BUILT("support3"); }
void MenusPart::support4() { DH_NOT_YET_BUILT("support4"); }
void MenusPart::support5() { DH_NOT_YET_BUILT("support5"); }
void MenusPart::ContactFun2() { DH_NOT_YET_BUILT("ContactFun2"); }
void MenusPart::ratemepopfun() { DH_NOT_YET_BUILT("ratemepopfun"); }
void MenusPart::rFun() { DH_NOT_YET_BUILT("rFun"); }
void MenusPart::Ratingfun1() { DH_NOT_YET_BUILT("Ratingfun1"); }
void MenusPart::newGamePromotion() { DH_NOT_YET_BUILT("newGamePromotion"); }
void MenusPart::exitFun() { DH_NOT_YET_BUILT("exitFun"); }

// Called by the hint panel.
void MenusPart::panelsoundcheck() { DH_NOT_YET_BUILT("panelsoundcheck"); }

}  // namespace menus
