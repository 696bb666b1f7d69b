/*
 * Fills the desktop bundle of services and makes both kinds of bundle. The desktop constructor
 * does all the wiring: it builds each service from the loop, the settings, the caller's options
 * and, for some, a behaviour object set up just before. Callers then reach the services through
 * the base class accessors. Order matters where one service is handed another, as the store is
 * handed the link opener.
 */
#include "platform/services/services.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/services/local_adverts.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_services.h"
#include "platform/services/service_doubles.h"

namespace plat {
namespace fs = std::filesystem;

Services::~Services() = default;

void Services::setAdPresenter(AdPresenter* presenter) {
  if (localAds_) localAds_->setPresenter(presenter);
}

namespace {

// Whether a program is on PATH as an executable file.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::istringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty entry, as in "/usr/bin::/bin", is skipped here, although a shell takes it for the
    // current directory.
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The accessors of Services dereference their pointers without a test, so the constructor has to
// fill each of them.
class DesktopServices : public Services {
 public:
  DesktopServices(rt::EventLoop& loop, const Settings& settings, const fs::path& storageDir,
                  DesktopServiceOptions options) {
    const Launcher launcher = options.launcher ? options.launcher : processLauncher();
    links_ = std::make_unique<LauncherLinkOpener>(loop, launcher, nullptr);

    auto adBehaviour = std::make_shared<AdBehaviour>();
    auto ads = std::make_unique<LocalAdService>(loop, adBehaviour, options.adPresenter, kDesktopRewardAfterMs, nullptr);
    // Taken before the move, which leaves ads empty. ads_ knows the object only as an AdService,
    // while setAdPresenter needs the LocalAdService.
    localAds_ = ads.get();
    ads_ = std::move(ads);

    // No consent regulation applies to the desktop build: no form to show.
    auto consent = std::make_shared<ConsentBehaviour>();
    consent->status = ConsentStatus::NotRequired;
    consent->form = ConsentFormMode::Unavailable;
    consent_ = std::make_unique<LocalConsent>(loop, consent, nullptr);

    std::string name = options.playerName;
    if (name.empty()) {
      const char* user = std::getenv("USER");
      name = user && *user ? user : "Player";
    }
    const GamesPlayer player{"local-player", name};
    fs::path cloud = settings.cloudFolder();
    // A relative folder such as "cloud-account" becomes storageDir/cloud-account; an absolute one
    // is used as it stands.
    if (cloud.is_relative()) cloud = storageDir / cloud;
    auto games = std::make_shared<GamesBehaviour>();
    std::error_code ec;
    // With the error code a failure does not throw, and a folder that already exists is no error.
    // The games service is made either way.
    fs::create_directories(cloud, ec);
    if (ec) games->availability = GamesAvailability::Unavailable;  // nowhere to keep the account
    games_ = std::make_unique<LocalGameServices>(loop, std::make_shared<FolderAccountStore>(cloud, player), games,
                                                 player, nullptr);

    analytics_ = std::make_unique<LocalAnalytics>(loop, std::make_shared<AnalyticsBehaviour>(),
                                                  storageDir / "analytics.jsonl", nullptr);

    // No push server reaches this machine: authorisation and registration
    // succeed locally and no notification ever arrives.
    auto push = std::make_shared<PushBehaviour>();
    push->token = "desktop-local";
    push_ = std::make_unique<LocalPush>(loop, push, nullptr);

    // links_ must be filled by now. The store gets a bare pointer to it, and links_ is declared
    // before store_, so it is destroyed after it.
    store_ = std::make_unique<LocalAppStore>(loop, std::make_shared<StoreBehaviour>(), links_.get(), settings.storePage(),
                                          nullptr);

    auto share = std::make_shared<ShareBehaviour>();
    share->available = false;  // no share sheet on this machine
    share_ = std::make_unique<LocalShare>(loop, share, nullptr);

    // PATH is searched whenever this check is called, not once here.
    mail_ = std::make_unique<LauncherMailComposer>(
        loop, launcher, [] { return onPath("xdg-open"); }, nullptr);

    serverTime_ = std::make_unique<FetchServerTime>(loop, settings.serverTimeUrl(), options.fetch, nullptr);
    reachability_ = std::make_unique<ProbeReachability>(
        loop, options.fetch ? fetchProbe(options.fetch) : interfaceProbe(), kDesktopReachabilityPollMs, nullptr);
  }
};

}  // namespace

std::unique_ptr<Services> Services::createDesktop(rt::EventLoop& loop, const Settings& settings,
                                                  const fs::path& storageDir, DesktopServiceOptions options) {
  return std::make_unique<DesktopServices>(loop, settings, storageDir, std::move(options));
}

std::unique_ptr<ServiceDoubles> Services::createDoubles(rt::EventLoop& loop) {
  return std::make_unique<ServiceDoubles>(loop);
}

}  // namespace plat
