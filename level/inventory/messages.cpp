// The message box `Mtxt`: one frame per message n, its language box
// `lang_box` filled with the sheet text "L<level>_interacttext_<n>", shown for
// 3000 ms. The need-object spots pick their message from the level's rule
// table by the open view and the counters; the props' spots and the bag spot
// show the level's fixed messages.
//
// The box has one delay: each showing restarts it, so the box stays 3000 ms
// after the showing last started, whatever was shown before.
#include <cmath>
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

constexpr double kMessageMs = 3000;

}  // namespace

std::string GameContainer::messageKey(std::int32_t n) const {
  return "L" + std::to_string(WalkThrough_url_no) + "_interacttext_" + std::to_string(n);
}

void GameContainer::MFuntxt(std::int32_t n) {
  auto box = partOfLevelAs<rt::MovieClip>("Mtxt");
  if (!box) return;
  // 1.
  box->setVisible(true);
  box->gotoAndStop(n);
  const std::string lang = language();
  auto langBox = box->child<rt::MovieClip>("lang_box");
  if (langBox) langBox->gotoAndStop(languageBoxFrame(lang, true));
  const bool drawn = drawnLanguage(lang);
  // 2.
  auto field = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(langBox, "Txtbox1"));
  if (!drawn && field) {
    // Wrapping first, so that sizing keeps the field's width.
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(rt::AutoSize::Center);
    textField1startheight = static_cast<std::int32_t>(field->height());
    field->setText(sheetText(csvDatafinal, messageKey(box->currentFrame()), col));
    if (bit == 0) {
      bit = 1;
      field->setY(field->y() + (textField1startheight - field->height()) / 2);
      textField1staryy = static_cast<std::int32_t>(std::lround(field->y()));
    } else {
      field->setY(textField1staryy);
    }
  }
  // 3. The box's one delay, restarted.
  if (messageTimer != 0) shell::Environment::current().loop->clearTimeout(messageTimer);
  messageTimer = after(kMessageMs, [this, box, field, drawn] {
    messageTimer = 0;
    bit = 0;
    if (!drawn && field) field->setY(textField1staryy);
    box->setVisible(false);
  });
}

void GameContainer::needobjtext(rt::Event&) {
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  if (!panel) return;
  const std::string view = panel->currentLabel();
  for (const NeedObjectRule& rule : needObjectRules())
    if (view == rule.view && rule.first.holds(progress) && rule.second.holds(progress)) MFuntxt(rule.message);
}

void GameContainer::needobjtext2(rt::Event&) { MFuntxt(fixedMessages().props); }

void GameContainer::bagfuntxt(rt::Event&) { MFuntxt(fixedMessages().bag); }

}  // namespace level
