// The pop-ups of the main movie that carry their own frame actions: each
// holds itself at rest, wires its close and action buttons and, at one fixed
// frame, may call one operation of the shell. The shell shows them.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace panels {

// A clip that hides itself on entering frame 1 (class Tween1_205).
class SelfHidingClip : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Tween1_205";

 protected:
  void onContentReady() override;
};

// The pause pop-up `popupMc1` (class Symbol9copy7_18): hidden by its frame 1;
// the shell wires its `continu` button.
class PausePopup : public SelfHidingClip {
 public:
  static constexpr const char* kBehaviour = "Symbol9copy7_18";
};

// The sign-in pop-up `loginpopup` (class Symbol2copy6_148).
class SignInPopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol2copy6_148";
  void clbfun(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
  void signIn(rt::Event& event);
};

// The exit panel `exit_panel` (class Symbol6copy5_212): its part `mv2` holds
// the quit and stay buttons.
class ExitPanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol6copy5_212";

 protected:
  void onContentReady() override;

 private:
  void atRest();
  void quit(rt::Event& event);
  void stay(rt::Event& event);
};

// The link-confirmation pop-up `askpanel` (class Symbol18copy8_38): the
// shell shows it and binds its yes (shell/outbound_links.h); its own frame 1
// wires the cancel button `no`.
class LinkConfirmPopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol18copy8_38";
  // The cancel: the click sound, the pop-up hidden and no promotion link
  // pending (idvalue 0).
  void onclickno(rt::Event& event);

 protected:
  void onContentReady() override;
};

// The contact panel `mailpop`, `mailpop1` (class Symbol6copy3_286): the
// support mail and the maker's four social links (through the link
// confirmation).
class ContactPanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol6copy3_286";
  void closeFun(rt::Event& event);
  void EmailQmb(rt::Event& event);
  void FbQmb(rt::Event& event);
  void InstaQmb(rt::Event& event);
  void TweetQmb(rt::Event& event);
  void WappFQmb(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
};

// The convertor pop-up `convertpopup` (class Symbol2copy36_439): frame 1
// writes the four balances; `buut` closes it.
class ConvertorPopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol2copy36_439";
  void convclose(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void showBalances();
};

// The cloud-retrieve pop-up `RT_POP` (class Symbol1copy29_33).
class RetrievePopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol1copy29_33";
  void closeFun(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
};

// The cloud-copy choice pop-up `SYNC_POP` (class SYNCPOPMc): its frame
// script hides the confirmation box `alert` and makes `btnClose` hide the
// pop-up with the click sound, choosing nothing.
class SyncChoicePopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "SYNCPOPMc";
  void closeFun(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
};

// The consent-wait pop-up `consentrtpopup` (class Symbol1copy60_209); its
// `pros` is the time-out.
class ConsentWaitPopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol1copy60_209";
  void closeFun(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
};

// The consent wait's time-out `pros` (class Symbol1copy37_210): played from
// frame 2, at frame 118 it goes back to frame 1 and hides the pop-up.
class ConsentWaitTimeout : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol1copy37_210";
  static constexpr int kTimeOutFrame = 118;

 protected:
  void onContentReady() override;

 private:
  void timeOut();
};

// The achievement pop-up `achievementpopup` (class Symbol213_258): never
// shown; `buvvut` hides it.
class AchievementPopup : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol213_258";
  void accclose(rt::Event& event);

 protected:
  void onContentReady() override;
};

}  // namespace panels
