/*
 * Finds each part by name in the window it is given and holds no state of its own. What moves is
 * the level's one hintUI, which clueGate puts into a window's holder and hintButtonOut takes out
 * again.
 */
#include "levels/level1/window_steps.h"

#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

using Listener = rt::DisplayObject::Listener;

std::shared_ptr<rt::MovieClip> windowClip(Rgamecontainer1& level) {
  return level.partOfLevelAs<rt::MovieClip>("panell.mc");
}

void clueGate(Rgamecontainer1& level, const std::shared_ptr<rt::MovieClip>& window, bool open) {
  auto spot = rt::partOf(window, "objtext");
  if (!open) {
    rt::show(spot, true);
    if (spot) spot->addEventListener(rt::events::press, Listener::method(static_cast<level::GameContainer*>(&level), &level::GameContainer::needobjtext));
    return;
  }
  rt::hide(spot);
  auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(window, "hintUI2"));
  // The need spot is already hidden here, so a window without the holder, or a level without
  // hintUI, shows neither spot nor button.
  if (!holder || !level.hintUI) return;
  holder->addChild(level.hintUI);
  level.hintUI->setVisible(true);
  level.hintUI->addEventListener(rt::events::press, Listener::method(static_cast<level::GameContainer*>(&level), &level::GameContainer::BghintFun));
}

void hintButtonOut(Rgamecontainer1& level, const std::shared_ptr<rt::MovieClip>& window) {
  auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(window, "hintUI2"));
  // hintUI belongs to the level, so it is removed only while this window's holder is its parent;
  // placed elsewhere, it stays there.
  if (holder && level.hintUI && level.hintUI->parent() == holder.get()) holder->removeChild(level.hintUI.get());
}

void showCard(const std::shared_ptr<rt::MovieClip>& window, const char* card, bool shown) {
  rt::show(rt::partOf(window, card), shown);
}

}  // namespace level1
