// The press on an inventory slot: the item's name in the HUD and the slot's
// yellow glow; a container item's examine window grows from beside its slot
// in 0.5 s (and shrinks back into it when its close button is pressed); any
// other item follows the pointer until it is released, where the level's use
// table may take it, or touches one of the HUD's drop zones, which sends it
// home.
//
// A dragged slot is lifted out of the strip onto the level timeline for the
// drag, so that the strip's window does not clip it, and put back before the
// drop is looked at.
//
// The end of a drag also listens on the stage: the pointer leaving the
// window ends a drag as a release on nothing does.
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// How long, in milliseconds, the captions in the cells stay after a window has finished opening.
constexpr double kTagMs = 800;
// Where a window grows from: x, and y by the first zone the slot overlaps.
constexpr double kWindowFromX = -930;
// Entry z belongs to the zone clip `Hhit<z+1>`: a slot over `Hhit2` starts its window at y -70.
constexpr double kWindowFromY[] = {-227, -70, 82, 240};

// A null pointer or a clip that is not a text field is passed over, so callers hand in lookup
// results unchecked.
void writeField(const std::shared_ptr<rt::DisplayObject>& field, const std::string& text) {
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(field)) t->setText(text);
}

// A missing clip counts as not touching, which lets the hit tests below work on parts that may be
// absent.
bool overlaps(const std::shared_ptr<rt::DisplayObject>& a, const std::shared_ptr<rt::DisplayObject>& b) {
  return a && b && a->hitTestObject(*b);
}

}  // namespace

// Reads the number out of a slot's name: "i7" gives 7, while "i", "i7a" and "x7" give 0, the value
// for "not a slot". Null is accepted and gives 0 too.
std::int32_t GameContainer::slotNumber(const rt::DisplayObject* s) {
  if (!s) return 0;
  const std::string& name = s->name();
  if (name.size() < 2 || name[0] != 'i') return 0;
  std::int32_t n = 0;
  for (char c : name.substr(1)) {
    // The bound is tested before the next digit is multiplied in, so a long run of digits stops
    // here instead of overflowing n.
    if (c < '0' || c > '9' || n > kSlots) return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= kSlots ? n : 0;
}

// A slot clip's current frame is the id of the item it shows. The search runs downwards, so with
// the same item in two slots the higher slot number is returned; 0 means the item is in no slot.
std::int32_t GameContainer::invdis(std::int32_t id) const {
  for (std::int32_t n = kSlots; n >= 1; --n)
    if (auto s = slot(n); s && s->currentFrame() == id) return n;
  return 0;
}

// Handles a press in one of two ways: an item with a window ends at the early return and is never
// lifted out of the strip, any other item starts a drag. `globalMc` and `clicked` are set before
// that choice; the release handling works from both.
void GameContainer::downFun(rt::Event& event) {
  auto s = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const std::int32_t n = slotNumber(s.get());
  if (!s || n == 0) return;
  // 1.
  GlowVisFalseFun();
  reomvFin = false;
  // 2.
  auto nameBox = rt::partOf(mcGamePlayUI, "txtobject_mc");
  rt::show(rt::partOf(nameBox, "txtObject"), true);
  for (std::int32_t k = 1; k <= kSlots; ++k) rt::stopAt(cell(k), 1);
  globalMc = s;
  clicked = true;
  // Adding the slot again to its own parent moves it to the end of the child order, so it is drawn
  // in front of its neighbours.
  if (auto strip = s->parentRef()) strip->addChild(s);
  // 3.
  const std::int32_t id = s->currentFrame();
  const InventoryItem* row = item(id);
  // LastFNo is the frame of an empty slot, so an empty slot shows no name.
  if (id != LastFNo) {
    rt::show(nameBox, true);
    if (row) {
      LanguageFunobjectname(row->nameKey);
      writeField(rt::partOf(nameBox, "txtObject"), Langvalue);
      writeField(rt::pathOf(cell(n), "txt_mc.txt_mc1.txtObject"), Langvalue);
      rt::stopAt(rt::partOf(cell(n), "txt_mc"), 2);
      rt::show(rt::pathOf(cell(n), "txt_mc.txt_mc1.txtmc"), true);
    }
  }
  // 4.
  CFrameL = id;
  // The `oc` mark is looked up once here and styled again at the end, after the second
  // GlowVisFalseFun.
  auto mark = s->child<rt::MovieClip>("oc");
  if (mark) {
    mark->gotoAndStop(2);
    mark->setFilters({pressGlow});
  }
  rt::stopAt(partOfLevel("Invbox"), id);
  rt::stopAt(cell(n), 1);
  // 5. A container item opens its window.
  if (row && row->window) {
    for (std::int32_t k = 1; k <= kSlots; ++k) rt::stopAt(cell(k), 1);
    rt::stopAt(partOfLevel("Invbox"), LastFNo);
    // A prefix test: in a room whose label begins with "iner" no window is opened, and the press
    // goes straight to Groupinerfun.
    if (gameMc->currentLabel().rfind("iner", 0) != 0) {
      // With `clicked` cleared, the release that follows this press returns at once from
      // releaseDrag.
      clicked = false;
      clickBoxFNo = id;
      // Kept for inershowend, which captions this slot's cell once the window is open.
      windowSlot = s;
      if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(0.5);
      auto panel = partOfLevelAs<rt::MovieClip>("panell");
      if (panel) {
        panel->setVisible(true);
        panel->gotoAndStop(std::string(row->window));
      }
      auto window = rt::partOf(panel, "mc");
      if (window) window->setFilters({});
      // The handler's name is built from the window's label. It runs before the window is
      // measured, so a change it makes to the window's size or place is part of the rectangle
      // stored next.
      callOperation(std::string(row->window) + "Handler");
      // Must be read before the window is collapsed to 0 by 0 below. The rectangle is the target
      // of the growth, and both end handlers put it back.
      if (window) windowRect = {window->x(), window->y(), window->width(), window->height()};
      auto from = rt::partOf(panel, "setx");
      if (from) {
        for (int z = 0; z < 4; ++z) {
          // The first zone that overlaps wins. If none does, `setx` keeps the position it had.
          if (overlaps(s, rt::pathOf(gameMc, "mcContent.Hhit" + std::to_string(z + 1)))) {
            from->setX(kWindowFromX);
            from->setY(kWindowFromY[z]);
            break;
          }
        }
      }
      if (window && from) {
        window->setX(from->x());
        window->setY(from->y());
        window->setWidth(0);
        window->setHeight(0);
      }
      rt::hide(rt::partOf(panel, "closeBtn"));
      playsound("Mobjrise");
      rt::show(partOfLevel("ss"), true);
      // Input stays off while the window grows; inershowend turns it on again.
      enablefalse();
      rt::TweenVars grow;
      grow.x = windowRect.x;
      grow.y = windowRect.y;
      grow.width = windowRect.width;
      grow.height = windowRect.height;
      grow.onComplete = [this] { inershowend(); };
      // A result of 0 from tween is handled as no tween having started, so the end step is run
      // directly. Otherwise input would stay off.
      if (!window || tween(window, InerSpeed, std::move(grow)) == 0) inershowend();
    }
    Groupinerfun();
    return;
  }
  // 6. Any other item is dragged, lifted out of the strip's window onto the
  // level timeline where it stands.
  if (auto from = s->parentRef()) {
    dragFrom = std::dynamic_pointer_cast<rt::Container>(from);
    dragIndex = dragFrom ? dragFrom->getChildIndex(s.get()) : 0;
    // Worked out before the slot changes parent, because localToGlobal depends on the parent it
    // has now. For example, slot 1 at y 79 in a strip scrolled to -50, with nothing else shifted
    // or scaled, lands at y 29.
    const rt::Point at = gameMc->globalToLocal(s->localToGlobal({0, 0}));
    gameMc->addChild(s);
    s->setX(at.x);
    s->setY(at.y);
  }
  s->startDrag(false);
  hitchecking = true;
  // The listener is registered under an owner and a key; endDrag needs the same pair to take it
  // off again.
  gameMc->addEventListener(rt::events::enterFrame,
                           Listener::keyed(this, "hitchecksfun", [this](rt::Event&) { hitchecksfun(); }));
  if (rt::Stage* stage = gameMc->stage()) stage->addEventListener(rt::events::stageLeave, listener(&LevelContainer::upFun1));
  GlowVisFalseFun();
  if (mark) {
    mark->gotoAndStop(2);
    // An item with the kGlowless trait keeps frame 2 of the mark but gets no filter.
    mark->setFilters(row && (row->traits & InventoryItem::kGlowless) ? rt::FilterList{} : rt::FilterList{pressGlow});
  }
}

void GameContainer::inershowend() {
  enabletrue();
  rt::hide(partOfLevel("ss"));
  auto panel = partOfLevel("panell");
  // Sets the exact final rectangle, which matters when no tween ran and the window is still
  // collapsed.
  if (auto window = rt::partOf(panel, "mc")) {
    window->setX(windowRect.x);
    window->setY(windowRect.y);
    window->setWidth(windowRect.width);
    window->setHeight(windowRect.height);
  }
  if (auto close = rt::partOf(panel, "closeBtn")) {
    close->setVisible(true);
    close->addEventListener(rt::events::press, Listener::method(this, &GameContainer::closeiner));
  }
  const std::int32_t n = slotNumber(windowSlot.get());
  if (n > 0) {
    rt::stopAt(rt::partOf(cell(n), "txt_mc"), 2);
    rt::show(rt::pathOf(cell(n), "txt_mc.txt_mc1.txtmc"), true);
    writeField(rt::pathOf(cell(n), "txt_mc.txt_mc1.txtObject"), Langvalue);
  }
  // Clears the captions of all cells, not just the one written above.
  after(kTagMs, [this] {
    for (std::int32_t k = 1; k <= kSlots; ++k) {
      writeField(rt::pathOf(cell(k), "txt_mc.txt_mc1.txtObject"), "");
      rt::hide(rt::pathOf(cell(k), "txt_mc.txt_mc1.txtmc"));
    }
  });
}

void GameContainer::closeiner(rt::Event&) {
  enablefalse();
  auto panel = partOfLevel("panell");
  rt::hide(rt::partOf(panel, "closeBtn"));
  rt::show(partOfLevel("ss"), true);
  auto window = rt::partOf(panel, "mc");
  auto into = rt::partOf(panel, "setx");
  rt::TweenVars shrink;
  // The window shrinks to the place and size of `setx`, which downFun moved beside the slot.
  if (into) {
    shrink.x = into->x();
    shrink.y = into->y();
    shrink.width = into->width();
    shrink.height = into->height();
  }
  shrink.onComplete = [this] { inercloseend(); };
  if (!window || tween(window, InerSpeed, std::move(shrink)) == 0) inercloseend();
}

void GameContainer::inercloseend() {
  enabletrue();
  rt::hide(partOfLevel("ss"));
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  rt::hide(panel);
  // Undoes the shrinking while the panel is hidden, so the small rectangle is not left on the
  // window clip.
  if (auto window = rt::partOf(panel, "mc")) {
    window->setX(windowRect.x);
    window->setY(windowRect.y);
    window->setWidth(windowRect.width);
    window->setHeight(windowRect.height);
  }
  if (panel) panel->gotoAndStop(1);
}

// Shared end of a drag, for a release and for a touched drop zone. It leaves `globalMc` set,
// because useDroppedItem reads it afterwards.
void GameContainer::endDrag() {
  if (globalMc) {
    if (auto mark = globalMc->child<rt::MovieClip>("oc")) {
      mark->gotoAndStop(1);
      mark->setFilters({});
    }
    globalMc->stopDrag();
  }
  // After a drop zone has ended the drag, the later release of the button finds `clicked` false
  // and does nothing.
  clicked = false;
  hitchecking = false;
  // Back into the strip where it stands on the screen, so that the drop is
  // tested where the item was let go.
  if (dragFrom && globalMc) {
    const rt::Point at = dragFrom->globalToLocal(globalMc->localToGlobal({0, 0}));
    dragFrom->addChildAt(globalMc, dragIndex);
    globalMc->setX(at.x);
    globalMc->setY(at.y);
  }
  // With `dragFrom` empty, another call does not move the slot between parents again.
  dragFrom.reset();
  // The empty function is only a filler: the owner and the key identify the listener to remove.
  gameMc->removeEventListener(rt::events::enterFrame, Listener::keyed(this, "hitchecksfun", [](rt::Event&) {}));
  if (rt::Stage* stage = gameMc->stage())
    stage->removeEventListener(rt::events::stageLeave, listener(&LevelContainer::upFun1));
  if (auto hint = rt::partOf(mcGamePlayUI, "hint_btn"))
    hint->addEventListener(rt::events::press, Listener::method(this, &GameContainer::BghintFun));
}

void GameContainer::hitchecksfun() {
  if (!hitchecking || !globalMc) return;
  // The first three zones are tested against the whole slot, the fourth only against its `mj`
  // part.
  const bool touches = overlaps(rt::partOf(mcGamePlayUI, "hit1"), globalMc) ||
                       overlaps(rt::partOf(mcGamePlayUI, "hit2"), globalMc) ||
                       overlaps(rt::partOf(mcGamePlayUI, "hit3"), globalMc) ||
                       overlaps(rt::partOf(mcGamePlayUI, "hit4"), globalMc->child<rt::DisplayObject>("mj"));
  if (!touches) return;
  auto s = globalMc;
  endDrag();
  const std::int32_t n = slotNumber(s.get());
  // Entry 0 of the position arrays is a filler, so slot n uses index n; the size test covers
  // arrays not yet filled. Slot 3 goes home to (46, 269).
  if (n > 0 && n < static_cast<std::int32_t>(posXarray.size())) {
    s->setX(posXarray[static_cast<std::size_t>(n)]);
    s->setY(posYarray[static_cast<std::size_t>(n)]);
  }
  const InventoryItem* row = item(s->currentFrame());
  if (row && (row->traits & InventoryItem::kNoteWhenHome)) rt::show(s->child<rt::DisplayObject>("txt"), true);
}

void GameContainer::upFun(rt::Event&) { releaseDrag(true); }

void GameContainer::upFun1(rt::Event&) {
  // The pointer left the window: the drag ends as on a release over nothing.
  releaseDrag(false);
}

void GameContainer::releaseDrag(bool use) {
  // The release listener stays on the level permanently, so releases without a drag arrive here
  // too.
  if (!clicked) return;
  // 1.
  for (std::int32_t k = 1; k <= kSlots; ++k) {
    writeField(rt::pathOf(cell(k), "txt_mc.txt_mc1.txtObject"), "");
    rt::hide(rt::pathOf(cell(k), "txt_mc.txt_mc1.txtmc"));
  }
  rt::hide(rt::partOf(mcGamePlayUI, "txtobject_mc"));
  // 2.
  auto s = globalMc;
  // Has to come before the use table: it puts the slot back into the strip at the point of
  // release, where the hit tests expect it.
  endDrag();
  // 3.
  if (use) useDroppedItem();
  // 4.
  const std::int32_t n = slotNumber(s.get());
  // The slot clip goes home whether or not the item was used. Items change slots by changing
  // frames, so each clip keeps its own resting place.
  if (s && n > 0 && n < static_cast<std::int32_t>(posXarray.size())) {
    s->setX(posXarray[static_cast<std::size_t>(n)]);
    s->setY(posYarray[static_cast<std::size_t>(n)]);
  }
  Groupinerfun();
}

// ---- the use table ----

bool GameContainer::rulePlaceHolds(const UseRule& rule) const {
  // A rule without a room holds in every room. Likewise, a rule with neither `view` nor `noView`
  // ignores the panel.
  if (rule.room && gameMc->currentLabel() != rule.room) return false;
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(gameMc, "panell"));
  const bool anyView = panel && panel->visible();
  if (rule.noView && anyView) return false;
  if (rule.view && !(anyView && panel->currentLabel() == rule.view)) return false;
  auto target = std::dynamic_pointer_cast<rt::MovieClip>(rt::pathOf(gameMc, rule.target));
  // The target must stand at the label from which the rule will play it; a target that has moved
  // on no longer matches.
  return target && target->currentLabel() == rule.atLabel;
}

bool GameContainer::useDroppedItem() {
  auto dragged = globalMc;
  if (!dragged) return false;
  // Table order matters: the first rule that passes all its tests is applied and ends the search.
  for (const UseRule& rule : useRules()) {
    if (!rulePlaceHolds(rule)) continue;
    auto target = std::dynamic_pointer_cast<rt::MovieClip>(rt::pathOf(gameMc, rule.target));
    if (rule.kind == UseKind::Step) {
      GlowVisFalseFun();
      // A Step rule compares the id stored at the press and tests the `mj` part; the other kinds
      // below use the slot's current frame and the whole slot.
      if (CFrameL != rule.item || !rule.condition.holds(progress)) continue;
      if (!overlaps(target, dragged->child<rt::DisplayObject>("mj"))) continue;
      applyStepRule(rule, target);
      return true;
    }
    if (dragged->currentFrame() != rule.item || !rule.condition.holds(progress)) continue;
    // A counter that has already reached the rule's value blocks the rule from being applied
    // again.
    if (progress.value(rule.counter) >= rule.value || !overlaps(dragged, target)) continue;
    applyDirectRule(rule, target);
    return true;
  }
  return false;
}

void GameContainer::applyStepRule(const UseRule& rule, const std::shared_ptr<rt::MovieClip>& target) {
  // 1. and 2.
  enablefalse();
  // The slot is emptied by hand here rather than through visiblefalse, so that the strip is not
  // rearranged until the step has been counted and the target is playing.
  const std::int32_t n = invdis(rule.item);
  GlowVisFalseFun();
  if (n > 0) {
    placed[n] = false;
    if (auto s = slot(n)) {
      s->setVisible(false);
      s->gotoAndStop(LastFNo);
    }
    rt::stopAt(cell(n), 1);
  }
  // 3. to 6.
  if (rule.sound) playsoundk(rule.sound);
  if (sharedobj && sharedobj->data) progress.step(rule.counter, *sharedobj->data);
  target->gotoAndPlay(std::string(rule.atLabel));
  NProgresscheck();
  // 7. and 8.
  rt::stopAt(partOfLevel("Invbox"), LastFNo);
  // A second copy of the item is removed as well. visiblefalse ends in rearrange itself, so only
  // the other branch calls it.
  if (invdis(rule.item) > 0) visiblefalse(rule.item);
  else rearrange();
  Groupinerfun();
}

void GameContainer::applyDirectRule(const UseRule& rule, const std::shared_ptr<rt::MovieClip>& target) {
  // Reaching `rule.value` here is what makes useDroppedItem skip this rule from now on.
  progress.set(rule.counter.name, rt::Value(rule.value));
  keepProgress(rule.counter);
  playsoundk(rule.sound ? rule.sound : "fix");
  visiblefalse(rule.item);
  if (rule.kind == UseKind::Direct) {
    enablefalse();
    target->gotoAndPlay(std::string(rule.atLabel));
    return;
  }
  rt::stopAt(target->child<rt::DisplayObject>(rule.socket), 2);
  // For a rule with a partner, the first of the two items only fills its socket and returns with
  // input still on. When the second is dropped, the partner's counter is at least 1, so the common
  // counter is set and the target plays.
  if (progress.value(rule.partner) < 1) return;
  enablefalse();
  progress.set(rule.common.name, rt::Value(rule.commonValue));
  keepProgress(rule.common);
  target->gotoAndPlay(std::string(rule.atLabel));
}

}  // namespace level
