// The return from the language panel: Titlecontinuefun1.
#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace level_road {

bool LevelRoadPart::levelLoaded() {
  auto layer = rt::pathAs<rt::Container>(&shell(), "MC1");
  return layer && layer->numChildren() > 0;
}

void LevelRoadPart::Titlecontinuefun1(rt::Event&) {
  shell::GameShell& g = shell();
  // 1.
  g.ClickSound();
  g.LangPanelSaw = true;
  g.keep<shell::saved::Key::LangPanelSaw>();
  // The confirmation is written at once, so that the next launch goes
  // straight to the title.
  g.MainStorage();
  // 2. The help panels, the exit and rate panels, and the pause text.
  rt::stopAt(g.mcSkipPuzzleContainer, 2);
  rt::stopAt(g.mcHintPuzzleContainer, 2);
  rt::stopAt(rt::pathOf(&g, "exit_panel"), 2);
  rt::stopAt(rt::pathOf(&g, "rateuspanel"), 7);
  if (auto text = rt::pathAs<rt::MovieClip>(&g, "popupMc1.txt")) text->gotoAndStop(g.Language);
  if (levelLoaded()) {
    // 3.
    continueIntoLevel();
  } else {
    // 4.
    g.LanSet();
    g.ContactDetails();
    g.gotoAndStop(std::string("Title"));
    if (!g.playertype && !g.adsshow) g.playerfun();
  }
  // 5.
  g.CheckNetBeforeSave();
}

}  // namespace level_road
