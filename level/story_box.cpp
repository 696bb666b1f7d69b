// The story box `stxt`: frame 1 idle, frames 2 to 13 the pages of the level's
// cut-scenes, each with its text and speaker in a language box and its voice
// line. Closing a page (its close or its skip button) stops the voice, marks
// the page read, hides the box and lets the cut-scene play on.
#include <array>
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr int kFirstPage = 2;
constexpr int kLastPage = 13;

// The read flag of pages 2 to 13.
constexpr std::array<IntKey, kLastPage - kFirstPage + 1> kPageFlags = {
    key::panel1, key::panel2, key::panel3, key::panel4,  key::panel5,   key::panel6,
    key::panel7, key::panel8, key::panel9, key::panell0, key::panell1, key::panell2};

const LanguageBoxLayout kStoryText{LanguageBoxLayout::Fit::Center, true, true};

// The story box's buttons, by the name a press reports.
enum class StoryButton { None, Next, Prev, Skip, Close };

StoryButton pressedButton(const rt::Event& event) {
  for (const rt::DisplayObject* at = event.target(); at; at = at->parent()) {
    const std::string& name = at->name();
    if (name == "nextbtn") return StoryButton::Next;
    if (name == "prevbtn") return StoryButton::Prev;
    if (name == "skipbtn") return StoryButton::Skip;
    if (name == "closetextbtn") return StoryButton::Close;
    if (at == event.currentTarget()) break;
  }
  return StoryButton::None;
}

}  // namespace

void GameContainer::resetStoryBox() {
  auto box = partOfLevelAs<rt::MovieClip>("stxt");
  if (!box) return;
  box->setVisible(false);
  box->gotoAndStop(1);
  box->addEventListener(rt::events::press, Listener::method(this, &GameContainer::stxtfun));
  auto skipText = rt::pathOf(box, "skipbtn.txt");
  noPresses(skipText);
  rt::stopAt(skipText, language());
}

void GameContainer::openStoryPage(int page) {
  auto box = partOfLevelAs<rt::MovieClip>("stxt");
  if (!box) return;
  box->setVisible(true);
  box->gotoAndStop(page);
  stxtLanguagecontrol();
  rt::stopAt(rt::pathOf(box, "skipbtn.txt"), language());
  box->addEventListener(rt::events::press, Listener::method(this, &GameContainer::stxtfun));
}

void GameContainer::stxtLanguagecontrol() {
  auto box = partOfLevelAs<rt::MovieClip>("stxt");
  if (!box) return;
  const std::string lang = language();
  const int frame = box->currentFrame();
  auto textBox = box->child<rt::MovieClip>("lang_box");
  // 1.
  if (textBox) textBox->gotoAndStop(languageBoxFrame(lang, true));
  // 2.
  if (frame >= kFirstPage && frame <= kLastPage) playsoundChar("text" + std::to_string(frame - 1));
  // 3.
  if (!textBox || drawnLanguage(lang)) return;
  for (const StoryPage& page : storyPages()) {
    if (page.page != frame) continue;
    if (auto speaker = std::dynamic_pointer_cast<rt::TextField>(textBox->child<rt::DisplayObject>("Txtbox2")))
      speaker->setText(sheetText(csvDatafinal, page.speakerKey, col));
    showInLanguageBox(*textBox, lang, sheetText(csvDatafinal, page.textKey, col), kStoryText);
    return;
  }
}

void GameContainer::stxtfun(rt::Event& event) {
  auto box = partOfLevelAs<rt::MovieClip>("stxt");
  if (!box) return;
  const std::string lang = language();
  auto skipText = rt::pathOf(box, "skipbtn.txt");
  // 1.
  GlowVisFalseFun();
  rt::stopAt(skipText, lang);
  const StoryButton pressed = pressedButton(event);
  const int frame = box->currentFrame();
  switch (pressed) {
    case StoryButton::Next:
    case StoryButton::Prev: {
      // 2. and 3. The pages are 2 to 13: a step beyond them stays on the page.
      playsound("Marrowsnd");
      const int to = frame + (pressed == StoryButton::Next ? 1 : -1);
      if (to < kFirstPage || to > kLastPage) return;
      box->gotoAndStop(to);
      skipText = rt::pathOf(box, "skipbtn.txt");
      noPresses(skipText);
      rt::stopAt(skipText, lang);
      stxtLanguagecontrol();
      return;
    }
    case StoryButton::Skip:
      // 4. Skip ends the page shown as its close button does.
      noPresses(skipText);
      rt::stopAt(skipText, lang);
      closeStoryPage(frame);
      return;
    case StoryButton::Close:
      // 5.
      closeStoryPage(frame);
      return;
    case StoryButton::None:
      return;
  }
}

void GameContainer::closeStoryPage(int frame) {
  if (mySoundChanelChar) mySoundChanelChar->stop();
  if (frame < kFirstPage || frame > kLastPage) return;
  playsound("Mclosebtn");
  GlowVisFalseFun();
  const IntKey flag = kPageFlags[static_cast<std::size_t>(frame - kFirstPage)];
  progress.set(flag.name, rt::Value(std::int32_t{1}));
  keepProgress(flag);
  // The box is put away before the cut-scene plays on, so that a page the
  // next step opens stays shown.
  if (auto box = partOfLevelAs<rt::MovieClip>("stxt")) {
    box->setVisible(false);
    box->removeEventListener(rt::events::press, Listener::method(this, &GameContainer::stxtfun));
  }
  for (const StoryPage& page : storyPages()) {
    if (page.page != frame) continue;
    if (page.cutScene)
      if (auto scene = partOfLevelAs<rt::MovieClip>(page.cutScene)) scene->gotoAndPlay(std::string(page.playsOnFrom));
    if (page.musicAgain) gamesound();
    return;
  }
}

}  // namespace level
