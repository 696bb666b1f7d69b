// The hint display on level 1 resumed from a band file through the headless
// driver: the HUD's hint button in room 1 and 2, the charge by mode and
// paid list with the shell's hint panel answering, the inventory hint's hand
// path and arrow, the text card and its close, and the hide of every hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/headless_driver.h"
#include "economy/paid_help_key.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"

namespace {

using namespace level::hints;

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";
const std::string kHintButton = std::string(kLevel) + ".gamebtn.#0.hint_btn";

std::filesystem::path screenshotDir() {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hints";
  std::filesystem::create_directories(dir);
  return dir;
}

class HintDisplayTest : public test_support::LevelRunTest {
 protected:
  // Level 1 resumed in the room of a saved game with these counters, in
  // hard mode, medium mode or neither (a game saved in hard mode whose
  // flags are then cleared: a game saved in neither asks for a mode first).
  level1::Rgamecontainer1* resume(const char* room, bool hard, bool medium,
                                  std::initializer_list<std::pair<const char*, std::int32_t>> counters = {},
                                  std::vector<std::int32_t> items = {}) {
    rt::ObjectRef game = savedGame(room, counters);
    game->set("_Hardmode", rt::Value(hard || !medium));
    game->set("_Mediummode", rt::Value(medium));
    if (!items.empty()) {
      rt::ListRef list = rt::makeList();
      for (std::int32_t id : items) list->push(rt::Value(id));
      game->set("invFrameHint", rt::Value(list));
    }
    stopRun();
    writeStartRecord(game);
    startRun(options());
    level1::Rgamecontainer1* c = playLevel1ToARoom();
    ask(*driver_, "advance 1000");
    if (c) c->_Hardmode = hard;
    g_->effctsound = true;
    return c;
  }
  void screenshot(const std::string& name) {
    ask(*driver_, "screenshot " + (screenshotDir() / (name + ".png")).string());
  }
  bool shown(level1::Rgamecontainer1& c, const char* path) {
    auto o = rt::pathOf(c.gameMc, path);
    return o && o->visible();
  }
  bool panelAsked() { return g_->mcHintPuzzleContainer && g_->mcHintPuzzleContainer->visible(); }
  std::string parentOf(const std::shared_ptr<rt::MovieClip>& clip) {
    return clip && clip->parent() ? clip->parent()->name() : "<none>";
  }
};

TEST_F(HintDisplayTest, RoomOneAtTheStartGivesGlowOneFreeWithoutAMode) {
  level1::Rgamecontainer1* c = resume("main1", false, false);
  ASSERT_TRUE(c);
  const std::size_t mark = soundMark();
  ASSERT_TRUE(ask(*driver_, "press " + kHintButton)["ok"]);
  EXPECT_FALSE(panelAsked());
  auto layer = rt::pathAs<rt::MovieClip>(c->gameMc, "BGHintpath_mc");
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->visible());
  EXPECT_EQ(layer->currentFrame(), 1);
  EXPECT_FALSE(layer->mouseEnabled());
  EXPECT_EQ(parentOf(c->hintGlow), "mcHintVis");
  EXPECT_TRUE(c->hintGlow->visible());
  const auto sounds = soundsSince(mark);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Marrowsnd"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Mglowsnd1"), 2);
  screenshot("glow");
  // An item press hides it.
  c->GlowVisFalseFun();
  EXPECT_FALSE(layer->visible());
  EXPECT_FALSE(c->hintGlow->visible());
}

TEST_F(HintDisplayTest, HardModeAsksTheShellsPanelAndShowsOnlyOnTrue) {
  level1::Rgamecontainer1* c = resume("main1", true, false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(ask(*driver_, "press " + kHintButton)["ok"]);
  EXPECT_TRUE(panelAsked());
  EXPECT_FALSE(shown(*c, "BGHintpath_mc"));
  screenshot("hint_panel");
  // Closed: nothing; asked again, answered true: the glow, recorded.
  g_->HintfunSuccess(false);
  EXPECT_FALSE(shown(*c, "BGHintpath_mc"));
  EXPECT_EQ(c->arrShownHint->size(), 0u);
  ASSERT_TRUE(ask(*driver_, "press " + kHintButton)["ok"]);
  g_->HintfunSuccess(true);
  EXPECT_TRUE(shown(*c, "BGHintpath_mc"));
  ASSERT_EQ(c->arrShownHint->size(), 1u);
  EXPECT_EQ(c->arrShownHint->at(0).toInt(), 1);
  EXPECT_EQ(c->sharedobj->data->get("arrShownHint").list()->size(), 1u);
}

// Mode flags by where the hint's key is listed: the shell's panel asked or
// the hint shown at once.
TEST_F(HintDisplayTest, TheChargeFollowsTheModeAndItsPaidList) {
  level1::Rgamecontainer1* c = resume("main1", false, false);
  ASSERT_TRUE(c);
  enum class Listed { None, Hard, Medium };
  struct Case {
    bool hard, medium;
    Listed listed;
    bool asks;
  };
  const Case cases[] = {
      {true, false, Listed::None, true},    {true, false, Listed::Hard, false},  {true, false, Listed::Medium, true},
      {true, true, Listed::Medium, true},   {false, true, Listed::None, true},   {false, true, Listed::Medium, false},
      {false, true, Listed::Hard, true},    {false, false, Listed::None, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.hard) + std::to_string(k.medium) + std::to_string(static_cast<int>(k.listed)));
    g_->ZSarrShownHint_Hard = rt::makeList();
    g_->ZSarrShownHint_Medium = rt::makeList();
    if (k.listed == Listed::Hard) economy::listPaidHelp(g_->ZSarrShownHint_Hard, 1, 2);
    if (k.listed == Listed::Medium) economy::listPaidHelp(g_->ZSarrShownHint_Medium, 1, 2);
    rt::hide(g_->mcHintPuzzleContainer);
    c->GlowVisFalseFun();
    c->_Hardmode = k.hard;
    c->_Mediummode = k.medium;
    c->giveHint(glow(2, "main1"));
    EXPECT_EQ(panelAsked(), k.asks);
    EXPECT_EQ(shown(*c, "BGHintpath_mc"), !k.asks);
  }
}

// Room 2's two hints on zoomID 1036 are paid once.
TEST_F(HintDisplayTest, TwoRungsSharingAPriceIdArePaidOnce) {
  level1::Rgamecontainer1* c = resume("main2", true, false, {}, {25, 14});
  ASSERT_TRUE(c);
  c->giveHint(path(25, 12, 1036));
  ASSERT_TRUE(panelAsked());
  g_->HintdeductCoins();
  ask(*driver_, "advance 1200");
  rt::hide(g_->mcHintPuzzleContainer);
  c->giveHint(path(14, 13, 1036));
  EXPECT_FALSE(panelAsked());
  EXPECT_TRUE(shown(*c, "InvenHintpath_mc"));
}

TEST_F(HintDisplayTest, RoomTwoBeforeTheAtticGivesPointerTwoFreeInHardMode) {
  level1::Rgamecontainer1* c = resume("main2", true, false, {{"HidPuzvar", 0}});
  ASSERT_TRUE(c);
  const std::size_t mark = soundMark();
  ASSERT_TRUE(ask(*driver_, "press " + kHintButton)["ok"]);
  EXPECT_FALSE(panelAsked());
  auto layer = rt::pathAs<rt::MovieClip>(c->gameMc, "FreeZoomHintpath_mc");
  ASSERT_TRUE(layer && layer->visible());
  EXPECT_EQ(layer->currentFrame(), 2);
  EXPECT_EQ(parentOf(c->hintGlow), "mcHintVis");
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"Mglowsnd1"});
  screenshot("pointer");
}

// The free kinds: their layer, frame and anchor, one glow cue, no charge
// even in hard mode; the bag hand only shown.
TEST_F(HintDisplayTest, TheFreeHintsShowTheirLayerWithoutACharge) {
  level1::Rgamecontainer1* c = resume("main3", true, false);
  ASSERT_TRUE(c);
  struct Free {
    level::HintAction hint;
    const char* layer;
    int frame;
    const char* anchor;
    std::size_t glowCues;
  };
  const Free cases[] = {{pointer(4), "FreeZoomHintpath_mc", 4, "mcHintVis", 1},
                        {pointer(93), "FreeZoomHintpath_mc", 93, "mcHintVis", 1},
                        {back(), "DownHintpath_mc", 1, "DownHintpath_mc", 1},
                        {bagHand(), "handmc", 1, "<none>", 0}};
  for (const Free& k : cases) {
    SCOPED_TRACE(std::string(k.layer) + " " + std::to_string(k.frame));
    c->GlowVisFalseFun();
    rt::hide(c->hintGlow);
    if (c->hintGlow->parent()) c->hintGlow->parent()->removeChild(c->hintGlow.get());
    const std::size_t mark = soundMark();
    c->giveHint(k.hint);
    auto layer = rt::pathAs<rt::MovieClip>(c->gameMc, k.layer);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(layer->currentFrame(), k.frame);
    EXPECT_EQ(parentOf(c->hintGlow), k.anchor);
    EXPECT_FALSE(panelAsked());
    const auto sounds = soundsSince(mark);
    EXPECT_EQ(static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), "Mglowsnd1")), k.glowCues);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Marrowsnd"), 0);
  }
  // The bag hand keeps its state through a hide.
  c->GlowVisFalseFun();
  EXPECT_TRUE(shown(*c, "handmc"));
}

// The lamp waits on item 6 (in slot 3, over zone 3): the hand starts at
// ImcHintVis3, input is off for its 1 s, and at the end item 6's mj hides.
TEST_F(HintDisplayTest, TheHandPathRunsFromTheItemsZoneToTheTarget) {
  level1::Rgamecontainer1* c = resume("main2", false, false, {{"HidPuzvar", 2}, {"puzzle12", 4}, {"puzzle13", 1},
      {"puzzle51", 1}, {"puzzle11", 1}, {"puzzle11a", 1}, {"puzzle11b", 1}, {"puzzle11c", 1}, {"puzzle14", 1},
      {"puzzle15", 2}, {"puzzle15a", 1}, {"puzzle15b", 1}, {"puzzle16", 1}, {"puzzle16a", 1}, {"puzzle16b", 1},
      {"puzzle52", 1}, {"ipuzzle6", 1}, {"puzzle18", 1}, {"puzzle24", 2}, {"ipuzzle2", 2}, {"ipuzzle7", 2},
      {"ipuzzle5", 5}, {"ipuzzle3", 3}, {"puzzle22a", 1}, {"ipuzzle4", 2}, {"puzzle8", 2}}, {7, 10, 6});
  ASSERT_TRUE(c);
  ASSERT_EQ(c->slot(3)->currentFrame(), 6);
  const std::size_t mark = soundMark();
  ASSERT_TRUE(ask(*driver_, "press " + kHintButton)["ok"]);
  auto layer = rt::pathAs<rt::MovieClip>(c->gameMc, "InvenHintpath_mc");
  ASSERT_TRUE(layer && layer->visible());
  EXPECT_EQ(layer->currentFrame(), 11);
  EXPECT_EQ(c->FHitHHno, 3);
  EXPECT_EQ(parentOf(c->Hand_mc1), "ImcHintVis3");
  EXPECT_FALSE(c->gameMc->mouseEnabled());
  const auto sounds = soundsSince(mark);
  EXPECT_EQ(sounds.front(), "Marrowsnd");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Mglowsnd2"), 1);
  ask(*driver_, "advance 500");
  screenshot("hand");
  EXPECT_FALSE(c->gameMc->mouseEnabled());
  ask(*driver_, "advance 600");
  EXPECT_TRUE(c->gameMc->mouseEnabled());
  EXPECT_FALSE(rt::partOf(c->slot(3), "mj")->visible());
  EXPECT_FALSE(c->invDrag);
  // An item press hides the hint shown.
  rt::Event press(rt::events::press, true);
  c->slot(1)->dispatchEvent(press);
  EXPECT_FALSE(layer->visible());
}

// An item scrolled out of view: the arrow on its side; a scroll that brings
// it in goes on to the hand without a new request or charge.
TEST_F(HintDisplayTest, TheArrowWaitsForAScrollThatBringsTheItemIn) {
  std::vector<std::int32_t> items{1, 2, 3, 4, 5, 7, 10, 11, 6};
  level1::Rgamecontainer1* c = resume("main2", true, false, {}, items);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->invdis(6), 9);
  economy::listPaidHelp(g_->ZSarrShownHint_Hard, 1, 106);
  c->giveHint(path(6, 11));
  auto layer = rt::pathAs<rt::MovieClip>(c->gameMc, "InvenHintpath_mc");
  ASSERT_TRUE(layer && layer->visible());
  EXPECT_EQ(layer->currentFrame(), 7);
  EXPECT_TRUE(c->reomvFin);
  EXPECT_EQ(c->kMLL, 0);
  EXPECT_EQ(parentOf(c->hintGlow2), "mcHintVis1");
  screenshot("arrow");
  rt::ListRef before = g_->ZSarrShownHint_Hard;
  const std::size_t listed = before->size();
  // Slot 9 scrolled up to zone 1.
  auto strip = rt::pathOf(c->gameMc, "mcContent.mcContainer");
  c->update(760.0 / (strip->height() - 580));
  ask(*driver_, "advance 600");
  EXPECT_FALSE(panelAsked());
  EXPECT_EQ(g_->ZSarrShownHint_Hard->size(), listed);
  EXPECT_EQ(layer->currentFrame(), 11);
  EXPECT_FALSE(c->reomvFin);
}

// Card 14 in the relay's scene: its frame, language frames and sheet text;
// closing card 1 in close-up 6 sets slide1 once.
TEST_F(HintDisplayTest, TheTextCardShowsItsTextAndItsCloseIsRecorded) {
  level1::Rgamecontainer1* c = resume("main1", false, false);
  ASSERT_TRUE(c);
  c->csvDatafinal = keySheet({"L1_paid_hint_1", "L1_paid_hint_2", "L1_paid_hint_3"});
  c->col = 1;
  c->ComeId = 4;
  c->hintId = 14;
  c->showHint();
  auto card = rt::pathAs<rt::MovieClip>(c->gameMc, "mcHintContainer");
  ASSERT_TRUE(card && card->visible());
  EXPECT_EQ(card->currentFrame(), 14);
  auto box = rt::pathAs<rt::MovieClip>(card, "lang_box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->currentFrame(), 2);
  auto field = rt::pathAs<rt::TextField>(box, "Txtbox1");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), "L1_paid_hint_1");
  screenshot("card");
  rt::Event e(rt::events::press, true);
  c->hideHint(e);
  EXPECT_FALSE(card->visible());
  EXPECT_EQ(card->currentFrame(), 1);
}

// A level whose close-up panel shows close-ups a6 and a7 and window iner5,
// for the card's close.
std::string cardFixture() {
  std::string text =
      "duskhollow-movie 1\nmovie HintCardFixture\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 6\n"
      "  label 1 add\n  label 2 empty\n  label 3 start\n  label 4 inst\n  label 5 game\n  label 6 main1\n"
      "  action 1 stop\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\n  place h name playbt frames 3\n"
      "  place h name imc frames 4\n  place h name intstbox1 frames 4\n  place h name intstbox2 frames 4\n"
      "  place h name Ttxt1 frames 4\n"
      "  place card name mcHintContainer frames 5-6 hidden\n";
  for (const char* name : {"repan", "hiddenbox", "rewardpan", "pobjMc1", "S_mc", "_mcScrollbar", "DownHintpath_mc",
                           "InvenHintpath_mc", "BGHintpath_mc", "FreeZoomHintpath_mc", "level_comp", "puzzlebtn",
                           "gamebtn", "pausebtn", "LanguageMC", "taskcompl", "ss", "p_mc", "pobjMc", "mcContent",
                           "_tween12", "Mtxt", "bag"})
    text += std::string("  place h name ") + name + " frames 5-6\n";
  text += "  place item name Invbox frames 5-6\n";
  text +=
      "  place panel name panell frames 5-6 hidden\n"
      "end\n"
      "container h\nend\n"
      "clip item\n  frames 46\n  action 1 stop\nend\n"
      "clip card\n  frames 7\n  action 1 stop\nend\n"
      "clip panel\n  frames 3\n  action 1 stop\n  label 1 a6\n  label 2 a7\n  label 3 iner5\n"
      "  place n name n6 frames 1\n  place m name mc frames 3\nend\n"
      "clip n\n  place h name slide1\nend\n"
      "clip m\n  place h name slide5\n  place h name slide6\n  place h name slide7\nend\n"
      "end-movie\n";
  return text;
}

// Closing a card in its panel shows its small copy and sets its flag once;
// closing it elsewhere sets nothing.
TEST_F(HintDisplayTest, ClosingACardInItsPanelKeepsItsSmallCopy) {
  level1::Rgamecontainer1& l = playFixture("HintCardFixture", cardFixture(), savedGame("main1"), keySheet({}));
  struct Close {
    const char* panel;
    int card;
    const char* flag;
    bool sets;
  };
  const Close cases[] = {{"a7", 1, "slide1", false}, {"a6", 2, "slide1", false}, {"a6", 1, "slide1", true},
                         {"iner5", 7, "slide7", true}, {"a6", 7, "slide7", true}, {"iner5", 5, "slide5", true}};
  auto panel = at<rt::MovieClip>("panell");
  auto card = at<rt::MovieClip>("mcHintContainer");
  ASSERT_TRUE(panel && card);
  for (const Close& k : cases) {
    SCOPED_TRACE(std::string(k.panel) + " " + std::to_string(k.card));
    panel->setVisible(true);
    ASSERT_TRUE(panel->gotoAndStop(std::string(k.panel)));
    card->setVisible(true);
    card->gotoAndStop(k.card);
    rt::Event e(rt::events::press, true);
    l.hideHint(e);
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(l.progress.value(level::IntKey{k.flag}), k.sets ? 1 : 0);
  }
  EXPECT_EQ(l.sharedobj->data->get("slide7").toInt(), 1);
  ASSERT_TRUE(panel->gotoAndStop(std::string("a6")));
  auto copy = at("panell.n6.slide1");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->visible());
}

// The room's refresh that a scene glow runs hides every hint shown (the
// tray standing in slides out): it runs before the glow is
// shown, so the glow stays.
TEST_F(HintDisplayTest, TheSceneGlowIsShownAfterTheRoomsRefresh) {
  level1::Rgamecontainer1* c = resume("main1", false, false);
  ASSERT_TRUE(c);
  auto tray = rt::pathOf(c->gameMc, "hiddenbox");
  ASSERT_TRUE(tray);
  tray->setX(0);
  c->giveHint(glow(3, "main1"));
  EXPECT_TRUE(shown(*c, "BGHintpath_mc"));
  ask(*driver_, "advance 2100");
  EXPECT_EQ(tray->x(), -750) << "the room was refreshed: the tray slid out";
}

// The tray's hand path names no item: the item of the hint before (item 6
// over zone 3) is cleared, so the hand cannot start over it.
TEST_F(HintDisplayTest, TheTrayHintClearsTheItemOfTheHintBefore) {
  level1::Rgamecontainer1* c = resume("main2", false, false, {}, {7, 10, 6});
  ASSERT_TRUE(c);
  c->invDisNo = 6;
  c->giveHint(path(0, 41, 801));
  EXPECT_EQ(c->invDisNo, 0);
  EXPECT_NE(c->FHitHHno, 3);
  EXPECT_NE(parentOf(c->Hand_mc1), "ImcHintVis3");
}

}  // namespace
