// The gold coins spent in each level, which the level's completion reports.
#include <string>

#include "menus/menus_part.h"
#include "runtime/core/log.h"
#include "shell/game_shell.h"

namespace menus {

void MenusPart::CalculateCoinsSpent(std::int32_t n) {
  shell::GameShell& g = shell();
  // ssst is used as the index below, so only 1 to totalLevels passes; anything else is logged and
  // not saved.
  if (g.ssst < 1 || g.ssst > g.totalLevels) {
    rt::log::warn(std::to_string(n) + " gold coins spent outside a level (" + std::to_string(g.ssst) +
                  ") are counted in no level");
    return;
  }
  if (!g.SpentCount) g.SpentCount = rt::makeList({rt::Value("")});
  const auto slot = static_cast<std::size_t>(g.ssst);
  // Slot ssst needs ssst + 1 entries: at level 3 a list of 1 grows to 4. A slot without a number
  // counts as 0, so spending 5 and then 2 leaves 7.
  if (g.SpentCount->size() <= slot) g.SpentCount->resize(slot + 1);
  const rt::Value was = g.SpentCount->at(slot);
  g.SpentCount->set(slot, rt::Value((was.isNumeric() ? was.toInt() : 0) + n));
  g.keep<shell::saved::Key::SpentCount>();
}

}  // namespace menus
