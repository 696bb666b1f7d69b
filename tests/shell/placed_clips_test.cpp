// The named clips that the main movie places on the shell's timeline: on which
// frames each exists, in what state the start-up leaves it, and that the
// start-up steps which hide, stop or fill them find them and have their effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CL_UI/language_frames.h"
#include "app/headless_driver.h"
#include "panels/register.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "tests/support/headless_run.h"
#include "tests/support/packaged_movie.h"
#include "tests/support/start_record.h"

namespace {

constexpr int kShellFrames = 19;

// One named clip of the main timeline (a dotted path for a part inside one):
// the frames it exists on ("9-19", or single frames and spans separated by
// spaces) and whether it is visible once the start-up has put it in place.
struct PlacedClip {
  const char* path;
  const char* frames;
  bool visible;
};

// clang-format off
constexpr PlacedClip kPlaced[] = {
    // The start-up's own: the logo, the debug log and its buttons (shown in a
    // debug run only), the version text.
    {"QMB", "1", true},
    {"alertmsg", "1-19", false},
    {"btn", "1-19", false},
    {"rst", "1-19", false},
    {"vTxt", "2-19", true},
    // The pause overlays (hidden by frame 1) and the pause panel's button.
    {"popupMc", "1-19", false},
    {"popupMc1", "1-19", false},
    {"popupMc1.continu", "1-19", true},
    // The link confirmation (hidden by "declaration").
    {"askpanel", "2-19", false},
    // Hidden by frame 3.
    {"LoaderAnim", "3-19", false},
    {"settingPanels", "3-19", false},
    // Game services and the cloud copy, from "ganalytics" on.
    {"saveMc", "4-19", false},
    {"saveMc.mc", "4-19", true},
    {"pros", "4-19", false},
    {"loginpopup", "4-19", false},
    {"RS_POP", "4-19", false},
    {"RT_POP", "4-19", false},
    {"SYNC_POPv", "4-19", true},
    {"consentrtpopup", "6-19", false},
    // Hidden by "preloader".
    {"exit_panel", "8-19", false},
    {"exit_panel.mv2.mc", "8-19", true},
    {"cantUse_Panel", "8-19", false},
    {"cantUse_Panel.closeBtn", "8-19", true},
    // Put at rest by "Maintitle".
    {"offermc", "9-19", false},
    {"playerpopup", "9-19", false},
    {"dailyreward", "9-19", false},
    {"convertpopup", "9-19", false},
    {"adrewardpopup", "9-19", false},
    {"minigamelivespanel", "9-19", false},
    {"minigamelivespanel.home5", "9-19", true},
    {"minigamereward", "9-19", false},
    {"minigametitle", "9-19", false},
    {"minigametitle.sctxt", "9-19", true},
    {"minigametitle.sktxt", "9-19", true},
    {"minigametitle.home2", "9-19", true},
    {"minigametitle.slcoinsl", "9-19", true},
    {"minigametitle.slkeysl", "9-19", true},
    {"achievementpopup", "9-19", false},
    {"achievementpopup.achievepopuppss", "9-19", true},
    {"ratemepanel", "9-19", false},
    // The holders that "Maintitle" fills: the earn page and the help panels.
    {"Emc1", "9-19", true},
    {"Hmc1", "9-19", true},
    {"Hmc2", "9-19", true},
    {"Smc1", "9-19", true},
    {"Lskip", "9-19", true},
    {"Vmc1", "9-19", true},
    {"Wmc1", "9-19", true},
    {"Spmc1", "9-19", true},
    // Pop-ups and holders of the economy and the menus, authored hidden.
    {"slrewardadpopup", "9-19", false},
    {"GL", "9-19", false},
    {"vipicon", "9-19", false},
    {"FullMc", "9-19", false},
    {"updatenotice", "9-19", false},
    {"rewardPanel", "9-19", false},
    {"vippack", "9-19", false},
    {"Rew_pop", "9-19", false},
    {"mailpop", "9-19", false},
    {"mailpop1", "9-19", false},
    {"spinmc", "9-19", true},
    {"spinmcfree", "9-19", true},
    {"vipmc", "9-19", true},
    {"Newspanelv", "9-19", true},
    {"privacyv", "9-19", true},
    {"NG", "9-19", true},
    // The title screens ("Title" and "chapterselects").
    {"Chapterswipe", "10 19", true},
    {"game_select1", "10 19", true},
    {"game_select1.game_select.game1.levelse1", "10 19", true},
    {"game_select1.game_select.game5.ltxt1", "10 19", true},
    {"game_select1.game_select.game6.txt1", "10 19", true},
    {"game_select1.game_select.game6.sel", "10 19", false},
    {"rwdbtn", "10 17 19", true},
    {"coins_mc", "10 17 19", true},
    {"coins_mc.txtCoins", "10 17 19", true},
    {"coins_mc3", "10 17 19", true},
    {"coins_mc3.txtCoins", "10 17 19", true},
    {"starTextslc", "10 19", true},
    {"keyvaluet", "10 19", false},
    {"keyvaluet.starTextslk", "10 19", true},
    {"mcearn", "10 16 19", true},
    {"mcearn2", "10 19", true},
    {"mcearn3", "10 19", false},
    {"mcearn4", "10 19", true},
    {"earnbtn2", "10 19", true},
    {"setting_mc1", "10 19", true},
    {"achievementbtn", "10 19", true},
    {"newsbtn", "10 17 19", false},
    {"newsbutton", "10 19", false},
    {"exm", "10 17 19", false},
    {"levelbtn", "10", true},
    {"eg", "10 19", true},
    {"sharebtn", "10 17 19", true},
    {"credit_btn", "10 19", true},
    {"creditpage", "10 19", false},
    {"creditpage.hold11", "10 19", true},
    {"ads", "10 19", true},
    {"adfree", "10 19", false},
    {"spwheel", "10 19", true},
    {"spinpack", "10 19", true},
    {"spinpackfree", "10 19", false},
    {"timebox", "10 19", false},
    // The game page, as its set-up leaves it while the packaged level 1
    // loads in a run without --debug: the loading clip instead of the board,
    // bar and home button; the developer steppers hidden.
    {"bgg", "13", true},
    {"board", "13", false},
    {"board1", "13", true},
    {"LoaderBar3", "13", false},
    {"loadTxt", "13", false},
    {"txtInfo1", "13", false},
    {"refresBtn", "13", false},
    {"LHomebtn", "13", false},
    {"MC3", "13", true},
    {"weak", "13", false},
    {"reward", "13", false},
    {"prevbtn", "13", false},
    {"nextbtn", "13", false},
    {"prevbtn1", "13", false},
    // The level layer: from the game page through the language screen.
    {"MC1", "13-18", true},
    // Frame 16 and the level selection.
    {"Homebtn", "16", true},
    {"mMc2", "17", true},
    {"home", "17", true},
    {"levelsearncoin", "17", true},
    {"setting_mc2", "17", true},
    {"contactbtn", "17", true},
    {"scmc", "17", true},
    {"scmc.sctxt", "17", true},
    {"skmc", "17", false},
    {"skmc.sktxt", "17", true},
    {"stmc", "17", true},
    {"stmc3", "17", true},
    {"stmc311", "17", true},
    // The language screen.
    {"Lmc", "18", true},
};
// clang-format on

std::set<int> framesOf(const PlacedClip& c) {
  std::set<int> frames;
  std::istringstream in(c.frames);
  std::string item;
  while (in >> item) {
    const auto dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int f = first; f <= last; ++f) frames.insert(f);
  }
  return frames;
}

// ---- the placements themselves, on an instance of the main timeline whose
// frames have no scripts ----

// The clips' own behaviour classes come along: their frame-1 actions hold
// them at rest as on the running shell; the panels' texts are clips with a
// frame per language.
void registerBareShell(rt::ClassRegistry& registry) {
  registry.add<rt::MovieClip>("GameShell");
  panels::registerClasses(registry);
  cl_ui::registerLanguageClips(registry);
}

class MainTimelineTest : public test_support::PackagedMovieTest {
 protected:
  MainTimelineTest() : PackagedMovieTest("main", registerBareShell) {}
  void SetUp() override {
    ASSERT_TRUE(error.empty()) << error;
    timeline = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("GameShell"));
    ASSERT_NE(timeline, nullptr);
    ASSERT_EQ(timeline->totalFrames(), kShellFrames);
  }
  std::shared_ptr<rt::DisplayObject> at(const std::string& path) const { return timeline->findPath(path); }
  std::shared_ptr<rt::MovieClip> timeline;
};

TEST_F(MainTimelineTest, EachClipExistsExactlyOnItsFrames) {
  for (int frame = 1; frame <= kShellFrames; ++frame) {
    timeline->gotoAndStop(frame);
    for (const PlacedClip& c : kPlaced) {
      SCOPED_TRACE(std::string(c.path) + " on frame " + std::to_string(frame));
      EXPECT_EQ(at(c.path) != nullptr, framesOf(c).count(frame) == 1);
    }
  }
}

TEST_F(MainTimelineTest, ALevelInMC1StaysFromTheGamePageToTheLanguageScreenAboveTheLanguagePanel) {
  timeline->gotoAndStop(13);
  auto layer = std::dynamic_pointer_cast<rt::Container>(at("MC1"));
  ASSERT_NE(layer, nullptr);
  auto level = std::make_shared<rt::MovieClip>();
  level->setName("MainRefMc");
  layer->addChild(level);
  level->setVisible(false);  // the language button hides the running level
  timeline->gotoAndStop(18);
  ASSERT_EQ(at("MC1"), layer);
  EXPECT_EQ(at("MC1.MainRefMc"), level);
  auto holder = at("Lmc");
  ASSERT_NE(holder, nullptr);
  EXPECT_GT(timeline->getChildIndex(layer.get()), timeline->getChildIndex(holder.get()));
  // Back into the level, and out to the title: the layer leaves with it.
  timeline->gotoAndStop(13);
  EXPECT_EQ(at("MC1.MainRefMc"), level);
  timeline->gotoAndStop(10);
  EXPECT_EQ(at("MC1"), nullptr);
  timeline->gotoAndStop(13);
  ASSERT_NE(at("MC1"), nullptr);
  EXPECT_NE(at("MC1"), layer);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::Container>(at("MC1"))->numChildren(), 0);
}

TEST_F(MainTimelineTest, HoldersThatAFrameFillsStartEmptyOnEachEntry) {
  struct Holder {
    const char* name;
    int frame;
  } holders[] = {{"Lmc", 18}, {"mMc2", 17}};
  for (const Holder& h : holders) {
    for (int away = 1; away <= kShellFrames; ++away) {
      if (away == h.frame) continue;
      SCOPED_TRACE(std::string(h.name) + " after frame " + std::to_string(away));
      timeline->gotoAndStop(h.frame);
      auto first = std::dynamic_pointer_cast<rt::Container>(at(h.name));
      ASSERT_NE(first, nullptr);
      first->addChild(std::make_shared<rt::MovieClip>());
      timeline->gotoAndStop(away);
      timeline->gotoAndStop(h.frame);
      auto again = std::dynamic_pointer_cast<rt::Container>(at(h.name));
      ASSERT_NE(again, nullptr);
      EXPECT_NE(again, first);
      EXPECT_EQ(again->numChildren(), 0);
    }
  }
}

// ---- the start-up walk over them ----

class PlacedClipsRunTest : public HeadlessRunTest {
 protected:
  static rt::MovieClip& shellOf(app::HeadlessDriver& d) {
    auto* clip = dynamic_cast<rt::MovieClip*>(d.application()->mainTimeline());
    EXPECT_NE(clip, nullptr);
    return *clip;
  }
  static int frame(app::HeadlessDriver& d) { return ask(d, "get .")["currentFrame"]; }
  // The record of a launch after the language and the player type were chosen.
  void writeReturningPlayer(double silverCoins = 0, double silverKeys = 0) const {
    rt::ObjectRef record = rt::makeObject();
    record->set("tcoin", rt::Value(40));
    test_support::settledPlayer(record);
    record->set("playertype", rt::Value(true));
    record->set("TotalsilvercoinCount", rt::Value(silverCoins));
    record->set("TotalsilverkeyCount", rt::Value(silverKeys));
    writeRecord(rt::Value(record));
  }
  // Every listed clip of the frame shown is there and as visible as the
  // start-up leaves it; the rest are not there.
  static void expectPlacedAsAtStart(app::HeadlessDriver& d) {
    const int shown = frame(d);
    for (const PlacedClip& c : kPlaced) {
      SCOPED_TRACE(std::string(c.path) + " on frame " + std::to_string(shown));
      json answer = json::parse(d.execute("get " + std::string(c.path)));
      if (framesOf(c).count(shown) == 0) {
        EXPECT_EQ(answer["ok"], false);
        continue;
      }
      ASSERT_TRUE(answer["ok"]) << answer.dump();
      EXPECT_EQ(answer["visible"], c.visible);
    }
  }
};

TEST_F(PlacedClipsRunTest, EachFrameOfTheStartUpAndTheScreensShowsItsClipsInTheirStartState) {
  {
    SCOPED_TRACE("first launch: the logo, then the language screen");
    app::HeadlessDriver d(options());
    ASSERT_EQ(frame(d), 1);
    expectPlacedAsAtStart(d);
    ask(d, "advance 9000");
    ASSERT_EQ(frame(d), 18);
    expectPlacedAsAtStart(d);
  }
  SCOPED_TRACE("a returning player: the title, then the screens reached from it");
  writeReturningPlayer();
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  ASSERT_EQ(frame(d), 10);
  expectPlacedAsAtStart(d);
  // Frame 16 passes on to the level selection at once (title_frames_test).
  for (int screen : {13, 17, 18, 19}) {
    shellOf(d).gotoAndStop(screen);
    ask(d, "advance 100");
    ASSERT_EQ(frame(d), screen);
    expectPlacedAsAtStart(d);
  }
}

TEST_F(PlacedClipsRunTest, StartUpStepsHideAndStopTheirClips) {
  // Each clip a start-up step acts on; at_frame_1: the step also stops it (or
  // the part of it named) at its frame 1, where it would otherwise play on.
  struct Step {
    const char* path;
    const char* step;
    bool hidden;
    bool atFrame1;
  } steps[] = {
      {"popupMc", "frame 1", true, false},
      {"popupMc1", "frame 1", true, false},
      {"askpanel", "declaration", true, false},
      {"LoaderAnim", "frame 3", true, false},
      {"settingPanels", "frame 3", true, false},
      {"saveMc.mc", "ganalytics", false, true},
      {"exit_panel", "preloader", true, false},
      {"exit_panel.mv2.mc", "preloader", false, true},
      {"cantUse_Panel", "preloader", true, false},
      {"offermc", "Maintitle", true, true},
      {"playerpopup", "Maintitle", true, false},
      {"dailyreward", "Maintitle", true, true},
      {"convertpopup", "Maintitle", true, true},
      {"adrewardpopup", "Maintitle", true, false},
      {"minigamelivespanel", "Maintitle", true, false},
      {"minigamereward", "Maintitle", true, true},
      {"minigametitle", "Maintitle", true, false},
      {"achievementpopup", "Maintitle", true, false},
      {"achievementpopup.achievepopuppss", "Maintitle", false, true},
      {"ratemepanel", "Maintitle", true, true},
  };
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  ASSERT_EQ(frame(d), 18);
  // Time for any clip left playing to move off its frame 1.
  ask(d, "advance 250");
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.path) + " (" + s.step + ")");
    json answer = json::parse(d.execute("get " + std::string(s.path)));
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    if (s.hidden) {
      EXPECT_EQ(answer["visible"], false);
    }
    if (s.atFrame1) {
      EXPECT_EQ(answer["currentFrame"], 1);
      auto clip = std::dynamic_pointer_cast<rt::MovieClip>(
          dynamic_cast<rt::Container*>(d.application()->mainTimeline())->findPath(s.path));
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->totalFrames(), 1);
      EXPECT_FALSE(clip->isPlaying());
    }
  }
}

TEST_F(PlacedClipsRunTest, MaintitleShowsTheSilverBalancesOnTheMiniGamePage) {
  writeReturningPlayer(37, 12);
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  ASSERT_EQ(frame(d), 10);
  EXPECT_EQ(ask(d, "get minigametitle.sctxt")["text"], "37");
  EXPECT_EQ(ask(d, "get minigametitle.sktxt")["text"], "12");
}

}  // namespace
