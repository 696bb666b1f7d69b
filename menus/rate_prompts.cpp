// The rate prompt of a level's end, the five-star rate panel and the one
// opener of the game's own store page that every rate button uses.
#include <string>

#include "economy/economy_part.h"
#include "menus/menus_part.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/store.h"
#include "runtime/content/class_domain.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Milliseconds between the press on a star and the follow-up frame; the chosen stars stay in view
// for that time.
constexpr double kFollowUpMs = 300;
// ratefunnn() reads the rating from the digit in these names, so they must keep the form of "a"
// and one digit.
constexpr const char* kStars[] = {"a1", "a2", "a3", "a4", "a5"};

// A text is a clip with its languages on named frames; stopping it at the frame named by
// `language` selects the wording.
void languageAt(const ObjectPtr& from, const char* path, const std::string& language) {
  rt::stopAt(rt::pathOf(from, path), language);
}

// A control missing from the current frame is passed over, so callers can wire without testing
// each lookup.
void wire(const ObjectPtr& control, const rt::DisplayObject::Listener& listener) {
  if (control) control->addEventListener(rt::events::press, listener);
}

}  // namespace

// ---- the rate prompt ----

void MenusPart::ratemepopfun() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = rt::partOf(&g, "ratemepanel");
  if (!panel) {
    rt::log::warn("the rate prompt ratemepanel is not on this frame");
    return;
  }
  panel->setVisible(true);
  // Frame 2 is the open prompt, and both answers put it back to frame 1. The move comes before the
  // lookups so that they find the parts of frame 2.
  rt::stopAt(panel, 2);
  for (const char* text : {"txt1", "txt2", "txt3", "yes.txt", "no.txt"}) languageAt(panel, text, g.Language);
  // The labels lie inside the buttons and take no presses themselves, which leaves the press to
  // the button.
  rt::noPresses(rt::pathOf(panel, "yes.txt"));
  rt::noPresses(rt::pathOf(panel, "no.txt"));
  wire(rt::partOf(panel, "yes"), g.handler(&MenusPart::yesfunn));
  wire(rt::partOf(panel, "no"), g.handler(&MenusPart::nofunn));
}

void MenusPart::yesfunn(rt::Event&) {
  shell::GameShell& g = shell();
  g.btnSoundFun();
  g.logRatingEvent("RATEUS_YES");
  const ObjectPtr panel = rt::partOf(&g, "ratemepanel");
  // The prompt closes before the review support is tested, so it goes away on every device.
  rt::hide(panel);
  rt::stopAt(panel, 1);
  plat::StoreService& store = shell::Environment::current().services->store();
  // Without review support the answer is not saved and ratemeshowyes stays as it was.
  if (!store.isReviewSupported()) return;
  // The answer is saved before the review is requested, so it is already kept when the store's own
  // dialog takes over.
  g.ratemeshowyes = true;
  g.keep<Key::ratemeshowyes>();
  store.requestReview();
}

// Closes the prompt as yesfunn() does but saves nothing, so only the logged event tells of the
// refusal.
void MenusPart::nofunn(rt::Event&) {
  shell::GameShell& g = shell();
  g.btnSoundFun();
  g.logRatingEvent("RATEUS_NO");
  const ObjectPtr panel = rt::partOf(&g, "ratemepanel");
  rt::hide(panel);
  rt::stopAt(panel, 1);
}

// ---- the five-star panel (no caller among the packaged movies) ----

void MenusPart::rateuspanell() {
  shell::GameShell& g = shell();
  // The panel is made at the first opening and reused later, since closefun() only hides it. The
  // cast also gives null when the class is not a movie clip.
  if (!rateuspanel) {
    rateuspanel = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("Mcrateuspanel"));
    if (!rateuspanel) {
      rt::log::warn("the five-star rate panel Mcrateuspanel cannot be made");
      return;
    }
    g.addChild(rateuspanel);
  }
  rateuspanel->setVisible(true);
  // An earlier rating may have left the panel at frame 3 or 4, so each opening goes back to the
  // stars at frame 1.
  rateuspanel->gotoAndStop(1);
  languageAt(rateuspanel, "txt1", g.Language);
  languageAt(rateuspanel, "txt2", g.Language);
  wire(rt::partOf(rateuspanel, "btnClose"), g.handler(&MenusPart::closefun));
  // ratefunnn() takes these listeners off after a rating, so they have to be added at each
  // opening.
  for (const char* star : kStars) wire(rt::partOf(rateuspanel, star), g.handler(&MenusPart::ratefunnn));
}

void MenusPart::ratefunnn(rt::Event& event) {
  shell::GameShell& g = shell();
  if (!rateuspanel) return;
  g.ULrateusstar = true;
  g.keep<Key::ULrateusstar>();
  g.MainStorage();
  const rt::DisplayObject* pressed = event.currentTarget();
  const std::string name = pressed ? pressed->name() : std::string();
  // The name "a4" gives '4' - '0' = 4. A name of another form gives 0 and is turned away by the
  // range test below.
  const int stars = name.size() == 2 && name[0] == 'a' ? name[1] - '0' : 0;
  if (stars < 1 || stars > 5) return;
  // The frames run one ahead of the stars: a rating of 3 stands at frame 4.
  rt::stopAt(rt::partOf(rateuspanel, "starrate"), stars + 1);
  // One rating per opening.
  for (const char* star : kStars)
    if (const ObjectPtr button = rt::partOf(rateuspanel, star))
      button->removeEventListener(rt::events::press, g.handler(&MenusPart::ratefunnn));
  const shell::Environment& env = shell::Environment::current();
  env.loop->setTimeout(g.owner(*env.loop), kFollowUpMs, [this, stars] {
    shell::GameShell& hub = shell();
    // This runs after the delay, so the panel is tested again instead of relying on the test made
    // at the press.
    if (!rateuspanel) return;
    // One to three stars lead to frame 4 with the mail button and are counted; four and five lead
    // to frame 3 with the store button. The wiring follows gotoAndStop() because each frame has
    // its own buttons.
    if (stars <= 3) {
      hub.ULrateusstar11 += 1;
      hub.keep<Key::ULrateusstar11>();
      rateuspanel->gotoAndStop(4);
      for (const char* text : {"emailbtn.txt2", "txt2", "txt3", "txt4"}) languageAt(rateuspanel, text, hub.Language);
      wire(rt::partOf(rateuspanel, "emailbtn"), hub.handler(&MenusPart::emailfun));
      wire(rt::partOf(rateuspanel, "btnClose"), hub.handler(&MenusPart::closefun));
    } else {
      rateuspanel->gotoAndStop(3);
      for (const char* text : {"txt1", "txt4", "ratenow.txt5"}) languageAt(rateuspanel, text, hub.Language);
      wire(rt::partOf(rateuspanel, "btnClose1"), hub.handler(&MenusPart::closefun));
      wire(rt::partOf(rateuspanel, "btnClose"), hub.handler(&MenusPart::closefun));
      wire(rt::partOf(rateuspanel, "ratenow"), hub.handler(&MenusPart::ratfunnn));
    }
  });
}

void MenusPart::closefun(rt::Event&) { rt::hide(rateuspanel); }

void MenusPart::emailfun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  // The mail popup belongs to the shell, not to the rate panel, which stays open behind it.
  const ObjectPtr popup = rt::partOf(&g, "mailpop");
  rt::show(popup, true);
  languageAt(popup, "txt", g.Language);
}

void MenusPart::ratfunnn(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.rateusFun();
  rt::hide(rateuspanel);
  g.ULrateusstar = true;
  g.keep<Key::ULrateusstar>();
  g.MainStorage();
  // This is the second event of the press, after the "RateLevel" that rateusFun() logs. With ssst
  // at 12 it reads "RatePop_in_L12".
  g.logRatingEvent("RatePop_in_L" + std::to_string(g.ssst));
}

// Opens the same popup as emailfun(), but without an event and without the click sound.
void MenusPart::contactfunnew() {
  shell::GameShell& g = shell();
  const ObjectPtr popup = rt::partOf(&g, "mailpop");
  rt::show(popup, true);
  languageAt(popup, "txt", g.Language);
}

// ---- the store page ----

void MenusPart::Ratingfun1() {
  // The common path to the store page: rFun(), rateusfunction() and the settings panel's rate and
  // update buttons all come through here.
  shell().ClickSound();
  shell().rateusFun();
}

void MenusPart::rFun() { Ratingfun1(); }
void MenusPart::rateusfunction() { Ratingfun1(); }
void MenusPart::contactFun() { openSupportMail(); }

}  // namespace menus

namespace economy {

// The game's own store page (the settings' page of this application's store
// id), offered as every outside page is; then the rating event.
void EconomyPart::rateusFun() {
  shell::GameShell& g = shell();
  g.offerLink(shell::Environment::current().settings->storePage());
  // The event counts the offer itself; no answer of the player is looked at.
  g.logRatingEvent("RateLevel");
}

}  // namespace economy
