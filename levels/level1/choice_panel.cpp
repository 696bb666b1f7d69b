// Level 1's choice panel `atxt` in room 3: asked once the counter puzzle52
// has reached 1 and until it is answered; "yes" takes the short route, "no"
// the long one, and both write the branch's walkthrough link.
#include "levels/level1/rgamecontainer1.h"

#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

const level::LanguageBoxLayout kCentred{level::LanguageBoxLayout::Fit::Center, true, true};
const level::LanguageBoxLayout kAsItIs{level::LanguageBoxLayout::Fit::None, false, true};

}  // namespace

// Does nothing when the current frame has no atxt; a missing button or text box is skipped on its
// own, so the rest of the panel still works.
void Rgamecontainer1::showChoicePanel() {
  auto panel = partOfLevelAs<rt::MovieClip>("atxt");
  if (!panel) return;
  // 1.
  panel->setVisible(true);
  if (auto yes = panel->child<rt::DisplayObject>("yes"))
    yes->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::yesclick));
  if (auto no = panel->child<rt::DisplayObject>("no"))
    no->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::noclick));
  // 2. and 3.
  const std::string lang = language();
  const struct {
    const char* box;
    const char* key;
    const level::LanguageBoxLayout& layout;
  } boxes[] = {{"lang_box", "L1_Dynamictext_1", kCentred},
               {"lang_box2", "L1_Dynamictext_2", kCentred},
               {"lang_box3", "L1_Dynamictext_3", kAsItIs}};
  // A language for which drawnLanguage holds gets an empty string instead of a sheet text; for the
  // others the text comes from csvDatafinal by the box's key and the column col.
  for (const auto& b : boxes)
    if (auto box = panel->child<rt::MovieClip>(b.box))
      level::showInLanguageBox(*box, lang, level::drawnLanguage(lang) ? std::string() : level::sheetText(csvDatafinal, b.key, col),
                               b.layout);
}

// Both answers share this path: ipuzzle1c becomes 1 either way, while puzzle52a or puzzle52b
// records which one was given. Each value is set before its keepProgress call, so the new value is
// there to be saved.
void Rgamecontainer1::answerChoice(bool yes) {
  playsoundk("btnclick");
  hide(partOfLevel("atxt"));
  ipuzzle1c = 1;
  keepProgress(key::ipuzzle1c);
  if (yes) {
    dynamicgame = true;
    keepProgress(level::key::dynamicgame);
    puzzle52a = 1;
    keepProgress(key::puzzle52a);
  } else {
    puzzle52b = 1;
    keepProgress(key::puzzle52b);
  }
  // Row 0 belongs to "no" and row 1 to "yes": yes shows mov18 and mov24, no shows mov19 and mov23.
  static constexpr const char* kOpened[2][2] = {{"mov19", "mov23"}, {"mov18", "mov24"}};
  for (const char* hotspot : kOpened[yes ? 1 : 0]) show(partOfLevel(hotspot), true);
  // The name passed depends on _Mediummode alone, not on the answer.
  writeWalkthroughLink(_Mediummode ? "medium" : "hardBranch");
}

void Rgamecontainer1::yesclick(rt::Event&) { answerChoice(true); }
void Rgamecontainer1::noclick(rt::Event&) { answerChoice(false); }

}  // namespace level1
