// Finding display objects the way frame scripts name them.
//
// A name on a clip means its child of that instance name, else its open
// member of that name when the member holds a display object (a panel kept in
// a member while it is off the display list). A dotted path applies that rule
// step by step:
//
//     rt::setNumberText(rt::pathOf(page, "mcEarnCoins.TtxtCoins1"), balance);
//     if (auto anim = rt::pathAs<rt::MovieClip>(&shell, "saveMc.mc")) anim->gotoAndStop(1);
//
// A missing step gives null, and every operation here takes null, so a chain
// of lookups needs no checks in between.
#pragma once

#include <memory>
#include <string_view>

namespace rt {

class DisplayObject;

// The part of `parent` named `name` (child first, then display-object member).
std::shared_ptr<DisplayObject> partOf(const DisplayObject* parent, std::string_view name);
inline std::shared_ptr<DisplayObject> partOf(const std::shared_ptr<DisplayObject>& parent, std::string_view name) {
  return partOf(parent.get(), name);
}

// The object at the dotted path below `from`; null for an empty path or a
// missing step.
std::shared_ptr<DisplayObject> pathOf(const DisplayObject* from, std::string_view path);
inline std::shared_ptr<DisplayObject> pathOf(const std::shared_ptr<DisplayObject>& from, std::string_view path) {
  return pathOf(from.get(), path);
}

template <class T>
std::shared_ptr<T> pathAs(const DisplayObject* from, std::string_view path) {
  return std::dynamic_pointer_cast<T>(pathOf(from, path));
}
template <class T>
std::shared_ptr<T> pathAs(const std::shared_ptr<DisplayObject>& from, std::string_view path) {
  return pathAs<T>(from.get(), path);
}

// Null-safe display steps of frame scripts: each does nothing for null, and
// the frame steps nothing for an object that is no clip.
//
//     rt::hide(rt::pathOf(gameMc, "rewardpan"));
//     rt::stopAt(rt::pathOf(gameMc, "taskcompl.txt"), 1);
void show(const std::shared_ptr<DisplayObject>& object, bool visible);
inline void hide(const std::shared_ptr<DisplayObject>& object) { show(object, false); }
// The clip stopped at the frame.
void stopAt(const std::shared_ptr<DisplayObject>& object, int frame);
// The clip stopped at the label; a clip without that label stays where it is.
void stopAt(const std::shared_ptr<DisplayObject>& object, std::string_view label);
// Neither the object nor (for a container) its children take presses.
void noPresses(const std::shared_ptr<DisplayObject>& object);

// Shows the number as its text (as a frame script's `text = String(n)` does)
// when the object is a text field; false when it is not one (or is null).
bool setNumberText(const std::shared_ptr<DisplayObject>& field, double value);

}  // namespace rt
