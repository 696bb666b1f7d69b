// The base of everything on the display list.
//
// A display object has at most one parent (a Container), a transform (x, y,
// scale, rotation), alpha and visibility, an instance name, open members that
// code names at run time, a filter list, listeners for events and, on
// request, an owner in the event loop so that timers it schedules end with
// it. Objects are held by std::shared_ptr: a parent owns its children.
//
// Coordinates: "global" is the space of the topmost ancestor, which is the
// stage for any object on the display list. Setting width or height scales
// the object (text fields resize their box instead). rotation reads back in
// (-180, 180]. Non-finite values given to x, y, scale or rotation are ignored.
//
// Geometric queries (bounds, hitTestPoint, hitTestObject) ignore visibility;
// only the routing of pointer input skips invisible objects.
//
// Damage. A change to what an object shows (its transform, alpha,
// visibility, filters, drawn content or children) marks it changed; the
// stage's takeDamage then damages its old bounds (as the last take saw them)
// and its new ones, with those of its descendants. Setting a property to the
// value it has changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/core/callback.h"
#include "runtime/display/event.h"
#include "runtime/display/filters.h"
#include "runtime/display/geometry.h"
#include "runtime/value/value.h"

namespace rt {

class Container;
class Stage;
class EventLoop;
using OwnerId = std::uint64_t;

class DisplayObject : public Referent, public std::enable_shared_from_this<DisplayObject> {
 public:
  using Listener = Callback<Event&>;
  using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // ---- identity and place ----
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // The linkage or registered class name ("MovieClip", "Shape", ... by default).
  const std::string& className() const { return className_; }
  void setClassName(std::string name) { className_ = std::move(name); }
  Container* parent() const { return parent_; }
  std::shared_ptr<Container> parentRef() const;
  // The stage this object is on, or null when it is off the display list.
  Stage* stage() const;
  // The main timeline for every object on the stage's display list; null off it.
  DisplayObject* root() const;
  // Dotted instance names from below the main timeline (or from below the
  // topmost ancestor when off the display list): "gameMc.panell.n12". An
  // unnamed object is written "#<child index>"; the main timeline and objects
  // without a parent have the empty path.
  std::string path() const;
  // "[<className> <path>]", for logs.
  std::string describe() const override;

  // ---- transform ----
  double x() const { return x_; }
  void setX(double v);
  double y() const { return y_; }
  void setY(double v);
  double scaleX() const { return scaleX_; }
  void setScaleX(double v);
  double scaleY() const { return scaleY_; }
  void setScaleY(double v);
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  // Width and height of the bounds in the parent's space.
  virtual double width() const;
  virtual double height() const;
  // Sets scaleX (scaleY) so that the unrotated width (height) is v; nothing
  // happens when the object has no extent.
  virtual void setWidth(double v);
  virtual void setHeight(double v);
  double alpha() const { return alpha_; }
  void setAlpha(double a);  // clamped to 0..1
  bool visible() const { return visible_; }
  void setVisible(bool v);

  // Own space to parent space.
  Matrix matrix() const;
  // Own space to global space.
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const;
  // Global to own space; a collapsed transform (zero scale) gives NaN.
  Point globalToLocal(Point p) const;
  // Bounds of the object and its descendants in targetSpace's coordinates
  // (null: global). Invisible descendants count.
  Rect getBounds(const DisplayObject* targetSpace) const;
  // Bounds in the object's own space.
  Rect localBounds() const;
  // x, y are global. Without shapeFlag: the point lies within the global
  // bounds. With it: the point lies on drawn content of the object or of a
  // descendant (shapes by their outline, text fields and bitmaps by their box).
  bool hitTestPoint(double gx, double gy, bool shapeFlag = false) const;
  // The global bounds of the two objects overlap (an area, not only an edge).
  bool hitTestObject(const DisplayObject& other) const;
  // The pointer position in this object's space.
  double mouseX() const;
  double mouseY() const;

  // ---- input ----
  // Whether the object itself takes pointer input. Containers also have
  // mouseChildren (their children's input).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Shapes and bitmaps are never targets: a hit on one goes to the nearest
  // interactive ancestor.
  virtual bool interactive() const { return true; }
  // Makes this object follow the pointer, keeping its grab offset (or with its
  // origin on the pointer when lockCenter), its x and y kept inside bounds (in
  // the parent's space) when given. One object is dragged at a time.
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  // Ends the drag in progress, whichever object it moves.
  void stopDrag();

  // ---- appearance ----
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }
  const FilterList& filters() const { return filters_; }
  void setFilters(FilterList filters);

  // ---- open members ----
  Object& members();
  const Object& members() const;
  ObjectRef membersRef();

  // ---- events ----
  // Adding the same handler (Callback::sameAs) for the same type again does
  // nothing; removing one that was never added does nothing. A listener added
  // while an event is being dispatched does not receive that event; one
  // removed meanwhile is not called any more.
  void addEventListener(const std::string& type, const Listener& listener);
  void removeEventListener(const std::string& type, const Listener& listener);
  bool hasEventListener(const std::string& type) const;
  bool hasEventListener(const std::string& type, const Listener& listener) const;
  // Delivers the event with this object as its target (and to its ancestors
  // when it bubbles). Returns false when a listener prevented the default.
  bool dispatchEvent(Event& event);
  // Delivers an event of the type to every object listening for it anywhere
  // (enterFrame, activate, deactivate).
  static void broadcast(const std::string& type);
  // How many objects listen for broadcasts of the type.
  static std::size_t broadcastListenerCount(std::string_view type);
  // Removes every listener of this object, of any type, whose handler pick
  // chooses, as removeEventListener would (a dispatch under way calls it no
  // more). pick must not add or remove listeners. Returns how many went.
  using ListenerPick = std::function<bool(const Listener&)>;
  std::size_t removeListenersWhere(const ListenerPick& pick);
  // The listeners whose handler belongs to one of the objects (Callback::self()).
  std::size_t removeListenersOf(const std::unordered_set<const void*>& selves);
  // The same over the broadcast listeners (enterFrame, activate, deactivate)
  // of every object, wherever they were added.
  static std::size_t removeBroadcastListenersWhere(const ListenerPick& pick);
  static std::size_t removeBroadcastListenersOf(const std::unordered_set<const void*>& selves);

  // ---- timers ----
  // This object's owner in the loop, created on first use below parent (0:
  // the loop's root owner): what is scheduled for it is cancelled when the
  // object is destroyed or releaseOwner is called.
  OwnerId owner(EventLoop& loop, OwnerId parent = 0);
  void releaseOwner();

  // ---- for the runtime and subclasses ----
  // The object's own drawn content in its own space (none for containers).
  virtual std::optional<Rect> contentRect() const { return std::nullopt; }
  // Whether a point of the object's own space lies on its own drawn content.
  virtual bool hitContent(double /*lx*/, double /*ly*/) const { return false; }
  // The children, for containers; null otherwise.
  virtual const ChildList* childList() const { return nullptr; }
  // The bounds of the object and its descendants mapped through m (own space
  // to some target space); an object without content gives an empty rect at
  // the mapped origin.
  Rect boundsThrough(const Matrix& m) const;
  // Whether drawn content of the object or a descendant lies at p (own space).
  bool hitDrawn(Point p) const;
  // A shared pointer to this object (a non-owning one if it is not held by one).
  std::shared_ptr<DisplayObject> self();
  std::shared_ptr<const DisplayObject> self() const;

 protected:
  // What the object shows changed: its old and new bounds are damaged at the
  // stage's next takeDamage.
  void changed();

 private:
  friend class Container;
  friend class Stage;
  struct ListenerEntry;

  bool boundsInto(const Matrix& m, Rect& acc) const;
  void unregisterBroadcast(const std::string& type);
  std::size_t dropListeners(const ListenerPick& pick, bool broadcastOnly,
                            std::vector<std::shared_ptr<ListenerEntry>>& dropped);
  void callListeners(Event& event, std::uint64_t serial);

  std::string name_;
  std::string className_ = "DisplayObject";
  Container* parent_ = nullptr;
  // Set while this object is a child placed by its parent's content.
  Container* contentOwner_ = nullptr;
  int contentSlot_ = -1;

  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool cacheAsBitmap_ = false;
  FilterList filters_;
  mutable ObjectRef members_;

  // The stage bounds of the object and its descendants as drawn at the last
  // takeDamage (empty when nothing of it showed), and whether it or (only) a
  // descendant changed since.
  Rect presented_;
  bool changed_ = true;
  bool descendantChanged_ = false;

  std::map<std::string, std::vector<std::shared_ptr<ListenerEntry>>, std::less<>> listeners_;
  std::map<std::string, std::uint64_t, std::less<>> broadcastSeq_;

  EventLoop* ownerLoop_ = nullptr;
  OwnerId owner_ = 0;
  // Set on a stage: the loop it is bound to, released when the stage's last
  // part (its children included) is gone.
  const EventLoop* boundLoop_ = nullptr;
};

// Normalises an angle in degrees to (-180, 180].
double normaliseRotation(double degrees);

}  // namespace rt
