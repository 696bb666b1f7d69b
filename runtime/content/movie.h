// A loaded content package ("movie"): its symbols as the factory of their
// display objects, its class domain, its event-loop owner and its root.
//
// Every object made from a movie's symbols gets the movie's owner (through
// ClassContext) for what it schedules on the loop. Unloading the movie
// releases that owner and the own owner (DisplayObject::owner) of every
// display object made from it that still exists, so none of its objects'
// timers, intervals or posted tasks runs afterwards; then the unload hooks run (the tween engine and
// the sound system register there to drop what belongs to the movie). Then
// every listener whose handler belongs to one of the movie's objects
// (Callback::self() is the root, an object of the root's subtree or an
// instance the movie's symbols made that still exists) is removed from the
// stage, from the root's ancestors and from the broadcast events (enterFrame,
// activate, deactivate) of every object, so none of them runs again. Last,
// its classes leave its domain and its root leaves its parent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "runtime/content/symbols.h"
#include "runtime/loop/event_loop.h"

namespace rt {

class DisplayObject;
class Movie;

// What runs when a movie unloads, in the order of registration.
class UnloadHooks {
 public:
  using Hook = std::function<void(const Movie&)>;

  UnloadHooks() = default;
  UnloadHooks(const UnloadHooks&) = delete;
  UnloadHooks& operator=(const UnloadHooks&) = delete;

  // The application's hook list (what the loaders use unless told otherwise).
  static UnloadHooks& global();

  // Returns an id for remove (never 0).
  std::uint64_t add(Hook hook);
  void remove(std::uint64_t id);
  std::size_t size() const { return hooks_.size(); }
  // Runs every hook; a hook that throws is said on the log and the rest run.
  void run(const Movie& movie) const;

 private:
  std::vector<std::pair<std::uint64_t, Hook>> hooks_;
  std::uint64_t next_ = 1;
};

// The symbols of one loaded package, making their instances. A clip made
// from a symbol keeps this as its SymbolResolver for the children it places.
class MovieSymbols : public content::SymbolResolver, public std::enable_shared_from_this<MovieSymbols> {
 public:
  MovieSymbols(std::shared_ptr<const content::Package> package, ClassRegistry& registry, EventLoop& loop,
               OwnerId owner, std::shared_ptr<ClassDomain> domain);

  const content::Package& package() const { return *package_; }
  const std::shared_ptr<const content::Package>& packageRef() const { return package_; }
  ClassRegistry& registry() const { return *registry_; }
  EventLoop& loop() const { return *loop_; }
  OwnerId owner() const { return owner_; }
  std::shared_ptr<ClassDomain> domain() const { return domain_.lock(); }

  // A new display object for a symbol id of this package, or null (unknown
  // id, not a display symbol, or its behaviour could not be made).
  std::shared_ptr<DisplayObject> instantiate(const std::string& symbol) override;
  // A new instance of any symbol: a display object, an rt::LibrarySound or
  // the behaviour object of an object symbol. Null on failure, with the
  // reason in lastError().
  std::shared_ptr<Referent> instantiateSymbol(const content::SymbolDef& symbol);
  const std::string& lastError() const { return lastError_; }

  // Releases the event-loop owner of every display object made so far that
  // still exists (DisplayObject::releaseOwner): their timers end.
  void releaseInstances();
  // Adds the addresses of every instance made so far that still exists (as
  // a Callback of it would name it) to into.
  // They are also added to keep.
  void collectInstances(std::unordered_set<const void*>& into, std::vector<std::shared_ptr<const Referent>>& keep) const;

 private:
  std::shared_ptr<Referent> makeBehaviour(const content::SymbolDef& symbol);
  std::shared_ptr<DisplayObject> makeDisplay(const content::SymbolDef& symbol);
  void fail(const content::SymbolDef& symbol, const std::string& why);

  std::shared_ptr<const content::Package> package_;
  ClassRegistry* registry_;
  EventLoop* loop_;
  OwnerId owner_;
  std::weak_ptr<ClassDomain> domain_;
  std::string lastError_;
  std::vector<std::weak_ptr<DisplayObject>> made_;
  std::size_t pruneAt_ = 64;
  // The instances of object symbols (display ones are in made_).
  std::vector<std::weak_ptr<Referent>> objects_;
  std::size_t objectsPruneAt_ = 64;
};

class Movie {
 public:
  // Defines the package's classes in domain and gives the movie a new owner
  // below parentOwner. The root is made by makeRoot().
  Movie(std::shared_ptr<const content::Package> package, std::shared_ptr<ClassDomain> domain, ClassRegistry& registry,
        EventLoop& loop, OwnerId parentOwner, UnloadHooks& hooks);
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  // Makes the root symbol's instance. False, with the reason, when it could
  // not be made.
  bool makeRoot(std::string& error);

  const std::string& name() const { return package().name; }
  const std::string& source() const { return package().source; }
  const content::Package& package() const { return symbols_->package(); }
  const std::shared_ptr<MovieSymbols>& symbols() const { return symbols_; }
  const std::shared_ptr<ClassDomain>& domain() const { return domain_; }
  OwnerId owner() const { return owner_; }
  EventLoop& loop() const { return *loop_; }
  const std::shared_ptr<DisplayObject>& root() const { return root_; }
  bool unloaded() const { return unloaded_; }

  // See the top of this file. Does nothing the second time.
  void unload();

 private:
  std::shared_ptr<MovieSymbols> symbols_;
  std::shared_ptr<ClassDomain> domain_;
  EventLoop* loop_;
  OwnerId owner_;
  UnloadHooks* hooks_;
  // The objects whose listeners go when the movie unloads.
  std::unordered_set<const void*> listenerSelves(std::vector<std::shared_ptr<const Referent>>& keep) const;
  void removeListeners(const std::unordered_set<const void*>& selves) const;

  std::shared_ptr<DisplayObject> root_;
  bool unloaded_ = false;
};

}  // namespace rt
