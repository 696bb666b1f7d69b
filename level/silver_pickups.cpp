// The silver coin and key pick-ups of a level: the press on a marker "sl<K>"
// (a flight to the counter in a room), the pop-up with the amount, the reward
// animation and the shell's credit. The pop-up and animation are the level's;
// the credit is scheduled on the shell, so that it is made even when the
// level has been left meanwhile, and each credit carries its own stack.
#include <cstdlib>
#include <memory>
#include <string>

#include "economy/paid_help_key.h"
#include "level/game_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

constexpr double kFlightSeconds = 0.5;
constexpr double kFlightX = 1000;
constexpr double kFlightY = 500;
constexpr double kPopUpMs = 1000;
constexpr double kFirstCreditMs = 1500;  // pick-up 1's credit
constexpr double kCreditMs = 1300;
constexpr double kScreenCreditMs = 200;  // the reward screen's coin
constexpr int kCoinPopUp = 1;
constexpr int kKeyPopUp = 2;
constexpr int kPopUpIdle = 3;

bool isRoom(std::string_view label) {
  return label.size() == 5 && label.substr(0, 4) == "main" && label[4] >= '1' && label[4] <= '9';
}

std::string markerPath(const SilverStack& s) {
  const std::string name = "sl" + std::to_string(s.number);
  return s.holder && *s.holder ? std::string(s.holder) + "." + name : name;
}

// The shell's part of a pick-up: recorded, credited and counted, whatever
// became of the level.
void credit(shell::GameShell& g, std::int32_t level, const SilverStack& s, bool record) {
  if (record) g.DeductRewardFun(level, s.number);
  if (s.kind == SilverKind::Keys) g.CalculateslkeySpent(s.amount);
  else g.CalculateslCoinsSpent(s.amount);
  g.CalculatelevelslcountssSpent(s.number);
}

}  // namespace

const SilverStack* GameContainer::silverStack(std::int32_t k) const {
  for (const SilverStack& s : silverStacks())
    if (s.number == k) return &s;
  return nullptr;
}

void GameContainer::CoinKeyBgTweenStart(rt::Event& event) {
  // 1. and 2.
  mcc = event.currentTargetRef();
  const std::string name = mcc ? mcc->name() : std::string();
  rewdclick = name.size() > 2 ? std::atoi(name.c_str() + 2) : 0;
  playsound("Minventory");
  // 3. and 4.
  auto panel = partOfLevel("panell");
  const bool closeUpShown = panel && panel->visible();
  if (mcc && !closeUpShown && gameMc && isRoom(gameMc->currentLabel())) {
    enablefalse();
    rt::TweenVars fly;
    fly.x = kFlightX;
    fly.y = kFlightY;
    fly.onComplete = [this] { CoinKeyBgTweenEnd(); };
    tween(mcc, kFlightSeconds, std::move(fly));
  } else {
    CoinKeyBgTweenEnd();
  }
}

void GameContainer::CoinKeyBgTweenEnd() { slcoinadd(); }

void GameContainer::slcoinadd() {
  shell::GameShell& g = *parentContainer;
  const SilverStack* row = silverStack(rewdclick);
  if (!row) {
    GlowVisFalseFun();
    rt::log::debug("the silver marker sl" + std::to_string(rewdclick) + " is none of the level's pick-ups");
    return;
  }
  const SilverStack stack = *row;
  const std::string taken = "rwd" + std::to_string(stack.number);
  auto keepTaken = [this, &taken] {
    progress.set(taken, rt::Value(std::int32_t{1}));
    if (sharedobj && sharedobj->data) progress.keep(taken, *sharedobj->data);
  };
  const std::int32_t level = WalkThrough_url_no;
  const bool listed = economy::isPaidHelpListed(g.ZSarrReward, level, stack.number);
  std::weak_ptr<rt::DisplayObject> shellRef = g.weak_from_this();
  auto later = [this, &g, shellRef, level, stack](double ms, bool record) {
    loop_->setTimeout(g.owner(*loop_), ms, [shellRef, level, stack, record] {
      if (auto s = std::dynamic_pointer_cast<shell::GameShell>(shellRef.lock())) credit(*s, level, stack, record);
    });
  };

  if (stack.kind == SilverKind::RewardScreen) {
    enabletrue();
    keepTaken();
    hide(partOfLevel(std::string(stack.holder) + ".panel"));
    hide(partOfLevel(markerPath(stack)));
    puzrewardfun();
    if (!listed) {
      g.DeductRewardFun(level, stack.number);
      later(kScreenCreditMs, false);
    }
    return;
  }
  // 1. to 3.
  GlowVisFalseFun();
  keepTaken();
  hide(partOfLevel(markerPath(stack)));
  // 4.
  auto popUp = partOfLevelAs<rt::MovieClip>("rewardpan");
  if (popUp) {
    popUp->setVisible(true);
    popUp->gotoAndStop(stack.kind == SilverKind::Keys ? kKeyPopUp : kCoinPopUp);
    if (auto count = std::dynamic_pointer_cast<rt::TextField>(partOfLevel("rewardpan.count")))
      count->setText(std::to_string(stack.amount));
    stopAt(partOfLevel("rewardpan.txt1"), language());
  }
  enablefalse();
  // 5.
  after(kPopUpMs, [this, stack] {
    enabletrue();
    if (auto p = partOfLevelAs<rt::MovieClip>("rewardpan")) {
      p->setVisible(false);
      p->gotoAndStop(kPopUpIdle);
    }
    rewardAnimation(stack);
  });
  // 6.
  if (!listed) later(stack.number == 1 ? kFirstCreditMs : kCreditMs, true);
}

}  // namespace level
