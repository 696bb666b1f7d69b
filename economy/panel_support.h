// Steps the economy's panels share: which of a panel's buttons a press came
// to, and the panel's language texts put on the current language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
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

// The panel's do-not-ask box `chk_box` turned to its other frame (1 not
// ticked, 2 ticked), the switch set to match, and the same frame set on the
// check box of the running level's settings widget and of the title settings
// panel. The caller keeps the switch's key and writes the record. False
// (nothing changed) when the panel has no box.
bool flipDoNotAskBox(shell::GameShell& g, const std::shared_ptr<rt::DisplayObject>& panel, bool& doNotAsk);

// The panel's advert waiting indicator `pros1` shown and turning from its
// frame 2.
void startWaiting(const std::shared_ptr<rt::DisplayObject>& panel);
// The indicator hidden at rest on its frame 1.
void stopWaiting(const std::shared_ptr<rt::DisplayObject>& panel);

// A price text of a panel's frame, shown only at its price.
struct PriceText {
  std::int32_t price;
  const char* text;
};
// Each of the panel's price texts shown exactly when its price is `price`
// (none shows for a price without a text).
void showPriceTexts(const std::shared_ptr<rt::DisplayObject>& panel, std::span<const PriceText> texts,
                    std::int32_t price);

// Each named text of the panel (a clip with a frame per language) shown in
// the language; a name the panel lacks is skipped.
void showLanguage(const std::shared_ptr<rt::DisplayObject>& panel, std::initializer_list<const char*> texts,
                  const std::string& language);

}  // namespace economy
