// Level 1's rooms and room 1's close-ups on its packaged movie: the room
// rules and silver markers by counters, the panels' step chains by counters
// at opening, both answers of the branch question, the medium mode's start,
// the names and cues the tables bind, and flows through the driver on saved
// games.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/room1_panels.h"
#include "levels/level1/room_rules.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;
using Counters = std::vector<std::pair<const char*, std::int32_t>>;

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";

class Level1RoomsTest : public test_support::LevelRunTest {
 protected:
  // Level 1 placed with a saved game in `room` (hard mode unless medium),
  // in play on its first scene.
  level1::Rgamecontainer1& play(const char* room, const Counters& counters, bool medium = false) {
    rt::ObjectRef state = savedGame(room);
    for (const auto& [key, value] : counters) state->set(key, rt::Value(value));
    if (medium) {
      state->set("_Hardmode", rt::Value(false));
      state->set("_Mediummode", rt::Value(true));
      g_->Hardmode = false;
      g_->Mediummode = true;
    }
    state_ = state;
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt, state);
    EXPECT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
    level_.container->gameMc->gotoAndStop(std::string("game"));
    return *level_.container;
  }
  bool shown(const std::string& path) {
    auto part = at(path);
    EXPECT_TRUE(part) << path;
    return part && part->visible();
  }
  std::string labelOf(const std::string& path) {
    auto clip = at<rt::MovieClip>(path);
    return clip ? clip->currentLabel() : "<none>";
  }
  // Panel k opened at once as a hotspot opens it, then 2 s of play.
  std::shared_ptr<rt::MovieClip> open(int k) {
    auto panel = at<rt::MovieClip>("panell");
    EXPECT_TRUE(panel);
    if (!panel) return nullptr;
    c().str = std::to_string(k);
    panel->setVisible(true);
    panel->gotoAndStop("a" + std::to_string(k));
    c().callOperation("panelln" + std::to_string(k) + "fun2");
    ask(*driver_, "advance 2000");
    return stepClip(k);
  }
  std::shared_ptr<rt::MovieClip> stepClip(int k) {
    const std::string n = std::to_string(k);
    return at<rt::MovieClip>("panell.n" + n + ".mc" + n + ".mc" + n + "a");
  }
  bool holds(std::int32_t item) { return c().invdis(item) > 0; }
  // A picture of the run for a person to look at.
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "rooms";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }
  rt::ObjectRef state_;
};

// ---- the room rules ----

struct RoomCase {
  const char* room;
  Counters counters;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
  std::vector<std::pair<const char*, const char*>> labels = {};
};

const RoomCase kRoomCases[] = {
    {"main1", {}, {"mov1", "mov2", "mov5", "mov6", "mov7", "mc1", "mc2"}, {"mov3", "mov4", "mov8", "mov9", "mov10", "main2", "zoom3"}},
    {"main1", {{"tasvar1", 1}}, {"main2", "zoom3"}, {}},
    {"main1", {{"tasvar1", 2}, {"HidPuzvar", 2}}, {"main2"}, {"zoom3"}},
    {"main1", {{"puzzle52b", 1}, {"tasvar2", 1}}, {"mov3", "mov4", "mov8", "mov9", "mov10"}, {}},
    {"main1", {{"puzzle1", 1}, {"puzzle2", 1}, {"puzzle52b", 1}, {"puzzle3", 1}}, {"mov4"}, {"mc1", "mov1", "mc2", "mov2", "mc3", "mov3"}},
    {"main1", {{"puzzle52b", 1}, {"puzzle4", 1}}, {"mov4", "mc4.obj4"}, {}, {{"mc4", "a2"}}},
    {"main1", {{"puzzle52b", 1}, {"puzzle4", 2}}, {}, {"mov4", "mc4.obj4"}, {{"mc4", "a2"}}},
    {"main1", {{"puzzle5", 2}, {"puzzle6", 2}, {"puzzle7", 2}}, {}, {"mov5", "mov6", "mov7"}},
    {"main1", {{"puzzle7", 3}, {"puzzle33", 1}}, {"mov7"}, {}},
    {"main1", {{"puzzle7", 4}, {"puzzle33", 1}, {"tasvar2", 1}, {"puzzle8", 2}}, {}, {"mov7", "mov8"}},
    {"main1", {{"puzzle52b", 1}, {"puzzle9", 1}, {"puzzle10", 1}}, {"mov9", "mov10"}, {}, {{"mc9", "a2"}, {"mc10", "a2"}}},
    {"main1", {{"puzzle52b", 1}, {"puzzle9", 4}, {"puzzle10", 2}}, {}, {"mov9", "mov10"}},
    {"main2", {}, {"mov12", "mov13", "zoom6", "main1", "main3"}, {"mov11", "mov14", "mov15", "mov16", "mov17"}},
    {"main2", {{"tasvar2", 1}}, {"mov11", "mov14", "mov15", "mov16"}, {}},
    {"main2", {{"puzzle33", 2}, {"puzzle17", 1}}, {"mov17"}, {}},
    {"main2", {{"puzzle33", 2}, {"puzzle17", 2}}, {}, {"mov17"}},
    {"main2", {{"tasvar2", 1}, {"puzzle11a", 1}, {"puzzle11b", 1}, {"puzzle11c", 1}, {"puzzle12", 4}, {"puzzle13", 1}},
     {"mov14"}, {"mov11", "mov12", "mov13"}, {{"mc13", "a2"}}},
    {"main2", {{"tasvar2", 1}, {"puzzle15", 2}, {"puzzle15a", 1}, {"puzzle15b", 1}}, {"mov16"}, {"mov14", "mov15"}},
    {"main2", {{"tasvar2", 1}, {"puzzle16", 1}}, {"mov16", "mc16.obj15", "mc16.obj3"}, {"mc16.obj14"}},
    {"main2", {{"tasvar2", 1}, {"puzzle16", 1}, {"puzzle16a", 1}, {"puzzle16b", 1}}, {}, {"mov16", "mc16.obj15", "mc16.obj3"}},
    {"main3", {}, {"obj27", "mov20", "mov21", "mov22", "main2"}, {"mov18", "mov19", "mov23", "mov24"}},
    {"main3", {{"puzzle18", 0}, {"puzzle20", 1}, {"puzzle21", 1}}, {"mc18"}, {"mc20", "mov20", "mc21", "mov21"}},
    {"main3", {{"puzzle22", 2}, {"puzzle22a", 1}}, {}, {"mov22"}},
};

TEST_F(Level1RoomsTest, EachRoomShowsWhatItsCountersAllow) {
  int n = 0;
  for (const RoomCase& k : kRoomCases) {
    std::string trace = k.room;
    for (const auto& [key, value] : k.counters) trace += " " + std::string(key) + "=" + std::to_string(value);
    SCOPED_TRACE(trace);
    play(k.room, k.counters);
    ASSERT_EQ(c().gameMc->currentLabel(), k.room);
    for (const char* part : k.shown) EXPECT_TRUE(shown(part)) << part;
    for (const char* part : k.hidden) EXPECT_FALSE(shown(part)) << part;
    for (const auto& [part, label] : k.labels) EXPECT_EQ(labelOf(part), label) << part;
    screenshot("case" + std::to_string(++n) + "_" + k.room);
  }
}

// Counters only grow, but for mov7: hidden after panel 7's first use, shown
// again by the mat's first item, hidden for good once item 26 is back.
TEST_F(Level1RoomsTest, TheFridgeHotspotComesBackOnceWithTheMat) {
  level1::Rgamecontainer1& l = play("main1", {{"puzzle7", 2}});
  EXPECT_FALSE(shown("mov7"));
  l.puzzle33 = 1;
  l.updatecheckFun();
  EXPECT_TRUE(shown("mov7"));
  l.puzzle7 = 4;
  l.updatecheckFun();
  EXPECT_FALSE(shown("mov7"));
}

// The tasks' rules at the room entries: task 1 in room 1, tasks 2 and 3 in
// room 2, each achieved once its condition holds while it is open.
TEST_F(Level1RoomsTest, TheRoomEntriesTestTheirTasks) {
  struct Case {
    const char* room;
    Counters counters;
    const char* task;
    std::int32_t becomes;
  };
  const Case cases[] = {
      {"main1", {{"puzzle7", 2}}, "tasvar1", 1},
      {"main1", {{"puzzle7", 1}}, "tasvar1", 0},
      {"main1", {{"puzzle7", 2}, {"tasvar1", 2}}, "tasvar1", 2},
      {"main2", {{"tasvar1", 2}, {"puzzle13", 1}}, "tasvar2", 1},
      {"main2", {{"tasvar1", 2}, {"tasvar2", 2}, {"puzzle17", 2}, {"puzzle33", 2}, {"puzzle32", 3}, {"puzzle31a", 1}},
       "tasvar3", 1},
      {"main2", {{"tasvar1", 2}, {"tasvar2", 2}, {"puzzle17", 2}, {"puzzle33", 2}, {"puzzle32", 2}, {"puzzle31a", 1}},
       "tasvar3", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " " + k.task + " " + std::to_string(k.becomes));
    play(k.room, k.counters);
    EXPECT_EQ(c().progress.value(level::IntKey{k.task}), k.becomes);
  }
}

// ---- the silver markers ----

TEST_F(Level1RoomsTest, MarkersHideWhenPaidAndSevenHideAfterTheFirstClear) {
  struct Case {
    const char* room;
    std::vector<const char*> paid;  // keys in ZSarrReward
    bool firstCleared;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  };
  const Case cases[] = {
      {"main1", {}, false, {"sl2", "sl3", "sl4"}, {}},
      {"main1", {"13"}, false, {"sl2", "sl4"}, {"sl3"}},
      {"main1", {}, true, {"sl2"}, {"sl3", "sl4"}},
      {"main2", {}, false, {"sl15", "sl6", "sl10"}, {}},
      {"main2", {"115"}, true, {}, {"sl15", "sl6", "sl10"}},
      {"main3", {}, true, {"sl11"}, {"sl22", "sl20", "sl21"}},
      {"main3", {"111", "122"}, false, {"sl20", "sl21"}, {"sl11", "sl22"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + (k.firstCleared ? " after the first clear" : ""));
    rt::ListRef paid = rt::makeList();
    for (const char* key : k.paid) paid->push(rt::Value(key));
    g_->ZSarrReward = paid;
    g_->sharedobj->getObject("data")->set("Rew1", rt::Value(k.firstCleared));
    play(k.room, {});
    for (const char* m : k.shown) {
      EXPECT_TRUE(shown(m)) << m;
      EXPECT_TRUE(at(m)->hasEventListener(rt::events::press)) << m;
    }
    for (const char* m : k.hidden) EXPECT_FALSE(shown(m)) << m;
  }
}

// ---- room 1's close-ups ----

struct PanelCase {
  int panel;
  Counters counters;
  const char* restsAt;
  std::vector<const char*> shown = {};
  std::vector<const char*> hidden = {};
  Counters after = {};  // counters the chain raised on its way (at least to)
  const char* room = "main1";
};

const PanelCase kPanelCases[] = {
    {4, {}, "a1"},
    {4, {{"puzzle4", 1}}, "a2", {"obj4"}},
    {4, {{"puzzle4", 2}}, "a2", {}, {"obj4"}},
    {5, {}, "a1", {"objtext"}},
    {5, {{"puzzle5", 1}}, "a2", {"obj5", "sl14"}},
    {5, {{"puzzle5", 2}}, "a2", {}, {"obj5"}},
    {7, {}, "a1", {"light"}, {"light1"}},
    {7, {{"puzzle6", 2}}, "a2", {"light1", "objtext"}, {"light"}, {{"puzzle7", 1}}},
    {7, {{"puzzle6", 2}, {"puzzle7", 2}}, "a3", {}, {}, {{"tasvar1", 1}}, "main2"},
    {7, {{"puzzle6", 2}, {"puzzle7", 2}, {"tasvar1", 2}, {"puzzle33", 1}}, "a3", {}, {}, {{"tasvar1", 2}}},
    {7, {{"puzzle6", 2}, {"puzzle7", 3}, {"tasvar1", 2}}, "a4", {"obj26"}},
    {7, {{"puzzle6", 2}, {"puzzle7", 4}, {"tasvar1", 2}}, "a4", {}, {"obj26"}},
    {8, {}, "a1"},
    {8, {{"puzzle8", 1}}, "a2"},
    {8, {{"puzzle8", 1}, {"puzzle8a", 1}}, "a3", {"obj6"}},
    {9, {}, "a1", {"objtext"}},
    {9, {{"puzzle9", 1}}, "a2", {"objtext"}},
    {9, {{"puzzle9", 1}, {"puzzle10", 2}}, "a3", {}, {}, {{"puzzle9", 2}}},
    {9, {{"puzzle9", 3}}, "a4", {"objtext"}},
    {10, {}, "a1", {"objtext"}},
    {10, {{"puzzle10", 1}}, "a2", {"objtext"}},
    {10, {{"puzzle10", 1}, {"puzzle9", 1}}, "a2", {"t1"}, {"objtext"}},
    {10, {{"puzzle10", 2}, {"puzzle9", 2}}, "a3"},
};

TEST_F(Level1RoomsTest, EachPanelRestsWhereItsCountersSay) {
  for (const PanelCase& k : kPanelCases) {
    std::string trace = "panel " + std::to_string(k.panel);
    for (const auto& [key, value] : k.counters) trace += " " + std::string(key) + "=" + std::to_string(value);
    SCOPED_TRACE(trace);
    play(k.room, k.counters);
    auto clip = open(k.panel);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentLabel(), k.restsAt);
    for (const char* part : k.shown) EXPECT_TRUE(rt::partOf(clip, part) && rt::partOf(clip, part)->visible()) << part;
    for (const char* part : k.hidden) EXPECT_FALSE(rt::partOf(clip, part) && rt::partOf(clip, part)->visible()) << part;
    for (const auto& [key, value] : k.after) EXPECT_GE(c().progress.value(level::IntKey{key}), value) << key;
  }
}

// A reopened panel shows its furthest state at once and plays no cue; an
// action done while it is open plays its animation and cues.
TEST_F(Level1RoomsTest, AReopenedPanelPlaysNoCueAndAPressPlaysItsOwn) {
  play("main1", {{"puzzle52b", 1}, {"tasvar2", 1}});
  g_->effctsound = true;
  auto clip = open(8);
  ASSERT_TRUE(clip);
  std::size_t mark = soundMark();
  ASSERT_TRUE(ask(*driver_, std::string("press ") + kLevel + ".panell.n8.mc8.mc8a")["ok"]);
  ask(*driver_, "advance 2000");
  EXPECT_EQ(clip->currentLabel(), "a2");
  EXPECT_EQ(c().puzzle8, 1);
  std::vector<std::string> cues = soundsSince(mark);
  EXPECT_NE(std::find(cues.begin(), cues.end(), "draw_1"), cues.end());
  mark = soundMark();
  c().puzzle8a = 1;
  clip = open(8);
  EXPECT_EQ(clip->currentLabel(), "a3");
  cues = soundsSince(mark);
  EXPECT_EQ(std::find(cues.begin(), cues.end(), "draw_1"), cues.end());
}

// Panel 10's switch, used with item 22 in panel 9, leads to panel 9, which
// runs its pump by itself and writes its counter.
TEST_F(Level1RoomsTest, PanelTensSwitchLeadsToPanelNinesPump) {
  play("main1", {{"puzzle52b", 1}, {"puzzle9", 1}, {"puzzle10", 1}});
  auto clip = open(10);
  ASSERT_TRUE(clip);
  ASSERT_TRUE(ask(*driver_, std::string("press ") + kLevel + ".panell.n10.mc10.mc10a.t1")["ok"]);
  ask(*driver_, "advance 3000");
  EXPECT_EQ(c().puzzle10, 2);
  EXPECT_EQ(at<rt::MovieClip>("panell")->currentLabel(), "a9");
  EXPECT_EQ(c().str, "9");
  EXPECT_EQ(labelOf("panell.n9.mc9.mc9a"), "a3");
  EXPECT_EQ(c().puzzle9, 2);
}

// Panel 9's end shows story page 13 until it was closed once, and gives item
// 27 back unless window iner3 has used it.
TEST_F(Level1RoomsTest, PanelNinesEndShowsItsPageAndGivesItemTwentySevenBack) {
  struct Case {
    Counters counters;
    bool page;
    bool item27;
  };
  const Case cases[] = {{{{"puzzle9", 4}}, true, true},
                        {{{"puzzle9", 4}, {"panell2", 1}}, false, true},
                        {{{"puzzle9", 4}, {"panell2", 1}, {"ipuzzle3", 1}}, false, false}};
  for (const Case& k : cases) {
    play("main1", k.counters);
    auto clip = open(9);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentLabel(), "a5");
    EXPECT_EQ(shown("stxt"), k.page);
    if (k.page) {
      EXPECT_EQ(at<rt::MovieClip>("stxt")->currentFrame(), 13);
    }
    EXPECT_EQ(holds(27), k.item27);
    open(9);
    EXPECT_EQ(holds(27), k.item27) << "not doubled";
  }
}

// ---- the branch's answers ----

TEST_F(Level1RoomsTest, BothAnswersOpenTheirRoutes) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    play("main3", {{"puzzle52", 1}, {"puzzle34", 1}});  // the dove has played
    ASSERT_TRUE(shown("atxt"));
    EXPECT_FALSE(shown("obj27"));
    ASSERT_TRUE(ask(*driver_, std::string("press ") + kLevel + (yes ? ".atxt.yes" : ".atxt.no"))["ok"]);
    c().updatecheckFun();
    EXPECT_EQ(shown("mov18"), yes);
    EXPECT_EQ(shown("mov24"), yes);
    EXPECT_EQ(shown("mov19"), !yes);
    EXPECT_EQ(shown("mov23"), !yes);
    if (!yes) {
      c().puzzle9 = 4;
      c().updatecheckFun();
      EXPECT_TRUE(shown("mov18"));
      EXPECT_TRUE(shown("mov24"));
      c().puzzle9 = 0;
      c().gameMc->gotoAndStop(std::string("main1"));
      for (const char* spot : {"mov3", "mov4", "mov9", "mov10"}) EXPECT_TRUE(shown(spot)) << spot;
    }
  }
}

// ---- the medium mode ----

// A medium start holds the items its presets mark taken while their use is
// ahead; a resumed medium game's first room already reads the presets (no
// item 26 again, panel 2's hotspot gone) and keeps a higher counter.
TEST_F(Level1RoomsTest, AMediumGameStartsWithTheItemsItsPresetsSkipAndItsRoomAsPreset) {
  level1::Rgamecontainer1& fresh = play("main1", {}, true);
  for (std::int32_t item : {2, 7, 18, 23}) EXPECT_TRUE(holds(item)) << item;
  EXPECT_FALSE(holds(26));
  EXPECT_FALSE(shown("mov2"));
  EXPECT_EQ(fresh.puzzle32, 1);

  play("main1", {{"puzzle32", 3}, {"puzzle6a", 1}, {"puzzle5", 1}, {"ipuzzle3", 3}}, true);
  EXPECT_EQ(c().puzzle32, 3);
  EXPECT_FALSE(holds(26));
  EXPECT_FALSE(shown("mov2"));
  for (std::int32_t item : {2, 7, 23}) EXPECT_FALSE(holds(item)) << item << " is used already";
  EXPECT_TRUE(holds(18));
}

// ---- the content ----

// Every part and label the room rules and the panels' tables bind is in the
// level movie, and every cue they play has its sound.
TEST_F(Level1RoomsTest, EveryNameLabelAndCueTheTablesBindIsInTheMovie) {
  play("main1", {});
  for (const level1::RoomRulePart& part : level1::roomRuleParts()) {
    if (part.path == "obj6") continue;  // placed with room 2's props
    c().gameMc->gotoAndStop(5 + part.room);
    SCOPED_TRACE("room " + std::to_string(part.room) + " " + part.path);
    auto found = at(part.path);
    ASSERT_TRUE(found);
    if (part.label) {
      auto clip = std::dynamic_pointer_cast<rt::MovieClip>(found);
      ASSERT_TRUE(clip);
      EXPECT_TRUE(clip->gotoAndStop(std::string(part.label)));
    }
  }
  // The overlays every room of level 1 carries (room 3 also its choice panel).
  for (int room = 1; room <= 3; ++room) {
    c().gameMc->gotoAndStop(5 + room);
    for (const char* overlay : {"bgfade", "bag", "handmc", "failpanel"})
      EXPECT_TRUE(at(overlay)) << "room " << room << " " << overlay;
  }
  c().gameMc->gotoAndStop(std::string("main1"));
  for (const level1::PanelChain& chain : level1::room1PanelChains()) {
    auto panel = at<rt::MovieClip>("panell");
    ASSERT_TRUE(panel && panel->gotoAndStop("a" + std::to_string(chain.panel)));
    auto clip = stepClip(chain.panel);
    ASSERT_TRUE(clip) << chain.panel;
    ASSERT_TRUE(at("panell.n" + std::to_string(chain.panel) + ".zoomUI2")) << chain.panel;
    for (const level::StepRow& row : chain.rows) {
      SCOPED_TRACE("panel " + std::to_string(chain.panel) + " " + row.label);
      // A clip without labels shows its pick-up on its last frame.
      if (chain.rows.size() > 1) {
        EXPECT_TRUE(clip->gotoAndStop(std::string(row.label)));
      } else {
        clip->gotoAndStop(clip->totalFrames());
      }
      if (row.target) {
        EXPECT_TRUE(rt::partOf(clip, row.target)) << row.target;
      }
      if (row.wait == level::StepWait::Need) {
        EXPECT_TRUE(rt::partOf(clip, "objtext"));
      }
      if (row.spark) {
        EXPECT_TRUE(rt::partOf(clip, "spark"));
      }
      if (row.cue) {
        EXPECT_TRUE(g_->getClass1(std::string(row.cue) + "_1")) << row.cue;
      }
    }
  }
}

// ---- through the driver on saved games ----

class Level1RoomsFlowTest : public test_support::LevelRunTest {
 protected:
  void prepareStorage() override { writeStartRecord(savedGame("main1")); }
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "rooms";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }
  json get(const std::string& path) { return ask(*driver_, "get " + std::string(kLevel) + "." + path); }
  json press(const std::string& path) { return ask(*driver_, "press " + std::string(kLevel) + "." + path); }
};

// Room 1 right after the intro: its first hotspots and markers, item 26
// given; panel 1's item then comes into slot 1, pushing 26 to slot 2, and the
// strip is kept in the band.
TEST_F(Level1RoomsFlowTest, RoomOneAfterTheIntroThenPanelOnesItem) {
  level1::Rgamecontainer1* c = playLevel1ToARoom();
  ASSERT_TRUE(c);
  ask(*driver_, "advance 1000");
  for (const char* spot : {"mov1", "mov2", "mov5", "mov6", "mov7", "sl2", "sl3", "sl4"})
    EXPECT_TRUE(get(spot)["visible"]) << spot;
  for (const char* spot : {"mov3", "mov4", "mov8", "mov9", "mov10", "main2", "zoom3"})
    EXPECT_FALSE(get(spot)["visible"]) << spot;
  EXPECT_EQ(c->invdis(26), 1);
  screenshot("room1");

  ASSERT_TRUE(press("mov1")["ok"]);
  ask(*driver_, "advance 1000");
  EXPECT_TRUE(get("panell.but")["visible"]);
  screenshot("panel1");
  ASSERT_TRUE(press("panell.n1.mc1.mc1a.obj1")["ok"]);
  ask(*driver_, "advance 3000");
  EXPECT_EQ(c->puzzle1, 1);
  EXPECT_EQ(c->invdis(1), 1);
  EXPECT_EQ(c->invdis(26), 2);
  rt::ObjectRef band = c->sharedobj->data;
  ASSERT_TRUE(band->has("invFrameHint"));
  ASSERT_TRUE(band->has("inven1"));
  rt::ListRef strip = band->get("invFrameHint").list();
  ASSERT_TRUE(strip && strip->size() >= 2);
  EXPECT_EQ(strip->at(0).toInt(), 1);
  EXPECT_EQ(strip->at(1).toInt(), 26);
  ASSERT_TRUE(press("panell.but")["ok"]);
  ask(*driver_, "advance 1000");
  EXPECT_FALSE(get("mov1")["visible"]);
}

// Item 7 used on panel 5 opens the drawer; its item 5 is then taken.
TEST_F(Level1RoomsFlowTest, ItemSevenOnPanelFiveThenItemFive) {
  level1::Rgamecontainer1* c = playLevel1ToARoom();
  ASSERT_TRUE(c);
  ask(*driver_, "advance 1000");
  c->visibletrue(7);
  ASSERT_TRUE(press("mov5")["ok"]);
  ask(*driver_, "advance 1000");
  EXPECT_EQ(get("panell.n5.mc5.mc5a")["currentLabel"], "a1");
  screenshot("panel5");
  const std::string slot = "mcContent.mcContainer.i" + std::to_string(c->invdis(7));
  json drag = ask(*driver_, "drag " + std::string(kLevel) + "." + slot + " " + kLevel + ".panell.n5.mc5.mc5a.objtext");
  ASSERT_TRUE(drag["ok"]) << drag.dump();
  ask(*driver_, "advance 3000");
  EXPECT_EQ(c->puzzle5, 1);
  EXPECT_EQ(c->invdis(7), 0);
  EXPECT_EQ(get("panell.n5.mc5.mc5a")["currentLabel"], "a2");
  ASSERT_TRUE(press("panell.n5.mc5.mc5a.obj5")["ok"]);
  ask(*driver_, "advance 3000");
  EXPECT_EQ(c->puzzle5, 2);
  EXPECT_GT(c->invdis(5), 0);
}

}  // namespace
