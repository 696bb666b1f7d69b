/*
 * Keeps an ordered list of children together with their parent pointers, and places the children
 * that a definition asks for. Attaching and detaching go through insertAt and detachAt, which
 * change the list and the parent pointer together. Stage events are dispatched around these steps
 * and their listeners may change the tree, so positions are looked up again afterwards. A child
 * made from content is marked with its owner and slot, and slots_ keeps a weak reference to it;
 * syncContent uses both to add and remove children as the frame changes. Attaching such a child
 * through addChildAt clears the marks, and the content steps then leave it alone.
 */
#include "runtime/display/container.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "runtime/display/detail.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace rt {

namespace {

using display_detail::report;

void collectSubtree(const std::shared_ptr<DisplayObject>& root, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(root);
  if (const auto* kids = root->childList())
    for (const auto& c : *kids) collectSubtree(c, out);
}

// addedToStage / removedFromStage go to the object and to each descendant.
void notifySubtree(const std::shared_ptr<DisplayObject>& root, const char* type, bool mustBeOnStage) {
  // The list is taken before the first event, parents ahead of their children, and its shared
  // pointers keep the objects alive whatever the listeners remove.
  std::vector<std::shared_ptr<DisplayObject>> all;
  collectSubtree(root, all);
  for (const auto& o : all) {
    // An earlier listener may have taken this object off the stage, so it is checked just before
    // its own event.
    if (mustBeOnStage && !o->stage()) continue;
    Event e(type, false);
    o->dispatchEvent(e);
  }
}

}  // namespace

Container::Container() { setClassName("Sprite"); }

Container::~Container() {
  // Children can outlive the container through shared pointers held elsewhere, so their raw
  // pointers back to it are cleared.
  for (auto& c : children_) {
    c->parent_ = nullptr;
    if (c->contentOwner_ == this) {
      c->contentOwner_ = nullptr;
      c->contentSlot_ = -1;
    }
  }
}

std::shared_ptr<DisplayObject> Container::addChild(std::shared_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) {
    report("addChild with no object on " + describe());
    return nullptr;
  }
  if (child.get() == this || dynamic_cast<const Stage*>(child.get())) {
    report("cannot add " + child->describe() + " to " + describe());
    return nullptr;
  }
  // Adding an ancestor would close a loop of parents, and walks up the tree such as contains would
  // never end.
  if (const auto* c = dynamic_cast<const Container*>(child.get()); c && c->contains(this)) {
    report("cannot add " + child->describe() + " to its own descendant " + describe());
    return nullptr;
  }
  if (child->parent_ == this) {
    // The child already counts among the children, so the last valid index is one lower: with
    // three children, addChild passes 3 and the child moves to 2. No stage events are sent.
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // A listener of the removal may have placed it somewhere already.
  if (child->parent_) {
    Container* p = child->parent_;
    int i = p->getChildIndex(child.get());
    // Detached without events this time, so no listener gets another chance to move it before the
    // insertion.
    if (i >= 0) p->detachAt(static_cast<std::size_t>(i), false);
  }
  child->contentOwner_ = nullptr;
  child->contentSlot_ = -1;
  // Clamped only now, since listeners of the removal may have changed the number of children.
  index = std::clamp(index, 0, numChildren());
  insertAt(child, static_cast<std::size_t>(index));
  if (stage()) notifySubtree(child, events::addedToStage, true);
  return child;
}

void Container::insertAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
  child->parent_ = this;
  DisplayObject* added = child.get();
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                   std::move(child));
  added->changed();
}

std::shared_ptr<DisplayObject> Container::detachAt(std::size_t index, bool notify) {
  std::shared_ptr<DisplayObject> child = children_[index];
  // Sent while the child is still attached, so that listeners can still reach its stage and
  // parent. They may also reorder or remove children, which is why the position is searched again
  // below instead of trusting index.
  if (notify && stage()) notifySubtree(child, events::removedFromStage, true);
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return child;  // a listener removed it already
  // Where it showed is damaged now: it will not be on the stage's next take.
  if (Stage* s = stage()) s->damageRemoved(child->presented_);
  // Cleared once its area has been handed to the stage, so the old rectangle is not carried along
  // to a new parent.
  child->presented_ = Rect{};
  children_.erase(it);
  child->parent_ = nullptr;
  return child;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) {
    report("removeChild: " + (child ? child->describe() : std::string("null")) + " is not a child of " +
           describe());
    return nullptr;
  }
  return detachAt(static_cast<std::size_t>(i), true);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) {
    report("removeChildAt: no child " + std::to_string(index) + " in " + describe());
    return nullptr;
  }
  return detachAt(static_cast<std::size_t>(index), true);
}

void Container::removeChildren() {
  while (!children_.empty()) detachAt(0, true);
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::getChildByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool Container::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return false;
  // The upper bound is at least 0 here, because a child was found. The index is the final
  // position: moving A to 2 in A B C D erases it first, leaving B C D, and inserting at 2 gives B
  // C A D.
  int to = std::clamp(index, 0, numChildren() - 1);
  if (from == to) return true;
  auto keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + to, std::move(keep));
  children_[static_cast<std::size_t>(to)]->changed();
  return true;
}

bool Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int i = getChildIndex(a), j = getChildIndex(b);
  if (i < 0 || j < 0) return false;
  std::swap(children_[static_cast<std::size_t>(i)], children_[static_cast<std::size_t>(j)]);
  if (i != j) {
    children_[static_cast<std::size_t>(i)]->changed();
    children_[static_cast<std::size_t>(j)]->changed();
  }
  return true;
}

bool Container::contains(const DisplayObject* object) const {
  for (const DisplayObject* p = object; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

// An empty path gives this container itself. For "panel.#2" the first pass looks up the name
// "panel" and the second takes its child at index 2. An empty segment before a dot gives null, but
// one trailing dot is ignored because the remaining path is then empty.
std::shared_ptr<DisplayObject> Container::findPath(std::string_view path) const {
  std::shared_ptr<DisplayObject> node = std::const_pointer_cast<DisplayObject>(self());
  while (!path.empty()) {
    std::size_t dot = path.find('.');
    std::string_view seg = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    auto* c = dynamic_cast<Container*>(node.get());
    if (!c || seg.empty()) return nullptr;
    if (seg.size() > 1 && seg[0] == '#') {
      int n = -1;
      auto [ptr, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), n);
      // The whole segment after the sign must be a number, so "#2x" is refused rather than read as
      // 2.
      if (ec != std::errc() || ptr != seg.data() + seg.size()) return nullptr;
      node = c->getChildAt(n);
    } else {
      node = c->getChildByName(seg);
    }
    if (!node) return nullptr;
  }
  return node;
}

// ---- content ----

void Container::setClipRect(std::optional<Rect> rect) {
  clipRect_ = rect;
  changed();
}

void Container::setDefinition(std::shared_ptr<const content::ClipDef> def,
                              std::shared_ptr<content::SymbolResolver> resolver) {
  // The old content goes first, while slots_ still describes it; afterwards there is one slot per
  // placement, at the same index.
  clearContent();
  if (def && def->clipped) setClipRect(Rect{def->clipX, def->clipY, def->clipWidth, def->clipHeight});
  def_ = std::move(def);
  resolver_ = std::move(resolver);
  slots_.assign(def_ ? def_->placements.size() : 0, Slot{});
  display_detail::BuildScope scope;
  buildContent();
  onContentReady();
  contentBuilt();
  scope.finish(false);
}

void Container::buildContent() { syncContent(1, true); }

void Container::clearContent() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto inst = slots_[i].instance.lock();
    // The slot is emptied before removeChild runs listeners. Children that were moved to another
    // parent or taken over by code fail the ownership test and stay where they are.
    slots_[i] = Slot{};
    if (inst && inst->parent_ == this && inst->contentOwner_ == this) {
      inst->contentOwner_ = nullptr;
      inst->contentSlot_ = -1;
      removeChild(inst.get());
    }
  }
  slots_.clear();
}

// Makes the child for one placement and marks it as content, but does not attach it. Failures,
// including exceptions from the resolver, are logged and give null, so one bad symbol does not
// stop the others from being placed.
std::shared_ptr<DisplayObject> Container::instantiate(const content::Placement& p, int slot) {
  if (!resolver_) {
    report(describe() + " places '" + p.symbol + "' but has no symbol resolver");
    return nullptr;
  }
  std::shared_ptr<DisplayObject> child;
  try {
    child = resolver_->instantiate(p.symbol);
  } catch (const std::exception& ex) {
    report("making '" + p.symbol + "' for " + describe() + " failed: " + ex.what());
    return nullptr;
  }
  if (!child) {
    report(describe() + " places unknown symbol '" + p.symbol + "' (line " + std::to_string(p.line) + ")");
    return nullptr;
  }
  if (!p.name.empty()) child->setName(p.name);
  child->setX(p.x);
  child->setY(p.y);
  child->setScaleX(p.scaleX);
  child->setScaleY(p.scaleY);
  child->setRotation(p.rotation);
  child->setAlpha(p.alpha);
  child->setVisible(p.visible);
  if (p.text)
    if (auto* tf = dynamic_cast<TextField*>(child.get())) tf->setText(*p.text);
  child->contentOwner_ = this;
  child->contentSlot_ = slot;
  return child;
}

// Finds where a new content child belongs so that authored order holds among children added by
// code. It goes just above the nearest lower placement present, otherwise just below the nearest
// higher one, otherwise to the bottom. With children P0 X P2, slot 1 gives index 1, hence P0 P1 X
// P2; with X P2 it also gives 1, hence X P1 P2.
std::size_t Container::contentInsertIndex(int slot) const {
  auto present = [&](std::size_t j) -> int {
    if (!slots_[j].active) return -1;
    auto inst = slots_[j].instance.lock();
    if (!inst || inst->parent_ != this || inst->contentOwner_ != this) return -1;
    return getChildIndex(inst.get());
  };
  for (int j = slot - 1; j >= 0; --j) {
    int at = present(static_cast<std::size_t>(j));
    if (at >= 0) return static_cast<std::size_t>(at) + 1;
  }
  for (std::size_t j = static_cast<std::size_t>(slot) + 1; j < slots_.size(); ++j) {
    int at = present(j);
    if (at >= 0) return static_cast<std::size_t>(at);
  }
  return 0;
}

void Container::syncContent(int frame, bool allFrames) {
  if (!def_) return;
  const auto& placements = def_->placements;
  if (slots_.size() != placements.size()) slots_.resize(placements.size());
  auto inSpan = [&](const content::Placement& p) {
    // Both ends belong to the span: 3 to 5 shows the child on frames 3, 4 and 5.
    return allFrames || (p.firstFrame <= frame && frame <= p.lastFrame);
  };
  // Leaving a span removes the child first, so that a placement that reappears
  // is always a new instance.
  for (std::size_t i = 0; i < placements.size() && i < slots_.size(); ++i) {
    if (inSpan(placements[i]) || !slots_[i].active) continue;
    auto inst = slots_[i].instance.lock();
    // Emptied before the removal events, so a listener that causes another sync does not find the
    // slot still active.
    slots_[i] = Slot{};
    if (inst && inst->parent_ == this && inst->contentOwner_ == this &&
        inst->contentSlot_ == static_cast<int>(i)) {
      inst->contentOwner_ = nullptr;
      inst->contentSlot_ = -1;
      int at = getChildIndex(inst.get());
      if (at >= 0) detachAt(static_cast<std::size_t>(at), true);
    }
  }
  for (std::size_t i = 0; i < placements.size() && i < slots_.size(); ++i) {
    if (!inSpan(placements[i]) || slots_[i].active) continue;
    // Set before the child is made and kept even when that fails, so a missing symbol is not tried
    // again on each sync within the span. For the same reason a child that code removed does not
    // return until its span is entered anew.
    slots_[i].active = true;
    auto child = instantiate(placements[i], static_cast<int>(i));
    if (!child) continue;
    slots_[i].instance = child;
    // addChildAt would clear the content marks that instantiate has just set, so the child is
    // inserted directly and the stage event is sent here.
    insertAt(child, contentInsertIndex(static_cast<int>(i)));
    if (stage()) notifySubtree(child, events::addedToStage, true);
  }
}

}  // namespace rt
