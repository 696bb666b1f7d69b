// Pick-up and collect: the pending click that moves a step on, three copies of a pending pick-up (a set-up that
// offers two items at once uses two of them), the press that takes the item
// (at once inside a close-up or window, after a 0.4 s rise in a room), and
// the collect chain: the item shown with its name at `p_mc` for 0.2 s and
// 1400 ms, its flight into the strip in 0.4 s, and the landing, which alone
// writes the item's counter, its slot record and the saved list. The end of a
// collect closes finished windows (the level's window stages), removes spent
// container items and lets the level apply its own consequences.
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"

namespace level {

namespace {

constexpr double kGlowMs = 150;
constexpr double kRiseSeconds = 0.4;
constexpr double kHoldSeconds = 0.2;
// The name stays for 1400 ms after the 0.2 s hold, and the flight follows. A collect whose tweens
// all run therefore lands about 0.2 + 1.4 + 0.4 = 2.0 s after clickFunction starts, or 2.4 s after
// the press in a room, where the rise comes first.
constexpr double kNameMs = 1400;
constexpr double kFlightSeconds = 0.4;

}  // namespace

// Holds one pending click at a time in the Clk_ fields; clickPress reads them when the press
// comes. A null hit stores the values but arms nothing.
void GameContainer::Click_Movefun(const std::shared_ptr<rt::MovieClip>& target,
                                  const std::shared_ptr<rt::DisplayObject>& hit, const std::string& counter,
                                  const std::string& label, const std::string& sound, std::int32_t value) {
  const auto press = rt::DisplayObject::Listener::method(this, &GameContainer::clickPress);
  // The click replaced: its earlier clip no longer takes it.
  if (Clk_Mcn) Clk_Mcn->removeEventListener(rt::events::press, press);
  Clk_Mcl = target;
  Clk_Mcn = hit;
  Clk_vstr = counter;
  // The value to write is fixed here and not at the press: a caller that passes 2 gets 3 written,
  // whatever the counter holds by then.
  Clk_value = value + 1;
  Clk_curLabel = label;
  Soundstr = sound;
  if (hit) hit->addEventListener(rt::events::press, press);
}

void GameContainer::clickPress(rt::Event&) {
  // 1. to 3.
  if (!Soundstr.empty()) playsoundk(Soundstr);
  enablefalse();
  // The counter moves before NProgresscheck runs below, so that check sees the new step. An
  // unknown counter only logs: the click is still spent and the clip still plays.
  if (progress.set(Clk_vstr, rt::Value(Clk_value))) {
    if (sharedobj && sharedobj->data) progress.keep(Clk_vstr, *sharedobj->data);
  } else {
    rt::log::warn("a click names the counter '" + Clk_vstr + "', which the level does not have");
  }
  // 4. and 5. The click is spent.
  GlowVisFalseFun();
  if (Clk_Mcn) Clk_Mcn->removeEventListener(rt::events::press, rt::DisplayObject::Listener::method(this, &GameContainer::clickPress));
  // 6. and 7.
  if (Clk_Mcl) Clk_Mcl->gotoAndPlay(Clk_curLabel);
  NProgresscheck();
}

void GameContainer::object_takenfun(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item,
                                    const std::string& counter) {
  registerPickUp(0, pickUp, item, counter);
}

void GameContainer::object_takenfun2(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item,
                                     const std::string& counter) {
  registerPickUp(1, pickUp, item, counter);
}

// Uses copy 2, whose press also plays the rise sound at once, even where the item does not rise.
void GameContainer::object_takenfun4(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item,
                                     const std::string& counter) {
  registerPickUp(2, pickUp, item, counter);
}

void GameContainer::registerPickUp(int copy, const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item,
                                   const std::string& counter) {
  PendingPickUp& p = pickUps[copy];
  // A new registration replaces the copy's values; its earlier clip no longer offers the copy.
  if (p.clip && p.listener) p.clip->removeEventListener(rt::events::press, p.listener);
  p.clip = pickUp;
  p.item = item;
  p.counter = counter;
  const std::optional<rt::Value> now = progress.get(counter);
  // The counter is read at registration, and the landing later writes this value plus one. A
  // counter the level does not have counts as 0.
  p.value = now ? now->toInt() : 0;
  if (!pickUp) return;
  // The key carries the copy number, so the copies keep separate listeners even when two of them
  // sit on the same clip.
  p.listener = rt::DisplayObject::Listener::keyed(this, "pickUp" + std::to_string(copy),
                                                   [this, copy](rt::Event& e) { takePickUp(copy, e); });
  pickUp->addEventListener(rt::events::press, p.listener);
}

void GameContainer::takePickUp(int copy, rt::Event& event) {
  // Taken by value: the rise ends later, and a new registration may have refilled this copy by
  // then. The callback still collects the item that was pressed.
  PendingPickUp p = pickUps[copy];
  if (!p.clip) return;
  // 1.
  if (GlowObjMc && gameMc) {
    // The glow must be a child of gameMc, because its position is worked out in gameMc's
    // coordinates from the stage point of the press.
    gameMc->addChild(GlowObjMc);
    const rt::Point at = gameMc->globalToLocal({event.stageX, event.stageY});
    GlowObjMc->setX(at.x);
    GlowObjMc->setY(at.y);
    GlowObjMc->setVisible(true);
    auto glow = GlowObjMc;
    after(kGlowMs, [glow] { glow->setVisible(false); });
  }
  playsound("Minventory");
  if (copy == 2) playsound("Mobjrise");
  GlowVisFalseFun();
  // 4. The pick-up is spent.
  p.clip->removeEventListener(rt::events::press, p.listener);
  pickUps[copy].listener = {};
  // 2. and 3.
  auto panel = partOfLevel("panell");
  if (panel && panel->visible()) {
    p.clip->setVisible(false);
    clickFunction(p.item, p.counter, p.value);
    return;
  }
  playsound("Mobjrise");
  rt::TweenVars rise;
  // The rise ends at this fixed point wherever the clip started, and the collect begins only when
  // it gets there.
  rise.x = 1000;
  rise.y = 500;
  rise.onComplete = [this, p] {
    p.clip->setVisible(false);
    clickFunction(p.item, p.counter, p.value);
  };
  tween(p.clip, kRiseSeconds, std::move(rise));
}

void GameContainer::LanguageFunobjectname(const std::string& key) {
  Langvalue = sheetText(csvDatafinal, key, col);
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(tweenbox, "txtObject1")))
    field->setText(Langvalue);
}

// Runs the show of the collect; the steps after the hold are chained callbacks. Input is off from
// here until OncompleteFunction1 turns it on again, so each way through the chain has to end
// there.
void GameContainer::clickFunction(std::int32_t id, const std::string& counter, std::int32_t value) {
  // 1.
  enablefalse();
  rt::show(partOfLevel("ss"), true);
  CCnum = id;
  // Kept in a member until landCollect writes it to the counter: a pick-up registered at 0 lands
  // as 1.
  obj1 = value + 1;
  // 2.
  auto flying = partOfLevelAs<rt::MovieClip>("_tween12");
  auto present = partOfLevel("p_mc");
  if (flying) {
    flying->setVisible(true);
    // Frame numbers of this clip are item ids, which is why the name can be looked up from its
    // current frame after the hold.
    flying->gotoAndStop(id);
    if (present) {
      flying->setX(present->x());
      flying->setY(present->y());
    }
    gameMc->addChild(flying);
  }
  NewClickFun();
  // 3.
  const InventoryItem* row = item(id);
  if (tweenbox) {
    // The name box becomes a child of the flying clip, so it is placed along with the item.
    if (auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(flying, "invboxm"))) holder->addChild(tweenbox);
    tweenanimation(tweenbox, 2);
    tweenbox->setVisible(true);
  }
  if (row) LanguageFunobjectname(row->nameKey);
  // 4. A full strip leaves the item out.
  bool room = true;
  // Goreverse is asked only when checkEmpyplace1 returns non-zero, and its answer decides whether
  // the item gets a slot.
  if (checkEmpyplace1() != 0) room = Goreverse();
  if (!room) rt::log::warn("the inventory is full: item " + std::to_string(id) + " is left out");
  // 5.
  if (auto strip = rt::pathOf(gameMc, "mcContent.mcContainer")) {
    strip->setX(0);
    strip->setY(0);
  }
  if (mcScrollbar) mcScrollbar->setPosition(0);
  // 6.
  const std::int32_t target = room ? checkEmpyplace() : 0;
  // 7.
  playsound("Mobjnappear");
  rt::TweenVars hold;
  // The clip already stands at p_mc, so this tween moves nothing and serves as the 0.2 s wait.
  if (present) {
    hold.x = present->x();
    hold.y = present->y();
  }
  hold.onComplete = [this, id, counter, target, flying] {
    // 8.
    if (const InventoryItem* named = item(flying ? flying->currentFrame() : id)) LanguageFunobjectname(named->nameKey);
    Groupinerfun();
    after(kNameMs, [this, id, counter, target, flying] {
      playsound("Mitemcollect");
      rt::hide(tweenbox);
      tweenanimation(tweenbox, 1);
      rt::TweenVars flight;
      if (auto land = partOfLevel("pobjMc")) {
        flight.x = land->x();
        flight.y = land->y();
      }
      flight.onComplete = [this, id, counter, target, flying] {
        // The landing comes first because OncompleteFunction1 tests the window stages against the
        // counter written here.
        landCollect(id, counter, target);
        rt::hide(flying);
        OncompleteFunction1();
      };
      // With no clip or no tween started, the landing runs directly, so the collect still
      // finishes.
      if (!flying || tween(flying, kFlightSeconds, std::move(flight)) == 0) {
        landCollect(id, counter, target);
        OncompleteFunction1();
      }
    });
  };
  if (!flying || tween(flying, kHoldSeconds, std::move(hold)) == 0) hold.onComplete();
}

// Without a shared object the slot and counter still change in play; only the saved copies are
// skipped. For item 12 in slot 3 the record "inven3" holds true, true, 12 and "i12".
void GameContainer::landCollect(std::int32_t id, const std::string& counter, std::int32_t target) {
  // 9.
  rt::Object* data = sharedobj ? sharedobj->data.get() : nullptr;
  if (target > 0) {
    placed[target] = true;
    if (auto s = slot(target)) {
      s->setVisible(true);
      s->gotoAndStop(id);
    }
    if (data)
      data->set("inven" + std::to_string(target),
                rt::Value(rt::makeList({rt::Value(true), rt::Value(true), rt::Value(id),
                                        rt::Value("i" + std::to_string(id))})));
  }
  if (progress.set(counter, rt::Value(obj1))) {
    if (data) progress.keep(counter, *data);
  } else {
    rt::log::warn("a pick-up names the counter '" + counter + "', which the level does not have");
  }
  if (data) data->set("saved", rt::Value("saved"));
  SetFrame();
}

void GameContainer::OncompleteFunction1() {
  // 1.
  enabletrue();
  rt::hide(partOfLevel("ss"));
  NProgresscheck();
  Groupinerfun();
  // 2.
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  if (panel && panel->visible()) {
    // Only the first stage that names this window and has both conditions holding acts. Its
    // counter is set and kept before the window closes.
    const std::string shown = panel->currentLabel();
    for (const WindowStage& stage : windowStages()) {
      if (shown != stage.window || !stage.first.holds(progress) || !stage.second.holds(progress)) continue;
      progress.set(stage.counter.name, rt::Value(stage.value));
      keepProgress(stage.counter);
      closezoom();
      break;
    }
  }
  // 3.
  removeSpentItems();
  // 4. to 6.
  collectEnded();
  // 7.
  NewClickFun();
  // 8.
  updatecheckFun();
}

}  // namespace level
