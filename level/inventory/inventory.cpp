// The inventory's slots: the strip of kSlots slot clips `i<n>` in
// mcContent.mcContainer with the cells of the themed cell strip behind them,
// the order of the items (filled slots contiguous from slot 1, the newest
// first), the saved list `invFrameHint` and the per-slot records `inven<n>`,
// the grant and the removal of an item, and the level's one input switch.
//
// The strip runs down the right edge of the play screen: slot n rests at
// (46, -16 + 95 n) and cell n at (3, 11 + 95 n), so consecutive slots follow
// each other downwards at a pitch of 95, and the scroll bar moves the strip
// vertically behind its window of 580.
//
// A full strip: the shift that makes room at slot 1 and a grant both refuse
// an item when all kSlots slots are filled; the item is left out and logged.
#include <string>

#include "level/game_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level {

namespace {

std::string numbered(const char* prefix, std::int32_t n) { return prefix + std::to_string(n); }

}  // namespace

std::shared_ptr<rt::MovieClip> GameContainer::slot(std::int32_t n) const {
  return rt::pathAs<rt::MovieClip>(gameMc, numbered("mcContent.mcContainer.i", n));
}

std::shared_ptr<rt::MovieClip> GameContainer::cell(std::int32_t n) const {
  return rt::pathAs<rt::MovieClip>(invUI_mc, numbered("cell", n));
}

const InventoryItem* GameContainer::item(std::int32_t id) const {
  for (const InventoryItem& row : items())
    if (row.id == id) return &row;
  return nullptr;
}

bool GameContainer::isContainerItem(std::int32_t id) const {
  const InventoryItem* row = item(id);
  return row && row->window;
}

void GameContainer::hideinventary() {
  // 1.
  posXarray.assign(1, 0);
  posYarray.assign(1, 0);
  if (auto strip = rt::pathOf(gameMc, "mcContent.mcContainer")) {
    strip->setX(0);
    strip->setY(0);
  }
  // 2. and 3.
  const bool saved = sharedobj && sharedobj->data && sharedobj->data->has("saved");
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    if (!saved && sharedobj && sharedobj->data) sharedobj->data->set(numbered("inven", n), rt::Value(rt::makeList()));
    placed[n] = false;
    auto s = slot(n);
    if (s) {
      s->setVisible(false);
      s->gotoAndStop(LastFNo);
    }
    rt::stopAt(cell(n), 1);
    if (saved && invFrameHint && static_cast<std::size_t>(n) <= invFrameHint->size()) {
      const rt::Value entry = invFrameHint->at(static_cast<std::size_t>(n - 1));
      if (entry.isNumeric() && s) {
        placed[n] = true;
        s->setVisible(true);
        s->gotoAndStop(entry.toInt());
      }
    }
  }
  // 4. The cells take no input.
  rt::noPresses(invUI_mc);
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    if (auto c = cell(n)) {
      c->setX(3);
      c->setY(11 + kSlotPitch * n);
      c->stop();
    }
    if (!s) {
      posXarray.push_back(0);
      posYarray.push_back(0);
      continue;
    }
    s->setMouseChildren(false);
    s->setX(46);
    s->setY(-16 + kSlotPitch * n);
    s->addEventListener(rt::events::press, listener(&LevelContainer::downFun));
    if (auto mark = s->child<rt::DisplayObject>("oc")) mark->setFilters({});
    posXarray.push_back(s->x());
    posYarray.push_back(s->y());
  }
  // 5.
  gameMc->addEventListener(rt::events::release, listener(&LevelContainer::upFun));
  gameMc->addEventListener(rt::events::stageLeave, listener(&LevelContainer::upFun1));
  // 6.
  Groupinerfun();
}

void GameContainer::Groupinerfun() {
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    rt::show(rt::partOf(cell(n), "mc"), s && isContainerItem(s->currentFrame()));
  }
}

bool GameContainer::Goreverse() {
  if (placed[kSlots]) {
    rt::log::warn("the inventory is full: no slot is made free for the new item");
    return false;
  }
  for (std::int32_t n = kSlots - 1; n >= 1; --n) {
    if (!placed[n]) continue;
    auto from = slot(n);
    auto to = slot(n + 1);
    placed[n + 1] = true;
    if (from && to) {
      to->gotoAndStop(from->currentFrame());
      to->setVisible(from->visible());
      if (auto mark = to->child<rt::MovieClip>("oc")) {
        mark->gotoAndStop(1);
        mark->setFilters({});
      }
    }
    NewClickFun();
    placed[n] = false;
    if (from) {
      from->setVisible(false);
      from->gotoAndStop(LastFNo);
    }
    rt::stopAt(cell(n), 1);
  }
  return true;
}

std::int32_t GameContainer::checkEmpyplace() const {
  for (std::int32_t n = 1; n <= kSlots; ++n)
    if (!placed[n]) return n;
  return 0;
}

std::int32_t GameContainer::checkEmpyplace1() const {
  for (std::int32_t n = 1; n <= kSlots; ++n)
    if (placed[n]) return n;
  return 0;
}

void GameContainer::SetFrame() {
  rt::ListRef list = rt::makeList();
  for (std::int32_t n = 1; n <= kSlots; ++n)
    if (placed[n])
      if (auto s = slot(n)) list->push(rt::Value(std::int32_t{s->currentFrame()}));
  invFrameHint = list;
  keepProgress(key::invFrameHint);
}

void GameContainer::restore() {
  SetFrame();
  if (!sharedobj || !sharedobj->data) return;
  for (std::int32_t n = 1; n <= kSlots; ++n)
    if (!placed[n]) sharedobj->data->set(numbered("inven", n), rt::Value(rt::makeList()));
}

void GameContainer::rearrange() {
  // 1.
  for (std::int32_t n = 1; n < kSlots; ++n) {
    if (placed[n]) continue;
    if (!placed[n + 1]) break;
    auto here = slot(n);
    auto next = slot(n + 1);
    if (here && next) {
      here->gotoAndStop(next->currentFrame());
      here->setVisible(next->currentFrame() != LastFNo);
      next->gotoAndStop(LastFNo);
    }
    placed[n + 1] = false;
    placed[n] = true;
    NewClickFun();
    Groupinerfun();
  }
  // 2.
  restore();
  Groupinerfun();
  NewClickFun();
}

void GameContainer::mouseOut(rt::Event&) {
  rt::hide(rt::partOf(mcGamePlayUI, "txtobject_mc"));
  for (std::int32_t n = 1; n <= kSlots; ++n) rt::stopAt(rt::partOf(cell(n), "txt_mc"), 1);
}

void GameContainer::GetLastBox() {
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    if (s && s->currentFrame() == clickBoxFNo) {
      globalMc = s;
      lastobj = s->name();
      return;
    }
  }
}

void GameContainer::visiblefalse(std::int32_t id) {
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    if (!s || s->currentFrame() != id) continue;
    s->setVisible(false);
    s->gotoAndStop(LastFNo);
    placed[n] = false;
    rt::stopAt(cell(n), 1);
    rearrange();
    return;
  }
}

void GameContainer::visibletrue(std::int32_t id) {
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    if (s && s->visible() && s->currentFrame() == id) return;
  }
  const std::int32_t n = checkEmpyplace();
  auto s = n > 0 ? slot(n) : nullptr;
  if (!s) {
    rt::log::warn("the inventory is full: item " + std::to_string(id) + " is left out");
    return;
  }
  s->setVisible(true);
  s->gotoAndStop(id);
  rt::stopAt(cell(n), 1);
  placed[n] = true;
  rearrange();
}

void GameContainer::removeSpentItems() {
  for (const SpentItem& spent : spentItems())
    if (spent.first.holds(progress) && spent.second.holds(progress)) visiblefalse(spent.item);
}

void GameContainer::enablefalse() {
  if (!gameMc) return;
  gameMc->setMouseEnabled(false);
  gameMc->setMouseChildren(false);
}

void GameContainer::enabletrue() {
  if (!gameMc) return;
  gameMc->setMouseEnabled(true);
  gameMc->setMouseChildren(true);
}

}  // namespace level
