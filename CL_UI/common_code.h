// CommonCode: the UI library's bridge between its widgets and the shell.
//
// One instance exists per process, made on the first getInstance() and never
// released. The library's widgets hold no reference to GameShell of their
// own: they reach the shell through rootAccess, which the shell sets at each
// level hand-over and never clears, and read the current language from
// Language. The shell keeps the instance as its `commonObj` and hands it to
// each level container as `objCommon`.
//
// The handlers below are the press handlers of the in-level widgets and the
// entry points of the level and mini-game movies. Each plays the button click
// ("click": the shell's btnSoundFun; "click sound": its ClickSound) and calls
// one or two shell operations, or acts on the widgets of the running level
// (level::runningLevel). Steps run in the order given; the order of the
// clicks is part of the behaviour (see the switches).
//
// A handler that runs before the first hand-over (no shell), or one that acts
// on the level while none is loaded, does nothing and says so on the log as a
// warning.
//
// The class is registered by name ("CommonCode"); a lookup of that name in
// any class domain gives the one instance, so the library's `object` symbol
// and getInstance() agree.
#pragma once

#include <memory>
#include <string>

#include "runtime/value/value.h"

namespace rt {
class ClassRegistry;
class DisplayObject;
class Event;
}  // namespace rt

namespace shell {
class GameShell;
}

namespace level {
class LevelContainer;
}

namespace menus {
class MenusPart;
}

namespace cl_ui {

class CommonCode : public rt::Referent {
 public:
  // The registered class name.
  static constexpr const char* kClassName = "CommonCode";

  // The single instance, made on the first call.
  static std::shared_ptr<CommonCode> getInstance();

  // The shell; empty until the first level hand-over. Held weakly: the
  // instance outlives any one shell.
  std::weak_ptr<shell::GameShell> rootAccess;
  // Copies of the shell's language id and chosen language number (as text).
  std::string Language = "english";
  std::string Langstr;
  // Read and written by nothing; kept for the library's movies.
  bool common_var = false;
  bool CloudStore = false;
  // Target values and options of the tween funTween starts (set by its
  // caller): numbers x, y, width, height, scaleX, scaleY, alpha, rotation
  // and delay (seconds), the text ease ("decelerate", "linear", "backOut",
  // "elasticOut", "expoOut") and the functions onComplete and onUpdate.
  rt::ObjectRef objTween;
  rt::ObjectRef objData = rt::makeObject();

  // The shell behind rootAccess, or null before the first hand-over (or once
  // that shell is gone).
  std::shared_ptr<shell::GameShell> root() const { return rootAccess.lock(); }

  std::string describe() const override { return "CommonCode"; }

  // ---- the navigation and the in-level settings menu ----
  // Leave the level for the level selection: LevelVar and MenuVar set
  // (GotoLevels false/true, GotoHome true/false, ResetGameFun true/false and
  // ResetClicked true), MainMenu, then the click.
  void GotoLevels(rt::Event& event);
  void GotoHome(rt::Event& event);
  void ResetGameFun(rt::Event& event);
  // Click; the level's settings menu settingMc hidden.
  void outMenuClose(rt::Event& event);
  // The four two-state switches of the settings menu: gbtnMute (music),
  // gbtnMute1 (effects), gbtnMute2 (voice), chk_box (paid hints without the
  // confirmation). Frame 1 is on, frame 2 off; the switch's frame and the
  // shell's flag are each flipped on their own. The switch is the control
  // the press came to, else the child of that name of the level's settingMc.
  //   music:   click; frame 1 -> 2 and every sound stops, else -> 1;
  //            bgsoundvarcheck; with music now on, the level's gamesound.
  //   effects: click; effectsoundvarcheck; 1 -> 2, else -> 1 and the click
  //            again (so exactly one click is heard either way).
  //   voice:   click; voicesoundvarcheck; 1 -> 2, else -> 1 and the click again.
  //   box:     click; 1 -> 2, else -> 1 and the click again; then the hint
  //            switch set to what the box shows (ticked: on) through
  //            panelsoundvarcheck when it differs.
  void bgmutefun(rt::Event& event);
  void effectmutefun(rt::Event& event);
  void voicemutefun(rt::Event& event);
  void paneloffmutefun(rt::Event& event);
  // The paid level skip: deductSkiplevelkeys(1, level_skipfun), then the
  // click sound.
  void Mlevelskipfun(rt::Event& event);
  // The skip panel's answer: true moves the level's scene clip gameMc to
  // "cong" (the level completes); false does nothing.
  void level_skipfun(bool paid);
  // shareGameFun (given no event), then the click.
  void gotoshareGame(rt::Event& event);
  // rateusFun, then the click.
  void funRateUs(rt::Event& event);
  // Click, then support1 .. support5: four social pages and the support mail.
  void supportfun1(rt::Event& event);
  void supportfun2(rt::Event& event);
  void supportfun3(rt::Event& event);
  void supportfun4(rt::Event& event);
  void supportfun5(rt::Event& event);
  // Click, EarnPanelFun, the click sound.
  void gotostorefun(rt::Event& event);
  // langfun: the level is hidden and the language panel opens.
  void langbtnfun(rt::Event& event);

  // ---- the play HUD and the puzzle frame ----
  // Click, then the shell's pauseGame.
  void pauseGame(rt::Event& event);
  // Click, click sound, EarnPanelFun1 (video credits) / EarnPanelFun2 (skips).
  void gotostorefun1(rt::Event& event);
  void gotostorefun2(rt::Event& event);
  // Click, then the convertor on its coin page (coinpopup) or its key page
  // (keypopup), both given no event.
  void gotoconvertorcoin(rt::Event& event);
  void gotoconvertorkey(rt::Event& event);
  // walkthroughFun with walkNO, then the click.
  void gotowalkthrough(rt::Event& event);
  // PuzzleVideoFun, then the click.
  void funpuzzlevideo(rt::Event& event);

  // ---- the instruction screen (the level's instmc) and the level's title
  // text gameMc.Ttxt1 ----
  // Click; Ttxt1 hidden; instmc.infopanel shown at frame 1 (mbtnclk, medium
  // information) or 2 (hbtnclk, hard information).
  void mbtnclk(rt::Event& event);
  void hbtnclk(rt::Event& event);
  // Click; Ttxt1 shown; infopanel hidden and back at frame 1.
  void btncloseinst(rt::Event& event);
  // Click; only when the pressed toggle (medium / hard) shows frame 1: it
  // goes to frame 2, the other to frame 1, then mmodecheck / hmodecheck.
  void mselect(rt::Event& event);
  void hselect(rt::Event& event);

  // ---- entry points of the level and mini-game movies ----
  // MainMenu only: no flags, no click.
  void GotoTitle(rt::Event& event);
  // Click, click sound, EarnPanelFun3 (the earn page on its key tab).
  void gotostorefun3(rt::Event& event);
  // ContactFun2 (the mail pop-up), then the click.
  void Contact(rt::Event& event);
  // coinPanel (the earn page).
  void coinpanelFun(rt::Event& event);
  // sharingFun, which does nothing.
  void Sharegame(rt::Event& event);
  // walkthroughFun with walkNO; no click.
  void funWalkThrough(rt::Event& event);
  // rateusFun (the game's store page); no click.
  void levelskipfun(rt::Event& event);
  // Click; voicesoundvarcheck; the level's voicemc 1 -> 2 or 2 -> 1, and in
  // both cases the level's vccheck. A level without voicemc gets neither.
  void voicemutefun2(rt::Event& event);
  // updateCoins: every currency counter refreshed and the record written.
  void coinsupdatereward();
  // The shell's exitFun.
  void exit_FromGame(rt::Event& event);
  // Each opens the walkthrough page of the deployment settings
  // (links.walkthroughPage) in the browser.
  void funFeedBack(rt::Event& event);
  void funMoregame(rt::Event& event);
  void funOrugame(rt::Event& event);
  void funMoreBtnAction(rt::Event& event);
  // A tween of the clip over the seconds with the settings in objTween (the
  // third value is not used). Nothing without objTween, a clip or a tween
  // manager (logged).
  void funTween(const std::shared_ptr<rt::DisplayObject>& clip, double seconds, const rt::Value& unused = {});
  // The shell's Playsound with the library sounds "coin", "silvercoin",
  // "rewardboxopen", "rewardflip", "rewardmagical" (silent while effects are off).
  void coin();
  void sscoin();
  void rewardboxopen();
  void rewardflip();
  void rewardmagical();
  // Empty.
  void getAccess() {}
  void ballhit() {}
  void sopenF() {}
  void cashfallF() {}
  void funpausegame() {}
  void Menupausegame() {}
  void funsoundActions(rt::Event&) {}

 private:
  struct Token {};

  // The shell, or null (said on the log with the handler's name).
  std::shared_ptr<shell::GameShell> shellFor(const char* handler) const;
  // The running level of the shell, or null (said on the log).
  static level::LevelContainer* levelFor(shell::GameShell& shell, const char* handler);
  void playSound(const char* handler, const char* name);
  void supportLink(const char* handler, void (menus::MenusPart::*support)());
  void showInformation(const char* handler, int frame);
  void openWalkthroughPage(const char* handler);

 public:
  explicit CommonCode(Token) {}
};

}  // namespace cl_ui
