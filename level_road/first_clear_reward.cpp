// The first-clear reward box `reward` of the main movie: opened after the
// star chain of a played first clear below the last level, it draws 25 to 30
// silver coins, grants them at "a4" and closes at "a5" into the panel's
// prompts and buttons.
#include <cmath>
#include <string>

#include "level/level_container.h"
#include "level_road/completion_support.h"
#include "level_road/level_road_part.h"
#include "runtime/core/random.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using Key = shell::saved::Key;

std::shared_ptr<rt::MovieClip> rewardBox(shell::GameShell& g) { return rt::pathAs<rt::MovieClip>(&g, "reward"); }

// The box's labels and the action each is bound to.
struct RewardStep {
  const char* label;
  void (LevelRoadPart::*action)();
};
// Frame scripts of the box, bound by label in rewardvisible. Once the claim is pressed,
// calimclosefun jumps to "z2"; its script plays on or jumps to "z3", and "z3" jumps to "a5", which
// closes the box.
const RewardStep kRewardSteps[] = {
    {"a2", &LevelRoadPart::rewardfun2},    {"a3", &LevelRoadPart::rewardfun3},     {"a4", &LevelRoadPart::rewardfun4},
    {"a5", &LevelRoadPart::rewardfun5},    {"z2", &LevelRoadPart::valueshowfun},   {"z3", &LevelRoadPart::valueshowfun2},
    {"z4", &LevelRoadPart::valueshowfun3}};

// The box's balance texts: gold coins, gold keys, silver coins, silver keys.
void showGold(shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& box) {
  rt::setNumberText(rt::pathOf(box, "gctxt"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(box, "gktxt"), g.NewTotalKeyCount);
}
void showSilverCoins(shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& box) {
  rt::setNumberText(rt::pathOf(box, "sctxt"), g.TotalsilvercoinCount);
}
void showSilverKeys(shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& box) {
  rt::setNumberText(rt::pathOf(box, "sktxt"), g.TotalsilverkeyCount);
}
void showBalances(shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& box) {
  showGold(g, box);
  showSilverCoins(g, box);
  showSilverKeys(g, box);
}

bool shown(const std::shared_ptr<rt::DisplayObject>& object) { return object && object->visible(); }

}  // namespace

// Either opens the box or goes straight on to the panel with congpanelvisible. The box opens only
// while the level's reward flag is unset and rewardcheck is still armed. On kLastLevel it returns
// before touching the box or the panel.
void LevelRoadPart::rewardvisible() {
  shell::GameShell& g = shell();
  if (g.ssst == kLastLevel) return;
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  if (!completionFlag(rewardFlag(g.ssst)) && rewardcheck && box) {
    // Disarmed before the box plays, because the level's flag is set only at "a4". A second call
    // before then takes the branch below, which closes the box instead of starting it again.
    rewardcheck = false;
    g.outerfalse();
    box->setVisible(true);
    // The box is parked on frame 2 while its texts are filled and its scripts bound; playback
    // starts only when every label has its action.
    box->gotoAndStop(2);
    showBalances(g, box);
    for (const RewardStep& step : kRewardSteps) box->addFrameScript(step.label, g.handler(step.action));
    box->gotoAndPlay(2);
    return;
  }
  if (box) {
    box->setVisible(false);
    box->gotoAndStop(1);
  }
  congpanelvisible();
}

void LevelRoadPart::rewardfun2() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  if (box) box->play();
  showBalances(g, box);
  if (onCong()) showCongBalances();
}

void LevelRoadPart::rewardfun3() {}

// Stops the box until the claim is pressed. The order matters: rvisfun draws the amount and picks
// the visible picture, then winn grants that amount. The coins are thus credited before the press,
// which only runs the closing animation.
void LevelRoadPart::rewardfun4() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  if (!box) return;
  box->stop();
  rvisfun();
  rt::hide(rt::pathOf(box, "scoinani"));
  rt::hide(rt::pathOf(box, "skeyani"));
  for (const char* animation : {"gcoinani", "scoinani", "skeyani"}) rt::stopAt(rt::pathOf(box, animation), 1);
  // Reads the visibility rvisfun has just set, so the coin animation appears only together with
  // the coin picture.
  if (shown(rt::pathOf(box, "scoin"))) rt::show(rt::pathOf(box, "scoinani"), true);
  winn();
  rt::stopAt(rt::pathOf(box, "claim"), g.Language);
  onPress(rt::pathOf(box, "claim"), g.handler(&LevelRoadPart::calimclosefun));
}

void LevelRoadPart::rvisfun() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  // For a next() from 0 up to but not including 1, the floor gives 0 to kRewardChoices - 1, so the
  // draw runs from kRewardFewest to kRewardFewest + kRewardChoices - 1. winn reads the result from
  // rewardsilvercoin.
  rewardsilvercoin = static_cast<std::int32_t>(std::floor(rt::Random::global().next() * kRewardChoices)) + kRewardFewest;
  for (const char* element : {"gcoin", "scoin", "skey"}) rt::hide(rt::pathOf(box, element));
  // The limit decides only whether the coin picture and its number are shown; winn adds the drawn
  // amount in either case.
  if (UseSilverCoinCount < kShownUpToCollected) {
    rt::show(rt::pathOf(box, "scoin"), true);
    rt::setNumberText(rt::pathOf(box, "scoin.txt"), rewardsilvercoin);
  }
}

// Adds whatever rvisfun drew last and has no guard of its own, so it must run once per draw. The
// reward flag set here keeps rewardvisible from opening the box for this level again.
void LevelRoadPart::winn() {
  shell::GameShell& g = shell();
  setCompletionFlag(rewardFlag(g.ssst));
  setCompletionFlag(settledFlag(g.ssst));
  g.TotalsilvercoinCount += rewardsilvercoin;
  g.keep<Key::NewTotalHintCount>();
  g.keep<Key::TotalsilvercoinCount>();
  g.keep<Key::TotalsilverkeyCount>();
}

void LevelRoadPart::calimclosefun(rt::Event&) {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  if (!box) return;
  // The listener goes first, so a second press cannot send the box back to "z2" while it is
  // closing.
  if (auto claim = rt::pathOf(box, "claim"))
    claim->removeEventListener(rt::events::press, g.handler(&LevelRoadPart::calimclosefun));
  box->gotoAndStop(std::string("z2"));
  for (const char* animation : {"scoinani", "skeyani"})
    if (auto clip = rt::pathAs<rt::MovieClip>(box, animation)) clip->gotoAndPlay(2);
  g.Playsound("coinboxsnd");
}

void LevelRoadPart::a3playfun(rt::Event&) {
  if (const std::shared_ptr<rt::MovieClip> box = rewardBox(shell())) box->gotoAndPlay(std::string("a3"));
}

void LevelRoadPart::valueshowfun() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  showGold(g, box);
  if (!box) return;
  // With a silver coin on show the timeline plays on from here; without one the box skips ahead to
  // "z3".
  if (shown(rt::pathOf(box, "scoin"))) box->play();
  else box->gotoAndStop(std::string("z3"));
}

void LevelRoadPart::valueshowfun2() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  showGold(g, box);
  showSilverCoins(g, box);
  if (box) box->gotoAndStop(std::string("a5"));
}

void LevelRoadPart::valueshowfun3() { showSilverKeys(shell(), rewardBox(shell())); }

// Puts the box back to its hidden first frame, then brings the panel up to date. Without a box the
// panel steps still run.
void LevelRoadPart::rewardfun5() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> box = rewardBox(g);
  if (box) {
    box->stop();
    box->setVisible(false);
    box->gotoAndStop(1);
  }
  g.updateCoins();
  const std::shared_ptr<rt::MovieClip> panel = congPanel();
  // Undoes the outerfalse of rewardvisible, but only while the panel still stands on its first
  // frame.
  if (panel && panel->currentFrame() == 1) g.outertrue();
  // Nxtadd runs once at the end of this method and, with a level loaded, again after
  // kNxtaddDelayMs. The timer belongs to the level, so it does not outlast endLevel.
  if (level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr)
    shell::Environment::current().loop->setTimeout(container->levelOwner(), kNxtaddDelayMs, [this] { Nxtadd(); });
  congpanelvisible();
  g.updateCoins();
  congsound();
  starnewfun();
  Nxtadd();
}

}  // namespace level_road
