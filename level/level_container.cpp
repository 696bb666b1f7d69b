/*
 * Pauses, resumes and locates the running level. The label of the level timeline decides what
 * happens: out of play, freeze sets just the pause mark, while endPause and resumePlay do nothing.
 * freeze and resumePlay share the timer handle id, where 0 means no timer. resumePlay leaves
 * pausevar as it is, so ending a pause takes endPause as well.
 */
#include "level/level_container.h"

#include <array>

#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

// The play timer's period.
constexpr int kPlayTickMs = 1000;

constexpr std::array<std::string_view, 5> kOutOfPlay = {"add", "start", "inst", "cong", "empty"};

}  // namespace

bool isOutOfPlayLabel(std::string_view label) {
  for (std::string_view out : kOutOfPlay)
    if (label == out) return true;
  return false;
}

LevelContainer::~LevelContainer() = default;

// Without a timeline the label reads "empty", which is on the out-of-play list, so inPlay is then
// false.
std::string LevelContainer::currentLabel() const { return gameMc ? gameMc->currentLabel() : std::string("empty"); }

bool LevelContainer::inPlay() const { return !isOutOfPlayLabel(currentLabel()); }

void LevelContainer::freeze(bool pauseWidgetToRest) {
  pausevar = true;
  if (!inPlay()) return;
  if (id != 0) shell::Environment::current().loop->clearInterval(id);
  // Zeroed so that resumePlay does not clear a handle that is already gone.
  id = 0;
  if (pauseWidgetToRest && pauseMc) pauseMc->gotoAndStop(1);
  removel();
}

void LevelContainer::endPause() {
  if (inPlay()) pausevar = false;
}

void LevelContainer::resumePlay() {
  if (!inPlay() || !gameMc) return;
  // 1. The inventory items.
  const rt::DisplayObject::Listener down = listener(&LevelContainer::downFun);
  // Slots count from 1, and one missing from the timeline is skipped.
  for (std::int32_t k = 1; k <= inventaryitemcount; ++k)
    if (auto item = rt::pathOf(gameMc, "mcContent.mcContainer.i" + std::to_string(k)))
      item->addEventListener(rt::events::press, down);
  // 2. One play timer: the old one always goes first. It is the level's, and ends with it.
  rt::EventLoop& loop = *shell::Environment::current().loop;
  if (id != 0) loop.clearInterval(id);
  id = loop.setInterval(levelOwner(), kPlayTickMs, [this] { timerfun(); });
  // 3.
  gameMc->addEventListener(rt::events::press, listener(&LevelContainer::zoomFun));
  gameMc->addEventListener(rt::events::stageLeave, listener(&LevelContainer::upFun1));
  gameMc->addEventListener(rt::events::release, listener(&LevelContainer::upFun));
}

void SharedObject::clear() {
  if (owner) owner->clean();
}

LevelContainer* runningLevel(shell::GameShell& gs) {
  auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(&gs, "MC1"));
  if (!layer || layer->numChildren() == 0) return nullptr;
  std::shared_ptr<rt::DisplayObject> movie = gs.MainRefMc ? gs.MainRefMc : layer->getChildAt(0);
  // The cast goes across from display object to level interface and gives null when the child is
  // no level container. The pointer does not own the level, so it must not be kept beyond the
  // movie's life.
  return dynamic_cast<LevelContainer*>(rt::partOf(movie, "gamecontainer").get());
}

}  // namespace level
