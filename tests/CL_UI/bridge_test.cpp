// The CommonCode handlers through a hub with a small running level: the
// settings menu's switches and their clicks, the ways out of the level, the
// paid level skip's answer, the entry points, and what each handler does
// before the first hand-over or with no level loaded.
//
// The switches run with the shell's own flips (bgsoundvarcheck, ...): the
// clicks heard depend on the effects flag the flip leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/service_doubles.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/value/amf3.h"
#include "tests/CL_UI/bridge_harness.h"
#include "tests/support/marked_operation.h"

namespace {

using test_support::markedOperation;

using bridge_test::BridgeHarness;
using bridge_test::BridgeLevel;
using Handler = void (cl_ui::CommonCode::*)(rt::Event&);

// Exercises the CommonCode handlers against a loaded hub and a small level, and checks what they
// leave behind: clip frames, hub flags, the written record, played sounds, log lines and opened
// links. GoogleTest builds a new fixture for each test, and the harness's constructor hands its
// hub to CommonCode before the test body starts. A test that needs a level calls loadLevel()
// first, since the harness starts without one. Handlers run either through a real press on a
// control or directly through call(). Click counts come from the sound records, so loops that
// check them clear the records or build a new harness for each case.
class BridgeTest : public ::testing::Test, public BridgeHarness {
 protected:
  std::shared_ptr<rt::MovieClip> settingsSwitch(BridgeLevel& level, const char* name) {
    return rt::pathAs<rt::MovieClip>(level.settingMc, name);
  }
  // The event is made but never dispatched, so the handler gets no pressed control from it. A
  // switch handler run this way has to find its switch itself, unlike one reached through
  // BridgeHarness::press(), which dispatches on a control.
  void call(Handler handler) {
    rt::Event event(rt::events::press);
    ((*common).*handler)(event);
  }
  // The link calls the service doubles have recorded so far, in order. The tests run loop.runDue()
  // before reading them, so that work still queued on the loop is counted too.
  std::vector<std::string> opened() { return shell::Environment::current().services->doubles()->calls("links"); }
};

// The record as written to "duskhollow.conf".
rt::ObjectRef writtenRecord() {
  plat::ReadResult file = shell::Environment::current().storage->read("duskhollow.conf");
  if (!file.ok()) return nullptr;
  rt::amf3::DecodeResult decoded = rt::amf3::decode(file.bytes);
  return decoded.ok ? decoded.value.object() : nullptr;
}

// Each switch is taken both ways. For the effects, voice and music switches frame 1 goes with a
// true setting; for chk_box it goes with false, so "confirmation off" starts at false on frame 1
// and ends at true on frame 2. Going to frame 2 gives one heard click in each case. Going back
// gives two for voice and confirmation, but one for music and one for effects, whose first click
// falls while effects are still off.
TEST_F(BridgeTest, SwitchesFlipTheirFrameAndTheirSettingWithTheirClicks) {
  struct Case {
    const char* handler;
    Handler run;
    const char* control;
    bool shell::GameShell::*flag;
    const char* key;
    bool before;  // the setting as the switch's frame shows it
    int from, to;
    int clicks;  // heard: a click while effects are off is silent
  };
  using G = shell::GameShell;
  const std::vector<Case> cases = {
      {"effects off", &cl_ui::CommonCode::effectmutefun, "gbtnMute1", &G::effctsound, "effctsound", true, 1, 2, 1},
      // The first click is silent (effects still off), the second is heard.
      {"effects on", &cl_ui::CommonCode::effectmutefun, "gbtnMute1", &G::effctsound, "effctsound", false, 2, 1, 1},
      {"voice off", &cl_ui::CommonCode::voicemutefun, "gbtnMute2", &G::voicesound, "voicesound", true, 1, 2, 1},
      {"voice on", &cl_ui::CommonCode::voicemutefun, "gbtnMute2", &G::voicesound, "voicesound", false, 2, 1, 2},
      {"confirmation off", &cl_ui::CommonCode::paneloffmutefun, "chk_box", &G::dontshow_hintvar2,
       "dontshow_hintvar2", false, 1, 2, 1},
      {"confirmation on", &cl_ui::CommonCode::paneloffmutefun, "chk_box", &G::dontshow_hintvar2,
       "dontshow_hintvar2", true, 2, 1, 2},
      {"music off", &cl_ui::CommonCode::bgmutefun, "gbtnMute", &G::bgsoundon, "bgsoundon", true, 1, 2, 1},
      {"music on", &cl_ui::CommonCode::bgmutefun, "gbtnMute", &G::bgsoundon, "bgsoundon", false, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // A new harness per case gives unflipped settings and an empty sound list. CommonCode is
    // shared, so this constructor points its rootAccess at the new hub and the destructor clears
    // it again; after the loop the fixture's own hub is no longer the one handed over.
    BridgeHarness fresh;
    BridgeLevel* level = fresh.loadLevel();
    ASSERT_NE(level, nullptr);
    (*fresh.hub).*c.flag = c.before;
    auto control = rt::pathAs<rt::MovieClip>(level->settingMc, c.control);
    ASSERT_NE(control, nullptr);
    // Frame and flag are set separately and must agree before the press, because the expectations
    // check both: a frame left at 1 with the setting already off would start the case from a state
    // its row does not describe.
    control->gotoAndStop(c.from);
    // Registered on the switch itself, so the press reaches the handler with this control as its
    // target. The next test covers the other way in, where the event names no switch.
    control->addEventListener(rt::events::press,
                              rt::DisplayObject::Listener::method(fresh.common.get(), c.run));
    BridgeHarness::press(control);
    EXPECT_EQ(control->currentFrame(), c.to);
    EXPECT_EQ(fresh.clicks(), c.clicks);
    EXPECT_EQ((*fresh.hub).*c.flag, !c.before);
    // Three places must agree after the flip: the hub's flag, the record held in memory and,
    // below, the record read back from storage.
    EXPECT_EQ(fresh.hub->sharedobj3->getBool(c.key), !c.before);
    rt::ObjectRef written = writtenRecord();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->getBool(c.key), !c.before);
  }
}

// The switch starts on frame 1, so the two calls take it to 2 and back to 1. The clicks add up
// over both, one for switching off and two for switching on, which makes 3.
TEST_F(BridgeTest, TheSwitchIsTheSettingsMenusChildWhenThePressCameFromElsewhere) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  call(&cl_ui::CommonCode::voicemutefun);
  EXPECT_EQ(settingsSwitch(*level, "gbtnMute2")->currentFrame(), 2);
  call(&cl_ui::CommonCode::voicemutefun);
  EXPECT_EQ(settingsSwitch(*level, "gbtnMute2")->currentFrame(), 1);
  EXPECT_EQ(clicks(), 3);
}

TEST_F(BridgeTest, MusicOffStopsEverySoundAndMusicOnRestartsTheScenesMusic) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  auto mute = settingsSwitch(*level, "gbtnMute");
  hub->Playsound("levelMusic");
  // The channel is kept in a local, so that the later playing() check asks about this very sound,
  // whatever the hub's field refers to by then.
  plat::SoundChannelRef music = hub->mySoundChanel1;
  ASSERT_TRUE(music && music->playing());

  // Off: the flip turns music off, and the scene's music is not restarted.
  ASSERT_TRUE(hub->bgsoundon);
  call(&cl_ui::CommonCode::bgmutefun);
  EXPECT_FALSE(hub->bgsoundon);
  EXPECT_EQ(mute->currentFrame(), 2);
  EXPECT_FALSE(music->playing());
  EXPECT_EQ(sound().playingCount(), 0u);  // the click too
  EXPECT_EQ(level->gamesounds, 0);

  // On: the flip turns music on, and then the level's scene music restarts.
  call(&cl_ui::CommonCode::bgmutefun);
  EXPECT_TRUE(hub->bgsoundon);
  EXPECT_EQ(mute->currentFrame(), 1);
  EXPECT_EQ(level->gamesounds, 1);
}

// LevelVar and MenuVar start true and ResetClicked starts false, so a changed value in the table
// must have been written by the handler. GotoLevels clears LevelVar, GotoHome and ResetGameFun
// clear MenuVar, and ResetGameFun also raises ResetClicked.
TEST_F(BridgeTest, LeavingTheLevelSetsTheFlagsOfEachWayOut) {
  struct Case {
    const char* handler;
    Handler run;
    bool levelVar, menuVar, resetClicked;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"GotoLevels", &cl_ui::CommonCode::GotoLevels, false, true, false, 1},
      {"GotoHome", &cl_ui::CommonCode::GotoHome, true, false, false, 1},
      {"ResetGameFun", &cl_ui::CommonCode::ResetGameFun, true, false, true, 1},
      // GotoTitle sets no flag and plays no click: the flags stay as they were.
      {"GotoTitle", &cl_ui::CommonCode::GotoTitle, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    BridgeHarness fresh;
    ASSERT_NE(fresh.loadLevel(), nullptr);
    fresh.hub->LevelVar = true;
    fresh.hub->MenuVar = true;
    fresh.hub->ResetClicked = false;
    rt::Event event(rt::events::press);
    ((*fresh.common).*c.run)(event);
    EXPECT_EQ(fresh.hub->LevelVar, c.levelVar);
    EXPECT_EQ(fresh.hub->MenuVar, c.menuVar);
    EXPECT_EQ(fresh.hub->ResetClicked, c.resetClicked);
    EXPECT_EQ(fresh.clicks(), c.clicks);
  }
}

TEST_F(BridgeTest, OnlyAPaidOrFreeSkipCompletesTheLevel) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  // The refused answer comes first, while the scene clip still stands on "game" where loadLevel()
  // put it; the accepted one then moves the clip to "cong". No click belongs to either answer.
  common->level_skipfun(false);
  EXPECT_EQ(level->gameMc->currentLabel(), "game");
  common->level_skipfun(true);
  EXPECT_EQ(level->gameMc->currentLabel(), "cong");
  EXPECT_EQ(clicks(), 0);
}

TEST_F(BridgeTest, TheSettingsMenusCloseHidesIt) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  call(&cl_ui::CommonCode::outMenuClose);
  EXPECT_FALSE(level->settingMc->visible());
  EXPECT_EQ(clicks(), 1);
}

TEST_F(BridgeTest, TheVoiceToggleOfALevelFlipsAndIsChecked) {
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  // Level 1's container has no voice toggle: the click only.
  call(&cl_ui::CommonCode::voicemutefun2);
  EXPECT_EQ(level->vcchecks, 0);
  EXPECT_EQ(clicks(), 1);

  // From here voicemc() returns the level's toggle instead of null. Two flips take it from frame 1
  // to 2 and back, and each is followed by one vccheck(), hence the count of 2.
  level->offersVoice = true;
  call(&cl_ui::CommonCode::voicemutefun2);
  EXPECT_EQ(level->voicemc()->currentFrame(), 2);
  call(&cl_ui::CommonCode::voicemutefun2);
  EXPECT_EQ(level->voicemc()->currentFrame(), 1);
  EXPECT_EQ(level->vcchecks, 2);
}

// loadLevel() is deliberately not called. Lambdas wrap the handlers because level_skipfun takes a
// bool where the others take an event. The missing level is noticed before the click in
// outMenuClose and voicemutefun2: both give 0 clicks here, but 1 once a level is loaded.
TEST_F(BridgeTest, EveryLevelHandlerWithNoLevelLoadedDoesNothingAndSaysSo) {
  struct Case {
    const char* handler;
    std::function<void(cl_ui::CommonCode&, rt::Event&)> run;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"outMenuClose", [](cl_ui::CommonCode& c, rt::Event& e) { c.outMenuClose(e); }, 0},
      // The music switch still clicks; its scene music needs the level.
      {"bgmutefun", [](cl_ui::CommonCode& c, rt::Event& e) { c.bgmutefun(e); }, 1},
      {"level_skipfun", [](cl_ui::CommonCode& c, rt::Event&) { c.level_skipfun(true); }, 0},
      {"mbtnclk", [](cl_ui::CommonCode& c, rt::Event& e) { c.mbtnclk(e); }, 0},
      {"hbtnclk", [](cl_ui::CommonCode& c, rt::Event& e) { c.hbtnclk(e); }, 0},
      {"btncloseinst", [](cl_ui::CommonCode& c, rt::Event& e) { c.btncloseinst(e); }, 0},
      {"mselect", [](cl_ui::CommonCode& c, rt::Event& e) { c.mselect(e); }, 0},
      {"hselect", [](cl_ui::CommonCode& c, rt::Event& e) { c.hselect(e); }, 0},
      {"voicemutefun2", [](cl_ui::CommonCode& c, rt::Event& e) { c.voicemutefun2(e); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    sound().clearRecords();
    hub->bgsoundon = false;  // the music switch then turns it on and asks for the level
    rt::log::Capture log;
    rt::Event event(rt::events::press);
    c.run(*common, event);
    EXPECT_TRUE(log.contains(std::string(c.handler) + ": no level is loaded; nothing done")) << log.text();
    EXPECT_EQ(clicks(), c.clicks);
  }
}

TEST_F(BridgeTest, BeforeTheFirstHandOverEveryHandlerDoesNothingAndSaysSo) {
  const std::vector<std::pair<const char*, Handler>> presses = {
      {"GotoLevels", &cl_ui::CommonCode::GotoLevels},
      {"GotoHome", &cl_ui::CommonCode::GotoHome},
      {"ResetGameFun", &cl_ui::CommonCode::ResetGameFun},
      {"outMenuClose", &cl_ui::CommonCode::outMenuClose},
      {"bgmutefun", &cl_ui::CommonCode::bgmutefun},
      {"effectmutefun", &cl_ui::CommonCode::effectmutefun},
      {"voicemutefun", &cl_ui::CommonCode::voicemutefun},
      {"paneloffmutefun", &cl_ui::CommonCode::paneloffmutefun},
      {"Mlevelskipfun", &cl_ui::CommonCode::Mlevelskipfun},
      {"gotoshareGame", &cl_ui::CommonCode::gotoshareGame},
      {"funRateUs", &cl_ui::CommonCode::funRateUs},
      {"supportfun1", &cl_ui::CommonCode::supportfun1},
      {"supportfun5", &cl_ui::CommonCode::supportfun5},
      {"gotostorefun", &cl_ui::CommonCode::gotostorefun},
      {"langbtnfun", &cl_ui::CommonCode::langbtnfun},
      {"pauseGame", &cl_ui::CommonCode::pauseGame},
      {"gotostorefun1", &cl_ui::CommonCode::gotostorefun1},
      {"gotostorefun2", &cl_ui::CommonCode::gotostorefun2},
      {"gotoconvertorcoin", &cl_ui::CommonCode::gotoconvertorcoin},
      {"gotoconvertorkey", &cl_ui::CommonCode::gotoconvertorkey},
      {"gotowalkthrough", &cl_ui::CommonCode::gotowalkthrough},
      {"funpuzzlevideo", &cl_ui::CommonCode::funpuzzlevideo},
      {"mbtnclk", &cl_ui::CommonCode::mbtnclk},
      {"hbtnclk", &cl_ui::CommonCode::hbtnclk},
      {"btncloseinst", &cl_ui::CommonCode::btncloseinst},
      {"mselect", &cl_ui::CommonCode::mselect},
      {"hselect", &cl_ui::CommonCode::hselect},
      {"GotoTitle", &cl_ui::CommonCode::GotoTitle},
      {"gotostorefun3", &cl_ui::CommonCode::gotostorefun3},
      {"Contact", &cl_ui::CommonCode::Contact},
      {"coinpanelFun", &cl_ui::CommonCode::coinpanelFun},
      {"Sharegame", &cl_ui::CommonCode::Sharegame},
      {"funWalkThrough", &cl_ui::CommonCode::funWalkThrough},
      {"levelskipfun", &cl_ui::CommonCode::levelskipfun},
      {"voicemutefun2", &cl_ui::CommonCode::voicemutefun2},
      {"exit_FromGame", &cl_ui::CommonCode::exit_FromGame},
  };
  BridgeLevel* level = loadLevel();
  ASSERT_NE(level, nullptr);
  // The level is loaded before the shell is taken away, so there is a real scene, menu and set of
  // switches that a handler could wrongly change. The checks at the end of the test look at
  // exactly these.
  common->rootAccess.reset();
  for (const auto& [name, run] : presses) {
    SCOPED_TRACE(name);
    // A new capture per handler, so the expected line must come from this call and not from an
    // earlier one.
    rt::log::Capture log;
    call(run);
    EXPECT_TRUE(log.contains(std::string(name) + ": no shell has been handed over yet; nothing done")) << log.text();
  }
  // These three take no event and so do not fit the Handler type of the table above;
  // level_skipfun, with its bool, is called separately for the same reason.
  for (const char* name : {"coin", "sscoin", "coinsupdatereward"}) {
    SCOPED_TRACE(name);
    rt::log::Capture log;
    if (std::string(name) == "coin") common->coin();
    else if (std::string(name) == "sscoin") common->sscoin();
    else common->coinsupdatereward();
    EXPECT_TRUE(log.contains(std::string(name) + ": no shell has been handed over yet; nothing done")) << log.text();
  }
  {
    rt::log::Capture log;
    common->level_skipfun(true);
    EXPECT_TRUE(log.contains("level_skipfun: no shell")) << log.text();
  }
  // The sound records are not cleared between the calls, so this one check covers all the handlers
  // run above.
  EXPECT_TRUE(sound().records().empty());
  EXPECT_EQ(level->gameMc->currentLabel(), "game");
  EXPECT_TRUE(level->settingMc->visible());
  for (const char* name : {"gbtnMute", "gbtnMute1", "gbtnMute2", "chk_box"})
    EXPECT_EQ(settingsSwitch(*level, name)->currentFrame(), 1) << name;
  EXPECT_EQ(level->gamesounds, 0);
}

TEST_F(BridgeTest, SharegamePlaysAndOpensNothing) {
  ASSERT_NE(loadLevel(), nullptr);
  call(&cl_ui::CommonCode::Sharegame);
  // Work the handler might have queued gets its turn here; without it, an empty link list could
  // merely mean that the loop had not run yet.
  loop.runDue();
  EXPECT_TRUE(sound().records().empty());
  EXPECT_TRUE(opened().empty());
}

TEST_F(BridgeTest, AMarkedOperationReachedSaysSoOnce) {
  // An operation still marked as not built: the first call of a run warns, a
  // later one is said at debug level, and nothing else happens.
  rt::log::Capture log;
  markedOperation();
  markedOperation();
  const std::string said = "markedOperation is not built yet";
  EXPECT_EQ(log.count(rt::log::Level::Warn, said), 1) << log.text();
  EXPECT_EQ(log.count(rt::log::Level::Debug, said), 1) << log.text();  // the second call
  EXPECT_EQ(clicks(), 0);
}

// Where 2 is expected, one click is the handler's own and the other comes from the operation it
// forwards to. The loop is not run between cases, so only clicks made during the call itself
// count.
TEST_F(BridgeTest, TheClicksOfTheForwardingHandlers) {
  struct Case {
    const char* handler;
    Handler run;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"Mlevelskipfun", &cl_ui::CommonCode::Mlevelskipfun, 1},
      {"gotoshareGame", &cl_ui::CommonCode::gotoshareGame, 2},  // and shareGameFun's
      {"funRateUs", &cl_ui::CommonCode::funRateUs, 1},
      {"supportfun3", &cl_ui::CommonCode::supportfun3, 2},  // and the link opener's
      {"gotostorefun", &cl_ui::CommonCode::gotostorefun, 2},
      {"langbtnfun", &cl_ui::CommonCode::langbtnfun, 1},
      {"pauseGame", &cl_ui::CommonCode::pauseGame, 1},
      {"gotostorefun1", &cl_ui::CommonCode::gotostorefun1, 2},
      {"gotostorefun2", &cl_ui::CommonCode::gotostorefun2, 2},
      {"gotoconvertorcoin", &cl_ui::CommonCode::gotoconvertorcoin, 2},  // and coinpopup's
      {"gotoconvertorkey", &cl_ui::CommonCode::gotoconvertorkey, 2},    // and keypopup's
      {"gotowalkthrough", &cl_ui::CommonCode::gotowalkthrough, 1},
      {"funpuzzlevideo", &cl_ui::CommonCode::funpuzzlevideo, 1},
      {"Contact", &cl_ui::CommonCode::Contact, 2},  // and the pop-up's
      {"coinpanelFun", &cl_ui::CommonCode::coinpanelFun, 0},
      {"funWalkThrough", &cl_ui::CommonCode::funWalkThrough, 0},
      {"levelskipfun", &cl_ui::CommonCode::levelskipfun, 0},
      {"exit_FromGame", &cl_ui::CommonCode::exit_FromGame, 1},  // the back key's
  };
  // One level serves all the cases, so each handler runs on the state the earlier ones left; only
  // the sound records start afresh.
  ASSERT_NE(loadLevel(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    sound().clearRecords();
    call(c.run);
    EXPECT_EQ(clicks(), c.clicks);
  }
}

TEST_F(BridgeTest, TheRewardSoundsPlayTheirLibrarySoundWhileEffectsAreOn) {
  struct Case {
    const char* handler;
    void (cl_ui::CommonCode::*run)();
    const char* sound;
  };
  const std::vector<Case> cases = {{"coin", &cl_ui::CommonCode::coin, "coin"},
                                   {"sscoin", &cl_ui::CommonCode::sscoin, "silvercoin"},
                                   {"rewardboxopen", &cl_ui::CommonCode::rewardboxopen, "rewardboxopen"},
                                   {"rewardflip", &cl_ui::CommonCode::rewardflip, "rewardflip"},
                                   {"rewardmagical", &cl_ui::CommonCode::rewardmagical, "rewardmagical"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    hub->effctsound = true;
    sound().clearRecords();
    ((*common).*c.run)();
    // Asserted, not just expected, because front() on an empty list is undefined. The records stay
    // uncleared for the second call, so a size still at 1 shows that nothing played with effects
    // off.
    ASSERT_EQ(sound().records().size(), 1u);
    EXPECT_EQ(sound().records().front().name, c.sound);
    hub->effctsound = false;
    ((*common).*c.run)();
    EXPECT_EQ(sound().records().size(), 1u);
  }
}

TEST_F(BridgeTest, TheWalkthroughEntriesOpenTheSettingsPage) {
  for (Handler run : {&cl_ui::CommonCode::funFeedBack, &cl_ui::CommonCode::funMoregame,
                      &cl_ui::CommonCode::funOrugame, &cl_ui::CommonCode::funMoreBtnAction})
    call(run);
  loop.runDue();
  // The address is taken from the loaded settings, so the test follows a change there. Four equal
  // entries mean one opening per handler.
  const std::string open = "links.open " + settings->walkthroughPage();
  EXPECT_EQ(opened(), (std::vector<std::string>{open, open, open, open}));
  EXPECT_TRUE(sound().records().empty());
}

TEST_F(BridgeTest, FunTweenMovesTheClipWithTheSettingsOfObjTween) {
  rt::TweenManager& tweens = *shell::Environment::current().tweens;
  auto clip = std::make_shared<rt::MovieClip>();
  clip->setX(10);
  bool completed = false;
  common->objTween = rt::makeObject();
  common->objTween->set("x", rt::Value(110));
  common->objTween->set("alpha", rt::Value(0.5));
  common->objTween->set("ease", rt::Value("linear"));
  // The function refers to the local variable completed, so it must not run after the test body
  // ends; the two steps of 500 ms finish the one-second tween before that.
  common->objTween->set("onComplete", rt::Value::makeFunction([&completed](const std::vector<rt::Value>&) {
                          completed = true;
                          return rt::Value();
                        }));
  common->funTween(clip, 1.0, rt::Value(7));
  // Ticked once before the clock moves, so the whole first 500 ms lies between two ticks. Half of
  // the linear way from 10 to 110 is then 10 + 100 * 0.5 = 60.
  tweens.tick();
  loop.advance(500);
  tweens.tick();
  EXPECT_NEAR(clip->x(), 60, 1e-6);
  loop.advance(500);
  tweens.tick();
  EXPECT_EQ(clip->x(), 110);
  EXPECT_EQ(clip->alpha(), 0.5);
  EXPECT_TRUE(completed);
}

// Needs objTween to be empty at the start. The test above fills it on the shared CommonCode, and
// the harness's destructor resets it between tests.
TEST_F(BridgeTest, FunTweenWithoutSettingsLeavesTheClip) {
  rt::TweenManager& tweens = *shell::Environment::current().tweens;
  auto clip = std::make_shared<rt::MovieClip>();
  rt::log::Capture log;
  common->funTween(clip, 1.0);
  EXPECT_FALSE(tweens.isTweening(clip.get()));
  EXPECT_TRUE(log.contains("funTween: objTween holds no tween settings")) << log.text();
}

}  // namespace
