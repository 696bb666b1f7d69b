// The daily reward panel `dailyreward`: two free claims (gold coins c1, a
// gold key c2) once a period, the period measured on the server's clock.
// The start-up query's answer makes both claims available again when more
// than a day of server seconds has passed since the panel's last opening;
// each opening stamps the server time anew. No timer runs for it.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "economy/panel_support.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;
using ClipPtr = std::shared_ptr<rt::MovieClip>;

constexpr int kRewardFrame = 2;
constexpr double kPeriodSeconds = 86400;
constexpr double kReopenDelayMs = 500;
constexpr double kDimmed = 0.5;

// One claim of the panel: its button's digit, its picture and animation,
// the analytics item, its taken flag and what it pays.
struct Claim {
  const char* button;
  const char* picture;
  const char* animation;
  const char* item;
  bool& (*taken)(shell::GameShell&);
  void (*keepTaken)(shell::GameShell&);
  void (*pay)(shell::GameShell&);
};

const Claim kClaims[] = {
    {"c1", "p1", "anim", "DAILYREWARD_FREEHINT", [](shell::GameShell& g) -> bool& { return g.hintcollect; },
     [](shell::GameShell& g) { g.keep<Key::hintcollect>(); },
     [](shell::GameShell& g) {
       g.NewTotalHintCount += g.RewardCountHint;
       g.keep<Key::NewTotalHintCount>();
     }},
    {"c2", "p2", "anim1", "DAILYREWARD_FREEKEY", [](shell::GameShell& g) -> bool& { return g.keycollect; },
     [](shell::GameShell& g) { g.keep<Key::keycollect>(); },
     [](shell::GameShell& g) {
       g.NewTotalKeyCount += g.RewardCountKey;
       g.keep<Key::NewTotalKeyCount>();
     }},
};

rt::EventLoop& loop() { return *shell::Environment::current().loop; }

ClipPtr rewardPanel(shell::GameShell& g) { return std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("dailyreward")); }

void showBalances(shell::GameShell& g, const ClipPtr& panel) {
  rt::setNumberText(rt::partOf(panel, "htxt"), g.NewTotalHintCount);
  rt::setNumberText(rt::partOf(panel, "ktxt"), g.NewTotalKeyCount);
}

void hidePanel(shell::GameShell& g) {
  auto panel = rewardPanel(g);
  rt::stopAt(panel, 1);
  rt::hide(panel);
}

// A server time that counts: a finite, non-negative whole number of seconds.
bool usableAnswer(const plat::ServerTimeResult& result) {
  return result.ok && std::isfinite(result.seconds) && result.seconds >= 0;
}

}  // namespace

// ---- the server time ----

namespace {

// One server-time query whose answer goes to `handle` on the shell's turn of
// the loop (not after the shell is gone).
void queryServerTime(shell::GameShell& g, void (EconomyPart::*handle)(const plat::ServerTimeResult&)) {
  rt::EventLoop& l = loop();
  const rt::OwnerId owner = g.owner(l);
  EconomyPart* part = &g;
  shell::Environment::current().services->serverTime().query(
      [part, handle, &l, owner](const plat::ServerTimeResult& r) { l.post(owner, [part, handle, r] { (part->*handle)(r); }); });
}

}  // namespace

void EconomyPart::gettime() { queryServerTime(shell(), &EconomyPart::htmlLoaded); }

void EconomyPart::gettime1() { queryServerTime(shell(), &EconomyPart::htmlLoaded1); }

void EconomyPart::htmlLoaded(const plat::ServerTimeResult& result) {
  shell::GameShell& g = shell();
  if (!usableAnswer(result)) {
    rt::log::info("daily reward: no usable server time at start-up (" + result.error + "); nothing reset");
    return;
  }
  numCurrentTime = result.seconds;
  if (numCurrentTime - g.gift_opened_server_Time > kPeriodSeconds) {
    g.gift_Timer_checked = true;
    g.keep<Key::gift_Timer_checked>();
    resetvalues();
  }
}

void EconomyPart::htmlLoaded1(const plat::ServerTimeResult& result) {
  shell::GameShell& g = shell();
  if (!usableAnswer(result)) {
    rt::log::info("daily reward: no usable server time for the opening (" + result.error + "); not stamped");
    return;
  }
  // A server clock behind the stamp does not move the stamp back, so a
  // period is never granted twice.
  if (result.seconds < g.gift_opened_server_Time) {
    rt::log::info("daily reward: the server time lies before the last opening; not stamped");
    return;
  }
  numCurrentTime = result.seconds;
  g.gift_opened_server_Time = result.seconds;
  g.keep<Key::gift_opened_server_Time>();
}

void EconomyPart::resetvalues() {
  shell::GameShell& g = shell();
  g.Dayvalue4 = false;
  g.isDailyRewardShow = false;
  g.hintcollect = false;
  g.keycollect = false;
  g.keep<Key::Dayvalue4>();
  g.keep<Key::isDailyRewardShow>();
  g.keep<Key::hintcollect>();
  g.keep<Key::keycollect>();
}

// ---- the panel ----

void EconomyPart::DailyRewardFun() {
  shell::GameShell& g = shell();
  auto panel = rewardPanel(g);
  if (!panel) {
    rt::log::warn("the main movie has no daily reward panel dailyreward on this frame");
    return;
  }
  // 1.
  if (!g.isDailyRewardShow) {
    g.isDailyRewardShow = true;
    g.keep<Key::isDailyRewardShow>();
  }
  g.gift_Timer_checked = true;
  g.keep<Key::gift_Timer_checked>();
  // 2. and 3.
  gettime1();
  DailyRewardCheck2();
  // 4.
  panel->setVisible(true);
  panel->gotoAndStop(kRewardFrame);
  showLanguage(panel, {"rtxt"}, g.Language);
  auto box = rt::partOf(panel, "closepanel");
  showLanguage(box, {"txt1", "txt2"}, g.Language);
  showLanguage(rt::partOf(box, "yes"), {"txt"}, g.Language);
  showLanguage(rt::partOf(box, "no"), {"txt"}, g.Language);
  if (auto yes = rt::partOf(box, "yes")) yes->addEventListener(rt::events::click, g.handler(&EconomyPart::yesclosefun));
  if (auto no = rt::partOf(box, "no")) no->addEventListener(rt::events::press, g.handler(&EconomyPart::noclosefun));
  rt::hide(box);
  if (auto close = rt::partOf(panel, "btnclose"))
    close->addEventListener(rt::events::click, g.handler(&EconomyPart::dailyrewardclose));
  rt::hide(rt::partOf(panel, "ss"));
  showBalances(g, panel);
  // 5.
  for (const Claim& claim : kClaims) {
    auto picture = rt::partOf(panel, claim.picture);
    auto button = rt::partOf(panel, claim.button);
    const double alpha = claim.taken(g) ? kDimmed : 1.0;
    if (picture) picture->setAlpha(alpha);
    if (button) {
      button->setAlpha(alpha);
      button->addEventListener(rt::events::press, g.handler(&EconomyPart::claimfunn));
      auto label = rt::partOf(button, "txt");
      showLanguage(button, {"txt"}, g.Language);
      rt::noPresses(label);
    }
    auto animation = rt::pathAs<rt::MovieClip>(panel, claim.animation);
    rt::stopAt(animation, 1);
    rt::noPresses(animation);
  }
}

void EconomyPart::claimfunn(rt::Event& event) {
  shell::GameShell& g = shell();
  auto panel = rewardPanel(g);
  const std::string name = event.currentTarget() ? event.currentTarget()->name() : "";
  for (const Claim& claim : kClaims) {
    if (name != claim.button) continue;
    // The flag is set at the press, so a second press, also while the
    // animation runs, pays nothing.
    if (claim.taken(g)) return;
    g.logDailyRewardAdEvent(claim.item);
    claim.taken(g) = true;
    claim.keepTaken(g);
    rt::show(rt::partOf(panel, "ss"), true);
    auto animation = rt::pathAs<rt::MovieClip>(panel, claim.animation);
    g.Playsound("coin");
    claim.pay(g);
    if (!animation) {
      animendpopuphint();
      return;
    }
    animation->addFrameScript(animation->totalFrames(), [this] { animendpopuphint(); });
    animation->gotoAndPlay(2);
    return;
  }
}

void EconomyPart::animendpopuphint() {
  shell::GameShell& g = shell();
  auto panel = rewardPanel(g);
  for (const Claim& claim : kClaims) rt::stopAt(rt::partOf(panel, claim.animation), 1);
  showBalances(g, panel);
  updateCoins();
  loop().setTimeout(g.owner(loop()), kReopenDelayMs, [this] {
    shell::GameShell& hub = shell();
    auto reward = rewardPanel(hub);
    rt::hide(rt::partOf(reward, "ss"));
    DailyRewardFun();
  });
}

void EconomyPart::dailyrewardclose(rt::Event&) {
  shell::GameShell& g = shell();
  g.btnSoundFun();
  hidePanel(g);
}

void EconomyPart::yesclosefun(rt::Event&) {
  shell::GameShell& g = shell();
  g.logDailyRewardFreeClose(std::string("Free_Hint, ") + (g.hintcollect ? "true" : "false") + "Free_Key, " +
                            (g.keycollect ? "true" : "false"));
  g.btnSoundFun();
  hidePanel(g);
}

void EconomyPart::noclosefun(rt::Event&) {
  shell::GameShell& g = shell();
  g.btnSoundFun();
  rt::hide(rt::partOf(rewardPanel(g), "closepanel"));
}

// ---- the date bookkeeping ----

void EconomyPart::DailyRewardCheck() {
  shell::GameShell& g = shell();
  if (!g.isDailyRewardShow || g.Dayvalue4) return;
  const rt::LocalDateTime today = loop().localDateTime();
  g.Dayvalue4 = true;
  g.rewarddays = today.day;
  g.rewardmonth = today.month;
  g.rewardyear = today.year;
  g.keep<Key::Dayvalue4>();
  g.keep<Key::rewarddays>();
  g.keep<Key::rewardmonth>();
  g.keep<Key::rewardyear>();
}

void EconomyPart::DailyRewardCheck2() { DailyRewardCheck(); }

}  // namespace economy
