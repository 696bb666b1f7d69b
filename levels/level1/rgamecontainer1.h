// Level 1's container, `Rgamecontainer1`, the class of `gamecontainer` in the
// packaged level movie DE_1: the framework (level/game_container.h) with
// level 1's progress table (levels/level1/level1_progress.def), its scenes
// (levels/level1/scenes.def), its theme, music and medium presets, and the
// answers to the framework's questions of a level.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "level/game_container.h"
#include "level/level_progress.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/filters.h"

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
  // The horse of room 3 (levels/level1/horse.cpp), steps of its labels "a1" and "a2".
  void horsefun1();
  void horsefun2();

  // The puzzles, skips and the puzzle-complete screen (levels/level1/puzzles.cpp, zoom58.cpp).
  std::shared_ptr<rt::MovieClip> puzzlecompleted;
  void puzzlefun1();
  void puzzlefun2();
  // The relay solved (skipped or completed): room 2 with close-up 12 playing its solved animation.
  void relaySolved();
  // The quiz solved (answered or skipped): puzzle17c := 1 (saved), room 2
  // with close-up 17 playing on from "a2".
  void quizSolved();

  // ---- the quiz of "zoom6" (levels/level1/quiz.cpp) ----
  std::shared_ptr<rt::MovieClip> puzz46;  // the scene's clip
  std::int32_t a = 0;                     // the question open (q<a>, a<a>)
  std::int32_t d = 0;                     // the answer chosen (b<d>, s<d>)
  // Builds the six questions afresh: all open, no answer panel shown.
  void puzzzzzzz();
  // A click on a question button q<k>; on an answer button b<k>.
  void onClick(rt::Event& event);
  void onWay(rt::Event& event);
  // The answer operation villan_<n> (1 to 24), run when its result clip
  // reaches "a2": back to the question list, the question answered when n
  // is its right answer.
  void villan(int n);
  // All six answered: the win, 250 ms later.
  void finalBall();
  // The free hint of the scene: text card 21, no charge.
  void freehinfftzm2a(rt::Event& event);

  // ---- the knight relay of "zoom51" (levels/level1/knight_relay.cpp) ----
  std::shared_ptr<rt::MovieClip> puzz15;  // the board
  std::shared_ptr<rt::MovieClip> click1;  // the selected place, or none
  std::int32_t click1_n1 = 0;             // its row
  std::int32_t click1_n2 = 0;             // its column
  // The sockets f75, f07 and f78: 0 open, 1 used.
  std::int32_t f1 = 0, f2 = 0, f3 = 0;
  rt::GlowFilterRef puzz15_glow = rt::makeGlow(0xFFFFFF, 1, 20, 20);
  // The start layout of the board, rows 0 to 6 by columns 0 to 9 (row 0
  // and column 0 unused): the frame of each cell, 5 (empty) everywhere.
  static constexpr int kRelayRows = 7;
  static constexpr int kRelayColumns = 10;
  std::int32_t strtArr[kRelayRows][kRelayColumns] = {
      {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
      {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
      {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}};
  // Where each cell and socket was placed, by name, from the board's set-up.
  std::map<std::string, std::pair<double, double>> relayHomes;
  // Sets the board up; puts it back to its start.
  void mini1();
  void rseet();
  // A click on the start socket or a cell: selects the token.
  void store(rt::Event& event);
  // A click on a move button n1 to n8 (lswap ... vswap of the move table).
  void relayMove(rt::Event& event);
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
