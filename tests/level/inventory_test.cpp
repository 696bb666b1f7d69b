// The inventory of level 1's container on a small fixture level movie: the
// strip's 34 slots (46 frames each), the close-up panel with a close-up and
// an item window, the flying item, the message box with its language box.
// Order and saving, the collect with its timing, writes and sounds, the
// window stages, the need-object rules and the message box's delay.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";

// Frames: 1 add, 2 empty, 3 start, 4 inst, 5 game, 6 main1, 7 main2, 8 main3.
// The close-ups with a use rule hold their step clip n<K>.mc<K>.mc<K>a.
constexpr int kCloseUps[] = {5, 6, 7, 9, 10, 12, 13, 17, 23};

std::string fixtureLevel() {
  std::string text =
      "duskhollow-movie 1\nmovie InventoryFixture\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 8\n"
      "  label 1 add\n  label 2 empty\n  label 3 start\n  label 4 inst\n  label 5 game\n  label 6 main1\n"
      "  label 7 main2\n  label 8 main3\n"
      "  action 1 stop\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\n  place h name playbt frames 3\n"
      "  place h name imc frames 4\n  place box name intstbox1 frames 4\n  place box name intstbox2 frames 4\n"
      "  place h name Ttxt1 frames 4\n";
  for (const char* name : {"repan", "rewardpan", "pobjMc1", "S_mc", "_mcScrollbar", "DownHintpath_mc",
                           "InvenHintpath_mc", "BGHintpath_mc", "FreeZoomHintpath_mc", "level_comp", "puzzlebtn",
                           "gamebtn", "pausebtn", "mcHintContainer", "LanguageMC"})
    text += std::string("  place h name ") + name + " frames 5-8\n";
  // The hidden-box tray, closed: out of view on the left.
  text += "  place h name hiddenbox frames 5-8 x -750\n";
  text +=
      "  place step name light frames 7 x 300 y 700\n  place step name light1 frames 7 x 700 y 700\n"
      "  place step name mat frames 7 x 1100 y 700\n"
      "  place mark name p_mc frames 5-8 x 700 y 400\n  place mark name pobjMc frames 5-8 x 1650 y 250\n"
      "  place item name Invbox frames 5-8\n"
      "  place card name taskcompl frames 5-8 hidden\n"
      "  place strip name mcContent frames 5-8 x 1600 y 200\n"
      "  place panel name panell frames 5-8 x 100 y 50 hidden\n"
      "  place flying name _tween12 frames 5-8 hidden\n"
      "  place message name Mtxt frames 5-8 hidden\n"
      "  place hot name obj27 frames 8 x 300 y 300\n"
      "  place h name bag frames 6-8\n"
      "  place cover name ss frames 5-8 hidden\n"
      "end\n"
      "container h\nend\n"
      "clip mark\nend\n"
      "clip cover\n  place screen\nend\n"
      "shape screen\n  rect 0 0 1920 1100 fill #000000 fill-alpha 0.01\nend\n"
      "clip box\n  frames 5\n  place f name Txtbox1\nend\n"
      "text f\n  text \"\"\n  size 400 100\n  font-size 30\nend\n"
      "shape sq\n  rect 0 0 80 80 fill #808080\nend\n"
      "shape zone\n  rect 0 0 80 80 fill #000000 fill-alpha 0\nend\n"
      "clip hot\n  place sq\nend\n"
      "clip zoneMark\n  place zone\nend\n"
      "clip item\n  frames 46\n  action 1 stop\n  place sq\nend\n"
      "clip flying\n  frames 46\n  action 1 stop\n  place sq\n  place h name invboxm\nend\n"
      "clip slot\n  frames 46\n  action 1 stop\n  place sq\n  place two name oc\n  place dot name mj x 32 y 32\n"
      "  place hot name txt frames 6 hidden\nend\n"
      "clip dot\n  place dotShape\nend\n"
      "shape dotShape\n  rect 0 0 16 16 fill #F3E6C8\nend\n"
      "clip two\n  frames 2\n  action 1 stop\nend\n"
      "clip card\n  place sq\n  place h name mpan\n  place face name txt\nend\n"
      "clip face\n  frames 3\n  action 1 stop\n  place box name lang_box\nend\n"
      "clip message\n  frames 25\n  action 1 stop\n  place box name lang_box\nend\n"
      "clip step\n  frames 5\n  label 1 a1\n  label 2 a2\n  label 3 a3\n  label 4 a4\n  action 5 stop\n"
      "  place wide\n  place two name i1\n  place two name i2\nend\n"
      "shape wide\n  rect 0 0 200 200 fill #406080\nend\n"
      // The close-up panel: close-ups 1 to 24, the item windows iner1 to
      // iner3 with their window clip mc.
      "clip panel\n  frames 27\n  action 1 stop\n"
      "  label 25 iner1\n  label 26 iner2\n  label 27 iner3\n"
      "  place sq name setx x 1400 y 700\n  place hot name but x 1000 y 500\n"
      "  place hot name obj7 frames 25 x 200\n  place hot name obj8 frames 25 x 400\n"
      "  place step name mc frames 25-27 x 200 y 100\n"
      "  place hot name closeBtn frames 25-27 x 900 y 20\n";
  for (int k = 1; k <= 24; ++k) text += "  label " + std::to_string(k) + " a" + std::to_string(k) + "\n";
  for (int k : kCloseUps) {
    const std::string n = std::to_string(k);
    text += "  place closeUp" + n + " name n" + n + " frames " + n + "\n";
  }
  text += "end\n";
  for (int k : kCloseUps) {
    const std::string n = std::to_string(k);
    text += "clip closeUp" + n + "\n  place anim" + n + " name mc" + n + " x 100 y 100\nend\n";
    text += "clip anim" + n + "\n  place step name mc" + n + "a\nend\n";
  }
  text +=
      "container strip\n  place slots name mcContainer\n"
      "  place zoneMark name Hhit1 x 46 y 79\n  place zoneMark name Hhit2 x 46 y 174\n"
      "  place zoneMark name Hhit3 x 46 y 269\n  place zoneMark name Hhit4 x 46 y 364\nend\n"
      "container slots\n  place h name inventoryUI\n";
  for (int n = 1; n <= 34; ++n) text += "  place slot name i" + std::to_string(n) + "\n";
  text +=
      "end\n"
      "sound m class MsoundBg1\n  tone 300 100\nend\n"
      "sound x class fix_1\n  tone 600 50\nend\n"
      "sound y class btnclick_1\n  tone 900 50\nend\n"
      "end-movie\n";
  return text;
}

class InventoryTest : public test_support::LevelRunTest {
 protected:
  // The fixture handed over with a saved game holding `items` (none: a fresh
  // game) and in play on `room`.
  level1::Rgamecontainer1& play(std::vector<std::int32_t> held, bool savedGame = true,
                                std::initializer_list<std::pair<const char*, std::int32_t>> counters = {},
                                const char* room = "main2") {
    rt::ObjectRef state = savedGame ? LevelRunTest::savedGame(room) : rt::makeObject();
    if (savedGame) {
      state->set("puzzle7", rt::Value(std::int32_t{2}));
      rt::ListRef list = rt::makeList();
      for (std::int32_t id : held) list->push(rt::Value(id));
      state->set("invFrameHint", rt::Value(list));
    }
    for (const auto& [key, value] : counters) state->set(key, rt::Value(value));
    g_->Language = "english";
    return playFixture("InventoryFixture", fixtureLevel(), state, sheet());
  }
  // A sheet whose text of each key in column 1 is the key itself.
  static rt::ObjectRef sheet() {
    std::vector<std::string> keys;
    for (int k = 1; k <= 34; ++k) keys.push_back("L1_object_" + std::to_string(k));
    for (int k = 1; k <= 25; ++k) keys.push_back("L1_interacttext_" + std::to_string(k));
    return keySheet(keys);
  }
  // The items the slots show, slot 1 first, up to the first empty slot.
  std::vector<std::int32_t> shown() {
    std::vector<std::int32_t> ids;
    for (int n = 1; n <= 34; ++n) {
      auto s = c().slot(n);
      if (!s || !s->visible() || s->currentFrame() == 46) break;
      ids.push_back(s->currentFrame());
    }
    return ids;
  }
  std::vector<std::int32_t> savedList() {
    std::vector<std::int32_t> ids;
    rt::Value v = c().sharedobj->data->get("invFrameHint");
    if (!v.isList()) return {-1};
    for (std::size_t i = 0; i < v.list()->size(); ++i) ids.push_back(v.list()->at(i).toInt());
    return ids;
  }
  void press(const std::string& path) { EXPECT_TRUE(ask(*driver_, "press " + std::string(kLevel) + "." + path)["ok"]); }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  // Item `id` (held in slot 1) dragged and released with its drop point over
  // the target's centre, or with only the slot's edge over the target.
  void drop(std::int32_t id, const std::string& target, bool edgeOnly = false) {
    auto s = c().slot(1);
    ASSERT_EQ(s->currentFrame(), id);
    rt::Stage& stage = driver_->application()->stage();
    const rt::Rect t = at(target)->getBounds(&stage);
    const rt::Point origin = edgeOnly ? rt::Point{t.x + 10 - 80, t.y + t.height / 2 - 40}
                                      : rt::Point{t.x + t.width / 2 - 40, t.y + t.height / 2 - 40};
    const rt::Point local = s->parent()->globalToLocal(origin);
    s->setX(local.x);
    s->setY(local.y);
    c().globalMc = s;
    c().clicked = true;
    c().CFrameL = id;
    rt::Event e(rt::events::release, true);
    c().upFun(e);
  }
  // The close-up panel shown at the label.
  void openView(const char* label) {
    auto panel = at<rt::MovieClip>("panell");
    panel->setVisible(true);
    panel->gotoAndStop(std::string(label));
  }
};

// A fresh game: every slot hidden at frame 46, every slot record empty, no
// saved list; a saved one shows its list in order, the rest hidden.
TEST_F(InventoryTest, TheStripIsBuiltFromTheSavedList) {
  struct Case {
    bool savedGame;
    std::vector<std::int32_t> held;
  };
  for (const Case& k : {Case{false, {}}, Case{true, {13, 2}}}) {
    SCOPED_TRACE(k.savedGame);
    level1::Rgamecontainer1& l = play(k.held, k.savedGame);
    EXPECT_EQ(shown(), k.held);
    for (int n = static_cast<int>(k.held.size()) + 1; n <= 34; ++n) {
      EXPECT_FALSE(l.slot(n)->visible());
      EXPECT_EQ(l.slot(n)->currentFrame(), 46);
    }
    if (!k.savedGame) {
      EXPECT_TRUE(l.sharedobj->data->get("inven7").isList());
      EXPECT_EQ(l.sharedobj->data->get("inven7").list()->size(), 0u);
    }
    // Slot n rests at (46, -16 + 95 n), down the strip.
    EXPECT_DOUBLE_EQ(l.slot(3)->x(), 46);
    EXPECT_DOUBLE_EQ(l.slot(3)->y(), -16 + 95 * 3);
  }
}

// The order and the saved list after each change of the strip.
TEST_F(InventoryTest, ChangesKeepTheOrderAndSaveTheList) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> held;
    void (*change)(level1::Rgamecontainer1&);
    std::vector<std::int32_t> after;
  };
  const Case cases[] = {
      {"removal of slot 2", {26, 7, 3}, [](level1::Rgamecontainer1& l) { l.visiblefalse(7); }, {26, 3}},
      {"grant", {7, 3}, [](level1::Rgamecontainer1& l) { l.visibletrue(26); }, {7, 3, 26}},
      {"grant of an item shown", {7, 3}, [](level1::Rgamecontainer1& l) { l.visibletrue(3); }, {7, 3}},
      {"removal of an item not held", {7, 3}, [](level1::Rgamecontainer1& l) { l.visiblefalse(9); }, {7, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    level1::Rgamecontainer1& l = play(k.held);
    l.sharedobj->data->remove("invFrameHint");
    k.change(l);
    EXPECT_EQ(shown(), k.after);
    const bool changed = k.after != k.held;
    if (changed) {
      EXPECT_EQ(savedList(), k.after);
      EXPECT_EQ(l.slot(static_cast<int>(k.after.size()) + 1)->currentFrame(), 46);
    } else {
      EXPECT_EQ(savedList(), std::vector<std::int32_t>{-1}) << "nothing saved";
    }
  }
}

// A container item's window marker shows behind its slot only.
TEST_F(InventoryTest, TheWindowMarkerShowsBehindContainerItemsOnly) {
  level1::Rgamecontainer1& l = play({13, 2});
  auto cells = std::make_shared<rt::MovieClip>();
  for (int n = 1; n <= 34; ++n) {
    auto cell = std::make_shared<rt::MovieClip>();
    cell->setName("cell" + std::to_string(n));
    auto marker = std::make_shared<rt::MovieClip>();
    marker->setName("mc");
    cell->addChild(marker);
    cells->addChild(cell);
  }
  l.invUI_mc = cells;
  l.Groupinerfun();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(rt::partOf(l.cell(n), "mc")->visible(), n == 1) << "cell " << n;
}

// With 34 items held a pick-up or a grant leaves the item out, says so, and
// moves none of the items held.
TEST_F(InventoryTest, AFullStripLeavesANewItemOut) {
  std::vector<std::int32_t> full;
  for (int n = 0; n < 34; ++n) full.push_back(n % 27 + 1);
  for (bool pickUp : {false, true}) {
    SCOPED_TRACE(pickUp ? "pick-up" : "grant");
    level1::Rgamecontainer1& l = play(full);
    rt::log::Capture log;
    if (pickUp) {
      l.clickFunction(31, "puzzle52", 0);
      advance(2100);
    } else {
      l.visibletrue(31);
    }
    EXPECT_EQ(shown(), full);
    EXPECT_TRUE(log.contains("the inventory is full")) << log.text();
  }
}

// A pick-up in an open window: the item flies in, the held items move down,
// and nothing is written before the landing 2.0 s later; its sounds.
TEST_F(InventoryTest, APickUpInAWindowLandsInSlotOneAfterTwoSeconds) {
  level1::Rgamecontainer1& l = play({7, 3});
  openView("iner1");
  l.object_takenfun(at("panell.obj8"), 26, "puzzle52");
  const std::size_t mark = soundMark();
  press("panell.obj8");
  EXPECT_FALSE(at("panell.obj8")->visible());
  EXPECT_FALSE(l.sharedobj->data->has("inven1") && l.sharedobj->data->get("inven1").list()->size() > 0);
  advance(1900);
  EXPECT_EQ(l.sharedobj->data->get("puzzle52").toInt(), 0) << "nothing written before the landing";
  EXPECT_EQ(l.sharedobj->data->get("invFrameHint").list()->size(), 2u);
  advance(200);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{26, 7, 3}));
  EXPECT_EQ(savedList(), (std::vector<std::int32_t>{26, 7, 3}));
  EXPECT_EQ(l.puzzle52, 1);
  EXPECT_EQ(l.sharedobj->data->get("puzzle52").toInt(), 1);
  rt::ListRef record = l.sharedobj->data->get("inven1").list();
  ASSERT_EQ(record->size(), 4u);
  EXPECT_EQ(record->at(2).toInt(), 26);
  EXPECT_EQ(record->at(3).toString(), "i26");
  EXPECT_EQ(l.sharedobj->data->get("saved").toString(), "saved");
  const auto& records = shell::Environment::current().sound->records();
  std::vector<std::string> names = soundsSince(mark);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Minventory");
  EXPECT_EQ(names[1], "Mobjnappear");
  EXPECT_EQ(names[2], "Mitemcollect");
  EXPECT_NEAR(records[mark + 2].startedAtMs - records[mark + 1].startedAtMs, 1600, 20);
}

// A room pick-up through the fourth copy rises for 0.4 s first, with
// "Mobjrise" twice.
TEST_F(InventoryTest, ARoomPickUpRisesFirst) {
  level1::Rgamecontainer1& l = play({}, true, {{"ipuzzle1c", 1}}, "main3");
  l.object_takenfun4(at("obj27"), 27, "puzzle52");
  const std::size_t mark = soundMark();
  press("obj27");
  advance(2300);
  EXPECT_EQ(l.puzzle52, 0);
  advance(200);
  EXPECT_EQ(l.puzzle52, 1);
  EXPECT_EQ(shown(), std::vector<std::int32_t>{27});
  std::vector<std::string> names = soundsSince(mark);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Minventory");
  EXPECT_EQ(names[1], "Mobjrise");
  EXPECT_EQ(names[2], "Mobjrise");
}

// Window iner1: item 8 then item 7 taken; the second collect's end raises
// ipuzzle1 to 3, closes the window and takes item 1 out.
TEST_F(InventoryTest, TheWindowStageClosesAFinishedWindow) {
  level1::Rgamecontainer1& l = play({1, 3});
  openView("iner1");
  l.object_takenfun2(at("panell.obj8"), 8, "ipuzzle1a");
  press("panell.obj8");
  advance(2100);
  EXPECT_EQ(l.ipuzzle1a, 1);
  EXPECT_TRUE(at("panell")->visible());
  l.ipuzzle1 = 1;
  l.object_takenfun(at("panell.obj7"), 7, "ipuzzle1");
  press("panell.obj7");
  advance(2100);
  EXPECT_EQ(l.ipuzzle1, 3);
  EXPECT_EQ(l.sharedobj->data->get("ipuzzle1").toInt(), 3);
  EXPECT_FALSE(at("panell")->visible());
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{7, 8, 3}));
}

// The need-object rules, in order, the last match staying.
TEST_F(InventoryTest, NeedObjectRulesPickTheLastMatchingMessage) {
  struct Case {
    const char* view;
    std::vector<std::pair<const char*, std::int32_t>> counters;
    int message;  // 0: none shown
  };
  const Case cases[] = {
      {"a9", {{"puzzle9", 2}, {"puzzle10", 1}}, 15},
      {"a9", {{"puzzle9", 1}, {"puzzle10", 1}}, 22},
      {"a9", {{"puzzle9", 4}, {"puzzle10", 2}}, 0},
      {"iner1", {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.view);
    level1::Rgamecontainer1& l = play({});
    for (const auto& [name, value] : k.counters) l.progress.set(name, rt::Value(value));
    openView(k.view);
    rt::Event e(rt::events::press, true);
    l.needobjtext(e);
    auto box = at<rt::MovieClip>("Mtxt");
    EXPECT_EQ(box->visible(), k.message != 0);
    if (k.message != 0) {
      EXPECT_EQ(box->currentFrame(), k.message);
      EXPECT_EQ(at<rt::TextField>("Mtxt.lang_box.Txtbox1")->text(),
                "L1_interacttext_" + std::to_string(k.message));
      EXPECT_DOUBLE_EQ(at<rt::TextField>("Mtxt.lang_box.Txtbox1")->width(), 400) << "wrapped in its own width";
    }
  }
}

// Arabic and Hebrew show the drawn frame and write no text.
TEST_F(InventoryTest, DrawnLanguagesWriteNoMessageText) {
  for (const char* lang : {"arabic", "hebrew"}) {
    SCOPED_TRACE(lang);
    level1::Rgamecontainer1& l = play({});
    g_->Language = lang;
    at<rt::TextField>("Mtxt.lang_box.Txtbox1")->setText("art");
    rt::Event e(rt::events::press, true);
    l.bagfuntxt(e);
    EXPECT_EQ(at<rt::MovieClip>("Mtxt")->currentFrame(), 14);
    EXPECT_EQ(at<rt::MovieClip>("Mtxt.lang_box")->currentFrame(), std::string(lang) == "arabic" ? 3 : 4);
    EXPECT_EQ(at<rt::TextField>("Mtxt.lang_box.Txtbox1")->text(), "art");
  }
}

// A message shown 2900 ms after another stays its full 3000 ms.
TEST_F(InventoryTest, EachMessageStaysItsFullTime) {
  level1::Rgamecontainer1& l = play({});
  rt::Event e(rt::events::press, true);
  l.bagfuntxt(e);
  advance(2900);
  l.needobjtext2(e);
  advance(2900);
  EXPECT_TRUE(at("Mtxt")->visible());
  EXPECT_EQ(at<rt::MovieClip>("Mtxt")->currentFrame(), 5);
  advance(200);
  EXPECT_FALSE(at("Mtxt")->visible());
  EXPECT_EQ(l.bit, 0);
}

// Input of the whole level is one switch.
TEST_F(InventoryTest, OneEnableTrueUndoesAnyNumberOfEnableFalse) {
  level1::Rgamecontainer1& l = play({});
  l.enablefalse();
  l.enablefalse();
  EXPECT_FALSE(l.gameMc->mouseChildren());
  l.enabletrue();
  EXPECT_TRUE(l.gameMc->mouseEnabled());
  EXPECT_TRUE(l.gameMc->mouseChildren());
}

// The use table, each row once and a near miss of each kind: the item
// leaves the strip, the counter is written and the target plays on; a miss
// keeps the item and writes nothing.
TEST_F(InventoryTest, TheUseTableTakesTheItemItsRowNames) {
  struct Case {
    const char* name;
    const char* room;
    const char* view;  // null: no close-up shown
    std::vector<std::pair<const char*, std::int32_t>> counters;
    const char* target;
    const char* label;
    std::int32_t item;
    const char* counter;
    std::int32_t after;  // the counter after the drop
    bool used;
    bool edgeOnly = false;
  };
  const Case cases[] = {
      {"row 1", "main2", "iner2", {}, "panell.mc", "a1", 21, "ipuzzle2", 1, true},
      {"row 2", "main2", "iner3", {}, "panell.mc", "a1", 27, "ipuzzle3", 1, true},
      {"row 3", "main1", "a5", {}, "panell.n5.mc5.mc5a", "a1", 7, "puzzle5", 1, true},
      {"row 3, the item's edge only", "main1", "a5", {}, "panell.n5.mc5.mc5a", "a1", 7, "puzzle5", 0, false, true},
      {"row 3, the target at another label", "main1", "a5", {}, "panell.n5.mc5.mc5a", "a2", 7, "puzzle5", 0, false},
      {"row 4", "main1", "a6", {}, "panell.n6.mc6.mc6a", "a1", 2, "puzzle6a", 1, true},
      {"row 4, its socket filled", "main1", "a6", {{"puzzle6a", 1}}, "panell.n6.mc6.mc6a", "a1", 2, "puzzle6", 0,
       false},
      {"row 5, the pair complete", "main1", "a6", {{"puzzle6a", 1}}, "panell.n6.mc6.mc6a", "a1", 5, "puzzle6", 1, true},
      {"row 6", "main1", "a7", {{"puzzle6", 2}, {"puzzle7", 1}}, "panell.n7.mc7.mc7a", "a2", 26, "puzzle7", 2, true},
      {"row 6, panel 6 not done", "main1", "a7", {{"puzzle6", 1}, {"puzzle7", 1}}, "panell.n7.mc7.mc7a", "a2", 26,
       "puzzle7", 1, false},
      {"row 7", "main1", "a9", {}, "panell.n9.mc9.mc9a", "a1", 22, "puzzle9", 1, true},
      {"row 8", "main1", "a9", {{"puzzle9", 2}}, "panell.n9.mc9.mc9a", "a3", 4, "puzzle9", 3, true},
      {"row 9", "main1", "a9", {{"puzzle9", 3}}, "panell.n9.mc9.mc9a", "a4", 27, "puzzle9", 4, true},
      {"row 10", "main1", "a10", {}, "panell.n10.mc10.mc10a", "a1", 3, "puzzle10", 1, true},
      {"row 11", "main2", nullptr, {}, "light", "a1", 6, "puzzle31", 1, true},
      {"row 11, a close-up shown", "main2", "a12", {}, "light", "a1", 6, "puzzle31", 0, false},
      {"row 11, the counter past", "main2", nullptr, {{"puzzle31", 1}}, "light", "a1", 6, "puzzle31", 1, false},
      {"row 12, behind panel 12", "main2", "a12", {}, "light1", "a1", 19, "puzzle32", 1, true},
      {"row 13", "main2", nullptr, {}, "light1", "a2", 12, "puzzle32a", 1, true},
      {"row 14, the pair complete", "main2", nullptr, {{"puzzle32a", 1}}, "light1", "a2", 20, "puzzle32", 2, true},
      {"row 15", "main2", nullptr, {{"puzzle32", 2}}, "light1", "a3", 25, "puzzle32", 3, true},
      {"row 16", "main2", nullptr, {}, "mat", "a1", 14, "puzzle33", 1, true},
      {"row 17", "main2", nullptr, {{"puzzle33", 1}}, "mat", "a2", 26, "puzzle33", 2, true},
      {"row 18", "main2", "a12", {}, "panell.n12.mc12.mc12a", "a1", 10, "puzzle12", 1, true},
      {"row 19", "main2", "a13", {}, "panell.n13.mc13.mc13a", "a1", 11, "puzzle13", 1, true},
      {"row 20", "main2", "a17", {}, "panell.n17.mc17.mc17a", "a1", 18, "puzzle17", 1, true},
      {"row 21", "main2", "a17", {{"puzzle17", 1}}, "panell.n17.mc17.mc17a", "a2", 15, "puzzle17", 2, true},
      {"row 22", "main3", "a23", {}, "panell.n23.mc23.mc23a", "a1", 17, "puzzle23", 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    level1::Rgamecontainer1& l = play({k.item, 31}, true, {}, k.room);
    for (const auto& [name, value] : k.counters) l.progress.set(name, rt::Value(value));
    if (k.view) openView(k.view);
    auto target = at<rt::MovieClip>(k.target);
    ASSERT_TRUE(target);
    target->gotoAndStop(std::string(k.label));
    l.sharedobj->data->remove(k.counter);
    drop(k.item, k.target, k.edgeOnly);
    EXPECT_EQ(l.progress.get(k.counter)->toInt(), k.after);
    if (k.used) {
      EXPECT_EQ(shown(), std::vector<std::int32_t>{31});
      EXPECT_EQ(l.sharedobj->data->get(k.counter).toInt(), k.after) << "saved";
      EXPECT_EQ(savedList(), std::vector<std::int32_t>{31});
    } else {
      EXPECT_EQ(shown(), (std::vector<std::int32_t>{k.item, 31}));
      EXPECT_FALSE(l.sharedobj->data->has(k.counter)) << "nothing saved";
    }
    EXPECT_DOUBLE_EQ(l.slot(1)->y(), -16 + 95) << "the dropped slot is home";
  }
}

// A direct rule plays "fix"; a drop that matches no rule plays nothing.
TEST_F(InventoryTest, ADirectRuleSoundsFixAndAMissIsSilent) {
  for (bool hits : {true, false}) {
    SCOPED_TRACE(hits);
    play({6}, true, {}, "main2");
    at<rt::MovieClip>("light")->gotoAndStop(std::string(hits ? "a1" : "a2"));
    const std::size_t mark = soundMark();
    drop(6, "light");
    EXPECT_EQ(soundsSince(mark), hits ? std::vector<std::string>{"fix_1"} : std::vector<std::string>{});
  }
}

// Through the driver: an item dragged onto the HUD's hit2 goes home; a drag
// whose pointer leaves the window ends as a release on nothing.
TEST_F(InventoryTest, ADragEndsAtTheHudOrWhenThePointerLeaves) {
  level1::Rgamecontainer1& l = play({13, 2});
  const std::string hud = std::string(kLevel) + ".gamebtn.#0";
  auto found = ask(*driver_, "get " + hud + ".hit2");
  ASSERT_TRUE(found["ok"]) << found.dump();
  auto answer = ask(*driver_, "drag " + std::string(kLevel) + ".mcContent.mcContainer.i2 " + hud + ".hit2");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_FALSE(l.clicked);
  EXPECT_DOUBLE_EQ(l.slot(2)->y(), -16 + 95 * 2);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{13, 2}));

  press("mcContent.mcContainer.i2");
  EXPECT_TRUE(l.clicked);
  ask(*driver_, "pointer 900 500 move");
  rt::Event leave(rt::events::stageLeave);
  driver_->application()->stage().dispatchEvent(leave);
  EXPECT_FALSE(l.clicked);
  EXPECT_DOUBLE_EQ(l.slot(2)->x(), 46);
  EXPECT_DOUBLE_EQ(l.slot(2)->y(), -16 + 95 * 2);
}

// Slot 1's container item: its window grows from beside the slot in 0.5 s
// and shows its close button only then; the close button shrinks it away.
TEST_F(InventoryTest, AContainerItemsWindowGrowsAndCloses) {
  level1::Rgamecontainer1& l = play({16, 2});
  const std::size_t mark = soundMark();
  press("mcContent.mcContainer.i1");
  auto panel = at<rt::MovieClip>("panell");
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->currentLabel(), "iner2");
  EXPECT_FALSE(l.clicked) << "a container item is not dragged";
  EXPECT_DOUBLE_EQ(at("panell.setx")->x(), -930);
  EXPECT_DOUBLE_EQ(at("panell.setx")->y(), -227);
  EXPECT_FALSE(at("panell.closeBtn")->visible());
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"Mobjrise"});
  advance(400);
  EXPECT_FALSE(at("panell.closeBtn")->visible());
  advance(200);
  EXPECT_TRUE(at("panell.closeBtn")->visible());
  EXPECT_DOUBLE_EQ(at("panell.mc")->x(), 200);
  const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "inventory_window.png";
  ask(*driver_, "screenshot " + shot.string());
  press("panell.closeBtn");
  advance(600);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(l.lastobj, "i1");
}

// A registered click: its press plays the cue (none for an empty one), writes
// the counter at its value at registration + 1, plays the target on from the
// label and leaves input off; a second press does nothing.
TEST_F(InventoryTest, AClickWritesItsCounterAndPlaysItsTargetOnce) {
  for (const char* sound : {"btnclick", ""}) {
    SCOPED_TRACE(sound);
    level1::Rgamecontainer1& l = play({}, true, {{"puzzle10", 1}}, "main1");
    openView("a10");
    auto target = at<rt::MovieClip>("panell.n10.mc10.mc10a");
    target->gotoAndStop(std::string("a2"));
    l.Click_Movefun(target, target, "puzzle10", "a2", sound, l.puzzle10);
    const std::size_t mark = soundMark();
    press("panell.n10.mc10.mc10a");
    EXPECT_EQ(l.puzzle10, 2);
    EXPECT_EQ(l.sharedobj->data->get("puzzle10").toInt(), 2);
    EXPECT_TRUE(target->isPlaying());
    EXPECT_FALSE(l.gameMc->mouseChildren()) << "input stays off until the next step";
    EXPECT_EQ(soundsSince(mark), *sound ? std::vector<std::string>{"btnclick_1"} : std::vector<std::string>{});
    l.enabletrue();
    target->gotoAndStop(std::string("a2"));
    press("panell.n10.mc10.mc10a");
    EXPECT_FALSE(target->isPlaying()) << "the click is spent";
    EXPECT_EQ(l.puzzle10, 2);
  }
}

}  // namespace
