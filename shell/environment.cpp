#include "shell/environment.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/services/service_doubles.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"

namespace shell {

// The stand-ins of one Scope, for the members its maker left empty. They are
// built on the environment's loop (a virtual-clock loop of their own when it
// has none) and go in the reverse order.
struct Environment::Scope::Standins {
  std::unique_ptr<rt::EventLoop> loop;
  std::filesystem::path folder;  // the stand-in storage's, removed at the end
  std::unique_ptr<plat::Storage> storage;
  std::unique_ptr<rt::Stage> stage;
  std::unique_ptr<plat::SoundSystem> sound;
  std::unique_ptr<plat::Services> services;
  std::unique_ptr<plat::HttpClient> http;
  std::unique_ptr<plat::Loader> loader;
  std::optional<plat::Settings> settings;
  std::unique_ptr<plat::Lifecycle> lifecycle;
  std::unique_ptr<rt::TweenManager> tweens;

  void fill(Environment& env) {
    if (!env.loop) {
      loop = std::make_unique<rt::EventLoop>(rt::ClockMode::Virtual);
      env.loop = loop.get();
    }
    rt::EventLoop& on = *env.loop;
    if (!env.storage) {
      std::string templ = (std::filesystem::temp_directory_path() / (std::string("dh-standin-") + program_invocation_short_name + "-XXXXXX")).string();
      if (::mkdtemp(templ.data())) folder = templ;
      else rt::log::warn("no temporary folder for the stand-in storage; it writes nowhere useful");
      storage = std::make_unique<plat::Storage>(folder.string());
      env.storage = storage.get();
    }
    if (!env.stage) {
      stage = std::make_unique<rt::Stage>(on);
      env.stage = stage.get();
    }
    if (!env.sound) {
      sound = plat::openSoundSystem(on, plat::SoundBackend::Recording);
      env.sound = sound.get();
    }
    if (!env.services) {
      services = plat::Services::createDoubles(on);
      env.services = services.get();
    }
    if (!env.http) {
      plat::HttpOptions options;
      options.loopbackOnly = true;
      http = std::make_unique<plat::HttpClient>(on, options);
      env.http = http.get();
    }
    if (!env.loader) {
      loader = std::make_unique<plat::Loader>(on, *env.http, plat::LoaderPaths{env.dataDir, env.storage->directory()});
      env.loader = loader.get();
    }
    if (!env.settings) {
      settings = std::move(plat::Settings::parse("{}", "the stand-in settings").settings);
      env.settings = &*settings;
    }
    if (!env.lifecycle) {
      lifecycle = std::make_unique<plat::Lifecycle>(on);
      env.lifecycle = lifecycle.get();
    }
    if (!env.tweens) {
      tweens = std::make_unique<rt::TweenManager>(on);
      env.tweens = tweens.get();
    }
    if (!env.shellDomain) env.shellDomain = rt::ClassDomain::create("shell");
  }

  ~Standins() {
    tweens.reset();
    lifecycle.reset();
    loader.reset();
    http.reset();
    services.reset();
    sound.reset();
    stage.reset();
    storage.reset();
    if (!folder.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
    loop.reset();
  }
};

// Held here, never freed, so that it outlives every other part of the process.
Environment::Scope* baseEnvironment = nullptr;

namespace {

Environment& slot() {
  static Environment env;
  return env;
}

// The stand-ins that current() holds before any Scope, kept for the life of
// the process; their storage folder goes at exit (in the process that made
// it, not in a forked child).
void ensureBase() {
  static bool made = false;
  if (made) return;
  made = true;
  baseEnvironment = new Environment::Scope(Environment{});
  static const pid_t maker = ::getpid();
  static const std::filesystem::path folder = slot().storage->directory();
  // The folder is made again by the first write; a process that never writes
  // (a forked child killed on purpose) leaves nothing behind.
  std::error_code ec;
  std::filesystem::remove(folder, ec);
  std::atexit([] {
    if (::getpid() != maker) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

}  // namespace

Environment& Environment::current() {
  ensureBase();
  return slot();
}

Environment::Scope::Scope(const Environment& environment) : standins_(std::make_unique<Standins>()) {
  ensureBase();
  previous_ = slot();
  Environment env = environment;
  standins_->fill(env);
  slot() = env;
}

Environment::Scope::~Scope() {
  slot() = previous_;
  standins_.reset();
}

}  // namespace shell
