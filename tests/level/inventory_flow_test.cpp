// Level 1's inventory through the headless driver, entered by its road with
// a saved game holding items 13 and 2 in the band file written before the
// run: the strip as restored, an item pressed, an item dragged onto the
// HUD's drop zone, and the room's bag spot pressed twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"

namespace {

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";
const std::string kHud = std::string(kLevel) + ".gamebtn.#0";
const std::string kSlots = std::string(kLevel) + ".mcContent.mcContainer.";

// Where the run's pictures are left for a person to look at.
std::filesystem::path screenshotDir() {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "inventory";
  std::filesystem::create_directories(dir);
  return dir;
}

class InventoryFlowTest : public test_support::LevelRunTest {
 protected:
  void screenshot(const std::string& name) {
    ask(*driver_, "screenshot " + (screenshotDir() / (name + ".png")).string());
  }
  void prepareStorage() override {
    rt::ObjectRef game = rt::makeObject();
    game->set("saved", rt::Value("saved"));
    game->set("labelname", rt::Value("main1"));
    game->set("_Hardmode", rt::Value(true));
    game->set("puzzle91", rt::Value(std::int32_t{9}));
    game->set("puzzle7", rt::Value(std::int32_t{2}));
    game->set("tasvar1", rt::Value(std::int32_t{2}));
    game->set("task1", rt::Value(std::int32_t{1}));
    game->set("invFrameHint", rt::Value(rt::makeList({rt::Value(13), rt::Value(2)})));
    writeStartRecord(game);
  }
  json get(const std::string& path) { return ask(*driver_, "get " + path); }
};

TEST_F(InventoryFlowTest, TheRestoredStripTakesPressesDragsAndTheBagSpot) {
  level1::Rgamecontainer1* c = playLevel1ToARoom();
  ASSERT_TRUE(c);
  ask(*driver_, "advance 1000");
  // The strip as saved, newest first; the slots out of its window are hidden.
  EXPECT_EQ(get(kSlots + "i1")["currentFrame"], 13);
  EXPECT_EQ(get(kSlots + "i2")["currentFrame"], 2);
  EXPECT_FALSE(get(kSlots + "i3")["visible"]);
  screenshot("strip");

  // Item 2 pressed shows its name; dragged onto the HUD's hit2 it goes home.
  json drag = ask(*driver_, "drag " + kSlots + "i2 " + kHud + ".hit2");
  ASSERT_TRUE(drag["ok"]) << drag.dump();
  EXPECT_FALSE(c->clicked);
  EXPECT_EQ(c->CFrameL, 2);
  EXPECT_EQ(get(kSlots + "i2")["y"], -16 + 95 * 2);
  EXPECT_EQ(get(kSlots + "i2")["x"], 46);

  // A dragged item is lifted out of the strip's window and follows the
  // pointer; released over nothing it goes home into the strip.
  ASSERT_TRUE(ask(*driver_, "press " + kSlots + "i2")["ok"]);
  ask(*driver_, "pointer 900 500 move");
  ask(*driver_, "advance 50");
  EXPECT_EQ(ask(*driver_, "pointer 900 500 move")["hit"], std::string(kLevel) + ".i2");
  screenshot("drag");
  ask(*driver_, "pointer 900 500 up");
  EXPECT_EQ(get(kSlots + "i2")["y"], -16 + 95 * 2);
  EXPECT_EQ(get(kSlots + "i2")["currentFrame"], 2);

  // Two presses of the bag spot 1000 ms apart: the box hides 3000 ms after the second.
  ASSERT_TRUE(ask(*driver_, "press " + std::string(kLevel) + ".bag")["ok"]);
  EXPECT_TRUE(get(std::string(kLevel) + ".Mtxt")["visible"]);
  EXPECT_EQ(get(std::string(kLevel) + ".Mtxt")["currentFrame"], 14);
  screenshot("bag_message");
  ask(*driver_, "advance 1000");
  ASSERT_TRUE(ask(*driver_, "press " + std::string(kLevel) + ".bag")["ok"]);
  ask(*driver_, "advance 2900");
  EXPECT_TRUE(get(std::string(kLevel) + ".Mtxt")["visible"]);
  ask(*driver_, "advance 200");
  EXPECT_FALSE(get(std::string(kLevel) + ".Mtxt")["visible"]);
}

}  // namespace
