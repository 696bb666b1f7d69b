// The full-screen puzzle frame (its buttons, price labels, reset and info
// card), the solve bar of the close-up puzzles and the puzzle skip: one
// request to the shell's skip panel and, when granted, the level's skip row
// of the scene or close-up on screen.
#include <memory>
#include <string>

#include "economy/paid_help_key.h"
#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "shell/startup.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// The frame's solution-video list of the level: four entries, links in 1 and 2.
constexpr std::size_t kFrameVideoEntries = 4;

// A missing control is ignored, so a puzzle frame that lacks one of the buttons still gets its
// other listeners.
void onPress(const std::shared_ptr<rt::DisplayObject>& control, const Listener& listener) {
  if (control) control->addEventListener(rt::events::press, listener);
}

// The name of the pressed control among `names`, from the pressed object up
// to the listening one; empty when none.
std::string pressedName(const rt::Event& event, std::initializer_list<std::string_view> names) {
  // A press usually lands on a child, such as the text inside "n2", so the search climbs through
  // the parents. The listening object is tested too before the loop ends, and nothing above it is
  // looked at.
  for (const rt::DisplayObject* at = event.target(); at; at = at->parent()) {
    for (std::string_view n : names)
      if (at->name() == n) return at->name();
    if (at == event.currentTarget()) break;
  }
  return {};
}

}  // namespace

// A hidden panel counts as no close-up even though the clip still has a label. Callers compare the
// result with table labels, so an empty string means no close-up row applies.
std::string GameContainer::openCloseUp() {
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  return panel && panel->visible() ? panel->currentLabel() : std::string();
}

// Needs parentContainer to be set. The puzzle number is kept in videoID1, from which yes_skip
// later takes it; success is moved into funSuccess.
void GameContainer::startpuzzz(std::int32_t puzzle, std::function<void()> success) {
  shell::GameShell& g = *parentContainer;
  const std::int32_t level = WalkThrough_url_no;
  // 1. The level's solution-video list: the packaged links of puzzles 1 and
  // 2 (2 none in medium mode).
  rt::ListRef packaged = shell::StartupPart::loadSkipVideoTable();
  // A missing table or level entry makes links null, and link() then yields an empty text instead
  // of failing.
  rt::ListRef levels = packaged ? packaged->at(1).list() : nullptr;
  rt::ListRef links = levels ? levels->at(static_cast<std::size_t>(level)).list() : nullptr;
  auto link = [&links](std::size_t p) {
    const rt::Value v = links ? links->at(p) : rt::Value();
    const auto text = v.getText();
    return rt::Value(text ? *text : std::string_view());
  };
  rt::ListRef list = rt::makeList();
  // In medium mode the entries are "", link 1, "", ""; otherwise "", link 1, link 2, "". The list
  // keeps its four entries even when links are absent.
  for (std::size_t e = 0; e < kFrameVideoEntries; ++e)
    list->push(e == 1 || (e == 2 && !_Mediummode) ? link(e) : rt::Value(""));
  rt::ListRef shown = g.arrskipvideoUrl ? g.arrskipvideoUrl->at(1).list() : nullptr;
  // Set only when the shell's list already has a place for this level; the list is not grown here.
  if (shown && static_cast<std::size_t>(level) < shown->size()) shown->set(static_cast<std::size_t>(level), rt::Value(list));
  // 2.
  videoID1 = puzzle;
  updateCoinsPuzzle();
  // 3.
  hide(mcGamePlayUI);
  hide(partOfLevel("mcContent"));
  hide(partOfLevel("_mcScrollbar"));
  show(puzzle_design, true);
  // 4.
  funSuccess = std::move(success);
  // 5.
  onPress(rt::partOf(puzzle_design, "skipbtn"), Listener::method(this, &GameContainer::add_skipfun));
  auto reset = rt::partOf(puzzle_design, "resetbtn");
  show(reset, true);
  onPress(reset, Listener::method(this, &GameContainer::resetbtfun));
  auto identy = rt::partOf(puzzle_design, "identy");
  show(identy, true);
  onPress(identy, Listener::method(this, &GameContainer::identyFun1));
  onPress(rt::partOf(puzzle_design, "Menu"), Listener::method(this, &GameContainer::onclickMenuSET));
  onPress(rt::partOf(puzzle_design, "Earn_btn"), Listener::method(this, &GameContainer::Earn_btnfun));
  onPress(rt::partOf(puzzle_design, "hint_btn"), Listener::method(this, &GameContainer::BghintFun));
  // 6.
  const bool hard = _Hardmode;
  // Each mode has its own paid lists, so the entry is looked up in the list of the mode being
  // played. A skip is listed under the puzzle number, a hint under zoomID; a listed one loses its
  // price label below.
  const bool skipPaid = economy::isPaidHelpListed(hard ? g.SSKarrShownHint_Hard : g.SSKarrShownHint_Medium, level, puzzle);
  const bool hintPaid = economy::isPaidHelpListed(hard ? g.ZSarrShownHint_Hard : g.ZSarrShownHint_Medium, level, zoomID);
  show(rt::pathOf(puzzle_design, "skipbtn.txt"), !skipPaid);
  show(rt::pathOf(puzzle_design, "hint_btn.txt"), !hintPaid);
}

void GameContainer::add_skipfun(rt::Event&) {
  playsound("Marrowsnd");
  yes_skip();
}

void GameContainer::yes_skip() {
  shell::GameShell& g = *parentContainer;
  playsound("Marrowsnd");
  const std::int32_t level = WalkThrough_url_no;
  const std::int32_t puzzle = videoID1;
  // Where the skip was asked: the answer may come after a detour.
  const std::string label = gameMc ? gameMc->currentLabel() : std::string();
  // Label, close-up and puzzle number are copied into the answer, because the members may have
  // changed by the time it is called.
  const std::string closeUp = openCloseUp();
  // A weak reference, so a pending answer does not keep the level alive; if the level is gone the
  // answer does nothing.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  auto answer = rt::Callback<bool>::keyed(this, "funskip1Puzzle", [self, label, closeUp, puzzle](bool granted) {
    auto alive = std::dynamic_pointer_cast<GameContainer>(self.lock());
    if (!alive) return;
    // All three must still match. With the same scene but another close-up open, for example,
    // funskip1Puzzle would run its rows against a puzzle for which no skip was asked.
    const bool stillAsked = alive->gameMc && alive->gameMc->currentLabel() == label &&
                            alive->openCloseUp() == closeUp && alive->videoID1 == puzzle;
    if (stillAsked) {
      alive->funskip1Puzzle(granted);
    } else {
      rt::log::debug("a skip of puzzle " + std::to_string(puzzle) + " asked on \"" + label +
                     "\" was answered elsewhere; only the coin displays follow");
      // The coins may have changed although the skip is not applied, so their display is still
      // brought up to date.
      alive->updateCoins();
    }
  });
  const bool paidBefore =
      economy::isPaidHelpListed(_Hardmode ? g.SSKarrShownHint_Hard : g.SSKarrShownHint_Medium, level, puzzle);
  // A skip already on the paid list takes reduceSkip, a new one deductSkipPuzzleCoins. Both get
  // the same answer, so the result is handled in one place.
  if (paidBefore) g.reduceSkip(answer, level, puzzle);
  else g.deductSkipPuzzleCoins(answer, level, puzzle);
}

void GameContainer::funskip1Puzzle(bool granted) {
  // 1.
  if (!granted) {
    updateCoins();
    return;
  }
  // 2.
  hide(rt::pathOf(puzzle_design, "skipbtn.txt"));
  countValue1();
  updateCoins();
  enablefalse();
  // 3. Each row against what shows now: a row that moved the timeline or
  // the close-up leaves the later ones unmatched.
  for (const PuzzleSkip& row : puzzleSkips()) {
    // Read afresh for every row, since row.apply may go to another frame or close the panel. A
    // label read once before the loop would let later rows match a scene already left.
    const std::string at = row.closeUp ? openCloseUp() : (gameMc ? gameMc->currentLabel() : std::string());
    if (at != row.label) continue;
    // A row without an unsolved test applies on its label alone. The loop does not stop at a
    // match, so several rows can apply to one scene.
    if (row.unsolved && !row.unsolved(*this)) continue;
    row.apply(*this);
  }
  // 4.
  updateCoins();
}

void GameContainer::solvefun(rt::Event& event) {
  GlowVisFalseFun();
  const std::string button = pressedName(event, {"n1", "n2", "n3"});
  const std::string closeUp = openCloseUp();
  for (const SolveBarPuzzle& p : solveBarPuzzles()) {
    // Only the first row that fits the open close-up and is still unsolved is used; the return
    // below ends the search even when no button was recognised.
    if (closeUp != p.closeUp || (p.unsolved && !p.unsolved(*this))) continue;
    if (button == "n1") {
      ComeId = 4;
      hintId = p.hintId;
      showHint();
    } else if (button == "n2") {
      // Must be set before yes_skip, which reads videoID1 both for the request and for the check
      // of the answer.
      videoID1 = p.puzzle;
      yes_skip();
    } else if (button == "n3" && p.restart) {
      p.restart(*this);
    }
    return;
  }
}

void GameContainer::resetbtfun(rt::Event&) {
  playsound("Marrowsnd");
  if (!gameMc) return;
  const std::string label = gameMc->currentLabel();
  // When resetInPlace returns true the scene is not left. Otherwise the timeline goes through
  // "reset", whose handler resetHandler returns to currentlabel; a go-to straight to the shown
  // frame would not run its handler again.
  if (!resetInPlace(label)) gameMc->gotoAndStop(std::string("reset"));
}

void GameContainer::resetHandler() {
  if (!gameMc) return;
  const auto label = currentlabel.getText();
  // The tests run in this order so that the go-to gets only a non-empty label. If it fails, the
  // timeline stays on "reset" and the warning names the label.
  if (!label || label->empty() || !gameMc->gotoAndStop(std::string(*label)))
    rt::log::warn("the reset finds no scene to return to (\"" + currentlabel.toString() + "\")");
}

void GameContainer::identyFun1(rt::Event&) {
  playsound("Marrowsnd");
  auto card = partOfLevelAs<rt::MovieClip>("mcHintContainer");
  if (!card || !gameMc) return;
  // Shown before a row is found, so a scene without a row shows the card at its present frame.
  // zoomFun hides it again on "downbtn" and "closeBtn".
  card->setVisible(true);
  const std::string label = gameMc->currentLabel();
  for (const InfoCard& row : infoCards()) {
    if (label != row.scene) continue;
    card->gotoAndStop(row.frame);
    auto box = card->child<rt::MovieClip>("lang_box");
    // The box is fetched after the go-to, from the frame now shown. If the card did not arrive at
    // the row's frame, no text is placed, as it would go into another card's box.
    if (!box || card->currentFrame() != row.frame) return;
    const LanguageBoxLayout layout{row.centred ? LanguageBoxLayout::Fit::Center : LanguageBoxLayout::Fit::Left,
                                   true, false};
    showInLanguageBox(*box, language(), sheetText(csvDatafinal, row.textKey, col), layout);
    return;
  }
}

}  // namespace level
