// Game-services sign-in and the leaderboard.
//
// The start-up's "ganalytics" frame and every entry to "Title" call
// StartupPart::CheckPlayGamesServices: when the client is supported and the
// platform's games runtime is available it initialises the client with saved
// games enabled. Once initialised, a player the client reports signed in is
// recognised, but only from the second launch on (SessionNumber at least 1);
// otherwise nothing starts a sign-in. The player signs in from the sign-in
// pop-up or the settings (StartupPart::login -> signIn) and switches accounts
// through signout, which signs in again 250 ms after the sign-out.
//
// Recognition (at initialisation or sign-in success): the notice toast, the
// flags the cloud copy reads (isSignInFailed false, isConnectedToGames true),
// the score once a run, the settings' switch-account button in place of the
// sign-in button, and the first automatic cloud check when CloudCheck1 is
// false.
//
// Every answer of the client comes later on the event loop; the listeners
// are handlers with identity, so adding them again changes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/part.h"

namespace plat {
struct GamesPlayer;
}  // namespace plat

namespace rt {
class Event;
}  // namespace rt

namespace shell {

class GameServicesPart : public ShellPart<GameServicesPart> {
 public:
  static constexpr const char* kPartName = "shell::GameServicesPart";

  GameServicesPart() = default;
  ~GameServicesPart();
  GameServicesPart(const GameServicesPart&) = delete;
  GameServicesPart& operator=(const GameServicesPart&) = delete;

#define DH_PART_TABLE "shell/game_services_signin_fields.def"
#include "shell/part_members.inc"

  // The wait between a sign-out and the new sign-in.
  static constexpr double kSignInAfterSignOutMs = 250;

  // The client's events.
  void initialisedHandler();
  void InitializederrorHandler(const std::string& reason);
  void signInSuccessHandler();
  void signInFailedHandler(const std::string& reason);
  void gameServices_signOutSuccessHandler();
  void playerLoadedHandler(const plat::GamesPlayer& player);
  void playerErrorHandler(const std::string& reason);
  void uiClosedHandler();

  // The interactive sign-in: the availability test, then the client's own
  // account screens.
  void signIn();
  void CheckPlayGamesIntalled();
  // Switching accounts: signs out; a new sign-in follows the success.
  void signout();
  // Asks the client for the signed-in player (the answer is not used).
  void LoadPlayerInfo();
  // Keeps LearderValue in the record as decimal text and submits it to the
  // leaderboard of the settings.
  void submitScore();
  // The settings' leaderboard button: the leaderboard screen when signed in,
  // else the sign-in pop-up in the current language.
  void showLeaderBoard(rt::Event& event);
  // The sign-in pop-up loginpopup's texts at the current language's frames
  // (the pop-up stays as it is, shown or hidden).
  void loginPopupTexts();
  // The busy indicator LoaderAnim (no caller yet).
  void startanim();
  void stopanim();
  void hintchange() {}

  // The availability test shared by the initialisation and the sign-in:
  // true when the client is supported and the games runtime is available;
  // a runtime the platform can repair opens the platform's dialog.
  bool gamesServicesReady();
  // The initialisation behind StartupPart::CheckPlayGamesServices: the
  // availability test, then the client initialised with saved games.
  void initialiseClient();

  // ---- operations of the cloud copy that the sign-in calls ----
  // Slides the notice toast RS_POP in and out.
  void ShowNotiPop();
  // The first automatic cloud check after a recognised sign-in: the cloud
  // copy's first-check probe (at most 3000 ms), then the check.
  void CheckNetBeforeAutoSave();

 private:
  // Recognition steps a to d.
  void recogniseSignedInPlayer();
  // Recognition step e: the first automatic cloud check.
  void startFirstCloudCheck();
  void listenForSignIn();
  void setAccountButtons(bool signedIn);

  // Takes the listeners off the client, which may outlive the shell.
  std::vector<std::function<void()>> detachers_;
};

}  // namespace shell
