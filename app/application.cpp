#include "app/application.h"

#include <chrono>
#include <stdexcept>

#include "app/register_classes.h"
#include "level/level_container.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "runtime/core/not_built.h"
#include "runtime/core/random.h"
#include "runtime/display/event.h"
#include "shell/environment.h"
#include "shell/error_screen.h"
#include "shell/fields.h"
#include "shell/game_shell.h"

namespace app {

namespace {
double systemEpochMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
}  // namespace

Application::Application(const Options& options, RunMode mode, std::optional<double> startEpochMs) : mode_(mode) {
  // A run of its own: each operation not built yet warns once in it.
  rt::notBuiltNewRun();
  std::optional<std::filesystem::path> overlay;
  if (options.data) overlay = *options.data;
  data_ = std::make_unique<DataFolder>(DH_SOURCE_DATA_DIR, overlay);

  const double start = startEpochMs ? *startEpochMs : options.nowEpochMs.value_or(systemEpochMs());
  loop_ = std::make_unique<rt::EventLoop>(mode == RunMode::Headless ? rt::ClockMode::Virtual : rt::ClockMode::Real,
                                          start);
  if (options.timeZone) loop_->setTimeZone(*options.timeZone);
  if (options.seedGiven) rt::Random::global().seed(options.seed);

  storage_ = std::make_unique<plat::Storage>(plat::Storage::resolveDirectory(options.storage));

  const std::filesystem::path settingsPath =
      options.settings ? std::filesystem::path(*options.settings) : data_->path() / "settings.json";
  plat::SettingsResult loaded = plat::Settings::load(settingsPath);
  if (!loaded) throw std::runtime_error(loaded.error);
  settings_ = std::move(loaded.settings);

  plat::HttpOptions httpOptions;
  httpOptions.loopbackOnly = mode == RunMode::Headless;
  http_ = std::make_unique<plat::HttpClient>(*loop_, httpOptions);
  loader_ = std::make_unique<plat::Loader>(*loop_, *http_, plat::LoaderPaths{data_->path(), storage_->directory()});

  if (mode == RunMode::Headless) {
    auto doubles = plat::Services::createDoubles(*loop_);
    doubles_ = doubles.get();
    services_ = std::move(doubles);
    sound_ = plat::openSoundSystem(*loop_, plat::SoundBackend::Recording);
  } else {
    plat::DesktopServiceOptions desktop;
    desktop.fetch = [this](const std::string& url, plat::FetchDone done) {
      auto status = std::make_shared<int>(0);
      plat::HttpHandlers h;
      h.onStatus = [status](int s) { *status = s; };
      h.onComplete = [status, done](std::string body) { done({*status ? *status : 200, std::move(body), ""}); };
      h.onError = [status, done](const std::string& message) { done({*status, "", message}); };
      http_->get(url, std::move(h), loop_->rootOwner());
    };
    services_ = plat::Services::createDesktop(*loop_, *settings_, storage_->directory(), std::move(desktop));
    sound_ = plat::openSoundSystem(*loop_, plat::SoundBackend::Mixer,
                                   [](const std::string& line) { rt::log::warn(line); });
  }

  shellDomain_ = rt::ClassDomain::create("shell");
  shellDomain_->setLoop(loop_.get(), loop_->rootOwner());
  stage_ = std::make_unique<rt::Stage>(*loop_);
  lifecycle_ = std::make_unique<plat::Lifecycle>(*loop_);
  tweens_ = std::make_unique<rt::TweenManager>(*loop_);
  // A headless run's frames cost nothing while nothing would change in them:
  // no clip on the stage plays, nothing listens for frames (a tween manager
  // does only while it has tweens), and no load or request is in flight (so
  // network completions still arrive at the steps they always did). A
  // level's play screen standing still is such a time.
  if (mode == RunMode::Headless)
    loop_->setQuietFrames([this] {
      return !stage_->clipsMove() && rt::DisplayObject::broadcastListenerCount(rt::events::enterFrame) == 0 &&
             http_->inFlight() == 0 && loader_->localInFlight() == 0;
    });
  // Text is laid out with the real fonts in both kinds of run; the headless
  // renderer installs them here, the window when it opens.
  if (mode == RunMode::Headless) headlessRenderer_ = std::make_unique<plat::HeadlessRenderer>();
  mainLoader_ = std::make_unique<rt::MovieLoader>(*loop_, data_->path());

  registerAllClasses(rt::ClassRegistry::global());
  setFieldReader([this](const std::string& name) -> std::optional<rt::Value> {
    auto* hub = dynamic_cast<shell::GameShell*>(mainTimeline());
    if (!hub) return std::nullopt;
    // "level.NAME": a progress field of the running level.
    constexpr std::string_view kLevel = "level.";
    if (name.rfind(kLevel, 0) == 0) {
      level::LevelContainer* running = level::runningLevel(*hub);
      return running ? running->progressField(std::string_view(name).substr(kLevel.size())) : std::nullopt;
    }
    return shell::readField(*hub, name);
  });
  debug_ = options.debug;
}

Application::~Application() {
  loop_->setQuietFrames({});
  mainLoader_.reset();
  tweens_.reset();
  stage_.reset();
  // The game's environment must not outlive the run that filled it.
  environment_.reset();
}

void Application::installEnvironment() {
  shell::Environment env;
  env.loop = loop_.get();
  env.stage = stage_.get();
  env.storage = storage_.get();
  env.sound = sound_.get();
  env.services = services_.get();
  env.http = http_.get();
  env.loader = loader_.get();
  env.settings = &*settings_;
  env.lifecycle = lifecycle_.get();
  env.tweens = tweens_.get();
  env.shellDomain = shellDomain_;
  env.dataDir = data_->path();
  env.debug = debug_;
  environment_.reset();
  environment_.emplace(env);
}

void Application::start() {
  installEnvironment();
  mainLoader_->addCompleteListener(rt::MovieLoader::CompleteListener::keyed(this, "main", [this](rt::MovieLoader& l) {
    stage_->setMainTimeline(l.content());
  }));
  mainLoader_->addErrorListener(
      rt::MovieLoader::ErrorListener::keyed(this, "main", [this](rt::MovieLoader&, const rt::MovieLoadError& e) {
        mainLoadError_ = e.text();
        rt::log::error("the main movie did not load: " + e.text());
        // Without its main movie the game cannot start: say so on the screen,
        // as the shell does for the movies it loads itself.
        stage_->addChild(shell::makeStartupErrorScreen("main", e.text()));
      }));
  mainLoader_->loadPackaged("main", shellDomain_);
}

void Application::close(bool inBackground) {
  if (closed_) return;
  closed_ = true;
  if (inBackground || !environment_ || !mainTimeline()) return;
  stage_->deactivate();
  loop_->runDue();
}

std::optional<rt::Value> Application::field(const std::string& name) const {
  if (!fieldReader_) return std::nullopt;
  return fieldReader_(name);
}

}  // namespace app
