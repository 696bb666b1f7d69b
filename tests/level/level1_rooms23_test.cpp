// Level 1's close-ups of rooms 2 and 3 and the props of those rooms, on the
// packaged level movie: where each close-up rests for its counters and what
// it waits for there, the actions that move the chains on, the tray's six
// pieces, panel 16's item 14 and a save during its flight, the props, the
// task tests at the ends of their chains, the movie's names, labels and
// cues, and two flows through the driver on saved games.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level1/closeup_steps.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"
#include "tests/support/level1_rooms23.h"
#include "tests/support/screen_check.h"

namespace {

using Counters = std::vector<std::pair<const char*, std::int32_t>>;

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";
const std::string kSlots = std::string(kLevel) + ".mcContent.mcContainer.";

std::string movieText() {
  std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/DE_1.movie");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every counter that a case below names, set back to 0 between cases.
const char* const kCounters[] = {"puzzle11", "puzzle11a", "puzzle11b", "puzzle11c", "puzzle12",  "puzzle13",
                                 "puzzle14", "puzzle15b", "puzzle16",  "puzzle16a", "puzzle16b", "puzzle16c",
                                 "puzzle17", "puzzle18",  "puzzle19",  "puzzle20",  "puzzle21",  "puzzle22",
                                 "puzzle22a", "puzzle23", "puzzle31",  "puzzle31a", "puzzle32",  "puzzle32a",
                                 "puzzle32b", "puzzle33", "puzzle51",  "HidPuzvar1", "tasvar2",   "tasvar3"};

class Level1Rooms23Test : public test_support::LevelRunTest {
 protected:
  // DE_1 in play in `room` with the counters and the items held (newest
  // first); room 3's dove has played unless the counters say otherwise.
  level1::Rgamecontainer1& play(const char* room, const Counters& counters = {},
                                const std::vector<std::int32_t>& held = {}) {
    rt::ObjectRef state = savedGame(room, {{"puzzle34", 1}});
    for (const auto& [k, v] : counters) state->set(k, rt::Value(v));
    if (!held.empty()) {
      rt::ListRef items = rt::makeList();
      for (std::int32_t id : held) items->push(rt::Value(id));
      state->set("invFrameHint", rt::Value(items));
    }
    level1::Rgamecontainer1& l = playFixture("DE_1", movieText(), state, sheet());
    ask(*driver_, "advance 100");
    EXPECT_EQ(l.gameMc->currentLabel(), room);
    return l;
  }
  static rt::ObjectRef sheet() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 31; ++n) keys.push_back("L1_object_" + std::to_string(n));
    for (int n = 1; n <= 25; ++n) keys.push_back("L1_interacttext_" + std::to_string(n));
    for (int n = 1; n <= 3; ++n) keys.push_back("L1_task_" + std::to_string(n));
    return keySheet(keys);
  }
  // The counters of a case, the others named above back at 0.
  void setCounters(const Counters& counters) {
    for (const char* k : kCounters) c().progress.set(k, rt::Value(std::int32_t{0}));
    for (const auto& [k, v] : counters) c().progress.set(k, rt::Value(v));
  }
  // The room entered again (its props rebuilt and bound, as the room rules bind them).
  void reenter(const char* room) {
    c().gameMc->gotoAndStop(std::string(room) == "main2" ? "main3" : "main2");
    c().gameMc->gotoAndStop(std::string(room));
    c().bindPropSteps();
  }
  bool inputOn() { return c().gameMc->mouseChildren(); }
  // A picture of the run for a person to look at.
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "rooms23";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }
  // The item of strip slot n dragged by its picture onto the part at
  // `target` (a path below the level timeline) and let go over its centre.
  void dragItem(int n, const std::string& target) {
    auto slot = at("mcContent.mcContainer.i" + std::to_string(n));
    auto goal = at(target);
    ASSERT_TRUE(slot && goal);
    const rt::Point from = slot->localToGlobal({40, 40});
    const rt::Rect box = goal->getBounds(&driver_->application()->stage());
    const rt::Point to{box.x + box.width / 2, box.y + box.height / 2};
    auto pointer = [&](rt::Point p, const char* what) {
      ask(*driver_, "pointer " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + what);
    };
    pointer(from, "down");
    for (int k = 1; k <= 4; ++k) {
      ask(*driver_, "advance 42");
      pointer({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4}, "move");
    }
    ask(*driver_, "advance 42");
    pointer(to, "up");
  }
  // The level's sounds since the mark, the rooms' music left out.
  static std::vector<std::string> cuesSince(std::size_t mark) {
    std::vector<std::string> cues;
    for (const std::string& name : soundsSince(mark))
      if (!name.starts_with("MsoundBg")) cues.push_back(name);
    return cues;
  }
  std::int32_t saved(const char* key) {
    rt::Value v = c().sharedobj->data->get(key);
    return v.isNumeric() ? v.toInt() : -1;
  }
  std::string step(int k) {
    const std::string n = std::to_string(k);
    auto clip = at<rt::MovieClip>("panell.n" + n + ".mc" + n + ".mc" + n + "a");
    return clip ? clip->currentLabel() : "<none>";
  }
  std::size_t count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), name));
  }
};

// ---- where each close-up rests and what waits there ----

struct Rest {
  int panel;
  Counters counters;
  const char* label;              // the step clip's label ("" for the one-frame panels)
  std::vector<const char*> shown;  // children of the step clip shown
  std::vector<const char*> hidden;
  const char* click;               // the pending click's target ("mc<K>a": the clip), or null
  std::vector<int> pickUps;        // the items offered by pick-up copies 1 and 2
};

TEST_F(Level1Rooms23Test, EachCloseUpRestsWhereItsCountersSayAndWaitsForItsAction) {
  const std::vector<Rest> rests = {
      {11, {}, "a1", {"t1", "obj9"}, {}, "t1", {9}},
      {11, {{"puzzle11", 1}}, "a2", {"obj1", "obj2", "obj9"}, {}, nullptr, {9}},
      {11, {{"puzzle11", 1}, {"puzzle11a", 1}, {"puzzle11b", 1}}, "a2", {"obj2"}, {"obj9", "obj1"}, nullptr, {}},
      {12, {}, "a1", {"objtext"}, {}, nullptr, {}},
      {12, {{"puzzle12", 1}}, "a2", {"zoom51"}, {}, nullptr, {}},
      {12, {{"puzzle12", 3}}, "a3", {"zoom51", "obj11"}, {}, nullptr, {11}},
      {12, {{"puzzle12", 4}}, "a3", {}, {"obj11"}, nullptr, {}},
      {13, {}, "a1", {"objtext"}, {}, nullptr, {}},
      {13, {{"puzzle13", 1}, {"tasvar2", 2}}, "a2", {}, {}, nullptr, {}},
      {16, {}, "a1", {}, {}, "mc16a", {}},
      {16, {{"puzzle16c", 1}, {"puzzle16", 1}}, "a2", {"obj15", "obj3"}, {"obj14"}, nullptr, {15}},
      {16, {{"puzzle16c", 1}, {"puzzle16", 1}, {"puzzle16a", 1}, {"puzzle16b", 1}},
       "a2", {}, {"obj14", "obj15", "obj3"}, nullptr, {}},
      {17, {}, "a1", {"objtext"}, {}, nullptr, {}},
      {17, {{"puzzle17", 1}}, "a2", {"objtext"}, {}, nullptr, {}},
      {17, {{"puzzle17", 2}}, "a3", {}, {}, nullptr, {}},
      {18, {}, "", {"obj16", "sl18"}, {}, nullptr, {16}},
      {18, {{"puzzle18", 1}}, "", {}, {"obj16"}, nullptr, {}},
      {19, {}, "", {"obj17"}, {}, nullptr, {17}},
      {19, {{"puzzle19", 1}}, "", {}, {"obj17"}, nullptr, {}},
      {20, {}, "", {"obj18"}, {}, nullptr, {18}},
      {20, {{"puzzle20", 1}}, "", {}, {"obj18"}, nullptr, {}},
      {21, {}, "", {"obj19"}, {}, nullptr, {19}},
      {21, {{"puzzle21", 1}}, "", {}, {"obj19"}, nullptr, {}},
      {22, {}, "a1", {}, {}, "mc22a", {}},
      {22, {{"puzzle22", 1}}, "a2", {"obj20", "obj4", "sl17"}, {}, nullptr, {20}},
      {22, {{"puzzle22", 2}, {"puzzle22a", 1}}, "a2", {"sl17"}, {"obj20", "obj4"}, nullptr, {}},
      {23, {}, "a1", {"objtext"}, {}, nullptr, {}},
      {23, {{"puzzle23", 1}}, "a2", {"obj22", "sl12"}, {}, nullptr, {22}},
      {23, {{"puzzle23", 2}}, "a2", {"sl12"}, {"obj22"}, nullptr, {}},
  };
  level1::Rgamecontainer1& l = play("main2");
  for (const Rest& r : rests) {
    const std::string n = std::to_string(r.panel);
    SCOPED_TRACE("panel " + n + " case " + std::to_string(&r - rests.data()));
    const char* room = r.panel <= 17 ? "main2" : "main3";
    if (l.gameMc->currentLabel() != room) reenter(room);
    setCounters(r.counters);
    l.Clk_Mcn.reset();
    for (auto& p : l.pickUps) p = {};
    const std::size_t mark = soundMark();
    test_support::showCloseUp(l, r.panel);
    if (*r.label) {
      EXPECT_EQ(step(r.panel), r.label);
    }
    const std::string clip = "panell.n" + n + ".mc" + n + ".mc" + n + "a";
    for (const char* child : r.shown) {
      auto o = at(clip + "." + child);
      ASSERT_TRUE(o) << child;
      EXPECT_TRUE(o->visible()) << child << " shown";
    }
    for (const char* child : r.hidden) {
      auto o = at(clip + "." + child);
      EXPECT_TRUE(!o || !o->visible()) << child << " hidden";
    }
    if (r.click) {
      ASSERT_TRUE(l.Clk_Mcn);
      EXPECT_EQ(l.Clk_Mcn->name(), r.click);
    } else {
      EXPECT_FALSE(l.Clk_Mcn) << "no click waits";
    }
    std::vector<int> offered;
    for (const auto& p : l.pickUps)
      if (p.clip && p.listener) offered.push_back(p.item);
    EXPECT_EQ(offered, r.pickUps);
    EXPECT_TRUE(inputOn());
    // A panel shown again plays no cue and no animation: it stands where it rests.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{}) << "no cue at the opening";
    if (*r.label) {
      EXPECT_FALSE(at<rt::MovieClip>(clip)->isPlaying());
    }
  }
}

// The need spots of the panels and props lie over what they gate and take
// the press there while the gate is shut; so do the panels' pick-ups and
// click targets, which nothing covers.
TEST_F(Level1Rooms23Test, EveryWaitingControlIsHitAtItsCentre) {
  level1::Rgamecontainer1& l = play("main2");
  const std::vector<std::pair<int, Counters>> views = {
      {11, {}}, {11, {{"puzzle11", 1}}}, {12, {}}, {12, {{"puzzle12", 3}}}, {13, {}}, {16, {}},
      {16, {{"puzzle16c", 1}, {"puzzle16", 1}}}, {17, {}}, {17, {{"puzzle17", 1}}}, {18, {}}, {19, {}},
      {20, {}}, {21, {}}, {22, {}}, {22, {{"puzzle22", 1}}}, {23, {}}, {23, {{"puzzle23", 1}}},
  };
  for (const auto& [k, counters] : views) {
    SCOPED_TRACE("panel " + std::to_string(k));
    const char* room = k <= 17 ? "main2" : "main3";
    if (l.gameMc->currentLabel() != room) reenter(room);
    setCounters(counters);
    test_support::showCloseUp(l, k);
    for (const std::string& fault : test_support::coveredControls(*driver_, std::string(kLevel) + ".panell"))
      ADD_FAILURE() << fault;
  }
  // The props' spots with the close-up panel closed.
  reenter("main2");
  rt::hide(at("panell"));
  setCounters({});
  l.bindPropSteps();
  for (const char* prop : {"light", "light1", "mat"}) {
    SCOPED_TRACE(prop);
    auto spot = at(std::string(prop) + ".objtext");
    ASSERT_TRUE(spot && spot->visible());
    EXPECT_TRUE(spot->hasEventListener(rt::events::press));
    for (const std::string& fault : test_support::coveredControls(*driver_, std::string(kLevel) + "." + prop))
      ADD_FAILURE() << fault;
  }
}

// ---- the actions ----

// A click plays its animation and cues on to the next step, which waits;
// the counter is saved at the press.
TEST_F(Level1Rooms23Test, AClickPlaysOnToTheNextStepWithItsCue) {
  level1::Rgamecontainer1& l = play("main2");
  test_support::showCloseUp(l, 11);
  screenshot("closeup11");
  const std::size_t mark = soundMark();
  press("panell.n11.mc11.mc11a.t1");
  EXPECT_EQ(saved("puzzle11"), 1) << "saved at the press";
  EXPECT_FALSE(inputOn()) << "off while it plays";
  ask(*driver_, "advance 500");
  EXPECT_EQ(step(11), "a2");
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(count(soundsSince(mark), "slide_1"), 1u);
  EXPECT_TRUE(at("panell.n11.mc11.mc11a.obj1")->hasEventListener(rt::events::press)) << "the pieces wait";
  screenshot("closeup11-open");
}

// Panel 12 after the relay (puzzle12 2): its solved animation plays with
// input off, and its end is recorded (3) before item 11 is offered; a
// panel closed before that end plays it again on the next opening.
TEST_F(Level1Rooms23Test, PanelTwelvePlaysTheRelaysEndOnceRecorded) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle12", 2}});
  test_support::showCloseUp(l, 12);
  EXPECT_EQ(step(12), "a2");
  EXPECT_TRUE(at<rt::MovieClip>("panell.n12.mc12.mc12a")->isPlaying());
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(saved("puzzle12"), 2) << "not yet recorded";
  ask(*driver_, "advance 500");
  EXPECT_EQ(step(12), "a3");
  EXPECT_EQ(saved("puzzle12"), 3);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(l.pickUps[0].item, 11);
}

// ---- the tray's six pieces ----

struct Piece {
  const char* room;
  int panel;  // 0: the room's own piece
  const char* path;
  const char* counter;
};

const Piece kPieces[] = {
    {"main2", 11, "panell.n11.mc11.mc11a.obj1", "puzzle11b"},
    {"main2", 11, "panell.n11.mc11.mc11a.obj2", "puzzle11c"},
    {"main2", 16, "panell.n16.mc16.mc16a.obj3", "puzzle16b"},
    {"main3", 22, "panell.n22.mc22.mc22a.obj4", "puzzle22a"},
    {"main2", 0, "obj6", "puzzle51"},
};

// Whichever piece comes last, the sixth opens the tray; a piece flies to its
// bag with the cue and the HUD's bag lit, input off, and lands in the bag.
TEST_F(Level1Rooms23Test, TheSixthPieceInAnyOrderOpensTheTray) {
  level1::Rgamecontainer1& l = play("main2");
  for (const Piece& last : kPieces) {
    SCOPED_TRACE(last.counter);
    for (bool sixth : {false, true}) {
      Counters counters = {{"puzzle11", 1}, {"puzzle16c", 1}, {"puzzle16", 1}, {"puzzle22", 1}};
      const char* left = sixth ? "" : (last.counter == std::string("puzzle51") ? "puzzle11b" : "puzzle51");
      for (const char* k : {"puzzle11b", "puzzle11c", "puzzle15b", "puzzle16b", "puzzle22a", "puzzle51"})
        if (k != std::string(last.counter) && k != std::string(left)) counters.push_back({k, 1});
      if (l.gameMc->currentLabel() != last.room) reenter(last.room);
      setCounters(counters);
      l.HidPuzvar1 = 0;
      l.keepProgress(level1::key::HidPuzvar1);
      // The piece's place shown afresh.
      auto open = [&] {
        if (last.panel) {
          test_support::showCloseUp(l, last.panel);
          return;
        }
        reenter("main2");
        rt::hide(at("panell"));
        at("obj6")->addEventListener(rt::events::press,
                                     rt::DisplayObject::Listener::method(&l, &level1::Rgamecontainer1::obj6));
      };
      open();
      const std::size_t mark = soundMark();
      press(last.path);
      EXPECT_FALSE(inputOn());
      EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"invent_1"});
      EXPECT_EQ(at<rt::MovieClip>("gamebtn.#0.bag") ? at<rt::MovieClip>("gamebtn.#0.bag")->currentFrame() : 2, 2);
      ask(*driver_, "advance 1000");
      EXPECT_TRUE(inputOn());
      EXPECT_EQ(saved(last.counter), 1);
      EXPECT_FALSE(at(last.path)->visible());
      EXPECT_EQ(l.HidPuzvar1, sixth ? 1 : 0);
      EXPECT_EQ(saved("HidPuzvar1"), sixth ? 1 : 0);
      // Pressed again once in: nothing.
      open();
      const std::size_t again = soundMark();
      at(last.path)->setVisible(true);
      press(last.path);
      EXPECT_TRUE(inputOn());
      EXPECT_EQ(soundsSince(again), std::vector<std::string>{});
    }
  }
}

// ---- panel 16's item 14 ----

// Item 14 goes into the inventory by itself when panel 16 opens: its counter
// is set at once (the set-up's second run collects nothing) and saved only
// at the landing, so a game saved while it flies has not got it and, resumed,
// the panel offers it again; no other collect counts it meanwhile.
TEST_F(Level1Rooms23Test, PanelSixteensItemIsSavedOnlyWhenItLands) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle16c", 1}});
  const std::size_t mark = soundMark();
  test_support::showCloseUp(l, 16);
  EXPECT_EQ(l.puzzle16, 1) << "set at once";
  EXPECT_EQ(count(soundsSince(mark), "Mobjnappear"), 1u) << "collected once for both set-up runs";
  ask(*driver_, "advance 300");
  EXPECT_NE(saved("puzzle16"), 1) << "a save during the flight holds no puzzle16";
  // The game saved now and resumed.
  rt::ObjectRef during = c().sharedobj->data->copy();
  ask(*driver_, "advance 3000");
  EXPECT_EQ(saved("puzzle16"), 1) << "written at the landing";
  EXPECT_EQ(l.invdis(14), 1);

  level1::Rgamecontainer1& r = playFixture("DE_1", movieText(), during, sheet());
  ask(*driver_, "advance 100");
  EXPECT_EQ(r.puzzle16, 0);
  EXPECT_EQ(r.invdis(14), 0);
  // Another collect first (item 9 in panel 11) leaves item 14 to be had.
  test_support::showCloseUp(r, 11);
  press("panell.n11.mc11.mc11a.obj9");
  ask(*driver_, "advance 3000");
  EXPECT_EQ(r.invdis(9), 1);
  EXPECT_EQ(r.puzzle16, 0);
  EXPECT_NE(saved("puzzle16"), 1);
  const std::size_t again = soundMark();
  test_support::showCloseUp(r, 16);
  EXPECT_EQ(count(soundsSince(again), "Mobjnappear"), 1u) << "offered again";
  ask(*driver_, "advance 3000");
  EXPECT_EQ(r.invdis(14), 1);
  EXPECT_EQ(saved("puzzle16"), 1);
}

// ---- the props ----

// Item 6 is taken by the lamp only with no close-up open; then the lamp
// starts its glow's animation, input off until the glow's end, which is
// recorded there (and not before).
TEST_F(Level1Rooms23Test, ItemSixLightsTheLampOnlyWithNoCloseUpOpen) {
  {
    level1::Rgamecontainer1& l = play("main2", {}, {6});
    l.bindPropSteps();
    test_support::showCloseUp(l, 14);
    dragItem(1, "light");
    EXPECT_EQ(l.puzzle31, 0) << "refused over an open close-up";
    EXPECT_EQ(l.invdis(6), 1);
  }
  level1::Rgamecontainer1& l = play("main2", {}, {6});
  l.bindPropSteps();
  screenshot("room2");
  const std::size_t mark = soundMark();
  dragItem(1, "light");
  EXPECT_EQ(saved("puzzle31"), 1);
  EXPECT_EQ(l.invdis(6), 0) << "used up";
  EXPECT_FALSE(inputOn());
  ask(*driver_, "advance 150");
  EXPECT_EQ(at<rt::MovieClip>("light")->currentLabel(), "a2");
  EXPECT_TRUE(at<rt::MovieClip>("light2")->isPlaying());
  EXPECT_FALSE(inputOn());
  EXPECT_NE(saved("puzzle31a"), 1) << "the glow is recorded at its end only";
  ask(*driver_, "advance 500");
  EXPECT_EQ(at<rt::MovieClip>("light2")->currentLabel(), "a2");
  EXPECT_EQ(saved("puzzle31a"), 1);
  EXPECT_TRUE(inputOn());
  const std::vector<std::string> sounds = soundsSince(mark);
  for (const char* cue : {"fix_1", "ghost_1", "flick_1"}) EXPECT_EQ(count(sounds, cue), 1u) << cue;
}

// The glow's animation cut short (the room left) plays again on the next
// entry, since its end was not recorded; finished, it rests at its end.
TEST_F(Level1Rooms23Test, AGlowCutShortPlaysAgainOnTheNextEntry) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle31", 1}});
  // The room entry bound the glow, which plays from its first step.
  EXPECT_TRUE(at<rt::MovieClip>("light2")->isPlaying());
  reenter("main3");
  reenter("main2");
  EXPECT_TRUE(at<rt::MovieClip>("light2")->isPlaying()) << "again";
  ask(*driver_, "advance 1000");
  EXPECT_EQ(l.puzzle31a, 1);
  const std::size_t mark = soundMark();
  reenter("main2");
  EXPECT_EQ(at<rt::MovieClip>("light2")->currentLabel(), "a2");
  EXPECT_FALSE(at<rt::MovieClip>("light2")->isPlaying());
  EXPECT_EQ(cuesSince(mark), std::vector<std::string>{});
}

// The wall lamp takes items 12 and 20 in either order: the first shows its
// socket, the second moves it on; a refresh of the room leaves it be.
TEST_F(Level1Rooms23Test, TheWallLampsSocketsFillInEitherOrder) {
  for (const std::vector<std::int32_t>& order : {std::vector<std::int32_t>{12, 20}, std::vector<std::int32_t>{20, 12}}) {
    SCOPED_TRACE(order[0]);
    level1::Rgamecontainer1& l = play("main2", {{"puzzle32", 1}}, order);
    l.bindPropSteps();
    auto lamp = at<rt::MovieClip>("light1");
    ASSERT_EQ(lamp->currentLabel(), "a2");
    const char* first = order[0] == 12 ? "i1" : "i2";
    const char* second = order[0] == 12 ? "i2" : "i1";
    dragItem(l.invdis(order[0]), "light1");
    EXPECT_EQ(at<rt::MovieClip>(std::string("light1.") + first)->currentFrame(), 2);
    EXPECT_EQ(at<rt::MovieClip>(std::string("light1.") + second)->currentFrame(), 1);
    EXPECT_EQ(l.puzzle32, 1);
    EXPECT_TRUE(inputOn());
    dragItem(l.invdis(order[1]), "light1");
    EXPECT_EQ(saved("puzzle32"), 2);
    ask(*driver_, "advance 500");
    EXPECT_EQ(lamp->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
    // The room's refresh as a close-up starts to zoom out, input off: the
    // lamp is bound again where it stands and runs nothing.
    l.enablefalse();
    l.bindPropSteps();
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(lamp->currentLabel(), "a3");
  }
}

// The dove plays once, input off, on the room's first visit; its end is
// recorded, and later visits show it at rest.
TEST_F(Level1Rooms23Test, TheDovePlaysOnce) {
  play("main3", {{"puzzle34", 0}});
  std::size_t mark = soundMark();
  // The room entry bound the dove, which plays from its first step.
  EXPECT_TRUE(at<rt::MovieClip>("dove")->isPlaying());
  EXPECT_FALSE(inputOn());
  ask(*driver_, "advance 1000");
  EXPECT_EQ(saved("puzzle34"), 1);
  EXPECT_TRUE(inputOn());
  // (its first cue, "wing_1", played as the entry started it)
  EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"crash_1", "breathe_1", "flick_1"}));
  mark = soundMark();
  reenter("main3");
  EXPECT_EQ(at<rt::MovieClip>("dove")->currentLabel(), "a2");
  EXPECT_FALSE(at<rt::MovieClip>("dove")->isPlaying());
  EXPECT_EQ(cuesSince(mark), std::vector<std::string>{});
}

// The tasks tested at the ends of the chains: task 2 at panel 13's "a2",
// task 3 at panel 17's "a3" and at the ends of the lamp's glow, the wall
// lamp and the mat, each only once all its conditions hold and while the
// task is not done.
TEST_F(Level1Rooms23Test, TasksAreAchievedAtTheEndsOfTheirChains) {
  const Counters task3 = {{"puzzle17", 2}, {"puzzle33", 2}, {"puzzle32", 3}, {"puzzle31a", 1}, {"puzzle31", 1}};
  struct Case {
    const char* name;
    int panel;  // 0: the props of room 2
    Counters counters;
    const char* task;
    std::int32_t expected;
  };
  auto with = [](Counters c, std::initializer_list<std::pair<const char*, std::int32_t>> more) {
    for (const auto& m : more) {
      auto it = std::find_if(c.begin(), c.end(), [&](const auto& p) { return std::string(p.first) == m.first; });
      if (it != c.end()) it->second = m.second;
      else c.push_back(m);
    }
    return c;
  };
  const std::vector<Case> cases = {
      {"panel 13", 13, {{"puzzle13", 1}}, "tasvar2", 1},
      {"panel 13, task 2 done", 13, {{"puzzle13", 1}, {"tasvar2", 2}}, "tasvar2", 2},
      {"panel 17", 17, task3, "tasvar3", 1},
      {"panel 17, the mat unfinished", 17, with(task3, {{"puzzle33", 1}}), "tasvar3", 0},
      {"the props", 0, task3, "tasvar3", 1},
      {"the props, the glow unfinished", 0, with(task3, {{"puzzle31a", 0}, {"puzzle31", 0}}), "tasvar3", 0},
      {"the props, the wall lamp unfinished", 0, with(task3, {{"puzzle32", 2}}), "tasvar3", 0},
      {"the props, panel 17 unfinished", 0, with(task3, {{"puzzle17", 1}}), "tasvar3", 0},
      {"the props, task 3 done", 0, with(task3, {{"tasvar3", 2}}), "tasvar3", 2},
  };
  level1::Rgamecontainer1& l = play("main2");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    setCounters(k.counters);
    reenter("main2");
    if (k.panel) test_support::showCloseUp(l, k.panel);
    else {
      rt::hide(at("panell"));
      l.bindPropSteps();
    }
    EXPECT_EQ(l.progress.value(level::IntKey{k.task}), k.expected);
    if (k.expected == 1) {
      EXPECT_EQ(saved(k.task), 1);
    }
  }
}

// ---- the movie ----

// Every label a table of rooms 2 and 3 binds is a label of its clip, every
// child a row names is a child there, and every cue has its sound.
TEST_F(Level1Rooms23Test, TheMovieHoldsEveryLabelChildAndCueOfTheTables) {
  level1::Rgamecontainer1& l = play("main2");
  const std::string text = movieText();
  std::set<std::string> sounds;
  // The class of each "sound <id> class <name>" line.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, id, classWord, name;
    if (words >> kind >> id >> classWord >> name && kind == "sound" && classWord == "class") sounds.insert(name);
  }
  std::vector<level1::ChainTable> tables;
  for (auto span : {level1::roomTwoCloseUpChains(), level1::roomThreeCloseUpChains(), level1::propChains()})
    tables.insert(tables.end(), span.begin(), span.end());
  EXPECT_EQ(tables.size(), 13u);
  for (const level1::ChainTable& t : tables) {
    SCOPED_TRACE(t.clip);
    if (l.gameMc->currentLabel() != t.room) reenter(t.room);
    if (t.panel) {
      at<rt::MovieClip>("panell")->setVisible(true);
      at<rt::MovieClip>("panell")->gotoAndStop(t.panel);
    }
    auto clip = at<rt::MovieClip>(t.clip);
    ASSERT_TRUE(clip);
    for (const level::StepRow& row : t.steps) {
      SCOPED_TRACE(row.label);
      ASSERT_TRUE(clip->frameOfLabel(row.label));
      if (row.cue) {
        EXPECT_TRUE(sounds.count(std::string(row.cue) + "_1")) << row.cue;
      }
      if (row.target) {
        clip->gotoAndStop(std::string(row.label));
        EXPECT_TRUE(rt::partOf(clip, row.target)) << row.target;
      }
      if (row.wait == level::StepWait::Need) {
        clip->gotoAndStop(std::string(row.label));
        EXPECT_TRUE(rt::partOf(clip, "objtext")) << "a need spot";
        if (row.spark) {
          EXPECT_TRUE(rt::partOf(clip, "spark")) << "a spark holder";
        }
      }
    }
  }
  // The cues the step operations play themselves.
  for (const char* cue : {"invent", "fix", "horse"}) EXPECT_TRUE(sounds.count(std::string(cue) + "_1")) << cue;
}

// ---- through the driver, on saved games ----

class Level1Rooms23FlowTest : public Level1Rooms23Test {
 protected:
  // The run started again on a saved game in room 3 holding the items.
  level1::Rgamecontainer1* resume(const Counters& counters, const std::vector<std::int32_t>& held = {}) {
    stopRun();
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    rt::ObjectRef game = savedGame("main3");
    for (const auto& [k, v] : counters) game->set(k, rt::Value(v));
    if (!held.empty()) {
      rt::ListRef items = rt::makeList();
      for (std::int32_t id : held) items->push(rt::Value(id));
      game->set("invFrameHint", rt::Value(items));
    }
    writeStartRecord(game);
    startRun(options());
    level1::Rgamecontainer1* l = playLevel1ToARoom();
    ask(*driver_, "advance 1000");
    return l;
  }
  json pressAt(const std::string& path) { return ask(*driver_, "press " + std::string(kLevel) + "." + path); }
  std::int32_t savedIn(level1::Rgamecontainer1& l, const char* key) {
    rt::Value v = l.sharedobj->data->get(key);
    return v.isNumeric() ? v.toInt() : -1;
  }
};

// Room 3 entered with item 27 taken asks the branch question; "yes" opens
// close-ups 18 and 24, and close-up 18 gives its item.
TEST_F(Level1Rooms23FlowTest, TheYesAnswerInRoomThreeOpensItsCloseUps) {
  level1::Rgamecontainer1* l = resume({{"puzzle52", 1}, {"puzzle34", 1}});
  ASSERT_TRUE(l);
  ASSERT_EQ(l->gameMc->currentLabel(), "main3");
  EXPECT_TRUE(l->gameMc->child<rt::DisplayObject>("atxt")->visible()) << "the question";
  auto mov18 = test_support::roomHotspot(*l, 18, 1300, 300, false);
  auto mov24 = test_support::roomHotspot(*l, 24, 1300, 500, false);
  screenshot("question");
  ASSERT_TRUE(pressAt("atxt.yes")["ok"]);
  EXPECT_EQ(savedIn(*l, "puzzle52a"), 1);
  EXPECT_TRUE(mov18->visible());
  EXPECT_TRUE(mov24->visible());
  ASSERT_TRUE(pressAt("mov18")["ok"]);
  ask(*driver_, "advance 700");
  EXPECT_EQ(l->gameMc->child<rt::MovieClip>("panell")->currentLabel(), "a18");
  screenshot("closeup18");
  ASSERT_TRUE(pressAt("panell.n18.mc18.mc18a.obj16")["ok"]);
  ask(*driver_, "advance 3000");
  EXPECT_EQ(l->invdis(16), 1);
  EXPECT_EQ(savedIn(*l, "puzzle18"), 1);
}

// Close-up 23 played by a drag and a press: item 17 opens the box with its
// cues, and item 22 comes out of it into the strip.
TEST_F(Level1Rooms23FlowTest, CloseUpTwentyThreeIsPlayedByADragAndAPress) {
  level1::Rgamecontainer1* l = resume({{"puzzle52", 1}, {"ipuzzle1c", 1}, {"puzzle52b", 1}, {"puzzle19", 1},
                                       {"puzzle19a", 1}, {"puzzle34", 1}},
                                      {17});
  ASSERT_TRUE(l);
  auto mov23 = test_support::roomHotspot(*l, 23, 1300, 300);
  ASSERT_TRUE(mov23->visible());
  ASSERT_TRUE(pressAt("mov23")["ok"]);
  ask(*driver_, "advance 700");
  ASSERT_EQ(l->gameMc->child<rt::MovieClip>("panell")->currentLabel(), "a23");
  screenshot("closeup23");
  const std::size_t mark = soundMark();
  json drag = ask(*driver_, "drag " + kSlots + "i1 " + kLevel + ".panell.n23.mc23.mc23a.objtext");
  ASSERT_TRUE(drag["ok"]) << drag.dump();
  EXPECT_EQ(savedIn(*l, "puzzle23"), 1);
  EXPECT_EQ(l->invdis(17), 0) << "used up";
  ask(*driver_, "advance 500");
  const std::vector<std::string> sounds = soundsSince(mark);
  EXPECT_EQ(count(sounds, "key_1"), 1u);
  EXPECT_EQ(count(sounds, "door_1"), 1u);
  screenshot("closeup23-open");
  ASSERT_TRUE(pressAt("panell.n23.mc23.mc23a.obj22")["ok"]);
  ask(*driver_, "advance 3000");
  EXPECT_EQ(l->invdis(22), 1);
  EXPECT_EQ(savedIn(*l, "puzzle23"), 2);
}

}  // namespace
