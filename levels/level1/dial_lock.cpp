// Close-up panel 6 of room 1 and its ten-dial lock. Step "a1" waits for
// items 2 and 5 in the panel's two sockets (the use table's paired rows);
// step "a2" is the lock: ten dials turned one frame per tap and a handle
// that opens the right arrangement; step "a3" moves on to panel 7.
//
// The dials' frames are the whole state of the lock and are never saved:
// every set-up (an opening, the end of its zoom-in, the solve bar's restart)
// puts them back to the start arrangement. Only puzzle6 is saved.
#include <array>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/boards.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepRow;
using level::StepWait;
using Listener = rt::DisplayObject::Listener;

constexpr int kDials = 10;
constexpr int kPanel = 6;

// The start arrangement `FinalArr1`: the frame of dials 1 to 10 (entry 0 unused).
constexpr std::array<int, kDials + 1> FinalArr1 = {0, 1, 2, 3, 1, 2, 3, 3, 4, 1, 1};

// The frames each dial must show to open the lock.
struct Accepted {
  int frame;
  int orFrame;  // a second frame accepted, or 0
};
constexpr std::array<Accepted, kDials + 1> kAccepted = {{
    {0, 0}, {2, 4}, {4, 0}, {3, 0}, {3, 0}, {1, 0}, {2, 4}, {2, 0}, {4, 0}, {2, 0}, {2, 4},
}};

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

std::shared_ptr<rt::MovieClip> dial(const std::shared_ptr<rt::MovieClip>& lock, int i) {
  return std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(lock, "n" + std::to_string(i)));
}

// Step "a1": each socket shows its item once placed, else waits with its spark.
bool showSockets(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  struct Socket {
    const char* socket;
    std::int32_t placed;
    std::shared_ptr<rt::MovieClip> spark;
    const char* holder;
  };
  const Socket sockets[] = {{"i1", l.puzzle6a, l.spark1, "spark1"}, {"i2", l.puzzle6b, l.spark2, "spark2"}};
  for (const Socket& s : sockets) {
    rt::stopAt(rt::partOf(clip, s.socket), s.placed >= 1 ? 2 : 1);
    if (s.placed >= 1 || !s.spark) continue;
    if (auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(clip, s.holder))) holder->addChild(s.spark);
  }
  return true;
}

// Step "a2" while the lock is shut: the solve bar, the hint button and the
// dials at their start.
bool setUpLock(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  if (l.puzzle6 >= 2) return true;
  boards::placeSolveBar(l, kPanel);
  *l.myGlow4 = rt::GlowFilter{0xFFFF00, 1, 15, 15};
  for (int i = 1; i <= kDials; ++i) {
    auto d = dial(clip, i);
    if (!d) continue;
    d->gotoAndStop(FinalArr1[static_cast<std::size_t>(i)]);
    d->setFilters({});
    d->addEventListener(rt::events::press, Listener::method(&l, &Rgamecontainer1::keyclickln6));
  }
  if (auto handle = rt::partOf(clip, "lock1")) {
    rt::stopAt(handle, 1);
    handle->addEventListener(rt::events::press, Listener::method(&l, &Rgamecontainer1::keycheckln6));
  }
  return true;
}

// Step "a3": on to panel 7.
bool toPanelSeven(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = l1(c);
  if (l.puzzle7 < 1) l.playsoundk("lightglow");
  l.str = "7";
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) panel->gotoAndStop(std::string("a7"));
  panelln7fun2(l);
  return false;
}

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

constexpr StepRow kSteps[] = {
    {.label = "a1", .counter = key::puzzle6, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .named = &showSockets},
    {.label = "a2", .counter = key::puzzle6, .doneAt = 2, .next = "a3", .wait = StepWait::Nothing, .named = &setUpLock},
    {.label = "a3", .counter = key::puzzle6, .doneAt = kNever, .named = &toPanelSeven},
};
constexpr const StepRow& kLockStep = kSteps[1];

}  // namespace

void panelln6fun2(Rgamecontainer1& l) {
  boards::setUpPanel(l, kPanel, "slide1", l.slide1, l.puzzle6 < 2, kSteps);
}

void Rgamecontainer1::mc6afun2() { level::runStep(*this, boards::stepClip(*this, kPanel), kLockStep); }

void Rgamecontainer1::keyclickln6(rt::Event& event) {
  auto d = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  if (!d || boards::cellNumber(d.get()) < 1) return;
  enablefalse();
  playsoundk("btnclick");
  d->setFilters({myGlow4});
  std::weak_ptr<rt::MovieClip> tapped = d;
  after(25, [this, tapped] {
    enabletrue();
    auto d = tapped.lock();
    if (!d) return;
    d->setFilters({});
    d->gotoAndStop(d->currentFrame() >= d->totalFrames() ? 1 : d->currentFrame() + 1);
    if (auto pointer = partOfLevel("FreeZoomHintpath_mc"); pointer && pointer->visible()) pointer->setVisible(false);
  });
}

bool Rgamecontainer1::dialsRight() const {
  auto lock = rt::pathAs<rt::MovieClip>(gameMc, boards::stepPath(kPanel));
  if (!lock) return false;
  for (int i = 1; i <= kDials; ++i) {
    auto d = dial(lock, i);
    const Accepted& a = kAccepted[static_cast<std::size_t>(i)];
    if (!d || (d->currentFrame() != a.frame && d->currentFrame() != a.orFrame)) return false;
  }
  return true;
}

void Rgamecontainer1::keycheckln6(rt::Event&) {
  if (!dialsRight()) return;
  auto lock = boards::stepClip(*this, kPanel);
  playsoundk("complete");
  rt::stopAt(rt::partOf(lock, "lock1"), 2);
  enablefalse();
  std::weak_ptr<rt::MovieClip> opened = lock;
  after(350, [this, opened] {
    GlowVisFalseFun();
    if (auto card = partOfLevelAs<rt::MovieClip>("mcHintContainer"); card && card->visible()) {
      card->setVisible(false);
      card->gotoAndStop(1);
    }
    if (puzzle6 < 2) {
      puzzle6 = 2;
      keepProgress(key::puzzle6);
      boards::takeBoardHelpAway(*this, kPanel, "slide1");
    }
    if (auto clip = opened.lock()) clip->gotoAndPlay(std::string("a2"));
  });
}

}  // namespace level1
