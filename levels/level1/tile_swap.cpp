// Close-up panel 15 of room 2 and its tile swap. Step "a1" sets the board up
// (its solve bar and hint button only once panel 14 has been viewed); the
// player picks a tile and one of its orthogonal neighbours and the two
// exchange pictures; the middle row 2, 5, 4, 7 solves it (puzzle15 1) and
// step "a2" offers items 12 and 13, a tray piece and silver pick-up 16.
//
// A swap: second press, 150 ms, both tiles moving 0.15 s, the pictures
// exchanged with the tiles back home, 150 ms, the goal test. Input stays off
// from the second press until the goal test has run, so no swap starts while
// a solution may be pending; it comes back on when the goal is not met.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/boards.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepRow;
using level::StepWait;
using Listener = rt::DisplayObject::Listener;

constexpr int kPanel = 15;

// The start pictures `puz15_Arr` of tiles a1..a12 (entry 0 unused).
constexpr std::array<int, boards::kCells + 1> puz15_Arr = {0, 12, 7, 1, 3, 10, 6, 11, 8, 9, 5, 2, 4};

// The goal: the middle row's tiles and the pictures they must show.
struct TileGoal {
  int tile;
  int picture;
};
constexpr TileGoal kGoal[] = {{5, 2}, {6, 5}, {7, 4}, {8, 7}};

constexpr double kPauseMs = 150;
constexpr double kMoveSeconds = 0.15;
constexpr double kSolvedMs = 350;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

std::shared_ptr<rt::MovieClip> board(Rgamecontainer1& l) {
  return std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(boards::stepClip(l, kPanel), "puz15"));
}

// Step "a1" while unsolved: the solve bar once panel 14 was viewed, and the board.
bool setUpTiles(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  if (l.puzzle15 < 1) boards::boardStep(l, kPanel, clip, l.puzzle14 >= 1, &Rgamecontainer1::funz15);
  return true;
}

// Step "a2": the tray piece, item 13 and silver pick-up 16 beside item 12.
bool openCompartment(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  if (auto piece = rt::partOf(clip, "obj5")) {
    if (l.puzzle15b >= 1) piece->setVisible(false);
    else piece->addEventListener(rt::events::press, Listener::method(&l, &Rgamecontainer1::obj5));
  }
  if (auto item = rt::partOf(clip, "obj13")) {
    if (l.puzzle15a >= 1) item->setVisible(false);
    else l.object_takenfun2(item, 13, std::string(key::puzzle15a.name));
  }
  l.showSilverMarker(rt::partOf(clip, "sl16"), 16);
  return true;
}

constexpr StepRow kSteps[] = {
    {.label = "a1", .counter = key::puzzle15, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .named = &setUpTiles},
    {.label = "s1", .cue = "door"},
    {.label = "a2",
     .counter = key::puzzle15,
     .doneAt = 2,
     .wait = StepWait::PickUp,
     .target = "obj12",
     .item = 12,
     .named = &openCompartment},
};

}  // namespace

void panelln15fun2(Rgamecontainer1& l) {
  boards::setUpPanel(l, kPanel, "slide2", l.slide2, l.puzzle15 < 1, kSteps);
}

void Rgamecontainer1::funz15() {
  auto tiles = board(*this);
  *puz15_glow = rt::GlowFilter{0xFFFFFF, 1, 15, 15};
  puz15_mc15 = nullptr;
  puz15_mc22 = nullptr;
  puz15temparr.clear();
  puz15_A = false;
  for (int n = 1; n <= boards::kCells; ++n) {
    auto tile = boards::cell(tiles, n);
    if (!tile) continue;
    tile->gotoAndStop(puz15_Arr[static_cast<std::size_t>(n)]);
    tile->setFilters({});
    tile->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::puz15_fun));
    puz15Home[static_cast<std::size_t>(n)] = {tile->x(), tile->y()};
  }
}

void Rgamecontainer1::puz15_fun(rt::Event& event) {
  auto tile = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const int n = boards::cellNumber(tile.get());
  if (!tile || n < 1 || n > boards::kCells) return;
  if (!puz15_A) {
    puz15_mc15 = tile;
    tile->setFilters({puz15_glow});
    puz15_A = true;
    playsoundk("btnclick");
    puz15nearr = boards::puz15adjarr[static_cast<std::size_t>(n)];
    puz15temparr.push_back(tile);
    return;
  }
  puz15_A = false;
  puz15_mc22 = tile;
  tile->setFilters({puz15_glow});
  puz15temparr.push_back(tile);
  if (puz15_mc22 == puz15_mc15 || std::find(puz15nearr.begin(), puz15nearr.end(), n) == puz15nearr.end()) {
    resetfun15();
    return;
  }
  enablefalse();
  std::weak_ptr<rt::MovieClip> first = puz15_mc15, second = puz15_mc22;
  after(kPauseMs, [this, first, second] {
    auto a = first.lock(), b = second.lock();
    if (!a || !b) return;
    playsoundk("swap");
    rt::TweenVars toSecond, toFirst;
    toSecond.x = b->x();
    toSecond.y = b->y();
    toSecond.onComplete = [this] { tweenEndFun15(); };
    toFirst.x = a->x();
    toFirst.y = a->y();
    toFirst.onComplete = [this] { tweenEndFun15(); };
    tween(a, kMoveSeconds, std::move(toSecond));
    tween(b, kMoveSeconds, std::move(toFirst));
  });
}

void Rgamecontainer1::resetfun15() {
  puz15_mc15 = nullptr;
  puz15_mc22 = nullptr;
  puz15temparr.clear();
  puz15_A = false;
  boards::clearCells(board(*this));
}

void Rgamecontainer1::tweenEndFun15() {
  if (++puz15_count2 < 2) return;
  puz15_count2 = 0;
  for (const auto& tile : {puz15_mc15, puz15_mc22}) {
    if (!tile) continue;
    const TileHome& home = puz15Home[static_cast<std::size_t>(boards::cellNumber(tile.get()))];
    tile->setX(home.x);
    tile->setY(home.y);
  }
  if (puz15_mc15 && puz15_mc22) {
    tempfrm1z15 = puz15_mc15->currentFrame();
    puz15_mc15->gotoAndStop(puz15_mc22->currentFrame());
    puz15_mc22->gotoAndStop(tempfrm1z15);
  }
  boards::clearCells(board(*this));
  puz15_mc15 = nullptr;
  puz15_mc22 = nullptr;
  puz15temparr.clear();
  // Input stays off until the goal test has run.
  after(kPauseMs, [this] { puz15_check(); });
}

void Rgamecontainer1::puz15_check() {
  auto tiles = board(*this);
  const bool met = tiles && std::all_of(std::begin(kGoal), std::end(kGoal), [&tiles](const TileGoal& g) {
                     auto tile = boards::cell(tiles, g.tile);
                     return tile && tile->currentFrame() == g.picture;
                   });
  if (!met) {
    enabletrue();
    return;
  }
  boards::boardSolved(*this, kPanel, "slide2", key::puzzle15, kSolvedMs);
}

}  // namespace level1
