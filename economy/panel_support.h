// Steps the economy's panels share: which of a panel's buttons a press came
// to, and the panel's language texts put on the current language.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "runtime/display/display_object.h"

namespace rt {
class Event;
}

namespace shell {
class GameShell;
}
namespace level {
class LevelContainer;
}

namespace economy {

// The running level's HUD counters written from the balances (video
// credits, gold coins, skip tickets) and the level's own coin display
// refreshed.
void writeLevelHud(shell::GameShell& g, level::LevelContainer& level);

// The name of the child of the pressed panel (the event's current target)
// that holds the object the press hit; "" when the press hit the panel
// itself.
std::string pressedChild(const rt::Event& event);

// Each named text of the panel (a clip with a frame per language) shown in
// the language; a name the panel lacks is skipped.
void showLanguage(const std::shared_ptr<rt::DisplayObject>& panel, std::initializer_list<const char*> texts,
                  const std::string& language);

}  // namespace economy
