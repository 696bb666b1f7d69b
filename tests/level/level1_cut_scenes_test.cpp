// Level 1's intro and ending cut-scenes and its reward coin screen through
// the headless driver: each step by the counter and page flags it meets
// (the page it opens, or the scene it leads to), a fresh intro read page by
// page, its skip, the voice lines on the recording backend, and the coin
// screen's reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/paid_help_key.h"
#include "levels/level1/rgamecontainer1.h"
#include "support/level1_scenes.h"

namespace {

using Counters = std::vector<std::pair<const char*, std::int32_t>>;

class Level1CutScenesTest : public test_support::Level1SceneTest {
 protected:
  // A saved game standing on the scene with these counters (the intro's
  // counter given among them), entered as a player does.
  level1::Rgamecontainer1* resume(const char* scene, const Counters& counters, bool voice = true) {
    rt::ObjectRef game = savedGame(scene);
    for (const auto& [key, value] : counters) game->set(key, rt::Value(value));
    return start(game, voice);
  }
  int page() { return shown("stxt") ? part<rt::MovieClip>("stxt")->currentFrame() : 0; }
  // The voice lines played since the mark.
  static std::vector<std::string> voicesSince(std::size_t mark) {
    std::vector<std::string> voices;
    for (const std::string& name : soundsSince(mark))
      if (name.rfind("text", 0) == 0) voices.push_back(name);
    return voices;
  }
};

// Entering a cut-scene with its counter and page flags: the page it waits
// on (0: none) and where the scene stands, or the scene it led to.
TEST_F(Level1CutScenesTest, EachStepOpensItsPageOrMovesOn) {
  struct Case {
    const char* name;
    const char* scene;
    Counters counters;
    int page;
    const char* clipAt;  // the clip's label, or the scene led to
    const char* counter;
    std::int32_t counterAfter;
  };
  const Case cases[] = {
      {"a fresh intro", "zoom1", {{"puzzle91", 0}}, 2, "a2", "puzzle91", 1},
      {"the intro left on page 5", "zoom1", {{"puzzle91", 4}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}}, 5, "a5",
       "puzzle91", 4},
      {"the intro left after page 5",
       "zoom1",
       {{"puzzle91", 4}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}, {"panel4", 1}},
       6,
       "a6",
       "puzzle91",
       5},
      {"the intro's last page closed",
       "zoom1",
       {{"puzzle91", 8}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}, {"panel4", 1}, {"panel5", 1}, {"panel6", 1},
        {"panel7", 1}, {"panel8", 1}},
       0,
       "main1",
       "puzzle91",
       9},
      {"a fresh ending", "zoom2", {{"puzzle92", 0}}, 10, "a2", "puzzle92", 1},
      {"the ending left after page 11", "zoom2", {{"puzzle92", 2}, {"panel9", 1}, {"panell0", 1}}, 12, "a4",
       "puzzle92", 3},
      {"the ending left on page 12", "zoom2", {{"puzzle92", 3}, {"panel9", 1}, {"panell0", 1}}, 12, "a4", "puzzle92",
       3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(resume(k.scene, k.counters));
    advance(3000);
    EXPECT_EQ(page(), k.page);
    const std::string clip = std::string(k.scene) == "zoom1" ? "zm1" : "zm2";
    if (std::string(k.clipAt).rfind("main", 0) == 0) EXPECT_EQ(label(), k.clipAt);
    else EXPECT_EQ(labelOf(clip), k.clipAt);
    EXPECT_EQ(saved(k.counter), k.counterAfter);
  }
}

// A level left on page 5 reopens page 5 at once: none of the earlier pages'
// voice lines, and the clip standing at its step without the animations.
TEST_F(Level1CutScenesTest, TheIntroResumesOnItsPageAtOnce) {
  ASSERT_TRUE(resume("zoom1", {{"puzzle91", 4}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}}));
  EXPECT_EQ(page(), 5);
  EXPECT_EQ(labelOf("zm1"), "a5");
  const plat::SoundRecord* voice = lastSound("text4_1");
  ASSERT_TRUE(voice);
  for (const char* earlier : {"text1_1", "text2_1", "text3_1"}) EXPECT_FALSE(lastSound(earlier)) << earlier;
}

// A new level 1 opens on its intro; each page closed with its close button
// plays on to the next, and the last leads to room 1 for good.
TEST_F(Level1CutScenesTest, AFreshIntroIsReadPageByPage) {
  ASSERT_TRUE(start(nullptr));
  EXPECT_EQ(label(), "zoom1");
  for (int p = 2; p <= 9; ++p) {
    SCOPED_TRACE(p);
    advance(2000);
    ASSERT_EQ(page(), p);
    EXPECT_EQ(saved("puzzle91"), p - 1);
    pressAt("stxt.closetextbtn");
    EXPECT_FALSE(shown("stxt"));
  }
  advance(2000);
  EXPECT_EQ(label(), "main1");
  EXPECT_EQ(saved("puzzle91"), 9);
  for (const char* flag : {"panel1", "panel2", "panel3", "panel4", "panel5", "panel6", "panel7", "panel8"})
    EXPECT_EQ(saved(flag), 1) << flag;
  EXPECT_EQ(l().sharedobj->data->get("labelname").toString(), "main1");
  for (const char* cue : {"date_1", "slider_1", "pizza_1", "lover_1", "party_1", "angry_1", "dogs_1", "keyget_1",
                          "key_1", "door_1", "walk_1"})
    EXPECT_TRUE(lastSound(cue)) << "the intro's cue " << cue;
}

// The skip on any page: room 1 at once, the intro over; the next start
// opens the room, not the intro.
TEST_F(Level1CutScenesTest, TheIntrosSkipLeadsToRoomOne) {
  ASSERT_TRUE(start(nullptr));
  advance(2000);
  ASSERT_EQ(page(), 2);
  pressAt("skipbtn");
  EXPECT_EQ(label(), "main1");
  EXPECT_EQ(saved("puzzle91"), 9);
  EXPECT_EQ(saved("panel1"), 0) << "the page flags stay as they are";
  ask(*driver_, "app deactivate");
  startRun(options());
  level1_ = playLevel1ToARoom();
  ASSERT_TRUE(level1_);
  EXPECT_EQ(label(), "main1");
}

// Each page's voice line plays while the voice switch is on, the scene's
// music silent meanwhile; with the switch off the pages have no voice and
// the music plays on.
TEST_F(Level1CutScenesTest, APageSpeaksItsLineWhileTheVoiceIsOn) {
  for (bool voice : {true, false}) {
    SCOPED_TRACE(voice ? "voice on" : "voice off");
    ASSERT_TRUE(resume("zoom1", {{"puzzle91", 4}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}}, voice));
    ASSERT_EQ(page(), 5);
    EXPECT_EQ(playing("text4_1"), voice);
    EXPECT_EQ(playing("MsoundBg2"), !voice);
    const std::size_t mark = soundMark();
    pressAt("stxt.closetextbtn");
    EXPECT_FALSE(playing("text4_1"));
    advance(2000);
    ASSERT_EQ(page(), 6);
    EXPECT_EQ(voicesSince(mark), voice ? std::vector<std::string>{"text5_1"} : std::vector<std::string>{});
  }
}

// A skip stops the cue and the voice that play, not the music: room 1's
// music plays on from the skip.
TEST_F(Level1CutScenesTest, TheSkipStopsTheCueAndTheVoice) {
  ASSERT_TRUE(resume("zoom1", {{"puzzle91", 4}, {"panel1", 1}, {"panel2", 1}, {"panel3", 1}}));
  ASSERT_TRUE(playing("text4_1"));
  l().playsoundk("door");
  ASSERT_TRUE(playing("door_1"));
  pressAt("skipbtn");
  EXPECT_FALSE(playing("text4_1"));
  EXPECT_FALSE(playing("door_1"));
  EXPECT_TRUE(playing("MsoundBg1"));
  EXPECT_EQ(label(), "main1");
}

// The ending, entered with input off: each step turns it on; its last step
// and its skip lead to the level's completion.
TEST_F(Level1CutScenesTest, TheEndingLeadsToTheCompletion) {
  ASSERT_TRUE(resume("main2", {}));
  l().enablefalse();
  l().gameMc->gotoAndStop(std::string("zoom2"));
  EXPECT_TRUE(l().gameMc->mouseChildren()) << "the ending's first step turns input on";
  for (int p = 10; p <= 12; ++p) {
    SCOPED_TRACE(p);
    advance(2000);
    ASSERT_EQ(page(), p);
    pressAt("stxt.closetextbtn");
  }
  advance(2000);
  EXPECT_EQ(label(), "cong");
  for (const char* cue : {"door_1", "matalfall_1", "sudden_1", "celebr_1", "iphone_1", "walk_1", "gift_1", "toy_1",
                          "title_1", "head_1", "blood_1"})
    EXPECT_TRUE(lastSound(cue)) << "the ending's cue " << cue;

  ASSERT_TRUE(resume("zoom2", {}));
  advance(2000);
  ASSERT_EQ(page(), 10);
  pressAt("skipbtn");
  EXPECT_EQ(label(), "cong");
}

// The coin screen: its marker pays pick-up 25 once, the coin plays and room
// 2 opens with close-up 12 at the relay's reward; its back button keeps the
// player on it.
TEST_F(Level1CutScenesTest, TheCoinScreenPaysAndLeadsToCloseUp12) {
  ASSERT_TRUE(resume("zoom7", {{"puzzle81", 1}, {"puzzle12", 1}}));
  ASSERT_EQ(label(), "zoom7");
  EXPECT_EQ(l().backFrame, "zoom7");
  EXPECT_TRUE(shown("puzreward.panel"));
  EXPECT_TRUE(takesPresses("puzreward.sl25"));
  pressAt("downbtn");
  EXPECT_EQ(label(), "zoom7") << "the back button stays on the screen";
  const double silver = g_->TotalsilvercoinCount;
  pressAt("puzreward.sl25");
  EXPECT_EQ(saved("rwd25"), 1);
  EXPECT_FALSE(shown("puzreward.panel"));
  EXPECT_FALSE(shown("puzreward.sl25"));
  advance(2000);
  EXPECT_EQ(g_->TotalsilvercoinCount, silver + 10);
  EXPECT_TRUE(economy::isPaidHelpListed(g_->ZSarrReward, 1, 25));
  EXPECT_EQ(label(), "main2");
  EXPECT_EQ(saved("puzzle81"), 2);
  // 2, then close-up 12 records the end of its solved animation.
  EXPECT_EQ(saved("puzzle12"), 3);
  EXPECT_TRUE(shown("panell"));
  EXPECT_EQ(labelOf("panell"), "a12");
  EXPECT_EQ(l().str, "12");
  EXPECT_TRUE(takesPresses("panell.but"));
}

// A second visit offers the marker again but pays nothing more.
TEST_F(Level1CutScenesTest, TheCoinScreenPaysOnce) {
  ASSERT_TRUE(resume("zoom7", {{"puzzle81", 1}}));
  pressAt("puzreward.sl25");
  advance(2000);
  const double silver = g_->TotalsilvercoinCount;
  l().gameMc->gotoAndStop(std::string("zoom7"));
  EXPECT_TRUE(takesPresses("puzreward.sl25"));
  pressAt("puzreward.sl25");
  advance(2000);
  EXPECT_EQ(g_->TotalsilvercoinCount, silver);
  EXPECT_EQ(label(), "main2");
}

}  // namespace
