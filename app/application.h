// One run of the game: the event loop, the stage, storage, settings, the
// platform services, sound, the network and the main movie, put together.
//
// A headless run uses the virtual clock, the service doubles and the
// recording sound backend; a window run uses the real clock, the desktop
// services and SDL2_mixer. The game code above never knows which it has.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "app/options.h"
#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/render/renderer.h"
#include "platform/services/service_doubles.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/value/value.h"
#include "shell/environment.h"

namespace app {

enum class RunMode { Headless, Window };

class Application {
 public:
  // Throws std::runtime_error with a message for the user when the run
  // cannot start (an unreadable settings file, an unusable data overlay).
  // startEpochMs overrides the options' --now (a restart keeps the clock).
  Application(const Options& options, RunMode mode, std::optional<double> startEpochMs = std::nullopt);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  RunMode mode() const { return mode_; }
  rt::EventLoop& loop() { return *loop_; }
  rt::Stage& stage() { return *stage_; }
  plat::Storage& storage() { return *storage_; }
  const plat::Settings& settings() const { return *settings_; }
  plat::Services& services() { return *services_; }
  // The service doubles of a headless run; null in a window run.
  plat::ServiceDoubles* doubles() { return doubles_; }
  plat::SoundSystem& sound() { return *sound_; }
  plat::HttpClient& http() { return *http_; }
  plat::Loader& loader() { return *loader_; }
  plat::Lifecycle& lifecycle() { return *lifecycle_; }
  // The renderer of a headless run (screenshots); null in a window run.
  plat::HeadlessRenderer* headlessRenderer() { return headlessRenderer_.get(); }
  const rt::DataPath& dataDir() const { return data_->path(); }
  const std::shared_ptr<rt::ClassDomain>& shellDomain() const { return shellDomain_; }
  // The main timeline, once the main movie has loaded.
  rt::DisplayObject* mainTimeline() const { return stage_->mainTimeline(); }
  // Why the main movie did not load, if it failed.
  const std::optional<std::string>& mainLoadError() const { return mainLoadError_; }

  // Fills the game's environment (shell::Environment::current()) with this
  // run's services, then starts loading the main movie (its frame 1 runs once
  // it has loaded).
  void start();
  // The end of the run by a close request (the window's, or SIGINT and
  // SIGTERM): unless the game is in the background already, it goes there
  // first, as a phone's app does before it is closed, so that the level in
  // play and the record are written; then nothing more runs. Once.
  void close(bool inBackground = false);

  // A field of the game's state by name, for the headless driver's `field`
  // command; the game's shell installs the reader.
  using FieldReader = std::function<std::optional<rt::Value>(const std::string& name)>;
  void setFieldReader(FieldReader reader) { fieldReader_ = std::move(reader); }
  std::optional<rt::Value> field(const std::string& name) const;

 private:
  void installEnvironment();

  RunMode mode_;
  bool debug_ = false;
  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<rt::EventLoop> loop_;
  std::unique_ptr<plat::Storage> storage_;
  std::optional<plat::Settings> settings_;
  std::unique_ptr<plat::Services> services_;
  plat::ServiceDoubles* doubles_ = nullptr;
  std::unique_ptr<plat::SoundSystem> sound_;
  std::unique_ptr<plat::HttpClient> http_;
  std::unique_ptr<plat::Loader> loader_;
  std::shared_ptr<rt::ClassDomain> shellDomain_;
  std::unique_ptr<rt::Stage> stage_;
  std::unique_ptr<plat::Lifecycle> lifecycle_;
  std::unique_ptr<rt::TweenManager> tweens_;
  std::unique_ptr<plat::HeadlessRenderer> headlessRenderer_;
  std::unique_ptr<rt::MovieLoader> mainLoader_;
  std::optional<std::string> mainLoadError_;
  bool closed_ = false;
  FieldReader fieldReader_;
  // The game's environment while this run is up.
  std::optional<shell::Environment::Scope> environment_;
};

}  // namespace app
