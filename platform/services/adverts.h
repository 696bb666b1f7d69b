// Adverts with mediation and the user-consent form.
//
// The advertising service makes advert objects of three kinds (interstitial,
// rewarded video, rewarded interstitial), each bound to one unit id. An advert
// object loads one advert at a time; once loaded it can be shown once, after
// which it must be loaded again. Every outcome arrives later on the event
// loop through the object's signals:
//
//   load()  -> onLoaded | onLoadError(reason)
//   show()  -> onShown, then (rewarded kinds, when the player watched long
//              enough) onReward, then onDismissed
//           | onShowFailed(reason)       (nothing loaded, no presenter, ...)
//
// The consent service holds the consent information of the advertising
// network and its consent form:
//
//   requestInfoUpdate() -> onInfoUpdateSuccess | onInfoUpdateFailure(reason)
//   loadForm()          -> onFormLoaded | onFormLoadFailure(reason)
//   showForm()          -> onFormDismissed(error text, empty when shown fine)
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/signal.h"

namespace plat {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial };

// "interstitial", "rewarded", "rewardedinterstitial".
const char* adKindName(AdKind kind);

struct AdReward {
  std::string type = "reward";
  int amount = 1;
};

class Advert {
 public:
  virtual ~Advert() = default;

  virtual AdKind kind() const = 0;
  virtual const std::string& unitId() const = 0;
  // Requests an advert. A request while one is loading or loaded does nothing
  // more than the first (its outcome is still reported once).
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded advert; without one, onShowFailed follows.
  virtual void show() = 0;

  Signal<> onLoaded;
  Signal<const std::string&> onLoadError;
  Signal<> onShown;
  Signal<const std::string&> onShowFailed;
  Signal<> onDismissed;
  Signal<const AdReward&> onReward;
};
using AdvertRef = std::shared_ptr<Advert>;

class AdService {
 public:
  virtual ~AdService() = default;

  // The advertising service exists on this platform.
  virtual bool isSupported() const = 0;
  // The mediation adapter exists; initialiseMediation sets it up and checks
  // its integration.
  virtual bool isMediationSupported() const = 0;
  virtual void initialiseMediation() = 0;
  // Sets the service up and starts it; onInitialised follows.
  virtual void initialise() = 0;
  virtual bool supports(AdKind kind) const = 0;
  // A new advert object; null when the kind is not supported.
  virtual AdvertRef createAdvert(AdKind kind, const std::string& unitId) = 0;

  Signal<> onInitialised;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// "unknown", "notrequired", "required", "obtained".
const char* consentStatusName(ConsentStatus status);

class ConsentService {
 public:
  virtual ~ConsentService() = default;

  virtual void requestInfoUpdate() = 0;
  // Unknown until an update has succeeded.
  virtual ConsentStatus status() const = 0;
  // Whether a consent form can be loaded (known after an update).
  virtual bool isFormAvailable() const = 0;
  virtual void loadForm() = 0;
  // Shows the loaded form; dismissal reports an empty error text, a form that
  // was not loaded reports the reason.
  virtual void showForm() = 0;

  Signal<> onInfoUpdateSuccess;
  Signal<const std::string&> onInfoUpdateFailure;
  Signal<> onFormLoaded;
  Signal<const std::string&> onFormLoadFailure;
  Signal<const std::string&> onFormDismissed;
};

// What the desktop advert service asks its presenter to put on screen.
struct AdPresentation {
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  // For the rewarded kinds: how long the player must watch before the reward
  // is earned (the clip counts it down). 0 for interstitials.
  double rewardAfterMs = 0;
};

// Puts a full-screen placeholder advert on the display and takes it off. The
// desktop advert service decides about the reward and the events; the
// presenter only shows the clip and reports the player's close press.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows the clip; returns false when it cannot. closePressed is to be called
  // (from an input dispatch) when the player presses the close button.
  virtual bool present(const AdPresentation& presentation, std::function<void()> closePressed) = 0;
  // Tells the clip that the reward has been earned (the countdown is over).
  virtual void rewardEarned() = 0;
  // Takes the clip off the display.
  virtual void dismiss() = 0;
};

}  // namespace plat
