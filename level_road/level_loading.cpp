// The game page (frame 13) and the road of a level movie onto it: from the
// application package (levels up to offcount), from application storage, or
// downloaded from the primary asset base (the fallback base after a 404),
// checked, stored and then loaded from storage; the loading page's progress,
// slow-load notice, error panel, retries and home button; the completions and
// the background fetch of the next level.
//
// A downloaded movie is written to storage only when its bytes are a whole,
// valid package whose behaviour classes this application has: a package
// names classes compiled in, it never brings code, and a body that is not
// such a package (an error page, a cut download, an unknown class) shows the
// error panel and stores nothing. A stored movie that fails to load is
// deleted, so that the retry downloads it again.
//
// The foreground download (the level being entered) and the background one
// (the level after it) each have their own request and their own fallback
// flag; a foreground download of a level supersedes the background download
// of the same level.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "platform/http/loader.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/movie_loader.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/package.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/saved_keys.h"

namespace level_road {

namespace {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;
using shell::Environment;
using shell::GameShell;
using shell::saved::Key;

constexpr const char* kGamePage = "game page";
constexpr const char* kSelection = "selectionLevel";
constexpr const char* kStepperScene = "zoom51";
constexpr std::int32_t kLastLevel = 95;

ObjectPtr part(GameShell& g, std::string_view name) { return rt::partOf(g.self(), name); }

int frameOf(const ObjectPtr& object) {
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object);
  return clip ? clip->currentFrame() : 0;
}

void showText(const ObjectPtr& object, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(object)) field->setText(text);
}

std::string levelName(std::int32_t n) { return "Level" + std::to_string(n); }

}  // namespace

std::string LevelRoadPart::levelMovieName(std::int32_t n) { return shell::LevelVersionsPart::storedLevelMovieName(n); }

// ---- starting a level ----

// GameLoadfun1 is the level selection's (level_road/level_selection.cpp).

void LevelRoadPart::GameLoadfun() {
  shell().ClickSound();
  GameLoadfun1();
}

// ---- the game page ----

void LevelRoadPart::gamePageFrame() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  g.AdArea();
  // The developer steppers move the running level's scenes: only a debug run
  // shows and wires them.
  struct Stepper {
    const char* name;
    void (LevelRoadPart::*op)(rt::Event&);
  } steppers[] = {{"nextbtn", &LevelRoadPart::gamenext},
                  {"prevbtn", &LevelRoadPart::gameprev},
                  {"prevbtn1", &LevelRoadPart::gameprev1}};
  for (const Stepper& s : steppers) {
    const ObjectPtr button = part(g, s.name);
    show(button, env.debug);
    if (button && env.debug) button->addEventListener(rt::events::press, g.handler(s.op));
  }
  const ObjectPtr reward = part(g, "reward");
  show(reward, false);
  rt::stopAt(reward, 1);
  rt::stopAt(part(g, "LoaderBar3"), 1);
  rt::stopAt(part(g, "board"), 1);
  show(part(g, "weak"), false);
  strUrl.clear();
  show(part(g, "refresBtn"), false);
  show(part(g, "LHomebtn"), false);
  loader = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  loader5 = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  AD = env.shellDomain;
  show(part(g, "loadTxt"), false);
  show(part(g, "txtInfo1"), false);
  CreateStoreFun();
  loader = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  const ObjectPtr home = part(g, "LHomebtn");
  show(home, true);
  if (home) home->addEventListener(rt::events::click, g.handler(&LevelRoadPart::LHomebtn_fun));
  if (!g.isMiniGameSelect) CheckFileValidate();
  adloaded = false;
  if (g.adsFreed) g.adloading = false;
  if (!RI_TimerAd && !g.isMiniGameSelect) TaskcompletedFun2();
  if (g.isMiniGameSelect) CheckGameValidate();
  g.DeductionValue();
  load_error = false;
  obj = rt::makeObject();
  recordLastEntry();
}

void LevelRoadPart::CreateStoreFun() {
  GameShell& g = shell();
  if (g.ssst > kLastLevel) return;
  // Any number below 11 belongs to the first band.
  const std::size_t band = g.ssst < 1 ? 0 : shell::BandFilesPart::bandIndexOf(g.ssst);
  const std::string key = "Game" + std::to_string(g.ssst);
  rt::ObjectRef state;
  if (const rt::Value* saved = g.bandObject(band)->find(key)) state = saved->object();
  g.members().set(key, rt::Value(state ? state : rt::makeObject()));
}

void LevelRoadPart::CheckFileValidate() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  g.adsshow = true;
  g.keep<Key::adsshow>();
  g.nextlvl = false;
  recordLastEntry();

  const ObjectPtr background = part(g, "bgg");
  rt::stopAt(background, backgroundFrameOf(g.gameno));
  show(background, true);

  const std::string name = levelMovieName(g.ssst);
  if (g.ssst <= g.offcount) {
    strUrl = name;
    show(part(g, "loadTxt"), false);
    show(part(g, "LoaderBar3"), false);
    show(part(g, "board"), false);
    show(part(g, "LHomebtn"), false);
    const ObjectPtr spinner = part(g, "board1");
    show(spinner, true);
    loader->addErrorListener(rt::MovieLoader::ErrorListener::method(this, &LevelRoadPart::ErrorOnLoading1));
    loader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::loadComple));
    // The loading clip starts the load itself at its frame 42 (Llod).
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(spinner)) clip->gotoAndPlay(2);
    return;
  }
  if (env.storage->exists(name)) {
    strUrl = env.storage->pathOf(name).value_or(name);
    jusDisplay();
    return;
  }
  load_error = false;
  DownloadFile();
}

// ---- the packaged load ----

void LevelRoadPart::Llod() {
  if (!loader) return;
  loader->loadPackaged(strUrl, nullptr);
}

void LevelRoadPart::ErrorOnLoading1(rt::MovieLoader&, const rt::MovieLoadError& error) {
  rt::log::warn("the packaged level movie did not load: " + error.text());
  showLoadError(kLoadErrorText, &LevelRoadPart::refFun1);
}

void LevelRoadPart::loadComple(rt::MovieLoader& loaded) {
  GameShell& g = shell();
  loaded.removeCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::loadComple));
  MainRefMc = loaded.content();
  rt::stopAt(part(g, "LoaderBar3"), 1);
  rt::stopAt(part(g, "board"), 1);
  const ObjectPtr spinner = part(g, "board1");
  show(spinner, false);
  rt::stopAt(spinner, 1);
  RI_TimerAd = false;
  AD = loaded.domain();
  CheckNextlevelValidate();
  if (g.currentLabel() != kGamePage) return;
  rt::log::debug("level " + std::to_string(g.ssst) + " loaded from the package: handed over");
  // A movie its container cannot take is a load error like any other.
  if (!FileAfterloaded()) {
    dropRefusedMovie();
    showLoadError(kLoadErrorText, &LevelRoadPart::refFun1);
  }
}

// ---- the foreground download ----

std::uint64_t LevelRoadPart::startDownload(std::int32_t n, bool fallback, bool background) {
  GameShell& g = shell();
  Environment& env = Environment::current();
  const std::string url = (fallback ? g.new_srcUrl : g.srcUrl) + levelMovieName(n);
  auto handle = std::make_shared<plat::LoadHandle>(0);
  std::weak_ptr<const bool> alive = alive_;
  LevelRoadPart* self = this;
  auto live = [alive, handle] { return !alive.expired() && *handle != 0; };
  plat::LoadCallbacks callbacks;
  if (background) {
    callbacks.onStatus = [self, live, handle](int status) {
      if (live()) self->onHTTPStatus1(*handle, status);
    };
    callbacks.onProgress = [self, live, handle](std::uint64_t loaded, std::uint64_t total) {
      if (live()) self->nextleveldisplayDownloadprogress(*handle, loaded, total);
    };
    callbacks.onComplete = [self, live, handle](const plat::LoadedData& data) {
      if (live()) self->nextlevelDownloadComplete_handler(*handle, data);
    };
    callbacks.onError = [self, live, handle](const std::string& message) {
      if (live()) self->nextleveljusDownloadDisplayError(*handle, message);
    };
  } else {
    callbacks.onStatus = [self, live, handle](int status) {
      if (live()) self->onHTTPStatus(*handle, status);
    };
    callbacks.onProgress = [self, live, handle](std::uint64_t loaded, std::uint64_t total) {
      if (live()) self->displayDownloadprogress(*handle, loaded, total);
    };
    callbacks.onComplete = [self, live, handle](const plat::LoadedData& data) {
      if (live()) self->DownloadComplete_handler(*handle, data);
    };
    callbacks.onError = [self, live, handle](const std::string& message) {
      if (live()) self->jusDownloadDisplayError(*handle, message);
    };
  }
  // A movie may be no larger than a movie may load: a bigger body ends the
  // request as it arrives (or as soon as its length is announced).
  plat::LoadRequest request{url, plat::LoadKind::Bytes};
  request.maxBytes = rt::kMaxMovieBytes;
  *handle = env.loader->load(request, std::move(callbacks), g.owner(*env.loop));
  rt::log::debug("level " + std::to_string(n) + (background ? " (background)" : "") + ": GET " + url);
  return *handle;
}

void LevelRoadPart::DownloadFile() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  const std::int32_t n = g.ssst;
  // One foreground download at a time; it replaces a background download of
  // the same level, which would otherwise write the same file behind it.
  if (downloadLoader != 0) env.loader->cancel(downloadLoader);
  if (nextlevelDownloadLoader != 0 && nssst == n) {
    env.loader->cancel(nextlevelDownloadLoader);
    nextlevelDownloadLoader = 0;
  }
  rt::stopAt(part(g, "board"), 1);
  show(part(g, "LoaderBar3"), false);
  downloadLevel = n;
  downloadLoader = startDownload(n, load_error, /*background=*/false);
  // A download that has not finished after the slow-load wait shows the
  // slow-connection notice, as a load does.
  clearDrive();
  drive = env.loop->setTimeout(g.owner(*env.loop), kSlowLoadMs, [this] {
    drive = 0;
    myDelayedFunction();
  });
}

void LevelRoadPart::onHTTPStatus(std::uint64_t request, int status) {
  if (request != downloadLoader) return;
  // Only a 404 from the primary base leads to the fallback base, once.
  if (status == 404 && !load_error) {
    load_error = true;
    DownloadFile();  // cancels the primary request, whose error then never comes
  }
}

void LevelRoadPart::displayDownloadprogress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total) {
  if (request != downloadLoader) return;
  GameShell& g = shell();
  show(part(g, "board"), true);
  show(part(g, "LoaderBar3"), true);
  show(part(g, "loadTxt"), true);
  showProgress(loaded, total);
}

void LevelRoadPart::jusDownloadDisplayError(std::uint64_t request, const std::string& message) {
  if (request != downloadLoader) return;
  downloadLoader = 0;
  rt::log::warn("the download of level " + std::to_string(downloadLevel) + (load_error ? " from the fallback base" : "") +
                " failed: " + message);
  load_error = false;
  clearDrive();
  showLoadError(kDownloadErrorText, &LevelRoadPart::refDownloadFun);
}

void LevelRoadPart::DownloadComplete_handler(std::uint64_t request, const plat::LoadedData& data) {
  if (request != downloadLoader) return;
  GameShell& g = shell();
  downloadLoader = 0;
  clearDrive();
  const std::int32_t n = downloadLevel;
  if (load_error) {
    load_error = false;
    g.logGameCLOUDserver(levelName(n));
  } else {
    g.logGameORUserver(levelName(n));
  }
  if (!storeLevelMovie(n, data)) {
    showLoadError(kLoadErrorText, &LevelRoadPart::refDownloadFun);
    return;
  }
  if (n != g.ssst) return;  // stored for later; the page has moved on to another level
  strUrl = Environment::current().storage->pathOf(levelMovieName(n)).value_or(levelMovieName(n));
  jusDisplay();
}

bool LevelRoadPart::storeLevelMovie(std::int32_t n, const plat::LoadedData& data) {
  GameShell& g = shell();
  const std::string name = levelMovieName(n);
  if (!data.bytes || data.bytes->empty()) {
    rt::log::warn("the download of " + name + " is empty: nothing stored");
    return false;
  }
  if (data.bytes->size() > rt::kMaxMovieBytes) {
    rt::log::warn("the download of " + name + " is larger than a movie may be: nothing stored");
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(data.bytes->data()), data.bytes->size());
  rt::content::ParseResult parsed = rt::content::parsePackage(text, name);
  if (!parsed.package) {
    rt::log::warn("the download of " + name + " is not a level movie, nothing stored: " + parsed.firstError());
    return false;
  }
  const std::vector<rt::content::Diagnostic> classes = rt::checkBehaviours(*parsed.package, rt::ClassRegistry::global());
  if (!classes.empty()) {
    rt::log::warn("the download of " + name + " names what this application does not have, nothing stored: " +
                  classes.front().text());
    return false;
  }
  if (std::optional<std::string> problem = trialHandOver(parsed.package)) {
    rt::log::warn("the download of " + name + " is no level its container can take, nothing stored: " + *problem);
    return false;
  }
  plat::StorageResult written = Environment::current().storage->write(name, *data.bytes);
  if (!written.ok()) {
    rt::log::warn("the download of " + name + " could not be stored: " + written.message);
    return false;
  }
  // The stored movie is the version the version file lists now; without the
  // file nothing is known, and nothing is recorded.
  std::optional<double> current = g.fileLevelVersion(n);
  if (current && std::isfinite(*current)) {
    std::optional<double> recorded = g.recordedLevelVersion(n);
    if (!recorded || !(*recorded >= *current)) {
      const auto version = static_cast<std::int32_t>(*current);
      if (n >= 1 && n < static_cast<std::int32_t>(g.L.size())) g.L[static_cast<std::size_t>(n)] = version;
      else g.members().set("L" + std::to_string(n), rt::Value(version));
      g.keep(shell::saved::Family::L, n);
      g.MainStorage();
    }
  }
  return true;
}

std::optional<std::string> LevelRoadPart::trialHandOver(const std::shared_ptr<const rt::content::Package>& package) {
  // The package is made once in a class domain of its own, asked what the
  // hand-over asks, and unloaded: nothing of it stays, and a movie that the
  // hand-over would refuse is never stored.
  rt::EventLoop& loop = *Environment::current().loop;
  rt::Movie movie(package, rt::ClassDomain::create(package->name + " (check)"), rt::ClassRegistry::global(), loop,
                  loop.rootOwner(), rt::UnloadHooks::global());
  std::string why;
  std::optional<std::string> problem;
  if (!movie.makeRoot(why)) {
    problem = why;
  } else if (auto* container = dynamic_cast<level::LevelContainer*>(rt::partOf(movie.root(), "gamecontainer").get())) {
    problem = container->handOverProblem();
  } else {
    problem = "its movie holds no level container gamecontainer";
  }
  movie.unload();
  return problem;
}

// ---- the stored load ----

void LevelRoadPart::jusDisplay() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  if (!loader) loader = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  loader->addProgressListener(rt::MovieLoader::ProgressListener::method(this, &LevelRoadPart::jusDisplayprogress));
  loader->addErrorListener(rt::MovieLoader::ErrorListener::method(this, &LevelRoadPart::jusDisplayError));
  loader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::jusDisplayloadComple));
  loader->addUnloadListener(rt::MovieLoader::UnloadListener::method(this, &LevelRoadPart::unLoadHandler));
  loader->loadFile(strUrl, nullptr);
  clearDrive();
  drive = env.loop->setTimeout(g.owner(*env.loop), kSlowLoadMs, [this] {
    drive = 0;
    myDelayedFunction();
  });
}

void LevelRoadPart::myDelayedFunction() {
  GameShell& g = shell();
  if (g.currentLabel() == kGamePage) show(part(g, "weak"), true);
}

void LevelRoadPart::jusDisplayprogress(rt::MovieLoader& loading, std::uint64_t loaded, std::uint64_t total) {
  if (showProgress(loaded, total))
    loading.removeProgressListener(rt::MovieLoader::ProgressListener::method(this, &LevelRoadPart::jusDisplayprogress));
}

void LevelRoadPart::jusDisplayError(rt::MovieLoader&, const rt::MovieLoadError& error) {
  GameShell& g = shell();
  clearDrive();
  rt::log::warn("the stored movie of level " + std::to_string(g.ssst) + " did not load and is deleted: " + error.text());
  // A stored movie that does not load would fail again on every retry: the
  // retry downloads it afresh.
  g.DeleteFile(g.ssst);
  showLoadError(kLoadErrorText, &LevelRoadPart::refFun);
}

void LevelRoadPart::jusDisplayloadComple(rt::MovieLoader& loaded) {
  GameShell& g = shell();
  clearDrive();
  MainRefMc = loaded.content();
  loaded.removeCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::jusDisplayloadComple));
  AD = loaded.domain();
  CheckNextlevelValidate();
  if (g.currentLabel() != kGamePage) return;
  rt::log::debug("level " + std::to_string(g.ssst) + " loaded from storage: handed over");
  if (!FileAfterloaded()) {
    // Stored content its container cannot take would fail again: the retry
    // downloads it afresh.
    dropRefusedMovie();
    g.DeleteFile(g.ssst);
    showLoadError(kLoadErrorText, &LevelRoadPart::refFun);
  }
}

// ---- errors and retries ----

void LevelRoadPart::showLoadError(const char* text, void (LevelRoadPart::*retry)(rt::Event&)) {
  GameShell& g = shell();
  const ObjectPtr info = part(g, "txtInfo1");
  showText(info, text);
  show(info, true);
  const ObjectPtr button = part(g, "refresBtn");
  show(button, true);
  show(part(g, "LHomebtn"), true);
  show(part(g, "loadTxt"), false);
  if (button) {
    for (auto op : {&LevelRoadPart::refDownloadFun, &LevelRoadPart::refFun, &LevelRoadPart::refFun1})
      button->removeEventListener(rt::events::press, g.handler(op));
    button->addEventListener(rt::events::press, g.handler(retry));
  }
}

void LevelRoadPart::startRetry() {
  GameShell& g = shell();
  g.ClickSound();
  g.languagesheetlevelno = g.ssst;
  g.loadCSV(g.ssst);
  show(part(g, "txtInfo1"), false);
  const ObjectPtr button = part(g, "refresBtn");
  show(button, false);
  show(part(g, "LHomebtn"), false);
  show(part(g, "loadTxt"), true);
  if (button) {
    for (auto op : {&LevelRoadPart::refDownloadFun, &LevelRoadPart::refFun, &LevelRoadPart::refFun1})
      button->removeEventListener(rt::events::press, g.handler(op));
  }
}

void LevelRoadPart::refDownloadFun(rt::Event&) {
  startRetry();
  load_error = false;
  DownloadFile();
}

void LevelRoadPart::refFun(rt::Event&) {
  GameShell& g = shell();
  startRetry();
  // The failed movie was deleted: it is downloaded again, unless it has
  // been stored since (a background download).
  const std::string name = levelMovieName(g.ssst);
  if (Environment::current().storage->exists(name)) {
    strUrl = Environment::current().storage->pathOf(name).value_or(name);
    jusDisplay();
    return;
  }
  load_error = false;
  DownloadFile();
}

void LevelRoadPart::refFun1(rt::Event&) {
  startRetry();
  Llod();
}

// ---- the home button ----

void LevelRoadPart::LHomebtn_fun(rt::Event&) {
  GameShell& g = shell();
  Environment& env = Environment::current();
  g.soundOff();
  g.gamesound1();
  g.ClickSound();
  removeLevelLoaderListeners();
  if (loader) {
    loader->unload();
    loader->stop();
  }
  clearDrive();
  // The running download stops; what is stored stays (a stored movie only
  // ever holds a whole, checked package).
  if (downloadLoader != 0) {
    env.loader->cancel(downloadLoader);
    downloadLoader = 0;
  }
  load_error = false;
  rt::stopAt(part(g, "LoaderBar3"), 1);
  rt::stopAt(part(g, "board"), 1);
  loader = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  if (const ObjectPtr button = part(g, "refresBtn")) {
    for (auto op : {&LevelRoadPart::refDownloadFun, &LevelRoadPart::refFun, &LevelRoadPart::refFun1})
      button->removeEventListener(rt::events::press, g.handler(op));
  }
  if (const ObjectPtr home = part(g, "LHomebtn"))
    home->removeEventListener(rt::events::click, g.handler(&LevelRoadPart::LHomebtn_fun));
  env.loop->setTimeout(g.owner(*env.loop), kHomeDelayMs, [&g] { g.gotoAndStop(std::string(kSelection)); });
}

void LevelRoadPart::removeLevelLoaderListeners() {
  if (!loader) return;
  loader->removeUnloadListener(rt::MovieLoader::UnloadListener::method(this, &LevelRoadPart::unLoadHandler));
  loader->removeErrorListener(rt::MovieLoader::ErrorListener::method(this, &LevelRoadPart::ErrorOnLoading1));
  loader->removeCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::loadComple));
  loader->removeProgressListener(rt::MovieLoader::ProgressListener::method(this, &LevelRoadPart::jusDisplayprogress));
  loader->removeErrorListener(rt::MovieLoader::ErrorListener::method(this, &LevelRoadPart::jusDisplayError));
  loader->removeCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::jusDisplayloadComple));
}

void LevelRoadPart::dropRefusedMovie() {
  MainRefMc = nullptr;
  AD = Environment::current().shellDomain;
  if (loader) loader->unload();
}

void LevelRoadPart::clearDrive() {
  if (drive != 0) Environment::current().loop->clearTimeout(drive);
  drive = 0;
}

// ---- progress ----

bool LevelRoadPart::showProgress(std::uint64_t loaded, std::uint64_t total) {
  GameShell& g = shell();
  const double whole = total == 0 ? 1.0 : static_cast<double>(total);
  const double percent = std::floor(static_cast<double>(loaded) / whole * 100);
  const int frame = percent < 1 ? 1 : percent > kProgressFrames ? kProgressFrames : static_cast<int>(percent);
  const ObjectPtr bar = part(g, "LoaderBar3");
  rt::stopAt(bar, frame);
  rt::stopAt(part(g, "board"), frame);
  showText(part(g, "loadTxt"), std::to_string(frame) + "%");
  return frameOf(bar) >= kProgressFrames || frame >= kProgressFrames;
}

// ---- the background fetch of the next level ----

void LevelRoadPart::CheckNextlevelValidate() {
  GameShell& g = shell();
  const std::int32_t m = g.ssst + 1;
  if (m <= g.offcount || m > kLastLevel) return;
  if (Environment::current().storage->exists(levelMovieName(m))) return;
  // Already on its way (or the foreground is fetching it).
  if (nextlevelDownloadLoader != 0 && nssst == m) return;
  if (downloadLoader != 0 && downloadLevel == m) return;
  nssst = m;
  nextload_error = false;
  DownloadnextlevelFile();
}

void LevelRoadPart::DownloadnextlevelFile() {
  Environment& env = Environment::current();
  if (nextlevelDownloadLoader != 0) env.loader->cancel(nextlevelDownloadLoader);
  nextlevelDownloadLoader = startDownload(nssst, nextload_error, /*background=*/true);
}

void LevelRoadPart::onHTTPStatus1(std::uint64_t request, int status) {
  if (request != nextlevelDownloadLoader) return;
  if (status == 404 && !nextload_error) {
    nextload_error = true;
    DownloadnextlevelFile();
  }
}

void LevelRoadPart::nextleveldisplayDownloadprogress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total) {
  if (request != nextlevelDownloadLoader) return;
  showProgress(loaded, total);
}

void LevelRoadPart::nextlevelDownloadComplete_handler(std::uint64_t request, const plat::LoadedData& data) {
  if (request != nextlevelDownloadLoader) return;
  nextlevelDownloadLoader = 0;
  nextload_error = false;
  // Silent either way: the level is downloaded in the foreground when the
  // player enters it and it is not stored.
  storeLevelMovie(nssst, data);
}

void LevelRoadPart::nextleveljusDownloadDisplayError(std::uint64_t request, const std::string& message) {
  if (request != nextlevelDownloadLoader) return;
  nextlevelDownloadLoader = 0;
  nextload_error = false;
  rt::log::debug("the background download of level " + std::to_string(nssst) + " failed: " + message);
}

// ---- services to the level container ----

bool LevelRoadPart::isChanged(bool hard, bool medium) const {
  const GameShell& g = shell();
  return (g.Hardmode && !hard) || (g.Mediummode && !medium);
}

void LevelRoadPart::sizeinc() {
  if (shell().mcEarnCoins) shell().mcEarnCoins->setY(0);
}

void LevelRoadPart::unLoadHandler(rt::MovieLoader&) {}
void LevelRoadPart::responseFun() {}

// ---- the developer steppers ----

namespace {

rt::MovieClip* steppedTimeline(GameShell& g) {
  if (!Environment::current().debug) return nullptr;
  level::LevelContainer* running = level::runningLevel(g);
  if (!running || !running->gameMc) {
    rt::log::debug("the scene steppers have no running level");
    return nullptr;
  }
  return running->gameMc.get();
}

}  // namespace

void LevelRoadPart::gamenext(rt::Event&) {
  if (rt::MovieClip* timeline = steppedTimeline(shell())) timeline->nextFrame();
}

void LevelRoadPart::gameprev(rt::Event&) {
  if (rt::MovieClip* timeline = steppedTimeline(shell())) timeline->prevFrame();
}

void LevelRoadPart::gameprev1(rt::Event&) {
  if (rt::MovieClip* timeline = steppedTimeline(shell())) timeline->gotoAndStop(std::string(kStepperScene));
}

}  // namespace level_road
