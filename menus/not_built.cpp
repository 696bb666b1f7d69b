// Operations of the menus that the start-up walk and the main movie's clips
// call and that are not built yet.
#include "menus/menus_part.h"
#include "runtime/core/not_built.h"

namespace menus {

void MenusPart::ExitpromotionHandler() { DH_NOT_YET_BUILT("ExitpromotionHandler"); }
void MenusPart::newGamePromotion1() { DH_NOT_YET_BUILT("newGamePromotion1"); }
void MenusPart::newgamepromotionHandler() { DH_NOT_YET_BUILT("newgamepromotionHandler"); }
void MenusPart::NewsFun() { DH_NOT_YET_BUILT("NewsFun"); }
void MenusPart::credit_btnFun(rt::Event&) { DH_NOT_YET_BUILT("credit_btnFun"); }
void MenusPart::promotionFun(rt::Event&) { DH_NOT_YET_BUILT("promotionFun"); }

// Called by the title screens.
void MenusPart::onclicknews(rt::Event&) { DH_NOT_YET_BUILT("onclicknews"); }
void MenusPart::hold_btnFun(rt::Event&) { DH_NOT_YET_BUILT("hold_btnFun"); }
void MenusPart::hold_btnFun11(rt::Event&) { DH_NOT_YET_BUILT("hold_btnFun11"); }
void MenusPart::shareGameFun(rt::Event&) { DH_NOT_YET_BUILT("shareGameFun"); }
void MenusPart::acpopup(rt::Event&) { DH_NOT_YET_BUILT("acpopup"); }
void MenusPart::levelbtnFun(rt::Event&) { DH_NOT_YET_BUILT("levelbtnFun"); }
void MenusPart::visibleProfile199() { DH_NOT_YET_BUILT("visibleProfile199"); }
void MenusPart::newssss() { DH_NOT_YET_BUILT("newssss"); }

// Called by the UI library's bridge.
void MenusPart::newGamePromotion() { DH_NOT_YET_BUILT("newGamePromotion"); }
void MenusPart::splpurchasefun() { DH_NOT_YET_BUILT("splpurchasefun"); }

// Called by the settings and the exit panel.
void MenusPart::ShowPrivacyPop() { DH_NOT_YET_BUILT("ShowPrivacyPop"); }
void MenusPart::TonewPromotion() { DH_NOT_YET_BUILT("TonewPromotion"); }

}  // namespace menus
