// The mini-game page `minigametitle` with its five games, the shared lives
// of games 1 to 4 and their 24-hour refill (lives panel
// `minigamelivespanel`), and the reward panel `minigamereward` that pays the
// silver coins a game reports, times the reward multiplier.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CL_UI/language_frames.h"
#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "level/level_container.h"
#include "level_road/mini_game_movie.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;
using ClipPtr = std::shared_ptr<rt::MovieClip>;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

constexpr int kGames = 5;
// Games 1 to kGamesWithLives spend lives.
constexpr int kGamesWithLives = 4;
constexpr std::int32_t kFullLives = 10;
// The countdown runs while at most this much of the day has passed.
constexpr double kDayMs = 86400000;
// One second less than the day, 86400000 - 1000: with less than a second left, livesTimeHandler
// refills at once rather than starting the timer.
constexpr double kLastCountdownMs = 86399000;
constexpr double kCountdownStartMs = 500;
constexpr double kClaimClearMs = 1000;
constexpr int kRetryGame = 2;
constexpr const char* kGamePage = "game page";

rt::EventLoop& loopOf() { return *shell::Environment::current().loop; }

ObjectPtr page(shell::GameShell& g) { return g.getChildByName("minigametitle"); }
ObjectPtr livesPanel(shell::GameShell& g) { return g.getChildByName("minigamelivespanel"); }
ClipPtr rewardPanel(shell::GameShell& g) {
  return std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("minigamereward"));
}

void showLanguage(const ObjectPtr& from, std::initializer_list<const char*> paths, const std::string& language) {
  for (const char* path : paths)
    if (auto text = rt::pathAs<cl_ui::LanguageFrameClip>(from, path)) text->showLanguage(language);
}

void showText(const ObjectPtr& object, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(object)) field->setText(text);
}

std::string twoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void press(const ObjectPtr& control, const rt::DisplayObject::Listener& handler) {
  if (control) control->addEventListener(rt::events::press, handler);
}

// A level may stay loaded in MC1 behind the mini-game page; gotogame and onclcikHomebtn7 use this
// to hide it and bring it back.
bool levelLoaded(shell::GameShell& g) {
  auto layer = std::dynamic_pointer_cast<rt::Container>(g.getChildByName("MC1"));
  return layer && layer->numChildren() > 0;
}

// Game 2's root, when game 2 is loaded.
level_road::MiniGameMovie* gameTwo(shell::GameShell& g) {
  if (g.ffft != kRetryGame) return nullptr;
  return dynamic_cast<level_road::MiniGameMovie*>(g.MainRefMc3.get());
}

}  // namespace

// ---- the page ----

void EconomyPart::minigameselectionpage() {
  shell::GameShell& g = shell();
  const ObjectPtr at = page(g);
  if (!at) return;
  // 1.
  at->setVisible(true);
  at->setCacheAsBitmap(true);
  // 2.
  rt::setNumberText(rt::partOf(at, "sctxt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::partOf(at, "sktxt"), g.TotalsilverkeyCount);
  g.keep<Key::TotalsilvercoinCount>();
  g.keep<Key::TotalsilverkeyCount>();
  // 3.
  menus::MenusPart* menusPart = &g;
  press(rt::partOf(at, "slcoinsl"), rt::DisplayObject::Listener::keyed(menusPart, "coinpopup", [menusPart](rt::Event& e) {
          menusPart->coinpopup(&e);
        }));
  press(rt::partOf(at, "slkeysl"), rt::DisplayObject::Listener::keyed(menusPart, "keypopup", [menusPart](rt::Event& e) {
          menusPart->keypopup(&e);
        }));
  showLanguage(at, {"gtxt", "freecointtxt", "Mc2"}, g.Language);
  // 4.
  const ObjectPtr wheel = rt::partOf(at, "spwheel");
  rt::stopAt(wheel, 1);
  press(wheel, g.handler(&rewards::RewardsPart::spin_fun));
  showLanguage(wheel, {"sptxt"}, g.Language);
  press(rt::partOf(at, "watchadbtn"), g.handler(&EconomyPart::mcWatchVideo1fun));
  // 5.
  const int badge = multiplierBadgeFrame(rewardBadgeFrame(g));
  for (int n = 1; n <= kGames; ++n) {
    const ObjectPtr game = rt::pathOf(at, "GameSelect.g" + std::to_string(n));
    press(game, g.handler(&EconomyPart::gotogame));
    showLanguage(game, {"txt1"}, g.Language);
    rt::stopAt(rt::partOf(game, "doubleicon"), badge);
  }
  rt::stopAt(rt::partOf(at, "doubleicon"), badge);
  // 6.
  for (HelpPanel panel : {HelpPanel::Hint, HelpPanel::SpecialObject, HelpPanel::PuzzleSkip, HelpPanel::VideoSolution})
    rt::hide(holderOf(g, helpPanel(panel)));
}

// The lives are one shared count: v1 to v4 all show g.currentLives, and the loop for the buttons
// goes on to g5, which gets no lives text here. The methods below that change the count call this
// afterwards to keep the page in step.
void EconomyPart::funminigame() {
  shell::GameShell& g = shell();
  const ObjectPtr games = rt::partOf(page(g), "GameSelect");
  for (int n = 1; n <= kGamesWithLives; ++n)
    rt::setNumberText(rt::pathOf(games, "v" + std::to_string(n) + ".livestext"), g.currentLives);
  for (int n = 1; n <= kGames; ++n) press(rt::partOf(games, "g" + std::to_string(n)), g.handler(&EconomyPart::gotogame));
}

// Starts the game whose button was pressed, or opens the lives panel when games 1 to 4 are chosen
// with no life left. No life is taken here; minigamelivesreduce does that.
void EconomyPart::gotogame(rt::Event& event) {
  shell::GameShell& g = shell();
  // 1.
  const rt::DisplayObject* button = event.currentTarget();
  const std::string name = button ? button->name() : std::string();
  // The number is read from the button's name: "g3" gives '3' - '0' = 3. A name of another length
  // or first letter gives 0, and "g7" gives 7, both refused by the range test.
  const int game = name.size() == 2 && name[0] == 'g' ? name[1] - '0' : 0;
  if (game < 1 || game > kGames) return;
  ffft = game;
  g.btnSoundFun();
  // 2.
  if (g.currentLives <= 0 && ffft <= kGamesWithLives) {
    const ObjectPtr panel = livesPanel(g);
    rt::show(panel, true);
    showLanguage(panel, {"txt1", "txt2"}, g.Language);
    return;
  }
  // 3.
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(mcEarnCoins); holder && holder->numChildren() > 0)
    holder->setVisible(false);
  rt::hide(page(g));
  g.isMiniGameSelect = true;
  // 4.
  if (g.currentLabel() != kGamePage) {
    // Away from the game page the frame jump is the last step here; the steps below run only when
    // the shell already stands on that frame.
    g.gotoAndStop(std::string(kGamePage));
    return;
  }
  if (levelLoaded(g)) rt::hide(g.getChildByName("MC1"));
  g.qualityChangeS();
  g.CheckGameValidate();
}

// Leaves the page by one of two ways. With a level still loaded on the game page, that level is
// shown again and its sound resumed; otherwise earncoinvalue chooses the frame, 2 for
// selectionLevel and other values for Title, and earnCoins is called.
void EconomyPart::onclcikHomebtn7(rt::Event&) {
  shell::GameShell& g = shell();
  if (levelLoaded(g) && g.currentLabel() == kGamePage) {
    rt::show(g.getChildByName("MC1"), true);
    if (level::LevelContainer* level = level::runningLevel(g)) level->gamesound();
    rt::hide(page(g));
    return;
  }
  g.gotoAndStop(std::string(g.earncoinvalue == 2 ? "selectionLevel" : "Title"));
  rt::hide(page(g));
  earnCoins(0);
  g.gamesound1();
}

void EconomyPart::mcWatchVideo1fun(rt::Event&) {
  shell().btnSoundFun();
  StoreAdkeyClick = false;
  displayIncentivizedAd();
}

// ---- lives ----

void EconomyPart::minigamelivesreduce() {
  shell::GameShell& g = shell();
  if (g.currentLives > 0) --g.currentLives;
  g.keep<Key::currentLives>();
  funminigame();
}

// Replaces the count instead of adding to it: with 3 lives left, a call with 10 gives 10. A
// fraction is cut off.
void EconomyPart::livesadddafterpurchase(double n) {
  shell::GameShell& g = shell();
  g.currentLives = static_cast<std::int32_t>(n);
  g.keep<Key::currentLives>();
  rt::hide(livesPanel(g));
  funminigame();
}

void EconomyPart::minigamelivesexit(rt::Event&) {
  shell::GameShell& g = shell();
  rt::hide(livesPanel(g));
  if (!g.isMiniGameSelect) return;
  g.qualityChangeF();
  g.QuitEarnGame();
}

namespace {

// The part of the day passed since the stamp; a clock set back before the
// stamp counts as none.
double elapsedSinceStamp(const shell::GameShell& g) {
  // The subtraction uses the kept stamp, so time spent away from the game counts too. A result
  // that is not finite gives 0.
  const double passed = std::floor(loopOf().epochMs() - g.livesentry);
  return std::isfinite(passed) && passed > 0 ? passed : 0;
}

// Ten lives. A refill ends the countdown: the next lives to run out start a
// new one with a new stamp.
void refillLives(EconomyPart& economy) {
  shell::GameShell& g = economy.shell();
  g.liveshrstime = 0;
  g.currentLives = kFullLives;
  g.livesvalue = false;
  g.keep<Key::liveshrstime>();
  g.keep<Key::currentLives>();
  g.keep<Key::livesvalue>();
  economy.funminigame();
}

}  // namespace

// Starts or resumes the 24-hour wait. livesvalue marks a running wait, so the stamp is written
// once and later calls measure from it. A stamp 10 hours old gives 36000000 and starts the timer;
// one 25 hours old gives 90000000, past the limit, and refills at once.
void EconomyPart::livesTimeHandler() {
  shell::GameShell& g = shell();
  // 1.
  if (!g.livesvalue) {
    g.livesvalue = true;
    g.livesentry = loopOf().epochMs();
    g.keep<Key::livesvalue>();
    g.keep<Key::livesentry>();
  }
  // 2.
  g.liveshrstime = elapsedSinceStamp(g);
  g.keep<Key::liveshrstime>();
  // 3.
  if (g.liveshrstime <= kLastCountdownMs) {
    loopOf().setTimeout(g.owner(loopOf()), kCountdownStartMs, [this] { livesinitTime(); });
    return;
  }
  refillLives(*this);
}

void EconomyPart::livesinitTime() {
  shell::GameShell& g = shell();
  // One timer is made on first use and reused by later countdowns; liveshandler removes its
  // listener at a refill, so it is added again here.
  if (!livesTimerdaily) livesTimerdaily = std::make_shared<rt::Timer>(loopOf(), g.owner(loopOf()), 1000);
  livesTimerdaily->addListener(g.handler(&EconomyPart::liveshandler));
  livesTimerdaily->start();
}

// Each tick measures from the stamp again rather than adding a second, so late or lost ticks do
// not shift the end.
void EconomyPart::liveshandler(rt::Timer&) {
  shell::GameShell& g = shell();
  g.liveshrstime = elapsedSinceStamp(g);
  g.keep<Key::liveshrstime>();
  if (g.liveshrstime >= kDayMs) {
    refillLives(*this);
    livesTimerdaily->removeListener(g.handler(&EconomyPart::liveshandler));
  }
  // Right after a refill liveshrstime is 0 and livesvalue is false, so this call writes 24:00:00
  // and hides the box.
  livestimeformat();
}

void EconomyPart::livestimeformat() {
  shell::GameShell& g = shell();
  const double remaining = kDayMs - g.liveshrstime;
  const ObjectPtr box = rt::partOf(livesPanel(g), "timebox");
  // The box shows while a countdown runs, the full day included.
  rt::show(box, g.liveshrstime > 0 || g.livesvalue);
  // With 3661000 ms passed, 82739000 remain: 22 whole hours, 1378 minutes mod 60 = 58, and 82739
  // seconds mod 60 = 59, shown as 22:58:59. The casts cut fractions off.
  livestotalhours = static_cast<std::int32_t>(remaining / 3600000);
  livestotalminutes = static_cast<std::int32_t>(std::fmod(remaining / 60000, 60));
  livestotalseconds = static_cast<std::int32_t>(std::fmod(remaining / 1000, 60));
  showText(rt::partOf(box, "hrtxt"), twoDigits(livestotalhours));
  showText(rt::partOf(box, "mintxt"), twoDigits(livestotalminutes));
  showText(rt::partOf(box, "sectxt"), twoDigits(livestotalseconds));
}

// ---- rewards ----

void EconomyPart::minigamerewardpanel() {
  // Shows the reward found in newminigamerewardcount and may run several times before one claim. A
  // zero or non-finite count, or minigamepausevar being set, leaves the panel as it is.
  shell::GameShell& g = shell();
  // 1.
  if (g.minigamepausevar || newminigamerewardcount == 0 || !std::isfinite(newminigamerewardcount)) return;
  const ClipPtr panel = rewardPanel(g);
  if (!panel) return;
  // 2.
  panel->gotoAndStop(1);
  panel->setVisible(true);
  const ObjectPtr animation = rt::partOf(panel, "scoinani");
  rt::hide(animation);
  rt::stopAt(animation, 1);
  rt::setNumberText(rt::partOf(panel, "sctxt"), g.TotalsilvercoinCount);
  showLanguage(panel, {"txt1", "claim"}, g.Language);
  press(rt::partOf(panel, "claim"), g.handler(&EconomyPart::minigamerewardanim));
  // 3.
  if (!iscoinvalueupdat) {
    // The first showing captures the reported coins; the claim or the retry clears the flag.
    // Without it, a second showing would take the multiplied amount as the base: 50 at factor 2
    // becomes 100, and would then become 200.
    iscoinvalueupdat = true;
    rewardcoins = static_cast<std::int32_t>(newminigamerewardcount);
  }
  // The coins won are the captured base: shown again before the claim, the
  // panel does not show the multiplied amount as won.
  rt::setNumberText(rt::pathOf(panel, "scoin.txt"), rewardcoins);
  // 4.
  const ObjectPtr multiplied = rt::pathOf(panel, "scoin.txt1");
  rt::hide(multiplied);
  minigamerewardmultiple();
  // 5.
  if (const int factor = rewardBadgeFrame(g); factor > 1) {
    // The multiplied amount replaces the count, since the count is what coinupdatefun pays out; at
    // factor 1 it stays as reported.
    newminigamerewardcount = static_cast<double>(rewardcoins) * factor;
    rt::setNumberText(multiplied, newminigamerewardcount);
    rt::show(multiplied, true);
  }
  // 6.
  g.keep<Key::newminigamelevelno>();
  g.keep<Key::newminigamelevelno2>();
  g.keep<Key::newminigamelevelnoreset>();
  g.keep<Key::newminigamelevelnoreset2>();
}

// One reward panel serves the different games, so the retry button is shown and wired for game 2,
// and hidden and unwired otherwise; a listener left from game 2 would else stay on it.
void EconomyPart::minigamerewardmultiple() {
  shell::GameShell& g = shell();
  const ObjectPtr retry = rt::partOf(rewardPanel(g), "retry11");
  const bool gameTwo = ffft == kRetryGame;
  rt::show(retry, gameTwo);
  if (!retry) return;
  if (gameTwo) retry->addEventListener(rt::events::press, g.handler(&EconomyPart::minigame2retry));
  else retry->removeEventListener(rt::events::press, g.handler(&EconomyPart::minigame2retry));
}

void EconomyPart::minigamerewardanim(rt::Event&) {
  shell::GameShell& g = shell();
  // 1.
  g.btnSoundFun();
  iscoinvalueupdat = false;
  const ClipPtr panel = rewardPanel(g);
  // 2.
  if (const ObjectPtr claim = rt::partOf(panel, "claim"))
    claim->removeEventListener(rt::events::press, g.handler(&EconomyPart::minigamerewardanim));
  // The claim listener is gone by now, so a second press during the animation cannot pay again.
  g.Playsound("silvercoin");
  // Paid before the animation starts, so the credit does not depend on it reaching its last frame.
  coinupdatefun();
  auto animation = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(panel, "scoinani"));
  if (!animation || animation->totalFrames() < 2) {
    minigamerewardcoin();
    return;
  }
  // 3. at the animation's last frame.
  animation->addFrameScript(animation->totalFrames(),
                            rt::MovieClip::Script::method(this, &EconomyPart::minigamerewardcoin));
  animation->setVisible(true);
  animation->gotoAndPlay(1);
}

// The count already holds the multiplied amount here; the factor must not be applied again.
void EconomyPart::coinupdatefun() {
  shell::GameShell& g = shell();
  g.TotalsilvercoinCount += newminigamerewardcount;
  g.keep<Key::TotalsilvercoinCount>();
}

// Ends both the claim and the retry: it shows the total at once and clears the reward after
// kClaimClearMs. Until then the panel is left visible.
void EconomyPart::minigamerewardcoin() {
  shell::GameShell& g = shell();
  const ClipPtr panel = rewardPanel(g);
  rt::stopAt(rt::partOf(panel, "scoinani"), 1);
  rt::setNumberText(rt::partOf(panel, "sctxt"), g.TotalsilvercoinCount);
  g.MiniGamePointsUpdate2();
  loopOf().setTimeout(g.owner(loopOf()), kClaimClearMs, [this] {
    shell::GameShell& hub = shell();
    newminigamerewardcount = 0;
    rt::hide(rewardPanel(hub));
    if (level_road::MiniGameMovie* game = gameTwo(hub)) game->playssss();
  });
}

// Gives up the shown reward for another try at game 2: coinupdatefun is not called, so nothing is
// added to the total, and the flag is cleared for the next capture.
void EconomyPart::minigame2retry(rt::Event&) {
  shell::GameShell& g = shell();
  iscoinvalueupdat = false;
  minigamerewardcoin();
  if (level_road::MiniGameMovie* game = gameTwo(g)) {
    game->retrycontinueagain();
    game->born();
  }
}

}  // namespace economy
