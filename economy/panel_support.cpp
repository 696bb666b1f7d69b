/*
 * Works on panels through the names of their children, so one set of steps fits several panels.
 * One helper climbs from a pressed object to its panel's button; the others set language texts,
 * price texts, check boxes, counters and the waiting clip on the panel or level they are given.
 */
#include "economy/panel_support.h"

#include "CL_UI/language_frames.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "level/level_container.h"
#include "shell/game_shell.h"

namespace economy {

// Climbs from the object hit until the parent is the panel: for a label inside btnConfirm, the
// first step up reaches btnConfirm, whose parent is the panel, and that name is returned.
std::string pressedChild(const rt::Event& event) {
  const rt::DisplayObject* panel = event.currentTarget();
  for (const rt::DisplayObject* at = event.target(); at && at != panel; at = at->parent())
    if (at->parent() == panel) return at->name();
  return {};
}

void showLanguage(const std::shared_ptr<rt::DisplayObject>& panel, std::initializer_list<const char*> texts,
                  const std::string& language) {
  for (const char* name : texts)
    if (auto text = std::dynamic_pointer_cast<cl_ui::LanguageFrameClip>(rt::partOf(panel, name)))
      text->showLanguage(language);
}

bool flipDoNotAskBox(shell::GameShell& g, const std::shared_ptr<rt::DisplayObject>& panel, bool& doNotAsk) {
  auto box = rt::pathAs<rt::MovieClip>(panel, "chk_box");
  if (!box) return false;
  const int frame = box->currentFrame() == 1 ? 2 : 1;
  box->gotoAndStop(frame);
  doNotAsk = frame == 2;
  // The level's own box is matched only while a level is loaded and running; the box in
  // settingPanels is set either way.
  if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr)
    rt::stopAt(rt::partOf(level->settingMc, "chk_box"), frame);
  rt::stopAt(rt::pathOf(&g, "settingPanels.chk_box"), frame);
  return true;
}

void showPriceTexts(const std::shared_ptr<rt::DisplayObject>& panel, std::span<const PriceText> texts,
                    std::int32_t price) {
  // Texts at other prices are hidden in the same pass, so a text left from an earlier price does
  // not stay.
  for (const PriceText& p : texts) rt::show(rt::partOf(panel, p.text), p.price == price);
}

void startWaiting(const std::shared_ptr<rt::DisplayObject>& panel) {
  if (auto waiting = rt::pathAs<rt::MovieClip>(panel, "pros1")) {
    waiting->setVisible(true);
    waiting->gotoAndPlay(2);
  }
}

void stopWaiting(const std::shared_ptr<rt::DisplayObject>& panel) {
  auto waiting = rt::partOf(panel, "pros1");
  rt::stopAt(waiting, 1);
  rt::hide(waiting);
}

void writeLevelHud(shell::GameShell& g, level::LevelContainer& level) {
  const auto& hud = level.mcGamePlayUI;
  rt::setNumberText(rt::pathOf(hud, "store1.tCoin_txt"), g.TotalGemCount);
  rt::setNumberText(rt::pathOf(hud, "vcount.tCoin_txt"), g.TotalGemCount);
  rt::setNumberText(rt::pathOf(hud, "hcount.tCoin_txt"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(hud, "scount.tCoin_txt"), g.NewTotalSkipCount);
  level.updateCoins();
}

}  // namespace economy
