// The hidden-object pictures "zoom3" and "zoom5" (levels/level1/hidden_objects.h):
// their object tables, the table of their differences, and the one routine
// both run: the set-up, the object press and its flight, the find, the page
// and completion check, the reward panel and its collect, zoom5's miss
// budget, zoom3's rapid-tap watch with its one-second tick, and the tips.
#include "levels/level1/hidden_objects.h"

#include <memory>
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"

namespace level1 {

namespace {

using level::GameContainer;
using Listener = rt::DisplayObject::Listener;

// zoom3: eight objects, five on the first page; objects 1, 3 and 7 fly as
// their stand-in pictures. The hint script glows 61..68 for them.
constexpr HiddenObject kZoom3Objects[] = {
    {key::puzzle61, "p1"}, {key::puzzle62}, {key::puzzle63, "p3"}, {key::puzzle64},
    {key::puzzle65},       {key::puzzle66}, {key::puzzle67, "p7"}, {key::puzzle68},
};

// zoom5: twelve objects, six a page, each landing on a fixed point of the
// scene clip. Objects 11 and 12 share their counters with room 2's tray
// piece and room 3's item 27. The hint script glows 41..52 for them.
constexpr HiddenObject kZoom5Objects[] = {
    {key::puzzle41, nullptr, -447.2, 125},   {key::puzzle42, nullptr, -588.2, 135.5},
    {key::puzzle43, nullptr, 50.8, 135.35},  {key::puzzle44, nullptr, 289.8, 133.2},
    {key::puzzle45, nullptr, 336.8, 139.65}, {key::puzzle46, nullptr, 81.8, 141},
    {key::puzzle47, nullptr, -286.2, 105.45}, {key::puzzle48, nullptr, -302.9, 143.55},
    {key::puzzle49, nullptr, -35.5, 132.55}, {key::puzzle50, nullptr, 358.8, 133.6},
    {key::puzzle51, nullptr, -34.2, 134.9},  {key::puzzle52, nullptr, 273.8, 132.55},
};

const HiddenScene kZoom3{
    .label = "zoom3",
    .clip = "zm3",
    .objects = kZoom3Objects,
    .pageOne = 5,
    .page = key::scountf1,
    .reward = key::HidPuzvar,
    .budget = key::countt,
    .room = "main1",
    .item = 10,
    .taps = BackgroundTaps::Watch,
    .viaWaypoint = true,
    .hideAfterFind5 = false,
    .secondPageDeaf = true,
    .languageText = "skipbtn.txt",
    .tipRestartsTick = true,
    .collect = &Rgamecontainer1::colfun,
};

const HiddenScene kZoom5{
    .label = "zoom5",
    .clip = "zm5",
    .objects = kZoom5Objects,
    .pageOne = 6,
    .page = key::scountf2,
    .reward = key::HidPuzvar1,
    .budget = key::countt5,
    .room = "main3",
    .item = 31,
    .taps = BackgroundTaps::Budget,
    .viaWaypoint = false,
    .hideAfterFind5 = true,
    .secondPageDeaf = false,
    .languageText = "fhint.txt",
    .tipRestartsTick = false,
    .collect = &Rgamecontainer1::colfun5,
};

// A full budget of misses, and the time from the last one to the tip.
constexpr std::int32_t kBudget = 5;
constexpr double kTipDelayMs = 250;
constexpr double kFlightSeconds = 0.5;
// The rapid-tap watch: the taps that bring the tip, the ticks within which
// they must come, and the tap that clears it.
constexpr std::int32_t kBurstTaps = 7;
constexpr std::int32_t kBurstTicks = 5;
constexpr std::int32_t kClearingTap = 10;

std::int32_t get(const Rgamecontainer1& l, level::IntKey key) { return l.progress.value(key); }
void put(Rgamecontainer1& l, level::IntKey key, std::int32_t value) {
  l.progress.set(key.name, rt::Value(value));
  l.keepProgress(key);
}

const void* self(Rgamecontainer1& l) { return static_cast<const GameContainer*>(&l); }

// The scene clip's child at `path`.
std::shared_ptr<rt::DisplayObject> part(Rgamecontainer1& l, const HiddenScene& s, const std::string& path) {
  return l.partOfLevel(std::string(s.clip) + "." + path);
}
template <class T>
std::shared_ptr<T> partAs(Rgamecontainer1& l, const HiddenScene& s, const std::string& path) {
  return std::dynamic_pointer_cast<T>(part(l, s, path));
}
std::string objectName(std::size_t n) { return "q" + std::to_string(n); }
std::string pictureName(std::size_t n) { return "objframe.i" + std::to_string(n); }

bool onPageOne(const HiddenScene& s, std::size_t n) { return n <= s.pageOne; }
bool isFound(const Rgamecontainer1& l, const HiddenScene& s, std::size_t n) {
  return get(l, s.objects[n - 1].counter) >= 1;
}
bool pageFound(const Rgamecontainer1& l, const HiddenScene& s, bool first) {
  for (std::size_t n = 1; n <= s.objects.size(); ++n)
    if (onPageOne(s, n) == first && !isFound(l, s, n)) return false;
  return true;
}

void setAlpha(const std::shared_ptr<rt::DisplayObject>& o, double alpha) {
  if (o) o->setAlpha(alpha);
}
void takesPresses(const std::shared_ptr<rt::DisplayObject>& o, bool takes) {
  if (!o) return;
  o->setMouseEnabled(takes);
  if (auto box = std::dynamic_pointer_cast<rt::Container>(o)) box->setMouseChildren(takes);
}
void showNumber(Rgamecontainer1& l, const HiddenScene& s, std::int32_t value) {
  rt::setNumberText(part(l, s, "txt"), value);
}

// Wires the objects of one page to their presses.
void wirePage(Rgamecontainer1& l, const HiddenScene& s, bool first) {
  for (std::size_t n = 1; n <= s.objects.size(); ++n) {
    if (onPageOne(s, n) != first) continue;
    if (auto o = part(l, s, objectName(n)))
      o->addEventListener(rt::events::press,
                          Listener::keyed(self(l), std::string(s.label) + ".rodclick" + std::to_string(n),
                                          [&l, &s, n](rt::Event&) { hidden::objectPressed(l, s, n); }));
  }
}

// Every list picture of one page at the faint alpha of an unfound object.
void faintPage(Rgamecontainer1& l, const HiddenScene& s, bool first) {
  for (std::size_t n = 1; n <= s.objects.size(); ++n)
    if (onPageOne(s, n) == first) setAlpha(part(l, s, pictureName(n)), 0.1);
}

void secondPageTakesPresses(Rgamecontainer1& l, const HiddenScene& s, bool takes) {
  for (std::size_t n = s.pageOne + 1; n <= s.objects.size(); ++n) takesPresses(part(l, s, objectName(n)), takes);
}

// The reward panel with its reward at rest and the collect button wired.
void showRewardPanel(Rgamecontainer1& l, const HiddenScene& s) {
  rt::show(part(l, s, "hidenpanel"), true);
  auto reward = part(l, s, "hidenpanel.obj");
  rt::show(reward, true);
  rt::stopAt(reward, 1);
  rt::hide(part(l, s, "hidenpanel.obj1"));
  if (auto button = part(l, s, "hidenpanel.collect")) {
    rt::show(button, true);
    rt::stopAt(button, l.language());
    button->addEventListener(rt::events::press, Listener::method(&l, s.collect));
  }
}

// The tip shown in the current language and playing from its rest.
void playTip(Rgamecontainer1& l, const HiddenScene& s) {
  auto tip = partAs<rt::MovieClip>(l, s, "tt");
  if (!tip) return;
  tip->setVisible(true);
  rt::stopAt(tip->child<rt::DisplayObject>("txt1"), l.language());
  tip->gotoAndPlay(std::string("a1"));
}

// ttfun1, ttfun51: the tip at rest.
void tipRests(Rgamecontainer1& l, const HiddenScene& s) {
  if (auto tip = partAs<rt::MovieClip>(l, s, "tt")) tip->stop();
}

// ttfun2, ttfun52: the tip's end.
void tipEnded(Rgamecontainer1& l, const HiddenScene& s) {
  auto tip = partAs<rt::MovieClip>(l, s, "tt");
  if (tip) tip->stop();
  showNumber(l, s, get(l, s.budget));
  l.enabletrue();
  if (tip) {
    tip->gotoAndStop(std::string("a1"));
    tip->setVisible(false);
  }
  if (s.tipRestartsTick) l.myInterval = l.every(1000, [&l] { l.moveBtn(); });
}

// objfun1, objfun51: the reward at rest; a collected reward goes on to its end.
void rewardRests(Rgamecontainer1& l, const HiddenScene& s) {
  auto reward = partAs<rt::MovieClip>(l, s, "hidenpanel.obj");
  if (!reward) return;
  reward->stop();
  if (get(l, s.reward) == 2) reward->gotoAndStop(std::string("a2"));
}

// objfun2, objfun52: the reward's end: back to the room with the item.
void rewardEnded(Rgamecontainer1& l, const HiddenScene& s) {
  if (auto reward = partAs<rt::MovieClip>(l, s, "hidenpanel.obj")) reward->stop();
  if (get(l, s.reward) != 2) return;
  l.enabletrue();
  if (l.gameMc) l.gameMc->gotoAndStop(std::string(s.room));
  l.visibletrue(s.item);
}

void enter(Rgamecontainer1& l, const HiddenScene& s) {
  if (!l.gameMc) return;
  auto scene = l.partOfLevelAs<rt::MovieClip>(s.clip);
  if (!scene) return;
  // The picture lies under the level's hint layers, cards and messages.
  if (auto below = l.gameMc->getChildByName("repan"))
    l.gameMc->setChildIndex(scene.get(), l.gameMc->getChildIndex(below.get()));
  // 1. The resume point.
  l.currentlabel = rt::Value(s.label);
  l.keepProgress(level::key::labelname);
  if (l.sharedobj && l.sharedobj->data) l.sharedobj->data->set("saved", rt::Value("saved"));
  // 2. to 4.
  l.gamesound();
  l.backFrame = s.room;
  rt::hide(l.mcGamePlayUI);
  rt::hide(l.partOfLevel("mcContent"));
  rt::hide(l.partOfLevel("_mcScrollbar"));
  rt::hide(l.partOfLevel("taskcompl"));
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
  // 5. The buttons and the background.
  if (auto hint = part(l, s, "fhint"))
    hint->addEventListener(rt::events::press, Listener::keyed(self(l), std::string(s.label) + ".freehint",
                                                              [&l](rt::Event&) {
                                                                l.GlowVisFalseFun();
                                                                l.HintCountFun1();
                                                              }));
  l.videoID1 = 5;
  if (auto skip = part(l, s, "skipbtn"))
    skip->addEventListener(rt::events::press,
                           Listener::method(static_cast<GameContainer*>(&l), &GameContainer::add_skipfun));
  if (auto touch = part(l, s, "touch"))
    touch->addEventListener(rt::events::press, Listener::keyed(self(l), std::string(s.label) + ".touchclick",
                                                               [&l, &s](rt::Event&) { hidden::backgroundPressed(l, s); }));
  rt::stopAt(part(l, s, s.languageText), l.language());
  // 6. The objects of the current page.
  const std::int32_t page = get(l, s.page);
  if (page == 0) wirePage(l, s, true);
  if (page == 1) wirePage(l, s, false);
  // 7.
  for (const HiddenObject& o : s.objects)
    if (o.standIn) rt::hide(part(l, s, o.standIn));
  rt::hide(part(l, s, "hidenpanel"));
  // 8. The budget: unset (0) becomes full; zoom3's is never spent.
  if (get(l, s.budget) == 0) l.progress.set(s.budget.name, rt::Value(kBudget));
  showNumber(l, s, get(l, s.budget));
  // 9. The tip at rest, hidden.
  auto tip = partAs<rt::MovieClip>(l, s, "tt");
  if (tip) {
    rt::stopAt(tip->child<rt::DisplayObject>("txt1"), l.language());
    tip->gotoAndStop(1);
    tip->setVisible(false);
  }
  // 10. The list by the page state.
  auto list = partAs<rt::MovieClip>(l, s, "objframe");
  if (page == 0) {
    if (list) list->gotoAndStop(1);
    faintPage(l, s, true);
    if (s.secondPageDeaf) secondPageTakesPresses(l, s, false);
  } else if (page == 1) {
    if (list) list->gotoAndStop(2);
    faintPage(l, s, false);
    for (std::size_t n = 1; n <= s.pageOne; ++n) rt::hide(part(l, s, objectName(n)));
    if (s.secondPageDeaf) secondPageTakesPresses(l, s, true);
  } else {
    if (list) list->gotoAndStop(1);
    if (s.secondPageDeaf) faintPage(l, s, true);
  }
  // 11.
  setAlpha(part(l, s, "q1"), 1);
  // 12. The tip's labels.
  if (tip) {
    tip->addFrameScript(std::string("a1"), [&l, &s] { tipRests(l, s); });
    tip->addFrameScript(std::string("a2"), [&l, &s] { tipEnded(l, s); });
  }
  // 13. The found objects of the current page.
  if (page == 0 || page == 1)
    for (std::size_t n = 1; n <= s.objects.size(); ++n) {
      if (onPageOne(s, n) != (page == 0) || !isFound(l, s, n)) continue;
      rt::hide(part(l, s, objectName(n)));
      setAlpha(part(l, s, pictureName(n)), 1);
    }
  // 14. The reward at rest, its labels bound.
  auto reward = partAs<rt::MovieClip>(l, s, "hidenpanel.obj");
  if (reward) {
    reward->gotoAndStop(1);
    reward->addFrameScript(std::string("a1"), [&l, &s] { rewardRests(l, s); });
    reward->addFrameScript(std::string("a2"), [&l, &s] { rewardEnded(l, s); });
  }
  // 15. A reward waiting.
  if (get(l, s.reward) == 1) showRewardPanel(l, s);
  // 16. The steps of the frames the tip and the reward stand on: a reward
  // already collected leaves for the room at once.
  if (tip) tipRests(l, s);
  if (reward) rewardRests(l, s);
}

}  // namespace

const HiddenScene& zoom3Scene() { return kZoom3; }
const HiddenScene& zoom5Scene() { return kZoom5; }

void zoom3Handler(Rgamecontainer1& level) { enter(level, kZoom3); }
void zoom5Handler(Rgamecontainer1& level) { enter(level, kZoom5); }

namespace hidden {

void objectPressed(Rgamecontainer1& l, const HiddenScene& s, std::size_t n) {
  const HiddenObject& o = s.objects[n - 1];
  // 1.
  l.GlowVisFalseFun();
  // 2. A stand-in picture takes the object's place and flies for it.
  auto flying = part(l, s, objectName(n));
  if (o.standIn) {
    rt::hide(flying);
    flying = part(l, s, o.standIn);
    rt::show(flying, true);
  }
  // 3.
  if (get(l, o.counter) == 1 || !flying) return;
  // 4.
  l.enablefalse();
  l.playsoundk("sound90");
  if (!s.viaWaypoint) {
    // 6. One leg to the object's point, its size and depth unchanged.
    l.tween(flying, kFlightSeconds, {.x = o.landX, .y = o.landY, .onComplete = [&l, &s, n] { found(l, s, n); }});
    return;
  }
  // 5. Raised, to the waypoint, then (q<n>click) to the mark over the list,
  // taking the list picture's size.
  if (auto scene = l.partOfLevelAs<rt::Container>(s.clip)) scene->setChildIndex(flying.get(), scene->numChildren() - 1);
  auto waypoint = part(l, s, "mc");
  l.tween(flying, kFlightSeconds,
          {.x = waypoint ? waypoint->x() : flying->x(),
           .y = waypoint ? waypoint->y() : flying->y(),
           .onComplete = [&l, &s, n, flying] {
             l.playsoundk("invent");
             auto mark = part(l, s, "k" + std::to_string(n));
             auto picture = part(l, s, pictureName(n));
             rt::TweenVars vars{.onComplete = [&l, &s, n] { found(l, s, n); }};
             if (mark) {
               vars.x = mark->x();
               vars.y = mark->y();
             }
             if (picture) {
               vars.width = picture->width();
               vars.height = picture->height();
             }
             l.tween(flying, kFlightSeconds, std::move(vars));
           }});
}

void found(Rgamecontainer1& l, const HiddenScene& s, std::size_t n) {
  const HiddenObject& o = s.objects[n - 1];
  // 1. and 2.
  put(l, o.counter, 1);
  setAlpha(part(l, s, pictureName(n)), 1);
  // 3. The clip that flew stays where it landed, unseen.
  if (s.hideAfterFind5 && n == 5) {
    rt::hide(part(l, s, objectName(n)));
  } else {
    setAlpha(part(l, s, objectName(n)), 0);
    if (o.standIn) setAlpha(part(l, s, o.standIn), 0);
  }
  // 4.
  checkPages(l, s);
}

void checkPages(Rgamecontainer1& l, const HiddenScene& s) {
  // 1.
  l.enabletrue();
  auto list = partAs<rt::MovieClip>(l, s, "objframe");
  if (!list) return;
  // 2. The first page complete: the list turns.
  if (list->currentFrame() == 1 && pageFound(l, s, true)) {
    put(l, s.page, 1);
    list->gotoAndStop(2);
    if (s.secondPageDeaf) secondPageTakesPresses(l, s, true);
    faintPage(l, s, false);
    wirePage(l, s, false);
    return;
  }
  // 3. The second page complete: the reward.
  if (list->currentFrame() == 2 && pageFound(l, s, false)) {
    put(l, s.page, 2);
    put(l, s.reward, 1);
    l.NProgresscheck();
    showRewardPanel(l, s);
  }
}

void collect(Rgamecontainer1& l, const HiddenScene& s) {
  l.enablefalse();
  rt::show(l.mcGamePlayUI, true);
  rt::show(l.partOfLevel("mcContent"), true);
  rt::show(l.partOfLevel("_mcScrollbar"), true);
  // The panel's backing and button go; the reward plays on from its rest.
  rt::hide(part(l, s, "hidenpanel.panel"));
  rt::hide(part(l, s, "hidenpanel.collect"));
  l.playsoundk("swoosh");
  if (auto reward = partAs<rt::MovieClip>(l, s, "hidenpanel.obj")) reward->gotoAndPlay(std::string("a1"));
  put(l, s.reward, 2);
}

void backgroundPressed(Rgamecontainer1& l, const HiddenScene& s) {
  if (s.taps == BackgroundTaps::Watch) {
    // zoomtimefun9: the tap that switches the watch on counts as its first.
    l.counttuch += 1;
    if (l.puzzle78 < 1) {
      put(l, key::puzzle78, 1);
    } else if (l.counttuch >= kClearingTap) {
      l.byke = 0;
      l.counttuch = 0;
      l.puzzle78 = 0;
    }
    return;
  }
  // A miss of the budget.
  std::int32_t left = get(l, s.budget);
  if (left != 0) {
    left -= 1;
    l.progress.set(s.budget.name, rt::Value(left));
    showNumber(l, s, left);
  }
  l.keepProgress(s.budget);
  if (left != 0) return;
  l.enablefalse();
  l.after(kTipDelayMs, [&l, &s] {
    playTip(l, s);
    put(l, s.budget, kBudget);
  });
}

}  // namespace hidden

void Rgamecontainer1::colfun(rt::Event&) { hidden::collect(*this, kZoom3); }
void Rgamecontainer1::colfun5(rt::Event&) { hidden::collect(*this, kZoom5); }

void Rgamecontainer1::moveBtn() {
  if (puzzle78 < 1) return;
  // The watch belongs to zoom3's picture: elsewhere its tip does not exist,
  // and a trigger there would take the level's input for good.
  if (!gameMc || gameMc->currentLabel() != kZoom3.label) return;
  byke += 1;
  if (counttuch < kBurstTaps || byke >= kBurstTicks) return;
  enablefalse();
  playTip(*this, kZoom3);
  byke = 0;
  counttuch = 0;
  puzzle78 = 0;
  rmoveinfun();
}

void Rgamecontainer1::rmoveinfun() {
  stopTimer(myInterval);
  myInterval = 0;
}

}  // namespace level1
