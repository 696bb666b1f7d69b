// Operations of the menus that the start-up walk calls and that are not
// built yet.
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

}  // namespace menus
