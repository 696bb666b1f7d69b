// The daily wheel: the panel `spinPanel` in the layer `spinmc`, its ten
// segments and their prizes by tier, the spin and its prize, the bag of stop
// angles with the two rare stops, and the 24-hour refill of the spins on
// `SpinTimerdaily`.
//
// A prize is kept as soon as it is shown: its end script takes the spin,
// pays and marks a rare stop used in one write of the record before the
// amount shows; the coin flight that follows only animates. A prize once
// found plays on to its end even when the panel is closed meanwhile.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "CL_UI/language_frames.h"
#include "level_road/level_road_part.h"
#include "rewards/rewards_part.h"
#include "rewards/wheel_support.h"
#include "runtime/core/random.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace rewards {

namespace {

using shell::saved::Key;

// Names the balance a prize goes to. stopspinner uses it to decide whether the shown balance label
// must change, and spinPay switches on it to pick the saved count.
enum class Paid { SilverCoins, GoldCoins, GoldKeys };

// One segment of the face: its tier-0 prize (silver prizes double per tier,
// the gold ones stay), what it pays, the sound at the stop (none: ""), the
// balance label shown while it pays and its prize clip.
struct DailySegment {
  std::int32_t tierZero;
  Paid paid;
  // Must not be null: stopspinner reads its first character to decide whether there is a sound to
  // play.
  const char* sound;
  const char* balance;
  const char* prizeClip;
};
// Segments are numbered from 1, so segment n sits at index n - 1. The order must match the face's
// ss1 to ss10 fields, the countvalues members and the number winningSegment returns; moving a row
// changes what a stop pays.
constexpr std::array<DailySegment, 10> kSegments = {{
    {50, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {150, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {10, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {50, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {25, Paid::SilverCoins, "spingift", "slcointxt", "s1"},
    {100, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {50, Paid::SilverCoins, "rrpop", "slcointxt", "s1"},
    {100, Paid::SilverCoins, "", "slcointxt", "s1"},
    {60, Paid::GoldCoins, "", "gcointxt", "s3"},
    {20, Paid::GoldKeys, "", "gkeytxt", "s4"},
}};
constexpr const char* kBalanceLabels[] = {"slcointxt", "gcointxt", "gkeytxt"};
constexpr const char* kPrizeClips[] = {"s1", "s2", "s3", "s4"};
// One-based segment numbers, tied to the GoldCoins and GoldKeys rows of kSegments. spinPay uses
// them to mark the rare stops as used, so they must move with those rows.
constexpr int kGoldCoinSegment = 9;
constexpr int kGoldKeySegment = 10;
constexpr int kHighestTier = 3;
// The rare draws: one value of the draw stops on the gold coins, the last on
// the gold keys; the stops turn the face back by one and two segments.
constexpr std::int64_t kGoldCoinDraw = 50000;
// Ten segments share 360 degrees, 36 each, so -36 is one segment back and -72 two.
constexpr double kGoldCoinStop = -36;
constexpr double kGoldKeyStop = -72;
constexpr double kSpinSeconds = 2.5;
constexpr double kPressedFaceMs = 100;
constexpr double kSilverLabelBackMs = 300;
constexpr double kTickStartMs = 500;
// One second short of 24 hours: 86400000 - 1000.
constexpr double kLastCountdownMs = 86399000;
constexpr std::int32_t kRefilledSpins = 5;
constexpr int kAmountFrame = 10;

// Folds every value outside 1 to 3 to tier 0, which bounds both the shift in dailyPrize and the
// panel frame (tier + 1, so 1 to 4). Applying it twice changes nothing, so openSpinPanel can pass
// an already folded tier to dailyPrize.
std::int32_t tierOf(std::int32_t wheelpurchase) {
  return wheelpurchase >= 1 && wheelpurchase <= kHighestTier ? wheelpurchase : 0;
}

// Returns a reference to the member itself, so openSpinPanel writes through it and spinEnd and
// spinPay read the same number back. The segment must be 1 to 10; nothing checks it here.
std::int32_t& countvalue(RewardsPart& part, int segment) {
  std::int32_t* values[] = {&part.countvalues1, &part.countvalues2, &part.countvalues3, &part.countvalues4,
                            &part.countvalues5, &part.countvalues6, &part.countvalues7, &part.countvalues8,
                            &part.countvalues9, &part.countvalues10};
  return *values[segment - 1];
}

}  // namespace

// The shift doubles silver prizes once per tier: segment 2 pays 150 at tier 0 and 150 << 3 = 1200
// at tier 3, while segment 9 pays 60 at every tier. The segment must be 1 to 10.
std::int32_t dailyPrize(std::int32_t wheelpurchase, int segment) {
  const DailySegment& s = kSegments[static_cast<std::size_t>(segment - 1)];
  return s.paid == Paid::SilverCoins ? s.tierZero << tierOf(wheelpurchase) : s.tierZero;
}

namespace {

// Yields null when no panel is held, which is how openSpinPanel knows there is nothing to open.
ObjectPtr panelOf(shell::GameShell& g) { return std::dynamic_pointer_cast<rt::DisplayObject>(g.spinmcPanel); }

// Gold coins are kept in NewTotalHintCount and gold keys in NewTotalKeyCount, the same counts
// spinPay adds to. Two of the fields are both called sctxt and differ only by their parent label.
void writeBalances(shell::GameShell& g, const ObjectPtr& panel) {
  rt::setNumberText(rt::pathOf(panel, "slcointxt.sctxt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(panel, "gcointxt.gctxt"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(panel, "gkeytxt.sctxt"), g.NewTotalKeyCount);
}

// Shows the one label that matches and hides the others. The comparison is made on std::string
// because comparing the two char pointers would compare addresses, not text.
void showBalanceLabel(const ObjectPtr& panel, const char* shown) {
  for (const char* label : kBalanceLabels) rt::show(rt::partOf(panel, label), std::string(label) == shown);
}

void resetPrizeClips(const ObjectPtr& panel) {
  for (const char* clip : kPrizeClips) rt::stopAt(rt::partOf(panel, clip), 1);
}

void writeSpinsLeft(shell::GameShell& g, const ObjectPtr& panel, std::int32_t spins) {
  showLanguage(rt::pathOf(panel, "spinner.spinsstxt"), g.Language);
  rt::setNumberText(rt::pathOf(panel, "spinner.ssr.sptxt"), spins);
}

// Measured from the kept stamp instead of adding up ticks, so time during which no tick ran still
// counts towards the refill.
double elapsedSinceStamp(const shell::GameShell& g) { return std::floor(loop().epochMs() - g.spinentry); }

}  // namespace

// ---- the title screen's icon and button ----

void RewardsPart::SpinWheelVisible() {
  shell::GameShell& g = shell();
  const ObjectPtr pack = rt::partOf(&g, "spinpack");
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(pack))
    if (auto icon = std::dynamic_pointer_cast<rt::DisplayObject>(spinlog)) holder->addChild(icon);
  rt::show(pack, true);
  press(pack, g.handler(&RewardsPart::spin_fun));
}

// Carries out an opening that spin_fun_unasked put off because a level was loaded. While a level
// is still loaded the request simply stays pending.
void RewardsPart::spinopenwaiting() {
  if (!spinOpenWaiting || shell().levelLoaded()) return;
  spinOpenWaiting = false;
  openSpinPanel();
}

// ---- opening ----

void RewardsPart::spin_fun(rt::Event&) { openSpinPanel(); }

// Opens the panel without a press, after a refill, a tier grant or the last spin. With a level
// loaded it only sets a flag, so several requests made during one level end in a single opening.
void RewardsPart::spin_fun_unasked() {
  if (!spinmcPanel) return;
  if (shell().levelLoaded()) {
    spinOpenWaiting = true;
    return;
  }
  openSpinPanel();
}

void RewardsPart::openSpinPanel() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  if (!panel) return;
  // Any opening satisfies a waiting request; left set, the flag would make spinopenwaiting open
  // the panel a second time.
  spinOpenWaiting = false;
  // 1.
  g.ClickSound();
  const ObjectPtr layer = rt::partOf(&g, "spinmc");
  holdOnly(layer, panel);
  rt::show(layer, true);
  // Tells Spinhandler that the panel is open, so its ticks redraw the countdown; closespinpanel
  // sets it back to 0.
  spintimeshowww = 1;
  // 2.
  const std::int32_t tier = tierOf(g.wheelpurchase);
  rt::stopAt(panel, tier + 1);
  for (int segment = 1; segment <= static_cast<int>(kSegments.size()); ++segment) {
    // The amounts are stored here for the current tier and later paid from the same members, so
    // the number on the face is the number spinPay adds.
    countvalue(*this, segment) = dailyPrize(tier, segment);
    rt::setNumberText(rt::pathOf(panel, "spinner1.ss" + std::to_string(segment)), countvalue(*this, segment));
  }
  // 3. A spin under way keeps the spinner to itself until its prize ends.
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  if (!spinUnderWay) takesPresses(spinner, true);
  // A positive spinhrstime means that a refill day is being counted; a refill sets it to 0, which
  // hides both boxes.
  const bool counting = g.spinhrstime > 0;
  rt::show(rt::partOf(panel, "timebox"), counting);
  rt::show(rt::partOf(panel, "nextspin"), counting);
  showLanguage(rt::pathOf(panel, "nextspin.txt"), g.Language);
  rt::stopAt(spinner, 1);
  press(rt::partOf(panel, "sbtnClose"), g.handler(&RewardsPart::closspin));
  // During a spin a prize clip may be playing towards the last frame, whose script pays. Sending
  // it back to frame 1 would stop it before that frame.
  if (!spinUnderWay) resetPrizeClips(panel);
  writeSpinsLeft(g, panel, g.SpinWheelCount);
  // 4.
  showBalanceLabel(panel, "slcointxt");
  writeBalances(g, panel);
  // 5.
  if (g.SpinWheelCount > 0) press(spinner, g.handler(&RewardsPart::spinclickfun));
  // 6.
  if (g.SpinWheelCount == 0) SpinWheelTimeHandler();
  // 7.
  const ObjectPtr tierBox = rt::partOf(panel, "spintimebox");
  rt::show(tierBox, tier > 0);
  showLanguage(rt::pathOf(tierBox, "mc.dtxt"), g.Language);
}

// ---- a spin ----

void RewardsPart::spinclickfun(rt::Event&) {
  shell::GameShell& g = shell();
  // 1.
  g.ClickSound();
  // The count is tested here but lowered only in spinPay, seconds later. Until then spinUnderWay
  // is what keeps another press from starting a second spin on the same remaining one.
  if (g.SpinWheelCount <= 0 || spinUnderWay) return;
  const ObjectPtr panel = panelOf(g);
  // 2.
  g.ClickSound();
  spinUnderWay = true;
  const ObjectPtr spinner = rt::partOf(panel, "spinner");
  takesPresses(spinner, false);
  rt::stopAt(spinner, 2);
  // 3.
  const std::weak_ptr<rt::DisplayObject> weakPanel = panel;
  // Only a weak reference is held, so the pending timeout does not keep the panel alive. The count
  // written here is still the old one, as the spin has not been taken yet.
  loop().setTimeout(g.owner(loop()), kPressedFaceMs, [this, weakPanel] {
    shell::GameShell& g = shell();
    const ObjectPtr panel = weakPanel.lock();
    if (!panel) return;
    rt::stopAt(rt::partOf(panel, "spinner"), 1);
    writeSpinsLeft(g, panel, g.SpinWheelCount);
    g.Playsound("spinwheelrotate");
  });
  // 4.
  rt::TweenVars turn;
  // This picks only where the face stops. The prize is decided in stopspinner, which asks
  // winningSegment about the face once the turn has ended.
  turn.rotation = getRandomNumber();
  turn.onComplete = [this] { stopspinner(); };
  shell::Environment::current().tweens->to(rt::partOf(panel, "spinner1"), kSpinSeconds, std::move(turn));
}

// Tries the two rare stops first and otherwise takes an angle from the bag. spinRareDraw, when
// set, replaces the random source, so the draw can be fixed from outside.
double RewardsPart::getRandomNumber() {
  shell::GameShell& g = shell();
  // 1.
  const std::int64_t r = spinRareDraw ? spinRareDraw()
                                      : rt::Random::global().between(0, static_cast<std::int64_t>(spinrandomss) - 1);
  // 2, 3. The rare stop is marked used when its prize is paid.
  if (r == kGoldCoinDraw && !g.spinfree60goldcoin) return kGoldCoinStop;
  // The key draw is the top of the range and moves with spinrandomss, while the coin draw is fixed
  // at 50000 and so needs spinrandomss above that. Once its flag is set, a rare draw falls through
  // to the bag like any other.
  if (r == static_cast<std::int64_t>(spinrandomss) - 1 && !g.spinfree60goldkey) return kGoldKeyStop;
  // 4.
  return rng.refAs<rt::Function>()->call({}).toNumber();
}

// The function handed to makeBag captures this, so the generator must not be called after the part
// is gone.
rt::Value RewardsPart::createRandomNumberGenerator() {
  return makeBag(originalArray, shuffledArray, lastSelected, [this](const rt::ListRef& list) { shuffleArray(list); });
}

void RewardsPart::shuffleArray(const rt::ListRef& list) { shuffle(list); }

// stopspinner calls this after every turn, so the next draw starts with an empty shuffled list. A
// list that was never made is left alone.
void RewardsPart::resetArray() {
  if (shuffledArray) shuffledArray->resize(0);
}

// ---- the result ----

void RewardsPart::stopspinner() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  resetArray();
  // 1 to 10 for a segment, 0 for none.
  const int winner = winningSegment(panel, static_cast<int>(kSegments.size()));
  if (winner == 0) {
    // No prize: the spinner waits for the panel to be opened again.
    spinUnderWay = false;
    // No spin is lost on this path, because the count is lowered only in spinPay.
    return;
  }
  const DailySegment& segment = kSegments[static_cast<std::size_t>(winner - 1)];
  if (*segment.sound) g.Playsound(segment.sound);
  // Silver needs no switch, as its label is the one openSpinPanel shows and coincollected brings
  // back.
  if (segment.paid != Paid::SilverCoins) showBalanceLabel(panel, segment.balance);
  auto clip = rt::pathAs<rt::MovieClip>(panel, segment.prizeClip);
  if (!clip) return;
  clip->gotoAndPlay(1);
  // The payment hangs on this script. Segments 1 to 8 share the clip s1, so the script is set at
  // each stop with the winner of this spin.
  clip->addFrameScript(clip->totalFrames(), [this, winner] { spinEnd(winner); });
}

// ---- the prize ----

void RewardsPart::spinEnd(int segment) {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  auto clip = rt::pathAs<rt::MovieClip>(panel, kSegments[static_cast<std::size_t>(segment - 1)].prizeClip);
  if (!clip) return;
  // Also stops the clip, so it does not play round again to the last frame, whose script leads to
  // the payment.
  clip->gotoAndStop(kAmountFrame);
  rt::stopAt(rt::partOf(clip, "gemanimationspin"), 1);
  // Kept before it shows.
  switch (segment) {
    case 1: coinanimationspin1(); break;
    case 2: coinanimationspin2(); break;
    case 3: coinanimationspin3(); break;
    case 4: coinanimationspin4(); break;
    case 5: coinanimationspin5(); break;
    case 6: coinanimationspin6(); break;
    case 7: coinanimationspin7(); break;
    case 8: coinanimationspin8(); break;
    case 9: coinanimationspin9(); break;
    case 10: coinanimationspin10(); break;
    default: break;
  }
  rt::setNumberText(rt::pathOf(clip, "ss1.ssb1"), countvalue(*this, segment));
}

void RewardsPart::spinendfun() { spinEnd(1); }
void RewardsPart::spinendfun2() { spinEnd(2); }
void RewardsPart::spinendfun3() { spinEnd(3); }
void RewardsPart::spinendfun4() { spinEnd(4); }
void RewardsPart::spinendfun5() { spinEnd(5); }
void RewardsPart::spinendfun6() { spinEnd(6); }
void RewardsPart::spinendfun7() { spinEnd(7); }
void RewardsPart::spinendfun8() { spinEnd(8); }
void RewardsPart::spinendfun9() { spinEnd(9); }
void RewardsPart::spinendfun10() { spinEnd(10); }

// Runs once per spin and relies on spinclickfun having found at least one spin left, since it
// lowers the count without a test.
void RewardsPart::spinPay(int segment) {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  // The spin taken, the prize paid and a rare stop marked used, in one write.
  g.SpinWheelCount -= 1;
  g.keep<Key::SpinWheelCount>();
  const std::int32_t amount = countvalue(*this, segment);
  switch (kSegments[static_cast<std::size_t>(segment - 1)].paid) {
    case Paid::SilverCoins:
      g.TotalsilvercoinCount += amount;
      g.keep<Key::TotalsilvercoinCount>();
      break;
    case Paid::GoldCoins:
      g.NewTotalHintCount += amount;
      g.keep<Key::NewTotalHintCount>();
      break;
    case Paid::GoldKeys:
      g.NewTotalKeyCount += amount;
      g.keep<Key::NewTotalKeyCount>();
      break;
  }
  // The mark follows the segment paid, not the draw that led there. From then on getRandomNumber
  // no longer gives this rare stop.
  if (segment == kGoldCoinSegment) {
    g.spinfree60goldcoin = true;
    g.keep<Key::spinfree60goldcoin>();
  }
  if (segment == kGoldKeySegment) {
    g.spinfree60goldkey = true;
    g.keep<Key::spinfree60goldkey>();
  }
  g.MainStorage();
  rt::setNumberText(rt::pathOf(panel, "spinner.ssr.sptxt"), g.SpinWheelCount);
  // The coin flight.
  g.Playsound("coinsmovement");
  auto clip = rt::pathAs<rt::MovieClip>(panel, kSegments[static_cast<std::size_t>(segment - 1)].prizeClip);
  auto flight = rt::pathAs<rt::MovieClip>(clip, "gemanimationspin");
  if (!flight) return;
  flight->gotoAndPlay(2);
  flight->addFrameScript(flight->totalFrames(), [this] { coincollected(); });
}

void RewardsPart::coinanimationspin1() { spinPay(1); }
void RewardsPart::coinanimationspin2() { spinPay(2); }
void RewardsPart::coinanimationspin3() { spinPay(3); }
void RewardsPart::coinanimationspin4() { spinPay(4); }
void RewardsPart::coinanimationspin5() { spinPay(5); }
void RewardsPart::coinanimationspin6() { spinPay(6); }
void RewardsPart::coinanimationspin7() { spinPay(7); }
void RewardsPart::coinanimationspin8() { spinPay(8); }
void RewardsPart::coinanimationspin9() { spinPay(9); }
void RewardsPart::coinanimationspin10() { spinPay(10); }

// Runs on the last frame of the coin flight. The prize is already saved, so this only brings the
// balance texts up to date, frees the spinner and, when no spins are left, starts the refill.
void RewardsPart::coincollected() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  // 3.
  spinUnderWay = false;
  takesPresses(rt::partOf(panel, "spinner"), true);
  resetPrizeClips(panel);
  writeBalances(g, panel);
  g.MainStorage();
  g.updateCoins();
  const std::weak_ptr<rt::DisplayObject> weakPanel = panel;
  // The delay leaves a gold balance visible for a moment with its new amount before the silver
  // label returns.
  loop().setTimeout(g.owner(loop()), kSilverLabelBackMs, [weakPanel] {
    if (const ObjectPtr panel = weakPanel.lock()) showBalanceLabel(panel, "slcointxt");
  });
  // 4.
  if (g.SpinWheelCount > 0) return;
  g.SpinWheelCount = 0;
  g.keep<Key::SpinWheelCount>();
  rt::setNumberText(rt::pathOf(panel, "spinner.ssr.sptxt"), g.SpinWheelCount);
  // At 0 no refill day is running, so clearing spinvalue makes SpinWheelTimeHandler below set a
  // new stamp. A positive value keeps the running day and its stamp. The clearing must therefore
  // come before that call.
  if (g.spinhrstime <= 0) {
    g.spinvalue = false;
    g.keep<Key::spinvalue>();
  }
  SpinWheelTimeHandler();
  spin_fun_unasked();
}

// ---- closing ----

void RewardsPart::closspin(rt::Event&) {
  shell().ClickSound();
  closespinpanel();
}

void RewardsPart::closespinpanel() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  rt::hide(rt::partOf(&g, "spinmc"));
  // Ticks go on counting towards the refill while the panel is hidden; they just stop redrawing
  // it.
  spintimeshowww = 0;
  rt::show(rt::pathOf(panel, "spinner.ssr"), true);
  // A prize under way plays on to its end on the hidden panel.
  if (!spinUnderWay)
    for (const char* clip : {"s1", "s2"}) rt::stopAt(rt::partOf(panel, clip), 1);
  g.spwheelshow();
  g.minigameselectionpage();
}

// ---- the refill ----

void RewardsPart::SpinWheelTimeHandler() {
  shell::GameShell& g = shell();
  // 1.
  if (!g.spinvalue) {
    // The stamp is set once per refill day. Later calls, such as each opening with no spins left,
    // find spinvalue true and measure from the same start instead of beginning the day again.
    g.spinvalue = true;
    g.spinentry = loop().epochMs();
    g.keep<Key::spinvalue>();
    g.keep<Key::spinentry>();
  }
  // 2.
  g.spinhrstime = elapsedSinceStamp(g);
  g.keep<Key::spinhrstime>();
  // 3.
  if (g.spinhrstime <= kLastCountdownMs) {
    loop().setTimeout(g.owner(loop()), kTickStartMs, [this] { SpininitTime(); });
    return;
  }
  // 4.
  if (g.spinhrstime < onedaytime) return;
  g.spinhrstime = 0;
  g.keep<Key::spinhrstime>();
  // Fills up to 5 and does not add 5: a count of 2 becomes 5, while 7 stays 7.
  if (g.SpinWheelCount <= kRefilledSpins) {
    g.SpinWheelCount = kRefilledSpins;
    g.keep<Key::SpinWheelCount>();
  }
  // When openSpinPanel led here with a count of 0, this may open the panel again from inside that
  // opening. The count is 5 by now, so the inner opening does not return to this method.
  spin_fun_unasked();
}

void RewardsPart::SpininitTime() {
  shell::GameShell& g = shell();
  // May be reached repeatedly; a handler that is already attached stays attached once.
  g.SpinTimerdaily->addListener(g.handler(&RewardsPart::Spinhandler));
  g.SpinTimerdaily->start();
}

void RewardsPart::Spinhandler(rt::Timer&) {
  shell::GameShell& g = shell();
  // 1.
  g.spinhrstime = elapsedSinceStamp(g);
  g.keep<Key::spinhrstime>();
  // 2.
  if (g.spinhrstime >= onedaytime) {
    // Set before the redraw below, so that spintimeformat1 hides the countdown boxes. The 0 also
    // tells coincollected to start a new day the next time the spins run out.
    g.spinhrstime = 0;
    g.keep<Key::spinhrstime>();
    if (g.SpinWheelCount <= kRefilledSpins) {
      g.SpinWheelCount = kRefilledSpins;
      g.keep<Key::SpinWheelCount>();
    }
    g.SpinTimerdaily->removeListener(g.handler(&RewardsPart::Spinhandler));
    spintimeformat();
    spin_fun_unasked();
    return;
  }
  // 3.
  if (spinmcPanel && spintimeshowww == 1) spintimeformat1();
}

// Redraws even when the panel is closed, unlike the per-tick path in Spinhandler, which also asks
// for spintimeshowww.
void RewardsPart::spintimeformat() {
  if (spinmcPanel) spintimeformat1();
}

void RewardsPart::spintimeformat1() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  remainingtime = onedaytime - g.spinhrstime;
  const bool counting = g.spinhrstime > 0;
  rt::show(rt::partOf(panel, "timebox"), counting);
  rt::show(rt::partOf(panel, "nextspin"), counting);
  showLanguage(rt::pathOf(panel, "nextspin.txt"), g.Language);
  // The cast drops the fraction left by fmod. With 5025000 ms remaining, the hours are 1.39, so 1;
  // the minutes 83.75 mod 60, so 23; the seconds 5025 mod 60 = 45.
  spintotalhours = static_cast<std::int32_t>(std::fmod(remainingtime / 3600000, 24));
  spintotalminutes = static_cast<std::int32_t>(std::fmod(remainingtime / 60000, 60));
  spintotalseconds = static_cast<std::int32_t>(std::fmod(remainingtime / 1000, 60));
  showText(rt::pathOf(panel, "timebox.hrtxt"), twoDigits(spintotalhours));
  showText(rt::pathOf(panel, "timebox.mintxt"), twoDigits(spintotalminutes));
  showText(rt::pathOf(panel, "timebox.sectxt"), twoDigits(spintotalseconds));
}

// ---- the tier grants ----

void RewardsPart::grantTier(std::int32_t tier) {
  shell::GameShell& g = shell();
  // Must be set before the panel opens, because openSpinPanel takes the frame and all prizes from
  // it: tier 2 shows frame 3, and segment 1 then pays 50 << 2 = 200.
  g.wheelpurchase = tier;
  g.keep<Key::wheelpurchase>();
  g.SpinDayvalue = false;
  g.keep<Key::SpinDayvalue>();
  g.spinpurchasefun();
  spin_fun_unasked();
}

void RewardsPart::spinwheelsuccess1() { grantTier(1); }
void RewardsPart::spinwheelsuccess2() { grantTier(2); }
void RewardsPart::spinwheelsuccess3() { grantTier(3); }

}  // namespace rewards
