/*
 * Turns presses on the in-level widgets into calls on the shell and changes to the running level's
 * clips. Handlers take a strong pointer to the shell through shellFor, and those that touch level
 * clips ask levelFor for the running level; both log a warning and return null when there is
 * nothing to find, and the work that depends on them is skipped. The state is spread over the
 * shell's flags and the current frames of the switch clips, which are changed by separate calls.
 * rootAccess has to be set before the shell handlers can act, and objTween before funTween can.
 */
#include "CL_UI/common_code.h"

#include <functional>
#include <optional>
#include <string>

#include "level/level_container.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace cl_ui {

namespace {

// The switch a settings-menu handler flips: the control the press came to,
// else the child of that name of the running level's settings menu.
std::shared_ptr<rt::MovieClip> switchOf(rt::Event& event, shell::GameShell& g, const char* name) {
  // The name test lets one handler serve presses from elsewhere too. If bgmutefun is reached from
  // a clip that is not called gbtnMute, that clip is passed over and the gbtnMute inside settingMc
  // is flipped instead. A missing target, or one that is not a MovieClip, fails the cast and takes
  // the same route.
  if (auto pressed = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
      pressed && pressed->name() == name)
    return pressed;
  // With no level loaded the result is null without a log line; the callers report it through
  // noSwitch.
  if (level::LevelContainer* running = level::runningLevel(g)) return rt::pathAs<rt::MovieClip>(running->settingMc, name);
  return nullptr;
}

// Returns void so that a handler can log and leave in one statement, as in return noSwitch(...).
void noSwitch(const char* handler, const char* name) {
  rt::log::warn(std::string(handler) + ": the switch " + name + " is not there; its frame stays");
}

// An instruction-screen part of the running level: `path` below instmc.
std::shared_ptr<rt::MovieClip> instPart(level::LevelContainer& running, const char* path) {
  return rt::pathAs<rt::MovieClip>(running.instmc, path);
}

// The level's title text, the child Ttxt1 of its scene clip.
void showTitleText(level::LevelContainer& running, bool shown) {
  if (auto title = rt::pathOf(running.gameMc, "Ttxt1")) title->setVisible(shown);
}

std::optional<rt::Ease> easeNamed(const std::string& name) {
  // The accepted spellings come from rt::easeName and must match exactly. An ease left out of this
  // list is treated as unknown, so a new one has to be added here before objTween can name it.
  for (rt::Ease e : {rt::Ease::Decelerate, rt::Ease::Linear, rt::Ease::BackOut, rt::Ease::ElasticOut,
                     rt::Ease::ExpoOut})
    if (rt::easeName(e) == name) return e;
  return std::nullopt;
}

// The returned callback shares ownership of the function, so it can still be called after objTween
// has been replaced. A value that holds no function gives an empty std::function.
std::function<void()> functionOf(const rt::Value& value) {
  auto fn = std::dynamic_pointer_cast<rt::Function>(value.ref());
  if (!fn) return {};
  return [fn] { fn->call({}); };
}

// The tween settings held in objTween.
rt::TweenVars tweenVarsOf(const rt::Object& settings) {
  rt::TweenVars vars;
  // Pairs each key with the optional it fills. Testing the optional and not the number keeps zero
  // usable as a target: alpha 0 is stored as 0, while a missing alpha stays unset.
  const std::pair<const char*, std::optional<double> rt::TweenVars::*> numbers[] = {
      {"x", &rt::TweenVars::x},           {"y", &rt::TweenVars::y},
      {"width", &rt::TweenVars::width},   {"height", &rt::TweenVars::height},
      {"scaleX", &rt::TweenVars::scaleX}, {"scaleY", &rt::TweenVars::scaleY},
      {"alpha", &rt::TweenVars::alpha},   {"rotation", &rt::TweenVars::rotation}};
  for (const auto& [key, member] : numbers)
    if (std::optional<double> v = settings.getNumber(key)) vars.*member = *v;
  if (std::optional<double> delay = settings.getNumber("delay")) vars.delay = *delay;
  // No ease text leaves the default without a word; a text that easeNamed does not know leaves it
  // too, but with a warning.
  if (std::optional<std::string> ease = settings.getText("ease")) {
    if (std::optional<rt::Ease> e = easeNamed(*ease)) vars.ease = *e;
    else rt::log::warn("funTween: unknown ease \"" + *ease + "\"; the default ease is used");
  }
  vars.onComplete = functionOf(settings.get("onComplete"));
  vars.onUpdate = functionOf(settings.get("onUpdate"));
  return vars;
}

}  // namespace

// The static is initialised once, even with several threads calling. Token is a private type, so
// make_shared can use the public constructor while code outside the class cannot name its
// argument.
std::shared_ptr<CommonCode> CommonCode::getInstance() {
  static const std::shared_ptr<CommonCode> instance = std::make_shared<CommonCode>(Token{});
  return instance;
}

// Callers keep the returned pointer in a local for the whole handler. rootAccess is weak, so that
// local is what guarantees the shell stays alive while the handler's own calls run.
std::shared_ptr<shell::GameShell> CommonCode::shellFor(const char* handler) const {
  std::shared_ptr<shell::GameShell> g = root();
  if (!g) rt::log::warn(std::string(handler) + ": no shell has been handed over yet; nothing done");
  return g;
}

// The pointer is borrowed, not owned. Handlers ask for it again at each press and do not store it.
level::LevelContainer* CommonCode::levelFor(shell::GameShell& g, const char* handler) {
  level::LevelContainer* running = level::runningLevel(g);
  if (!running) rt::log::warn(std::string(handler) + ": no level is loaded; nothing done");
  return running;
}

// ---- the navigation and the in-level settings menu ----

void CommonCode::GotoLevels(rt::Event&) {
  // The flags are written before MainMenu so that this call already sees the new pair. GotoTitle
  // skips them and runs MainMenu with whatever values are there.
  auto g = shellFor("GotoLevels");
  if (!g) return;
  g->LevelVar = false;
  g->MenuVar = true;
  g->MainMenu();
  g->btnSoundFun();
}

void CommonCode::GotoHome(rt::Event&) {
  auto g = shellFor("GotoHome");
  if (!g) return;
  g->LevelVar = true;
  g->MenuVar = false;
  g->MainMenu();
  g->btnSoundFun();
}

// Sets the same pair as GotoHome; ResetClicked is all that tells the two apart, so it too must be
// set before MainMenu.
void CommonCode::ResetGameFun(rt::Event&) {
  auto g = shellFor("ResetGameFun");
  if (!g) return;
  g->LevelVar = true;
  g->MenuVar = false;
  g->ResetClicked = true;
  g->MainMenu();
  g->btnSoundFun();
}

void CommonCode::outMenuClose(rt::Event&) {
  auto g = shellFor("outMenuClose");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "outMenuClose");
  if (!running) return;
  // The level is checked first, so with none loaded the press makes no click.
  g->btnSoundFun();
  if (running->settingMc) running->settingMc->setVisible(false);
}

void CommonCode::bgmutefun(rt::Event& event) {
  auto g = shellFor("bgmutefun");
  if (!g) return;
  g->btnSoundFun();
  // Frame 1 moves to 2; a frame other than 1 goes back to 1. Without a switch only this part is
  // skipped: the flag check below still runs.
  if (auto mute = switchOf(event, *g, "gbtnMute")) {
    if (mute->currentFrame() == 1) {
      mute->gotoAndStop(2);
      g->soundOff();
    } else {
      mute->gotoAndStop(1);
    }
  } else {
    noSwitch("bgmutefun", "gbtnMute");
  }
  g->bgsoundvarcheck();
  // Decided by the shell's flag after bgsoundvarcheck, not by the frame just shown, so playback
  // follows the flag even if the two have drifted apart.
  if (g->bgsoundon) {
    if (level::LevelContainer* running = levelFor(*g, "bgmutefun")) running->gamesound();
  }
}

void CommonCode::effectmutefun(rt::Event& event) {
  auto g = shellFor("effectmutefun");
  if (!g) return;
  g->btnSoundFun();
  // Must stay between the two clicks. With effects on, the first click is heard, the flag goes off
  // and the switch moves 1 to 2. With effects off, the first click is silent, the flag goes on,
  // the switch returns to 1 and the second click is heard.
  g->effectsoundvarcheck();
  auto mute = switchOf(event, *g, "gbtnMute1");
  // The flag has changed by now, so a missing switch costs only the frame change and the second
  // click.
  if (!mute) return noSwitch("effectmutefun", "gbtnMute1");
  if (mute->currentFrame() == 1) {
    mute->gotoAndStop(2);
  } else {
    mute->gotoAndStop(1);
    g->btnSoundFun();
  }
}

void CommonCode::voicemutefun(rt::Event& event) {
  auto g = shellFor("voicemutefun");
  if (!g) return;
  g->btnSoundFun();
  // Runs before the lookup, so the voice flag changes even when gbtnMute2 is not found.
  g->voicesoundvarcheck();
  auto mute = switchOf(event, *g, "gbtnMute2");
  if (!mute) return noSwitch("voicemutefun", "gbtnMute2");
  if (mute->currentFrame() == 1) {
    mute->gotoAndStop(2);
  } else {
    mute->gotoAndStop(1);
    g->btnSoundFun();
  }
}

void CommonCode::paneloffmutefun(rt::Event& event) {
  auto g = shellFor("paneloffmutefun");
  if (!g) return;
  g->btnSoundFun();
  auto box = switchOf(event, *g, "chk_box");
  // With no box to compare against, the flag is simply switched over.
  if (!box) {
    noSwitch("paneloffmutefun", "chk_box");
    g->panelsoundvarcheck();
    return;
  }
  if (box->currentFrame() == 1) {
    box->gotoAndStop(2);
  } else {
    box->gotoAndStop(1);
    g->btnSoundFun();
  }
  // The switch follows what the box now shows (ticked: charge without
  // asking), also when another panel changed one of them since the box was
  // filled.
  const bool ticked = box->currentFrame() == 2;
  // Calls the check only on a difference, because it flips the flag. Box 1 to 2 with the flag
  // false: ticked is true, they differ, and the flag is flipped to true. With the flag already
  // true, a call would turn it off again, so none is made.
  if (g->dontshow_hintvar2 != ticked) g->panelsoundvarcheck();
}

void CommonCode::Mlevelskipfun(rt::Event&) {
  auto g = shellFor("Mlevelskipfun");
  if (!g) return;
  // The raw this in the callback stays valid because the single instance is never released. The
  // answer comes separately, so level_skipfun looks up the shell and level afresh.
  g->deductSkiplevelkeys(1, rt::Callback<bool>::method(this, &CommonCode::level_skipfun));
  g->ClickSound();
}

void CommonCode::level_skipfun(bool paid) {
  // Tested before the lookups, so a refusal logs nothing.
  if (!paid) return;
  auto g = shellFor("level_skipfun");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "level_skipfun");
  if (!running) return;
  // Goes by label, so the scene's frames can be renumbered as long as the label cong remains.
  if (running->gameMc) running->gameMc->gotoAndStop(std::string("cong"));
}

void CommonCode::gotoshareGame(rt::Event&) {
  auto g = shellFor("gotoshareGame");
  if (!g) return;
  rt::Event none("");  // shareGameFun is given no event of its own
  g->shareGameFun(none);
  g->btnSoundFun();
}

void CommonCode::funRateUs(rt::Event&) {
  auto g = shellFor("funRateUs");
  if (!g) return;
  g->rateusFun();
  g->btnSoundFun();
}

// The member pointer belongs to MenusPart, a base of GameShell, which lets one body serve all five
// links. It is applied to g.get() because shared_ptr has no ->* operator.
void CommonCode::supportLink(const char* handler, void (menus::MenusPart::*support)()) {
  auto g = shellFor(handler);
  if (!g) return;
  g->btnSoundFun();
  (g.get()->*support)();
}

void CommonCode::supportfun1(rt::Event&) { supportLink("supportfun1", &menus::MenusPart::support1); }
void CommonCode::supportfun2(rt::Event&) { supportLink("supportfun2", &menus::MenusPart::support2); }
void CommonCode::supportfun3(rt::Event&) { supportLink("supportfun3", &menus::MenusPart::support3); }
void CommonCode::supportfun4(rt::Event&) { supportLink("supportfun4", &menus::MenusPart::support4); }
void CommonCode::supportfun5(rt::Event&) { supportLink("supportfun5", &menus::MenusPart::support5); }

// ClickSound comes after the panel call here, but before it in gotostorefun1, gotostorefun2 and
// gotostorefun3.
void CommonCode::gotostorefun(rt::Event&) {
  auto g = shellFor("gotostorefun");
  if (!g) return;
  g->btnSoundFun();
  g->EarnPanelFun();
  g->ClickSound();
}

void CommonCode::langbtnfun(rt::Event&) {
  if (auto g = shellFor("langbtnfun")) g->langfun();
}

// ---- the play HUD and the puzzle frame ----

void CommonCode::pauseGame(rt::Event&) {
  auto g = shellFor("pauseGame");
  if (!g) return;
  g->btnSoundFun();
  g->pauseGame();
}

void CommonCode::gotostorefun1(rt::Event&) {
  auto g = shellFor("gotostorefun1");
  if (!g) return;
  g->btnSoundFun();
  g->ClickSound();
  g->EarnPanelFun1();
}

void CommonCode::gotostorefun2(rt::Event&) {
  auto g = shellFor("gotostorefun2");
  if (!g) return;
  g->btnSoundFun();
  g->ClickSound();
  g->EarnPanelFun2();
}

void CommonCode::gotoconvertorcoin(rt::Event&) {
  auto g = shellFor("gotoconvertorcoin");
  if (!g) return;
  g->btnSoundFun();
  g->coinpopup(nullptr);
}

void CommonCode::gotoconvertorkey(rt::Event&) {
  auto g = shellFor("gotoconvertorkey");
  if (!g) return;
  g->btnSoundFun();
  g->keypopup(nullptr);
}

void CommonCode::gotowalkthrough(rt::Event&) {
  auto g = shellFor("gotowalkthrough");
  if (!g) return;
  g->walkthroughFun(g->walkNO);
  g->btnSoundFun();
}

void CommonCode::funpuzzlevideo(rt::Event&) {
  auto g = shellFor("funpuzzlevideo");
  if (!g) return;
  g->PuzzleVideoFun();
  g->btnSoundFun();
}

// ---- the instruction screen ----

void CommonCode::showInformation(const char* handler, int frame) {
  auto g = shellFor(handler);
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, handler);
  if (!running) return;
  g->btnSoundFun();
  // The title is hidden whether or not the panel is found; btncloseinst shows it again.
  showTitleText(*running, false);
  if (auto panel = instPart(*running, "infopanel")) {
    // The page is chosen before the panel is made visible, so a page left from earlier is not
    // shown first.
    panel->gotoAndStop(frame);
    panel->setVisible(true);
  }
}

namespace {
// Chooses `pressed` over `other` when it is not chosen yet (frame 1); true
// when it did.
bool choose(const std::shared_ptr<rt::MovieClip>& pressed, const std::shared_ptr<rt::MovieClip>& other) {
  // A toggle that is already chosen stays chosen. With medium at 1 and hard at 2, mselect gives
  // medium 2 and hard 1 and returns true; a second press finds medium at 2, changes nothing and
  // returns false, so the mode check is not repeated.
  if (!pressed || pressed->currentFrame() != 1) return false;
  pressed->gotoAndStop(2);
  if (other) other->gotoAndStop(1);
  return true;
}
}  // namespace

void CommonCode::mbtnclk(rt::Event&) { showInformation("mbtnclk", 1); }
void CommonCode::hbtnclk(rt::Event&) { showInformation("hbtnclk", 2); }

void CommonCode::btncloseinst(rt::Event&) {
  auto g = shellFor("btncloseinst");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "btncloseinst");
  if (!running) return;
  g->btnSoundFun();
  showTitleText(*running, true);
  if (auto panel = instPart(*running, "infopanel")) {
    // Hidden before it is rewound, so closing the hard page does not flash the medium one.
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
}

void CommonCode::mselect(rt::Event&) {
  auto g = shellFor("mselect");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "mselect");
  if (!running) return;
  g->btnSoundFun();
  // mmodecheck runs only after an actual change, with both toggles already moved. Their starting
  // frames come from the shell's modes in InstructionScreen::prepareInstructions.
  if (choose(instPart(*running, "medium"), instPart(*running, "hard"))) g->mmodecheck();
}

void CommonCode::hselect(rt::Event&) {
  auto g = shellFor("hselect");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "hselect");
  if (!running) return;
  g->btnSoundFun();
  if (choose(instPart(*running, "hard"), instPart(*running, "medium"))) g->hmodecheck();
}

// ---- entry points of the level and mini-game movies ----

void CommonCode::GotoTitle(rt::Event&) {
  if (auto g = shellFor("GotoTitle")) g->MainMenu();
}

void CommonCode::gotostorefun3(rt::Event&) {
  auto g = shellFor("gotostorefun3");
  if (!g) return;
  g->btnSoundFun();
  g->ClickSound();
  g->EarnPanelFun3();
}

void CommonCode::Contact(rt::Event&) {
  auto g = shellFor("Contact");
  if (!g) return;
  g->ContactFun2();
  g->btnSoundFun();
}

void CommonCode::coinpanelFun(rt::Event&) {
  if (auto g = shellFor("coinpanelFun")) g->coinPanel();
}

void CommonCode::Sharegame(rt::Event&) {
  if (auto g = shellFor("Sharegame")) g->sharingFun();
}

void CommonCode::funWalkThrough(rt::Event&) {
  if (auto g = shellFor("funWalkThrough")) g->walkthroughFun(g->walkNO);
}

void CommonCode::levelskipfun(rt::Event&) {
  if (auto g = shellFor("levelskipfun")) g->rateusFun();
}

void CommonCode::voicemutefun2(rt::Event&) {
  auto g = shellFor("voicemutefun2");
  if (!g) return;
  level::LevelContainer* running = levelFor(*g, "voicemutefun2");
  if (!running) return;
  g->btnSoundFun();
  g->voicesoundvarcheck();
  // Takes the toggle from the level itself and ignores the event. A level may lack one, hence a
  // debug line and not a warning.
  rt::MovieClip* voice = running->voicemc();
  if (!voice) {
    rt::log::debug("voicemutefun2: the running level has no voice toggle");
    return;
  }
  // Unlike voicemutefun, a frame other than 1 or 2 is left alone and vccheck is not called.
  // vccheck comes after the move, so it sees the new frame.
  if (voice->currentFrame() == 1) {
    voice->gotoAndStop(2);
    running->vccheck();
  } else if (voice->currentFrame() == 2) {
    voice->gotoAndStop(1);
    running->vccheck();
  }
}

void CommonCode::coinsupdatereward() {
  // The qualified name calls EconomyPart's own updateCoins and bypasses virtual dispatch.
  if (auto g = shellFor("coinsupdatereward")) g->economy::EconomyPart::updateCoins();
}

void CommonCode::exit_FromGame(rt::Event&) {
  if (auto g = shellFor("exit_FromGame")) g->exitFun();
}

// Works through the environment and not the shell, so it can open the page before the first
// hand-over. The handler name serves only the log.
void CommonCode::openWalkthroughPage(const char* handler) {
  const std::string& page = shell::Environment::current().settings->walkthroughPage();
  if (page.empty()) {
    rt::log::warn(std::string(handler) + ": no walkthrough page is set (links.walkthroughPage); nothing opened");
    return;
  }
  shell::Environment::current().services->links().open(page);
}

void CommonCode::funFeedBack(rt::Event&) { openWalkthroughPage("funFeedBack"); }
void CommonCode::funMoregame(rt::Event&) { openWalkthroughPage("funMoregame"); }
void CommonCode::funOrugame(rt::Event&) { openWalkthroughPage("funOrugame"); }
void CommonCode::funMoreBtnAction(rt::Event&) { openWalkthroughPage("funMoreBtnAction"); }

void CommonCode::funTween(const std::shared_ptr<rt::DisplayObject>& clip, double seconds, const rt::Value&) {
  if (!clip) return rt::log::warn("funTween: no clip to tween");
  if (!objTween) return rt::log::warn("funTween: objTween holds no tween settings; " + clip->describe() + " stays");
  // The settings are copied out of objTween here, so it can be refilled for another tween straight
  // after this call.
  shell::Environment::current().tweens->to(clip, seconds, tweenVarsOf(*objTween));
}

void CommonCode::playSound(const char* handler, const char* name) {
  if (auto g = shellFor(handler)) g->Playsound(name);
}

void CommonCode::coin() { playSound("coin", "coin"); }
// The one sound whose name differs from its method's.
void CommonCode::sscoin() { playSound("sscoin", "silvercoin"); }
void CommonCode::rewardboxopen() { playSound("rewardboxopen", "rewardboxopen"); }
void CommonCode::rewardflip() { playSound("rewardflip", "rewardflip"); }
void CommonCode::rewardmagical() { playSound("rewardmagical", "rewardmagical"); }

}  // namespace cl_ui
