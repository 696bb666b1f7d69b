// The hint panel, the model of the paid help panels: the opening with its
// checks (free help, cover, advert return, do-not-ask, beginner offer), the
// confirm and no-coins frames, the charge step and the floating charge
// figure.
#include <array>
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/paid_help_key.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

// Every hint costs this much, the puzzle labels' included.
constexpr std::int32_t kHintPrice = 5;
// After a paid hint the level's input comes back this much later.
constexpr double kInputBackMs = 200;
// The charge figure floats this far down in this long.
constexpr double kFigureDrop = 130;
constexpr double kFigureSeconds = 1.0;
constexpr double kFigureEndAlpha = 0.5;

const HelpPanelRow& hintRow() { return helpPanel(HelpPanel::Hint); }

// The confirm frame's price texts.
constexpr PriceText kPriceTexts[] = {{5, "txt3"}, {10, "txt4"}, {20, "txt44"}};

// The shown-list of a hint: kind 0 the plain list, else that of the help
// mode (the table's order).
rt::ListRef& hintList(shell::GameShell& g, std::int32_t kind) {
  const auto& lists = hintRow().shownLists;
  return g.*(kind == 0 ? lists[0] : g.Hardmode ? lists[1] : lists[2]);
}

void keepHintList(shell::GameShell& g, std::int32_t kind) {
  if (kind == 0) g.keep<Key::SarrShownHint>();
  else if (g.Hardmode) g.keep<Key::ZSarrShownHint_Hard>();
  else g.keep<Key::ZSarrShownHint_Medium>();
}

std::shared_ptr<rt::DisplayObject> chargeFigure(level::LevelContainer* level) {
  return level ? rt::partOf(level->mcGamePlayUI, "num_text") : nullptr;
}

// The figure's place in the HUD, from which its offsets count.
constexpr const char* kRestMember = "chargeFigureRestY";
double figureRest(rt::DisplayObject& figure) {
  const rt::Value rest = figure.members().get(kRestMember);
  if (rest.isNumeric()) return rest.toNumber();
  figure.members().set(kRestMember, rt::Value(figure.y()));
  return figure.y();
}

// The holders of the panels that a charge and the charge figure close.
void hideChargeClosedHolders(shell::GameShell& g) {
  rt::hide(g.mcSkiplevelContainer);
  rt::hide(g.mcHintPuzzleContainer1);
  rt::hide(g.mcHintPuzzleContainer);
  rt::hide(g.mcSkipPuzzleContainer);
}

}  // namespace

void EconomyPart::deductHintPuzzleCoins(rt::Callback<bool> answer, std::int32_t, std::int32_t itemNo,
                                        std::int32_t kind) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = hintRow();
  // 1. The open step.
  REQUIRED_HINT_PUZZLE_COINS = kHintPrice;
  HintfunSuccess = std::move(answer);
  HpuzzNo = itemNo;
  BZoomID = kind;
  auto holder = openableHolder(g, row);
  if (!holder) return;
  holder->gotoAndStop(2);
  holder->setVisible(true);
  mcHintPuzzle = holder->child<rt::MovieClip>("mcHintPuzzle");
  selectedState = row.selectedStateAtOpening;
  const std::int32_t price = priceOf(g, row);

  if (row.freeUnderBooster && g.norestriction) {
    // 2. The free-help check.
    HintdeductCoins();
    g.logHintcoinUsedEvent("video_hint");
  } else if (balanceOf(g, row.currency) >= price) {
    // 3. The cover check.
    if (videoseen) {
      videoseen = false;
      holder->setVisible(false);
    } else if (g.*row.doNotAsk) {
      HintdeductCoins();
      g.logHintcoinUsedEvent("video_hint");
    } else if (mcHintPuzzle) {
      mcHintPuzzle->gotoAndStop(1);
      isHintEnoughCoinAvaiable = true;
      showLanguage(mcHintPuzzle, {"txt1", "txt2", "txt3", "txt4", "txt44"}, g.Language);
      rt::show(mcHintPuzzle->getChildByName("txt1"), true);
      rt::hide(mcHintPuzzle->getChildByName("txt2"));
      showPriceTexts(mcHintPuzzle, kPriceTexts, price);
      rt::stopAt(mcHintPuzzle->getChildByName("chk_box"), g.*row.doNotAsk ? 2 : 1);
    }
  } else if (row.beginnerOffer && g.BiginnerPlayer && !g.OfferPopUpShow) {
    // 4. The beginner offer.
    holder->setVisible(false);
    holder->gotoAndStop(1);
    Freeofferfun();
  } else if (mcHintPuzzle) {
    // 5. The no-coins frame.
    mcHintPuzzle->gotoAndStop(2);
    isHintEnoughCoinAvaiable = false;
    stopWaiting(mcHintPuzzle);
    showLanguage(mcHintPuzzle, {"txt1", "txt2", "txt3"}, g.Language);
    rt::stopAt(mcHintPuzzle->getChildByName("xreward"), rewardBadgeFrame(g));
  }
  // 6.
  addListerHintPuzzlePanel();
  if (mcHintPuzzle) rt::stopAt(mcHintPuzzle->getChildByName("Vcash"), 1);
  updateCoinsHintPuzzle();
}

void EconomyPart::addListerHintPuzzlePanel() {
  if (mcHintPuzzle)
    mcHintPuzzle->addEventListener(rt::events::press, shell().handler(&EconomyPart::mcHintPuzzleAction));
}

void EconomyPart::mcHintPuzzleAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm") {
    g.ClickSound();
    if (isHintEnoughCoinAvaiable) {
      HintdeductCoins();
    } else {
      LevelID = hintRow().levelIdOnGetCoins;
      earnCoins(LevelID);
    }
  } else if (pressed == "btnConfirm1") {
    startWaiting(mcHintPuzzle);
    videoseen = false;
    g.ClickSound();
    WatchHintAd();
  } else if (pressed == "btnConfirmminigame") {
    g.ClickSound();
    rt::hide(g.mcHintPuzzleContainer);
    minigameselectionpage();
  } else if (pressed == "btnConfirmconverter") {
    g.ClickSound();
    convalue = 1;
    convertor();
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.mcHintPuzzleContainer);
    if (HintfunSuccess) HintfunSuccess(false);
  } else if (pressed == "chk_box") {
    g.ClickSound();
    g.panelsoundcheck();
    auto box = mcHintPuzzle ? mcHintPuzzle->child<rt::MovieClip>("chk_box") : nullptr;
    if (!box) return;
    box->gotoAndStop(box->currentFrame() == 1 ? 2 : 1);
    g.dontshow_hintvar2 = box->currentFrame() == 2;
    g.keep<Key::dontshow_hintvar2>();
    g.MainStorage();
  }
}

void EconomyPart::WatchHintAd() { displayIncentivizedAd(); }

void EconomyPart::hideHint(rt::Event&) {
  shell::GameShell& g = shell();
  level::LevelContainer* level = level::runningLevel(g);
  if (!level) return;
  level->playsound("Mclosebtn");
  auto box = level->gameMc ? level->gameMc->child<rt::MovieClip>("mcHintContainer") : nullptr;
  if (!box) return;
  box->setVisible(false);
  box->gotoAndStop(1);
}

void EconomyPart::HintupdatePanel() { deductHintPuzzleCoins(HintfunSuccess, shell().ssst, HpuzzNo, BZoomID); }

void EconomyPart::reduceHint(rt::Callback<bool> answer, std::int32_t, std::int32_t, std::int32_t) {
  HintfunSuccess = std::move(answer);
  shell().MainStorage();
  if (HintfunSuccess) HintfunSuccess(true);
}

namespace {

// The level's hint controls after a hint: the HUD button wired to the
// level's hint script, the text-hint box's close to the shell's as well.
void rearmHint(shell::GameShell& g, level::LevelContainer& level) {
  level.rearmHintButton();
  if (auto close = rt::pathOf(level.gameMc, "mcHintContainer.but"))
    close->addEventListener(rt::events::press, g.handler(&EconomyPart::hideHint));
}

}  // namespace

void EconomyPart::HintdeductCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = hintRow();
  const std::int32_t price = priceOf(g, row);
  level::LevelContainer* level = level::runningLevel(g);
  const bool loaded = g.levelLoaded();
  // 1. and 2.
  videoseen = false;
  g.log_LEVEL_EVENT(*puzzleEventText(g.ssst, level ? level->currentLabel() : std::string(), "Hint", "Hint"), g.ssst);
  // 3.
  rt::ListRef& list = hintList(g, BZoomID);
  if (isPaidHelpListed(list, g.ssst, HpuzzNo)) {
    // 4. Paid before: given again without a charge.
    rt::hide(g.mcHintPuzzleContainer);
    if (HintfunSuccess) HintfunSuccess(true);
    if (loaded && level) rearmHint(g, *level);
    hideChargeClosedHolders(g);
    return;
  }
  const bool free = row.freeUnderBooster && g.norestriction;
  if (!free && balanceOf(g, row.currency) < price) {
    // Another charge took the coins since the panel opened: nothing is
    // taken and the panel opens again for the balance as it is now.
    rt::log::warn("the hint's price of " + std::to_string(price) + " is no longer covered; the panel opens again");
    HintupdatePanel();
    return;
  }
  // 5.
  rt::hide(g.mcHintPuzzleContainer);
  listPaidHelp(list, g.ssst, HpuzzNo);
  keepHintList(g, BZoomID);
  TweencoinDecrese(price);
  if (!free) {
    g.NewTotalHintCount -= price;
    g.keep<Key::NewTotalHintCount>();
  }
  g.CalculateCoinsSpent(price);
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<Key::TotalHintCount>();
  if (level && level->inPlay()) {
    writeLevelHud(g, *level);
  }
  g.MainStorage();
  // 6.
  rt::hide(g.mcHintPuzzleContainer);
  if (HintfunSuccess) HintfunSuccess(true);
  // 7. The level may have gone with the answer.
  level = level::runningLevel(g);
  if (g.levelLoaded() && level) {
    level->SupFun();
    rearmHint(g, *level);
    if (auto* clip = dynamic_cast<rt::DisplayObject*>(level)) {
      rt::EventLoop& loop = *shell::Environment::current().loop;
      // Owned by the level: the input switch goes with it.
      loop.setTimeout(clip->owner(loop), kInputBackMs, [level] { level->enabletrue(); });
    }
  }
  // 8.
  hideChargeClosedHolders(g);
}

// ---- the charge figure ----

namespace {

void floatFigure(shell::GameShell& g, std::int32_t n, double startOffset, void (EconomyPart::*end)()) {
  if (!g.levelLoaded()) return;
  // 1.
  hideChargeClosedHolders(g);
  auto figure = chargeFigure(level::runningLevel(g));
  if (!figure) return;
  // 2.
  const double rest = figureRest(*figure);
  figure->setY(rest + startOffset);
  figure->setVisible(true);
  figure->setAlpha(1);
  rt::setNumberText(rt::partOf(figure, "txt"), n);
  // 3. and 4.
  rt::TweenVars vars;
  vars.y = rest + startOffset + kFigureDrop;
  vars.alpha = kFigureEndAlpha;
  EconomyPart* part = &g;
  vars.onComplete = [part, end] { (part->*end)(); };
  shell::Environment::current().tweens->to(figure, kFigureSeconds, std::move(vars));
}

void figureAtRest(shell::GameShell& g) {
  hideChargeClosedHolders(g);
  auto figure = chargeFigure(level::runningLevel(g));
  if (!figure) return;
  figure->setY(figureRest(*figure));
  figure->setVisible(true);
}

}  // namespace

void EconomyPart::TweencoinDecrese(std::int32_t n) { floatFigure(shell(), n, 0, &EconomyPart::OncompleteFun); }
void EconomyPart::TweencoinDecreseV(std::int32_t n) {
  floatFigure(shell(), n, kFigureDrop, &EconomyPart::OncompleteFunV);
}
void EconomyPart::TweencoinDecreseW(std::int32_t n) { floatFigure(shell(), n, 0, &EconomyPart::OncompleteFunW); }
void EconomyPart::OncompleteFun() { figureAtRest(shell()); }
void EconomyPart::OncompleteFunV() { figureAtRest(shell()); }
void EconomyPart::OncompleteFunW() { figureAtRest(shell()); }

}  // namespace economy
