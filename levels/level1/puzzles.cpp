// Level 1's puzzles as the puzzle frame and the skip see them: what a granted
// skip does on each scene and close-up, the solve bar's close-ups, the info
// cards of the relay's scenes, the relay's reset in place, and the
// hidden-box trial's fail texts and pieces.
#include <string>

#include "level/level_texts.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/trial_pieces.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using Listener = rt::DisplayObject::Listener;

// The cast is unchecked: the table callbacks below receive a plain GameContainer, and they may be
// run only on one that really is a Rgamecontainer1.
Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }
const Rgamecontainer1& l1(const GameContainer& c) { return static_cast<const Rgamecontainer1&>(c); }

// keepProgress is told only which counter to keep, not its value, so the value has to be written
// to progress first.
void set(Rgamecontainer1& l, level::IntKey counter, std::int32_t value) {
  l.progress.set(counter.name, rt::Value(value));
  l.keepProgress(counter);
}

Listener closeListener(GameContainer& c) {
  // The cast picks the form of closezoom that takes an event, the one a listener can call.
  return Listener::method(&c, static_cast<void (GameContainer::*)(rt::Event&)>(&GameContainer::closezoom));
}

// A close-up of room 2 opened without its zoom, its step clip playing from `from`.
void openRoomTwoCloseUp(Rgamecontainer1& l, int k, const char* from) {
  // gameMc is used without a check, so it has to be set before the call. The frame changes ahead
  // of the lookups below, which search for the parts on "main2".
  l.gameMc->gotoAndStop(std::string("main2"));
  if (auto hint = rt::partOf(l.mcGamePlayUI, "s_hint")) hint->setAlpha(0.5);
  const std::string n = std::to_string(k);
  l.str = n;
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(true);
    panel->gotoAndStop("a" + n);
  }
  // For k = 12 the path is "panell.n12.mc12.mc12a", looked up after the panel has gone to frame
  // "a12".
  if (auto clip = l.partOfLevelAs<rt::MovieClip>("panell.n" + n + ".mc" + n + ".mc" + n + "a"))
    clip->gotoAndPlay(std::string(from));
  // Its close button shown: the close-up was not opened by its zoom, which shows it.
  if (auto but = l.partOfLevel("panell.but")) {
    but->setVisible(true);
    but->addEventListener(rt::events::press, closeListener(l));
  }
}

// The reward panel of a hidden-object scene after its skip.
void hiddenObjectsDone(Rgamecontainer1& l, const char* scene, void (Rgamecontainer1::*collect)(rt::Event&)) {
  l.GlowVisFalseFun();
  l.enabletrue();
  l.NProgresscheck();
  const std::string panelPath = std::string(scene) + ".hidenpanel";
  rt::show(l.partOfLevel(panelPath), true);
  // Exactly one of the two pictures ends up shown: with _Mediummode set "zm3.hidenpanel.obj1"
  // appears and ".obj" is hidden, otherwise the reverse.
  auto shown = l.partOfLevel(panelPath + (l._Mediummode ? ".obj1" : ".obj"));
  rt::show(shown, true);
  rt::stopAt(shown, 1);
  rt::hide(l.partOfLevel(panelPath + (l._Mediummode ? ".obj" : ".obj1")));
  if (auto button = l.partOfLevel(panelPath + ".collect")) {
    // The language number serves as the button's frame, and the caller's collect operation lets
    // "zm3" and "zm5" share this code.
    rt::stopAt(button, l.language());
    button->addEventListener(rt::events::press, Listener::method(&l, collect));
  }
}

// A close-up puzzle solved by its skip: the bar and hint card gone, the step clip on.
void closeUpSolved(Rgamecontainer1& l, int k, const char* slide, const char* from) {
  l.NProgresscheck();
  l.enablefalse();
  const std::string n = "panell.n" + std::to_string(k);
  // solveUI1 is a single bar that may hang elsewhere or nowhere, so it is taken out only when its
  // parent is this close-up's own holder.
  if (auto bar = l.partOfLevelAs<rt::Container>(n + ".solveUI2"); bar && l.solveUI1 && l.solveUI1->parent() == bar.get())
    bar->removeChild(l.solveUI1.get());
  rt::hide(l.partOfLevel(n + "." + slide));
  const std::string k2 = std::to_string(k);
  if (auto clip = l.partOfLevelAs<rt::MovieClip>(n + ".mc" + k2 + ".mc" + k2 + "a")) clip->gotoAndPlay(std::string(from));
}

// Both counters are saved here because relaySolved itself saves nothing; it only opens close-up
// 12.
void skipRelay(GameContainer& c) {
  Rgamecontainer1& l = l1(c);
  set(l, key::puzzle81, 2);
  set(l, key::puzzle12, 2);
  l.relaySolved();
}
void skipZoom3(GameContainer& c) {
  set(l1(c), key::HidPuzvar, 1);
  hiddenObjectsDone(l1(c), "zm3", &Rgamecontainer1::colfun);
}
void skipZoom5(GameContainer& c) {
  set(l1(c), key::HidPuzvar1, 1);
  hiddenObjectsDone(l1(c), "zm5", &Rgamecontainer1::colfun5);
}
// No counter is set here: quizSolved saves puzzle17c itself, as it also does when finalBall calls
// it.
void skipQuiz(GameContainer& c) { l1(c).quizSolved(); }
// The counter must be 1 before the clip plays from "a1" again: that step counts as done at 1 and
// leads to "a2", and setUpLamps lays no board once puzzle24 has reached 1.
void skipBoard(GameContainer& c) {
  set(l1(c), key::puzzle24, 1);
  closeUpSolved(l1(c), 24, "slide3", "a1");
}
// This lock counts as solved at 2, not 1, so the value has to agree with lockOpen, and the clip
// goes straight to "a2".
void skipLock(GameContainer& c) {
  set(l1(c), key::puzzle6, 2);
  closeUpSolved(l1(c), 6, "slide1", "a2");
}
void skipTiles(GameContainer& c) {
  set(l1(c), key::puzzle15, 1);
  closeUpSolved(l1(c), 15, "slide2", "a1");
}

// Each test is true while its puzzle is unsolved, and turns false at the value the matching skip
// writes: 1 for the board and the tiles, 2 for the lock.
bool boardOpen(const GameContainer& c) { return l1(c).puzzle24 < 1; }
bool lockOpen(const GameContainer& c) { return l1(c).puzzle6 < 2; }
bool tilesOpen(const GameContainer& c) { return l1(c).puzzle15 < 1; }

// funz24 is the full set-up, so a restart puts every cell back to its start state and loses a lamp
// already lit in this visit.
void restartBoard(GameContainer& c) { l1(c).funz24(); }
void restartLock(GameContainer& c) { l1(c).mc6afun2(); }
void restartTiles(GameContainer& c) { l1(c).funz15(); }

// Scenes go by their own name and have no open test; close-ups go by their panel frame, such as
// "a24", and carry one.
const level::PuzzleSkip kSkips[] = {
    {"zoom51", false, nullptr, &skipRelay}, {"zoom3", false, nullptr, &skipZoom3},
    {"zoom5", false, nullptr, &skipZoom5},  {"zoom6", false, nullptr, &skipQuiz},
    {"a24", true, &boardOpen, &skipBoard},  {"a6", true, &lockOpen, &skipLock},
    {"a15", true, &tilesOpen, &skipTiles},
};

// These rows repeat the close-up keys and open tests of kSkips, so bar and skip agree on when a
// puzzle is solved.
const level::SolveBarPuzzle kSolveBar[] = {
    {"a24", &boardOpen, 8, 4, &restartBoard},
    {"a6", &lockOpen, 9, 6, &restartLock},
    {"a15", &tilesOpen, 10, 7, &restartTiles},
};

constexpr level::InfoCard kInfoCards[] = {
    {"zoom51", 13, "L1_free_hint_1", true},
    {"zoom52", 15, "L1_free_hint_2", true},
    {"zoom53", 17, "L1_free_hint_3", false},
    {"zoom54", 19, "L1_free_hint_4", false},
};

constexpr const char* kFailTexts[] = {"L1_interacttext_19", "L1_interacttext_20", "L1_interacttext_21"};

}  // namespace

void Rgamecontainer1::relaySolved() {
  openRoomTwoCloseUp(*this, 12, "a2");
  panelln12fun2(*this);
}

void Rgamecontainer1::quizSolved() {
  set(*this, key::puzzle17c, 1);
  openRoomTwoCloseUp(*this, 17, "a2");
  panelln17fun2(*this);
}

// The spans only point at their tables, which stay valid because those have static storage; a
// local array here would dangle.
std::span<const level::PuzzleSkip> Rgamecontainer1::puzzleSkips() const { return kSkips; }
std::span<const level::SolveBarPuzzle> Rgamecontainer1::solveBarPuzzles() const { return kSolveBar; }
std::span<const level::InfoCard> Rgamecontainer1::infoCards() const { return kInfoCards; }
std::span<const char* const> Rgamecontainer1::failPanelTexts() const { return kFailTexts; }
std::span<const level::IntKey> Rgamecontainer1::trialPieces() const { return kTrialPieces; }

// False means nothing was reset here, as for "zoom52"; true comes only after rseet has run.
bool Rgamecontainer1::resetInPlace(const std::string& scene) {
  if (scene != "zoom51") return false;
  rseet();
  return true;
}

}  // namespace level1
