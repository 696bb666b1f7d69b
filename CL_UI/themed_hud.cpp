/*
 * Sets up the play HUD from the shell's counters and flags, and connects its controls to
 * CommonCode. The set-up runs on frame 1 and can run again on the same instance, so it rewrites
 * each value from the shell's present state instead of adjusting what is shown. The silver-key
 * counter's visibility is decided apart from this, whenever the HUD joins the stage.
 */
#include "CL_UI/themed_hud.h"

#include "CL_UI/common_code.h"
#include "CL_UI/themed_sets.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"

namespace cl_ui {

using namespace themed;

ThemedPlayHud::ThemedPlayHud(const rt::ClassContext& context) {
  registerOperations(*this, handlers);
  // A class name without a theme row gets no named stage operation, and stageHandlerName() stays
  // empty; the addedToStage listener of prepareHud does not depend on it.
  if (const ThemeRow* theme = themeOfClass(context.className)) nameStageHandler(*theme);
}

void ThemedPlayHud::nameStageHandler(const ThemeRow& theme) {
  stageHandler_ = std::string(theme.hudStageHandler);
  registerOperation(stageHandler_, [this] { onStageOperation(); });
}

// An operation is called without an event, so one is made here to share funInStage with the real
// listener.
void ThemedPlayHud::onStageOperation() {
  rt::Event event(rt::events::addedToStage);
  funInStage(event);
}

void ThemedPlayHud::prepareHud() {
  stop();
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the counters, the help badges and the prices");
  if (g) {
    writeNumber(*this, "store1.tCoin_txt", g->TotalGemCount);
    writeNumber(*this, "vcount.tCoin_txt", g->TotalGemCount);
    writeNumber(*this, "hcount.tCoin_txt", g->NewTotalHintCount);
    writeNumber(*this, "scount.tCoin_txt", g->NewTotalSkipCount);
    writeNumber(*this, "slivercount.silverc_txt", g->TotalsilvercoinCount);
    writeNumber(*this, "sliverkcount.silverk_txt", g->TotalsilverkeyCount);
  }
  // The presses are wired outside the shell test, so the buttons are connected even when no shell
  // was found and the counters were skipped.
  wirePress(*this, "store", &CommonCode::gotostorefun);
  wirePress(*this, "hcount", &CommonCode::gotostorefun);
  wirePress(*this, "store1", &CommonCode::gotostorefun1);
  wirePress(*this, "vcount", &CommonCode::gotostorefun1);
  wirePress(*this, "scount", &CommonCode::gotostorefun2);
  wirePress(*this, "slivercount", &CommonCode::gotoconvertorcoin);
  wirePress(*this, "sliverkcount", &CommonCode::gotoconvertorkey);
  wirePress(*this, "walk_btn", &CommonCode::gotowalkthrough);
  wirePress(*this, "pause_btn", &CommonCode::pauseGame);
  addEventListener(rt::events::addedToStage, Listener::method(this, &ThemedPlayHud::funInStage));
  stopAt(*this, "mcvv", 1);
  // From here on everything needs the shell; without it the hints, the price and the booster box
  // stay as they are.
  if (!g) return;
  const bool video = g->ssst <= 0;
  show(*this, "video_hint", video);
  show(*this, "s_hint", !video);
  writeText(*this, "walk_btn.txt.txt", higherPrices(*g) ? "-20" : "-10");
  // The booster box: the shell's booster timer fills it every second while a
  // booster runs; until its first tick it shows as the flags say.
  const bool weekly = g->wonehrpurchase || g->wtwohrpurchase;
  // The weekly flags count as boosters too, so the badge never shows without its box:
  // halfhrpurchase alone gives the box only, wonehrpurchase alone gives both.
  const bool booster = weekly || g->onehrpurchase || g->twohrpurchase || g->halfhrpurchase;
  show(*this, "timebox", booster);
  show(*this, "timebox.mc", weekly);
}

void ThemedPlayHud::funInStage(rt::Event&) {
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the silver-key counter's visibility");
  // 9 keys hide the counter, 10 show it; without a shell its visibility is unchanged.
  if (g) show(*this, "sliverkcount", g->TotalsilverkeyCount >= 10);
}

ThemedHintBox::ThemedHintBox() { registerOperations(*this, handlers); }

void ThemedHintBox::prepareHint() {
  stop();
  stopAt(*this, "txt", 1);
}

}  // namespace cl_ui
