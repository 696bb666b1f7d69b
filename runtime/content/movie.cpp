/*
 * Turns the symbols of a package into live objects and takes those objects out of service again
 * when the movie unloads. A Movie creates a loop owner and a MovieSymbols, which makes an instance
 * either from the symbol's own content or through the class registry and remembers display and
 * behaviour instances by weak reference. Unloading uses those weak lists together with the root's
 * tree to find what may still be listening. Its steps run in a fixed order: addresses are gathered
 * first, since later steps empty the display list and detach the root.
 */
#include "runtime/core/log.h"
#include "runtime/content/movie.h"

#include <exception>

#include "runtime/display/container.h"
#include "runtime/display/factory.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace rt {

// ---------------------------------------------------------------- UnloadHooks

UnloadHooks& UnloadHooks::global() {
  static UnloadHooks hooks;
  return hooks;
}

// Ids count up and are not reused, so removing with an old id cannot hit a later hook.
std::uint64_t UnloadHooks::add(Hook hook) {
  const std::uint64_t id = next_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void UnloadHooks::remove(std::uint64_t id) {
  std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

void UnloadHooks::run(const Movie& movie) const {
  // A copy: a hook may add or remove hooks.
  const auto hooks = hooks_;
  // Because the copy is walked, a hook removed by an earlier one still runs this time, and one
  // added now waits for the next unload.
  for (const auto& [id, hook] : hooks) {
    try {
      if (hook) hook(movie);
    } catch (const std::exception& e) {
      log::warn("an unload hook of movie '" + movie.name() + "' failed: " + e.what());
    } catch (...) {
      log::warn("an unload hook of movie '" + movie.name() + "' failed");
    }
  }
}

// ---------------------------------------------------------------- MovieSymbols

MovieSymbols::MovieSymbols(std::shared_ptr<const content::Package> package, ClassRegistry& registry, EventLoop& loop,
                           OwnerId owner, std::shared_ptr<ClassDomain> domain)
    : package_(std::move(package)), registry_(&registry), loop_(&loop), owner_(owner), domain_(std::move(domain)) {}

std::shared_ptr<DisplayObject> MovieSymbols::instantiate(const std::string& symbol) {
  const content::SymbolDef* def = package_->find(symbol);
  if (!def) {
    log::warn("movie '" + package_->name + "' has no symbol '" + symbol + "'");
    return nullptr;
  }
  if (!def->isDisplay()) {
    log::warn("symbol '" + symbol + "' of movie '" + package_->name + "' is not a display symbol");
    return nullptr;
  }
  return std::dynamic_pointer_cast<DisplayObject>(instantiateSymbol(*def));
}

void MovieSymbols::fail(const content::SymbolDef& symbol, const std::string& why) {
  lastError_ = why;
  log::warn(package_->source + ":" + std::to_string(symbol.line) + ": symbol '" + symbol.name + "': " + why);
}

// Sounds, plain objects and display objects take separate paths here, and an exception from any of
// them becomes a null result with lastError_ set. A sound is not recorded in the weak lists.
std::shared_ptr<Referent> MovieSymbols::instantiateSymbol(const content::SymbolDef& symbol) {
  lastError_.clear();
  try {
    if (const content::SoundDef* sound = symbol.sound())
      return std::make_shared<LibrarySound>(symbol.className.empty() ? symbol.name : symbol.className, *sound, owner_);
    if (!symbol.isDisplay()) {
      std::shared_ptr<Referent> made = makeBehaviour(symbol);
      if (made) {
        // Expired entries are swept when the list reaches its threshold, which is then set to
        // twice the survivors: 50 left out of 64 gives 100, 10 left gives the floor of 64.
        if (objects_.size() >= objectsPruneAt_) {
          std::erase_if(objects_, [](const std::weak_ptr<Referent>& w) { return w.expired(); });
          objectsPruneAt_ = std::max<std::size_t>(64, objects_.size() * 2);
        }
        objects_.push_back(made);
      }
      return made;
    }
    return makeDisplay(symbol);
  } catch (const std::exception& e) {
    fail(symbol, std::string("making it failed: ") + e.what());
  } catch (...) {
    fail(symbol, "making it failed");
  }
  return nullptr;
}

std::shared_ptr<Referent> MovieSymbols::makeBehaviour(const content::SymbolDef& symbol) {
  ClassContext context;
  context.loop = loop_;
  context.owner = owner_;
  context.className = symbol.className;
  context.behaviour = symbol.behaviour;
  context.symbol = &symbol;
  context.domain = domain_.lock();
  std::shared_ptr<Referent> made = registry_->create(symbol.behaviour, context);
  if (!made) fail(symbol, "class '" + symbol.behaviour + "' made no instance");
  return made;
}

// def shares the package's reference count while pointing at the symbol, so an object that keeps
// it keeps the package alive.
std::shared_ptr<DisplayObject> MovieSymbols::makeDisplay(const content::SymbolDef& symbol) {
  // The symbol and this resolver live as long as the package does.
  std::shared_ptr<const content::SymbolDef> def(package_, &symbol);
  std::shared_ptr<DisplayObject> object;
  if (symbol.behaviour.empty()) {
    object = makeDisplayObject(def, shared_from_this());
    if (!object) fail(symbol, "no display object could be made for it");
  } else {
    std::shared_ptr<Referent> made = makeBehaviour(symbol);
    if (!made) return nullptr;
    object = std::dynamic_pointer_cast<DisplayObject>(made);
    const content::ClipDef* clip = symbol.clip();
    // A container symbol needs some Container, other clips a MovieClip; a display symbol without a
    // clip definition cannot take a behaviour and ends in the failure below.
    const bool fits = object && clip &&
                      (clip->container ? dynamic_cast<Container*>(object.get()) != nullptr
                                       : dynamic_cast<MovieClip*>(object.get()) != nullptr);
    if (!fits) {
      fail(symbol, "class '" + symbol.behaviour + "' did not make a " + (clip && clip->container ? "container" : "clip"));
      return nullptr;
    }
    if (!applySymbol(*object, def, shared_from_this())) {
      fail(symbol, "class '" + symbol.behaviour + "' does not take the symbol's content");
      return nullptr;
    }
  }
  if (object) {
    if (made_.size() >= pruneAt_) {
      std::erase_if(made_, [](const std::weak_ptr<DisplayObject>& w) { return w.expired(); });
      pruneAt_ = std::max<std::size_t>(64, made_.size() * 2);
    }
    made_.push_back(object);
  }
  return object;
}

void MovieSymbols::releaseInstances() {
  // Moved out first, so instances made while owners are being released go into a fresh list and do
  // not disturb this loop.
  std::vector<std::weak_ptr<DisplayObject>> made = std::move(made_);
  made_.clear();
  for (const auto& w : made)
    if (auto object = w.lock()) object->releaseOwner();
}

namespace {

// A handler made from a member function names the object by the address of
// the class the function belongs to: the whole object for its own class, the
// base's subobject for a base's function. The whole object's address and the
// two bases every instance has cover both.
void addIdentity(std::unordered_set<const void*>& into, const Referent* object) {
  into.insert(static_cast<const void*>(object));
  // Casting to void this way gives the start of the most derived object, which can differ from the
  // address of the Referent base under multiple inheritance.
  into.insert(dynamic_cast<const void*>(object));
  if (const auto* display = dynamic_cast<const DisplayObject*>(object)) into.insert(display);
}

// The walk also reaches children that did not come from the movie's symbols, because being under
// the root is enough to count.
void addTree(std::unordered_set<const void*>& into, std::vector<std::shared_ptr<const Referent>>& keep,
             const std::shared_ptr<DisplayObject>& object) {
  addIdentity(into, object.get());
  keep.push_back(object);
  if (const DisplayObject::ChildList* kids = object->childList())
    for (const auto& child : *kids)
      if (child) addTree(into, keep, child);
}

}  // namespace

// Finds instances that are no longer, or never were, under the root. One that is also in the tree
// is met twice, which the set absorbs and keep answers with a second reference.
void MovieSymbols::collectInstances(std::unordered_set<const void*>& into,
                                    std::vector<std::shared_ptr<const Referent>>& keep) const {
  for (const auto& w : made_) {
    if (auto object = w.lock()) {
      addIdentity(into, object.get());
      keep.push_back(std::move(object));
    }
  }
  for (const auto& w : objects_) {
    if (auto object = w.lock()) {
      addIdentity(into, object.get());
      keep.push_back(std::move(object));
    }
  }
}

// ---------------------------------------------------------------- Movie

Movie::Movie(std::shared_ptr<const content::Package> package, std::shared_ptr<ClassDomain> domain,
             ClassRegistry& registry, EventLoop& loop, OwnerId parentOwner, UnloadHooks& hooks)
    : domain_(std::move(domain)), loop_(&loop), owner_(loop.createOwner(parentOwner)), hooks_(&hooks) {
  // Must be owned by a shared_ptr, since makeDisplay calls shared_from_this().
  symbols_ = std::make_shared<MovieSymbols>(std::move(package), registry, loop, owner_, domain_);
  domain_->define(symbols_);
}

// Runs before the members are destroyed, so hooks can still read the movie's name and root.
Movie::~Movie() { unload(); }

bool Movie::makeRoot(std::string& error) {
  const content::SymbolDef* root = package().rootSymbol();
  if (!root) {
    error = "the package has no root symbol";
    return false;
  }
  root_ = std::dynamic_pointer_cast<DisplayObject>(symbols_->instantiateSymbol(*root));
  if (!root_) {
    // lastError() is empty when an instance was made but is no display object, as with a sound as
    // root; the message then ends without a reason.
    error = "the root '" + root->name + "' could not be made" +
            (symbols_->lastError().empty() ? std::string() : ": " + symbols_->lastError());
    return false;
  }
  return true;
}

std::unordered_set<const void*> Movie::listenerSelves(std::vector<std::shared_ptr<const Referent>>& keep) const {
  std::unordered_set<const void*> selves;
  if (root_) addTree(selves, keep, root_);
  symbols_->collectInstances(selves, keep);
  return selves;
}

// Needs the root still attached, as its parents are found by walking up from it.
void Movie::removeListeners(const std::unordered_set<const void*>& selves) const {
  // Held while their lists change: a dropped handler may hold the last
  // reference to one of them.
  std::vector<std::shared_ptr<DisplayObject>> holders;
  if (root_)
    for (Container* p = root_->parent(); p; p = p->parent()) holders.push_back(p->self());
  if (Stage* stage = Stage::current()) holders.push_back(stage->self());
  for (const auto& holder : holders) holder->removeListenersOf(selves);
  DisplayObject::removeBroadcastListenersOf(selves);
}

void Movie::unload() {
  if (unloaded_) return;
  // Set before the work so that a nested unload() from a hook returns at once.
  unloaded_ = true;
  // Taken first: releasing the instances forgets them. The objects are held
  // until their listeners are gone, so that no other object takes an address
  // of the set meanwhile.
  std::vector<std::shared_ptr<const Referent>> keep;
  const std::unordered_set<const void*> selves = listenerSelves(keep);
  loop_->releaseOwner(owner_);
  symbols_->releaseInstances();
  hooks_->run(*this);
  removeListeners(selves);
  domain_->undefine(*symbols_);
  // root_ itself is not reset, so root() still answers after unloading.
  if (root_) {
    if (Container* parent = root_->parent()) parent->removeChild(root_.get());
  }
}

}  // namespace rt
