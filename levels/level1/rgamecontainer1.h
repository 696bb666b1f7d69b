// Level 1's container, `Rgamecontainer1`, the class of `gamecontainer` in the
// packaged level movie DE_1: the framework (level/game_container.h) with
// level 1's progress table (levels/level1/level1_progress.def), its scenes
// (levels/level1/scenes.def), its theme, music and medium presets, and the
// answers to the framework's questions of a level.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "level/game_container.h"
#include "level/level_progress.h"
#include "runtime/content/class_registry.h"

namespace level1 {

// Level 1's own progress fields: one member per restored row of its table.
class Steps {
 public:
#define DH_PROGRESS_TABLE "levels/level1/level1_progress.def"
#include "level/progress_members.inc"
};

namespace key {
#define DH_PROGRESS_TABLE "levels/level1/level1_progress.def"
#include "level/progress_keys.inc"
}  // namespace key

// Level 1's progress on its own, without a container: the framework's fields
// and level 1's, by key.
class Progress : public level::ProgressFields, public Steps, public level::ProgressKeys {
 public:
  Progress() : level::ProgressKeys({ProgressFields::progressTable(), Steps::progressTable()}) {}
  // Every key of both tables, in table order.
  static const std::vector<level::ProgressRow>& rows();
};

class Rgamecontainer1 : public level::GameContainer, public Steps {
 public:
  static constexpr const char* kBehaviour = "Rgamecontainer1";

  explicit Rgamecontainer1(const rt::ClassContext& context);

  // Close-up scene names by hint number (index 0 empty).
  rt::ListRef main2Arr = rt::makeList({rt::Value(""), rt::Value("zoom1"), rt::Value("zoom2"), rt::Value("zoom3"),
                                       rt::Value("zoom6"), rt::Value("zoom4"), rt::Value("zoom5"), rt::Value("zoom7")});

  // The spent items of the item windows leave the inventory.
  void inerwindowfun() override;

  // The inventory's tables (levels/level1/inventory.cpp).
  std::span<const level::InventoryItem> items() const override;
  std::span<const level::NeedObjectRule> needObjectRules() const override;
  std::span<const level::WindowStage> windowStages() const override;
  std::span<const level::SpentItem> spentItems() const override;
  std::span<const level::UseRule> useRules() const override;
  level::FixedMessages fixedMessages() const override { return {5, 14}; }
  void collectEnded() override;

  // Task k's rule (levels/level1/tasks.cpp): while the task is open
  // (tasvar<k> below 2) and its condition holds, it is achieved (tasvar<k>
  // := 1, saved) and the task pop-up shows. Rooms and steps test it at their
  // places.
  void taskRule(int k);
  // Once all six hidden-box tray pieces are in the bag, the tray opens
  // (HidPuzvar1 := 1, saved). Every piece's arrival tests it.
  void checkBagPieces();

  // The choice panel of room 3 (levels/level1/choice_panel.cpp).
  void showChoicePanel();
  void yesclick(rt::Event& event);
  void noclick(rt::Event& event);
  // Room 2's hidden-box piece `obj6`: its press (wired by the room rules).
  void obj6(rt::Event& event);
  // The horse of room 3 (levels/level1/horse.cpp), steps of its labels "a1" and "a2".
  void horsefun1();
  void horsefun2();

  // The puzzles, skips and the puzzle-complete screen (levels/level1/puzzles.cpp, zoom58.cpp).
  std::shared_ptr<rt::MovieClip> puzzlecompleted;
  void puzzlefun1();
  void puzzlefun2();
  // The relay solved (skipped or completed): room 2 with close-up 12 playing its solved animation.
  void relaySolved();
  void rseet();
  void colfun(rt::Event& event);
  void colfun5(rt::Event& event);
  void funz24();
  void mc6afun2();
  void funz15();
  // The reward animations of the silver pick-ups (levels/level1/rewards.cpp).
  void rewardddcoin();
  void rewardddkey1();
  void rewardddkey2();
  void rewardddkey3();
  void puzrewardfun() override;
  void rewardAnimation(const level::SilverStack& stack) override;

  // ---- the framework's questions ----
  const char* themePrefix() const override { return "Emberlattice"; }
  std::span<const level::SceneMusic> music() const override;
  std::string firstScene() const override;
  void playBegun() override;
  std::span<const level::Preset> mediumPresets() const override;
  std::span<const level::Preset> mediumRaises() const override;
  std::span<const level::Grant> mediumGrants() const override;
  std::int32_t closeUpHint(const std::string& scene) const override;
  bool slotReturnsAfter(const std::string& scene) const override { return scene == "zoom51"; }
  bool progressSlowsEarly() const override { return puzzle52b >= 1; }
  void moveBtn() override;
  void updatecheckFun() override;
  std::span<const level::Room> rooms() const override;
  std::span<const level::SceneReturn> puzzleReturns() const override;
  std::span<const level::StoryPage> storyPages() const override;
  bool taskCardStays() const override { return puzzle92 > 4; }
  std::span<const level::PuzzleSkip> puzzleSkips() const override;
  std::span<const level::SolveBarPuzzle> solveBarPuzzles() const override;
  std::span<const level::InfoCard> infoCards() const override;
  bool resetInPlace(const std::string& scene) override;
  std::span<const char* const> failPanelTexts() const override;
  std::span<const level::IntKey> trialPieces() const override;
  std::span<const level::SilverStack> silverStacks() const override;
  // The hint script (levels/level1/hint_script.cpp). The named tests of the
  // dials and keypads read false until those puzzles are built.
  std::span<const level::HintList> hintScript() const override;
  // Window iner4 at its first step with no tray piece placed yet.
  bool trayHintCase() override;

  // The framework's labels and level 1's scenes.
  static const std::vector<rt::Handler<Rgamecontainer1>> handlers;

 protected:
  void addFrameScriptsToLabels() override;

 private:
  void answerChoice(bool yes);
};

// Level 1's hint script, the same rows its container walks.
std::span<const level::HintList> hintScriptRows();

// Adds level 1's container class.
void registerClasses(rt::ClassRegistry& registry);

}  // namespace level1
