// The level-complete panel once the record has set it up: the star chain,
// the rate and sign-in prompts, the completion sound, the panel's buttons,
// the maker's social links and the shortcuts offered to level movies.
#include <cstdlib>
#include <string>

#include "economy/economy_part.h"
#include "level/level_container.h"
#include "level_road/completion_support.h"
#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "menus/menus_part.h"
#include "platform/services/links.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using Key = shell::saved::Key;
using Listener = rt::DisplayObject::Listener;

// The three stars of the star clip.
constexpr const char* kStars[] = {"s1", "s2", "s3"};
// The frame of a single star clip that shows it lit; starsAtOnce and star1fun6 set it.
constexpr int kLitStarFrame = 2;
// The levels on which the panel offers the sign-in.
constexpr std::int32_t kSignInEvery = 3;
constexpr std::int32_t kSignInUpTo = 18;
// The silver keys from which the panel shows their balance.
constexpr double kSilverKeysShown = 10;
// The locked-level panel's frame for a level reached by next.
constexpr int kLockedNextFrame = 3;

// Pointer input of the whole application (the shell and all it holds).
void applicationInput(shell::GameShell& g, bool on) {
  // Both switches are set together, so that the shell itself and the objects inside it stop and
  // resume taking input at the same moment.
  g.setMouseEnabled(on);
  g.setMouseChildren(on);
}

// The panel's buttons and what a press on each runs.
struct PanelButton {
  // Relative to the panel, as Nxtadd looks it up from there.
  const char* path;
  // A function instead of a ready listener, because the table is built before there is a shell to
  // bind to; Nxtadd passes the shell in when it wires the button.
  Listener (*listener)(shell::GameShell& g);
};
// Adding a row is enough to wire a new button, since Nxtadd goes through the whole table.
const PanelButton kPanelButtons[] = {
    {"mcNext", [](shell::GameShell& g) { return g.handler(&LevelRoadPart::NextlevelFun); }},
    {"playagnbtn1", [](shell::GameShell& g) { return g.handler(&LevelRoadPart::Nplayagnfn); }},
    {"Home_btn", [](shell::GameShell& g) { return g.handler(&LevelRoadPart::Home_btnCong); }},
    {"Rate_Mc", [](shell::GameShell& g) { return g.handler(&LevelRoadPart::RateCongFun); }},
    {"promo1a.promo1", [](shell::GameShell& g) { return g.handler(&LevelRoadPart::newpromocongfun); }},
    {"nmoreg", [](shell::GameShell& g) { return g.handler(&menus::MenusPart::promotionFun); }},
    {"sharebtn", [](shell::GameShell& g) { return g.handler(&menus::MenusPart::shareGameFun); }},
    {"Earn_btn", [](shell::GameShell& g) { return g.handler(&menus::MenusPart::onEarnFun2); }},
    {"Earn_btnkey", [](shell::GameShell& g) { return g.handler(&menus::MenusPart::onEarnFun24); }},
    {"slivercount",
     [](shell::GameShell& g) {
       // A lambda has no identity to compare, so the owner and the key name this listener. Nxtadd
       // can wire the same panel more than once.
       return Listener::keyed(&g, "coinpopup", [&g](rt::Event& e) { g.coinpopup(&e); });
     }},
    {"sliverkcount",
     [](shell::GameShell& g) {
       return Listener::keyed(&g, "keypopup", [&g](rt::Event& e) { g.keypopup(&e); });
     }},
};

// The maker's social pages that the social links open.
struct SocialRow {
  // Doubles as the search key: openSocial finds its row by comparing this pointer.
  void (LevelRoadPart::*operation)(rt::Event&);
  plat::SocialLink page;
};

// Dereferenced without a test, so the environment must have its settings before a handler here
// runs.
const plat::Settings& settings() { return *shell::Environment::current().settings; }

}  // namespace

// The labels and steps of the chain in playing order. There is no step for "s7": star1fun6 jumps
// from "s6" straight to "s8". starnewfun needs every label listed here to be on the star clip.
const LevelRoadPart::StarStep LevelRoadPart::kStarSteps[7] = {
    {"s1", &LevelRoadPart::star1fun1}, {"s2", &LevelRoadPart::star1fun2}, {"s3", &LevelRoadPart::star1fun3},
    {"s4", &LevelRoadPart::star1fun4}, {"s5", &LevelRoadPart::star1fun5}, {"s6", &LevelRoadPart::star1fun6},
    {"s8", &LevelRoadPart::star1fun8}};

// True for 3, 6, 9, 12, 15 and 18. Level 4 fails the division and level 21 the upper limit.
bool LevelRoadPart::offersSignIn(std::int32_t level) {
  return level >= kSignInEvery && level <= kSignInUpTo && level % kSignInEvery == 0;
}

// NextlevelFun uses this to send the player to the title instead of loading the next level.
bool LevelRoadPart::isChapterEnd(std::int32_t level) {
  for (const ChapterRange& chapter : kChapterRanges)
    if (level == chapter.last) return true;
  return false;
}

// False as well when no level is loaded or its movie is missing, so callers may ask at any time.
bool LevelRoadPart::onCong() {
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  return container && container->gameMc && container->gameMc->currentLabel() == "cong";
}

// ---- the star chain ----

void LevelRoadPart::starnewfun() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  if (!star) return;
  // All the labels are checked before any script is bound, so a clip that lacks one never gets
  // half a chain.
  for (const StarStep& step : kStarSteps) {
    if (!star->frameOfLabel(step.label)) {
      // A chain that could not end would leave the whole game without input.
      if (starsShownAtOnce_.lock() == star) return;
      rt::log::warn(std::string("the star clip has no label ") + step.label + ": the stars show at once");
      // Remembered per clip, so a second call for the same clip returns early and adds neither
      // another warning nor another timer. The next clip is checked afresh.
      starsShownAtOnce_ = star;
      level::LevelContainer* container = loadedContainer();
      if (!container) return;
      // After the record has set the panel grade.
      shell::Environment::current().loop->setTimeout(container->levelOwner(), 0, [this] { starsAtOnce(); });
      return;
    }
  }
  // Reached only with a complete set of labels. From here the clip's own frames drive the chain.
  for (const StarStep& step : kStarSteps) star->addFrameScript(step.label, g.handler(step.action));
}

// Removes the scripts by frame number and skips labels that the clip does not have, so it also
// suits a clip whose chain was never bound.
void LevelRoadPart::unbindStarChain() {
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  if (!star) return;
  for (const StarStep& step : kStarSteps)
    if (const std::optional<int> frame = star->frameOfLabel(step.label)) star->removeFrameScript(*frame);
}

// Stands in for the chain on a clip with missing labels. All three stars are lit first, then
// star1fun8 hides those above the grade and goes on to the reward.
void LevelRoadPart::starsAtOnce() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  for (const char* name : kStars) rt::stopAt(rt::pathOf(star, name), kLitStarFrame);
  nextstop = false;
  star1fun8();
  // star1fun8 turns input on before it calls rewardvisible; this turns it on once more after that
  // call.
  applicationInput(g, true);
}

// Opens the chain. A grade of 0 leaves the clip stopped on "s1" with input untouched.
void LevelRoadPart::star1fun1() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  if (!star) return;
  star->stop();
  if (g.starCount == 0) return;
  // Placed after both early returns, because input comes back only when the chain reaches its end.
  // Turning it off before them could leave the game without input.
  applicationInput(g, false);
  star->play();
  g.Playsound("starfix");
}

// No end test is needed here: starcountfun gives at least one star, and the earliest end is at
// "s3".
void LevelRoadPart::star1fun2() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  if (!star) return;
  star->stop();
  if (g.starCount == 0) return;
  star->play();
  g.Playsound("starfix");
}

namespace {
// s3, s4 and s5: the chain ends at s6 once the stars of the grade are out.
void starStep(shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& star, bool last) {
  // The step at which the chain ends depends on the grade: one star ends at "s3", two at "s4",
  // three at "s5". The other steps play on with the star sound.
  if (!star) return;
  star->stop();
  if (last) {
    // Input and nextstop are released before the jump, so the panel can be used even if the "s6"
    // script does not run.
    applicationInput(g, true);
    g.nextstop = false;
    star->gotoAndStop(std::string("s6"));
    return;
  }
  star->play();
  g.Playsound("starfix");
}
}  // namespace

void LevelRoadPart::star1fun3() {
  // One star is out when the clip reaches "s3", so grade 1 ends here.
  starStep(shell(), rt::pathAs<rt::MovieClip>(congPanel(), "star"), shell().starCount == 1);
}

void LevelRoadPart::star1fun4() {
  starStep(shell(), rt::pathAs<rt::MovieClip>(congPanel(), "star"), shell().starCount == 2);
}

void LevelRoadPart::star1fun5() {
  // At least three instead of exactly three: this is the last step that can end the chain, so a
  // higher grade must end here too.
  starStep(shell(), rt::pathAs<rt::MovieClip>(congPanel(), "star"), shell().starCount >= 3);
}

// Lights all three stars whatever the grade; star1fun8 then hides the surplus. Input is turned on
// again here, so the step does not depend on starStep having done it.
void LevelRoadPart::star1fun6() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  applicationInput(g, true);
  for (const char* name : kStars) rt::stopAt(rt::pathOf(star, name), kLitStarFrame);
  nextstop = false;
  if (star) star->gotoAndStop(std::string("s8"));
}

// The common end of the chain and of starsAtOnce. The reward comes last, once the stars are final
// and input is on.
void LevelRoadPart::star1fun8() {
  shell::GameShell& g = shell();
  auto star = rt::pathAs<rt::MovieClip>(congPanel(), "star");
  if (star) star->stop();
  int shown = 0;
  // The counter rises before the comparison: with a grade of 2 the tests are 1 <= 2, 2 <= 2 and 3
  // <= 2, so the third star is hidden.
  for (const char* name : kStars) rt::show(rt::pathOf(star, name), ++shown <= g.starCount);
  applicationInput(g, true);
  rewardvisible();
}

// ---- prompts and sound ----

void LevelRoadPart::congpanelvisible() {
  shell::GameShell& g = shell();
  plat::Services& services = *shell::Environment::current().services;
  // The rating prompt goes first because the sign-in test below looks at whether the rating panel
  // is visible.
  if (!g.ratemeshowyes && services.store().isReviewSupported()) g.ratemepopfun();
  plat::GameServices& games = services.games();
  auto rate = rt::partOf(&g, "rateuspanel");
  // The sign-in is held back while the rating panel is up, so the two do not cover each other. A
  // missing rating panel counts as hidden.
  if (games.isSupported() && !games.isSignedIn() && (!rate || !rate->visible()) && offersSignIn(g.ssst)) {
    rt::show(rt::partOf(&g, "loginpopup"), true);
    g.loginPopupTexts();
  }
}

void LevelRoadPart::congsound() {
  shell::GameShell& g = shell();
  if (!onCong()) return;
  if (g.effctsound) {
    // The sound is left out when level 1 ends with levelComplete set.
    if (!(g.ssst == 1 && g.levelComplete)) g.Playsound("congg");
  } else if (g.mySoundChanel) {
    g.mySoundChanel->stop();
  }
}

// ---- the buttons ----

void LevelRoadPart::showCongBalances() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = congPanel();
  rt::setNumberText(rt::pathOf(panel, "starText"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(panel, "starTextkey"), g.NewTotalKeyCount);
  rt::setNumberText(rt::pathOf(panel, "silverc_txt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(panel, "congslkvalue.silverk_txt"), g.TotalsilverkeyCount);
  // The balance text is written in either case; the group around it appears from 10 keys on and is
  // hidden at 9.
  rt::show(rt::pathOf(panel, "congslkvalue"), g.TotalsilverkeyCount >= kSilverKeysShown);
}

// Wires the buttons and refreshes the balances. shared_object calls it after congpanstop, which
// may already have done so, and this is harmless because onPress adds a listener once.
void LevelRoadPart::Nxtadd() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = congPanel();
  if (!panel) return;
  // The last level has nothing to go on to, so its next button is hidden, along with the second
  // promotion tile.
  if (g.ssst == kLastLevel) {
    rt::hide(rt::pathOf(panel, "promo2a.promo2"));
    rt::hide(rt::pathOf(panel, "mcNext"));
  }
  rt::show(rt::pathOf(panel, "nmoreg"), true);
  for (const PanelButton& button : kPanelButtons) onPress(rt::pathOf(panel, button.path), button.listener(g));
  showCongBalances();
}

void LevelRoadPart::NextlevelFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.ClickSound();
  if (isChapterEnd(g.ssst)) {
    // The level after a chapter's last is the next chapter's first: the
    // player goes there through the title's chapter tiles.
    MainMenu();
    g.gotoAndStop(std::string("Title"));
    return;
  }
  if (!nextstop) {
    nextBtnClick = true;
    g.keep<Key::chapterNum>();
    MainMenu();
  }
  // Guards the step to the next level: until nextlvl is cleared again, a second press keeps ssst
  // as it is. From level 4 two presses lead to 5, not 6.
  if (!nextlvl) {
    nextlvl = true;
    g.ssst += 1;
    g.keep<Key::ssst>();
  }
  languagesheetlevelno = g.ssst;
  g.loadCSV(g.ssst);
  // shared_object put the following level into this list at completion, so the usual way is to
  // load it. The locked panel below is for a level that is not listed.
  if (listed(g.LevelOpenedArr, g.ssst)) {
    GameLoadfun();
    return;
  }
  st = g.ssst;
  auto locked = rt::pathAs<rt::MovieClip>(&g, "cantUse_Panel");
  if (locked) {
    locked->setVisible(true);
    locked->gotoAndStop(kLockedNextFrame);
  }
  g.cantUsefun();
}

// Restarts the loaded level in place, without saving or changing frames; callers do that
// themselves. Nothing happens when no level is loaded.
void LevelRoadPart::restartRunningLevel() {
  // Also while the level is being left: its movie is off the level layer
  // then, but still the loaded one.
  level::LevelContainer* container = loadedContainer();
  if (!container) return;
  container->playsound("Marrowsnd");
  container->resets();
  // Cleared after resets, so anything that call leaves in the shared object goes as well.
  if (container->sharedobj) container->sharedobj->clear();
}

// The event is not needed, so the work sits in heplayagnfn, which can be called without one.
void LevelRoadPart::Nplayagnfn(rt::Event&) { heplayagnfn(); }

// Restarts the level and brings the shell back to the game page. nextstop holds back just the
// record keeping; the reset and the frame changes run either way.
void LevelRoadPart::heplayagnfn() {
  shell::GameShell& g = shell();
  g.ClickSound();
  if (!nextstop) {
    recordLastEntry();
    g.levelComplete = false;
    g.keep<Key::levelComplete>();
    g.MainStorage();
  }
  g.soundOff();
  restartRunningLevel();
  MainMenu();
  // The shell is taken off the game page first and then sent back, so the page is entered from
  // another frame.
  g.gotoAndStop(std::string("selectionLevel"));
  g.gotoAndStop(std::string("game page"));
}

// The click is heard even while nextstop blocks the way to the menu.
void LevelRoadPart::Home_btnCong(rt::Event&) {
  shell().ClickSound();
  if (!nextstop) MainMenu();
}

void LevelRoadPart::RateCongFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.rFun();
  g.ClickSound();
}

void LevelRoadPart::newpromocongfun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  auto tile = rt::pathAs<rt::MovieClip>(congPanel(), "promo1a.promo1");
  if (!tile || !newpromarr) return;
  // The tile's current frame is the index of its link. shared_object set that frame from fpromo1,
  // so frame 3 opens entry 3 and entry 0 is not used.
  const rt::Value link = newpromarr->at(static_cast<std::size_t>(tile->currentFrame()));
  if (!link.isText() || link.toString().empty()) {
    rt::log::warn("the promotion tile's frame " + std::to_string(tile->currentFrame()) + " has no store link");
    return;
  }
  g.openWebLink(link.toString());
}

// Unlike heplayagnfn, this does nothing at all while nextstop is true, and otherwise neither saves
// nor changes the shell's frame.
void LevelRoadPart::FromccodeNplayagnfn() {
  if (nextstop) return;
  shell().soundOff();
  restartRunningLevel();
}

// ---- social links ----

namespace {
// Defined after the handlers are declared in the class, with one row per handler; a handler
// without a row would play the click and open nothing.
const SocialRow kSocialRows[] = {{&LevelRoadPart::FbQmb, plat::SocialLink::MainPage},
                                 {&LevelRoadPart::TweetQmb, plat::SocialLink::ShortMessagePage},
                                 {&LevelRoadPart::InstaQmb, plat::SocialLink::PhotoPage},
                                 {&LevelRoadPart::WappFQmb, plat::SocialLink::SupportChat}};

// Each handler passes its own address, and the row with the same address gives the page. While
// nextstop is true it returns before the link and the click.
void openSocial(shell::GameShell& g, void (LevelRoadPart::*operation)(rt::Event&)) {
  if (g.nextstop) return;
  for (const SocialRow& row : kSocialRows)
    if (row.operation == operation) g.openWebLink(settings().socialLink(row.page));
  g.ClickSound();
}
}  // namespace

// Fills in the addresses from the settings and the subject and body from the shell. Blocked by
// nextstop like the social links.
void LevelRoadPart::EmailQmb(rt::Event&) {
  shell::GameShell& g = shell();
  if (nextstop) return;
  plat::MailMessage mail;
  mail.to = settings().supportAddress();
  mail.cc = settings().supportCc();
  mail.subject = g.subj;
  mail.body = g.MySpecs;
  g.openMail(mail);
  g.ClickSound();
}

void LevelRoadPart::FbQmb(rt::Event&) { openSocial(shell(), &LevelRoadPart::FbQmb); }
void LevelRoadPart::TweetQmb(rt::Event&) { openSocial(shell(), &LevelRoadPart::TweetQmb); }
void LevelRoadPart::InstaQmb(rt::Event&) { openSocial(shell(), &LevelRoadPart::InstaQmb); }
void LevelRoadPart::WappFQmb(rt::Event&) { openSocial(shell(), &LevelRoadPart::WappFQmb); }

// ---- shortcuts ----

void LevelRoadPart::morelevelsfun1(rt::Event& event) {
  shell::GameShell& g = shell();
  const auto* pressed = event.currentTarget();
  const std::string name = pressed ? pressed->name() : std::string();
  // The number follows a single leading character: a control named "g2" gives 2. An empty or
  // one-character name gives 0, as does one without digits after the first character.
  const int k = name.size() > 1 ? std::atoi(name.c_str() + 1) : 0;
  // The sibling games are the first three of the promotion's store links.
  if (k >= 1 && k <= 3 && newpromarr) g.UrlSGet1 = newpromarr->at(static_cast<std::size_t>(k)).toString();
  g.askFun1();
  g.ClickSound();
}

void LevelRoadPart::GGEcoinTActions(rt::Event&) {
  shell::GameShell& g = shell();
  g.UrlGet = settings().developerPage();
  g.askFun();
}

void LevelRoadPart::Nstorefun(rt::Event&) {
  shell().ClickSound();
  if (!nextstop) EarnPanelFun();
}

// The energy panel call is not tied to nextstop, so it runs even when Nstorefun has not opened the
// earn panel.
void LevelRoadPart::Nstorefun1(rt::Event& event) {
  Nstorefun(event);
  shell().visibleenergypanel();
}

void LevelRoadPart::coinTActions(rt::Event&) {
  shell().ClickSound();
  shell().coinPanel();
}

void LevelRoadPart::GcoinTActions(rt::Event&) {
  shell().ClickSound();
  shell().GcoinPanel();
}

void LevelRoadPart::EcoinTActions(rt::Event&) {
  shell().ClickSound();
  shell().EcoinPanel();
}

void LevelRoadPart::onclikFFFun1(rt::Event&) {
  shell().ClickSound();
  shell().Ratingfun1();
}

// Both entry fields are saved before the frame changes, so the record already holds caseLevel when
// the level selection opens.
void LevelRoadPart::GomainmenuFun() {
  shell::GameShell& g = shell();
  g.caseEnter = caseLevel;
  g.lastEnter = caseLevel;
  g.keep<Key::caseEnter>();
  g.keep<Key::lastEnter>();
  g.MainStorage();
  g.gotoAndStop(std::string("selectionLevel"));
}

// Takes the press and answers with the click sound alone, as does the handler after it.
void LevelRoadPart::onclikFFFun(rt::Event&) { shell().ClickSound(); }
void LevelRoadPart::pfunn(rt::Event&) { shell().ClickSound(); }

}  // namespace level_road
