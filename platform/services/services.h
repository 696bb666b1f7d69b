// The platform services the game uses, as one bundle holding one of each.
// Game code reaches every service through this bundle and never knows which
// implementation it holds:
//
//   createDesktop: the services that work on this machine (placeholder adverts
//     through a presenter, a local folder as the game-services account,
//     analytics as JSON lines, links and mail through xdg-open, ...);
//   createDoubles: the test doubles, whose outcomes tests and the headless
//     driver choose with stub(SERVICE, EVENT, OUTCOME) and which record every
//     call (service_doubles.h). Headless runs always use them; they never
//     touch the network.
//
// Every outcome is delivered on the event loop, on a later turn than the call
// that asked for it. The loop must outlive the bundle.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/call_log.h"
#include "platform/services/game_services.h"
#include "platform/services/links.h"
#include "platform/services/push.h"
#include "platform/services/reachability.h"
#include "platform/services/server_time.h"
#include "platform/services/settings.h"
#include "platform/services/share.h"
#include "platform/services/store.h"

namespace plat {

class ServiceDoubles;
class LocalAdService;

// What the desktop services get from the rest of the program.
struct DesktopServiceOptions {
  // The HTTP client's GET (server time and reachability probes). Without it
  // the server time fails and reachability looks at the network interfaces.
  FetchFunction fetch;
  // Shows the placeholder adverts; may be set later with setAdPresenter.
  AdPresenter* adPresenter = nullptr;
  // Starts xdg-open; empty: processLauncher().
  Launcher launcher;
  // The local player's name; empty: $USER, else "Player".
  std::string playerName;
};

class Services {
 public:
  virtual ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // storageDir: the application-storage folder (analytics log, the cloud
  // account folder when the settings give a relative one).
  static std::unique_ptr<Services> createDesktop(rt::EventLoop& loop, const Settings& settings,
                                                 const std::filesystem::path& storageDir,
                                                 DesktopServiceOptions options = {});
  static std::unique_ptr<ServiceDoubles> createDoubles(rt::EventLoop& loop);

  AdService& ads() { return *ads_; }
  ConsentService& consent() { return *consent_; }
  GameServices& games() { return *games_; }
  Analytics& analytics() { return *analytics_; }
  PushNotifications& push() { return *push_; }
  StoreService& store() { return *store_; }
  ShareSheet& share() { return *share_; }
  LinkOpener& links() { return *links_; }
  MailComposer& mail() { return *mail_; }
  ServerTime& serverTime() { return *serverTime_; }
  Reachability& reachability() { return *reachability_; }

  // The doubles behind this bundle, or null for the desktop services.
  virtual ServiceDoubles* doubles() { return nullptr; }
  // Replaces the presenter of the placeholder adverts (desktop; the doubles
  // keep their own). A presenter must stay alive while it is set: set null
  // before destroying it.
  virtual void setAdPresenter(AdPresenter* presenter);

 protected:
  Services() = default;

  // Declared first, destroyed last: the services below may refer to these.
  std::unique_ptr<CallLog> log_;
  std::unique_ptr<AdPresenter> ownedPresenter_;

  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<ConsentService> consent_;
  std::unique_ptr<GameServices> games_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<PushNotifications> push_;
  std::unique_ptr<StoreService> store_;
  std::unique_ptr<ShareSheet> share_;
  std::unique_ptr<MailComposer> mail_;
  std::unique_ptr<ServerTime> serverTime_;
  std::unique_ptr<Reachability> reachability_;
  LocalAdService* localAds_ = nullptr;
};

// How long the desktop placeholder advert must be watched for its reward.
inline constexpr double kDesktopRewardAfterMs = 5000;
// How often the desktop reachability monitors probe while running.
inline constexpr double kDesktopReachabilityPollMs = 10000;

}  // namespace plat
