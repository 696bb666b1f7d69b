// The rooms: the one entry template of "main1" ... "main8" over the level's
// room table, the opening of a room's close-up panels and the re-run of a
// panel's set-up, the end of a panel's closing, the inventory highlight reset
// and the coin displays.
#include <cstdlib>
#include <string>

#include "economy/paid_help_key.h"
#include "level/game_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// The room number of a label "main<n>", or 0.
std::int32_t roomNumber(std::string_view label) {
  if (label.size() < 5 || label.substr(0, 4) != "main") return 0;
  std::int32_t n = 0;
  for (char c : label.substr(4)) {
    // The bound is tested before another digit is taken in, which keeps n far from overflow;
    // "main12" goes 0, 1, 12.
    if (c < '0' || c > '9' || n > 1000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

void writeText(const std::shared_ptr<rt::DisplayObject>& field, const std::string& text) {
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(field)) t->setText(text);
}

}  // namespace

const Room* GameContainer::roomRow(std::int32_t room) const {
  for (const Room& r : rooms())
    if (r.number == room) return &r;
  return nullptr;
}

// Goes by the label gameMc shows now, not by labclose. Null stands both for a label that is no
// room and for a room the table lacks.
const Room* GameContainer::currentRoom() const {
  if (!gameMc) return nullptr;
  const std::int32_t n = roomNumber(gameMc->currentLabel());
  return n > 0 ? roomRow(n) : nullptr;
}

// A room without a row still goes through the entry; it just has no overlays to reset and no
// before or after operation. The order matters to those two: before can prepare what steps 12 to
// 14 read, and after works on what they leave.
void GameContainer::enterRoom(std::int32_t n) {
  if (!gameMc) return;
  const Room* row = roomRow(n);
  const unsigned overlays = row ? row->overlays : 0u;
  // 1.
  if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(1);
  // 2.
  currentlabel = rt::Value(gameMc->currentLabel());
  keepProgress(key::labelname);
  if (sharedobj && sharedobj->data) sharedobj->data->set("saved", rt::Value("saved"));
  // 3.
  hide(partOfLevel("panell"));
  hide(partOfLevel("taskcompl"));
  // 4.
  inerwindowfun();
  // 5.
  labclose = n;
  keepProgress(key::labclose);
  // 6.
  gamesound();
  // 7.
  show(mcGamePlayUI, true);
  show(partOfLevel("mcContent"), true);
  show(partOfLevel("_mcScrollbar"), true);
  hide(puzzle_design);
  // 8.
  hide(partOfLevel("Mtxt"));
  // 9.
  for (const auto& [overlay, path, frameOne] :
       {std::tuple{kBgfade, "bgfade", true}, std::tuple{kHandmc, "handmc", false},
        std::tuple{kFailpanel, "failpanel", true}, std::tuple{kAtxt, "atxt", false},
        std::tuple{kTut2, "Tut2", false}}) {
    // The row's bits pick the clips: with kBgfade set and kHandmc clear, bgfade is hidden and put
    // on frame 1 while handmc stays as it was.
    if (!(overlays & overlay)) continue;
    auto clip = partOfLevel(path);
    hide(clip);
    if (frameOne) stopAt(clip, 1);
  }
  if (overlays & kBag)
    if (auto bag = partOfLevel("bag")) bag->addEventListener(rt::events::press, Listener::method(this, &GameContainer::bagfuntxt));
  // 10.
  resetStoryBox();
  // 11.
  if (row && row->before) row->before(*this);
  // 12.
  moviefun();
  // 13.
  updatecheckFun();
  // 14.
  NProgresscheck1();
  // 15.
  if (row && row->after) row->after(*this);
}

// Calls the set-up of the close-up frame shown by a name built from its number: frame 4 of panell
// gives "panelln4fun2", if the current room's row holds frame 4. It runs at room entry, when a
// close-up starts to zoom and again when the zoom ends, so a set-up must bear being repeated.
void GameContainer::moviefun() {
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  if (!panel) return;
  // 1. and 2.
  panel->stop();
  const int frame = panel->currentFrame();
  const Room* room = currentRoom();
  if (!room || !room->panels.holds(frame)) return;
  callOperation("panelln" + std::to_string(frame) + "fun2");
}

// Here k only decides whether the marker shows; the press reads the number again from the marker's
// name ("sl3" gives 3), so the two must agree. Without a shell the marker counts as not taken.
void GameContainer::showSilverMarker(const std::shared_ptr<rt::DisplayObject>& marker, std::int32_t k) {
  if (!marker) return;
  const bool taken = parentContainer && economy::isPaidHelpListed(parentContainer->ZSarrReward, WalkThrough_url_no, k);
  marker->setVisible(!taken);
  if (!taken)
    marker->addEventListener(rt::events::press, Listener::method(this, &GameContainer::CoinKeyBgTweenStart));
}

// For k = 3 the path is panell.n3, in it the animation mc3, and in that mc3a, the clip sent to
// startFrame.
void GameContainer::preparePanel(int k, int startFrame, bool withZoomFrame) {
  const std::string n = "n" + std::to_string(k);
  const std::string mc = "mc" + std::to_string(k);
  auto content = partOfLevelAs<rt::MovieClip>("panell." + n);
  if (!content) return;
  content->stop();
  auto animation = content->child<rt::MovieClip>(mc);
  if (animation) animation->stop();
  if (auto frameHolder = std::dynamic_pointer_cast<rt::Container>(content->child<rt::DisplayObject>("zoomUI2"))) {
    if (zoomUI1 && withZoomFrame) frameHolder->addChild(zoomUI1);
    noPresses(frameHolder);
  }
  if (animation) stopAt(animation->child<rt::DisplayObject>(mc + "a"), startFrame);
}

void GameContainer::phitfun(rt::Event& event) {
  // 1. and 2.
  if (parentContainer) ZoomSpeed = parentContainer->ZoomSpeed;
  const std::string name = event.currentTarget() ? event.currentTarget()->name() : std::string();
  // The number follows a prefix of three characters; a shorter name gives k = 0 and opens nothing.
  // The string is kept in a member because panelcomplete finds the content to restore by it.
  str = name.size() > 3 ? name.substr(3) : std::string();
  const int k = std::atoi(str.c_str());
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  if (!panel || k < 1) {
    rt::log::warn("a hotspot \"" + name + "\" opens no close-up panel");
    return;
  }
  // 3.
  if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(0.5);
  GlowVisFalseFun();
  playsound("panel");
  // 4.
  panel->setVisible(true);
  // The frame has to change first, since setx and the content are looked up on frame k.
  panel->gotoAndStop(k);
  auto setx = panel->child<rt::DisplayObject>("setx");
  hide(setx);
  // 5.
  auto content = panel->child<rt::DisplayObject>("n" + str);
  if (!content || !setx) {
    rt::log::warn("close-up panel " + str + " lacks its content n" + str + " or its rectangle setx");
    return;
  }
  // The content's own rectangle must be kept before setx's replaces it: the zoom's target and
  // panelcomplete's restore both come from it. The casts drop fractions, so an x of 120.7 is kept
  // as 120.
  panx = static_cast<std::int32_t>(content->x());
  pany = static_cast<std::int32_t>(content->y());
  panw = static_cast<std::int32_t>(content->width());
  panh = static_cast<std::int32_t>(content->height());
  content->setX(setx->x());
  content->setY(setx->y());
  content->setWidth(setx->width());
  content->setHeight(setx->height());
  // 6.
  hide(panel->child<rt::DisplayObject>("but"));
  // Input stays off, and the close button hidden, until paneltweenend.
  enablefalse();
  show(partOfLevel("ss"), true);
  // 7.
  rt::TweenVars back;
  back.x = panx;
  back.y = pany;
  back.width = panw;
  back.height = panh;
  back.onComplete = [this] { paneltweenend(); };
  tween(content, ZoomSpeed, std::move(back));
  // 8.
  hintnewvar = false;
  moviefun();
}

void GameContainer::paneltweenend() {
  hintnewvar = true;
  if (auto but = partOfLevel("panell.but")) {
    but->setVisible(true);
    but->addEventListener(rt::events::press,
                          Listener::method(this, static_cast<void (GameContainer::*)(rt::Event&)>(&GameContainer::closezoom)));
  }
  moviefun();
  enabletrue();
  hide(partOfLevel("ss"));
}

// Undoes what phitfun changed: the content gets its kept rectangle back even if its zoom was cut
// short. Input and the room's state are renewed also when there is no panel.
void GameContainer::panelcomplete() {
  hintnewvar = true;
  hide(partOfLevel("ss"));
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  hide(panel);
  if (panel) {
    if (auto content = panel->child<rt::DisplayObject>("n" + str)) {
      content->setX(panx);
      content->setY(pany);
      content->setWidth(panw);
      content->setHeight(panh);
    }
    // Comes after the restore, because the content is looked up on the frame the panel is about to
    // leave.
    panel->gotoAndStop(1);
  }
  enabletrue();
  updatecheckFun();
}

void GameContainer::NewClickFun() {
  for (std::int32_t k = 1; k <= inventaryitemcount; ++k) {
    auto mark = rt::pathAs<rt::MovieClip>(gameMc, "mcContent.mcContainer.i" + std::to_string(k) + ".oc");
    if (!mark) continue;
    mark->gotoAndStop(1);
    mark->setFilters({});
  }
}

void GameContainer::updateCoins() {
  if (!parentContainer) return;
  totalcount = rt::numberToString(parentContainer->TotalHintCount);
  writeText(rt::pathOf(mcGamePlayUI, "store.tCoin_txt"), totalcount);
  writeText(rt::partOf(puzzle_design, "tCoin_txt"), totalcount);
}

// The puzzle's variant writes only the puzzle's own counter and puts the inventory and its scroll
// bar away; step 7 of enterRoom shows them again.
void GameContainer::updateCoinsPuzzle() {
  if (!parentContainer) return;
  totalcount = rt::numberToString(parentContainer->TotalHintCount);
  writeText(rt::partOf(puzzle_design, "tCoin_txt"), totalcount);
  hide(partOfLevel("mcContent"));
  hide(partOfLevel("_mcScrollbar"));
}

}  // namespace level
