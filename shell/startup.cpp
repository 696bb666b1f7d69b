#include "shell/startup.h"

#include <exception>

#include "platform/lifecycle/lifecycle.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/event.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "menus/promotions.h"
#include "shell/environment.h"
#include "shell/error_screen.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

// Where the exit-promotion movie is looked for, below each promotion server.
constexpr const char* kExitPromotionMovie = "Exitpromotion.movie";

}  // namespace

#define DH_PART_CLASS StartupPart
#define DH_PART_TABLE "shell/startup_fields.def"
#include "shell/part_fields.inc"

StartupPart::StartupPart() = default;
StartupPart::~StartupPart() {
  for (auto it = detachers_.rbegin(); it != detachers_.rend(); ++it) (*it)();
}

// ---- helpers ----

void StartupPart::moveOnAfter(double delayMs, const std::string& label) {
  GameShell& g = shell();
  rt::EventLoop& loop = *Environment::current().loop;
  // The steps' timeouts are never cancelled; they end with the shell.
  loop.setTimeout(g.owner(loop), delayMs, [this, label] { shell().gotoAndStop(label); });
}

void StartupPart::wireDebugControls() {
  GameShell& g = shell();
  const bool debug = Environment::current().debug;
  const auto fffListener = rt::DisplayObject::Listener::method(this, &StartupPart::fff);
  const auto rstListener = rt::DisplayObject::Listener::method(this, &StartupPart::rst1);
  if (auto btn = g.getChildByName("btn")) {
    btn->setVisible(debug);
    btn->setMouseEnabled(debug);
    if (debug)
      btn->addEventListener(rt::events::press, fffListener);
    else
      btn->removeEventListener(rt::events::press, fffListener);
  }
  if (auto rst = g.getChildByName("rst")) {
    rst->setVisible(debug);
    rst->setMouseEnabled(debug);
    if (debug)
      rst->addEventListener(rt::events::press, rstListener);
    else
      rst->removeEventListener(rt::events::press, rstListener);
  }
  // The log keeps its lines in every run; only a debug run shows it.
  rt::show(g.getChildByName("alertmsg"), debug);
}

void StartupPart::putAtRest(const std::string& name, bool toFrame1) {
  auto object = shell().getChildByName(name);
  rt::hide(object);
  if (toFrame1) rt::stopAt(object, 1);
}

// ---- frame 1 ----

void StartupPart::startupFrame1() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1. The debug controls (a debug run only).
  wireDebugControls();
  // 2. The stage fills the window exactly, its aspect not kept.
  env.lifecycle->setScaleMode(plat::ScaleMode::ExactFit);
  // 3. The packaged levels and the asset bases (and 7., the save record's
  // file, with them).
  g.frame1Values();
  // 4. Application deactivate and activate.
  g.addEventListener(rt::events::deactivate, g.handler(&PauseResumePart::deActivate));
  g.addEventListener(rt::events::activate, g.handler(&PauseResumePart::Activate));
  // 5. The pause overlays.
  const auto resume = g.handler(&PauseResumePart::continueFun);
  if (auto popup = g.getChildByName("popupMc")) {
    popup->setVisible(false);
    popup->addEventListener(rt::events::press, resume);
  }
  if (auto popup1 = g.getChildByName("popupMc1")) {
    popup1->setVisible(false);
    if (auto button = rt::partOf(popup1.get(), "continu"))
      button->addEventListener(rt::events::press, resume);
  }
  // 6. The timeline waits for the logo.
  g.stop();
  // 8. The logo; its frame 100 moves the timeline to "declaration".
  if (auto logo = g.child<rt::MovieClip>("QMB")) {
    logo->gotoAndPlay(2);
  } else {
    rt::log::warn("the main movie has no logo clip QMB; the start-up goes on without it");
    env.loop->setTimeout(g.owner(*env.loop), 0, [this] { shell().gotoAndStop(std::string("declaration")); });
  }
  // 9. Immersive full screen, the layout reaching into display cut-outs.
  env.lifecycle->setImmersiveFullScreen(true);
  env.lifecycle->setUseDisplayCutouts(true);
  // 10. The effects channel, idle.
  g.mySoundChanel1.reset();
  g.mySoundTransform1 = SoundTransform{};
}

// ---- frame 3: the UI library ----

void StartupPart::uiLibraryFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1. CL_UI into the shell's own class domain; nothing waits for it here.
  g.sndAD = env.shellDomain;
  sndlc = rt::LoadContext{g.sndAD, false};
  uiLibraryLoader_ = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  sndloader = uiLibraryLoader_;
  // sndgraphicsLoaded reads the completed load's own domain and root.
  uiLibraryLoader_->addCompleteListener(g.sndgraphicsListener());
  uiLibraryLoader_->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &StartupPart::uiLibraryLoaded));
  uiLibraryLoader_->addErrorListener(rt::MovieLoader::ErrorListener::method(this, &StartupPart::uiLibraryLoadFailed));
  uiLibraryLoader_->loadPackaged(kUiLibraryMovie, sndlc.applicationDomain);
  // 2. The language-sheet state and the local store "gameData".
  g.resetLanguageSheetState();
  // 3. The design movies of "preloader".
  arrSwfUrl = rt::makeList({rt::Value(kDesignPanelMovie)});
  // 4.
  g.stop();
  // 5. The store id and the game's own store page.
  g._appId = env.settings->storeAppId();
  g._urlStr = env.settings->storePage();
  // 6. The store's in-app update check.
  if (env.services->store().isUpdateServiceSupported()) {
    plat::StoreService& store = env.services->store();
    const auto success =
        rt::Callback<const plat::UpdateCheckResult&>::method(this, &StartupPart::inAppUpdates_successHandler);
    const auto failed = rt::Callback<const std::string&>::method(this, &StartupPart::inAppUpdates_failedHandler);
    store.onUpdateCheckSuccess.add(success);
    store.onUpdateCheckFailed.add(failed);
    detachers_.push_back([&store, success, failed] {
      store.onUpdateCheckSuccess.remove(success);
      store.onUpdateCheckFailed.remove(failed);
    });
    store.checkForUpdate();
  }
  // 7. The game-services loading animation and the settings panel.
  rt::hide(g.getChildByName("LoaderAnim"));
  rt::hide(g.getChildByName("settingPanels"));
  // 8.
  g.notifycD("ganalytics");
  moveOnAfter(kStepDelayMs, "ganalytics");
}

void StartupPart::inAppUpdates_successHandler(const plat::UpdateCheckResult& result) {
  const Environment& env = Environment::current();
  if (result.updateAvailable) env.services->store().startUpdateFlow();
}

void StartupPart::inAppUpdates_failedHandler(const std::string&) {}

void StartupPart::uiLibraryLoaded(rt::MovieLoader&) {
  uiLibraryReady_ = true;
  maybeLeavePreloader();
}

void StartupPart::uiLibraryLoadFailed(rt::MovieLoader&, const rt::MovieLoadError& error) {
  startupMovieFailed("CL_UI", error.text());
}

// ---- frame 4: "ganalytics" ----

void StartupPart::ganalyticsFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1. A running booster's tick comes back half a second later, and so does
  // the tick of a grant that the last run ended before taking.
  if (g.onehrpurchase || g.twohrpurchase || g.halfhrpurchase || g.dailyGrantPending())
    env.loop->setTimeout(g.owner(*env.loop), 500, [this] { shell().dailyofferinitTime(); });
  if (g.wonehrpurchase || g.wtwohrpurchase || g.weeklyGrantPending())
    env.loop->setTimeout(g.owner(*env.loop), 500, [this] { shell().weeklyofferinitTime(); });
  // 2. Game services.
  g.stop();
  isSignInFailed = true;
  isConnectedToGames = false;
  isAutoCheck = false;
  LoadAndSave = false;
  g.CheckPlayGamesServices();
  // 3. The cloud copy's state.
  isSaving = false;
  isLoading = false;
  CloudCoinCount = CloudGemCount = CloudLevelCount = CloudSkipCount = CloudHintCount = CloudKeyCount = 0;
  // 4. The connectivity monitors.
  {
    const std::string& address = env.settings->reachabilityUrl();
    plat::Reachability& reachability = env.services->reachability();
    monitor = reachability.createMonitor(address);
    monitor->onStatus.add(g.handler(&PauseResumePart::onConnection));
    monitor->start();
    g.saveProbe.setMonitor(reachability.createMonitor(address));
    g.firstCheckProbe.setMonitor(reachability.createMonitor(address));
  }
  g.IWantToSeeVideoNow = false;
  isNetworkFailed = false;
  // 5. Analytics.
  if (env.services->analytics().isSupported()) env.services->analytics().initialise();
  // 6. The exit promotion.
  g.exitPromoPath = env.settings->exitPromotionServer() + kExitPromotionMovie;
  g.exitPromoPath1 = env.settings->exitPromotionFallback() + kExitPromotionMovie;
  g.ExitpromotionHandler();
  g.Exitpromo_load_error = false;
  // 7. The cloud choice and the saving toast.
  g.CloudOrLocal = 0;
  rt::stopAt(rt::pathOf(&g, "saveMc.mc"), 1);
  // 8.
  g.notifycD("admob");
  moveOnAfter(kStepDelayMs, "admob");
}

// ---- frame 5: "admob" ----

void StartupPart::admobFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1. The gold coins' copy; its key is written with the next save.
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<saved::Key::TotalHintCount>();
  // 2.
  g.isMiniGameSelect = false;
  // 3. The daily reward's first day.
  g.DailyRewardCheck();
  // 4. Advert mediation, the unit identifiers and the advert service.
  g.stop();
  g.InitAdIronSource();
  g.videoads = env.settings->interstitialUnit();
  g.Rewaredvideoads = env.settings->rewardedUnit();
  g.Rewaredvideoads1 = env.settings->rewardedUnit2();
  g.RewaredInterstitialAd1 = env.settings->rewardedInterstitialUnit();
  g.InitAdverts();
  g.rewardbtnclk = false;
  // 5. The rating prompt.
  g.Application_Rater_init();
  // 6.
  g.notifycD("promote");
  moveOnAfter(kStepDelayMs, "promote");
}

// ---- frame 6: "promote" ----

void StartupPart::setUpPushNotifications() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  if (!env.services->push().isSupported()) return;
  plat::PushNotifications& push = env.services->push();
  plat::PushSetup setup;
  setup.sandbox = false;
  setup.showWhileActive = true;
  setup.categories.push_back(plat::PushCategory{
      "INVITE_CATEGORY", {{"ACCEPT_IDENTIFIER", "Accept", false}, {"DELETE_IDENTIFIER", "Delete", true}}});
  setup.channels.push_back(plat::PushChannel{"test_channel", "Test Channel"});
  push.setup(setup);
  // Permission changes, registrations and notifications change no game state.
  const auto permissionChanged =
      rt::Callback<plat::PushPermission>::keyed(this, "pushPermission", [](plat::PushPermission) {});
  push.onAuthorisationChanged.add(permissionChanged);
  detachers_.push_back([&push, permissionChanged] { push.onAuthorisationChanged.remove(permissionChanged); });
  switch (push.permission()) {
    case plat::PushPermission::Granted: {
      const auto registering = rt::Callback<>::keyed(this, "pushRegistering", [] {});
      const auto registered =
          rt::Callback<const std::string&>::keyed(this, "pushRegistered", [](const std::string&) {});
      const auto failed =
          rt::Callback<const std::string&>::keyed(this, "pushRegisterFailed", [](const std::string&) {});
      const auto arrived = rt::Callback<const plat::PushNotification&>::keyed(this, "pushNotification",
                                                                              [](const plat::PushNotification&) {});
      const auto selected = rt::Callback<const plat::PushNotification&>::keyed(this, "pushSelected",
                                                                               [](const plat::PushNotification&) {});
      const auto action = rt::Callback<const std::string&, const plat::PushNotification&>::keyed(
          this, "pushAction", [](const std::string&, const plat::PushNotification&) {});
      const auto group = rt::Callback<const std::vector<plat::PushNotification>&>::keyed(
          this, "pushGroup", [](const std::vector<plat::PushNotification>&) {});
      push.onRegistering.add(registering);
      push.onRegisterSuccess.add(registered);
      push.onRegisterFailed.add(failed);
      push.onNotification.add(arrived);
      push.onNotificationSelected.add(selected);
      push.onAction.add(action);
      push.onGroupSelected.add(group);
      detachers_.push_back([&push, registering, registered, failed, arrived, selected, action, group] {
        push.onRegistering.remove(registering);
        push.onRegisterSuccess.remove(registered);
        push.onRegisterFailed.remove(failed);
        push.onNotification.remove(arrived);
        push.onNotificationSelected.remove(selected);
        push.onAction.remove(action);
        push.onGroupSelected.remove(group);
      });
      push.registerDevice();
      break;
    }
    case plat::PushPermission::NotDetermined:
      if (!g.isNotificationDenied) push.requestAuthorisation();
      break;
    case plat::PushPermission::Denied:
      // Remembered, so that later launches never ask again.
      g.isNotificationDenied = true;
      g.keep<saved::Key::isNotificationDenied>();
      g.MainStorage();
      break;
  }
}

void StartupPart::promoteFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  g.stop();
  setUpPushNotifications();
  // The consent request; its answer decides when the adverts start.
  g.consentInformation = &env.services->consent();
  g.consentInformation_checked();
  g.s = false;
  g.notifycD("coremob");
  moveOnAfter(kStepDelayMs, "coremob");
}

// ---- frame 7: "coremob" ----

void StartupPart::coremobFrame() {
  GameShell& g = shell();
  g.stop();
  g.version = g.CurrentVer;
  g.MyOS.clear();
  g.MyManufacturer.clear();
  g.MyModel.clear();
  g.MyMess.clear();
  g.GameName.clear();
  g.subj.clear();
  g.MySpecs.clear();
  g.ContactDetails();
  g.ContactDetails();
  g.notifycD("preloader");
  moveOnAfter(kStepDelayMs, "preloader");
}

// ---- frame 8: "preloader" ----

void StartupPart::preloaderFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1. The back key.
  {
    rt::Stage* stage = env.stage;
    const rt::DisplayObject::Listener back = g.handler(&menus::MenusPart::buttonPressed);
    stage->addEventListener(rt::events::keyDown, back);
    detachers_.push_back([stage, back] { stage->removeEventListener(rt::events::keyDown, back); });
  }
  // 2. The exit panel at rest.
  if (auto exitPanel = g.getChildByName("exit_panel")) {
    exitPanel->setVisible(false);
    rt::stopAt(rt::pathOf(exitPanel, "mv2.mc"), 1);
  }
  // 3. The new-game promotion.
  g.FullPromotionVersion.clear();
  g.newGamePromotion1();
  idvalue = 0;
  g.promo_load_error = false;
  // 4. The design movies, into the shell's own class domain.
  g.EFFNO = -1;
  g.loadSwf();
  // 5. The promotion icon's loader, into a domain of its own.
  g.sndAD1 = menus::promo::newPromotionDomain("promotionIcon");
  g.sndlc1 = rt::LoadContext{g.sndAD1, false};
  g.sndloader1 = menus::promo::newPromotionLoader();
  // 6. The locked-level panel.
  if (auto locked = g.getChildByName("cantUse_Panel")) {
    if (auto close = rt::partOf(locked.get(), "closeBtn"))
      close->addEventListener(rt::events::press, g.handler(&economy::EconomyPart::closepanel));
    locked->setVisible(false);
  }
  // 7. This frame moves on when the movies have loaded.
  g.notifycD("preloader");
  // A failure reported before this frame stays in front.
  if (errorScreen_) g.addChild(errorScreen_);
}

void StartupPart::designMoviesLoaded() {
  designMoviesReady_ = true;
  maybeLeavePreloader();
}

void StartupPart::maybeLeavePreloader() {
  if (!designMoviesReady_ || !uiLibraryReady_ || leavingPreloader_ || errorScreen_) return;
  GameShell& g = shell();
  rt::EventLoop& loop = *Environment::current().loop;
  leavingPreloader_ = true;
  loop.setTimeout(g.owner(loop), kMoviesReadyDelayMs, [this] {
    GameShell& shellRef = shell();
    shellRef.gamesound1();
    shellRef.gotoAndStop(std::string("Maintitle"));
  });
}

void StartupPart::startupMovieFailed(const std::string& movie, const std::string& reason) {
  rt::log::warn("the start-up stops: the packaged movie " + movie + " did not load: " + reason);
  startupFailed(movie, reason);
}

void StartupPart::startupFailed(const std::string& what, const std::string& reason) {
  GameShell& g = shell();
  if (errorScreen_) {
    // One screen; a second failure adds its line.
    addStartupErrorLine(*errorScreen_, what, reason);
    return;
  }
  errorScreen_ = makeStartupErrorScreen(what, reason);
  g.addChild(errorScreen_);
}

// ---- operations of the shell's later parts that the walk calls ----

void StartupPart::CheckPlayGamesServices() { shell().initialiseClient(); }

void StartupPart::login(rt::Event&) { shell().signIn(); }

void StartupPart::CheckNetBeforeSave() {
  GameShell& g = shell();
  rt::EventLoop& loop = *Environment::current().loop;
  // A save point during a running probe joins it.
  if (isConnectedToGames) g.saveProbe.start(loop, g.owner(loop), g.handler(&CloudSavePart::onConnectionSuccess));
}

// ---- debug buttons ----

void StartupPart::fff(rt::Event&) {
  GameShell& g = shell();
  g.startupLog.clear();
  if (auto log = g.child<rt::TextField>("alertmsg")) log->setText("");
}

void StartupPart::rst1(rt::Event&) {
  GameShell& g = shell();
  g.NewTotalKeyCount = 0;
  g.NewTotalHintCount = 0;
  g.updateCoins();
}

}  // namespace shell
