// The hidden-box tray: a clip `hiddenbox` of the level timeline that the
// HUD's bag button slides in over the level's trial window (1.5 s) and out
// again (2 s). Its x is its state: at or below 0 it is away, at or above 0 it
// is in (it rests at -750 or 810, never at 0). While the trial's pieces are
// all found it shows those not yet dropped (`i1`..`i6`, over the backing
// `depth`); a piece is dragged onto the window clip, and a piece that touches
// one of the HUD's drop zones goes back to its place. From the second wrong
// piece on the tray shows its paid-reveal markers `m1`..`m6` until the reveal
// is bought (level/object_reveal.cpp).
//
// Only the piece held is dropped at a release: a piece at rest that happens
// to lie over the window does not count.
#include <cstdlib>
#include <string>

#include "level/game_container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr double kSlideInSeconds = 1.5;
constexpr double kSlideOutSeconds = 2;
constexpr double kBagBlinkMs = 200;
constexpr std::int32_t kNoDropMessage = 14;
constexpr std::int32_t kMarkersFrom = 2;
constexpr std::int32_t kMarkersUpTo = 5;

bool overlaps(const std::shared_ptr<rt::DisplayObject>& a, const std::shared_ptr<rt::DisplayObject>& b) {
  return a && b && a->hitTestObject(*b);
}

std::string trayPart(const char* kind, std::size_t k) { return "hiddenbox." + std::string(kind) + std::to_string(k); }

}  // namespace

bool GameContainer::trayWindowShown() {
  const char* window = trayWindow();
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  return window && panel && panel->visible() && panel->currentLabel() == window;
}

void GameContainer::hiddenboxfun(rt::Event&) {
  auto tray = partOfLevel("hiddenbox");
  const std::span<const IntKey> pieces = trialPieces();
  if (!tray || pieces.empty()) return;
  const bool found = trayPiecesFound();
  const bool windowShown = trayWindowShown();
  // 1.
  if (!(found && windowShown)) MFuntxt(kNoDropMessage);
  // 2.
  for (std::size_t k = 1; k <= pieces.size(); ++k)
    show(partOfLevel(trayPart("i", k)), found && progress.value(pieces[k - 1]) < 1);
  show(partOfLevel("hiddenbox.depth"), found);
  // 3.
  if (auto bag = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(mcGamePlayUI, "bag"))) {
    bag->gotoAndPlay(2);
    after(kBagBlinkMs, [bag] { bag->gotoAndStop(1); });
  }
  // 4. and 5.: both look at the x before either slide has moved it.
  const double x = tray->x();
  auto slide = [this, tray, pieces](double to, double seconds) {
    enablefalse();
    for (std::size_t k = 1; k <= pieces.size(); ++k) hide(partOfLevel(trayPart("m", k)));
    playsound("bagopen");
    rt::TweenVars vars;
    vars.x = to;
    vars.onComplete = [this] { hiddenboxstop(); };
    if (tween(tray, seconds, std::move(vars)) == 0) hiddenboxstop();
    GlowVisFalseFun();
    hide(partOfLevel("Mtxt"));
  };
  if (x <= 0 && progress.value(pieces[0]) < 1 && windowShown) {
    hide(partOfLevel("handmc"));
    slide(kTrayIn, kSlideInSeconds);
  }
  if (x >= 0) slide(kTrayOut, kSlideOutSeconds);
}

void GameContainer::sendTrayAway() {
  auto tray = partOfLevel("hiddenbox");
  if (!tray) return;
  playsound("bagopen");
  rt::TweenVars vars;
  vars.x = kTrayOut;
  vars.onComplete = [this] { hiddenboxstop(); };
  if (tween(tray, kSlideOutSeconds, std::move(vars)) == 0) hiddenboxstop();
}

void GameContainer::hiddenboxstop() {
  const std::span<const IntKey> pieces = trialPieces();
  auto tray = partOfLevel("hiddenbox");
  // 1.
  enabletrue();
  if (pieces.empty()) return;
  auto dropped = [&](std::size_t k) { return progress.value(pieces[k - 1]) >= 1; };
  // 2.
  if (!dropped(1) && trayPiecesFound()) {
    *hidglow = rt::GlowFilter{0xFFFFFF, 1, 20, 20, 2, 1, true};
    for (std::size_t k = 1; k <= pieces.size(); ++k)
      if (auto p = partOfLevel(trayPart("i", k))) {
        p->setVisible(true);
        p->addEventListener(rt::events::press, Listener::method(this, &GameContainer::numberpuzi));
      }
  }
  // 3.
  for (std::size_t k = 1; k <= pieces.size(); ++k) hide(partOfLevel(trayPart("m", k)));
  // 4.
  if (tray && tray->x() >= 0 && trayWindowShown()) {
    bool wrongDropped = false;
    for (std::size_t k = 2; k <= pieces.size(); ++k) wrongDropped = wrongDropped || dropped(k);
    if (failedcount < 1 && !wrongDropped) {
      if (auto panel = partOfLevelAs<rt::MovieClip>("failpanel")) {
        panel->setVisible(true);
        panel->gotoAndStop(1);
        FailLanguagecontrol();
        if (auto close = panel->child<rt::DisplayObject>("spclosebtn"))
          close->addEventListener(rt::events::press, Listener::method(this, &GameContainer::spclose));
      }
    }
    if (wrongDropped && failedcount >= kMarkersFrom && failedcount <= kMarkersUpTo) {
      if (specialobjectsucess1 < 1)
        for (std::size_t k = 1; k <= pieces.size(); ++k)
          if (auto m = partOfLevel(trayPart("m", k))) {
            m->setVisible(true);
            m->addEventListener(rt::events::press, Listener::method(this, &GameContainer::specialobjectcoindeduct));
          }
      for (std::size_t k = 1; k <= pieces.size(); ++k)
        if (dropped(k)) hide(partOfLevel(trayPart("m", k)));
    }
  }
  // 5.
  for (std::size_t k = 1; k <= pieces.size(); ++k)
    if (dropped(k)) hide(partOfLevel(trayPart("i", k)));
}

// ---- the drag of a piece ----

namespace {

bool touchesHud(const std::shared_ptr<rt::DisplayObject>& piece, const std::shared_ptr<rt::MovieClip>& hud) {
  for (const char* zone : {"hit1", "hit2", "hit3", "hit4"})
    if (overlaps(piece, rt::partOf(hud, zone))) return true;
  return false;
}

}  // namespace

void GameContainer::numberpuzi(rt::Event& event) {
  auto piece = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const std::string& name = piece ? piece->name() : std::string();
  if (!piece || name.size() < 2 || name[0] != 'i' || !gameMc) return;
  const std::span<const IntKey> pieces = trialPieces();
  // 1.
  for (std::size_t k = 1; k <= pieces.size(); ++k)
    if (auto p = partOfLevel(trayPart("i", k))) p->setFilters({});
  piece->setFilters({hidglow});
  stk4i = std::atoi(name.c_str() + 1);
  stk3i = piece->currentFrame();
  stk1i = piece->x();
  stk2i = piece->y();
  numbMci = piece;
  if (auto tray = piece->parentRef()) tray->addChild(piece);
  piece->startDrag(false);
  gameMc->addEventListener(rt::events::release, Listener::method(this, &GameContainer::numberpuziup));
  gameMc->addEventListener(rt::events::move, Listener::method(this, &GameContainer::puz41_moveFuni));
  gameMc->addEventListener(rt::events::enterFrame, Listener::method(this, &GameContainer::numberenteri));
}

void GameContainer::puz41_moveFuni(rt::Event&) {
  // 2.
  if (numbMci && touchesHud(numbMci, mcGamePlayUI)) numbMci->stopDrag();
}

void GameContainer::numberenteri(rt::Event&) {
  // 3.
  if (!numbMci || !touchesHud(numbMci, mcGamePlayUI)) return;
  gameMc->removeEventListener(rt::events::enterFrame, Listener::method(this, &GameContainer::numberenteri));
  numbMci->stopDrag();
  numbMci->setX(stk1i);
  numbMci->setY(stk2i);
  for (std::size_t k = 1; k <= trialPieces().size(); ++k)
    if (auto p = partOfLevel(trayPart("i", k))) p->setFilters({});
}

void GameContainer::numberpuziup(rt::Event&) {
  // 4.
  auto held = numbMci;
  numbMci.reset();
  if (held) held->stopDrag();
  const std::span<const IntKey> pieces = trialPieces();
  const std::int32_t k = stk4i;
  if (held && k >= 1 && k <= static_cast<std::int32_t>(pieces.size()) && trayWindowShown() &&
      overlaps(held, partOfLevel("panell.mc")) && progress.value(pieces[static_cast<std::size_t>(k - 1)]) < 1) {
    const IntKey counter = pieces[static_cast<std::size_t>(k - 1)];
    held->setVisible(false);
    enablefalse();
    progress.set(counter.name, rt::Value(std::int32_t{1}));
    keepProgress(counter);
    trayPieceDropped(k);
  }
  gameMc->removeEventListener(rt::events::release, Listener::method(this, &GameContainer::numberpuziup));
  gameMc->removeEventListener(rt::events::move, Listener::method(this, &GameContainer::puz41_moveFuni));
  gameMc->removeEventListener(rt::events::enterFrame, Listener::method(this, &GameContainer::numberenteri));
  if (held) {
    held->setX(stk1i);
    held->setY(stk2i);
  }
  for (std::size_t n = 1; n <= pieces.size(); ++n)
    if (auto p = partOfLevel(trayPart("i", n))) p->setFilters({});
}

}  // namespace level
