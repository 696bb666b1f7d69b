// Operations of the menus that the start-up walk and the main movie's clips
// call and that are not built yet.
#include "menus/menus_part.h"
#include "runtime/core/not_built.h"

namespace menus {

void MenusPart::ExitpromotionHandler() { DH_NOT_YET_BUILT("ExitpromotionHandler"); }
void MenusPart::newGamePromotion1() { DH_NOT_YET_BUILT("newGamePromotion1"); }
void MenusPart::newgamepromotionHandler() { DH_NOT_YET_BUILT("newgamepromotionHandler"); }

// Called by the UI library's bridge.
void MenusPart::newGamePromotion() { DH_NOT_YET_BUILT("newGamePromotion"); }

// Called by the settings and the exit panel.
void MenusPart::TonewPromotion() { DH_NOT_YET_BUILT("TonewPromotion"); }

}  // namespace menus
