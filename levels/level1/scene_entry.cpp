/*
 * Readies the level for a full-screen puzzle scene: it records the current label and the way back,
 * hides the level's interface and panel, and helps to order the scene's clip and buttons.
 */
#include "levels/level1/scene_entry.h"

#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"

namespace level1 {

void enterPuzzleScene(Rgamecontainer1& l, const char* backTo) {
  if (!l.gameMc) return;
  l.currentlabel = rt::Value(l.gameMc->currentLabel());
  l.keepProgress(level::key::labelname);
  if (l.sharedobj && l.sharedobj->data) l.sharedobj->data->set("saved", rt::Value("saved"));
  l.backFrame = backTo;
  l.enabletrue();
  rt::hide(l.mcGamePlayUI);
  rt::hide(l.partOfLevel("mcContent"));
  rt::hide(l.partOfLevel("_mcScrollbar"));
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
}

// Moves the scene clip down to the index of the first named child, leaving unnamed children
// beneath it. Meeting the clip itself first means it is already low enough.
void underTheLevelsParts(Rgamecontainer1& l, const std::shared_ptr<rt::DisplayObject>& sceneClip) {
  if (!l.gameMc || !sceneClip || sceneClip->parent() != l.gameMc.get()) return;
  for (int i = 0; i < l.gameMc->numChildren(); ++i) {
    auto part = l.gameMc->getChildAt(i);
    if (part == sceneClip) return;  // already below them all
    if (!part->name().empty()) {
      l.gameMc->setChildIndex(sceneClip.get(), i);
      return;
    }
  }
}

// Makes the container itself the press target, not a child.
void pressedAsAWhole(const std::shared_ptr<rt::DisplayObject>& button) {
  if (auto box = std::dynamic_pointer_cast<rt::Container>(button)) box->setMouseChildren(false);
}

}  // namespace level1
