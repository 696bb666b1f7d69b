// "LangBg", frame 18: the language screen.
#include "level_road/level_road_part.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"
#include "shell/startup.h"

namespace shell {

void StartupPart::LangBgFrame() {
  GameShell& g = shell();
  // The panel's first frame reads the shell as the root of its display tree,
  // so it runs once the panel is in its holder.
  rt::FirstFrameBatch batch;
  LangPanel = std::dynamic_pointer_cast<rt::DisplayObject>(g.getClass("languagepanel_mc1"));
  if (!LangPanel) {
    rt::log::warn("the language panel languagepanel_mc1 is defined by no loaded movie");
    return;
  }
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(g.getChildByName("Lmc"))) {
    holder->addChild(LangPanel);
  } else {
    rt::log::warn("the main movie has no holder Lmc for the language panel");
  }
  batch.finish();
  if (auto proceed = rt::partOf(LangPanel.get(), "Titlecontinue"))
    proceed->addEventListener(rt::events::press, g.handler(&level_road::LevelRoadPart::Titlecontinuefun1));
}

}  // namespace shell
