// The walkthrough link offered to the level movies: opened through the
// leave-the-game confirmation, with its walkthrough wording.
#include <string>

#include "menus/menus_part.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

// The confirmation's message frame that asks about a walkthrough video.
constexpr int kWalkthroughMessage = 2;

}  // namespace

void MenusPart::gotoWalkthroughPage1() {
  shell::GameShell& g = shell();
  g.MainStorage();
  const std::optional<std::string> link = g.walkthroughLink(g.walkthorughNum);
  if (!link) {
    rt::log::warn("level " + std::to_string(g.walkthorughNum) + " has no walkthrough link; nothing is offered");
    return;
  }
  g.UrlSGet1 = *link;
  g.videoB1 = false;
  g.askFun1();
  const auto message = rt::pathOf(&g, "askpanel.txt1");
  rt::stopAt(message, kWalkthroughMessage);
  rt::stopAt(rt::partOf(message, "txt1"), g.Language);
}

}  // namespace menus
