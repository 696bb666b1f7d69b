// A display object with children, drawn in order: the last child is on top.
//
// Adding a child that has another parent moves it; adding a child again to
// its own parent moves it to the top. Children can be looked up by index, by
// instance name and by a dotted path of names ("gameMc.panell.n12.mc12").
//
// A container may be given content (a content::ClipDef): its placements are
// then instantiated through the symbol resolver and added in their authored
// order. MovieClip builds on this with a timeline that places children on
// spans of frames.
//
// Errors that would corrupt the tree (adding an ancestor, removing an object
// that is not a child) are reported on the log and change nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/symbols.h"
#include "runtime/display/display_object.h"

namespace rt {

class Container : public DisplayObject {
 public:
  Container();
  ~Container() override;

  // Returns the child, or null when it cannot be added.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  // index is clamped to 0..numChildren.
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Returns the removed child, or null when it was not a child.
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();

  int numChildren() const { return static_cast<int>(children_.size()); }
  // Null when index is out of range.
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  // The lowest child with that instance name, or null.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  // -1 when not a child.
  int getChildIndex(const DisplayObject* child) const;
  // Moves a child to index (clamped); false when it is not a child.
  bool setChildIndex(const DisplayObject* child, int index);
  bool swapChildren(const DisplayObject* a, const DisplayObject* b);
  // True for this container itself and for every descendant.
  bool contains(const DisplayObject* object) const;

  // Follows instance names down from this container; a segment "#<n>" is the
  // child at index n. Null when a segment is not found.
  std::shared_ptr<DisplayObject> findPath(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> find(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(findPath(path));
  }
  template <class T>
  std::shared_ptr<T> child(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }

  // The clip rectangle in the container's own space: its drawing and the
  // pointer hits of it and its children stay inside it; bounds and overlap
  // tests are unchanged. Set from the content's `clip-rect`, or by code.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> rect);

  // Whether children take pointer input (see DisplayObject::mouseEnabled).
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  const ChildList& children() const { return children_; }
  const ChildList* childList() const override { return &children_; }

  // Gives the container its content: every placement is instantiated through
  // the resolver and added, in authored order (a clip places those of its
  // first frame). An object made for a symbol gets this once, right after it
  // is constructed. The frame actions of the new tree run when all of it is
  // built and every onContentReady has run: children before their parents,
  // bottom to top.
  void setDefinition(std::shared_ptr<const content::ClipDef> def,
                     std::shared_ptr<content::SymbolResolver> resolver);
  const content::ClipDef* definition() const { return def_.get(); }
  const std::shared_ptr<const content::ClipDef>& definitionRef() const { return def_; }
  const std::shared_ptr<content::SymbolResolver>& resolver() const { return resolver_; }

 protected:
  // Called once per setDefinition, when the first frame's children exist and
  // before any frame action of the new tree has run: the place where a
  // registered class finds its placed children (its parent is not known yet).
  virtual void onContentReady() {}

  // The steps of setDefinition that differ between containers and clips.
  virtual void buildContent();
  virtual void contentBuilt() {}

  // Brings the content children to what frame shows: placements whose span
  // holds the frame exist (created fresh when their span is entered), the
  // others are removed. allFrames places every placement regardless of spans.
  void syncContent(int frame, bool allFrames);
  void clearContent();

 private:
  friend class DisplayObject;
  struct Slot {
    bool active = false;
    std::weak_ptr<DisplayObject> instance;
  };

  void insertAt(std::shared_ptr<DisplayObject> child, std::size_t index);
  std::shared_ptr<DisplayObject> detachAt(std::size_t index, bool notify);
  std::size_t contentInsertIndex(int slot) const;
  std::shared_ptr<DisplayObject> instantiate(const content::Placement& p, int slot);

  ChildList children_;
  bool mouseChildren_ = true;
  std::optional<Rect> clipRect_;
  std::shared_ptr<const content::ClipDef> def_;
  std::shared_ptr<content::SymbolResolver> resolver_;
  std::vector<Slot> slots_;
};

}  // namespace rt
