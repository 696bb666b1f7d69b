// The title's panels and extras played through the headless driver: the
// achievements panel, the credits roll, sharing, the update badge, the news
// panel with its bars and the privacy pop-up, the VIP packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "menus/menus_part.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/value/value.h"
#include "shell/game_shell.h"
#include "tests/support/headless_run.h"
#include "tests/support/level_completion.h"
#include "tests/support/menus_run.h"
#include "tests/support/screen_check.h"

namespace {

namespace roads = test_support::roads;

const std::string kNews = "Newspanelv.#0";

class TitlePanelsTest : public MenusRunTest {
 protected:
  // An empty storage for the next run of a table of cases.
  void freshStorage() const {
    // remove_all does not mind a missing directory. In the loops below the previous case's driver
    // is local to the loop body and already destroyed when this runs, so the wipe comes between
    // two runs and not during one.
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
  }
  // A record past the language panel with `completed` levels done.
  void writeProgress(int completed) const {
    // LearderValue and the completed flags are written to agree: 3 gives a LearderValue of 3 and
    // the flags Game1 to Game3. Call it before the driver is built, so that the run starts from
    // this record.
    rt::ObjectRef record = rt::makeObject();
    record->set("tcoin", rt::Value(40));
    record->set("LangPanelSaw", rt::Value(true));
    record->set("playertype", rt::Value(true));
    record->set("LearderValue", rt::Value(completed));
    rt::ObjectRef done = rt::makeObject();
    for (int n = 1; n <= completed; ++n) done->set("Game" + std::to_string(n), rt::Value(true));
    record->set("completed", rt::Value(done));
    writeRecord(rt::Value(record));
  }
};

// ---- the achievements panel ----

TEST_F(TitlePanelsTest, TheAchievementRowsShowExactlyTheEarnedFlags) {
  struct Case {
    const char* name;
    std::vector<int> earned;
  };
  // 1 and 15 are the two ends of the range, so a row list shifted by one shows up.
  const std::vector<Case> cases = {{"none", {}}, {"1 and 15", {1, 15}}, {"all", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}};
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags are indexed from 1. They are cleared first because one driver serves all three
    // cases and would otherwise carry the earlier case's flags along.
    for (int n = 1; n <= 15; ++n) hub(d).AchievementSuccess[n] = false;
    for (int n : c.earned) hub(d).AchievementSuccess[n] = true;
    ask(d, "click achievementbtn");
    // Frame 2 is the open panel, and closing puts it back on frame 1. The rows below use the same
    // numbers differently: 2 for earned, 1 for not earned.
    ASSERT_EQ(frame(d, "achievepopuppss"), 2);
    for (int n = 1; n <= 15; ++n) {
      const bool earned = std::find(c.earned.begin(), c.earned.end(), n) != c.earned.end();
      EXPECT_EQ(frame(d, "achievepopuppss.AchieveList.l" + std::to_string(n)), earned ? 2 : 1) << n;
    }
    ask(d, "click achievepopuppss.btnClose");
    EXPECT_FALSE(visible(d, "achievepopuppss"));
  }
}

TEST_F(TitlePanelsTest, TheBadgeStaysWhileThePanelIsOpenAndGoesWhenItCloses) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  hub(d).Achievementexm = true;
  // The flag was set directly on a title already showing, so the frame is entered and some time
  // run before the badge is looked for.
  hub(d).gotoAndStop(std::string("chapterselects"));
  ask(d, "advance 100");
  EXPECT_TRUE(visible(d, "achievementbtn.exm"));
  ask(d, "click achievementbtn");
  // Opening clears the flag at once, yet the badge stays up until the close. The two are separate
  // states and must not be expected to change together.
  EXPECT_FALSE(hub(d).Achievementexm);
  EXPECT_TRUE(visible(d, "achievementbtn.exm"));
  ask(d, "click achievepopuppss.btnClose");
  EXPECT_FALSE(visible(d, "achievementbtn.exm"));
  EXPECT_EQ(frame(d, "achievepopuppss"), 1);
}

TEST_F(TitlePanelsTest, TheListReopensAtItsTopAndAReleaseWithThePanelClosedChangesNothing) {
  app::HeadlessDriver d(options());
  walk(d, roads::title + "click achievementbtn\n");
  const std::string list = "achievepopuppss.AchieveList";
  // A drag of 400 upwards, from y 900 to y 500, with time afterwards for the list to come to rest.
  walk(d, "pointer 900 900 down\npointer 900 700 move\npointer 900 500 move\npointer 900 500 up\nadvance 500\n");
  const double scrolled = ask(d, "get " + list)["y"].get<double>();
  EXPECT_LT(scrolled, 0);
  // The lowest position is 1100 - 15 * 140 = -1000, where the last row meets the lower edge. The
  // small tolerance allows for floating-point rounding.
  EXPECT_GE(scrolled, -1000 - 1e-9);  // 15 rows of 140 in 1100
  walk(d, "click achievepopuppss.btnClose\n");
  // A press on the list left hanging, then a release with the panel closed.
  hub(d)._pmouseOver = true;
  ask(d, "pointer 900 500 up");
  // The mark set by hand is still there, so the release did not act on the list while its panel
  // was closed.
  EXPECT_TRUE(hub(d)._pmouseOver);
  walk(d, "click achievementbtn\n");
  // The list was left at a negative y when the panel closed, so 0 shows that reopening resets it.
  EXPECT_EQ(ask(d, "get " + list)["y"].get<double>(), 0);
}

// ---- the credits, sharing, the level button ----

TEST_F(TitlePanelsTest, TheCreditsRollPlaysFromFrameTwoAndHoldsWhilePressed) {
  app::HeadlessDriver d(options());
  walk(d, roads::title + "press credit_btn\n");
  EXPECT_TRUE(visible(d, "creditpage"));
  EXPECT_EQ(frame(d, "creditpage"), 2);
  ask(d, "advance 500");
  ask(d, "press creditpage.hold11");
  // Read while the press is held, as the value to compare with. Being above 2 proves that the roll
  // had been moving before, without which the standstill below would prove nothing.
  const int held = frame(d, "creditpage");
  EXPECT_GT(held, 2);
  ask(d, "advance 500");
  EXPECT_EQ(frame(d, "creditpage"), held);
  ask(d, "release creditpage.hold11");
  ask(d, "advance 500");
  EXPECT_GT(frame(d, "creditpage"), held);
}

TEST_F(TitlePanelsTest, ShareOffersTheStorePageOnlyWhereTheSheetIsAvailable) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available);
    freshStorage();
    app::HeadlessDriver d(options());
    // The stub line comes ahead of the road to the title, so availability is settled before the
    // share button is pressed.
    walk(d, std::string("stub share available ") + (available ? "yes" : "no") + "\n" + roads::title + "press sharebtn\n");
    const std::vector<std::string> shared = calls(d, "share");
    // Without the sheet no share call may be recorded at all. ASSERT also guards the shared[0]
    // below.
    ASSERT_EQ(shared.size(), available ? 1u : 0u);
    if (available) {
      EXPECT_NE(shared[0].find("Download now"), std::string::npos) << shared[0];
    }
  }
}

TEST_F(TitlePanelsTest, TheLevelButtonLeadsToTheLevelSelection) {
  app::HeadlessDriver d(options());
  walk(d, roads::title + "press levelbtn\nadvance 500\n");
  EXPECT_EQ(ask(d, "get .")["currentLabel"].get<std::string>(), "selectionLevel");
}

TEST_F(TitlePanelsTest, TheStartHandlerStartsOnlyAnOpenLevel) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    freshStorage();
    app::HeadlessDriver d(options());
    walk(d, roads::title);
    shell::GameShell& g = hub(d);
    g.lastEntryNo1 = 12;
    // Level 12 is asked for in both runs, and its presence in this list is the sole difference.
    // With it the handler sets ssst to 12 and goes to the game page; without it the title stays
    // and ssst is 1.
    g.LevelOpenedArr = open ? rt::makeList({rt::Value(1), rt::Value(12)}) : rt::makeList({rt::Value(1)});
    rt::Event press(rt::events::press);
    // The handler is called directly with a made-up press, so the outcome does not depend on
    // whether a button for it is on screen.
    g.onclickstartFun(press);
    EXPECT_EQ(g.currentLabel(), open ? "game page" : "Title");
    EXPECT_EQ(g.ssst, open ? 12 : 1);
  }
}

// ---- the update badge and the news buttons ----

TEST_F(TitlePanelsTest, TheUpdateBadgeNeedsThreeLevelsAndANewerVersion) {
  struct Case {
    int completed;
    const char* current;
    const char* latest;
    bool badge;
  };
  // Each case departs from the first in one respect: one level too few, equal versions, then a
  // three-part version on either side. A three-part version gives no badge, even with 5.1.2
  // against 5.2.
  const std::vector<Case> cases = {{3, "5.1", "5.2", true},  {2, "5.1", "5.2", false}, {3, "5.2", "5.2", false},
                                   {3, "5.1.2", "5.2", false}, {3, "5.1", "5.1.2", false}};
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.completed) + " " + c.current + "/" + c.latest);
    shell::GameShell& g = hub(d);
    g.LearderValue = c.completed;
    g.CurrentVer = c.current;
    g.version1 = c.latest;
    // Works out both the badge and the news button again on the same title. The second case
    // follows one that showed both, so it also proves that they are hidden again.
    g.newssss();
    EXPECT_EQ(visible(d, "exm"), c.badge);
    EXPECT_EQ(visible(d, "newsbtn"), c.completed >= 3);
  }
}

TEST_F(TitlePanelsTest, TheNewsButtonShowsFromThreeCompletedLevels) {
  for (const int completed : {2, 3}) {
    SCOPED_TRACE(completed);
    freshStorage();
    // Here the count comes from the stored record, unlike the test above, which sets LearderValue
    // on the running shell.
    writeProgress(completed);
    app::HeadlessDriver d(options());
    // The record is already past the language panel, so letting time run is enough and no road to
    // the title has to be walked.
    walk(d, "advance 10000\n");
    EXPECT_EQ(visible(d, "newsbtn"), completed >= 3);
  }
}

// ---- the VIP packs ----

TEST_F(TitlePanelsTest, TheVipPacksGrantTheirCoinsKeysAndFlags) {
  struct Case {
    const char* name;
    void (menus::MenusPart::*grant)();
    // Coins and keys are the amounts added, not the totals, since a fresh game may already hold
    // some.
    double coins, keys;
    bool vip, bonus, vip3;
  };
  const std::vector<Case> cases = {{"pack 1", &menus::MenusPart::VipPackSuccess, 600, 0, true, true, false},
                                   {"bonus", &menus::MenusPart::VipPackSuccess1, 50, 0, false, true, false},
                                   {"pack 3", &menus::MenusPart::VipPackSuccess2, 275, 5, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshStorage();
    app::HeadlessDriver d(options());
    walk(d, roads::title);
    shell::GameShell& g = hub(d);
    const double coins = g.NewTotalHintCount, keys = g.NewTotalKeyCount;
    const int keyGrants = g.keypurchase, coinGrants = g.coinpurchase;
    (g.*c.grant)();
    EXPECT_EQ(g.NewTotalHintCount - coins, c.coins);
    EXPECT_EQ(g.NewTotalKeyCount - keys, c.keys);
    EXPECT_EQ(g.vipsuccess, c.vip);
    EXPECT_EQ(g.vipsuccess1, c.bonus);
    EXPECT_EQ(g.vipsuccess2, c.vip3);
    EXPECT_FALSE(g.vippurchase);
    EXPECT_EQ(g.coinpurchase, coinGrants);  // the packs' coins are not counted
    // Counts grants, not keys: pack 3 adds 5 keys but raises keypurchase by 1, and a pack without
    // keys leaves it alone.
    EXPECT_EQ(g.keypurchase - keyGrants, c.keys > 0 ? 1 : 0);
    // Set as keys; the next write carries them.
    ASSERT_TRUE(g.sharedobj3);
    EXPECT_EQ(g.sharedobj3->getBool("vipsuccess1").value_or(false), c.bonus);
    // A key missing from the record reads as false here, so a pack that does not write a flag
    // passes the same as one that writes false.
    EXPECT_EQ(g.sharedobj3->getBool("vipsuccess2").value_or(false), c.vip3);
  }
}

// ---- the news panel ----

TEST_F(TitlePanelsTest, NewsFillsItsFramesAndUpdateBlockByTheBarPositions) {
  struct Case {
    int bar1, bar2;
    int panelFrame;
    bool update;
  };
  // The bars act independently: bar 1 at 7 shows the update block, and bar 2 at 6 puts the panel
  // on frame 2. 6/5 is the last step before both limits, and 7/6 reaches both at once.
  const std::vector<Case> cases = {{1, 1, 1, false}, {6, 5, 1, false}, {7, 1, 1, true}, {1, 6, 2, false}, {7, 6, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bar1) + "/" + std::to_string(c.bar2));
    freshStorage();
    app::HeadlessDriver d(options());
    walk(d, roads::title);
    shell::GameShell& g = hub(d);
    g.fpromonews1 = c.bar1;
    g.fpromonews2 = c.bar2;
    g.NewsFun();
    ask(d, "advance 100");
    EXPECT_TRUE(visible(d, kNews));
    EXPECT_EQ(frame(d, kNews), c.panelFrame);
    EXPECT_EQ(frame(d, kNews + ".gamebar1.m1"), c.bar1);
    EXPECT_EQ(frame(d, kNews + ".gamebar2.m1"), c.bar2);
    EXPECT_EQ(visible(d, kNews + ".newupdate"), c.update);
    // Holds in all five cases, including those where the block itself is hidden.
    EXPECT_DOUBLE_EQ(ask(d, "get " + kNews + ".newupdate.updatemc")["alpha"].get<double>(), 0.3);
    EXPECT_TRUE(visible(d, kNews + ".reach"));
    // The count has to be back at 0 once the call has returned, as it belongs to a fill in
    // progress.
    EXPECT_EQ(g.newsFilling, 0);
  }
}

TEST_F(TitlePanelsTest, ACallOfNewsFillsThePanelAtMostTwice) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  shell::GameShell& g = hub(d);
  // With bar 2 at 6 a fill sends the panel to frame 2, which is where the script below sits. A
  // lower position would leave the panel on frame 1 and never run it.
  g.fpromonews2 = 6;
  g.NewsFun();
  const std::shared_ptr<rt::MovieClip> panel = g.Newspanel;
  ASSERT_TRUE(panel);
  // A frame 2 that calls back in from a fresh frame each time: only the
  // bound on the nesting ends it.
  int fills = 0;
  // The script captures the local counter and panel by reference, so it must not run after the
  // test body has ended.
  panel->addFrameScript(2, [&] {
    ++fills;
    panel->gotoAndStop(1);
    g.NewsFun();
  });
  // The first NewsFun left the panel on frame 2. Going back to 1 makes the next fill enter frame 2
  // anew.
  panel->gotoAndStop(1);
  g.NewsFun();
  // The outer call enters frame 2 (fills = 1), the script's own call enters it again (fills = 2),
  // and the call made from there is turned away.
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(g.newsFilling, 0);
}

TEST_F(TitlePanelsTest, ABarPressOffersItsGameAndMovesTheBarOn) {
  struct Case {
    const char* bar;
    int before;
    std::string link;
    int after;
  };
  // Bar 2's games follow on from bar 1's seven, so its position 1 is game 8 and its position 6 is
  // game 13. A press moves a bar on by one, but at its last position, 7 or 6, it stays.
  const std::vector<Case> cases = {
      {"gamebar1", 1, "id=com.example.game01", 2},
      {"gamebar1", 7, "id=com.example.game07", 7},
      {"gamebar2", 1, "id=com.example.game08", 2},
      {"gamebar2", 6, "id=com.example.game13", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bar) + " at " + std::to_string(c.before));
    freshStorage();
    // Three completed levels, because the news button pressed below does not show with fewer.
    writeProgress(3);
    app::HeadlessDriver d(options());
    walk(d, "advance 10000\n");
    shell::GameShell& g = hub(d);
    (std::string(c.bar) == "gamebar1" ? g.fpromonews1 : g.fpromonews2) = c.before;
    walk(d, "press newsbtn\n");
    g.NewsFun();  // the news button's handler is not built yet
    // The bar press asks first, and the link is expected after the yes. Both presses go through
    // the panel's path, so they need it filled and on screen.
    walk(d, "press " + kNews + "." + c.bar + ".N1\npress askpanel.yes\n");
    const std::vector<std::string> links = calls(d, "links");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find(c.link), std::string::npos) << links[0];
    const std::vector<std::string> events = calls(d, "analytics");
    bool logged = false;
    // substr(3) drops the leading "id=", leaving com.example.game01 for the first case. The event
    // name and the game must stand in the same entry, not merely somewhere in the log.
    for (const std::string& e : events) logged = logged || (e.find("MOREGAME_NEWS") != std::string::npos && e.find(c.link.substr(3)) != std::string::npos);
    EXPECT_TRUE(logged);
    const int now = std::string(c.bar) == "gamebar1" ? g.fpromonews1 : g.fpromonews2;
    EXPECT_EQ(now, c.after);
    // The bar's picture has to follow the new position by itself, since the test does not call
    // NewsFun again after the press.
    EXPECT_EQ(frame(d, kNews + "." + c.bar + ".m1"), c.after);
    EXPECT_TRUE(visible(d, kNews));
  }
}

TEST_F(TitlePanelsTest, TheBackKeyOverTheNewsPanelShowsTheExitPanelAndLeavesItOpen) {
  app::HeadlessDriver d(options());
  walk(d, roads::title);
  hub(d).NewsFun();
  ask(d, "key back");
  EXPECT_TRUE(visible(d, "exit_panel"));
  // The exit panel comes up over the news; the back key does not close the news panel in its
  // place.
  EXPECT_TRUE(visible(d, kNews));
}

// ---- the privacy pop-up ----

TEST_F(TitlePanelsTest, PrivacyPagesTurnOneAtATimeAndReopenAtPageOne) {
  const std::string pop = "privacyv.#0";
  app::HeadlessDriver d(options());
  walk(d, roads::title + "press setting_mc1\nadvance 500\nclick settingPanels.privacy\n");
  // 420.4 is where the pages rest on page one. There the next button shows and the previous one
  // does not.
  EXPECT_DOUBLE_EQ(ask(d, "get " + pop + ".mc")["x"].get<double>(), 420.4);
  EXPECT_TRUE(visible(d, pop + ".nxt"));
  EXPECT_FALSE(visible(d, pop + ".prev"));
  ask(d, "click " + pop + ".nxt");
  // Hidden as soon as the slide starts, not when it ends.
  EXPECT_FALSE(visible(d, pop + ".nxt"));
  // A second press during the slide does nothing.
  rt::Event press(rt::events::click);
  // Calls the handler directly, because the hidden button can no longer be clicked.
  hub(d).NextPage(press);
  ask(d, "advance 250");
  // Partway through the slide neither button shows; the previous one appears once the page has
  // come to rest.
  EXPECT_FALSE(visible(d, pop + ".prev"));
  ask(d, "advance 400");
  // One page is 1210 wide, so page two rests at -789.6. Had the second press counted, the pages
  // would be heading for -1999.6.
  EXPECT_DOUBLE_EQ(ask(d, "get " + pop + ".mc")["x"].get<double>(), 420.4 - 1210);
  EXPECT_TRUE(visible(d, pop + ".prev"));
  EXPECT_FALSE(visible(d, pop + ".nxt"));
  // The contact link opens the support mail.
  ask(d, "click " + pop + ".mc.ct");
  EXPECT_EQ(calls(d, "mail").size(), 1u);
  ask(d, "click " + pop + ".cls");
  EXPECT_FALSE(visible(d, pop));
  walk(d, "click settingPanels.privacy\n");
  // The pop-up was closed on page two, so these three checks show that opening it again starts
  // over instead of resuming.
  EXPECT_DOUBLE_EQ(ask(d, "get " + pop + ".mc")["x"].get<double>(), 420.4);
  EXPECT_TRUE(visible(d, pop + ".nxt"));
  EXPECT_FALSE(visible(d, pop + ".prev"));
}

}  // namespace

namespace {

// The level-complete panel's achievements button opens the panel; closing it
// hides that button's badge.
TEST_F(TitlePanelsTest, ClosingThePanelAtTheLevelsEndHidesTheLevelCompletePanelsBadge) {
  const std::string cong = "MC1.#0.gamecontainer.gameMc.congUI.mcGameCong";
  app::HeadlessDriver d(options());
  walk(d, roads::playScreen);
  test_support::completeRunningLevel(d, hub(d));
  walk(d, "advance 4000\npress reward.claim\nadvance 1000\npress ratemepanel.no\nadvance 500\n");
  // The later paths lead through the level-complete panel, so the test stops here if the presses
  // did not arrive at it.
  ASSERT_EQ(ask(d, "get MC1.#0.gamecontainer.gameMc")["currentLabel"].get<std::string>(), "cong");
  hub(d).Achievementexm = true;
  // Both the flag and the badge are set by hand, so the test does not depend on the level having
  // earned an achievement.
  rt::show(rt::pathOf(hub(d).congPanel(), "achievementbtn.exm"), true);
  walk(d, "press " + cong + ".achievementbtn\n");
  EXPECT_EQ(frame(d, "achievepopuppss"), 2);
  walk(d, "click achievepopuppss.btnClose\n");
  // This badge belongs to the level-complete panel and not to the title's button, so closing the
  // achievements panel has to reach it as well as clear the flag.
  EXPECT_FALSE(visible(d, cong + ".achievementbtn.exm"));
  EXPECT_FALSE(hub(d).Achievementexm);
}

}  // namespace
