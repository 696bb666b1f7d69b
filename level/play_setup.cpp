// The in-level set-up of "game": the themed widgets (kept on the shell
// between level loads, reset on the way back), the holders they go into, the
// level's own buttons, the help-mode check, then the start of play.
#include <cmath>
#include <string>
#include <unordered_set>

#include "level/game_container.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// A holder that is missing or is no container, or a null widget, makes this a no-op, so the set-up
// can go on when a level lacks a part.
void into(const ObjectPtr& holder, const ObjectPtr& widget) {
  auto box = std::dynamic_pointer_cast<rt::Container>(holder);
  if (box && widget) box->addChild(widget);
}

}  // namespace

// Built once, on the first call. Each row pairs a field's name and role with a pointer to the
// member, which lets gameHandler fill all the widget fields in one loop.
const std::vector<GameContainer::ThemedWidget>& GameContainer::themedWidgets() {
  static const std::vector<ThemedWidget> table = {
#define DH_WIDGET(field, role, reset, where) {#field, role, reset, &GameContainer::field},
#include "level/themed_widgets.def"
#undef DH_WIDGET
  };
  return table;
}

// Fetches the widgets, places and wires them, settles the help mode and only then calls startgame,
// which relies on all of it. Without the shell or the level movie it returns before changing
// anything.
void GameContainer::gameHandler() {
  if (!parentContainer || !gameMc) {
    rt::log::warn("the level reached \"game\" before it was handed over");
    return;
  }
  shell::GameShell& g = *parentContainer;
  const std::string prefix = themePrefix();
  // 1. The widgets: from the cache, reset, or made and cached. Handlers a
  // container before this one attached to cached widgets are detached.
  const void* before = nullptr;
  // The former container's address serves only as an owner tag, to be compared and passed to
  // detachTree; it is not dereferenced here.
  if (auto wired = g.themedWidgetsWiredBy.find(prefix); wired != g.themedWidgetsWiredBy.end()) before = wired->second;
  for (const ThemedWidget& w : themedWidgets()) {
    // The cache name has an underscore and the class name has none: prefix "a" with field "b" and
    // role "c" is cached as "a_b" and made from class "ac".
    const std::string member = prefix + "_" + w.field;
    std::shared_ptr<rt::MovieClip> widget = g.members().get(member).refAs<rt::MovieClip>();
    if (widget) {
      if (before && before != this) detachTree(widget, {before});
      // A cached widget may come back on any frame. With a reset frame of 3 it goes to 3 and then
      // rests on 1; with 0 it keeps the frame it is on.
      if (w.resetFrame != 0) {
        widget->gotoAndStop(w.resetFrame);
        widget->gotoAndStop(1);
      }
    } else {
      widget = getClass(prefix + w.role);
      // A failed lookup is not cached, so the next load tries again. The field is then null, which
      // is why the steps below test their widgets.
      if (widget) g.members().set(member, rt::Value(widget));
    }
    this->*w.member = widget;
  }
  // The next container to load this prefix finds this address as `before` and detaches the
  // handlers attached below.
  g.themedWidgetsWiredBy[prefix] = this;
  auto at = [this](std::string_view path) { return rt::pathOf(gameMc, path); };
  // 2.
  into(at("repan"), rpan);
  tweenanimation(tweenbox, 1);
  into(at("taskcompl.mpan"), taskpan);
  into(at("hiddenbox.hb"), newinv1);
  noPresses(zoomUI1);
  // 3.
  if (auto card = at("taskcompl")) {
    stopAt(card, 1);
    hide(card);
    noPresses(card);
  }
  stopAt(at("taskcompl.txt"), 1);
  stopAt(at("taskcompl.txt.txt"), 1);
  hide(at("ss"));
  hide(at("rewardpan"));
  stopAt(at("rewardpan"), 3);
  noPresses(at("Mtxt"));
  hide(at("Mtxt"));
  noPresses(at("p_mc"));
  into(at("S_mc"), settingMc);
  hide(settingMc);
  hide(GlowObjMc);
  // 4. and 5.
  into(at("mcContent.mcContainer.inventoryUI"), invUI_mc);
  // Also stored as a member of the movie, so that the inventory can be reached by name there as
  // well as through its holder.
  if (invUI_mc) gameMc->members().set("invUI_mc", rt::Value(invUI_mc));
  for (const char* path : {"DownHintpath_mc", "InvenHintpath_mc"}) {
    hide(at(path));
    stopAt(at(path), 1);
    noPresses(at(path));
  }
  if (invUI_mc) {
    // Cells are numbered from 1, and a number without a clip is skipped. The 34 matches
    // inventaryitemcount in startgame.
    for (int k = 1; k <= 34; ++k) {
      auto cell = invUI_mc->child<rt::MovieClip>("cell" + std::to_string(k));
      if (!cell) continue;
      cell->gotoAndStop(1);
      stopAt(rt::partOf(cell, "txt_mc"), 1);
      cell->setMouseEnabled(false);
      if (auto name = rt::pathOf(cell, "txt_mc.txt_mc1.txtmc")) {
        hide(name);
        noPresses(name);
      }
      if (auto text = rt::pathOf(cell, "txt_mc.txt_mc1.txtObject")) text->setMouseEnabled(false);
    }
  }
  // 6. and 7.
  tweenanimation(hintGlow, 1);
  tweenanimation(hintGlow2, 1);
  into(at("level_comp"), level_comps);
  if (level_comps) {
    level_comps->stop();
    hide(level_comps);
  }
  hide(at("BGHintpath_mc"));
  hide(at("FreeZoomHintpath_mc"));
  stopAt(at("FreeZoomHintpath_mc"), 1);
  // 8. The puzzle frame.
  if (puzzle_design) {
    if (auto menu = rt::partOf(puzzle_design, "Menu"))
      menu->addEventListener(rt::events::press, Listener::method(this, &GameContainer::onclickMenuSET));
    if (auto earn = rt::partOf(puzzle_design, "Earn_btn"))
      earn->addEventListener(rt::events::press, Listener::method(this, &GameContainer::Earn_btnfun));
    if (auto hint = rt::partOf(puzzle_design, "hint_btn")) {
      hint->addEventListener(rt::events::press, Listener::method(this, &GameContainer::BghintFun));
      if (auto price = rt::partOf(hint, "txt")) price->setVisible(true);
    }
    if (auto price = rt::pathOf(puzzle_design, "skipbtn.txt")) price->setVisible(true);
  }
  into(at("puzzlebtn"), puzzle_design);
  hide(puzzle_design);
  // 9. and 10.
  into(at("gamebtn"), mcGamePlayUI);
  into(at("pausebtn"), pauseMc);
  if (pauseMc) {
    pauseMc->gotoAndStop(1);
    // At rest until the game is paused.
    pauseMc->setVisible(false);
  }
  mcHintAdd();
  // 11.
  const std::string language = g.Language;
  if (mcGamePlayUI) {
    if (auto task = rt::partOf(mcGamePlayUI, "taskl")) {
      stopAt(task, 1);
      task->addEventListener(rt::events::press, Listener::method(this, &GameContainer::tasknewfun));
    }
    if (auto bag = rt::partOf(mcGamePlayUI, "bag")) {
      stopAt(bag, 1);
      bag->addEventListener(rt::events::press, Listener::method(this, &GameContainer::hiddenboxfun));
    }
    rt::stopAt(rt::partOf(mcGamePlayUI, "Ltxt1"), language);
    rt::stopAt(rt::partOf(mcGamePlayUI, "Ltxt2"), language);
  }
  // 12.
  col = g.strlanguageno;
  csvDatafinal = g.csvData;
  // 13.
  if (mcGamePlayUI) {
    hide(rt::partOf(mcGamePlayUI, "txtobject_mc"));
    if (auto menu = rt::partOf(mcGamePlayUI, "Menu"))
      menu->addEventListener(rt::events::press, Listener::method(this, &GameContainer::onclickMenu));
    if (auto hint = rt::partOf(mcGamePlayUI, "hint_btn")) {
      hint->addEventListener(rt::events::press, Listener::method(this, &GameContainer::BghintFun));
      // The price stays hidden on this hint button, while the puzzle frame's hint button shows its
      // own.
      hide(rt::partOf(hint, "txt"));
    }
  }
  noPresses(at("pobjMc"));
  noPresses(at("pobjMc1"));
  for (int k = 1; k <= 4; ++k) noPresses(at("mcContent.Hhit" + std::to_string(k)));
  stopAt(at("Invbox"), LastFNo);
  hide(at("Mtxt"));
  rt::stopAt(at("LanguageMC"), language);
  // 14. The help mode this game was saved in.
  if (g.isChanged(_Hardmode, _Mediummode)) {
    resets();
    if (sharedobj) sharedobj->clear();
  }
  // Hardmode wins if both shell flags are set. With neither set, the container's flags stay as
  // they are and no mode key is written.
  if (g.Hardmode) {
    _Hardmode = true;
    _Mediummode = false;
  } else if (g.Mediummode) {
    _Hardmode = false;
    _Mediummode = true;
  }
  if (g.Hardmode || g.Mediummode) {
    keepProgress(key::_Hardmode);
    keepProgress(key::_Mediummode);
  }
  // 15. The level's walkthrough link at its number.
  if (g.Hardmode) writeWalkthroughLink(dynamicgame ? "hardBranch" : "hard");
  else if (g.Mediummode) writeWalkthroughLink("medium");
  // 16.
  if (id != 0 && loop_) loop_->clearInterval(id);
  id = 0;
  updateCoins();
  NProgresscheck1();
  initStopMcs();
  startgame();
}

// Number 12 with the variant "medium" reads the setting "links.level12Walkthrough.medium". If that
// setting is absent, the shell's list is left untouched.
void GameContainer::writeWalkthroughLink(std::string_view variant) {
  if (!parentContainer) return;
  shell::GameShell& g = *parentContainer;
  const plat::Settings& settings = *shell::Environment::current().settings;
  const std::string links = "links.level" + std::to_string(WalkThrough_url_no) + "Walkthrough.";
  std::optional<std::string> link = settings.text(links + std::string(variant));
  if (!link) return;
  // The list is made on first use and padded with empty texts until index ssst exists: with ssst 3
  // and one entry, three are pushed, and then entry 3 is replaced.
  if (!g.arrWalkthroughUrl) g.arrWalkthroughUrl = rt::makeList();
  while (g.arrWalkthroughUrl->size() <= static_cast<std::size_t>(g.ssst)) g.arrWalkthroughUrl->push(rt::Value(""));
  g.arrWalkthroughUrl->set(static_cast<std::size_t>(g.ssst), rt::Value(*link));
}

// Uses the shell and the level movie without a check; gameHandler has made sure of both before it
// calls this.
void GameContainer::startgame() {
  shell::GameShell& g = *parentContainer;
  // 1. to 4.
  ScrollbarContentExampleView();
  backFrame.clear();
  lastFrame.clear();
  lastobj.clear();
  hintfuncom();
  pausevar = false;
  // Copies taken at the start of play. The sound methods gamesound, playsound and playsoundChar
  // read the shell's own switches, not these.
  effctsound = g.effctsound;
  bgsoundon = g.bgsoundon;
  voicesound = g.voicesound;
  // 5. to 8. (the music follows the first scene's handler; it starts here
  // for the label shown)
  gamesound();
  interaction();
  inventaryitemcount = 34;
  hideinventary();
  gameMc->addEventListener(rt::events::press, listener(&LevelContainer::zoomFun));
  // 11. The medium mode's presets and grants, before the first scene is
  // entered (its room rules and entry steps read them): counters raised in
  // memory (a higher restored value stays), some with each raise stored, and
  // the items marked taken by a preset given while their use is ahead.
  if (_Mediummode) {
    // A preset of 3 lifts a counter of 1 to 3 and leaves a counter of 5 alone. Only the field
    // changes here, so the saved key keeps its old value until a keep or step writes it.
    for (const Preset& p : mediumPresets())
      if (progress.value(p.counter) < p.value) progress.set(p.counter.name, rt::Value(p.value));
    for (const Preset& p : mediumRaises()) {
      if (progress.value(p.counter) < p.value) {
        // The field is set first because keepProgress stores the field's current value.
        progress.set(p.counter.name, rt::Value(p.value));
        keepProgress(p.counter);
      }
    }
    // With `below` at 2, a counter of 1 still gives the item and a counter of 2 no longer does.
    // The presets above run first, so a raised counter can rule out a grant.
    for (const Grant& grant : mediumGrants())
      if (progress.value(grant.counter) < grant.below) visibletrue(grant.item);
  }
  // 9. and 10. The level's first scene and its own first steps.
  gameMc->gotoAndStop(firstScene());
  playBegun();
  // 12. and 13. (the pointer has no hand cursor here)
  NProgresscheck1();
  if (!_Mediummode) {
    hide(spark1);
    hide(spark2);
  }
}

void GameContainer::ScrollbarContentExampleView() {
  // A bar from an earlier call is unbound and taken off the stage, or it would remain beside the
  // new one.
  if (mcScrollbar) {
    mcScrollbar->unbind();
    if (auto parent = mcScrollbar->parent()) parent->removeChild(mcScrollbar.get());
  }
  mcScrollbar = std::make_shared<rt::ScrollBar>();
  addChild(mcScrollbar);
  auto track = gameMc->child<rt::DisplayObject>("_mcScrollbar");
  // If binding fails, play goes on with a bar that has no callback, so update is not called from
  // it.
  if (!track || !mcScrollbar->bind(track)) {
    rt::log::warn("the level's inventory scroll bar clip _mcScrollbar is missing or incomplete");
    return;
  }
  mcScrollbar->setCallback([this](double position) { update(position); });
}

void GameContainer::update(double position) {
  if (pausevar) return;
  auto strip = rt::pathOf(gameMc, "mcContent.mcContainer");
  if (!strip) return;
  // A strip 1000 high leaves 420 to scroll, so position 0.5 sends it to y = -210 and position 0
  // brings it back to the top.
  const double scrollable = strip->height() - 580;
  playsound("Marrowsnd");
  rt::TweenVars vars;
  vars.y = -std::round(scrollable * position);
  vars.ease = rt::Ease::ExpoOut;
  vars.onComplete = [this] { OncompleteFunctionend(); };
  tween(strip, 0.5, std::move(vars));
}

// Runs when the scroll tween ends. onclickMenu clears reomvFin, so opening the menu during a
// scroll skips the inventory refresh, while hintnewvar is set either way.
void GameContainer::OncompleteFunctionend() {
  if (reomvFin) InventoryDisplay();
  hintnewvar = true;
}

void GameContainer::initStopMcs() {
  for (const char* path : {"_tween12", "InvenHintpath_mc", "BGHintpath_mc", "FreeZoomHintpath_mc", "taskcompl.txt",
                           "taskcompl.txt.txt"})
    stopAt(rt::pathOf(gameMc, path), 1);
  if (taskpan) {
    taskpan->gotoAndStop(1);
    stopAt(rt::partOf(taskpan, "tpan"), 1);
    // The shell's language comes first; the container's own is used only when there is no shell.
    const std::string language = parentContainer ? parentContainer->Language : Language;
    rt::stopAt(rt::partOf(taskpan, "txt"), language);
    rt::stopAt(rt::pathOf(taskpan, "tpan.txt"), language);
  }
}

// Mode 1 is the resting state: the spark stops, or a hint glow stands on frame 2. Any other mode
// plays the spark or puts the glow on frame 1. Clips are told apart by comparison with the widget
// fields, so those must be filled before the call.
void GameContainer::tweenanimation(const std::shared_ptr<rt::MovieClip>& clip, int mode) {
  if (!clip) return;
  if (clip == tweenbox) {
    auto spark = clip->child<rt::MovieClip>("mcSparkAnimation");
    if (!spark) return;
    if (mode == 1) spark->stop();
    else spark->play();
  } else if (clip == hintGlow || clip == hintGlow2) {
    clip->gotoAndStop(mode == 1 ? 2 : 1);
  }
}

}  // namespace level
