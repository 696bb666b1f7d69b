/*
 * Gives the pop-ups their resting state and their buttons through scripts attached to frames.
 * onContentReady attaches the scripts, entering frame 1 wires the named parts and, where the
 * pop-up needs it, stops or hides the clip, and a press then runs a handler. Handlers that need
 * the shell look it up at that moment through hubOf, so they skip the shell's share of the work
 * when there is none. Values that outlast a pop-up, such as the balances and idvalue, are kept in
 * the shell.
 */
#include "panels/popups.h"

#include <string>

#include "panels/clip_support.h"
#include "platform/services/links.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace panels {

namespace {

// Opens the address with no question to the player. Only the support mail goes this way; the
// social pages go through offerPage.
void openLink(const std::string& url) { shell::Environment::current().services->links().open(url); }

const std::string& socialLink(plat::SocialLink which) {
  return shell::Environment::current().settings->socialLink(which);
}

// An outside page leaves the game only after the player's yes in askpanel.
void offerPage(const rt::DisplayObject& clip, const std::string& url) {
  // With no shell above the clip, nothing is asked and nothing opens.
  if (shell::GameShell* hub = hubOf(clip)) hub->offerLink(url);
}

}  // namespace

// ---- self-hiding clips ----

void SelfHidingClip::onContentReady() {
  // The hiding happens on entering frame 1, so the clip must be shown after that, or the script
  // hides it again. PausePopup inherits this.
  addFrameScript(1, [this] { setVisible(false); });
}

// ---- the sign-in pop-up ----

void SignInPopup::onContentReady() {
  addFrameScript(1, Script::method(this, &SignInPopup::atRest));
  // Entering frame 2 leads back to frame 1, whose script puts the pop-up at rest again.
  if (totalFrames() >= 2) addFrameScript(2, [this] { gotoAndStop(1); });
}

void SignInPopup::atRest() {
  stop();
  setVisible(false);
  onPress(*this, "loginBtn", Listener::method(this, &SignInPopup::signIn));
  onPress(*this, "clbtn", Listener::method(this, &SignInPopup::clbfun));
  // The button's caption lies over it: presses go through to the button.
  if (auto caption = child<rt::DisplayObject>("loginBtn1")) {
    caption->setMouseEnabled(false);
    // Switching off the caption alone would leave its children taking presses, and only a
    // Container has children to switch off.
    if (auto box = std::dynamic_pointer_cast<rt::Container>(caption)) box->setMouseChildren(false);
  }
}

// Neither hides the pop-up nor plays a sound itself; the event goes on to the shell's login.
void SignInPopup::signIn(rt::Event& event) {
  if (shell::GameShell* hub = hubOf(*this)) hub->login(event);
}

void SignInPopup::clbfun(rt::Event&) {
  setVisible(false);
  clickCue(*this);
}

// ---- the exit panel ----

void ExitPanel::onContentReady() {
  addFrameScript(1, Script::method(this, &ExitPanel::atRest));
  if (totalFrames() >= 2) addFrameScript(2, [this] { gotoAndStop(1); });
}

// Unlike the sign-in pop-up, the panel is not hidden here, so its visibility is left to the code
// that shows it. The dotted paths lead to buttons inside mv2, which has to exist by the time frame
// 1 runs for them to be wired.
void ExitPanel::atRest() {
  stop();
  onPress(*this, "mv2.exit_btn", Listener::method(this, &ExitPanel::quit));
  onPress(*this, "mv2.enter_inside", Listener::method(this, &ExitPanel::stay));
}

// Like stay, this passes the decision to the shell and does not hide the panel itself.
void ExitPanel::quit(rt::Event& event) {
  if (shell::GameShell* hub = hubOf(*this)) hub->quitFun(event);
}

void ExitPanel::stay(rt::Event& event) {
  if (shell::GameShell* hub = hubOf(*this)) hub->Enter_in(event);
}

// ---- the link confirmation ----

void LinkConfirmPopup::onContentReady() {
  addFrameScript(1, [this] { onPress(*this, "no", Listener::method(this, &LinkConfirmPopup::onclickno)); });
}

void LinkConfirmPopup::onclickno(rt::Event&) {
  clickCue(*this);
  setVisible(false);
  // The hiding above needs no shell; only this reset does.
  if (shell::GameShell* hub = hubOf(*this)) hub->idvalue = 0;
}

// ---- the contact panel ----

void ContactPanel::onContentReady() { addFrameScript(1, Script::method(this, &ContactPanel::atRest)); }

// These buttons are wired with onPress, so they act when the pointer goes down, not on a finished
// click.
void ContactPanel::atRest() {
  setVisible(false);
  stop();
  onPress(*this, "btnClose", Listener::method(this, &ContactPanel::closeFun));
  onPress(*this, "mailqmb", Listener::method(this, &ContactPanel::EmailQmb));
  onPress(*this, "fbqmb", Listener::method(this, &ContactPanel::FbQmb));
  onPress(*this, "instaqmb", Listener::method(this, &ContactPanel::InstaQmb));
  onPress(*this, "tweetqmb", Listener::method(this, &ContactPanel::TweetQmb));
  onPress(*this, "Wappqmb", Listener::method(this, &ContactPanel::WappFQmb));
}

void ContactPanel::closeFun(rt::Event&) {
  clickCue(*this);
  setVisible(false);
}

void ContactPanel::EmailQmb(rt::Event&) {
  const plat::Settings& settings = *shell::Environment::current().settings;
  plat::MailMessage mail;
  mail.to = settings.supportAddress();
  mail.cc = settings.supportCc();
  // Without a shell the mail still opens with its addresses, but the subject and body keep their
  // defaults.
  if (const shell::GameShell* hub = hubOf(*this)) {
    mail.subject = hub->subj;
    mail.body = hub->MySpecs;
  }
  // The subject and the body are the player's language and device texts:
  // the link encodes them, so no character of theirs can end a field.
  openLink(plat::mailtoUrl(mail));
  clickCue(*this);
}

// offerPage only asks, so the click sounds while the page is still unopened. The three handlers
// below differ just in the SocialLink they pass.
void ContactPanel::FbQmb(rt::Event&) {
  offerPage(*this, socialLink(plat::SocialLink::MainPage));
  clickCue(*this);
}

void ContactPanel::InstaQmb(rt::Event&) {
  offerPage(*this, socialLink(plat::SocialLink::PhotoPage));
  clickCue(*this);
}

void ContactPanel::TweetQmb(rt::Event&) {
  offerPage(*this, socialLink(plat::SocialLink::ShortMessagePage));
  clickCue(*this);
}

void ContactPanel::WappFQmb(rt::Event&) {
  offerPage(*this, socialLink(plat::SocialLink::SupportChat));
  clickCue(*this);
}

// ---- the convertor ----

void ConvertorPopup::onContentReady() { addFrameScript(1, Script::method(this, &ConvertorPopup::showBalances)); }

// The balances are read when frame 1 is entered. Nothing in this class refreshes them later, so a
// change made while the pop-up shows has to be written to the texts by other code.
void ConvertorPopup::showBalances() {
  onPress(*this, "buut", Listener::method(this, &ConvertorPopup::convclose));
  const shell::GameShell* hub = hubOf(*this);
  // The close button is wired before this return, so the pop-up can be closed even without a
  // shell.
  if (!hub) return;
  rt::setNumberText(rt::partOf(this, "gctxt"), hub->NewTotalHintCount);
  rt::setNumberText(rt::pathOf(this, "coinconvertvalue.gktxt"), hub->NewTotalKeyCount);
  rt::setNumberText(rt::partOf(this, "sctxt"), hub->TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(this, "keyconvertvalue.sktxt"), hub->TotalsilverkeyCount);
}

void ConvertorPopup::convclose(rt::Event&) {
  if (shell::GameShell* hub = hubOf(*this)) {
    // Both values are set on closing, whatever they were, so a change made while the pop-up was
    // open does not outlast it.
    hub->minsilverkeyvalue = 10;
    hub->mingoldkeyvalue = 1;
  }
  setVisible(false);
  clickCue(*this);
}

// ---- the cloud-retrieve pop-up ----

void RetrievePopup::onContentReady() { addFrameScript(1, Script::method(this, &RetrievePopup::atRest)); }

void RetrievePopup::atRest() {
  setVisible(false);
  onClick(*this, "btnClose", Listener::method(this, &RetrievePopup::closeFun));
  // Holds the inner clip on frame 1 until other code plays it.
  rt::stopAt(rt::pathOf(this, "pros"), 1);
}

void RetrievePopup::closeFun(rt::Event&) {
  clickCue(*this);
  setVisible(false);
}

// ---- the cloud-copy choice ----

void SyncChoicePopup::onContentReady() { addFrameScript(1, Script::method(this, &SyncChoicePopup::atRest)); }

// Only the alert box is hidden; the pop-up itself keeps its visibility, unlike the cloud-retrieve
// one.
void SyncChoicePopup::atRest() {
  rt::hide(rt::pathOf(this, "alert"));
  onClick(*this, "btnClose", Listener::method(this, &SyncChoicePopup::closeFun));
}

void SyncChoicePopup::closeFun(rt::Event&) {
  clickCue(*this);
  setVisible(false);
}

// ---- the consent wait ----

void ConsentWaitPopup::onContentReady() { addFrameScript(1, Script::method(this, &ConsentWaitPopup::atRest)); }

void ConsentWaitPopup::atRest() {
  setVisible(false);
  onClick(*this, "btnClose", Listener::method(this, &ConsentWaitPopup::closeFun));
  // Keeps the time-out on frame 1, so the wait begins only when pros is played from frame 2.
  rt::stopAt(rt::pathOf(this, "pros"), 1);
}

// The only close button here without a click sound.
void ConsentWaitPopup::closeFun(rt::Event&) { setVisible(false); }

void ConsentWaitTimeout::onContentReady() {
  addFrameScript(1, [this] { stop(); });
  // The wait is counted in frames, so its length follows the frame rate: from 2 to 118 is 116
  // steps, a little under five seconds at 24 a second. A shorter clip gets no time-out.
  if (totalFrames() >= kTimeOutFrame) addFrameScript(kTimeOutFrame, Script::method(this, &ConsentWaitTimeout::timeOut));
}

void ConsentWaitTimeout::timeOut() {
  // Back at frame 1, the clip is ready for the next wait. The line below hides its direct parent,
  // so pros must sit immediately inside the pop-up.
  gotoAndStop(1);
  if (rt::DisplayObject* popup = parent()) popup->setVisible(false);
}

// ---- the achievement pop-up ----

void AchievementPopup::onContentReady() {
  // As with the link confirmation, frame 1 wires the button but neither stops nor hides the clip.
  addFrameScript(1, [this] { onPress(*this, "buvvut", Listener::method(this, &AchievementPopup::accclose)); });
}

void AchievementPopup::accclose(rt::Event&) {
  setVisible(false);
  clickCue(*this);
}

}  // namespace panels
