// The news button `newsbtn` of the title, chapter and level-selection
// screens: the click, then the news panel; the first press makes the panel
// (kept as `Newspanel` in its holder `Newspanelv`) and fills it in a second
// run.
#include "menus/menus_part.h"
#include "shell/game_shell.h"

namespace menus {

void MenusPart::onclicknews(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  const bool made = Newspanel != nullptr;
  NewsFun();
  if (!made) NewsFun();
}

}  // namespace menus
