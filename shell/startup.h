// The start-up walk of the shell's timeline, frames 1 and 3 to 9.
//
// The timeline never plays on by itself: frame 1 stops it and plays the logo
// clip, whose frame 100 moves it to "declaration" (frame 2, the shell core);
// frames 3 to 7 each set up one group of services and move on 700 ms later;
// "preloader" (frame 8) loads the design movies and moves on 10 ms after
// they and the UI library CL_UI (whose load frame 3 started) have both
// loaded, starting the menu music; "Maintitle" (frame 9) prepares the menus
// and goes at once to the language panel "LangBg" (while no language was ever
// confirmed) or the title "Title".
//
// A packaged movie that cannot be loaded stops the walk on "preloader" with
// an error screen that says which movie and why (also on the log).
//
// Each step appends a line to the debug log `alertmsg`. The debug controls
// `btn` (empties the log) and `rst` (zeroes gold coins and keys and saves)
// are shown and wired only in a debug run (--debug); otherwise they are
// hidden and take no presses, and the log is kept but hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/reachability.h"
#include "runtime/content/load_context.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class Container;
class DisplayObject;
class Event;
class MovieLoader;
struct MovieLoadError;
}  // namespace rt

namespace plat {
struct UpdateCheckResult;
}  // namespace plat

namespace shell {

class StartupPart : public ShellPart<StartupPart> {
 public:
  static constexpr const char* kPartName = "shell::StartupPart";

  StartupPart();
  ~StartupPart();
  StartupPart(const StartupPart&) = delete;
  StartupPart& operator=(const StartupPart&) = delete;

  // ---- the walk ----
  // The delay of frames 3 to 7 before the next step, and the wait between
  // the last start-up movie's arrival and "Maintitle".
  static constexpr double kStepDelayMs = 700;
  static constexpr double kMoviesReadyDelayMs = 10;
  // The packaged movies of the walk.
  static constexpr const char* kUiLibraryMovie = "movies/CL_UI.movie";
  static constexpr const char* kDesignPanelMovie = "movies/DesignPanel.movie";
  // The menus' frame rate, set by "Maintitle".
  static constexpr double kMenuFrameRate = 24;

  // The frame scripts (GameShell registers them on its frames).
  void startupFrame1();
  void uiLibraryFrame();  // frame 3
  void ganalyticsFrame();
  void admobFrame();
  void promoteFrame();
  void coremobFrame();
  void preloaderFrame();
  void maintitleFrame();
  // The hand-over at the end of "Maintitle": "LangBg" or "Title".
  void gotoLanguage1();
  // "LangBg" (frame 18), the language screen: a new language panel
  // ("languagepanel_mc1") in the holder Lmc, its continue button wired to
  // Titlecontinuefun1.
  void LangBgFrame();

  // The debug buttons: btn empties the log, rst zeroes the gold coins and
  // keys and saves.
  void fff(rt::Event& event);
  void rst1(rt::Event& event);

  // The store's in-app update check: an available update starts the store's
  // own update flow; a failure changes nothing.
  void inAppUpdates_successHandler(const plat::UpdateCheckResult& result);
  void inAppUpdates_failedHandler(const std::string& reason);

  // The design movies have all loaded (called by graphicsLoaded); the walk
  // moves on once the UI library has loaded as well.
  void designMoviesLoaded();
  // The start-up cannot go on without `what` (a movie or a file): its error
  // screen names it and the reason, a line each.
  void startupFailed(const std::string& what, const std::string& reason);
  // A packaged movie of the walk could not be loaded: the error screen.
  void startupMovieFailed(const std::string& movie, const std::string& reason);
  // The error screen, once shown (null before).
  const std::shared_ptr<rt::Container>& startupErrorScreen() const { return errorScreen_; }

#define DH_PART_TABLE "shell/startup_fields.def"
#include "shell/part_members.inc"

  // The solution-video table from the packaged data ("video_solutions.json"
  // in the data folder); an unreadable file gives the table without links.
  static rt::ListRef loadSkipVideoTable();

  // ---- operations of the shell's later Parts that the walk calls ----
  // The game-services check (GameServicesPart::initialiseClient).
  void CheckPlayGamesServices();
  // The sign-in pop-up's sign-in button (game services).
  void login(rt::Event& event);
  // The automatic cloud save at a save point, while signed in: the cloud
  // copy's save probe (at most 3000 ms), then AutoSave.
  void CheckNetBeforeSave();

 private:
  void moveOnAfter(double delayMs, const std::string& label);
  void wireDebugControls();
  void setUpPushNotifications();
  void uiLibraryLoaded(rt::MovieLoader& completed);
  void uiLibraryLoadFailed(rt::MovieLoader& failed, const rt::MovieLoadError& error);
  void maybeLeavePreloader();
  void putAtRest(const std::string& name, bool toFrame1);
  void createHelpPanels();
  std::shared_ptr<rt::DisplayObject> createHelpPanel(const std::string& className, const std::string& holder);

  // The UI library's loader: kept apart from sndloader, which the design
  // movies reuse, so a late library load is neither cancelled nor confused
  // with theirs.
  std::shared_ptr<rt::MovieLoader> uiLibraryLoader_;
  bool uiLibraryReady_ = false;
  bool designMoviesReady_ = false;
  bool leavingPreloader_ = false;
  std::shared_ptr<rt::Container> errorScreen_;
  // Takes the walk's listeners off the services and the stage, which may
  // outlive the shell.
  std::vector<std::function<void()>> detachers_;
};

}  // namespace shell
