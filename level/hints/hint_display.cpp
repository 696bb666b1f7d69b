// The hint display: the hint buttons' handler, the charge of a hint through
// the shell's hint panel, the three charged forms (scene glow, inventory
// hint, text card), the free pointers, the hide of every hint shown and the
// close of the text card.
//
// The four layers of the level timeline (`BGHintpath_mc` the scene glows,
// `FreeZoomHintpath_mc` the free pointers, `DownHintpath_mc` the back
// pointer, `InvenHintpath_mc` the inventory's arrow and hand paths) go to the
// frame of the hint and receive the glow clip (or the hand) on their anchor
// children; all of them take no presses.
#include <memory>
#include <string>

#include "economy/paid_help_key.h"
#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr const char* kLayers[] = {"DownHintpath_mc", "BGHintpath_mc", "FreeZoomHintpath_mc", "InvenHintpath_mc"};

// The card frames whose text is the sheet's, and the key.
struct CardText {
  int card;
  const char* key;
};
constexpr CardText kCardTexts[] = {{14, "L1_paid_hint_1"}, {16, "L1_paid_hint_2"}, {8, "L1_paid_hint_3"},
                                   {9, "L1_paid_hint_4"},  {10, "L1_paid_hint_5"}};

// The small copy a closed card leaves in its panel, once.
struct CardCopy {
  const char* panel;
  int card;
  const char* copy;  // below the close-up panel
  IntKey flag;
};
const CardCopy kCardCopies[] = {
    {"a6", 1, "n6.slide1", key::slide1},  {"a15", 2, "n15.slide2", key::slide2}, {"a24", 3, "n24.slide3", key::slide3},
    {"iner3", 4, "mc.slide4", key::slide4}, {"iner5", 5, "mc.slide5", key::slide5}, {"iner5", 6, "mc.slide6", key::slide6},
    {"iner5", 7, "mc.slide7", key::slide7},
};

void attach(const std::shared_ptr<rt::DisplayObject>& anchor, const std::shared_ptr<rt::MovieClip>& clip) {
  auto holder = std::dynamic_pointer_cast<rt::Container>(anchor);
  if (!holder || !clip) return;
  clip->setX(0);
  clip->setY(0);
  holder->addChild(clip);
}

// The layer shown at the frame (0: as it stands), taking no presses, with
// the glow clip playing on its anchor child (none: on the layer itself);
// the anchor, or null without the layer.
std::shared_ptr<rt::DisplayObject> glowOnLayer(GameContainer& level, const char* name, int frame,
                                               const char* anchorName) {
  auto layer = level.partOfLevelAs<rt::MovieClip>(name);
  if (!layer) return nullptr;
  layer->setVisible(true);
  rt::noPresses(layer);
  if (frame > 0) layer->gotoAndStop(frame);
  auto anchor = anchorName ? layer->getChildByName(anchorName) : layer;
  rt::show(level.hintGlow, true);
  attach(anchor, level.hintGlow);
  level.tweenanimation(level.hintGlow, 2);
  return anchor;
}

}  // namespace

// ---- the request ----

void GameContainer::BghintFun(rt::Event&) {
  pausevar = false;
  HintCountFun1();
}

void GameContainer::ShowHintCheckzoom() {
  shell::GameShell* g = parentContainer;
  const std::int32_t level = WalkThrough_url_no;
  const bool askHard = g && _Hardmode && !economy::isPaidHelpListed(g->ZSarrShownHint_Hard, level, zoomID);
  const bool askMedium =
      g && !_Hardmode && _Mediummode && !economy::isPaidHelpListed(g->ZSarrShownHint_Medium, level, zoomID);
  if (!askHard && !askMedium) {
    showHint();
    return;
  }
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  auto answer = rt::Callback<bool>::keyed(this, "funHintCallBackFunction", [self](bool paid) {
    if (auto alive = std::dynamic_pointer_cast<GameContainer>(self.lock())) alive->funHintCallBackFunction(paid);
  });
  g->deductHintPuzzleCoins(answer, level, zoomID, ComeId);
}

void GameContainer::funHintCallBackFunction(bool paid) {
  if (!paid) return;
  // 1.
  arrShownHint->push(rt::Value(HID));
  if (sharedobj && sharedobj->data) {
    rt::ListRef copy = rt::makeList();
    for (std::size_t i = 0; i < arrShownHint->size(); ++i) copy->push(arrShownHint->at(i));
    sharedobj->data->set("arrShownHint", rt::Value(copy));
  }
  // 2. to 4.
  saveCloud();
  if (parentContainer && parentContainer->TotalHintCount <= 0) parentContainer->TotalHintCount = 0;
  updateCoins();
  // 5.
  showHint();
}

// ---- the charged forms ----

void GameContainer::showHint() {
  playsound("Marrowsnd");
  if (ComeId == 2) {
    // 1. The slot of the last opened item window, in play.
    const auto firstRoom = gameMc ? gameMc->frameOfLabel("main1") : std::nullopt;
    if (gameMc && firstRoom && gameMc->currentFrame() >= *firstRoom && !lastobj.empty())
      show(rt::pathOf(gameMc, "mcContent.mcContainer." + lastobj), true);
    // 2.
    if (currentRoom()) {
      if (auto panel = partOfLevelAs<rt::MovieClip>("panell")) {
        panel->setVisible(false);
        panel->gotoAndStop(1);
      }
      if (auto button = rt::partOf(mcGamePlayUI, "s_hint")) button->setAlpha(1);
    }
    // 3.
    if (gameMc && !backGoLabel.empty()) gameMc->gotoAndStop(backGoLabel);
    // 4. and 5. The room's refresh first: it hides every hint shown (the
    // hidden-box tray slides out), so the glow comes after it.
    updatecheckFun();
    BGHintGlow();
    // 6.
    for (std::int32_t n = 1; n <= kSlots; ++n) {
      auto mark = rt::partOf(slot(n), "oc");
      if (!mark) continue;
      mark->setFilters({});
      rt::stopAt(mark, 1);
    }
  } else if (ComeId == 4) {
    auto card = partOfLevelAs<rt::MovieClip>("mcHintContainer");
    if (!card) return;
    // 1.
    card->setVisible(true);
    card->gotoAndStop(hintId);
    const std::string lang = language();
    rt::stopAt(card->getChildByName("txt"), lang);
    // 2. to 4.
    auto box = card->child<rt::MovieClip>("lang_box");
    if (!box) return;
    std::string text;
    bool fromSheet = false;
    for (const CardText& t : kCardTexts)
      if (t.card == hintId) {
        text = sheetText(csvDatafinal, t.key, col);
        fromSheet = true;
      }
    if (!fromSheet) {
      box->gotoAndStop(languageBoxFrame(lang, true));
      if (auto field = std::dynamic_pointer_cast<rt::TextField>(box->getChildByName("Txtbox1"))) text = field->text();
    }
    showInLanguageBox(*box, lang, text, LanguageBoxLayout{LanguageBoxLayout::Fit::Left, true, true});
  } else if (ComeId == 1) {
    InventoryDisplay();
  }
}

void GameContainer::BGHintGlow() {
  auto anchor = glowOnLayer(*this, "BGHintpath_mc", HID, "mcHintVis");
  if (!anchor) return;
  show(anchor, true);
  glowsound();
  glowsound();
}

// ---- the inventory hint ----

void GameContainer::InventoryDisplay() {
  // 1.
  GetFin = false;
  if (trayHintCase()) {
    GetFin = true;
    GetFinNo = 1;
    FHitHHno = 1;
  }
  // 2.
  auto zone = [this](std::int32_t z) { return rt::pathOf(gameMc, "mcContent.Hhit" + std::to_string(z)); };
  for (std::int32_t n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    if (!s) continue;
    const bool holds = s->currentFrame() == invDisNo;
    if (holds) HitHHno = n;
    if (auto first = zone(1); first && s->hitTestObject(*first)) checkhitNo = n;
    for (std::int32_t z = 1; z <= 4; ++z) {
      auto area = zone(z);
      if (holds && area && s->hitTestObject(*area)) {
        GetFin = true;
        GetFinNo = n;
        FHitHHno = z;
      }
    }
  }
  auto layer = partOfLevelAs<rt::MovieClip>("InvenHintpath_mc");
  if (!layer) return;
  if (!GetFin) {
    // 3.
    kMLL = checkhitNo > HitHHno ? 1 : 0;
    layer->gotoAndStop(7);
  } else {
    // 4.
    layer->setVisible(true);
    layer->gotoAndStop(8);
  }
  InvenHintVis();
}

void GameContainer::InvenHintVis() {
  auto layer = partOfLevelAs<rt::MovieClip>("InvenHintpath_mc");
  if (!layer) return;
  // 1.
  layer->setVisible(true);
  rt::noPresses(layer);
  GolwDISINV = true;
  if (layer->currentFrame() == 7) {
    // 2. The arrow on the side to scroll; the search repeats after each scroll.
    reomvFin = true;
    show(hintGlow2, true);
    attach(layer->getChildByName(kMLL == 1 ? "mcHintVis" : "mcHintVis1"), hintGlow2);
    glowsound();
    tweenanimation(hintGlow2, 2);
  } else if (invDrag) {
    // 3.
    reomvFin = false;
    layer->gotoAndStop(dragId);
    GlowInventory();
  } else {
    // 4.
    reomvFin = false;
    hide(layer->getChildByName("mcHintVis1"));
    for (std::int32_t z = 1; z <= 4; ++z) rt::noPresses(rt::pathOf(gameMc, "mcContent.Hhit" + std::to_string(z)));
    for (std::int32_t n = 1; n <= kSlots; ++n) rt::stopAt(cell(n), 1);
    if (auto blink = cell(GetFinNo)) blink->gotoAndPlay(2);
    glowsound();
  }
}

void GameContainer::GlowInventory() {
  auto layer = partOfLevelAs<rt::MovieClip>("InvenHintpath_mc");
  auto anchor = rt::partOf(layer, "ImcHintVis" + std::to_string(FHitHHno));
  auto target = rt::partOf(layer, "mcHintVis1");
  // 1.
  reomvFin1 = true;
  if (!anchor || !target) return;
  rt::noPresses(anchor);
  IMX = anchor->x();
  IMY = anchor->y();
  // 2.
  if (auto button = rt::partOf(mcGamePlayUI, "hint_btn"))
    button->removeEventListener(rt::events::press, Listener::method(this, &GameContainer::BghintFun));
  // 3.
  show(Hand_mc1, true);
  attach(anchor, Hand_mc1);
  // 4.
  for (std::int32_t n = 1; n <= kSlots; ++n) rt::stopAt(cell(n), 1);
  if (!trayHintCase())
    if (auto blink = cell(GetFinNo)) blink->gotoAndPlay(2);
  // 5.
  anchor->setVisible(true);
  enablefalse();
  glowsound1();
  // 6.
  rt::TweenVars vars;
  vars.x = target->x();
  vars.y = target->y();
  vars.onComplete = [this] { TYROncompleteFunction(); };
  tween(anchor, 1, std::move(vars));
}

void GameContainer::TYROncompleteFunction() {
  // 1.
  for (std::int32_t n = 1; n <= kSlots; ++n) rt::stopAt(cell(n), 1);
  // 2.
  if (!reomvFin && reomvFin1) {
    rt::stopAt(cell(GetFinNo), 1);
    auto layer = partOfLevelAs<rt::MovieClip>("InvenHintpath_mc");
    if (auto anchor = rt::partOf(layer, "ImcHintVis" + std::to_string(FHitHHno))) {
      anchor->setVisible(false);
      anchor->setX(IMX);
      anchor->setY(IMY);
    }
    hide(rt::partOf(slot(GetFinNo), "mj"));
  }
  // 3.
  invDrag = false;
  enabletrue();
  rearmHintButton();
}

// ---- the free pointers ----

void GameContainer::DummyHandVis() {
  if (glowOnLayer(*this, "FreeZoomHintpath_mc", DummyNo, "mcHintVis")) glowsound();
}

void GameContainer::DownVisible() {
  if (glowOnLayer(*this, "DownHintpath_mc", 0, nullptr)) glowsound();
}

// ---- hiding ----

void GameContainer::GlowVisFalseFun() {
  // 1.
  auto card = partOfLevel("mcHintContainer");
  if (card && card->visible()) card->setVisible(false);
  hide(partOfLevel("Mtxt"));
  // 2.
  hide(hintGlow);
  reomvFin1 = false;
  // 3. Looked up again: the timeline may have moved.
  for (const char* name : kLayers)
    if (auto layer = rt::pathOf(gameMc, name); layer && layer->visible()) layer->setVisible(false);
  // 4.
  if (GolwDISINV) {
    GolwDISINV = false;
    for (std::int32_t n = 1; n <= kSlots; ++n) {
      rt::stopAt(cell(n), 1);
      hide(rt::partOf(slot(n), "mj"));
    }
  }
  // 5.
  Groupinerfun();
  // 6.
  tweenanimation(hintGlow, 1);
  tweenanimation(hintGlow2, 1);
}

void GameContainer::hideHint(rt::Event&) {
  // 1.
  playsound("Mclosebtn");
  auto card = partOfLevelAs<rt::MovieClip>("mcHintContainer");
  const int shown = card ? card->currentFrame() : 0;
  if (card) {
    card->setVisible(false);
    card->gotoAndStop(1);
  }
  // 2.
  const std::string panel = openCloseUp();
  auto panell = partOfLevel("panell");
  for (const CardCopy& row : kCardCopies) {
    if (panel != row.panel || shown != row.card || progress.value(row.flag) != 0) continue;
    show(rt::pathOf(panell, row.copy), true);
    progress.set(row.flag.name, rt::Value(std::int32_t{1}));
    keepProgress(row.flag);
  }
}

}  // namespace level
