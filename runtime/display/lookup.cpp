/*
 * Resolves instance names and dotted paths to display objects, and applies small null-tolerant
 * operations to what was found. pathOf feeds each object found by partOf back in as the next
 * parent; operations that need a particular class reach it by a dynamic cast.
 */
#include "runtime/display/lookup.h"

#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/value/value.h"

namespace rt {

std::shared_ptr<DisplayObject> partOf(const DisplayObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  if (auto* container = dynamic_cast<const Container*>(parent)) {
    if (std::shared_ptr<DisplayObject> child = container->getChildByName(name)) return child;
  }
  const Value* member = parent->members().find(name);
  return member ? member->refAs<DisplayObject>() : nullptr;
}

std::shared_ptr<DisplayObject> pathOf(const DisplayObject* from, std::string_view path) {
  if (!from || path.empty()) return nullptr;
  std::shared_ptr<DisplayObject> at;
  const DisplayObject* cursor = from;
  for (;;) {
    const std::size_t dot = path.find('.');
    // With "a.b" the first pass looks up "a" and the second "b"; without a dot, substr(0, npos)
    // takes the whole rest. The previous object stays held by at until the lookup inside it has
    // returned.
    at = partOf(cursor, path.substr(0, dot));
    if (!at || dot == std::string_view::npos) return at;
    cursor = at.get();
    path.remove_prefix(dot + 1);
  }
}

void show(const std::shared_ptr<DisplayObject>& object, bool visible) {
  if (object) object->setVisible(visible);
}

void stopAt(const std::shared_ptr<DisplayObject>& object, int frame) {
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(object)) clip->gotoAndStop(frame);
}

void stopAt(const std::shared_ptr<DisplayObject>& object, std::string_view label) {
  auto clip = std::dynamic_pointer_cast<MovieClip>(object);
  // The label is checked first because gotoAndStop would log an unknown one.
  if (clip && clip->frameOfLabel(label)) clip->gotoAndStop(std::string(label));
}

void noPresses(const std::shared_ptr<DisplayObject>& object) {
  if (!object) return;
  object->setMouseEnabled(false);
  if (auto box = std::dynamic_pointer_cast<Container>(object)) box->setMouseChildren(false);
}

bool setNumberText(const std::shared_ptr<DisplayObject>& field, double value) {
  auto text = std::dynamic_pointer_cast<TextField>(field);
  if (!text) return false;
  text->setText(numberToString(value));
  return true;
}

}  // namespace rt
