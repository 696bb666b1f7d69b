// Class domains: where class names are looked up and instances are made.
//
// A domain holds the classes that the movies loaded into it define (every
// symbol with a linkage class name) and falls back to its parent for a name
// it does not define itself. The root of every chain is a global domain whose
// classes are the application's registered C++ classes under their
// registered names (the global names).
//
// The game's arrangement: the shell's own domain (a child of the global
// domain) holds the main movie, the UI library and the design panel; each
// level movie gets a new domain of its own. The shell's `getClass` asks the
// shell's domain (and so the global names behind it); `getClass1` asks the
// running level's domain first and the shell's domain when the level does not
// define the name:
//     auto shell = rt::ClassDomain::create("shell");
//     auto level = rt::ClassDomain::create("DE_1");  // global names behind it
//     auto obj = level->hasDefinition(n) ? level->instantiate(n) : shell->instantiate(n);
// (A level domain made with the shell's domain as parent gives the same
// order in one call.)
//
// Every lookup makes a new instance. An unknown name gives null and is said
// on the log; callers test for it. A sound class gives an rt::LibrarySound
// that carries its tone description (playback is the sound system's).
//
// When a second movie in the same domain defines a name that is already
// defined there, the first definition stays (said on the log). Unloading a
// movie removes its definitions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/class_registry.h"
#include "runtime/content/symbols.h"

namespace rt {

class MovieSymbols;

// An instance of a library sound class.
class LibrarySound : public Referent {
 public:
  LibrarySound(std::string name, content::SoundDef tone, OwnerId owner)
      : name_(std::move(name)), tone_(std::move(tone)), owner_(owner) {}
  const std::string& name() const { return name_; }
  const content::SoundDef& tone() const { return tone_; }
  // The owner of the movie that defines it: channels started for it with
  // this owner stop when that movie unloads.
  OwnerId owner() const { return owner_; }
  std::string describe() const override { return "sound " + name_; }

 private:
  std::string name_;
  content::SoundDef tone_;
  OwnerId owner_;
};

class ClassDomain : public std::enable_shared_from_this<ClassDomain> {
 public:
  // The application's global domain, over ClassRegistry::global().
  static std::shared_ptr<ClassDomain> global();
  // A global domain over another registry (tests, tools). It has no parent.
  static std::shared_ptr<ClassDomain> createGlobal(std::string name, ClassRegistry& registry);
  // A new empty domain that falls back to parent (null: no fallback at all).
  static std::shared_ptr<ClassDomain> create(std::string name, std::shared_ptr<ClassDomain> parent = global());

  ClassDomain(const ClassDomain&) = delete;
  ClassDomain& operator=(const ClassDomain&) = delete;

  const std::string& name() const { return name_; }
  const std::shared_ptr<ClassDomain>& parent() const { return parent_; }
  // The registry of a global domain; null for the others.
  ClassRegistry* registry() const { return registry_; }

  // The loop and owner given to instances of registered classes made by a
  // global name through this domain (instances of symbols get their movie's).
  void setLoop(EventLoop* loop, OwnerId owner);

  // Defined by this domain itself.
  bool hasOwnDefinition(std::string_view name) const;
  // Defined by this domain or one of its parents.
  bool hasDefinition(std::string_view name) const;
  // The domain of the chain that defines the name, or null.
  std::shared_ptr<ClassDomain> definingDomain(std::string_view name);

  // A new instance of the class, looked up here and then along the parents.
  std::shared_ptr<Referent> instantiate(std::string_view name);
  // The tone of a sound class along the chain, or null.
  const content::SoundDef* findSound(std::string_view name) const;
  // The symbol that defines a class along the chain, or null (global names
  // have none).
  const content::SymbolDef* findSymbol(std::string_view name) const;

  // Names this domain defines itself (for a global domain: the registry's).
  std::vector<std::string> ownNames() const;

  // The classes of a loaded movie: every symbol with a linkage class name.
  void define(const std::shared_ptr<MovieSymbols>& movie);
  // Removes every class that movie defined.
  void undefine(const MovieSymbols& movie);

 private:
  ClassDomain(std::string name, std::shared_ptr<ClassDomain> parent, ClassRegistry* registry);
  std::shared_ptr<Referent> make(std::string_view name, const std::shared_ptr<ClassDomain>& asked);

  struct Definition {
    std::shared_ptr<MovieSymbols> movie;
    const content::SymbolDef* symbol = nullptr;
  };

  std::string name_;
  std::shared_ptr<ClassDomain> parent_;
  ClassRegistry* registry_ = nullptr;
  EventLoop* loop_ = nullptr;
  OwnerId owner_ = 0;
  std::map<std::string, Definition, std::less<>> definitions_;
};

}  // namespace rt
