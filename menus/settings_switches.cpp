// The switches of the settings: music, sound effects, voice and the hint
// box, from the menus' settings panel or from a level's settings clip, and
// the display qualities that the quality switch and the mini-game screens
// apply.
//
// Every switch sets its record key and writes the record at once.
#include "level/level_container.h"
#include "menus/menus_part.h"
#include "platform/lifecycle/lifecycle.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;

template <Key K>
void flipAndSave(shell::GameShell& g, bool& flag) {
  flag = !flag;
  g.keep<K>();
  g.MainStorage();
}

void apply(plat::Quality quality) { shell::Environment::current().lifecycle->setQuality(quality); }

// One switch of the panel: its button on the menus' panel and on the
// level's settings clip, its field (true: frame 1 of the button) and whether
// the field is the switch itself or its opposite (the hint box, ticked at
// frame 2, skips the question while true).
enum class Switch { Music, Effects, Voice, HintBox };
struct SwitchRow {
  Switch which;
  const char* panelButton;
  const char* levelButton;
  bool& (*field)(shell::GameShell&);
  void (*keep)(shell::GameShell&);
};

const SwitchRow kSwitches[] = {
    {Switch::Music, "btnMute", "gbtnMute", [](shell::GameShell& g) -> bool& { return g.bgsoundon; },
     [](shell::GameShell& g) { g.keep<Key::bgsoundon>(); }},
    {Switch::Effects, "btnMute1", "gbtnMute1", [](shell::GameShell& g) -> bool& { return g.effctsound; },
     [](shell::GameShell& g) { g.keep<Key::effctsound>(); }},
    {Switch::Voice, "btnMute2", "gbtnMute2", [](shell::GameShell& g) -> bool& { return g.voicesound; },
     [](shell::GameShell& g) { g.keep<Key::voicesound>(); }},
    {Switch::HintBox, "chk_box", "chk_box", [](shell::GameShell& g) -> bool& { return g.dontshow_hintvar2; },
     [](shell::GameShell& g) { g.keep<Key::dontshow_hintvar2>(); }},
};

// Flips the switch from its button's frame: frame 1 turns it off (ticks the
// box) and shows frame 2, any other frame turns it on and shows frame 1.
// While a level is loaded the button is the level's.
void flipSwitch(shell::GameShell& g, Switch which) {
  const SwitchRow& row = kSwitches[static_cast<int>(which)];
  level::LevelContainer* level = level::runningLevel(g);
  const std::shared_ptr<rt::MovieClip> button =
      level ? rt::pathAs<rt::MovieClip>(level->settingMc, row.levelButton)
            : rt::pathAs<rt::MovieClip>(rt::partOf(&g, "settingPanels"), row.panelButton);
  const bool tickedBox = which == Switch::HintBox;
  // Without its button (a closed panel) the switch's own state decides.
  const bool wasOn = button ? button->currentFrame() == 1 : row.field(g) != tickedBox;
  // On (frame 1) goes off; the box at frame 1 becomes ticked.
  row.field(g) = tickedBox ? wasOn : !wasOn;
  if (button) button->gotoAndStop(wasOn ? 2 : 1);
  // 2.
  row.keep(g);
  g.MainStorage();
  // 3.
  if (which == Switch::Music) {
    if (!g.bgsoundon) g.soundOff();
    else if (level) level->gamesound();
    else g.gamesound1();
  }
  // 4. Heard after the change: effects just turned on sound it.
  if (!level && !wasOn) g.ClickSound();
}

}  // namespace

void MenusPart::bgsoundcheck() { flipSwitch(shell(), Switch::Music); }
void MenusPart::effectsoundcheck() { flipSwitch(shell(), Switch::Effects); }
void MenusPart::voicesoundcheck() { flipSwitch(shell(), Switch::Voice); }
void MenusPart::panelsoundcheck() { flipSwitch(shell(), Switch::HintBox); }

void MenusPart::bgsoundvarcheck() { flipAndSave<Key::bgsoundon>(shell(), shell().bgsoundon); }
void MenusPart::effectsoundvarcheck() { flipAndSave<Key::effctsound>(shell(), shell().effctsound); }
void MenusPart::voicesoundvarcheck() { flipAndSave<Key::voicesound>(shell(), shell().voicesound); }
void MenusPart::panelsoundvarcheck() { flipAndSave<Key::dontshow_hintvar2>(shell(), shell().dontshow_hintvar2); }

void MenusPart::qualityChangeF() { apply(plat::Quality::Medium); }
void MenusPart::qualityChangeS() { apply(plat::Quality::Low); }
void MenusPart::qualityChangeT() { apply(plat::Quality::High); }

}  // namespace menus
