// The in-level pause, the application going to the background (or a
// full-screen advert covering it) and the return; the connectivity monitor's
// handler and the advert loading overlay; and the small shell operations
// beside them (the silver pick-up tally, the level slots, the save recovery,
// the debug sinks).
//
// Going away freezes the running level when it is in play (its label not one
// of level::isOutOfPlayLabel's): its play timer is stopped, its
// input handlers removed (removel) and its pcount copied into
// PROGRESS_COUNT; in every case with a level loaded its state is written to
// its band file, and the sound switches to the save record. The shell keeps
// no pause state of its own but the two overlays and _isAppInBackground:
//
//   running     no overlay, 24 frames per second
//   paused      pauseGame: the pause pop-up popupMc1 (in the current language)
//   background  deActivate: from frame 9 on the tap-to-continue overlay
//               popupMc (popupMc1 hidden); 0.1 frames per second with a
//               level loaded
//   returned    Activate: the same overlay, 24 frames per second; the level
//               stays frozen and no music plays
//
// A press on the overlay shown (continueFun, also run when a full-screen
// advert closes) goes back to running: the level's pause flag cleared, its
// music, and on a play label its item and drag handlers, zoomFun and one new
// play timer; with no level loaded the menu music. A handler or timer is
// never doubled, however often this happens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class Event;
class MovieClip;
}  // namespace rt

namespace level {
class LevelContainer;
}

namespace shell {

class PauseResumePart : public ShellPart<PauseResumePart> {
 public:
  static constexpr const char* kPartName = "shell::PauseResumePart";

  // Frame rates: active, and in the background with a level loaded.
  static constexpr double kActiveFrameRate = 24;
  static constexpr double kBackgroundFrameRate = 0.1;
  // Main_gamearr's entries (slots 0 to 30).
  static constexpr int kLevelSlots = 31;
  // The advert loading overlay's frames.
  static constexpr int kAdLoadWaiting = 1;
  static constexpr int kAdLoadClosable = 2;
  static constexpr int kAdLoadHidden = 3;
  static constexpr const char* kAdLoadClass = "AdLoadMc";

#define DH_PART_TABLE "shell/pause_resume_fields.def"
#include "shell/part_members.inc"

  // ---- pause, background, resume ----
  // The play HUD's pause button (through CommonCode).
  void pauseGame();
  // The application's deactivate event; the advert handlers run it when a
  // full-screen advert opens.
  void deActivate(rt::Event& event);
  // The application's activate event. It resumes nothing.
  void Activate(rt::Event& event);
  // A press on either overlay; the advert handlers run it when a full-screen
  // advert closes.
  void continueFun(rt::Event& event);
  // The two resume steps of a loaded level, in this order.
  void soundreset();
  void UrateusFun();

  // Whether a level is loaded and its timeline is on a play label.
  bool levelInPlay();

  // ---- small operations ----
  // The silver pick-up k of the current level has been granted: one more in
  // that level's slot of levelslcountss (written by the next MainStorage).
  void CalculatelevelslcountssSpent(std::int32_t k);
  // Main_gamearr gets its 31 empty entries ("declaration").
  void push_null();
  // Reads "duskhollow.conf" again and applies it when it holds tcoin; any
  // error is logged and ignored. CrashRecoverErr and clean1 do nothing.
  void CrashRecover(rt::Event& event);
  void CrashRecoverErr(rt::Event&) {}
  void clean1() {}

  // ---- the debug sinks: each takes a text and does nothing ----
  void notify(const std::string&) {}
  void notify2(const std::string&) {}
  void notify3(const std::string&) {}
  void notify4(const std::string&) {}
  void notifyurl(const std::string&) {}
  void notifyPIXEL(const std::string&) {}
  void notifyPUR(const std::string&) {}
  void notifyFCM(const std::string&) {}
  void notifyAdS1(const std::string&) {}
  void notifyAdS2(const std::string&) {}
  void notifyAdS3(const std::string&) {}
  void notifySave1(const std::string&) {}
  void notifyLog(const std::string&) {}
  void notifyca(const std::string&) {}
  void notifyarabic(const std::string&) {}
  void notifyIronsource(const std::string&) {}
  void notifyAD(const std::string&) {}
  void notifyG(const std::string&) {}
  void notifyc(const std::string&) {}
  void notifyAdS122(const std::string&) {}

  // ---- connectivity and the advert loading overlay
  // (shell/connectivity_overlay.cpp) ----
  // The connectivity monitor's status: a loss is noted; the first report of
  // the network back after a loss asks for a new interstitial when one
  // exists without a loaded advert (adverts on, the service present).
  void onConnection(bool available);
  // Shows the overlay at `frame` (1 waiting, 2 with its close button), made
  // on first use; with show false an existing overlay is hidden at frame 3.
  // Any other frame is refused (logged).
  void showAdPopUp(bool show = true, std::int32_t frame = kAdLoadWaiting);
  // Entering the overlay's frame 1: its progress animation from frame 1.
  void adLoadFrame1Action();
  // Entering frame 2: the close button wired to adloadCloseFun.
  void adLoadFrame2Action();
  // The overlay's close (its button, or the interstitial closing or failing):
  // hides it; a pending task advert then lets the running level mark its
  // task done, once.
  void adloadCloseFun(rt::Event& event);

 private:
  // Steps 4.2 to 4.4 of the pause, shared with the deactivation: the level
  // frozen when in play, its pcount kept, its state stored.
  void freezeLevel(level::LevelContainer& container, bool pauseWidget);
  // The two sound switches to the record and the record to its file.
  void keepSwitches();
};

}  // namespace shell
