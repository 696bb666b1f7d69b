// The play timer, scene navigation, progress and the level's sounds, on level
// 1's packaged movie handed over in a headless run, with a small stand-in HUD
// (a time text and a 100-frame progress bar) as the container's HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/sound/sound_system.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

// Drives level 1's container through its play timer, navigation, progress and sound methods, and
// checks what each leaves on the HUD, in the shared object or in the sound records. Each test
// calls handOver() first, because it fills the level and HUD fields that the other helpers and the
// assertions read. A test then sets container fields directly or moves gameMc to a labelled frame,
// and either calls the method under test or lets the driver's clock run. The scene has to be set
// before the sound methods are called, since the music depends on the current label.
class PlayTimerTest : public test_support::LevelRunTest {
 protected:
  // With a null state the level begins as new; a state object carries values such as timeCount
  // over from an earlier game. The returned reference belongs to level_, so a second call would
  // replace the container behind it.
  level1::Rgamecontainer1& handOver(rt::ObjectRef state = nullptr) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt, state);
    EXPECT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
    level1::Rgamecontainer1& c = *level_.container;
    // The HUD's two parts the timer and the progress use.
    auto hud = std::make_shared<rt::MovieClip>();
    time_ = std::make_shared<rt::TextField>();
    time_->setName("timeText");
    hud->addChild(time_);
    auto bar = std::make_shared<rt::MovieClip>();
    auto def = std::make_shared<rt::content::ClipDef>();
    // A hundred frames let the bar's frame number equal the progress count, so a count of 74
    // stands on frame 74.
    def->totalFrames = 100;
    bar->setDefinition(def, nullptr);
    bar->setName("progressbar");
    barText_ = std::make_shared<rt::TextField>();
    barText_->setName("Txt");
    bar->addChild(barText_);
    hud->addChild(bar);
    bar_ = bar;
    c.mcGamePlayUI = hud;
    c.gameMc->addChild(hud);
    return c;
  }
  std::string label() const { return level_.container->gameMc->currentLabel(); }
  plat::SoundSystem& sound() { return *shell::Environment::current().sound; }
  // Stopped sounds stay out of the result because the state is compared as well as the name. The
  // pointers lead into the sound system's records, so read them before starting another sound.
  std::vector<const plat::SoundRecord*> playing(const std::string& name) {
    std::vector<const plat::SoundRecord*> out;
    for (const plat::SoundRecord& r : sound().records())
      if (r.name == name && r.state == plat::SoundState::Playing) out.push_back(&r);
    return out;
  }

  std::shared_ptr<rt::TextField> time_;
  std::shared_ptr<rt::MovieClip> bar_;
  std::shared_ptr<rt::TextField> barText_;
};

TEST_F(PlayTimerTest, TheTimerShowsHoursMinutesAndSecondsAndStoresTheCount) {
  level1::Rgamecontainer1& c = handOver();
  // As play begins: the timer first, then the first room (whose entry marks
  // the level as started).
  c.interaction();
  c.gameMc->gotoAndStop(std::string("main1"));
  EXPECT_EQ(time_->text(), "0:0") << "a new level before its first tick";
  ask(*driver_, "advance 1000");
  EXPECT_EQ(time_->text(), "00:00:01");
  struct Case {
    std::int32_t before;
    const char* shown;
  };
  // Each row is one tick before the shown time: 3660 becomes 3661, which is 1 hour, 1 minute and 1
  // second. Hours neither wrap nor get cut to two digits, so 360000 seconds read 100:00:00.
  const Case cases[] = {{58, "00:00:59"}, {59, "00:01:00"}, {3598, "00:59:59"}, {3599, "01:00:00"},
                        {3660, "01:01:01"}, {359999, "100:00:00"}};
  for (const Case& k : cases) {
    c.timeCount = k.before;
    // Calling the tick by hand leaves the clock still, so the count rises by exactly one. It rises
    // before the text is made, which is why 59 shows 00:01:00.
    c.timerfun();
    EXPECT_EQ(time_->text(), k.shown);
    EXPECT_EQ(c.sharedobj->data->get("timeCount").toInt(), k.before + 1);
  }
}

TEST_F(PlayTimerTest, ARestoredLevelShowsItsTimeFromTheFirstTick) {
  rt::ObjectRef state = rt::makeObject();
  state->set("saved", rt::Value("saved"));
  state->set("timeCount", rt::Value(std::int32_t{125}));
  level1::Rgamecontainer1& c = handOver(state);
  c.gameMc->gotoAndStop(std::string("main1"));
  // A marker text proves that interaction() leaves the field alone on a restored level, where a
  // new one shows "0:0". The first tick then takes 125 to 126, shown as 00:02:06.
  time_->setText("earlier");
  c.interaction();
  EXPECT_EQ(time_->text(), "earlier");
  ask(*driver_, "advance 1000");
  EXPECT_EQ(time_->text(), "00:02:06");
}

TEST_F(PlayTimerTest, NoTickCountsWhilePausedOrWithTheSettingsOpen) {
  level1::Rgamecontainer1& c = handOver();
  // The test supplies its own hidden settings clip, so its visibility alone decides the second
  // case.
  c.settingMc = std::make_shared<rt::MovieClip>();
  c.settingMc->setVisible(false);
  c.gameMc->gotoAndStop(std::string("main1"));
  c.interaction();
  struct Case {
    const char* name;
    std::function<void()> set, unset;
  };
  const Case cases[] = {
      {"paused", [&] { c.pausevar = true; }, [&] { c.pausevar = false; }},
      {"settings open", [&] { c.settingMc->setVisible(true); }, [&] { c.settingMc->setVisible(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::int32_t before = c.timeCount;
    k.set();
    // Thirty seconds pass without a count, and the single second after unset() adds just one, so
    // blocked time is not made up later.
    ask(*driver_, "advance 30000");
    EXPECT_EQ(c.timeCount, before);
    k.unset();
    ask(*driver_, "advance 1000");
    EXPECT_EQ(c.timeCount, before + 1);
  }
}

TEST_F(PlayTimerTest, NavigationFollowsTheNameOfWhatWasPressed) {
  level1::Rgamecontainer1& c = handOver();
  c.gameMc->addEventListener(rt::events::press, c.listener(&level::LevelContainer::zoomFun));
  struct Case {
    const char* pressed;
    const char* endsOn;
    std::int32_t hid;
  };
  // The rows form one walk, each starting where the last ended, so their order matters. "fzoom3"
  // stays on main2 and "nothing" stays on main3.
  const Case cases[] = {
      {"zoom6", "zoom6", 4},       {"zoom51", "zoom51", 4}, {"main2", "main2", 4}, {"fzoom3", "main2", 4},
      {"zoom2", "zoom2", 2},       {"main3", "main3", 2},   {"nothing", "main3", 2}, {"cong", "cong", 2},
  };
  c.gameMc->gotoAndStop(std::string("main1"));
  c.HID = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pressed);
    auto spot = std::make_shared<rt::MovieClip>();
    spot->setName(k.pressed);
    c.gameMc->addChild(spot);
    // The event must bubble: it is dispatched on the spot, while the listener sits on its parent
    // gameMc.
    rt::Event press(rt::events::press, true);
    spot->dispatchEvent(press);
    c.gameMc->removeChild(spot.get());
    EXPECT_EQ(label(), k.endsOn);
    // HID is compared after the zoom6 press, which takes it from 0 to 4, and again after the loop,
    // where it must be 2.
    if (std::string(k.pressed) != "zoom6") continue;
    EXPECT_EQ(c.HID, k.hid);
  }
  EXPECT_EQ(c.HID, 2);
}

TEST_F(PlayTimerTest, ProgressStepsAndTheBar) {
  level1::Rgamecontainer1& c = handOver();
  struct Case {
    std::int32_t before;
    std::int32_t puzzle52b;
    std::int32_t after;
  };
  // The usual step is 2, as in 72 to 74. It is 1 from 74 when puzzle52b is 1, and 1 from 84 even
  // with puzzle52b at 0.
  const Case cases[] = {{72, 0, 74}, {74, 1, 75}, {74, 0, 76}, {84, 0, 85}, {0, 0, 2}};
  for (const Case& k : cases) {
    c.procount = k.before;
    c.puzzle52b = k.puzzle52b;
    c.NProgresscheck();
    EXPECT_EQ(c.procount, k.after);
    EXPECT_EQ(c.sharedobj->data->get("procount").toInt(), k.after);
    EXPECT_EQ(bar_->currentFrame(), k.after);
    EXPECT_EQ(barText_->text(), std::to_string(k.after));
  }
  // With tasvar3 at 1 the bar and its text go to 100 although procount is still 2 from the last
  // row.
  c.tasvar3 = 1;
  c.NProgresscheck1();
  EXPECT_EQ(bar_->currentFrame(), 100);
  EXPECT_EQ(barText_->text(), "100");
  // A fresh level on a bar left full by an earlier one: only the text changes.
  c.tasvar3 = 0;
  c.procount = 0;
  c.NProgresscheck1();
  EXPECT_EQ(bar_->currentFrame(), 100);
  EXPECT_EQ(barText_->text(), "0");
}

TEST_F(PlayTimerTest, MusicFollowsTheSceneAndItsVolumeTheOpenPanel) {
  level1::Rgamecontainer1& c = handOver();
  g_->bgsoundon = true;
  struct Case {
    const char* label;
    const char* track;  // nothing for a silent scene
  };
  const Case cases[] = {{"main1", "MsoundBg1"}, {"main3", "MsoundBg1"}, {"zoom1", "MsoundBg2"},
                        {"zoom2", "MsoundBg3"}, {"zoom3", nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // Silence first, so that the playing count below covers only what this scene starts.
    sound().stopAll();
    c.gameMc->gotoAndStop(std::string(k.label));
    c.gamesound();
    const std::size_t expected = k.track ? 1 : 0;
    EXPECT_EQ(sound().playingCount(), expected);
    if (k.track) {
      ASSERT_EQ(playing(k.track).size(), 1u);
      // The largest 32-bit signed integer as the loop count keeps the track repeating for
      // practical purposes without end.
      EXPECT_EQ(playing(k.track)[0]->loops, 2147483647);
      EXPECT_EQ(playing(k.track)[0]->volume, 1);
    }
  }
  // The volume by scene and close-up panel, at the next counted second.
  struct Volume {
    const char* label;
    bool panel;
    double volume;
  };
  // An open panel gives 0.3 in either scene; with it closed, main2 plays at 1 and zoom1 at 0.5.
  const Volume volumes[] = {{"main2", false, 1}, {"main2", true, 0.3}, {"zoom1", false, 0.5}, {"zoom1", true, 0.3}};
  for (const Volume& v : volumes) {
    SCOPED_TRACE(std::string(v.label) + (v.panel ? " with the panel" : ""));
    c.gameMc->gotoAndStop(std::string(v.label));
    c.gamesound();
    c.gameMc->child<rt::DisplayObject>("panell")->setVisible(v.panel);
    // Called directly instead of waiting for a tick; gamesound() has to come before it so that
    // there is a channel to adjust.
    c.soundcontrolfun();
    ASSERT_TRUE(c.mySoundChanel);
    EXPECT_DOUBLE_EQ(c.mySoundChanel->volume(), v.volume);
  }
  // Music off: nothing starts.
  g_->bgsoundon = false;
  // Music left from the volume rows would otherwise still be counted as playing.
  sound().stopAll();
  c.gameMc->gotoAndStop(std::string("main1"));
  c.gamesound();
  EXPECT_EQ(sound().playingCount(), 0u);
}

TEST_F(PlayTimerTest, CuesObeyTheEffectsSwitchAndVoiceLinesPauseTheMusic) {
  level1::Rgamecontainer1& c = handOver();
  g_->bgsoundon = true;
  g_->effctsound = true;
  g_->voicesound = true;
  c.gameMc->gotoAndStop(std::string("main1"));
  c.gamesound();
  // A second level cue cuts the first.
  c.playsoundk("btnclick");
  // Keep the first channel here, because the next cue puts its own channel in mySoundChanelk.
  auto first = c.mySoundChanelk;
  ASSERT_TRUE(first);
  c.playsoundk("btnclick");
  EXPECT_FALSE(first->playing());
  EXPECT_TRUE(c.mySoundChanelk->playing());
  // Effects off: no cue, and the one playing goes on.
  g_->effctsound = false;
  auto playingCue = c.mySoundChanelk;
  c.playsoundk("btnclick");
  c.playsound("Marrowsnd");
  // Comparing the channel itself shows that the refused cue neither replaced nor restarted the
  // earlier one.
  EXPECT_EQ(c.mySoundChanelk, playingCue);
  EXPECT_TRUE(playing("Marrowsnd").empty());
  // A voice line stops the music, which starts again when the line ends.
  ASSERT_TRUE(c.mySoundChanel);
  c.playsoundChar("text1");
  EXPECT_FALSE(c.mySoundChanel->playing());
  ask(*driver_, "advance 2000");
  // Read the field again rather than a saved channel, since the music may resume on a new one.
  ASSERT_TRUE(c.mySoundChanel);
  EXPECT_TRUE(c.mySoundChanel->playing());
  // Voice off: the music is not interrupted.
  g_->voicesound = false;
  // Holding this channel shows that the same music plays on, which a restart on another channel
  // would not satisfy.
  auto music = c.mySoundChanel;
  c.playsoundChar("text1");
  EXPECT_TRUE(music->playing());
}

}  // namespace
