// Level 1's silver pick-ups (levels/level1/silver_stacks.def) and their
// reward animations on the reward panel: the coins' r1, the keys' k1 to k3
// by amount, and the puzzle-reward screen's own coin.
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::SilverKind;

constexpr level::SilverStack kStacks[] = {
#define DH_SILVER(k, kind, amount, holder) {k, SilverKind::kind, amount, holder},
#include "levels/level1/silver_stacks.def"
};

void playReward(Rgamecontainer1& l, const char* clip, const char* sound) {
  if (auto anim = rt::partOf(l.rpan, clip)) {
    anim->setAlpha(1);
    if (auto played = std::dynamic_pointer_cast<rt::MovieClip>(anim)) played->gotoAndPlay(2);
  }
  l.playsound(sound);
}

}  // namespace

std::span<const level::SilverStack> Rgamecontainer1::silverStacks() const { return kStacks; }

void Rgamecontainer1::rewardddcoin() { playReward(*this, "r1", "silvercoin"); }
void Rgamecontainer1::rewardddkey1() { playReward(*this, "k1", "silverkey1"); }
void Rgamecontainer1::rewardddkey2() { playReward(*this, "k2", "silverkey2"); }
void Rgamecontainer1::rewardddkey3() { playReward(*this, "k3", "silverkey3"); }

void Rgamecontainer1::rewardAnimation(const level::SilverStack& stack) {
  if (stack.kind == SilverKind::Coins) {
    rewardddcoin();
    return;
  }
  if (stack.kind != SilverKind::Keys) return;
  if (stack.amount == 1) rewardddkey1();
  else if (stack.amount == 2) rewardddkey2();
  else if (stack.amount == 3) rewardddkey3();
}

void Rgamecontainer1::puzrewardfun() {
  playsound("slivercoin");
  enablefalse();
  if (auto coin = partOfLevelAs<rt::MovieClip>("puzreward.coin")) coin->gotoAndPlay(std::string("a1"));
}

}  // namespace level1
