// The screens a player meets, walked through the headless driver from a
// first launch: on each, every visible control with a press handler is hit
// by a press at its centre and no text runs outside its box. A new screen
// joins the check with a row of kScreens (its name, the road to it, the layer
// whose controls it checks; tests/support/screen_check.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/display_paths.h"
#include "runtime/core/log.h"
#include "runtime/display/geometry.h"
#include "runtime/value/value.h"
#include "level/game_container.h"
#include "level/level_container.h"
#include "levels/level1/rgamecontainer1.h"
#include "menus/menus_part.h"
#include "platform/storage/storage.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/marked_operation.h"
#include "tests/support/headless_run.h"
#include "tests/support/level1_boards.h"
#include "tests/support/level1_rooms23.h"
#include "tests/support/level_completion.h"
#include "tests/support/promotion_packages.h"
#include "tests/support/screen_check.h"
#include "tests/support/start_record.h"

namespace {

using test_support::markedOperation;

namespace roads = test_support::roads;

// The path of the play screen's HUD, which rows extend with a dot and a control's name: kHud +
// ".Menu" is the menu button. Strings at this level are built in the order they are defined, so it
// must stay above kScreens, which joins it into its roads.
const std::string kHud = "MC1.#0.gamecontainer.gameMc.gamebtn.#0";

// The running shell and level of a run.
shell::GameShell& shellOf(app::HeadlessDriver& d) {
  // The shared pointer made by the cast lives only for this statement, so the reference holds only
  // as long as the application keeps that timeline. Call this again after a restart instead of
  // keeping the result. A main timeline that is not a GameShell would be dereferenced as null.
  return *std::dynamic_pointer_cast<shell::GameShell>(d.application()->mainTimeline()->self());
}
// Needs a running level, since the pointer is dereferenced without a test. The steps that use it
// therefore belong to rows whose road ends on or past the play screen.
level::LevelContainer& levelOf(app::HeadlessDriver& d) { return *level::runningLevel(shellOf(d)); }
// The running level's timeline.
rt::MovieClip& level1Timeline(app::HeadlessDriver& d) { return *dynamic_cast<level::GameContainer&>(levelOf(d)).gameMc; }
// Level 1's first puzzle open, with these gold coins.
void onPuzzle(app::HeadlessDriver& d, double coins) {
  // The puzzle's number lives in the level and the balance in the shell, and both must be in place
  // before a step calls the shell to open a panel. The rows below pass 12 coins for the confirm
  // frames and 4 for those short of coins.
  levelOf(d).videoID1 = 1;
  shellOf(d).NewTotalHintCount = coins;
}

// Level 1's timeline sent to a hidden-object picture, its reward waiting
// or not.
void onPicture(app::HeadlessDriver& d, const char* label, bool rewardWaiting) {
  // The cast to a reference throws std::bad_cast when the running level is not level 1, so a wrong
  // road ends the test here instead of writing to the wrong object.
  auto& l = dynamic_cast<level1::Rgamecontainer1&>(levelOf(d));
  // Set before the jump, because going to the label runs the scene's entry, and the picture has to
  // find the reward's state already there. Only the reward panel's row passes true.
  l.HidPuzvar = rewardWaiting ? 1 : 0;
  l.gameMc->gotoAndStop(std::string(label));
}

// Level 1's close-up K opened in its room, with these counters.
const char* const kClosePanel = "MC1.#0.gamecontainer.gameMc.panell";
// Differs from openRoomCloseUp in how the close-up opens: here a support function opens it
// directly on the level object, there a press command goes through the driver to the room's
// hotspot.
void openBoard(app::HeadlessDriver& d, const char* room, int k,
               std::initializer_list<std::pair<const char*, std::int32_t>> counters) {
  auto& level = dynamic_cast<level1::Rgamecontainer1&>(levelOf(d));
  // The order matters: counters first, then the room, whose entry runs on the jump, then the
  // close-up in that room. For the dial lock this sets puzzle6 and slide1 to 1, goes to "main1"
  // and opens close-up 6.
  for (const auto& [key, value] : counters) level.progress.set(key, rt::Value(value));
  level.gameMc->gotoAndStop(std::string(room));
  test_support::boards::openCloseUp(level, k);
}
// Level 1's timeline sent to one of its scenes (whose entry runs).
void toScene(app::HeadlessDriver& d, const char* label) {
  // Sets no counters, so the scene is entered with whatever progress the road has left. Use
  // openBoard or inRoom where the entry depends on counters.
  dynamic_cast<level::GameContainer&>(levelOf(d)).gameMc->gotoAndStop(std::string(label));
}
// The same text as kLevelClip, but a std::string, because the rows below join it to string
// literals with +, which two plain character pointers do not allow.
const std::string kLevelTimeline = "MC1.#0.gamecontainer.gameMc";

// Level 1 in `room` with the counters, its close-up K opened by a press on
// the room's hotspot.
void openRoomCloseUp(app::HeadlessDriver& d, const char* room, int k,
                     std::initializer_list<std::pair<const char*, std::int32_t>> counters = {}) {
  // Gives the level its state and its room through the object itself, and leaves only the last
  // action, the press, to the driver. The steps must keep this order: flags and counters, the
  // room, the hotspot, the press.
  auto& l = dynamic_cast<level1::Rgamecontainer1&>(levelOf(d));
  // The props of room 3 at rest: the dove has played.
  l.puzzle34 = 1;
  // With the default empty list this loop does nothing, and the room is entered with the progress
  // left by the road and the flag above.
  for (const auto& [key, value] : counters) l.progress.set(key, rt::Value(value));
  l.gameMc->gotoAndStop(std::string(room));
  test_support::roomHotspot(l, k, 1300, 300);
  // The number is appended to "mov", so k = 11 presses MC1.#0.gamecontainer.gameMc.mov11.
  // Searching backwards from position 0 makes rfind a test of the answer's beginning. A failed
  // assertion leaves only this function: the test that called the step goes on to its next
  // statement.
  ASSERT_EQ(d.execute(std::string("press MC1.#0.gamecontainer.gameMc.mov") + std::to_string(k)).rfind("{\"ok\":true", 0), 0u);
}

// Level 1 finished in 500 s, reported as its container reports it.
void completeLevel1(app::HeadlessDriver& d) {
  // Taken as a checked pointer, not through shellOf, so that a wrong timeline is reported as a
  // failure. The local pointer also keeps the shell alive while the completion runs.
  auto g = std::dynamic_pointer_cast<shell::GameShell>(d.application()->mainTimeline()->self());
  ASSERT_TRUE(g);
  test_support::completeRunningLevel(d, *g);
}

// Level 1 in room 1 with these counters and the item in the strip, for a
// window opened by kOpenSlot1.
void windowWith(app::HeadlessDriver& d, std::int32_t item,
                std::initializer_list<std::pair<level::IntKey, std::int32_t>> counters) {
  // Used together with kOpenSlot1: this step puts the item in the first slot, and the road after
  // the step presses that slot. The item's window then opens as it would for a player, on the
  // counters given here.
  auto& c = dynamic_cast<level1::Rgamecontainer1&>(levelOf(d));
  // The counters are set by the key's name before the room is entered and before the window opens,
  // so both find them. The iner5 rows show why they matter: item 13 opens the figure or one of two
  // keypads depending only on ipuzzle5 and ipuzzle7.
  for (const auto& [key, value] : counters) c.progress.set(key.name, rt::Value(value));
  c.gameMc->gotoAndStop(std::string("main1"));
  // Must follow the jump to "main1": entering the room is what gives item 26, so removing it
  // earlier would leave it in slot 1 and push the wanted item to slot 2, as in the row for item 9,
  // which presses i2.
  c.visiblefalse(26);  // the item room 1 gives after the intro, so that `item` takes slot 1
  c.visibletrue(item);
}
// A road for after the step: time for the strip to take up the item, the press on its first slot,
// then time for the window to open. It is only right after windowWith, which empties that slot for
// the item.
const std::string kOpenSlot1 = "advance 500\npress MC1.#0.gamecontainer.gameMc.mcContent.mcContainer.i1\nadvance 700\n";

// Level 1's play screen past its intro (skipped), in room 1.
const std::string kPastIntro = roads::playScreen + "press MC1.#0.gamecontainer.gameMc.skipbtn\nadvance 3500\n";
// Level 1 resumed in a room with these counters (the intro and the task
// list's first showing past), as a saved game enters it.
const char* const kLevelClip = "MC1.#0.gamecontainer.gameMc";
// Returns the step instead of doing it, because the table is built before main runs, when there is
// no driver. The counters come as a vector, unlike in the helpers above: the array behind an
// initializer_list would be gone by the time the step runs.
std::function<void(app::HeadlessDriver&)> inRoom(const char* room,
                                                 std::vector<std::pair<const char*, std::int32_t>> counters) {
  // The vector is copied into the step, but of the room only the pointer is kept, so pass a string
  // literal or other text that lives as long as the table.
  return [room, counters](app::HeadlessDriver& d) {
    auto& level = dynamic_cast<level::GameContainer&>(levelOf(d));
    // These two come before the caller's counters, so a row that names puzzle91 or task1 itself
    // overrides them.
    level.progress.set("puzzle91", rt::Value(std::int32_t{9}));
    level.progress.set("task1", rt::Value(std::int32_t{1}));
    for (const auto& [key, value] : counters) level.progress.set(key, rt::Value(value));
    // Comes last, since the room's entry runs on the jump and lays the room out from the counters
    // set above.
    level.gameMc->gotoAndStop(std::string(room));
  };
}

// A row is the name, the road, the layer to check, a step done in code, and a road walked after
// that step. The later fields may be left out, but the last one is walked only when the row has a
// step. A row starts from an empty storage folder and its own driver, so it can't rely on what
// another row did, and the rows may stand in any order.
const std::vector<test_support::Screen> kScreens = {
    {"language panel", roads::languagePanel},
    {"title", roads::title},
    {"the player-type pop-up", roads::playerType, "playerpopup"},
    {"the daily reward panel", roads::levelSelection + "press home\nadvance 1000\n", "dailyreward"},
    {"chapter strip (back from the level selection)",
     roads::levelSelection + "press home\nadvance 1000\nclick dailyreward.btnclose\nadvance 100\n"},
    {"level selection", roads::levelSelection},
    {"level selection with the locked-level panel",
     roads::levelSelection + "click mMc2.levePanel.TotalLevel.L2\nadvance 500\n", "cantUse_Panel"},
    {"the locked-level panel short of keys",
     roads::levelSelection + "click mMc2.levePanel.TotalLevel.L2\nadvance 500\nclick cantUse_Panel.cbtn\nadvance 500\n",
     "cantUse_Panel"},
    {"the advert-unavailable panel",
     "stub consent status obtained\nstub ads rewarded nofill\n" + roads::levelSelection +
         "click mMc2.levePanel.TotalLevel.L2\nadvance 500\nclick cantUse_Panel.cbtn\nadvance 500\n"
         "click cantUse_Panel.wad\nadvance 500\n",
     "adspanel"},
    {"game page with its error panel",
     roads::levelSelection + "stub load DE_1 fail\nclick mMc2.levePanel.TotalLevel.L1\nadvance 3000\n"},
    {"level 1's play screen", roads::playScreen},
    {"level 1's settings panel", roads::playScreen + "press " + kHud + ".Menu\nadvance 1000\n",
     "MC1.#0.gamecontainer.gameMc.S_mc"},
    {"the level-skip panel short of tickets",
     roads::playScreen + "press " + kHud + ".Menu\nadvance 1000\nclick MC1.#0.gamecontainer.gameMc.S_mc.#0.gskip_btn\nadvance 1000\n",
     "Lskip.#0"},
    {"the pause pop-up", roads::playScreen + "press " + kHud + ".pause_btn\nadvance 500\n", "popupMc1"},
    {"the tap-to-continue overlay", roads::playScreen + "app deactivate\napp activate\nadvance 500\n", "popupMc"},
    {"the walkthrough panel", roads::playScreen + "press " + kHud + ".walk_btn\nadvance 500\n", "Wmc1.#0"},
    {"the video-solution panel's confirm frame", roads::playScreen, "Vmc1.#0",
     [](app::HeadlessDriver& d) {
       // The panel is opened by calling the shell, not by a press, so the puzzle and the balance
       // must be set first: the call works with what it finds at that moment.
       onPuzzle(d, 12);
       shellOf(d).PuzzleVideoFun();
     }},
    {"the video-solution panel's watch-again frame", roads::playScreen, "Vmc1.#0",
     [](app::HeadlessDriver& d) {
       // The balance is 0 here, so it is the list entry that has to lead to the watch-again frame.
       // The entry "1_1" goes with the two numbers set to 1 below it; change them together, and
       // before the call that opens the panel.
       onPuzzle(d, 0);
       shellOf(d).arrpuzzvideoEnabled_Hard = rt::makeList({rt::Value("1_1")});
       shellOf(d).gameIdNum = 1;
       shellOf(d).skippuzzleNum = 1;
       shellOf(d).deductvideoPuzzleCoins();
     }},
    {"the beginner's free offer", roads::playScreen, "offermc",
     [](app::HeadlessDriver& d) {
       // The offer needs both conditions before the call: no coins, and the beginner's flag set on
       // the next line.
       onPuzzle(d, 0);
       shellOf(d).BiginnerPlayer = true;
       shellOf(d).deductHintPuzzleCoins({}, 1, 1, 2);
     }},
    {"the special-hint panel's confirm frame", roads::playScreen, "Hmc2.#0",
     [](app::HeadlessDriver& d) {
       onPuzzle(d, 12);
       shellOf(d).deductnewHintPuzzleCoins({}, 1, 20);
     }},
    {"the special-hint panel short of coins", roads::playScreen, "Hmc2.#0",
     [](app::HeadlessDriver& d) {
       // The same call with the same arguments as in the row above. Only the balance differs, 4
       // instead of 12, and that alone turns the confirm frame into the one short of coins.
       onPuzzle(d, 4);
       shellOf(d).deductnewHintPuzzleCoins({}, 1, 20);
     }},
    {"the video-hint panel short of coins", roads::playScreen, "Hmc2.#0",
     [](app::HeadlessDriver& d) {
       // Shares its layer, Hmc2.#0, and its balance with the row above, but enters by another
       // method of the shell, so both ways to the panel are checked.
       onPuzzle(d, 4);
       shellOf(d).deductnewvideohintCoins({}, 1, 20);
     }},
    {"the special-object panel's confirm frame", roads::playScreen, "Spmc1.#0",
     [](app::HeadlessDriver& d) {
       onPuzzle(d, 12);
       shellOf(d).deductspecialobjectCoins();
     }},
    {"the special-object panel short of coins", roads::playScreen, "Spmc1.#0",
     [](app::HeadlessDriver& d) {
       // Again only the balance tells this row from the one before it: 12 coins give the confirm
       // frame, 4 the one short of coins.
       onPuzzle(d, 4);
       shellOf(d).deductspecialobjectCoins();
     }},
    {"the settings on tab 1", roads::title + "press setting_mc1\nadvance 500\n", "settingPanels"},
    {"the settings on tab 2", roads::title + "press setting_mc1\nadvance 500\npress settingPanels.S2\n",
     "settingPanels"},
    {"the settings on tab 3", roads::title + "press setting_mc1\nadvance 500\npress settingPanels.S3\n",
     "settingPanels"},
    {"the settings' contact pop-up",
     roads::title + "press setting_mc1\nadvance 500\npress settingPanels.Contact_Us\n", "mailpop"},
    {"the exit panel leaving the game", roads::title + "key back\n", "exit_panel"},
    {"the exit panel leaving a level", roads::playScreen + "key back\n", "exit_panel"},
    {"the earn page's coins tab", roads::title + "click earnbtn2\nadvance 500\n", "Emc1.#0.mcEarnCoins"},
    {"the earn page's keys tab", roads::title + "click mcearn4\nadvance 500\n", "Emc1.#0.mcEarnCoins"},
    {"the convertor's coins tab", roads::title + "click mcearn2\nadvance 500\n", "convertpopup"},
    {"the convertor's keys tab (from the locked-level panel)",
     roads::levelSelection + "click mMc2.levePanel.TotalLevel.L2\nadvance 500\nclick cantUse_Panel.cbtn\nadvance 500\n"
                             "click cantUse_Panel.kconvert\nadvance 500\n",
     "convertpopup"},
    {"the mini-game page", roads::title + "click eg\nadvance 500\n", "minigametitle"},
    {"the inventory strip scrolled",
     roads::playScreen + "press MC1.#0.gamecontainer.gameMc._mcScrollbar.mcDownRight\nadvance 1000\n"},
    {"the level-complete panel", roads::playScreen, "MC1.#0.gamecontainer.gameMc.congUI.mcGameCong", completeLevel1,
     "advance 4000\npress reward.claim\nadvance 1000\npress ratemepanel.no\nadvance 500\n"},
    {"the rate prompt at a level's end", roads::playScreen, "ratemepanel", completeLevel1,
     "advance 4000\npress reward.claim\nadvance 1000\n"},
    {"the first-clear reward box", roads::playScreen, "reward", completeLevel1, "advance 3000\n"},
    {"the hint card", roads::playScreen, "MC1.#0.gamecontainer.gameMc.mcHintContainer",
     [](app::HeadlessDriver& d) {
       // showHint takes no arguments: it reads the two numbers from the level, so they must be set
       // before the call.
       auto& level = dynamic_cast<level::GameContainer&>(levelOf(d));
       level.ComeId = 4;
       level.hintId = 14;
       level.showHint();
     }},
    {"the news panel", roads::title, "Newspanelv.#0", [](app::HeadlessDriver& d) { shellOf(d).NewsFun(); }},
    // The promotions, with a stored new-game movie and an announcement, and
    // a remote configuration that names a newer version.
    {"the new-game promotion over the title", roads::title, "NG",
     [](app::HeadlessDriver& d) {
       // The stored movie, the session number and the two flags are all in place before the
       // announcement is handed over in the last line, which sets the promotion going. The road
       // after the step then gives the panel time to appear. If the movie can't be written, the
       // assertion leaves the step before any of the flags are set.
       shell::GameShell& g = shellOf(d);
       ASSERT_TRUE(shell::Environment::current().storage->write(menus::MenusPart::newGameMovieName(),
                                                                 test_support::newGamePackage()));
       g.SessionNumber = 3;
       g.PromotionDownloaded = 1;
       g.FullPromotion = 1;
       g.announcementRead(menus::MenusPart::NewGameCheck::Later, test_support::announcement());
     },
     "advance 1000\n"},
    {"the update notice", roads::title, "updatenotice",
     [](app::HeadlessDriver& d) {
       shell::GameShell& g = shellOf(d);
       // The row sets the running version itself, so that it does not depend on the one the
       // program is built with: 5.1 here against 5.2 in the configuration makes the notice due. It
       // must be set before processXML, which does the comparing.
       g.CurrentVer = "5.1";
       g.processXML("<c><Cinderfallowsv7 id=\"5.2\"/><UpdatePanel id=\"YES\"/></c>");
     }},
    {"the privacy pop-up's page 1",
     roads::title + "press setting_mc1\nadvance 500\nclick settingPanels.privacy\nadvance 100\n", "privacyv.#0"},
    {"the privacy pop-up's page 2",
     roads::title + "press setting_mc1\nadvance 500\nclick settingPanels.privacy\nclick privacyv.#0.nxt\nadvance 600\n",
     "privacyv.#0"},
    {"the credits roll", roads::title + "press credit_btn\nadvance 1000\n", "creditpage"},
    {"the achievements panel", roads::title + "click achievementbtn\nadvance 100\n", "achievepopuppss"},
    {"the daily wheel", roads::title + "click spwheel\nadvance 500\n", "spinmc.#0"},
    {"the daily wheel with no spin left", roads::title + "click spwheel\nadvance 500\nclick spinmc.#0.spinner\nadvance 12000\n",
     "spinmc.#0"},
    {"the free wheel", roads::title, "spinmcfree.#0",
     [](app::HeadlessDriver& d) {
       // Grants one free spin, then has the shell refresh what it shows, so that the road after
       // the step finds spinpackfree to click.
       shellOf(d).spincountfree = 1;
       shellOf(d).spinvisiblefree();
     },
     "advance 100\nclick spinpackfree\nadvance 500\n"},
    {"the free wheel's empty face", roads::title, "spinmcfree.#0",
     [](app::HeadlessDriver& d) {
       // Begins like the row above, but its road goes on to click the spinner, which uses up the
       // one spin granted here. The long advance lets the wheel finish, so that the empty face is
       // what gets checked.
       shellOf(d).spincountfree = 1;
       shellOf(d).spinvisiblefree();
     },
     "advance 100\nclick spinpackfree\nadvance 500\nclick spinmcfree.#0.spinner\nadvance 8000\n"},
    {"the booster box on the title", roads::title, "timebox",
     [](app::HeadlessDriver& d) { shellOf(d).wup1hrsuccess(); }, "advance 1600\n"},
    {"the booster box in level 1's HUD", roads::playScreen, "MC1.#0.gamecontainer.gameMc.gamebtn.#0.timebox",
     [](app::HeadlessDriver& d) { shellOf(d).up1hrsuccess(); }, "advance 1600\n"},
    {"level 1's attic picture (zoom3)", kPastIntro, ".",
     [](app::HeadlessDriver& d) { onPicture(d, "zoom3", false); }},
    {"level 1's cellar picture (zoom5)", kPastIntro, ".",
     [](app::HeadlessDriver& d) { onPicture(d, "zoom5", false); }},
    {"the attic picture's reward panel", kPastIntro, "MC1.#0.gamecontainer.gameMc.zm3.hidenpanel",
     [](app::HeadlessDriver& d) { onPicture(d, "zoom3", true); }},
    {"level 1's dial lock (close-up 6)", roads::playScreen, kClosePanel,
     [](app::HeadlessDriver& d) { openBoard(d, "main1", 6, {{"puzzle6", 1}, {"slide1", 1}}); }, "advance 1000\n"},
    {"level 1's tile board (close-up 15)", roads::playScreen, kClosePanel,
     [](app::HeadlessDriver& d) { openBoard(d, "main2", 15, {{"puzzle14", 1}, {"slide2", 1}}); }, "advance 1000\n"},
    {"level 1's lamp board (close-up 24)", roads::playScreen, kClosePanel,
     [](app::HeadlessDriver& d) { openBoard(d, "main3", 24, {{"ipuzzle6", 1}, {"slide3", 1}}); }, "advance 1000\n"},
    {"iner3's pumps", kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { windowWith(d, 23, {{level1::key::ipuzzle3, 1}, {level1::key::ipuzzle5, 5}}); },
     kOpenSlot1},
    {"iner4's trial", kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { windowWith(d, 24, {{level1::key::HidPuzvar1, 1}}); }, kOpenSlot1},
    {"the trial's instruction over iner4", kPastIntro, "MC1.#0.gamecontainer.gameMc.failpanel",
     [](app::HeadlessDriver& d) { windowWith(d, 24, {{level1::key::HidPuzvar1, 1}}); },
     kOpenSlot1 + "press " + kHud + ".bag\nadvance 1600\n"},
    {"the hidden-box tray over iner4", kPastIntro, "MC1.#0.gamecontainer.gameMc.hiddenbox",
     [](app::HeadlessDriver& d) { windowWith(d, 24, {{level1::key::HidPuzvar1, 1}}); },
     kOpenSlot1 + "press " + kHud + ".bag\nadvance 1600\nclick MC1.#0.gamecontainer.gameMc.failpanel.spclosebtn\n"
                  "advance 100\n"},
    {"iner5's figure", kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { windowWith(d, 13, {{level1::key::ipuzzle7, 1}}); }, kOpenSlot1},
    {"iner5's six-digit keypad", kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { windowWith(d, 13, {{level1::key::ipuzzle5, 2}, {level1::key::ipuzzle7, 2}}); },
     kOpenSlot1},
    {"iner5's four-digit keypad", kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { windowWith(d, 13, {{level1::key::ipuzzle5, 4}}); }, kOpenSlot1},
    {"level 1's quiz", kPastIntro, ".", [](app::HeadlessDriver& d) { toScene(d, "zoom6"); }},
    {"level 1's quiz with a question open", kPastIntro, ".",
     [](app::HeadlessDriver& d) { toScene(d, "zoom6"); },
     "advance 100\nclick " + kLevelTimeline + ".puzz46.q1\nadvance 100\n"},
    {"level 1's quiz with its free hint", kPastIntro, "MC1.#0.gamecontainer.gameMc.mcHintContainer",
     [](app::HeadlessDriver& d) { toScene(d, "zoom6"); },
     "advance 100\nclick " + kLevelTimeline + ".puzz46.fhint\nadvance 100\n"},
    {"level 1's knight relay", kPastIntro, ".", [](app::HeadlessDriver& d) { toScene(d, "zoom51"); },
     "advance 100\nclick " + kLevelTimeline + ".puzz15.f10\nadvance 100\n"},
    {"level 1's intro on its first story page", roads::playScreen + "advance 2000\n"},
    {"level 1's ending on its first story page", roads::playScreen, ".",
     [](app::HeadlessDriver& d) { level1Timeline(d).gotoAndStop(std::string("zoom2")); }, "advance 3000\n"},
    {"level 1's reward coin screen", roads::playScreen, ".",
     [](app::HeadlessDriver& d) { level1Timeline(d).gotoAndStop(std::string("zoom7")); }},
    {"level 1's item window of item 9, open (slot 2: item 26 is given in room 1)",
     kPastIntro, "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { dynamic_cast<level::GameContainer&>(levelOf(d)).visibletrue(9); },
     "press MC1.#0.gamecontainer.gameMc.mcContent.mcContainer.i2\nadvance 1500\n"},
    {"a close-up of room 2 open (panel 11, its pieces and item)", roads::playScreen,
     "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { openRoomCloseUp(d, "main2", 11, {{"puzzle11", 1}, {"tasvar2", 1}}); }, "advance 1000\n"},
    {"a close-up of room 3 open (panel 22, its item, piece and silver keys)", roads::playScreen,
     "MC1.#0.gamecontainer.gameMc.panell",
     [](app::HeadlessDriver& d) { openRoomCloseUp(d, "main3", 22, {{"puzzle22", 1}}); }, "advance 1000\n"},
    {"level 1's room 1", roads::playScreen, kLevelClip, inRoom("main1", {{"tasvar1", 1}, {"tasvar2", 1}, {"puzzle52b", 1}})},
    {"level 1's room 2", roads::playScreen, kLevelClip, inRoom("main2", {{"tasvar1", 2}, {"tasvar2", 1}})},
    {"level 1's room 3", roads::playScreen, kLevelClip,
     inRoom("main3", {{"tasvar1", 2}, {"ipuzzle1c", 1}, {"puzzle52a", 1}, {"puzzle52", 1}})},
    {"level 1's close-up 5 (room 1)", roads::playScreen, "MC1.#0.gamecontainer.gameMc.panell", inRoom("main1", {}),
     "advance 100\nclick MC1.#0.gamecontainer.gameMc.mov5\nadvance 1000\n"},
};

// Adds nothing to the shared fixture: it only gives these tests a suite name of their own.
class ScreensTest : public HeadlessRunTest {};

// Takes the rows of kScreens one by one: empty storage, new driver, road, optional step, then the
// two checks on the row's layer. A road that fails ends the whole test, because nothing after it
// could be trusted, while faults found on a screen are only recorded, so one run lists the faults
// of all the screens it reaches.
TEST_F(ScreensTest, EveryControlIsHitAtItsCentreAndNoTextLeavesItsBox) {
  for (const test_support::Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    // Makes the row a first launch. The driver of the row before was destroyed at the end of its
    // pass through the loop, so nothing it writes on closing can land in the new folder.
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    app::HeadlessDriver d(options());
    ASSERT_NE(d.application(), nullptr);
    // walk answers an empty string when the whole road went well, and otherwise text that says
    // what failed, which the assertion then prints.
    const std::string failed = test_support::walk(d, screen.road);
    ASSERT_EQ(failed, "") << "the road to the screen";
    // Rows without a step hold an empty function, and calling one would throw
    // std::bad_function_call.
    if (screen.step) {
      screen.step(d);
      // Several rows have a step but no road after it, such as the update notice. Their empty road
      // walks nothing and passes.
      ASSERT_EQ(test_support::walk(d, screen.afterStep), "") << "the road after the step";
    }
    for (const std::string& fault : test_support::coveredControls(d, screen.layer)) ADD_FAILURE() << fault;
    for (const std::string& fault : test_support::overflowingTexts(d, screen.layer)) ADD_FAILURE() << fault;
  }
}

// Parts of a screen that a player saw lying over each other lie apart: each
// pair's boxes on the stage do not meet.
TEST_F(ScreensTest, NeighboursLieApart) {
  // Measures pairs of objects on the stage. Pairs with the same road share one run, so the list is
  // kept grouped by road and the game is started three times, for the title, the level selection
  // and the play screen.
  const std::string level = "MC1.#0.gamecontainer.gameMc";
  struct Apart {
    std::string road;
    std::string one, other;
  };
  std::vector<Apart> pairs = {
      {roads::title, "rwdbtn", "Chapterswipe"},
      {roads::levelSelection, "vTxt", "rwdbtn"},
      {roads::playScreen, level + ".LanguageMC", kHud + ".progressbar"},
      {roads::playScreen, kHud + ".Ltxt2", "vTxt"},
      {roads::playScreen, level + ".Invbox", kHud + ".timeText"},
  };
  // The right-hand column: the item box, the drop zones, the strip and its
  // scroll bar, each apart from every other.
  const std::vector<std::string> column = {level + ".Invbox",     kHud + ".hit1",       kHud + ".hit2",
                                           kHud + ".hit3",        kHud + ".hit4",       level + ".mcContent.#0",
                                           level + "._mcScrollbar"};
  // Starting j after i gives each pair once and pairs nothing with itself: the 7 parts make 7 * 6
  // / 2 = 21 pairs, which join the 5 above for 26 in all.
  for (std::size_t i = 0; i < column.size(); ++i)
    for (std::size_t j = i + 1; j < column.size(); ++j) pairs.push_back({roads::playScreen, column[i], column[j]});
  // The road the current driver stands at the end of. It starts empty, so the first pair always
  // starts a run.
  std::string walked;
  std::unique_ptr<app::HeadlessDriver> d;
  for (const Apart& pair : pairs) {
    SCOPED_TRACE(pair.one + " and " + pair.other);
    if (pair.road != walked) {
      // The old driver must go before its storage folder is removed, or it could still write into
      // the folder meant for the next run.
      d.reset();
      std::filesystem::remove_all(storage_);
      std::filesystem::create_directories(storage_);
      d = std::make_unique<app::HeadlessDriver>(options());
      ASSERT_EQ(test_support::walk(*d, pair.road), "");
      walked = pair.road;
    }
    // Captures the driver's pointer by reference, so it looks in the run of the current pair. The
    // box is measured against the stage, which puts objects with different parents into the same
    // coordinates. ASSERT can't be used in a lambda that returns a value, so a failed lookup is
    // recorded and an empty box is returned.
    auto bounds = [&](const std::string& path) {
      app::PathLookup found = app::findByPath(path, d->application()->stage(), d->application()->mainTimeline());
      EXPECT_TRUE(found.object) << found.error;
      return found.object ? found.object->getBounds(&d->application()->stage()) : rt::Rect{};
    };
    const rt::Rect p = bounds(pair.one), q = bounds(pair.other);
    // An empty box would pass the test below almost anywhere without proving anything, so an
    // object with no size, or one that was not found, stops the test here.
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(q.empty());
    // Boxes lie apart when one ends before the other begins on at least one axis. Touching edges
    // count as apart: a box from 0 to 100 and one that starts at 100 pass, since 100 <= 100, while
    // one that starts at 99 at the same height fails.
    const bool apart = p.right() <= q.left() || q.right() <= p.left() || p.bottom() <= q.top() || q.bottom() <= p.top();
    EXPECT_TRUE(apart) << p.x << "," << p.y << " " << p.width << "x" << p.height << " and " << q.x << "," << q.y
                       << " " << q.width << "x" << q.height;
  }
}

// Each counter of the title and the play screen shows the balance that fills
// it, from a record of balances that differ from each other and from the
// start values.
TEST_F(ScreensTest, CountersShowTheirBalances) {
  rt::ObjectRef record = rt::makeObject();
  record->set("tcoin", rt::Value(40));
  // Called before the balances are set, so that where both write the same key the values below
  // win.
  test_support::settledPlayer(record);
  record->set("playertype", rt::Value(true));
  record->set("NewTotalHintCount", rt::Value(123));
  record->set("TotalHintCount", rt::Value(7));  // a stale mirror: the refresh copies the gold coins
  record->set("NewTotalKeyCount", rt::Value(4));
  record->set("TotalsilvercoinCount", rt::Value(17));
  record->set("TotalsilverkeyCount", rt::Value(12));
  record->set("NewTotalSkipCount", rt::Value(6));
  record->set("TotalGemCount", rt::Value(9));
  record->set("silvercoin", rt::Value(3));
  // Must be written before the driver is made, since the record is read when the game starts.
  writeRecord(rt::Value(record));

  struct Counter {
    const char* field;
    std::string text;  // the text field that shows it
  };
  // Holds only counters that exist on the title. The play screen has its own list, because the
  // same balance is shown there by other text fields.
  const std::vector<Counter> title = {
      {"NewTotalHintCount", "coins_mc.txtCoins"},
      {"NewTotalKeyCount", "coins_mc3.txtCoins"},
      {"TotalsilvercoinCount", "starTextslc"},
      {"TotalsilverkeyCount", "keyvaluet.starTextslk"},
  };
  // Gold coins appear under two names, the balance and its mirror, and gems in two places, so a
  // field left out of a refresh shows up even when its twin is right.
  const std::vector<Counter> play = {
      {"NewTotalHintCount", kHud + ".hcount.tCoin_txt"},
      {"TotalHintCount", kHud + ".store.tCoin_txt"},
      {"TotalGemCount", kHud + ".store1.tCoin_txt"},
      {"TotalGemCount", kHud + ".vcount.tCoin_txt"},
      {"NewTotalSkipCount", kHud + ".scount.tCoin_txt"},
      {"TotalsilvercoinCount", kHud + ".slivercount.silverc_txt"},
      {"TotalsilverkeyCount", kHud + ".sliverkcount.silverk_txt"},
  };
  app::HeadlessDriver d(options());
  // A returning player starts on the title.
  ask(d, "advance 10000");
  // Makes sure that the start went straight to the title: on the language screen the lookups below
  // would fail for a reason that has nothing to do with the counters.
  ASSERT_EQ(ask(d, "get .")["currentLabel"], "Title");
  auto check = [&](const std::vector<Counter>& counters) {
    for (const Counter& c : counters) {
      SCOPED_TRACE(c.text);
      const json shown = ask(d, "get " + c.text);
      EXPECT_TRUE(shown["visible"]);
      // Compares the text with the shell's field as it is now, not with the number in the record,
      // and turns the field into text with the runtime's own conversion, so that 123.0 is expected
      // as "123". That screen and field agree would not show a wrong balance in both, so the
      // mirror is checked against a fixed number further down.
      EXPECT_EQ(shown["text"], rt::numberToString(field(d, c.field).get<double>())) << c.field;
    }
  };
  check(title);
  ASSERT_EQ(test_support::walk(d,
                               "press game_select1.game_select.game1.levelse1\n"
                               "release game_select1.game_select.game1.levelse1\n"
                               "advance 1000\n"
                               "click mMc2.levePanel.TotalLevel.L1\n"
                               "advance 3000\n"),
            "");
  // The record gave this field 7. It reads 123 only if the refresh has copied the gold coins,
  // which the comparison in check could not tell from a stale 7 shown on the screen.
  EXPECT_EQ(field(d, "TotalHintCount"), 123);
  check(play);
  // The legacy silver counter is written by the shell's counter refresh
  // only: until one runs in the level it shows nothing, not a number.
  const std::string legacy = kHud + ".Scount.SCoin_txt";
  EXPECT_EQ(ask(d, "get " + legacy)["text"], "");
  // Asked for as a plain pointer and tested, because updateCoins is called on it directly. The
  // refresh then writes the 3 that the record holds under silvercoin.
  auto* hub = dynamic_cast<shell::GameShell*>(d.application()->mainTimeline());
  ASSERT_NE(hub, nullptr);
  hub->updateCoins();
  EXPECT_EQ(ask(d, "get " + legacy)["text"], "3");
  // Repeated to show that the refresh filled in the legacy field and left the other counters in
  // step with their balances.
  check(play);
}

// The settings panel's switches are pressed as a player presses them: each
// click answers ok although the switch replaces the caption pressed, and the
// script's exit status is 0.
TEST_F(ScreensTest, TheSettingsSwitchesAnswerOkAndTheScriptSucceeds) {
  app::HeadlessDriver d(options());
  ASSERT_EQ(test_support::walk(d, roads::playScreen + "press " + kHud + ".Menu\nadvance 1000\n"), "");
  // Read before any press, since the last check compares with the opposite of this starting value.
  const bool effects = field(d, "effctsound");
  const std::string panel = "MC1.#0.gamecontainer.gameMc.S_mc.#0";
  std::string script;
  // gbtnMute1 stands twice in this list and once more in the command added below, three presses in
  // all. The odd number is what the last check needs: from on, the switch goes off, on, off.
  for (const char* control : {"gbtnMute", "gbtnMute1", "gbtnMute2", "qualitySettingMcf", "chk_box", "gbtnMute1"})
    script += "click " + panel + "." + control + "\nadvance 100\n";
  std::istringstream in(script + "click " + panel + ".gbtnMute1\n");
  std::ostringstream out;
  // Goes through run, which reads commands from a stream and returns the exit status, where the
  // other tests send single commands with ask or walk.
  EXPECT_EQ(d.run(in, out), 0) << out.str();
  std::istringstream answers(out.str());
  // Only the beginning of a line is compared, so the rest of an answer may change freely. With no
  // output at all this loop would pass, but the check of the switch after it would not.
  for (std::string line; std::getline(answers, line);) EXPECT_EQ(line.rfind("{\"ok\":true", 0), 0u) << line;
  EXPECT_EQ(field(d, "effctsound"), !effects);  // three presses of the effects switch
}

// The level's button cue "Marrowsnd" (the menu, the inventory arrows) is a
// sound of the UI library: the HUD's menu plays it, and no lookup fails.
TEST_F(ScreensTest, TheMenuPlaysTheLibrarysArrowCue) {
  // Made before the driver, so that it also catches what is logged while the game starts and
  // loads, and is destroyed after it.
  rt::log::Capture log;
  app::HeadlessDriver d(options());
  ASSERT_EQ(test_support::walk(d, roads::playScreen), "");
  // The effects must be on from the start, so that a cue that does not play can't be put down to a
  // muted game.
  ASSERT_TRUE(field(d, "effctsound"));
  // Remembers how many sounds were played on the way here. The search below begins at this index,
  // so a cue played by the road itself can't pass for the one the menu should play.
  const std::size_t before = d.application()->sound().records().size();
  ask(d, "press " + kHud + ".Menu");
  bool played = false;
  const auto& records = d.application()->sound().records();
  for (std::size_t i = before; i < records.size(); ++i) played = played || records[i].name == "Marrowsnd";
  EXPECT_TRUE(played);
  // The name is searched for with its quotes, as a message about a lookup would give it, so other
  // mentions of the cue do not fail the test.
  EXPECT_FALSE(log.contains("'Marrowsnd'")) << log.text();
}

// A marked operation says so at warning level once in each run, and at debug
// level on every later call of the run.
TEST_F(ScreensTest, AMarkedOperationWarnsOncePerRun) {
  // An operation still marked as not built, reached twice in a run and again
  // after the driver's restart.
  rt::log::Capture log;
  // Counted as a part of the logged messages, so it must match the wording of the warning and the
  // name of the marked function.
  const std::string said = "markedOperation is not built yet";
  app::HeadlessDriver d(options());
  ASSERT_EQ(test_support::walk(d, roads::levelSelection + "press home\nadvance 1000\n"), "");
  // The first call should give the warning and the second the debug message, which is why both
  // counts below are 1.
  markedOperation();
  markedOperation();
  EXPECT_EQ(log.count(rt::log::Level::Warn, said), 1) << log.text();
  EXPECT_EQ(log.count(rt::log::Level::Debug, said), 1) << log.text();
  // Restarts within the same driver and the same log capture, so the counts go on from the first
  // run: the call after it brings the warnings to 2 and leaves the debug messages at 1. A mark
  // that outlived the restart would give 1 and 2 instead.
  ASSERT_EQ(test_support::walk(d, "restart\nadvance 10000\n"), "");
  markedOperation();
  EXPECT_EQ(log.count(rt::log::Level::Warn, said), 2) << log.text();
  EXPECT_EQ(log.count(rt::log::Level::Debug, said), 1) << log.text();
}

}  // namespace
