// The support mail, the maker's social and chat links and the contact
// pop-ups that gather them.
//
// The mail goes to the mail application as one message, which the mail
// service turns into its encoded mailto link. Every other link is an outside
// page: it is offered through the confirmation askpanel, and only an http or
// https link is offered at all.
#include <algorithm>
#include <cctype>
#include <string>

#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "menus/support_mail.h"
#include "platform/services/links.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/outbound_links.h"

namespace menus {

namespace {

using plat::SocialLink;

using promo::isWebLink;

const std::string& social(SocialLink which) { return shell::Environment::current().settings->socialLink(which); }

void showContactPopup(shell::GameShell& g, const char* name) {
  g.ClickSound();
  const auto popup = rt::partOf(&g, name);
  rt::show(popup, true);
  rt::stopAt(rt::partOf(popup, "txt"), g.Language);
}

}  // namespace

// ---- the mail ----

void MenusPart::ContactDetails() {
  const SupportMailTexts* texts = supportMailTexts(shell().Language);
  if (!texts) {
    rt::log::warn("the support mail has no texts for the language \"" + shell().Language + "\"; it stays as it was");
    return;
  }
  const ComposedMail mail = composeSupportMail(*texts, {version, MyOS, MyManufacturer, MyModel});
  GameName = mail.gameName;
  MyMess = mail.message;
  subj = mail.subject;
  MySpecs = mail.body;
}

plat::MailMessage MenusPart::supportMailMessage() const {
  const plat::Settings& settings = *shell::Environment::current().settings;
  plat::MailMessage mail;
  mail.to = settings.supportAddress();
  mail.cc = settings.supportCc();
  mail.subject = subj;
  mail.body = MySpecs;
  return mail;
}

void MenusPart::openSupportMail() { shell::Environment::current().services->mail().compose(supportMailMessage()); }

void MenusPart::EmailQmb1(rt::Event&) {
  openSupportMail();
  shell().ClickSound();
}

void MenusPart::support5() {
  openSupportMail();
  shell().ClickSound();
}

// ---- the outside pages ----

void MenusPart::offerLink(const std::string& url) {
  shell::GameShell& g = shell();
  if (!isWebLink(url)) {
    rt::log::warn("refused to offer the link \"" + url + "\": only http and https pages leave the game");
    return;
  }
  g.UrlGet = url;
  g.askFun();
}

void MenusPart::FbQmb1(rt::Event&) { support1(); }
void MenusPart::InstaQmb1(rt::Event&) { support2(); }
void MenusPart::TweetQmb1(rt::Event&) { support3(); }
void MenusPart::WappFQmb1(rt::Event&) { support4(); }

void MenusPart::WappFQmb3(rt::Event&) {
  offerLink(social(SocialLink::MessagingChannel));
  shell().ClickSound();
}

void MenusPart::support1() {
  offerLink(social(SocialLink::MainPage));
  shell().ClickSound();
}
void MenusPart::support2() {
  offerLink(social(SocialLink::PhotoPage));
  shell().ClickSound();
}
void MenusPart::support3() {
  offerLink(social(SocialLink::ShortMessagePage));
  shell().ClickSound();
}
void MenusPart::support4() {
  offerLink(social(SocialLink::SupportChat));
  shell().ClickSound();
}

void MenusPart::InstaclickQmb(rt::Event&) {
  shell::GameShell& g = shell();
  g.logSettingEvent("InstaClicked");
  rt::hide(rt::pathOf(&g, "settingPanels.instapop"));
  support2();
}

// ---- the contact pop-ups ----

void MenusPart::onShare(rt::Event&) { showContactPopup(shell(), "mailpop"); }
void MenusPart::ContactFun(rt::Event&) { showContactPopup(shell(), "mailpop"); }
void MenusPart::ContactFun1(rt::Event&) { showContactPopup(shell(), "mailpop1"); }
void MenusPart::ContactFun2() { showContactPopup(shell(), "mailpop1"); }

}  // namespace menus
