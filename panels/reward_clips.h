// The reward animations of the main movie: the first-clear reward box, the
// silver-key reward animation, the flying-currency clips and an idle clip.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
}

namespace panels {

// The first-clear reward box `reward` (class Symbol17copy2_668): two sound
// cues; the level road drives the rest from its labelled frames.
class RewardBox : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol17copy2_668";
  static constexpr int kBlastFrame = 8;
  static constexpr int kFlipFrame = 23;

 protected:
  void onContentReady() override;
};

// The silver-key reward animation `sm1` of `slrewardadpopup` (class
// Symbol119copy6_437): played from frame 2, it stops on frame 16, and half a
// second later the shell's HideRew_pop1 runs.
class SilverKeyReward : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol119copy6_437";
  static constexpr int kEndFrame = 16;
  static constexpr double kHideDelayMs = 500;

 protected:
  void onContentReady() override;

 private:
  void end();
};

// A flying-currency clip: at rest on frame 1; played from frame 2 it plays
// "slivercoin" at its sound frame and at its last frame goes back to frame 1
// and stops.
class CoinFlyClip : public rt::MovieClip {
 public:
  struct Timing {
    const char* behaviour;
    int soundFrame;
    int endFrame;
  };
  static constexpr Timing kClasses[] = {
      {"Symbol24_466", 15, 30},          {"Symbol24copy_473", 15, 23},        {"dfgdfggfgffg_504", 16, 25},
      {"dfgdfggfgffg_519", 16, 33},      {"dfgdfggfgffgcopy3_498", 15, 24}, {"dfgdfggfgffgcopy4_492", 15, 25},
      {"dfgdfggfgffgcopy5_488", 16, 24},
  };

  explicit CoinFlyClip(const Timing& timing) : timing_(timing) {}
  // Registers the seven classes.
  static void registerAll(rt::ClassRegistry& registry);

 protected:
  void onContentReady() override;

 private:
  Timing timing_;
};

// An idle clip that rests on frame 1 (class Symbol33copy3_429).
class IdleClip : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol33copy3_429";

 protected:
  void onContentReady() override;
};

}  // namespace panels
