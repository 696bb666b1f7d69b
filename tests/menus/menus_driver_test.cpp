// The settings panel, the back key and exit panel, the links and the rate
// prompt, played through the headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/sound/sound_system.h"
#include "level/level_container.h"
#include "menus/menus_part.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"
#include "tests/support/headless_run.h"
#include "tests/support/menus_run.h"
#include "tests/support/screen_check.h"

namespace {

namespace roads = test_support::roads;

// The 500 ms outlast the opening tween, whose end marks the S1 tab button, so tests that start
// from here find the panel at rest.
const std::string kSettings = roads::title + "press setting_mc1\nadvance 500\n";

class MenusDriverTest : public MenusRunTest {};

TEST_F(MenusDriverTest, OpeningShowsTabOneAndTheTabsSelectOneButtonEach) {
  app::HeadlessDriver d(options());
  walk(d, roads::title + "press setting_mc1\n");
  // The panel's frame is the tab's number plus one: tab 1 stands on frame 2, tab 2 on frame 3 and
  // tab 3 on frame 4. Frame 1 is the closed panel.
  EXPECT_EQ(frame(d, "settingPanels"), 2);
  EXPECT_TRUE(visible(d, "settingPanels"));
  // The tween ends where the panel stands; tab 3 is chosen before it ends,
  // and its end still marks S1.
  ask(d, "press settingPanels.S3");
  EXPECT_EQ(frame(d, "settingPanels"), 4);
  ask(d, "advance 300");
  // At 300 ms the tween still runs and S1 is unmarked. The next 200 ms bring the total to 500, and
  // the mark arrives although tab 3 is the one open.
  EXPECT_EQ(frame(d, "settingPanels.S1"), 1);
  ask(d, "advance 200");
  EXPECT_EQ(frame(d, "settingPanels.S1"), 2);
  EXPECT_EQ(ask(d, "get settingPanels")["x"].get<double>(), 994);
  // Tab 3 to tab 2: only S2 selected.
  ask(d, "press settingPanels.S3");
  ask(d, "press settingPanels.S2");
  EXPECT_EQ(frame(d, "settingPanels"), 3);
  // On a tab button frame 2 is the selected look and frame 1 the plain one. Checking the three
  // together catches a button left marked after a change of tab, S1 above all, which the tween's
  // end had marked.
  for (const auto& [tab, selected] : std::vector<std::pair<std::string, int>>{{"S1", 1}, {"S2", 2}, {"S3", 1}})
    EXPECT_EQ(frame(d, "settingPanels." + tab), selected) << tab;
  ask(d, "press settingPanels.close_btn");
  EXPECT_FALSE(visible(d, "settingPanels"));
  // Closing rewinds the panel as well as hiding it, so frame 1 can serve other tests as the sign
  // that the panel is closed.
  EXPECT_EQ(frame(d, "settingPanels"), 1);
}

TEST_F(MenusDriverTest, EachSwitchFlipsItsFieldAndButtonAndWritesTheRecordAtOnce) {
  struct Case {
    const char* button;
    const char* field;
    bool before;
  };
  // The three sounds start on and the hint box starts unticked, yet a first press takes the four
  // buttons to frame 2. The frame therefore means "changed from the start value", not "on": a
  // muted sound and a ticked box share it.
  const Case cases[] = {{"btnMute", "bgsoundon", true},
                        {"btnMute1", "effctsound", true},
                        {"btnMute2", "voicesound", true},
                        {"chk_box", "dontshow_hintvar2", false}};
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string path = std::string("settingPanels.") + c.button;
    // The later expectations are written against the start value, so a different one ends the test
    // here instead of giving misleading failures further down.
    ASSERT_EQ(field(d, c.field), c.before);
    ask(d, "press " + path);
    EXPECT_EQ(field(d, c.field), !c.before);
    EXPECT_EQ(frame(d, path), 2);
    // No time passes between the press and this read, so a write put off to a later moment would
    // fail here.
    EXPECT_EQ(readRecord()->get(c.field).toBoolean(), !c.before) << "written at once";
    // The second press proves the way back and also restores the start value, which leaves the
    // panel and the record as the next case expects them.
    ask(d, "press " + path);
    EXPECT_EQ(field(d, c.field), c.before);
    EXPECT_EQ(frame(d, path), 1);
    EXPECT_EQ(readRecord()->get(c.field).toBoolean(), c.before);
  }
}

TEST_F(MenusDriverTest, EffectsTurnedOnFromThePanelSoundTheClickAfterTheChange) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  auto& sound = d.application()->sound();
  ask(d, "press settingPanels.btnMute1");  // off: the click before the change only
  // The baseline is taken after the switch-off, so the difference counts the second press alone. A
  // difference of 2 would mean that the click before the change had sounded with effects still
  // off, and 0 that the repeated click was missing.
  const std::size_t afterOff = sound.records().size();
  ask(d, "press settingPanels.btnMute1");  // on: silent click, then the click once more
  EXPECT_EQ(sound.records().size(), afterOff + 1);
}

TEST_F(MenusDriverTest, QualityCyclesMediumLowHighAndSurvivesARestartWithTheNextWrite) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  // Four clicks go once round and one step further: 2, 3, back to 1, then 2. Ending on 2 matters,
  // because the cycle shows that a new player starts on 1, and a kept value must differ from that
  // to be told from a default.
  for (int expected : {2, 3, 1, 2}) {
    ask(d, "click settingPanels.qualitySettingMc");
    EXPECT_EQ(field(d, "quality"), expected);
    EXPECT_EQ(frame(d, "settingPanels.qualitySettingMc"), expected);
  }
  // The test does not rely on the quality click to save anything. The music switch writes the
  // record, and the quality goes out with it.
  ask(d, "press settingPanels.btnMute");  // music off: writes the record
  ask(d, "restart");
  EXPECT_EQ(readRecord()->get("quality").toInt(), 2);
  EXPECT_FALSE(readRecord()->get("bgsoundon").toBoolean());
  // The restart leads back to the start-up, so 10 seconds pass before the settings button can be
  // pressed. The frames checked next then come from the loaded record and not from the earlier
  // clicks.
  walk(d, "advance 10000\npress setting_mc1\nadvance 500\n");
  EXPECT_EQ(frame(d, "settingPanels.qualitySettingMc"), 2);
  EXPECT_EQ(frame(d, "settingPanels.btnMute"), 2);
}

TEST_F(MenusDriverTest, AccountButtonsFollowTheSignIn) {
  struct Case {
    const char* stub;
    bool signInShown;
    bool switchShown;
  };
  // Signed out (the doubles' start), signed in, the client not supported
  // (the switch-account button goes, the sign-in button stays as it is).
  for (const Case& c : {Case{"", true, false}, Case{"stub games signedin yes\n", false, true},
                        Case{"stub games supported no\n", true, false}}) {
    SCOPED_TRACE(c.stub);
    // The storage is emptied before the driver is made, so that a case starts as a new player and
    // reads nothing written in the case before.
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    app::HeadlessDriver d(options());
    // The stub line stands in front of the road, so the sign-in double already gives its answer
    // while the start-up runs and the panel is filled.
    walk(d, std::string(c.stub) + kSettings);
    EXPECT_EQ(visible(d, "settingPanels.gplayLogin"), c.signInShown);
    EXPECT_EQ(visible(d, "settingPanels.switchAcc"), c.switchShown);
  }
}

TEST_F(MenusDriverTest, TheSupportMailGoesToTheMailApplicationInTheLanguage) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  ask(d, "click settingPanels.feedback");
  EXPECT_EQ(calls(d, "mail", "compose"),
            std::vector<std::string>{"mail.compose support@example.com Regarding Issue/Feedback"});
  // The mail goes through its own service. An empty links log shows that no link was opened for it
  // or beside it.
  EXPECT_TRUE(calls(d, "links").empty());
}

TEST_F(MenusDriverTest, ASocialLinkLeavesOnlyAfterTheConfirmation) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  ask(d, "click settingPanels.fbqmb");
  // The pause gives a link that left without asking the time to appear in the log, so the empty
  // log below means something.
  ask(d, "advance 100");
  EXPECT_TRUE(calls(d, "links").empty());
  EXPECT_TRUE(visible(d, "askpanel"));
  ask(d, "press askpanel.yes");
  ask(d, "advance 100");
  EXPECT_EQ(calls(d, "links", "open"), std::vector<std::string>{"links.open https://social.example.com/maker"});
}

TEST_F(MenusDriverTest, TheServerSwitchShowsAndActsOnlyWithTheDebugControls) {
  {
    app::HeadlessDriver d(options());
    walk(d, kSettings);
    EXPECT_FALSE(visible(d, "settingPanels.server_Select"));
    const std::string before = field(d, "srcUrl");
    rt::Event press(rt::events::click);
    // The switch is hidden here and cannot be clicked, so its handler is called directly. This
    // shows that the handler itself refuses without the debug controls, and not merely that the
    // button is out of reach.
    hub(d).serverSELECT(press);
    EXPECT_EQ(field(d, "srcUrl"), before);
    EXPECT_EQ(field(d, "server"), "local");
  }
  // The second half needs the start value "local" again for its sequence of servers, so the first
  // driver's storage goes before the new one starts.
  std::filesystem::remove_all(storage_);
  std::filesystem::create_directories(storage_);
  app::HeadlessDriver d(options(true));
  // The debug text lies over the settings button: the panel opens as its
  // press would open it.
  walk(d, roads::title);
  rt::Event open(rt::events::press);
  hub(d).onclicksetting(open);
  ASSERT_TRUE(visible(d, "settingPanels.server_Select"));
  ask(d, "click settingPanels.server_Select");
  EXPECT_EQ(field(d, "server"), "main");
  EXPECT_EQ(field(d, "srcUrl"), "https://storage.example.net/duskhollow-test/");
  // The clicks step from "local" to "main" and then to "local_above70". The button stands on frame
  // 1 after this one and changes to its resting frame when the panel is next filled.
  ask(d, "click settingPanels.server_Select");
  EXPECT_EQ(field(d, "server"), "local_above70");
  EXPECT_EQ(frame(d, "settingPanels.server_Select"), 1);
  // Refilled, the switch shows frame 3, where a press does nothing.
  hub(d).settingFFun1();
  EXPECT_EQ(frame(d, "settingPanels.server_Select"), 3);
  ask(d, "click settingPanels.server_Select");
  EXPECT_EQ(field(d, "server"), "local_above70");
}

TEST_F(MenusDriverTest, TheOneTimePopUpShowsOnceAndIsKeptWithTheNextWrite) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  EXPECT_TRUE(visible(d, "settingPanels.instapop"));
  ask(d, "press settingPanels.instapop.cbtn");
  EXPECT_FALSE(visible(d, "settingPanels.instapop"));
  ask(d, "press settingPanels.close_btn");
  // Reopening in the same run must leave the pop-up hidden, so its closing has to be remembered in
  // the game's state and not just in the clip's visibility.
  ask(d, "press setting_mc1");
  EXPECT_FALSE(visible(d, "settingPanels.instapop"));
  EXPECT_EQ(field(d, "instapopshow"), true);
}

TEST_F(MenusDriverTest, BackKeyOnTheTitleTogglesTheExitPanelAndQuitEndsTheRun) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  // A false default means that the game dealt with the key itself, so the platform's own back
  // action does not follow.
  EXPECT_EQ(ask(d, "key back")["default"], false);
  EXPECT_TRUE(visible(d, "exit_panel"));
  EXPECT_EQ(frame(d, "exit_panel.mv2.mc"), 1);
  ask(d, "key back");
  EXPECT_FALSE(visible(d, "exit_panel"));
  // The panel was closed by the second key, so a third is needed to bring the quit button back
  // before it can be clicked.
  ask(d, "key back");
  EXPECT_EQ(ask(d, "click exit_panel.mv2.exit_btn")["closed"], true);
  EXPECT_TRUE(d.quitRequested());
}

TEST_F(MenusDriverTest, QuitFromALevelLogsOneExitBucketAndLeadsToTheLevelSelection) {
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  ask(d, "key back");
  ASSERT_TRUE(visible(d, "exit_panel"));
  EXPECT_EQ(frame(d, "exit_panel.mv2.mc"), 2);  // the HUD shows 0: 100 left
  EXPECT_TRUE(calls(d, "analytics", "Exit Below").empty()) << "opening logs no bucket";
  ask(d, "click exit_panel.mv2.exit_btn");
  // Unlike the quit on the title, which closes the game, this one changes the screen, and the 500
  // ms let the change to the level selection finish.
  ask(d, "advance 500");
  EXPECT_EQ(calls(d, "analytics", "Exit Below").size(), 1u);
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "selectionLevel");
  EXPECT_FALSE(visible(d, "exit_panel"));
}

TEST_F(MenusDriverTest, TheRatePromptSavesTheYesOnlyWhereTheReviewIsAvailable) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "review available" : "no review");
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    app::HeadlessDriver d(options());
    walk(d, std::string(available ? "" : "stub store review no\n") + roads::levelSelection);
    hub(d).ratemepopfun();
    EXPECT_EQ(frame(d, "ratemepanel"), 2);
    // The helper returns a list of faults, each reported as a failure of its own. An empty list
    // adds nothing and the test goes on.
    for (const std::string& fault : test_support::coveredControls(d, "ratemepanel")) ADD_FAILURE() << fault;
    ask(d, "press ratemepanel.yes");
    EXPECT_FALSE(visible(d, "ratemepanel"));
    // Without a review the answer is still logged and the panel still closes, but the field stays
    // false and the store is not asked.
    EXPECT_EQ(field(d, "ratemeshowyes"), available);
    EXPECT_EQ(calls(d, "store", "requestReview").size(), available ? 1u : 0u);
    EXPECT_EQ(calls(d, "analytics", "RATEUS_YES").size(), 1u);
  }
}

TEST_F(MenusDriverTest, NoOnTheRatePromptSavesNothing) {
  app::HeadlessDriver d(options());
  walk(d, roads::levelSelection);
  hub(d).ratemepopfun();
  ask(d, "press ratemepanel.no");
  EXPECT_EQ(field(d, "ratemeshowyes"), false);
  EXPECT_EQ(calls(d, "analytics", "RATEUS_NO").size(), 1u);
  EXPECT_TRUE(calls(d, "store", "requestReview").empty());
}

TEST_F(MenusDriverTest, TheNewGameBarMarksOnlyAKeyOfItsOwnAndHidesTheOpenBar) {
  struct Case {
    const char* key;
    bool marked;
  };
  for (const Case& c : {Case{"NewGame7", true}, Case{"Game50", false}}) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    app::HeadlessDriver d(options());
    walk(d, roads::title);
    shell::GameShell& g = hub(d);
    // The record may hold Game50 before the click. Noting it here lets the later check tell a mark
    // made by the click from one that was already there.
    const bool game50Before = g.sharedobj->getObject("data") && g.sharedobj->getObject("data")->has("Game50");
    // These fields stand in for a loaded announcement. They are set before tab 3 opens, because
    // the bar's visibility is decided when that tab is filled.
    g.newgameswf = true;
    g.newgameavailable = "YES";
    g.newvar = c.key;
    g.newGamelaunchLink = "https://store.example.com/apps/details?id=com.example.game01";
    walk(d, "press setting_mc1\nadvance 500\npress settingPanels.S3\n");
    ASSERT_TRUE(visible(d, "settingPanels.gamebar"));
    ask(d, "press settingPanels.gamebar.N1");
    EXPECT_FALSE(visible(d, "settingPanels.gamebar")) << "the open tab's bar goes";
    EXPECT_TRUE(visible(d, "askpanel"));
    const rt::ObjectRef completion = g.sharedobj->getObject("data");
    // NewGame7 must be marked by the click. For Game50 the expectation is that nothing changed:
    // present if it was present before, absent otherwise.
    EXPECT_EQ(completion && completion->has(c.key), c.marked || (std::string(c.key) == "Game50" && game50Before));
    ask(d, "press askpanel.yes");
    ask(d, "advance 100");
    EXPECT_EQ(calls(d, "links", "open"),
              std::vector<std::string>{
                  "links.open https://store.example.com/apps/details?id=com.example.game01&Dusk_Hollow_News"});
    // Offered again on the next filling of tab 3.
    ask(d, "press settingPanels.S2");
    // The click hid the bar of the open tab without withdrawing the offer, so filling the tab
    // again brings the bar back.
    ask(d, "press settingPanels.S3");
    EXPECT_TRUE(visible(d, "settingPanels.gamebar"));
  }
}

TEST_F(MenusDriverTest, InALevelTheSwitchesActOnTheLevelsSettingsClip) {
  struct Case {
    // The handlers are held as member pointers and called on the shell directly, so one loop
    // covers the four switches without finding their buttons in the level.
    void (menus::MenusPart::*check)();
    const char* levelButton;
    const char* field;
    bool after;
  };
  const Case cases[] = {
      {&menus::MenusPart::bgsoundcheck, "gbtnMute", "bgsoundon", false},
      {&menus::MenusPart::effectsoundcheck, "gbtnMute1", "effctsound", false},
      {&menus::MenusPart::voicesoundcheck, "gbtnMute2", "voicesound", false},
      // The hint panel's box calls this one.
      {&menus::MenusPart::panelsoundcheck, "chk_box", "dontshow_hintvar2", true},
  };
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  // The path leads through the running level to its own settings clip; a part such as "#0" picks a
  // child by its index instead of its name.
  const std::string level = "MC1.#0.gamecontainer.gameMc.S_mc.#0.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    (hub(d).*c.check)();
    EXPECT_EQ(field(d, c.field), c.after);
    EXPECT_EQ(frame(d, level + c.levelButton), 2);
    EXPECT_EQ(frame(d, "settingPanels"), 1) << "the menus' panel stays closed";
    EXPECT_EQ(readRecord()->get(c.field).toBoolean(), c.after);
  }
}

TEST_F(MenusDriverTest, TheExitMessageTellsWhatIsLeftOfTheLevel) {
  struct Case {
    const char* shown;
    int frame;
    const char* left;
  };
  // The message gives 100 minus the number shown: 30 leaves "70" and 99 leaves "1". At 0 and at
  // 100 it is frame 2, which is not checked for a number.
  const Case cases[] = {{"0", 2, nullptr}, {"30", 3, "70"}, {"99", 3, "1"}, {"100", 2, nullptr}};
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  const std::string label = ask(d, "get MC1.#0.gamecontainer.gameMc")["currentLabel"];
  // At these labels the level is not in play, and the message is then expected on frame 2 whatever
  // the text says. The check after the loop fails if that happened, so the table cannot pass
  // without being tried.
  const bool inPlay = label != "inst" && label != "add" && label != "start" && label != "cong" && label != "empty";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    level::LevelContainer* running = level::runningLevel(hub(d));
    ASSERT_NE(running, nullptr);
    auto text = std::dynamic_pointer_cast<rt::TextField>(rt::pathOf(running->mcGamePlayUI, "progressbar.Txt"));
    ASSERT_NE(text, nullptr);
    // The exit message takes its number from this text, so writing it sets the progress without
    // playing the level.
    text->setText(c.shown);
    ask(d, "key back");
    EXPECT_EQ(frame(d, "exit_panel.mv2.mc"), inPlay ? c.frame : 2) << label;
    if (inPlay && c.left) {
      EXPECT_EQ(ask(d, "get exit_panel.mv2.mc.mc.progress_text")["text"], c.left);
    }
    // The back key toggles the panel. Without this second press the next case would close the
    // panel instead of opening it with its new number.
    ask(d, "key back");
  }
  EXPECT_TRUE(inPlay) << "level 1 stands at " << label;
}

TEST_F(MenusDriverTest, TheOverlayResetHidesWhatExistsAndSkipsWhatDoesNot) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  shell::GameShell& g = hub(d);
  // The overlays are shown first, because a reset of overlays that were already hidden would pass
  // without doing anything. The offer also moves to frame 2 so that its rewinding can be seen.
  for (const char* overlay : {"Rew_pop", "mailpop", "loginpopup", "offermc"})
    rt::show(rt::partOf(dynamic_cast<rt::DisplayObject*>(&g), overlay), true);
  rt::stopAt(rt::partOf(dynamic_cast<rt::DisplayObject*>(&g), "offermc"), 2);
  ASSERT_EQ(g.rateuspanel, nullptr);  // never made: skipped
  g.panelfalse();
  for (const char* overlay : {"Rew_pop", "mailpop", "loginpopup", "offermc"}) EXPECT_FALSE(visible(d, overlay)) << overlay;
  EXPECT_EQ(frame(d, "offermc"), 1);
}

TEST_F(MenusDriverTest, SwitchingAccountsSignsOutAndInAgain250msLater) {
  app::HeadlessDriver d(options());
  walk(d, "stub games signedin yes\n" + kSettings);
  ASSERT_TRUE(visible(d, "settingPanels.switchAcc"));
  // The start-up may have signed in already, so later sign-ins are counted from this number.
  const std::size_t signIns = calls(d, "games", "signIn").size();
  ask(d, "click settingPanels.switchAcc");
  ask(d, "advance 100");
  EXPECT_EQ(calls(d, "games", "signOut").size(), 1u);
  EXPECT_TRUE(visible(d, "settingPanels.gplayLogin"));
  EXPECT_FALSE(visible(d, "settingPanels.switchAcc"));
  // The sign-out and the change of buttons are seen at 100 ms, no new sign-in at 200 ms, and
  // exactly one more at 300 ms. The steps thus enclose the delay of 250 ms.
  ask(d, "advance 100");
  EXPECT_EQ(calls(d, "games", "signIn").size(), signIns);
  ask(d, "advance 100");
  EXPECT_EQ(calls(d, "games", "signIn").size(), signIns + 1);
}

TEST_F(MenusDriverTest, SignedOutTheAccountSwitchShowsTheSignInPopUp) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  rt::Event press(rt::events::click);
  // Signed out, the switch button is hidden, so its handler is called directly to show that it
  // offers the sign-in and signs nobody out.
  hub(d).SwitchBetweenAccounts(press);
  EXPECT_TRUE(visible(d, "loginpopup"));
  EXPECT_TRUE(calls(d, "games", "signOut").empty());
}

TEST_F(MenusDriverTest, AOneStarRatingOffersTheMail300msLater) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  shell::GameShell& g = hub(d);
  g.rateuspanell();
  ASSERT_NE(g.rateuspanel, nullptr);
  // The panel is made by the call above and added as the last child, so it is reached by index.
  // The index has to be taken after the call.
  const std::string panel = "#" + std::to_string(g.numChildren() - 1);
  ASSERT_EQ(frame(d, panel), 1);
  ask(d, "press " + panel + ".a1");
  EXPECT_EQ(frame(d, panel + ".starrate"), 2);
  EXPECT_TRUE(readRecord()->get("ULrateusstar").toBoolean());
  ask(d, "press " + panel + ".a5");  // unwired: one rating per opening
  // The two steps of 299 and 1 ms pin the change to exactly 300 ms after the first star. A fifth
  // star that still worked would disturb the frames expected here.
  ask(d, "advance 299");
  EXPECT_EQ(frame(d, panel), 1);
  ask(d, "advance 1");
  EXPECT_EQ(frame(d, panel), 4);
  EXPECT_EQ(field(d, "ULrateusstar11"), 1);
  ask(d, "press " + panel + ".emailbtn");
  EXPECT_TRUE(visible(d, "mailpop"));
}

TEST_F(MenusDriverTest, AfterALanguageChosenFromTheSettingsTheTitleReopensThemAndTheMailSpeaksIt) {
  app::HeadlessDriver d(options());
  walk(d, kSettings + "press settingPanels.LangBtn\nadvance 1000\n");
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "LangBg");
  EXPECT_FALSE(visible(d, "settingPanels")) << "the language panel is not covered";
  walk(d, "click Lmc.#0.l4\nadvance 500\nclick Lmc.#0.Titlecontinue\nadvance 1000\n");
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "Title");
  EXPECT_TRUE(visible(d, "settingPanels"));
  // The panel comes back on tab 1, although it was left through the language button and not closed
  // by the player.
  EXPECT_EQ(frame(d, "settingPanels"), 2);
  ask(d, "click settingPanels.feedback");
  EXPECT_EQ(calls(d, "mail", "compose"),
            std::vector<std::string>{"mail.compose support@example.com in Bezug auf Problem oder Feedback"});
}

TEST_F(MenusDriverTest, ALevelMoviesExitOpensTheExitPanelAndNeverQuits) {
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  hub(d).exitFun();
  EXPECT_TRUE(visible(d, "exit_panel"));
  EXPECT_FALSE(d.application()->lifecycle().closeRequested());
  // The same call closes the open panel. Opening and closing are no quit, so no exit bucket is
  // logged.
  hub(d).exitFun();
  EXPECT_FALSE(visible(d, "exit_panel"));
  EXPECT_TRUE(calls(d, "analytics", "Exit Below").empty());
}

TEST_F(MenusDriverTest, QuitAtTheLevelsEndLogsItsOneBucketItself) {
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  level::LevelContainer* running = level::runningLevel(hub(d));
  ASSERT_NE(running, nullptr);
  // The movie is sent straight to the end label instead of being played there. At that label the
  // exit message is expected on frame 2, and the quit must still log one bucket and no second.
  running->gameMc->gotoAndStop(std::string("cong"));
  ask(d, "key back");
  EXPECT_EQ(frame(d, "exit_panel.mv2.mc"), 2);
  ask(d, "click exit_panel.mv2.exit_btn");
  ask(d, "advance 500");
  EXPECT_EQ(calls(d, "analytics", "Exit Below").size(), 1u);
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "selectionLevel");
}

TEST_F(MenusDriverTest, MusicOffStopsEverySoundAndOnStartsTheMenuMusic) {
  app::HeadlessDriver d(options());
  walk(d, kSettings);
  // The list is held by reference, so the counts below follow what the later presses do to it.
  const auto& records = d.application()->sound().records();
  const auto playing = [&records](const char* name) {
    int n = 0;
    for (const plat::SoundRecord& r : records) n += r.state == plat::SoundState::Playing && (!name || r.name == name);
    return n;
  };
  // Music has to be playing first, or the silence after the switch-off would prove nothing.
  ASSERT_GT(playing("bgSnd"), 0);
  ask(d, "press settingPanels.btnMute");
  EXPECT_EQ(playing(nullptr), 0);
  ask(d, "press settingPanels.btnMute");
  // Exactly one is expected: a second copy started over the first would also count as music being
  // on.
  EXPECT_EQ(playing("bgSnd"), 1);
}

}  // namespace
