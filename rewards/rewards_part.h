// The rewards' part of the hub: spin wheels, boosters, achievements. Its
// transient fields are in rewards/rewards_fields.def.
#pragma once

#include <cstdint>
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

  // ---- the start-up's calls of the rewards, not built yet ----
  // Attach the daily or the weekly booster tick to the shared one-second
  // timer and start it.
  void dailyofferinitTime();
  void weeklyofferinitTime();

  // ---- the title screen's calls of the rewards, not built yet ----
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
};

}  // namespace rewards
