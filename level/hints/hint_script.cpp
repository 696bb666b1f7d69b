// The walk of a level's hint script, and the request that runs it
// (HintCountFun1): the shown hints hidden, the list of the place chosen, the
// first rung that holds acting through the hint display.
#include "level/hints/hint_script.h"

#include <cstring>

#include "level/game_container.h"
#include "runtime/display/lookup.h"

namespace level {

std::int32_t HintAction::priceId() const {
  if (price != 0) return price;
  switch (kind) {
    case HintDo::Glow: return frame;
    case HintDo::Open:
    case HintDo::Path: return 100 + item;
    default: return 0;
  }
}

bool operator==(const HintAction& a, const HintAction& b) {
  const bool sameScene = (!a.scene && !b.scene) || (a.scene && b.scene && std::strcmp(a.scene, b.scene) == 0);
  return a.kind == b.kind && a.frame == b.frame && a.item == b.item && sameScene && a.priceId() == b.priceId();
}

namespace {

bool used(const CounterRange& r) { return !r.counter.name.empty(); }

// The rung's counter part: its precondition and one of its alternatives.
bool countersHold(const HintRung& rung, const ProgressKeys& progress) {
  if (!rung.pre.holds(progress)) return false;
  bool any = false, anyHolds = false;
  for (const CounterRange& r : rung.any) {
    if (!used(r)) continue;
    any = true;
    anyHolds = anyHolds || r.holds(progress);
  }
  return !any || anyHolds;
}

}  // namespace

std::optional<HintChoice> chooseHint(std::span<const HintList> script, const HintView& view,
                                     const ProgressKeys& progress) {
  for (const HintList& list : script) {
    if (list.closeUp != view.closeUp || view.label != list.label) continue;
    int n = 0;
    for (const HintRung& rung : list.rungs) {
      ++n;
      if (!countersHold(rung, progress)) continue;
      if (rung.test == HintTest::None) return HintChoice{n, rung.action};
      if (rung.test == HintTest::SlotItem) {
        for (std::int32_t shown : view.visibleItems)
          for (const HintSlotChoice& c : rung.choices)
            if (c.item == shown && c.open.holds(progress)) return HintChoice{n, c.action};
        continue;
      }
      if (view.holds && view.holds(rung.test)) return HintChoice{n, rung.action};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

bool GameContainer::hintTestHolds(HintTest test) const {
  if (test == HintTest::TrayOut) {
    auto tray = rt::pathOf(gameMc, "hiddenbox");
    return tray && tray->x() <= 0;
  }
  return puzzleReadyForHint(test);
}

void GameContainer::HintCountFun1() {
  // 1. The shared highlight back to its rest.
  *pressGlow = rt::GlowFilter{0xFFFF00, 1, 5, 5};
  // 2.
  show(hintGlow, true);
  HintView view;
  view.label = {};
  const std::string scene = gameMc ? gameMc->currentLabel() : std::string();
  GlowVisFalseFun();
  hide(partOfLevel("Mtxt"));
  // 3.
  Groupinerfun();
  const std::string closeUp = openCloseUp();
  view.closeUp = !closeUp.empty();
  view.label = view.closeUp ? closeUp : scene;
  for (std::int32_t n = 1; n <= kSlots; ++n)
    if (auto s = slot(n); s && s->visible()) view.visibleItems.push_back(s->currentFrame());
  view.holds = [this](HintTest t) { return hintTestHolds(t); };
  const std::optional<HintChoice> choice = chooseHint(hintScript(), view, progress);
  if (choice) giveHint(choice->action);
}

void GameContainer::giveHint(const HintAction& a) {
  switch (a.kind) {
    case HintDo::Glow:
      ComeId = 2;
      HID = a.frame;
      zoomID = a.priceId();
      backGoLabel = a.scene ? a.scene : "";
      ShowHintCheckzoom();
      return;
    case HintDo::Open:
      ComeId = 1;
      invDisNo = a.item;
      invDrag = false;
      zoomID = a.priceId();
      ShowHintCheckzoom();
      Groupinerfun();
      return;
    case HintDo::Path:
      // A path with no item (the tray's) clears the item, so the hand starts
      // at the tray's own place and not over the item of an earlier hint.
      ComeId = 1;
      invDisNo = a.item;
      invDrag = true;
      dragId = a.frame;
      zoomID = a.priceId();
      ShowHintCheckzoom();
      return;
    case HintDo::Card:
      ComeId = 4;
      hintId = a.frame;
      zoomID = a.priceId();
      ShowHintCheckzoom();
      return;
    case HintDo::Pointer:
      DummyNo = a.frame;
      DummyHandVis();
      return;
    case HintDo::Back:
      DownVisible();
      return;
    case HintDo::BagHand:
      show(partOfLevel("handmc"), true);
      return;
  }
}

}  // namespace level
