// The advert and consent services that run on this machine: the desktop
// services (placeholder adverts through an AdPresenter, no consent needed)
// and the test doubles (adverts "play" for a fixed virtual time) are both made
// of these, differing only in their behaviour settings and presenter.
#pragma once

#include <memory>
#include <string>

#include "platform/services/adverts.h"
#include "platform/services/call_log.h"
#include "platform/services/loop_bound.h"

namespace plat {

// What the next load or show of an advert kind does.
enum class AdOutcome {
  Fill,         // loads, shows, earns the reward (rewarded kinds), is dismissed
  NoFill,       // the load reports an error ("no fill")
  ShowFail,     // loads, but the show reports a failure
  NoReward,     // loads and shows; the player closes it before the reward
  Unsupported,  // the kind is not supported: no advert object is made
};

struct AdBehaviour {
  bool supported = true;
  bool mediationSupported = true;
  AdOutcome interstitial = AdOutcome::Fill;
  AdOutcome rewarded = AdOutcome::Fill;
  AdOutcome rewardedInterstitial = AdOutcome::Fill;

  AdOutcome& outcome(AdKind kind);
  AdOutcome outcome(AdKind kind) const;
};

class LocalAdService : public AdService, private LoopBound {
 public:
  // presenter may be null: shows then fail. rewardAfterMs is the watching time
  // that earns the reward of the rewarded kinds. log may be null.
  LocalAdService(rt::EventLoop& loop, std::shared_ptr<AdBehaviour> behaviour, AdPresenter* presenter,
                 double rewardAfterMs, CallLog* log);
  ~LocalAdService() override;

  bool isSupported() const override;
  bool isMediationSupported() const override;
  void initialiseMediation() override;
  void initialise() override;
  bool supports(AdKind kind) const override;
  AdvertRef createAdvert(AdKind kind, const std::string& unitId) override;

  void setPresenter(AdPresenter* presenter);

  struct Shared;  // what the service's advert objects share with it

 private:
  std::shared_ptr<Shared> shared_;
};

// The presenter of the doubles: shows nothing and "closes" the advert after
// playMs of loop time.
class TimedAdPresenter : public AdPresenter, private LoopBound {
 public:
  TimedAdPresenter(rt::EventLoop& loop, double playMs);
  bool present(const AdPresentation& presentation, std::function<void()> closePressed) override;
  void rewardEarned() override {}
  void dismiss() override;
  bool showing() const { return timer_ != 0; }

 private:
  double playMs_;
  rt::TimerHandle timer_ = 0;
};

enum class ConsentFormMode { Available, Unavailable, LoadFails };

struct ConsentBehaviour {
  bool updateSucceeds = true;
  ConsentStatus status = ConsentStatus::NotRequired;
  ConsentFormMode form = ConsentFormMode::Available;
};

class LocalConsent : public ConsentService, private LoopBound {
 public:
  LocalConsent(rt::EventLoop& loop, std::shared_ptr<ConsentBehaviour> behaviour, CallLog* log);

  void requestInfoUpdate() override;
  ConsentStatus status() const override;
  bool isFormAvailable() const override;
  void loadForm() override;
  void showForm() override;

 private:
  std::shared_ptr<ConsentBehaviour> behaviour_;
  CallLog* log_;
  bool updated_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formLoaded_ = false;
};

}  // namespace plat
