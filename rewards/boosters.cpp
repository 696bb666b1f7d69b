// The boosters: stretches of play time during which help is free
// (`norestriction`). A grant leaves a code in `hcc` for its tick on the
// shared one-second timer `myTimerdaily`; the daily tick serves the three
// daily tiers, the weekly tick the week of 1 or 2 hours a day. The time runs
// down only while a level is loaded and not paused. Two boxes show it: the
// menus' `timebox` and the level HUD's.
//
// A pending code is kept in the record with the claim that gave it, and the
// record is written whenever a tick takes a code, refills a day or ends a
// booster or a day's time, so none of these is lost to a crash; the
// per-second countdown only sets its key and reaches the file with the next
// save.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "rewards/rewards_part.h"
#include "rewards/wheel_support.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/loop/local_time.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace rewards {

namespace {

using shell::saved::Key;

constexpr double kAttachDelayMs = 500;
constexpr double kTickMs = 1000;
constexpr double kWarningBelowMs = 600000;  // the boxes' warning look under ten minutes
constexpr double kHalfHourMs = 1800000;
constexpr double kHourMs = 3600000;
constexpr double kTwoHoursMs = 7200000;
constexpr std::int32_t kWeekDays = 7;

// The grant codes of hcc.
enum Code : std::int32_t { kNone = 0, kDailyHour = 1, kDailyTwoHours = 2, kWeeklyHour = 3, kWeeklyTwoHours = 4, kDailyHalfHour = 5 };

// The menus on which the shell's own box shows.
bool onMenuBox(shell::GameShell& g) {
  const std::string label = g.currentLabel();
  return label == "Title" || label == "selectionLevel" || label == "chapterselects";
}

ObjectPtr menuBox(shell::GameShell& g) { return rt::partOf(g.self(), "timebox"); }

// The running level's HUD box, or null when no level is loaded.
ObjectPtr hudBox(shell::GameShell& g) {
  if (!g.levelLoaded()) return nullptr;
  level::LevelContainer* level = level::runningLevel(g);
  return level ? rt::partOf(level->mcGamePlayUI, "timebox") : nullptr;
}

bool levelRunning(shell::GameShell& g) {
  if (!g.levelLoaded()) return false;
  level::LevelContainer* level = level::runningLevel(g);
  return level && !level->pausevar;
}

bool dailyOn(const shell::GameShell& g) { return g.halfhrpurchase || g.onehrpurchase || g.twohrpurchase; }
bool weeklyOn(const shell::GameShell& g) { return g.wonehrpurchase || g.wtwohrpurchase; }

void frame(const ObjectPtr& box, int f) { rt::stopAt(box, f); }
int warningFrame(double ms) { return ms > 0 && ms < kWarningBelowMs ? 2 : 1; }

void today(std::int32_t& day, std::int32_t& month, std::int32_t& year) {
  const rt::LocalDateTime now = loop().localDateTime();
  day = now.day;
  month = now.month;
  year = now.year;
}

void stampToday(shell::GameShell& g) {
  today(g.days, g.month, g.year);
  g.keep<Key::days>();
  g.keep<Key::month>();
  g.keep<Key::year>();
}

void keepTime(shell::GameShell& g) {
  g.keep<Key::hrstime>();
  g.keep<Key::norestriction>();
}

void takeCode(shell::GameShell& g) {
  g.hcc = kNone;
  g.keep<Key::hcc>();
}

// The grant's code, and its tick 500 ms later.
void grant(shell::GameShell& g, std::int32_t code, void (RewardsPart::*attach)()) {
  g.hcc = code;
  g.keep<Key::hcc>();
  g.MainStorage();  // with whatever the claim that gave it has set
  RewardsPart* part = &g;
  loop().setTimeout(g.owner(loop()), kAttachDelayMs, [part, attach] { (part->*attach)(); });
}

void attachTick(shell::GameShell& g, void (RewardsPart::*tick)(rt::Timer&)) {
  if (!g.myTimerdaily) return;
  const rt::Timer::Listener listener = g.handler(tick);
  g.myTimerdaily->addListener(listener);  // a tick already attached stays once
  if (!g.myTimerdaily->running()) g.myTimerdaily->start();
}

void detachTick(shell::GameShell& g, void (RewardsPart::*tick)(rt::Timer&)) {
  if (g.myTimerdaily) g.myTimerdaily->removeListener(g.handler(tick));
}

void showBadges(shell::GameShell& g, bool visible) {
  const std::string day = std::to_string(g.totaldays + 1);
  for (const ObjectPtr& box : {menuBox(g), hudBox(g)}) {
    if (!box) continue;
    rt::show(rt::partOf(box, "mc"), visible);
    if (visible) showText(rt::pathOf(box, "mc.day"), day);
  }
}

}  // namespace

// ---- the daily booster ----

void RewardsPart::up30minsuccess() { grant(shell(), kDailyHalfHour, &RewardsPart::dailyofferinitTime); }
void RewardsPart::up1hrsuccess() { grant(shell(), kDailyHour, &RewardsPart::dailyofferinitTime); }
void RewardsPart::up2hrsuccess() { grant(shell(), kDailyTwoHours, &RewardsPart::dailyofferinitTime); }

void RewardsPart::dailyofferinitTime() { attachTick(shell(), &RewardsPart::dailyhrpurchasehandler); }

void RewardsPart::dailyhrpurchasehandler(rt::Timer&) {
  shell::GameShell& g = shell();
  const ObjectPtr box = menuBox(g);
  // 1. At most one code a tick; a code whose tier runs already stays.
  double duration = 0;
  if (g.hcc == kDailyHalfHour && !g.halfhrpurchase) {
    g.halfhrpurchase = true;
    g.keep<Key::halfhrpurchase>();
    duration = kHalfHourMs;
  } else if (g.hcc == kDailyHour && !g.onehrpurchase) {
    g.onehrpurchase = true;
    g.keep<Key::onehrpurchase>();
    duration = kHourMs;
  } else if (g.hcc == kDailyTwoHours && !g.twohrpurchase) {
    g.twohrpurchase = true;
    g.keep<Key::twohrpurchase>();
    duration = kTwoHoursMs;
  }
  if (duration > 0) {
    takeCode(g);
    g.norestriction = true;
    g.hrstime += duration;
    keepTime(g);
    frame(box, 1);
    rt::show(box, true);
    rt::show(hudBox(g), true);
    stampToday(g);
    g.MainStorage();
  }
  // 2.
  today(currentday, currentmonth, currentyear);
  // 3.
  frame(box, warningFrame(g.hrstime));
  timeformat();
  // 4. and 5. The end by the date, or by the time used up.
  const bool later = currentday > g.days || currentmonth > g.month || currentyear > g.year;
  bool ended = later;
  if (!later && levelRunning(g) && dailyOn(g)) {
    g.hrstime -= kTickMs;
    g.keep<Key::hrstime>();
    ended = g.hrstime <= 0;
    if (!ended) {
      rt::show(box, true);
      const ObjectPtr hud = hudBox(g);
      frame(hud, g.hrstime < kWarningBelowMs ? 2 : 1);
      rt::show(hud, true);
      timeformat();
    }
  }
  if (!ended) return;
  detachTick(g, &RewardsPart::dailyhrpurchasehandler);
  g.halfhrpurchase = g.onehrpurchase = g.twohrpurchase = false;
  g.keep<Key::halfhrpurchase>();
  g.keep<Key::onehrpurchase>();
  g.keep<Key::twohrpurchase>();
  g.norestriction = false;
  g.hrstime = 0;
  keepTime(g);
  frame(box, 1);
  rt::show(box, false);
  for (const char* field : {"hrtxt", "mintxt", "sectxt"}) showText(rt::partOf(box, field), "00");
  rt::show(hudBox(g), false);
  g.MainStorage();
}

bool RewardsPart::dailyGrantPending() {
  const std::int32_t code = shell().hcc;
  return code == kDailyHalfHour || code == kDailyHour || code == kDailyTwoHours;
}

// ---- the weekly booster ----

bool RewardsPart::weeklyGrantPending() {
  const std::int32_t code = shell().hcc;
  return code == kWeeklyHour || code == kWeeklyTwoHours;
}

void RewardsPart::wup1hrsuccess() { grant(shell(), kWeeklyHour, &RewardsPart::weeklyofferinitTime); }
void RewardsPart::wup2hrsuccess() { grant(shell(), kWeeklyTwoHours, &RewardsPart::weeklyofferinitTime); }

namespace {

// A top-up sets the running week's day time; without a running week it
// would turn free help on for good (only a running week counts it down), so
// it then changes nothing.
void topUp(RewardsPart& part, shell::GameShell& g, double ms, const char* name) {
  if (!weeklyOn(g)) {
    rt::log::warn(std::string(name) + ": no week runs, the top-up changes nothing");
    return;
  }
  g.hrstime = ms;
  g.norestriction = true;
  keepTime(g);
  RewardsPart* p = &part;
  loop().setTimeout(g.owner(loop()), kAttachDelayMs, [p] { p->weeklyofferinitTime(); });
}

}  // namespace

void RewardsPart::up30minsuccess2() { topUp(*this, shell(), kHalfHourMs, "up30minsuccess2"); }
void RewardsPart::up1hrsuccess2() { topUp(*this, shell(), kHourMs, "up1hrsuccess2"); }
void RewardsPart::up2hrsuccess2() { topUp(*this, shell(), kTwoHoursMs, "up2hrsuccess2"); }

void RewardsPart::weeklyofferinitTime() { attachTick(shell(), &RewardsPart::weeklyhrpurchasehandler); }

void RewardsPart::weeklyhrpurchasehandler(rt::Timer&) {
  shell::GameShell& g = shell();
  const ObjectPtr box = menuBox(g);
  bool write = false;
  // 1.
  double allowance = 0;
  if (g.hcc == kWeeklyHour && !g.wonehrpurchase) {
    g.wonehrpurchase = true;
    g.keep<Key::wonehrpurchase>();
    allowance = kHourMs;
  } else if (g.hcc == kWeeklyTwoHours && !g.wtwohrpurchase) {
    g.wtwohrpurchase = true;
    g.keep<Key::wtwohrpurchase>();
    allowance = kTwoHoursMs;
  }
  if (allowance > 0) {
    takeCode(g);
    g.norestriction = true;
    g.hrstime = allowance;
    keepTime(g);
    frame(box, 1);
    rt::show(box, true);
    rt::show(hudBox(g), true);
    showBadges(g, true);
    stampToday(g);
    write = true;
  }
  // 2.
  today(currentday, currentmonth, currentyear);
  frame(box, warningFrame(g.hrstime));
  timeformat();
  // 3.
  if (!weeklyOn(g)) {
    if (write) g.MainStorage();
    return;
  }
  // 4. The day accounting.
  auto moveStamp = [&g] {
    g.changedaycount = g.totaldays;
    g.days = g.currentday;
    g.keep<Key::changedaycount>();
    g.keep<Key::days>();
  };
  const bool sameDay = currentday == g.days;
  if (currentday > g.days) {
    daycount = currentday - g.days;
    if (daycount < g.totaldays) {
      if (g.monthchanged && !g.monthchanged2) {
        g.monthchanged2 = true;
        g.keep<Key::monthchanged2>();
        g.totaldays += daycount;
        moveStamp();
      } else if (!g.daychange && !g.monthchanged) {
        g.daychange = true;
        g.keep<Key::daychange>();
        moveStamp();
      } else {
        g.totaldays += daycount;
        moveStamp();
      }
    } else {
      g.totaldays = daycount + g.changedaycount;
    }
    g.keep<Key::totaldays>();
  } else if (currentday < g.days) {
    if ((currentmonth > g.month || currentyear > g.year) && !g.monthchanged) {
      g.monthchanged = true;
      g.keep<Key::monthchanged>();
      g.totaldays += 1;
      g.keep<Key::totaldays>();
    }
    moveStamp();
  }
  rt::show(box, true);
  rt::show(hudBox(g), true);
  showBadges(g, true);
  // 5. and 8. The week's end.
  if (g.totaldays >= kWeekDays) {
    detachTick(g, &RewardsPart::weeklyhrpurchasehandler);
    g.wonehrpurchase = g.wtwohrpurchase = false;
    g.keep<Key::wonehrpurchase>();
    g.keep<Key::wtwohrpurchase>();
    g.norestriction = false;
    g.totaldays = 0;
    g.keep<Key::totaldays>();
    g.hrstime = 0;
    keepTime(g);
    timeformat();
    frame(box, 1);
    rt::show(box, false);
    rt::show(hudBox(g), false);
    showBadges(g, false);
    resetvalue();
    g.MainStorage();
    return;
  }
  // 6. The refill of a later counted day, once.
  if (!sameDay && g.totaldays >= 1 && g.totaldays <= kWeekDays - 1) {
    bool* const refills[] = {&g.day2timeadd, &g.day3timeadd, &g.day4timeadd,
                             &g.day5timeadd, &g.day6timeadd, &g.day7timeadd};
    bool& refilled = *refills[g.totaldays - 1];
    if (!refilled) {
      refilled = true;
      switch (g.totaldays) {
        case 1: g.keep<Key::day2timeadd>(); break;
        case 2: g.keep<Key::day3timeadd>(); break;
        case 3: g.keep<Key::day4timeadd>(); break;
        case 4: g.keep<Key::day5timeadd>(); break;
        case 5: g.keep<Key::day6timeadd>(); break;
        default: g.keep<Key::day7timeadd>(); break;
      }
      g.hrstime = g.wonehrpurchase ? kHourMs : kTwoHoursMs;
      g.norestriction = true;
      keepTime(g);
      frame(box, 1);
      rt::show(box, true);
      const ObjectPtr hud = hudBox(g);
      frame(hud, 1);
      rt::show(hud, true);
      showBadges(g, true);
      timeformat();
      write = true;
    }
  }
  // 7. The countdown.
  if (levelRunning(g)) {
    g.hrstime -= kTickMs;
    g.keep<Key::hrstime>();
    const ObjectPtr hud = hudBox(g);
    if (g.hrstime <= 0) {
      g.hrstime = 0;
      g.norestriction = false;
      keepTime(g);
      detachTick(g, &RewardsPart::weeklyhrpurchasehandler);
      frame(box, 1);
      rt::show(box, true);
      frame(hud, 1);
      rt::show(hud, true);
      showBadges(g, true);
      timeformat();
      write = true;
    } else {
      frame(hud, g.hrstime < kWarningBelowMs ? 2 : 1);
      rt::show(hud, true);
      rt::show(box, true);
      showBadges(g, true);
      timeformat();
    }
  }
  if (write) g.MainStorage();
}

void RewardsPart::resetvalue() {
  shell::GameShell& g = shell();
  g.day2timeadd = g.day3timeadd = g.day4timeadd = g.day5timeadd = g.day6timeadd = g.day7timeadd = false;
  g.wonehrpurchase = g.wtwohrpurchase = false;
  g.norestriction = false;
  g.daychange = g.monthchanged = g.monthchanged2 = false;
  g.hrstime = 0;
  g.totaldays = 0;
  g.changedaycount = 0;
  g.keep<Key::day2timeadd>();
  g.keep<Key::day3timeadd>();
  g.keep<Key::day4timeadd>();
  g.keep<Key::day5timeadd>();
  g.keep<Key::day6timeadd>();
  g.keep<Key::day7timeadd>();
  g.keep<Key::wonehrpurchase>();
  g.keep<Key::wtwohrpurchase>();
  g.keep<Key::norestriction>();
  g.keep<Key::daychange>();
  g.keep<Key::monthchanged>();
  g.keep<Key::monthchanged2>();
  g.keep<Key::hrstime>();
  g.keep<Key::totaldays>();
  g.keep<Key::changedaycount>();
  timeformat();
}

// ---- the boxes ----

void RewardsPart::timeformat() {
  shell::GameShell& g = shell();
  ObjectPtr box;
  const bool menu = onMenuBox(g);
  if (menu) box = menuBox(g);
  else box = hudBox(g);
  if (!box) return;
  const double ms = std::max(0.0, g.hrstime);
  totalhours = static_cast<std::int32_t>(std::fmod(std::floor(ms / 3600000), 24));
  totalminutes = static_cast<std::int32_t>(std::fmod(std::floor(ms / 60000), 60));
  totalseconds = static_cast<std::int32_t>(std::fmod(std::floor(ms / 1000), 60));
  showText(rt::partOf(box, "hrtxt"), twoDigits(totalhours));
  showText(rt::partOf(box, "mintxt"), twoDigits(totalminutes));
  showText(rt::partOf(box, "sectxt"), twoDigits(totalseconds));
  if (!menu) timevis();
}

void RewardsPart::timevis() {
  shell::GameShell& g = shell();
  const ObjectPtr box = menuBox(g);
  // 1.
  rt::show(box, dailyOn(g));
  // 2. and 3. The weekly booster's day badge (the HUD box's own visibility
  // is the HUD's and the ticks').
  if (weeklyOn(g)) {
    rt::show(box, true);
    const ObjectPtr hud = hudBox(g);
    rt::show(hud, true);
    showBadges(g, true);
  } else {
    showBadges(g, false);
  }
}

}  // namespace rewards
