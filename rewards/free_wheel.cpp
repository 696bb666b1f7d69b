// The free wheel: the panel `spinPanelfree` in the layer `spinmcfree`, its
// eight segments paying skip tickets, gold coins or video credits, spins
// earned by rewarded adverts, and its two bags of stop angles (one per help
// mode).
//
// A free spin holds the game's input off from the press to the end of its
// prize; every way a spin ends gives it back (the prize's end, a stop with no
// winner, the panel made anew by the title screen). As on the daily wheel a
// prize is kept in one write of the record before its amount shows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "rewards/rewards_part.h"
#include "rewards/wheel_support.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace rewards {

namespace {

using shell::saved::Key;

// Decides which counter spinPayFree raises and keeps: SkipTickets goes to NewTotalSkipCount,
// GoldCoins to NewTotalHintCount, VideoCredits to TotalGemCount.
enum class PaidFree { SkipTickets, GoldCoins, VideoCredits };

// One segment: its amount (also its label), what it pays, the sound at the
// stop (none: ""), the frame its prize clip plays from and the clip's flight
// child.
struct FreeSegment {
  std::int32_t amount;
  PaidFree paid;
  const char* sound;
  int startFrame;
  const char* flight;
};
// The position is the segment number less one, and that number also picks the hit area h<k>, the
// label ss<k> and the clip s<k> on the panel. Moving an entry therefore changes what a stop at
// that place pays. The fifth entry, for example, answers to h5 and s5 and pays 3 video credits.
constexpr std::array<FreeSegment, 8> kFreeSegments = {{
    {2, PaidFree::SkipTickets, "rrpop", 1, "gemanimationspin"},
    {2, PaidFree::GoldCoins, "rrpop", 1, "coinanimationspin"},
    {3, PaidFree::GoldCoins, "rrpop", 1, "gemanimationspin"},
    {1, PaidFree::SkipTickets, "rrpop", 1, "coinanimationspin"},
    {3, PaidFree::VideoCredits, "spingift", 1, "coinanimationspin"},
    {1, PaidFree::GoldCoins, "rrpop", 2, "coinanimationspin"},
    {3, PaidFree::VideoCredits, "rrpop", 2, "gemanimationspin"},
    {2, PaidFree::SkipTickets, "", 2, "gemanimationspin"},
}};
constexpr int kFreeCount = static_cast<int>(kFreeSegments.size());
constexpr double kFreeSpinSeconds = 1.5;
// spinEndFree stops the prize clip on this frame before it writes the amount into it.
constexpr int kAmountFrame = 10;
constexpr int kLoadingFrame = 2;

// k runs from 1 to 8 and is not checked here: 3 reads index 2, the 3 gold coins. The value 0 that
// winningSegment gives for no winner must be sorted out first, as stopspinnerfree does.
const FreeSegment& segmentOf(int k) { return kFreeSegments[static_cast<std::size_t>(k - 1)]; }
std::string prizeClipOf(int k) { return "s" + std::to_string(k); }

// Null when the field holds nothing or something that is not a display object.
ObjectPtr panelOf(shell::GameShell& g) { return std::dynamic_pointer_cast<rt::DisplayObject>(g.spinmcPanelfree); }

void resetPrizeClips(const ObjectPtr& panel) {
  for (int k = 1; k <= kFreeCount; ++k) rt::stopAt(rt::partOf(panel, prizeClipOf(k)), 1);
}

// Follows the count at the moment of the call, so it has to run again after a refresh or an
// opening. With no spins left it takes the handler off the spinner.
void wireSpinner(shell::GameShell& g, const ObjectPtr& panel) {
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  if (g.spincountfree > 0) press(spinner, g.handler(&RewardsPart::freespinstart));
  else unpress(spinner, g.handler(&RewardsPart::freespinstart));
}

}  // namespace

// The function value keeps references to these fields and the part's own pointer, so it must not
// be called after the part is gone. Both help modes record their last angle in the same
// lastSelectedfree.
rt::Value RewardsPart::createRandomNumberGeneratorfreeh() {
  return makeBag(originalArrayfreeh, shuffledArrayfreeh, lastSelectedfree,
                 [this](const rt::ListRef& list) { shuffleArrayfree(list); });
}

rt::Value RewardsPart::createRandomNumberGeneratorfreem() {
  return makeBag(originalArrayfreem, shuffledArrayfreem, lastSelectedfree,
                 [this](const rt::ListRef& list) { shuffleArrayfree(list); });
}

void RewardsPart::shuffleArrayfree(const rt::ListRef& list) { shuffle(list); }

// Hardmode is read at each draw, so a change of mode takes effect at the next spin. The chosen
// field must already hold a function made by one of the two creators above, since the call has no
// fallback.
double RewardsPart::getRandomNumberfree() {
  const rt::Value& bag = shell().Hardmode ? rngfreeh : rngfreem;
  return bag.refAs<rt::Function>()->call({}).toNumber();
}

// Empties only the shared list, so the next refill copies the original angles again. The bag's own
// cycle is untouched: with five angles and two drawn, the other three still come out first.
void RewardsPart::resetArrayfree() {
  const rt::ListRef& source = shell().Hardmode ? shuffledArrayfreeh : shuffledArrayfreem;
  if (source) source->resize(0);
}

// ---- refresh and opening ----

void RewardsPart::spinvisiblefree() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  // A spin of a panel made before this one never ends: its input comes back.
  if (freeSpinningPanel && freeSpinningPanel != spinmcPanelfree) freeSpinEnded();
  // The layer holds the panel, hidden until it is opened, so that a rewarded
  // advert watched while the layer shows earns a spin before the first
  // opening.
  if (panel && !panel->parent()) {
    rt::hide(panel);
    holdOnly(rt::partOf(&g, "spinmcfree"), panel);
  }
  // 1.
  const ObjectPtr pack = rt::partOf(&g, "spinpackfree");
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(pack))
    if (auto icon = std::dynamic_pointer_cast<rt::DisplayObject>(spinlogfree)) holder->addChild(icon);
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  rt::show(rt::partOf(spinner, "ssr"), true);
  // 2.
  rt::setNumberText(rt::pathOf(panel, "coins_mc.txtCoins"), g.NewTotalHintCount);
  showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
  // The count is written only while the face already stands on frame 1; spin_funfree writes it at
  // every opening, after its own move to that frame.
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(spinner); clip && clip->currentFrame() == 1)
    rt::setNumberText(rt::pathOf(spinner, "ssr.sptxt"), g.spincountfree);
  // 3.
  for (int k = 1; k <= kFreeCount; ++k)
    rt::setNumberText(rt::pathOf(panel, "spinner1.ss" + std::to_string(k)), segmentOf(k).amount);
  // 4.
  rt::show(pack, g.spincountfree > 0);
  // 5.
  resetPrizeClips(panel);
  press(pack, g.handler(&RewardsPart::spin_funfree));
  press(rt::partOf(panel, "sbtnClose"), g.handler(&RewardsPart::closspinfree));
  // 6.
  rt::stopAt(spinner, 1);
  showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
  wireSpinner(g, panel);
}

void RewardsPart::spin_funfree(rt::Event&) {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  // Without a panel the press does nothing, not even the click sound.
  if (!panel) return;
  g.ClickSound();
  const ObjectPtr layer = rt::partOf(&g, "spinmcfree");
  // The panel must be in the layer before the layer is shown, or a panel left from before could
  // appear in its place.
  holdOnly(layer, panel);
  rt::show(panel, true);
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  rt::stopAt(spinner, 1);
  showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
  rt::setNumberText(rt::pathOf(spinner, "ssr.sptxt"), g.spincountfree);
  // This second box shows the video credits, while spinvisiblefree fills coins_mc with the gold
  // coins.
  rt::setNumberText(rt::pathOf(panel, "coins_mc2.txtCoins"), g.TotalGemCount);
  rt::show(layer, true);
  wireSpinner(g, panel);
}

// ---- a spin ----

void RewardsPart::freespinstart(rt::Event&) {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  auto face = std::dynamic_pointer_cast<rt::MovieClip>(spinner);
  // 1.
  g.ClickSound();
  // A set freeSpinningPanel means that a spin or its prize is still running, so a second press
  // starts nothing; only the click is heard.
  if (!face || freeSpinningPanel) return;
  // 2.
  if (face->currentFrame() == 1) {
    showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
    rt::setNumberText(rt::pathOf(spinner, "ssr.sptxt"), g.spincountfree);
    // Input goes off and the panel is noted before the tween starts; freeSpinEnded undoes both. No
    // spin is taken off the count here: spinPayFree does that, so a spin that stops without a
    // winner costs nothing.
    g.setMouseChildren(false);
    // Serves as the running flag and also tells which panel is turning, which lets spinvisiblefree
    // notice that the panel was replaced meanwhile.
    freeSpinningPanel = spinmcPanelfree;
    g.Playsound("spinwheelrotate");
    rt::TweenVars turn;
    // One angle leaves the bag for each spin, and the tween turns the face to it. The prize is not
    // chosen here: stopspinnerfree reads it from where the face comes to rest.
    turn.rotation = getRandomNumberfree();
    turn.onComplete = [this] { stopspinnerfree(); };
    shell::Environment::current().tweens->to(rt::partOf(panel, "spinner1"), kFreeSpinSeconds, std::move(turn));
    return;
  }
  // 3. The empty face asks for an advert.
  if (g.freespinwatchadcount < 1) {
    showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
    g.ClickSound();
    if (auto loading = rt::pathAs<rt::MovieClip>(spinner, "pros1")) loading->gotoAndPlay(kLoadingFrame);
    g.displayIncentivizedAd();
  }
}

// The counterpart of the start of a spin. Both steps are needed: with the panel still noted, every
// later press on the spinner would be ignored, and with the children off no press would arrive.
void RewardsPart::freeSpinEnded() {
  shell::GameShell& g = shell();
  freeSpinningPanel.reset();
  g.setMouseChildren(true);
}

void RewardsPart::stopspinnerfree() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  const int winner = winningSegment(panel, kFreeCount);
  // No hit area meets the pointer: the spin ends unpaid and the count stays as it was.
  if (winner == 0) {
    freeSpinEnded();
    return;
  }
  const FreeSegment& segment = segmentOf(winner);
  // The test reads the first character, so an entry without a sound needs an empty string and not
  // a null pointer.
  if (*segment.sound) g.Playsound(segment.sound);
  auto clip = rt::pathAs<rt::MovieClip>(panel, prizeClipOf(winner));
  // Without its clip nothing would ever reach spinEndFree, so the input is given back here.
  if (!clip) {
    freeSpinEnded();
    return;
  }
  clip->gotoAndPlay(segment.startFrame);
  // The payment waits for the clip's last frame. The winner is captured by value because the
  // script runs long after this method has returned.
  clip->addFrameScript(clip->totalFrames(), [this, winner] { spinEndFree(winner); });
}

// ---- the prize ----

void RewardsPart::spinEndFree(int k) {
  shell::GameShell& g = shell();
  auto clip = rt::pathAs<rt::MovieClip>(panelOf(g), prizeClipOf(k));
  if (!clip) return;
  // Stopping here keeps the clip from running on and shows the frame that carries the amount.
  clip->gotoAndStop(kAmountFrame);
  // The flight child rests on frame 1 until spinPayFree plays it from frame 2, so this reset has
  // to come before the payment.
  rt::stopAt(rt::partOf(clip, segmentOf(k).flight), 1);
  // Kept before it shows.
  switch (k) {
    case 1: coinanimationspin1free(); break;
    case 2: coinanimationspin2free(); break;
    case 3: coinanimationspin3free(); break;
    case 4: coinanimationspin4free(); break;
    case 5: coinanimationspin5free(); break;
    case 6: coinanimationspin6free(); break;
    case 7: coinanimationspin7free(); break;
    case 8: coinanimationspin8free(); break;
    default: break;
  }
  // For segment 3 the path is ss3.ssb3 inside the clip s3, and the text is 3.
  rt::setNumberText(rt::pathOf(clip, "ss" + std::to_string(k) + ".ssb" + std::to_string(k)), segmentOf(k).amount);
}

void RewardsPart::spinendfunfree() { spinEndFree(1); }
void RewardsPart::spinendfun2free() { spinEndFree(2); }
void RewardsPart::spinendfun3free() { spinEndFree(3); }
void RewardsPart::spinendfun4free() { spinEndFree(4); }
void RewardsPart::spinendfun5free() { spinEndFree(5); }
void RewardsPart::spinendfun6free() { spinEndFree(6); }
void RewardsPart::spinendfun7free() { spinEndFree(7); }
void RewardsPart::spinendfun8free() { spinEndFree(8); }

void RewardsPart::spinPayFree(int k) {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  const FreeSegment& segment = segmentOf(k);
  // The spent spin and the prize are both changed and kept before the one MainStorage call below,
  // so the record never holds one without the other. With 2 spins and 10 video credits, a stop on
  // segment 5 stores 1 spin and 13 credits.
  g.spincountfree -= 1;
  g.keep<Key::spincountfree>();
  switch (segment.paid) {
    case PaidFree::SkipTickets:
      g.NewTotalSkipCount += segment.amount;
      g.keep<Key::NewTotalSkipCount>();
      break;
    case PaidFree::GoldCoins:
      g.NewTotalHintCount += segment.amount;
      g.keep<Key::NewTotalHintCount>();
      break;
    case PaidFree::VideoCredits:
      g.TotalGemCount += segment.amount;
      g.keep<Key::TotalGemCount>();
      break;
  }
  g.MainStorage();
  rt::setNumberText(rt::pathOf(panel, "spinner.ssr.sptxt"), g.spincountfree);
  g.Playsound("coinsmovement");
  auto flight = rt::pathAs<rt::MovieClip>(rt::partOf(panel, prizeClipOf(k)), segment.flight);
  // With no flight to wait for, the spin is finished at once; otherwise the input would stay off.
  if (!flight) {
    coincollect1free();
    return;
  }
  flight->gotoAndPlay(2);
  // The end of the flight leads to coincollect1free, which gives the input back.
  flight->addFrameScript(flight->totalFrames(), [this] { coincollect1free(); });
}

void RewardsPart::coinanimationspin1free() { spinPayFree(1); }
void RewardsPart::coinanimationspin2free() { spinPayFree(2); }
void RewardsPart::coinanimationspin3free() { spinPayFree(3); }
void RewardsPart::coinanimationspin4free() { spinPayFree(4); }
void RewardsPart::coinanimationspin5free() { spinPayFree(5); }
void RewardsPart::coinanimationspin6free() { spinPayFree(6); }
void RewardsPart::coinanimationspin7free() { spinPayFree(7); }
void RewardsPart::coinanimationspin8free() { spinPayFree(8); }

void RewardsPart::coincollect1free() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  // 3.
  freeSpinEnded();
  resetPrizeClips(panel);
  g.MainStorage();
  g.updateCoins();
  // 4.
  if (g.spincountfree > 0) return;
  // Also lifts a count that fell below zero back to 0.
  g.spincountfree = 0;
  g.keep<Key::spincountfree>();
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  // Frame 2 is the empty face. The press handler stays attached, so the next press on it reaches
  // the advert branch of freespinstart.
  rt::stopAt(spinner, 2);
  showLanguage(rt::partOf(spinner, "spinsstxt"), g.Language);
  rt::setNumberText(rt::pathOf(spinner, "ssr.sptxt"), 0);
  // The spins came from an advert: its credit is used up and the wheel closes. With the count at 0
  // the panel stays open on the empty face, where a press asks for an advert.
  if (g.freespinwatchadcount >= 1) {
    g.freespinwatchadcount = 0;
    g.keep<Key::freespinwatchadcount>();
    rt::hide(rt::partOf(&g, "spinmcfree"));
    closespinpanelfree();
  }
}

// ---- closing ----

void RewardsPart::closspinfree(rt::Event&) {
  shell().ClickSound();
  closespinpanelfree();
}

void RewardsPart::closespinpanelfree() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  rt::hide(rt::partOf(&g, "spinmcfree"));
  rt::show(rt::pathOf(panel, "spinner.ssr"), true);
  // Makes the next refill start from the original angles of the current help mode.
  resetArrayfree();
  rt::show(rt::partOf(&g, "spinpackfree"), g.spincountfree > 0);
  // A prize under way plays on to its end on the hidden panel.
  if (!freeSpinningPanel) resetPrizeClips(panel);
}

}  // namespace rewards
