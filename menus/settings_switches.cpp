// The switches of a level's settings panel, and the display qualities that
// the panel's quality switch and the mini-game screens apply.
//
// Each switch flips its flag, sets the record key of that flag and writes the
// record at once. The caller flips its own button and plays or stops sound:
// these only keep the setting.
#include "menus/menus_part.h"
#include "platform/lifecycle/lifecycle.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

template <shell::saved::Key K>
void flipAndSave(shell::GameShell& g, bool& flag) {
  flag = !flag;
  g.keep<K>();
  g.MainStorage();
}

void apply(plat::Quality quality) { shell::Environment::current().lifecycle->setQuality(quality); }

}  // namespace

void MenusPart::bgsoundvarcheck() { flipAndSave<shell::saved::Key::bgsoundon>(shell(), shell().bgsoundon); }
void MenusPart::effectsoundvarcheck() { flipAndSave<shell::saved::Key::effctsound>(shell(), shell().effctsound); }
void MenusPart::voicesoundvarcheck() { flipAndSave<shell::saved::Key::voicesound>(shell(), shell().voicesound); }
void MenusPart::panelsoundvarcheck() {
  flipAndSave<shell::saved::Key::dontshow_hintvar2>(shell(), shell().dontshow_hintvar2);
}

void MenusPart::qualityChangeF() { apply(plat::Quality::Medium); }
void MenusPart::qualityChangeS() { apply(plat::Quality::Low); }
void MenusPart::qualityChangeT() { apply(plat::Quality::High); }

}  // namespace menus
