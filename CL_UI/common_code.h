// CommonCode: the UI library's bridge between its widgets and the shell.
//
// One instance exists per process, made on the first getInstance() and never
// released. The library's widgets hold no reference to GameShell of their
// own: they reach the shell through rootAccess, which the shell sets at each
// level hand-over and never clears, and read the current language from
// Language. The shell keeps the instance as its `commonObj` and hands it to
// each level container as `objCommon`.
//
// The class is registered by name ("CommonCode"); a lookup of that name in
// any class domain gives the one instance, so the library's `object` symbol
// and getInstance() agree.
#pragma once

#include <memory>
#include <string>

#include "runtime/value/value.h"

namespace rt {
class ClassRegistry;
class Event;
}

namespace shell {
class GameShell;
}

namespace cl_ui {

class CommonCode : public rt::Referent {
 public:
  // The registered class name.
  static constexpr const char* kClassName = "CommonCode";

  // The single instance, made on the first call.
  static std::shared_ptr<CommonCode> getInstance();

  // The shell; empty until the first level hand-over. Held weakly: the
  // instance outlives any one shell.
  std::weak_ptr<shell::GameShell> rootAccess;
  // Copies of the shell's language id and chosen language number (as text).
  std::string Language = "english";
  std::string Langstr;
  // Read and written by nothing; kept for the library's movies.
  bool common_var = false;
  bool CloudStore = false;
  // Target values and options of the tween funTween starts (set by its caller).
  rt::ObjectRef objTween;
  rt::ObjectRef objData = rt::makeObject();

  // The shell behind rootAccess, or null before the first hand-over (or once
  // that shell is gone).
  std::shared_ptr<shell::GameShell> root() const { return rootAccess.lock(); }

  std::string describe() const override { return "CommonCode"; }

  // Press handlers of the library's whole-clip buttons (not built yet): the
  // language button opens the language panel from a running level, the home
  // button leaves the level for the level selection.
  void langbtnfun(rt::Event& event);
  void GotoLevels(rt::Event& event);

 private:
  struct Token {};

 public:
  explicit CommonCode(Token) {}
};

}  // namespace cl_ui
