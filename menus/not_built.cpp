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
void MenusPart::coinpopup(rt::Event*) { DH_NOT_YET_BUILT("coinpopup"); }
void MenusPart::keypopup(rt::Event*) { DH_NOT_YET_BUILT("keypopup"); }
void MenusPart::NewsFun() { DH_NOT_YET_BUILT("NewsFun"); }
void MenusPart::quitFun(rt::Event&) { DH_NOT_YET_BUILT("quitFun"); }
void MenusPart::Enter_in(rt::Event&) { DH_NOT_YET_BUILT("Enter_in"); }
void MenusPart::credit_btnFun(rt::Event&) { DH_NOT_YET_BUILT("credit_btnFun"); }
void MenusPart::promotionFun(rt::Event&) { DH_NOT_YET_BUILT("promotionFun"); }
void MenusPart::gotoWalkthroughPage1() { DH_NOT_YET_BUILT("gotoWalkthroughPage1"); }

}  // namespace menus
