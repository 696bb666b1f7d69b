// The play HUD, the hint box and the item-name box of the themed sets, made
// by class name as the level container makes them, and set up again as it
// does when it reuses them (frame 2, back to frame 1).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "tests/CL_UI/bridge_harness.h"

namespace {

using bridge_test::BridgeHarness;

// The widgets are made through the shell's getClass and read their values from the hub's fields,
// so most tests set fields first and make or set up a widget after. No level is loaded here.
class ThemedHudTest : public ::testing::Test, public BridgeHarness {
 protected:
  std::shared_ptr<rt::MovieClip> make(const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(hub->getClass(name));
  }
  std::shared_ptr<rt::MovieClip> hud() { return make("EmberlatticeMfGamePlayUI"); }
  // A missing field gives a text that no counter shows, so the comparison fails with a readable
  // message instead of a null dereference.
  static std::string text(const std::shared_ptr<rt::MovieClip>& clip, const char* path) {
    auto field = rt::pathAs<rt::TextField>(clip, path);
    return field ? field->text() : "<none>";
  }
  // Returning false alone would let a missing part pass as hidden, so its absence is reported as a
  // failure of its own.
  static bool shown(const std::shared_ptr<rt::MovieClip>& clip, const char* path) {
    auto part = rt::pathOf(clip, path);
    EXPECT_NE(part, nullptr) << path;
    return part && part->visible();
  }
  // The reuse of a cached widget.
  static void setUpAgain(const std::shared_ptr<rt::MovieClip>& clip, int away = 2) {
    // Coming back to frame 1 is what runs the set-up again on the same object. The frame to go
    // away to must therefore be one other than 1.
    clip->gotoAndStop(away);
    clip->gotoAndStop(1);
  }
  rt::Stage& stage() { return *shell::Environment::current().stage; }
};

TEST_F(ThemedHudTest, TheCountersShowTheBalancesAndAReusedHudShowsTheNewOnes) {
  // The five balances all differ, so a counter that reads the wrong field shows up as a wrong
  // number.
  hub->TotalGemCount = 7;
  hub->NewTotalHintCount = 120;
  hub->NewTotalSkipCount = 3;
  hub->TotalsilvercoinCount = 45;
  hub->TotalsilverkeyCount = 9;
  auto h = hud();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->currentFrame(), 1);
  EXPECT_FALSE(h->isPlaying());
  // store1 and vcount both show the gem count; each of the other counters has a field of its own.
  const std::vector<std::pair<const char*, const char*>> before = {
      {"store1.tCoin_txt", "7"}, {"vcount.tCoin_txt", "7"},         {"hcount.tCoin_txt", "120"},
      {"scount.tCoin_txt", "3"}, {"slivercount.silverc_txt", "45"}, {"sliverkcount.silverk_txt", "9"}};
  for (const auto& [path, shows] : before) EXPECT_EQ(text(h, path), shows) << path;

  // Coins earned in the previous level: the reused HUD shows them at once.
  hub->NewTotalHintCount = 95;
  hub->TotalGemCount = 8;
  setUpAgain(h);
  EXPECT_EQ(text(h, "hcount.tCoin_txt"), "95");
  EXPECT_EQ(text(h, "store1.tCoin_txt"), "8");
  EXPECT_EQ(h->currentFrame(), 1);
}

TEST_F(ThemedHudTest, PricesAndTheSilverKeyCounterByCompletedLevelsAndKeys) {
  struct Case {
    int completed;
    double keys;
    const char* walkthrough;
    bool keyCounter;
  };
  // Two limits are crossed independently. The walkthrough costs 10 with 9 completed levels and 20
  // from 10 on; the key counter is hidden with 9 keys and shown with 10. All four pairs are tried,
  // so neither limit can hang on the other's field.
  const Case cases[] = {{9, 9, "-10", false}, {9, 10, "-10", true}, {10, 9, "-20", false}, {10, 10, "-20", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.completed) + " levels, " + std::to_string(c.keys) + " keys");
    hub->LearderValue = c.completed;
    hub->TotalsilverkeyCount = c.keys;
    auto h = hud();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(text(h, "walk_btn.txt.txt"), c.walkthrough);
    stage().addChild(h);  // its visibility is decided on the stage only
    EXPECT_EQ(shown(h, "sliverkcount"), c.keyCounter);
    // The text is right even while the counter is hidden. The key count is a double here, yet it
    // must read as 9 and not with decimals.
    EXPECT_EQ(text(h, "sliverkcount.silverk_txt"), c.keys == 9 ? "9" : "10");
    // Each pass makes a new HUD, so the old one is taken off the stage before the next is added.
    stage().removeChild(h.get());
  }
}

TEST_F(ThemedHudTest, TheHelpBadgeByLevel) {
  // Level 0 gets the video badge and later levels the other one; just one of the two is visible at
  // a time.
  const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {95, false}};
  for (const auto& [level, video] : cases) {
    SCOPED_TRACE(level);
    hub->ssst = level;
    auto h = hud();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(shown(h, "video_hint"), video);
    EXPECT_EQ(shown(h, "s_hint"), !video);
  }
}

TEST_F(ThemedHudTest, TheBoosterBoxShowsWhileABoosterRunsAndItsBadgeForAWeeklyOne) {
  struct Case {
    const char* running;
    // Names the shell's flag that this case turns on, or null for the case in which no booster
    // runs.
    bool shell::GameShell::*flag;
    bool box, badge;
  };
  using G = shell::GameShell;
  // The three plain boosters open the box alone; the two weekly ones open it and show the badge
  // inside it.
  const Case cases[] = {{"none", nullptr, false, false},
                        {"half an hour", &G::halfhrpurchase, true, false},
                        {"one hour", &G::onehrpurchase, true, false},
                        {"two hours", &G::twohrpurchase, true, false},
                        {"a weekly hour", &G::wonehrpurchase, true, true},
                        {"two weekly hours", &G::wtwohrpurchase, true, true}};
  auto h = hud();
  ASSERT_NE(h, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.running);
    // The hub lives through all the cases, so every flag is cleared first. Otherwise the half hour
    // of the second case would still be running in the later ones.
    for (bool G::*f : {&G::halfhrpurchase, &G::onehrpurchase, &G::twohrpurchase, &G::wonehrpurchase,
                       &G::wtwohrpurchase})
      (*hub).*f = false;
    // The first case has no flag, and a null member pointer must not be followed.
    if (c.flag) (*hub).*c.flag = true;
    setUpAgain(h);
    EXPECT_EQ(shown(h, "timebox"), c.box);
    EXPECT_EQ(shown(h, "timebox.mc"), c.badge);
  }
}

// Every control the HUD wires holds one listener after a second set-up, and
// one press does its work once.
TEST_F(ThemedHudTest, ASecondSetUpLeavesOneListenerPerControl) {
  auto h = hud();
  ASSERT_NE(h, nullptr);
  setUpAgain(h);
  setUpAgain(h);
  // Only the sounds of the press below may count. The press also has to come before the loop,
  // which takes the listeners away.
  sound().clearRecords();
  press(rt::partOf(h, "hcount"));
  EXPECT_EQ(clicks(), 2);  // gotostorefun's click and click sound, once
  // Matches every listener, so removeListenersWhere empties the control and returns how many it
  // held. After three set-ups, listeners that piled up would give 3 instead of 1.
  const auto every = [](const rt::DisplayObject::Listener&) { return true; };
  for (const char* control : {"store", "hcount", "store1", "vcount", "scount", "slivercount", "sliverkcount",
                              "walk_btn", "pause_btn"}) {
    SCOPED_TRACE(control);
    EXPECT_EQ(rt::partOf(h, control)->removeListenersWhere(every), 1u);
  }
  EXPECT_EQ(h->removeListenersWhere(every), 1u);  // its on-stage handler
  // The HUD leaves the press on these parts to the level, so it must not add a handler of its own.
  for (const char* driven : {"Menu", "hint_btn", "taskl", "bag"})
    EXPECT_FALSE(rt::partOf(h, driven)->hasEventListener(rt::events::press)) << driven;
}

TEST_F(ThemedHudTest, HoldsEveryChildTheLevelDrives) {
  auto h = hud();
  ASSERT_NE(h, nullptr);
  // A dot steps into a child. Names are matched as written: Scount with SCoin_txt is listed here,
  // apart from the scount with tCoin_txt that the counter test reads.
  for (const char* path : {"Menu", "hint_btn.txt", "taskl", "bag", "Ltxt1", "Ltxt2", "txtobject_mc.txtObject",
                           "timeText", "progressbar.Txt", "s_hint", "store.tCoin_txt", "timebox.hrtxt",
                           "timebox.mintxt", "timebox.sectxt", "timebox.mc.day", "mcvv", "Scount.SCoin_txt",
                           "num_text.txt", "hit1", "hit2", "hit3", "hit4", "nextbtn", "prevbtn", "bar"})
    EXPECT_NE(rt::pathOf(h, path), nullptr) << path;
  auto progress = rt::pathAs<rt::MovieClip>(h, "progressbar");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->totalFrames(), 100);
  // The bar must stay on the frame it is sent to, as its frame is the progress shown.
  progress->gotoAndStop(37);
  EXPECT_FALSE(progress->isPlaying());
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(h, "Ltxt1")->labels().size(), 26u);
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(h, "timebox")->totalFrames(), 2);
}

TEST_F(ThemedHudTest, TheItemNameBoxTakesTheFrameOfTheLanguagesScript) {
  // Several languages share frame 4, while english, thailand and vietnamese have one each; french
  // stands for those that fall to frame 1.
  const std::pair<const char*, int> cases[] = {{"english", 2},   {"thailand", 3}, {"hindi", 4},
                                               {"chineses", 4},  {"arabic", 4},   {"chineseT", 4},
                                               {"hebrew", 4},    {"japanese", 4}, {"korean", 4},
                                               {"vietnamese", 5}, {"french", 1}};
  // Made once, before any language of the list is set, so it has to follow each change through its
  // set-up alone.
  auto reused = make("Emberlatticeinvtweenbox");
  ASSERT_NE(reused, nullptr);
  for (const auto& [language, frame] : cases) {
    SCOPED_TRACE(language);
    // Set before the box is made, because the frame is picked during creation.
    common->Language = language;
    auto box = make("Emberlatticeinvtweenbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->totalFrames(), 6);
    EXPECT_EQ(box->currentFrame(), frame);
    EXPECT_FALSE(box->isPlaying());
    EXPECT_NE(rt::partOf(box, "txtObject1"), nullptr);
    // Frame 6 is the last one and no language here expects it, so the box never starts from the
    // frame it should end on.
    setUpAgain(reused, 6);
    EXPECT_EQ(reused->currentFrame(), frame);
  }
}

TEST_F(ThemedHudTest, TheHintBoxStopsWithItsTextAtFrameOne) {
  auto box = make("Emberlatticehint");
  ASSERT_NE(box, nullptr);
  auto txt = rt::pathAs<rt::MovieClip>(box, "txt");
  ASSERT_NE(txt, nullptr);
  // Moved off frame 1 first, so that finding it there later proves the set-up put it back.
  txt->gotoAndStop(2);
  setUpAgain(box);
  EXPECT_FALSE(box->isPlaying());
  EXPECT_EQ(txt->currentFrame(), 1);
}

// The HUD drawn over the play screen: its controls keep to the edges and
// leave the middle of the stage free. The image is left in the test's
// temporary folder to look at.
TEST_F(ThemedHudTest, TheHudIsDrawnAroundAFreeMiddle) {
  // A three-digit count and a weekly booster make the HUD fuller: the booster box and its badge
  // are then visible and take part in the check.
  hub->NewTotalHintCount = 120;
  hub->wonehrpurchase = true;
  auto h = hud();
  ASSERT_NE(h, nullptr);
  stage().addChild(h);
  // The free area runs from x 480 to 1440 and from y 200 to 900.
  rt::Rect middle{480, 200, 960, 700};
  for (const auto& child : *h->childList()) {
    SCOPED_TRACE(child->name());
    // Hidden children take no room on the screen, so they may lie over the middle.
    if (!child->visible()) continue;
    const rt::Rect b = child->getBounds(h.get());
    EXPECT_GT(b.width, 0);
    // A child is apart if it lies wholly to one side of the area; touching the edge is allowed.
    // One from x 300 with width 180 ends at 480 and passes, while with width 181 it would have to
    // be above or below.
    const bool apart = b.x + b.width <= middle.x || b.x >= middle.x + middle.width ||
                       b.y + b.height <= middle.y || b.y >= middle.y + middle.height;
    EXPECT_TRUE(apart) << b.x << "," << b.y << " " << b.width << "x" << b.height;
  }
  plat::HeadlessRenderer renderer;
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "cl_ui_screens";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(renderer.screenshot(*h, (dir / "EmberlatticeMfGamePlayUI.png").string(), &error)) << error;
}

}  // namespace
