// The return from the language panel: Titlecontinuefun1.
#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

void stopAt(rt::DisplayObject* from, std::string_view path, int frame) {
  if (auto clip = rt::pathAs<rt::MovieClip>(from, path)) clip->gotoAndStop(frame);
}

}  // namespace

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
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(g.mcSkipPuzzleContainer)) clip->gotoAndStop(2);
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(g.mcHintPuzzleContainer)) clip->gotoAndStop(2);
  stopAt(&g, "exit_panel", 2);
  stopAt(&g, "rateuspanel", 7);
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
