// The rewards' part of the hub: spin wheels, boosters, achievements. Its
// transient fields are in rewards/rewards_fields.def.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class Event;
class Referent;
class Timer;
}  // namespace rt

namespace rewards {

class RewardsPart : public shell::ShellPart<RewardsPart> {
 public:
  static constexpr const char* kPartName = "rewards::RewardsPart";

#define DH_PART_TABLE "rewards/rewards_fields.def"
#include "shell/part_members.inc"

  // ---- the start-up's calls of the rewards ----
  // Attach the daily or the weekly booster tick to the shared one-second
  // timer and start it.
  void dailyofferinitTime();
  void weeklyofferinitTime();

  // ---- the boosters (rewards/boosters.cpp) ----
  // The daily grants of 30 minutes, 1 hour and 2 hours: a code for the
  // daily tick, attached 500 ms later.
  void up2hrsuccess();
  void dailyhrpurchasehandler(rt::Timer& timer);
  // The weekly grants of 1 or 2 hours a day, the top-ups of a running
  // week's day, the weekly tick and the end of a week.
  void wup1hrsuccess();
  void wup2hrsuccess();
  void up30minsuccess2();
  void up1hrsuccess2();
  void up2hrsuccess2();
  void weeklyhrpurchasehandler(rt::Timer& timer);
  void resetvalue();
  // A grant whose code no tick has taken yet (kept in the record): its tick
  // is attached at start-up as for a running booster.
  bool dailyGrantPending();
  bool weeklyGrantPending();

  // ---- the title screen's calls of the rewards ----
  // Resumes the daily wheel's refill period, or refills it when it is over.
  void SpinWheelTimeHandler();
  // New drawing functions of the wheels' stop angles (a function value that
  // draws from a fresh bag of angles each time it is made).
  rt::Value createRandomNumberGenerator();
  rt::Value createRandomNumberGeneratorfreeh();
  rt::Value createRandomNumberGeneratorfreem();
  // The wheels' icons, shown as the spins allow.
  void SpinWheelVisible();
  void spinvisiblefree();
  // Grants the achievements whose conditions are now met.
  void AchievementCheck();
  // The booster time box: shown while a booster runs, and its time text.
  void timevis();
  void timeformat();
  // Press handler of the daily wheel's button: opens the wheel.
  void spin_fun(rt::Event& event);
  // The daily booster grants of 30 minutes and of one hour of free help.
  void up30minsuccess();
  void up1hrsuccess();

  // ---- the daily wheel (rewards/daily_wheel.cpp) ----
  // Opens the wheel without a press (the refill's end, the tier week's end,
  // a tier grant): at once on the menus, while a level is loaded at the next
  // entry of a menu screen (spinopenwaiting).
  void spin_fun_unasked();
  void spinopenwaiting();
  void spinclickfun(rt::Event& event);
  void stopspinner();
  void spinendfun();
  void spinendfun2();
  void spinendfun3();
  void spinendfun4();
  void spinendfun5();
  void spinendfun6();
  void spinendfun7();
  void spinendfun8();
  void spinendfun9();
  void spinendfun10();
  void coinanimationspin1();
  void coinanimationspin2();
  void coinanimationspin3();
  void coinanimationspin4();
  void coinanimationspin5();
  void coinanimationspin6();
  void coinanimationspin7();
  void coinanimationspin8();
  void coinanimationspin9();
  void coinanimationspin10();
  void coincollected();
  void closspin(rt::Event& event);
  void closespinpanel();
  void SpininitTime();
  void Spinhandler(rt::Timer& timer);
  void spintimeformat();
  void spintimeformat1();
  void shuffleArray(const rt::ListRef& list);
  double getRandomNumber();
  void resetArray();
  void spinwheelsuccess1();
  void spinwheelsuccess2();
  void spinwheelsuccess3();

  // ---- the free wheel (rewards/free_wheel.cpp) ----
  void spin_funfree(rt::Event& event);
  void freespinstart(rt::Event& event);
  void stopspinnerfree();
  void spinendfunfree();
  void spinendfun2free();
  void spinendfun3free();
  void spinendfun4free();
  void spinendfun5free();
  void spinendfun6free();
  void spinendfun7free();
  void spinendfun8free();
  void coinanimationspin1free();
  void coinanimationspin2free();
  void coinanimationspin3free();
  void coinanimationspin4free();
  void coinanimationspin5free();
  void coinanimationspin6free();
  void coinanimationspin7free();
  void coinanimationspin8free();
  void coincollect1free();
  void closspinfree(rt::Event& event);
  void closespinpanelfree();
  void shuffleArrayfree(const rt::ListRef& list);
  double getRandomNumberfree();
  void resetArrayfree();

  // The rare draw of a daily stop, 0 to spinrandomss - 1; unset, the game's
  // seeded random source draws (a test puts its own draw in).
  std::function<std::int64_t()> spinRareDraw;

 private:
  void openSpinPanel();
  void spinEnd(int segment);
  void spinPay(int segment);
  void grantTier(std::int32_t tier);
  void spinEndFree(int segment);
  void spinPayFree(int segment);
  void freeSpinEnded();
};

}  // namespace rewards
