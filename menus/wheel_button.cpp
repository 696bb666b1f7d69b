// The title screens' daily-wheel button `spwheel`.
#include "menus/menus_part.h"
#include "rewards/wheel_support.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace menus {

void MenusPart::spwheelshow() {
  shell::GameShell& g = shell();
  g.ClickSound();
  const rewards::ObjectPtr wheel = rt::partOf(&g, "spwheel");
  rt::stopAt(wheel, 1);
  rewards::press(wheel, g.handler(&rewards::RewardsPart::spin_fun));
  rewards::showLanguage(rt::partOf(wheel, "sptxt"), g.Language);
  // A menu screen shows: a wheel opening that waited for one happens now.
  g.spinopenwaiting();
}

}  // namespace menus
