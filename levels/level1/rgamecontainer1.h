// Level 1's container, `Rgamecontainer1`, the class of `gamecontainer` in the
// packaged level movie DE_1: the framework (level/game_container.h) with
// level 1's progress table (levels/level1/level1_progress.def), its scenes
// (levels/level1/scenes.def), its theme, music and medium presets, and the
// answers to the framework's questions of a level.
#pragma once

#include <array>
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

  // The room props of rooms 2 and 3 (levels/level1/room_props.cpp): the
  // props of the room the timeline stands on (room 2: `light`, `light2`,
  // `light1`, `mat`; room 3: `dove`, `horse`) stopped and their step labels
  // bound; a prop on its first frame (made afresh with the room) starts its
  // chain there. The room rules call it at every refresh; elsewhere it does
  // nothing.
  void bindPropSteps();

  // The six hidden-box tray pieces (levels/level1/bag_pieces.cpp): a press
  // flies the piece to its sibling `bag` with the cue "invent" and the HUD's
  // bag button lit; the flight's end puts it in the bag (its counter 1,
  // saved) and tests the tray. Panel 11's two (`obj1` with obj10, `obj2`
  // with obj2), panel 15's `obj5`, panel 16's `obj3`, panel 22's `obj4`, and
  // room 2's `obj6`, which the room rules wire and hide.
  void obj10(rt::Event& event);
  void obj2(rt::Event& event);
  void obj5(rt::Event& event);
  void obj3(rt::Event& event);
  void obj4(rt::Event& event);
  void obj6(rt::Event& event);
  void twnend100();
  void twnend101();
  void twnend102();
  void twnend103();
  void twnend104();
  void twnend106();
  // A step's offer of the piece whose press handler is `press`: its child of
  // `holder` hidden when the piece is in the bag, else wired to the press.
  void offerBagPiece(const std::shared_ptr<rt::DisplayObject>& holder, void (Rgamecontainer1::*press)(rt::Event&));
  // The piece in flight to the bag (one at a time: input is off meanwhile).
  std::shared_ptr<rt::DisplayObject> bagPieceFlying;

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
  // the answer chosen (b<d>, s<d>) is `d`, which the pumps share (below)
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
  // The hidden-object pictures' collect buttons (levels/level1/hidden_objects.cpp).
  // A click on the start socket or a cell: selects the token.
  void store(rt::Event& event);
  // A click on a move button n1 to n8 (lswap ... vswap of the move table).
  void relayMove(rt::Event& event);
  void colfun(rt::Event& event);
  void colfun5(rt::Event& event);
  // zoom3's rapid-tap watch: the background taps and the ticks counted since
  // it went on (neither is saved; the switch is puzzle78), and the stop of
  // its one-second tick.
  std::int32_t counttuch = 0;
  std::int32_t byke = 0;
  void rmoveinfun();
  // The close-ups with boards (levels/level1/dial_lock.cpp, tile_swap.cpp,
  // lamp_board.cpp): each board's set-up, which the solve bar's restart runs.
  void funz24();
  void mc6afun2();
  void funz15();
  // Panel 6's lock: a tap on a dial, the press on its handle, and whether
  // the ten dials stand at their winning frames.
  rt::GlowFilterRef myGlow4 = rt::makeGlow(0xFFFF00, 1, 15, 15);
  void keyclickln6(rt::Event& event);
  void keycheckln6(rt::Event& event);
  bool dialsRight() const;
  // Panel 15's tiles: the chosen tiles of the swap under way, the first
  // tile's neighbours, the moves ended and each tile's home position.
  struct TileHome {
    double x = 0, y = 0;
  };
  bool puz15_A = false;
  std::shared_ptr<rt::MovieClip> puz15_mc15;
  std::shared_ptr<rt::MovieClip> puz15_mc22;
  std::array<int, 4> puz15nearr{};
  std::vector<std::shared_ptr<rt::MovieClip>> puz15temparr;
  std::int32_t puz15_count2 = 0;
  std::int32_t tempfrm1z15 = 0;
  std::array<TileHome, 13> puz15Home{};
  rt::GlowFilterRef puz15_glow = rt::makeGlow(0xFFFFFF, 1, 15, 15);
  void puz15_fun(rt::Event& event);
  void resetfun15();
  void tweenEndFun15();
  void puz15_check();
  // Panel 24's lamp board: the board, the clicked cell and the empty one of
  // the slide under way with their states, the moves ended, and each cell's
  // home position and selected mark.
  struct LampCell {
    double x = 0, y = 0;
    bool select = false;
  };
  std::shared_ptr<rt::MovieClip> puzzs18;
  std::shared_ptr<rt::MovieClip> clip1z21;
  std::shared_ptr<rt::MovieClip> tempz21;
  std::int32_t frm1z21 = 0;
  std::int32_t frm2z21 = 0;
  std::int32_t correctCountz21 = 0;
  std::array<LampCell, 13> z21Cells{};
  rt::GlowFilterRef puz24_glow = rt::makeGlow(0xFFFFFF, 1, 24, 24);
  void funz21(rt::Event& event);
  void tweenEndFun();
  void puz24_check();
  void puz24_check1();
  void removeFilterz21(const std::shared_ptr<rt::DisplayObject>& cell);
  // ---- the item windows with puzzles (iner3, iner4, iner5) ----
  // iner3's pump puzzle (levels/level1/pumps.cpp): strokes in balloons 1 to
  // 4, the balloon chosen last, the puzzle clip. `d` is also the quiz's
  // answer chosen: the two never run at once and neither is saved.
  std::int32_t d = 0, d1 = 0, d2 = 0, d3 = 0;
  std::int32_t strclk = 0;
  std::shared_ptr<rt::MovieClip> puz30;
  bool puz30Solving = false;  // the solution's delay has started
  void puz30_fun();
  void puz30fun(rt::Event& event);
  void touchclickfun(rt::Event& event);
  void rstfun();
  void puz30_checkfun();
  // iner4's trial (levels/level1/iner4.cpp): the tray's window, its pieces
  // found, a piece dropped into its hole.
  const char* trayWindow() const override { return "iner4"; }
  bool trayPiecesFound() const override { return HidPuzvar1 >= 1; }
  void trayPieceDropped(std::int32_t k) override;
  void imc4fun1();
  // iner5's one-stroke figure (levels/level1/figure.cpp): the stroke begun,
  // a move made, the dot the next move starts from (0: none), the dot
  // pressed last, the starting dot and its neighbours, the dots pressed.
  bool puz1_A = false, puz1_A1 = false;
  std::int32_t puz1_mc11 = 0, puz1_mc22 = 0, ds1 = 0;
  std::vector<std::int32_t> puz1nearr, puz1temparr;
  std::shared_ptr<rt::MovieClip> puz1;
  bool puz1Solving = false;
  void z31fun();
  void puz1_fun(rt::Event& event);
  void puz1_check(std::int32_t from, std::int32_t to);
  void final_check1();
  // iner5's keypads (levels/level1/keypads.cpp): typed text and presses of
  // the six-digit keypad (25) and the four-digit one (26), their answers.
  std::string str25, str26;
  std::int32_t count25 = 0, count26 = 0;
  static constexpr const char* ansstr25 = "738142";
  static constexpr const char* ansstr26 = "5096";
  void imc5fun3();
  void imc5fun5();
  void funpas25(rt::Event& event);
  void funpas26(rt::Event& event);
  void clrfun2(rt::Event& event);
  void clrfun26(rt::Event& event);
  void check25(rt::Event& event);
  void check26(rt::Event& event);
  void t1fun1(rt::Event& event);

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
  // The hint script (levels/level1/hint_script.cpp) and its named tests of
  // the puzzles (the dials and the keypads, levels/level1/hint_script.cpp).
  std::span<const level::HintList> hintScript() const override;
  bool puzzleReadyForHint(level::HintTest test) const override;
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
