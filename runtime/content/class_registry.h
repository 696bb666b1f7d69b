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
//       registry.add<Rgamecontainer1>("Rgamecontainer1");
//     }
// and the application calls every subsystem's function once, from one place,
// before it loads the main movie. That is the only way a class is
// registered. See docs/content-format.md.
//
// Operations. A class's operations are its handler table (rt::Handler,
// runtime/display/movie_clip.h), the static member `handlers`:
//     static constexpr rt::Handler<Rgamecontainer1> handlers[] = {
//         {"gameHandler", &Rgamecontainer1::gameHandler}, ...};
// add<T> takes the names from it, and a movie whose `call` actions on a
// symbol of the class name an operation the table lacks fails to load. A
// class without a table of its own is not checked.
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
    // The operations authored `call` actions may name (the class's handler
    // table); empty: not checked.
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
  // constructor, else T(). The kind follows from T's base classes, the
  // operations from its handler table.
  template <class T>
  bool add(std::string name);

  bool remove(std::string_view name);
  bool has(std::string_view name) const;
  const Entry* find(std::string_view name) const;
  std::vector<std::string> names() const;

  // A new instance of the class, or null when the name is unknown, the
  // factory threw or returned null (said on the log).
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

// Whether T has a handler table of its own: a static array `handlers` of
// rt::Handler<T> (a table inherited from a base class does not count).
template <class T>
concept HasHandlerTable = requires { HandlerTable<T>(T::handlers); };

// The names of T's handler table; none when it has no table.
template <class T>
std::vector<std::string> handlerNames() {
  std::vector<std::string> names;
  if constexpr (HasHandlerTable<T>)
    for (const Handler<T>& handler : HandlerTable<T>(T::handlers)) names.emplace_back(handler.name);
  return names;
}

template <class T>
bool ClassRegistry::add(std::string name) {
  Factory make = [](const ClassContext& context) -> std::shared_ptr<Referent> {
    if constexpr (std::is_constructible_v<T, const ClassContext&>) {
      return std::make_shared<T>(context);
    } else {
      (void)context;
      return std::make_shared<T>();
    }
  };
  return add(std::move(name), classKindOf<T>(), std::move(make), handlerNames<T>());
}

}  // namespace rt
