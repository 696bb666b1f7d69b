// The application's behaviour classes, registered by name.
//
// Content packages carry no code: a symbol names its behaviour, a C++ class
// compiled into the application, and the loader makes that class for it. The
// level container `Rgamecontainer1`, the `CommonCode` bridge and the themed
// widgets are such classes. A package that names a class the registry does
// not have fails to load with an error at the symbol's line.
//
// A factory returns any rt::Referent: a display object (usually an
// rt::MovieClip subclass, which then receives its symbol's timeline) or a
// plain object such as `CommonCode`. Its kind tells the loader which symbols
// it may be bound to (a clip needs a Clip class).
//
// Registration. Each subsystem has one function that registers its classes,
//     void registerClasses(rt::ClassRegistry& registry) {
//       registry.add<Rgamecontainer1>("Rgamecontainer1", {"gameHandler", ...});
//     }
// and the application calls every subsystem's function once, from one place,
// before it loads the main movie. Static registration from a class's own .cpp
// (DH_REGISTER_CLASS) also works, but the core is a static library and the
// linker drops an object file nothing refers to, static initialisers and all:
// such a class must be named once with DH_LINK_CLASS in a file that is linked
// (the subsystem's registration file). See docs/content-format.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/display_object.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"

namespace rt {

class ClassDomain;
namespace content {
struct SymbolDef;
}

// What a registered class makes.
enum class ClassKind {
  Object,     // not a display object
  Display,    // a display object that is neither of the two below
  Container,  // an rt::Container (children, no timeline)
  Clip,       // an rt::MovieClip (a timeline)
};
const char* classKindName(ClassKind kind);

// What a factory is told about the instance it makes.
struct ClassContext {
  EventLoop* loop = nullptr;  // the loop the instance runs on; null when the lookup had none
  OwnerId owner = 0;          // owner of the instance's timers: the movie that made it
  std::string className;      // the name it was asked for
  std::string behaviour;      // the registered class being made
  const content::SymbolDef* symbol = nullptr;  // the symbol it is made for, or null
  std::shared_ptr<ClassDomain> domain;         // the domain the lookup went through, or null
};

class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Referent>(const ClassContext&)>;
  struct Entry {
    std::string name;
    ClassKind kind = ClassKind::Object;
    Factory make;
    // The operations authored `call` actions may name; empty: not checked.
    std::set<std::string> operations;
  };

  ClassRegistry() = default;
  ClassRegistry(const ClassRegistry&) = delete;
  ClassRegistry& operator=(const ClassRegistry&) = delete;

  // The application's registry. Safe to use from static initialisers.
  static ClassRegistry& global();

  // Registers a class. Returns false, and changes nothing, when the name is
  // already registered or the factory is empty.
  bool add(std::string name, ClassKind kind, Factory make, std::vector<std::string> operations = {});

  // Registers T, made with T(const ClassContext&) when it has that
  // constructor, else T(). The kind follows from T's base classes.
  template <class T>
  bool add(std::string name, std::vector<std::string> operations = {});

  bool remove(std::string_view name);
  bool has(std::string_view name) const;
  const Entry* find(std::string_view name) const;
  std::vector<std::string> names() const;

  // A new instance of the class, or null when the name is unknown, the
  // factory threw or returned null (said on stderr).
  std::shared_ptr<Referent> create(std::string_view name, const ClassContext& context) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

// The kind of a class, from its base classes.
template <class T>
constexpr ClassKind classKindOf() {
  static_assert(std::is_base_of_v<Referent, T>, "a registered class must derive from rt::Referent");
  if constexpr (std::is_base_of_v<MovieClip, T>) return ClassKind::Clip;
  else if constexpr (std::is_base_of_v<Container, T>) return ClassKind::Container;
  else if constexpr (std::is_base_of_v<DisplayObject, T>) return ClassKind::Display;
  else return ClassKind::Object;
}

template <class T>
bool ClassRegistry::add(std::string name, std::vector<std::string> operations) {
  Factory make = [](const ClassContext& context) -> std::shared_ptr<Referent> {
    if constexpr (std::is_constructible_v<T, const ClassContext&>) {
      return std::make_shared<T>(context);
    } else {
      (void)context;
      return std::make_shared<T>();
    }
  };
  return add(std::move(name), classKindOf<T>(), std::move(make), std::move(operations));
}

}  // namespace rt

// Registers a class from its own .cpp at static initialisation, under the
// name Id (an identifier; usually the class's own name):
//     DH_REGISTER_CLASS(Rgamecontainer1, level1::Rgamecontainer1)
// at namespace scope. The object file is linked only when something refers
// to it: name the class once with DH_LINK_CLASS(Rgamecontainer1), at
// namespace scope, in a file that is linked.
#define DH_REGISTER_CLASS(Id, ...)                                                            \
  extern "C" void dh_class_anchor_##Id() {}                                                   \
  namespace {                                                                                 \
  [[maybe_unused]] const bool dh_class_registered_##Id = ::rt::ClassRegistry::global().add<__VA_ARGS__>(#Id); \
  }
#define DH_LINK_CLASS(Id)                                \
  extern "C" void dh_class_anchor_##Id();               \
  namespace {                                           \
  [[gnu::used]] void (*const dh_class_link_##Id)() = &dh_class_anchor_##Id; \
  }
