// The instruction screen, its information panel, the title page and the
// restart-or-continue pop-up, made by class name from the packaged library
// inside a running level, as the level container makes them.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "runtime/core/log.h"
#include "runtime/display/text_field.h"
#include "tests/CL_UI/bridge_harness.h"

namespace {

using bridge_test::BridgeHarness;
using bridge_test::BridgeLevel;

// Joins the gtest fixture to BridgeHarness, which supplies the shell (hub), the common code and
// the press and click helpers used below. The level has to be running before a screen is made, so
// it is loaded here and not in each test.
class InstructionScreenTest : public ::testing::Test, public BridgeHarness {
 protected:
  // A failed load leaves level null. A constructor cannot hold a fatal assertion, so the tests
  // that use level check it before they dereference it.
  InstructionScreenTest() { level = loadLevel("inst"); }
  std::shared_ptr<rt::MovieClip> part(const std::shared_ptr<rt::MovieClip>& screen, const char* path) {
    return rt::pathAs<rt::MovieClip>(screen, path);
  }
  // The title belongs to the level's gameMc and not to the instruction screen, which is why the
  // information panel has to reach out of its own screen to hide it. It is looked up afresh on
  // each call.
  std::shared_ptr<rt::DisplayObject> title() { return rt::pathOf(level->gameMc, "Ttxt1"); }

  BridgeLevel* level = nullptr;
};

TEST_F(InstructionScreenTest, ShowsTheLevelNumberAndItsFrameOfBothModes) {
  ASSERT_NE(level, nullptr);
  // The number must be set before the screen is made, because the screen reads it while it is set
  // up. The value 37 then turns up twice, as the text of ltxt and as the frame of both m and h.
  hub->ssst = 37;
  auto screen = showInstructions(*level);
  ASSERT_NE(screen, nullptr);
  auto number = rt::pathAs<rt::TextField>(screen, "ltxt");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text(), "37");
  for (const char* clip : {"m", "h"}) {
    SCOPED_TRACE(clip);
    // Fatal, because the frame check that follows means something only if the clip has a frame 37
    // to stop at.
    ASSERT_EQ(part(screen, clip)->totalFrames(), 95);
    EXPECT_EQ(part(screen, clip)->currentFrame(), 37);
    EXPECT_FALSE(part(screen, clip)->isPlaying());
  }
  auto panel = part(screen, "infopanel");
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_FALSE(panel->isPlaying());
}

TEST_F(InstructionScreenTest, TheTogglesShowTheSavedModeAndPressingTheChosenOneOnlyClicks) {
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(hub->Hardmode);  // the defaults: hard chosen, medium not
  ASSERT_FALSE(hub->Mediummode);
  auto screen = showInstructions(*level);
  ASSERT_NE(screen, nullptr);
  auto medium = part(screen, "medium");
  auto hard = part(screen, "hard");
  // Frame 2 is the look of the chosen toggle and frame 1 that of the other. With Hardmode true and
  // Mediummode false that gives hard 2 and medium 1.
  EXPECT_EQ(hard->currentFrame(), 2);
  EXPECT_EQ(medium->currentFrame(), 1);

  // Pressing the toggle that is already chosen must not switch it off: the click is counted, but
  // both frames stay as they were.
  press(hard);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(hard->currentFrame(), 2);
  EXPECT_EQ(medium->currentFrame(), 1);

  press(medium);
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(medium->currentFrame(), 2);
  EXPECT_EQ(hard->currentFrame(), 1);
  EXPECT_TRUE(hub->Hardmode);  // the choice is not saved
  EXPECT_FALSE(hub->Mediummode);

  press(hard);
  EXPECT_EQ(hard->currentFrame(), 2);
  EXPECT_EQ(medium->currentFrame(), 1);

  // Medium is left chosen on the old screen on purpose. The next screen shows hard again because
  // it takes its frames from the hub's two fields, which the presses did not touch.
  press(medium);
  auto next = showInstructions(*level);
  EXPECT_EQ(part(next, "hard")->currentFrame(), 2);
  EXPECT_EQ(part(next, "medium")->currentFrame(), 1);

  // The mode is held in two separate flags, so both are turned to keep exactly one of them true.
  hub->Mediummode = true;
  hub->Hardmode = false;
  auto saved = showInstructions(*level);
  EXPECT_EQ(part(saved, "hard")->currentFrame(), 1);
  EXPECT_EQ(part(saved, "medium")->currentFrame(), 2);
}

TEST_F(InstructionScreenTest, TheInformationHidesTheTitleUntilItIsClosed) {
  ASSERT_NE(level, nullptr);
  auto screen = showInstructions(*level);
  ASSERT_NE(screen, nullptr);
  auto panel = part(screen, "infopanel");
  ASSERT_TRUE(title());

  // mbtn opens the panel at frame 1 and hbtn at frame 2; the same panel serves both modes.
  press(rt::partOf(screen, "mbtn"));
  EXPECT_FALSE(title()->visible());
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);

  press(rt::pathOf(screen, "infopanel.btnclose"));
  EXPECT_TRUE(title()->visible());
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);

  press(rt::partOf(screen, "hbtn"));
  EXPECT_FALSE(title()->visible());
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 2);

  // This close is the one that shows the reset: the panel stood at frame 2, while after mbtn it
  // was at frame 1 already.
  press(rt::pathOf(screen, "infopanel.btnclose"));
  EXPECT_TRUE(title()->visible());
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);
  // Two openings and two closings, with one click each.
  EXPECT_EQ(clicks(), 4);
}

TEST_F(InstructionScreenTest, TheHomeButtonLeavesForTheLevels) {
  ASSERT_NE(level, nullptr);
  auto screen = showInstructions(*level);
  // Cleared first, so that the true checked below can only come from the press.
  hub->MenuVar = false;
  press(rt::partOf(screen, "tHome_btn"));
  EXPECT_TRUE(hub->MenuVar);
  EXPECT_FALSE(hub->LevelVar);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(InstructionScreenTest, BeforeTheFirstHandOverTheScreenKeepsItsAuthoredFrames) {
  ASSERT_NE(level, nullptr);
  // Dropping rootAccess puts the library back in its state before the hand-over, while the level
  // itself keeps running.
  common->rootAccess.reset();
  // The capture has to exist before the screen is made, since the message is logged during its
  // set-up.
  rt::log::Capture log;
  auto screen = showInstructions(*level);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(log.contains("instUI: no shell has been handed over yet")) << log.text();
  // Without a shell there is no level number to apply, so m stays at frame 1. Stopping the clips
  // and hiding the panel do not depend on the shell and must still happen.
  EXPECT_EQ(part(screen, "m")->currentFrame(), 1);
  EXPECT_FALSE(part(screen, "m")->isPlaying());
  EXPECT_FALSE(part(screen, "infopanel")->visible());
}

TEST_F(InstructionScreenTest, TheTitlePageAsksTheShellToWireItsButtons) {
  ASSERT_NE(level, nullptr);
  {
    // First pass, with no shell: the page is still made, logs the missing hand-over and does not
    // get as far as eneryadded. The block ends this capture before the second one starts.
    common->rootAccess.reset();
    rt::log::Capture log;
    auto page = std::dynamic_pointer_cast<rt::MovieClip>(shellDomain->instantiate("MtitileMc"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(log.contains("MtitileMc: no shell has been handed over yet")) << log.text();
    EXPECT_FALSE(log.contains("eneryadded")) << log.text();
  }
  // The page looks for the shell while it is being made, so the hub is put back before the second
  // page is created.
  common->rootAccess = hub;
  rt::log::Capture log;
  auto page = std::dynamic_pointer_cast<rt::MovieClip>(shellDomain->instantiate("MtitileMc"));
  ASSERT_NE(page, nullptr);
  // The shell's eneryadded ran: the level, with no saved progress, was reset.
  EXPECT_NE(std::find(level->asked.begin(), level->asked.end(), "resets"), level->asked.end());
  EXPECT_NE(rt::partOf(page, "btnplay"), nullptr);
  EXPECT_NE(rt::partOf(page, "btncontinue"), nullptr);
  auto text = rt::pathAs<rt::MovieClip>(page, "Ttxt1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->labels().size(), 26u);
}

// The screens drawn: each control of the screen is visible where it is
// placed. The images are left in the test's temporary folder to look at.
TEST_F(InstructionScreenTest, TheScreensAreDrawn) {
  ASSERT_NE(level, nullptr);
  hub->ssst = 37;
  plat::HeadlessRenderer renderer;
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "cl_ui_screens";
  // An existing folder is no error here, so the tests that write to this same folder can run in
  // any order or alone.
  std::filesystem::create_directories(dir);
  for (const char* name : {"instUI", "MSharepop", "MtitileMc"}) {
    SCOPED_TRACE(name);
    auto screen = std::dynamic_pointer_cast<rt::MovieClip>(shellDomain->instantiate(name));
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->width(), 0);
    std::string error;
    EXPECT_TRUE(renderer.screenshot(*screen, (dir / (std::string(name) + ".png")).string(), &error)) << error;
  }
  auto screen = showInstructions(*level);
  // Opens the information panel at its hard frame for the second image, so the controls below are
  // checked while the panel is open.
  press(rt::partOf(screen, "hbtn"));
  std::string error;
  EXPECT_TRUE(renderer.screenshot(*screen, (dir / "instUI-hard-information.png").string(), &error)) << error;
  for (const char* control : {"medium", "hard", "mbtn", "hbtn", "tHome_btn", "nxtbtn", "m", "h"}) {
    SCOPED_TRACE(control);
    auto c = rt::partOf(screen, control);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->visible());
    EXPECT_GT(c->width(), 0);
  }
}

// The pop-up comes straight from the shell's domain and nothing in the body touches level, so
// there is no check of it here.
TEST_F(InstructionScreenTest, TheRestartOrContinuePopUpHasItsTwoButtons) {
  auto popup = std::dynamic_pointer_cast<rt::MovieClip>(shellDomain->instantiate("MSharepop"));
  ASSERT_NE(popup, nullptr);
  for (const char* button : {"btnPlay", "btnContinue"}) {
    SCOPED_TRACE(button);
    auto b = rt::partOf(popup, button);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->width(), 0);
  }
}

}  // namespace
