// What the running application gives the game: the loop, the stage, storage,
// sound, the services, the network and the class domains.
//
// The environment is always complete: a Scope installs one, and every member
// its maker left empty is filled with a stand-in of the Scope's own (a
// virtual-clock loop, a stage, storage on a new temporary folder removed with
// the Scope, the recording sound system, the service doubles, a loopback-only
// HTTP client and a loader over them, empty settings, a lifecycle, a tween
// manager, a shell domain). Before any Scope, current() is such a set of stand-ins. So parts
// use every member without testing it for null:
//
//     shell::Environment env;            // the application's own members
//     env.loop = &loop; env.storage = &storage;
//     shell::Environment::Scope scope(env);
//     shell::Environment::current().sound->stopAll();   // a stand-in
//
// A member may be replaced while a Scope is up (a test puts its own stage in);
// the Scope puts the environment before it back when it goes.
#pragma once

#include <filesystem>
#include <memory>

#include "runtime/core/data_path.h"

namespace rt {
class EventLoop;
class Stage;
class ClassDomain;
class TweenManager;
}  // namespace rt

namespace plat {
class Storage;
class SoundSystem;
class Services;
class HttpClient;
class Loader;
class Settings;
class Lifecycle;
}  // namespace plat

namespace shell {

struct Environment {
  rt::EventLoop* loop = nullptr;
  rt::Stage* stage = nullptr;
  plat::Storage* storage = nullptr;
  plat::SoundSystem* sound = nullptr;
  plat::Services* services = nullptr;
  plat::HttpClient* http = nullptr;
  plat::Loader* loader = nullptr;
  const plat::Settings* settings = nullptr;
  plat::Lifecycle* lifecycle = nullptr;  // frame rate, quality, close request
  rt::TweenManager* tweens = nullptr;    // property tweens, stepped by the frames
  std::shared_ptr<rt::ClassDomain> shellDomain;  // the shell's own class domain
  rt::DataPath dataDir;                           // the packaged data (and its overlay)
  bool debug = false;                             // --debug: show the debug controls

  // The environment of the running application (or of the innermost Scope).
  static Environment& current();

  class Scope;
};

class Environment::Scope {
 public:
  explicit Scope(const Environment& environment);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  struct Standins;
  std::unique_ptr<Standins> standins_;
  Environment previous_;
};

}  // namespace shell
