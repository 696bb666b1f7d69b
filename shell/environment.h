// What the running application gives the game: the loop, the stage, storage,
// sound, the services, the network and the class domains. The application
// installs it before the main movie loads; GameShell and its parts read it.
#pragma once

#include <filesystem>
#include <memory>

namespace rt {
class EventLoop;
class Stage;
class ClassDomain;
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
  std::shared_ptr<rt::ClassDomain> shellDomain;  // the shell's own class domain
  std::filesystem::path dataDir;                  // the packaged data
  bool debug = false;                             // --debug: show the debug controls

  // The environment of the running application (set by the application).
  static Environment& current();
};

}  // namespace shell
