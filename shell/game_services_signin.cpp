// Game-services sign-in and the leaderboard (shell/game_services_signin.h).
#include "shell/game_services_signin.h"

#include <string>

#include "platform/services/game_services.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

// Carries the hub through asynchronous requests to the games client: a method attaches its
// handlers, sends the request and returns, and the handler goes on when the answer arrives.
// Initialisation and interactive sign-in meet in recogniseSignedInPlayer, which has to run before
// startFirstCloudCheck, because the probe behind that check starts only while isConnectedToGames
// is true. Listeners are recorded in detachers_ as they are attached, and the destructor runs
// those records.
#define DH_PART_CLASS GameServicesPart
#define DH_PART_TABLE "shell/game_services_signin_fields.def"
#include "shell/part_fields.inc"

namespace {

plat::GameServices& client() { return Environment::current().services->games(); }

// Adds listener to signal; the first time also remembers how to take it off.
template <class... Args>
void listen(plat::Signal<Args...>& signal, const rt::Callback<Args...>& listener,
            std::vector<std::function<void()>>& detachers) {
  // Asked before add, since afterwards the answer would be true for every listener. Running
  // listenForSignIn twice in a row therefore leaves two detachers, one for each signal, not four.
  const bool known = signal.has(listener);
  signal.add(listener);
  // The signal is held by reference and the listener by copy, so the client has to outlive this
  // part.
  if (!known) detachers.push_back([&signal, listener] { signal.remove(listener); });
}

// The language string serves as the frame label. A path that leads to no MovieClip is skipped.
void stopAtLanguage(const std::shared_ptr<rt::DisplayObject>& from, const char* path, const std::string& language) {
  if (auto clip = rt::pathAs<rt::MovieClip>(from, path)) clip->gotoAndStop(language);
}

}  // namespace

GameServicesPart::~GameServicesPart() {
  // Runs as a base destructor, after GameShell's own part is gone. The detachers use only what
  // they captured and never call shell().
  for (auto it = detachers_.rbegin(); it != detachers_.rend(); ++it) (*it)();
}

bool GameServicesPart::gamesServicesReady() {
  plat::GameServices& games = client();
  if (!games.isSupported()) return false;
  switch (games.availability()) {
    case plat::GamesAvailability::Available:
      return true;
    case plat::GamesAvailability::Resolvable:
      rt::log::debug("game services: the games runtime needs repair; opening the platform's dialog");
      // Opening the dialog still ends this attempt with false; nothing here waits for the repair,
      // so the caller has to be started again afterwards.
      games.showAvailabilityResolution();
      return false;
    case plat::GamesAvailability::Unavailable:
      rt::log::debug("game services: the games runtime is not available");
      return false;
  }
  // Reached only by a value outside the cases above, which counts as not ready.
  return false;
}

// ---- initialisation and recognition ----

void GameServicesPart::listenForSignIn() {
  GameShell& g = shell();
  plat::GameServices& games = client();
  listen(games.onSignInSuccess, g.handler(&GameServicesPart::signInSuccessHandler), detachers_);
  listen(games.onSignInFailed, g.handler(&GameServicesPart::signInFailedHandler), detachers_);
}

void GameServicesPart::initialisedHandler() {
  GameShell& g = shell();
  // Attached ahead of the early return, so the sign-in answers are heard even when SessionNumber
  // is 0 and recognition stops on the next line.
  listenForSignIn();
  if (g.SessionNumber < 1 || !client().isSignedIn()) return;
  recogniseSignedInPlayer();
  startFirstCloudCheck();
}

void GameServicesPart::InitializederrorHandler(const std::string& reason) {
  rt::log::debug("game services: initialisation failed: " + reason);
}

void GameServicesPart::recogniseSignedInPlayer() {
  GameShell& g = shell();
  // a. The notice toast.
  g.ShowNotiPop();
  // b. The flags the cloud copy reads.
  g.isSignInFailed = false;
  g.isConnectedToGames = true;
  // c. The score, once a run.
  if (!logcheck) {
    // Set before the client is tested, so a recognition that cannot submit uses up the attempt as
    // well.
    logcheck = true;
    if (client().isSupported() && client().isSignedIn()) submitScore();
  }
  // d. The settings offer switching accounts.
  setAccountButtons(true);
}

void GameServicesPart::startFirstCloudCheck() {
  GameShell& g = shell();
  if (!g.CloudCheck1) {
    // Raised and kept before the probe starts, so a later recognition takes the other branch
    // whatever the probe finds, as long as the flag stays true.
    g.CloudCheck1 = true;
    g.keep<saved::Key::CloudCheck1>();
    g.isAutoCheck = true;
    g.CheckNetBeforeAutoSave();
  } else {
    // Clears a true left by an earlier automatic check.
    g.isAutoCheck = false;
  }
}

void GameServicesPart::setAccountButtons(bool signedIn) {
  GameShell& g = shell();
  rt::show(rt::pathOf(&g, "settingPanels.switchAcc"), signedIn);
  rt::show(rt::pathOf(&g, "settingPanels.gplayLogin"), !signedIn);
}

// ---- the interactive sign-in ----

void GameServicesPart::signIn() { CheckPlayGamesIntalled(); }

void GameServicesPart::CheckPlayGamesIntalled() {
  if (!gamesServicesReady()) return;
  // Needed here too, because initialisedHandler may not have run. Attaching before the request
  // means that no answer can be missed.
  listenForSignIn();
  client().signIn();
}

void GameServicesPart::signInSuccessHandler() {
  GameShell& g = shell();
  recogniseSignedInPlayer();
  // On frames 1 to 8 the pop-up is not looked up; from frame 9 on it is closed.
  if (g.currentFrame() >= 9)
    rt::hide(g.getChildByName("loginpopup"));
  startFirstCloudCheck();
  LoadPlayerInfo();
}

void GameServicesPart::signInFailedHandler(const std::string& reason) {
  rt::log::debug("game services: sign-in failed: " + reason);
  // Stays true until recogniseSignedInPlayer clears it.
  shell().isSignInFailed = true;
}

// ---- switching accounts ----

void GameServicesPart::signout() {
  GameShell& g = shell();
  listen(client().onSignOutSuccess, g.handler(&GameServicesPart::gameServices_signOutSuccessHandler), detachers_);
  client().signOut();
}

void GameServicesPart::gameServices_signOutSuccessHandler() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  g.ShowNotiPop();
  g.isSignInFailed = true;
  // The lambda holds a bare this, so the timeout is registered under the hub's owner for this
  // loop. signIn repeats the availability test when it fires.
  env.loop->setTimeout(g.owner(*env.loop), kSignInAfterSignOutMs, [this] { signIn(); });
  setAccountButtons(false);
  // Taken off after each success, so only a sign-out begun by signout, which attaches it again,
  // leads to a new sign-in.
  client().onSignOutSuccess.remove(g.handler(&GameServicesPart::gameServices_signOutSuccessHandler));
}

// ---- the player ----

void GameServicesPart::LoadPlayerInfo() {
  GameShell& g = shell();
  plat::GameServices& games = client();
  listen(games.onPlayerLoaded, g.handler(&GameServicesPart::playerLoadedHandler), detachers_);
  listen(games.onPlayerError, g.handler(&GameServicesPart::playerErrorHandler), detachers_);
  games.loadPlayer();
}

void GameServicesPart::playerLoadedHandler(const plat::GamesPlayer&) {}

void GameServicesPart::playerErrorHandler(const std::string& reason) {
  rt::log::debug("game services: the player could not be loaded: " + reason);
}

// ---- the leaderboard ----

void GameServicesPart::submitScore() {
  GameShell& g = shell();
  // The record keeps the count as decimal text; its readers take both forms.
  g.keep<saved::Key::LearderValue>();
  if (g.sharedobj3) {
    // The enum value is the row index, so saved::Key and the rows of savedKeys() must keep the
    // same order; at() throws if the index is past the end.
    const SavedKey& key = savedKeys().at(static_cast<std::size_t>(saved::Key::LearderValue));
    // Follows keep so that the text form is the one left in the record.
    g.sharedobj3->set(std::string(key.key), rt::Value(std::to_string(g.LearderValue)));
  }
  // The record is written first, and stays written when leaderboards are not supported.
  if (client().leaderboardsSupported()) client().submitScore(g.Lead_ID, g.LearderValue);
}

void GameServicesPart::showLeaderBoard(rt::Event&) {
  GameShell& g = shell();
  plat::GameServices& games = client();
  if (!games.isSignedIn()) {
    g.panelSoundFun();
    auto popup = g.getChildByName("loginpopup");
    if (!popup) {
      rt::log::warn("showLeaderBoard: the sign-in pop-up loginpopup is not on this frame");
      return;
    }
    popup->setVisible(true);
    loginPopupTexts();
    return;
  }
  listen(games.onLeaderboardClosed, g.handler(&GameServicesPart::uiClosedHandler), detachers_);
  games.showLeaderboard(g.Lead_ID);
}

void GameServicesPart::uiClosedHandler() {}

void GameServicesPart::loginPopupTexts() {
  GameShell& g = shell();
  auto popup = g.getChildByName("loginpopup");
  // Each path is resolved separately, so one missing text does not stop the others.
  for (const char* path : {"txt1", "txt2", "txt4", "loginBtn1.txt.txt3"}) stopAtLanguage(popup, path, g.Language);
}

// ---- the busy indicator ----

void GameServicesPart::startanim() {
  GameShell& g = shell();
  auto anim = g.getChildByName("LoaderAnim");
  if (!anim) return;
  anim->setVisible(true);
  // Restarts from frame 2 at each call, wherever stopanim left the clip.
  if (auto mc = rt::pathAs<rt::MovieClip>(anim, "Mc")) mc->gotoAndPlay(2);
  stopAtLanguage(anim, "txt", g.Language);
}

void GameServicesPart::stopanim() {
  GameShell& g = shell();
  auto anim = g.getChildByName("LoaderAnim");
  if (!anim) return;
  anim->setVisible(false);
  if (auto mc = rt::pathAs<rt::MovieClip>(anim, "Mc")) mc->stop();
}

// ---- the start-up's entry point ----

void GameServicesPart::initialiseClient() {
  GameShell& g = shell();
  if (!gamesServicesReady()) return;
  plat::GameServices& games = client();
  // Both outcomes are listened for before the request goes out. If the availability test failed,
  // neither is attached.
  listen(games.onInitialised, g.handler(&GameServicesPart::initialisedHandler), detachers_);
  listen(games.onInitialiseError, g.handler(&GameServicesPart::InitializederrorHandler), detachers_);
  // Saved games are wanted: the cloud copy of the save lives there.
  games.initialise(true);
}

// ---- operations of the cloud copy that the sign-in calls ----

void GameServicesPart::ShowNotiPop() {
  GameShell& g = shell();
  auto notice = rt::pathOf(&g, "RS_POP");
  // Without the notice the toast is skipped and the caller goes on to set its flags.
  if (!notice) return;
  notice->setVisible(true);
  rt::TweenVars vars;
  vars.y = 80;
  // Runs once the slide has reached y = 80; the rest of the toast is left to NotiComplete.
  vars.onComplete = [&g] { g.NotiComplete(); };
  Environment::current().tweens->to(notice, CloudSavePart::kSlideSeconds, vars);
}

void GameServicesPart::CheckNetBeforeAutoSave() {
  GameShell& g = shell();
  rt::EventLoop& loop = *Environment::current().loop;
  // The probe gets a CloudSavePart handler, so the check continues in that part and not here.
  if (g.isConnectedToGames)
    g.firstCheckProbe.start(loop, g.owner(loop), g.handler(&CloudSavePart::onConnectionSuccess2));
}

}  // namespace shell
