/*
 * Simulates the advert and consent services, taking the outcome of each request from behaviour
 * objects held by shared pointer. An advert is loaded, shown once through a presenter and closed
 * by the presenter's callback, and its signals fire from event loop tasks or timers. Adverts share
 * one state block with their service, which lets them outlive it: once the service is gone they
 * stop acting. The loop is held by reference and must outlive the adverts too, because their
 * destructors still use it. Consent follows a similar pattern, with an update, then a form that is
 * loaded and shown once.
 */
#include "platform/services/local_adverts.h"

#include <utility>

namespace plat {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewardedinterstitial";
  }
  return "?";
}

const char* consentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "unknown";
    case ConsentStatus::NotRequired:
      return "notrequired";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::Obtained:
      return "obtained";
  }
  return "?";
}

// Returns a reference, so the caller can change the outcome in place. The const overload reuses
// this switch, only reads through it, and hands back a copy.
AdOutcome& AdBehaviour::outcome(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return rewarded;
    case AdKind::RewardedInterstitial:
      return rewardedInterstitial;
    case AdKind::Interstitial:
      break;
  }
  return interstitial;
}

AdOutcome AdBehaviour::outcome(AdKind kind) const { return const_cast<AdBehaviour*>(this)->outcome(kind); }

namespace {

// The kind as it appears in call names: "Interstitial", "Rewarded", "RewardedInterstitial".
const char* callName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Rewarded:
      return "Rewarded";
    case AdKind::RewardedInterstitial:
      return "RewardedInterstitial";
  }
  return "?";
}

bool isRewardedKind(AdKind kind) { return kind != AdKind::Interstitial; }

}  // namespace

// State common to the service and its adverts. The presenter is not owned and may be null.
struct LocalAdService::Shared {
  rt::EventLoop& loop;
  rt::OwnerId owner;
  std::shared_ptr<AdBehaviour> behaviour;
  AdPresenter* presenter;
  double rewardAfterMs;
  CallLog* log;
  // Cleared by the service's destructor; adverts check it before they act.
  bool alive = true;
};

namespace {

// One advert, which moves from loading_ to loaded_ to showing_. It must be held by a shared_ptr,
// since show() takes a weak reference to itself.
class LocalAdvert : public Advert, public std::enable_shared_from_this<LocalAdvert> {
 public:
  LocalAdvert(std::shared_ptr<LocalAdService::Shared> shared, AdKind kind, std::string unitId);
  ~LocalAdvert() override;

  AdKind kind() const override { return kind_; }
  const std::string& unitId() const override { return unitId_; }
  void load() override;
  bool isLoaded() const override { return loaded_; }
  void show() override;

 private:
  // The tasks capture a bare this, so they have to run under owner_, which the destructor
  // releases.
  void post(rt::EventLoop::Task task) { shared_->loop.post(owner_, std::move(task)); }
  void closePressed();

  std::shared_ptr<LocalAdService::Shared> shared_;
  AdKind kind_;
  std::string unitId_;
  rt::OwnerId owner_;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  // Set between a close press and the task that carries it out, so a second press in that gap is
  // ignored.
  bool closing_ = false;
  // 0 means no reward is pending.
  rt::TimerHandle rewardTimer_ = 0;
};

LocalAdvert::LocalAdvert(std::shared_ptr<LocalAdService::Shared> shared, AdKind kind, std::string unitId)
    : shared_(std::move(shared)), kind_(kind), unitId_(std::move(unitId)) {
  owner_ = shared_->loop.createOwner(shared_->owner);
}

LocalAdvert::~LocalAdvert() {
  if (showing_ && shared_->alive && shared_->presenter) shared_->presenter->dismiss();
  // The owner was created from the service's owner and may already be gone with it.
  if (shared_->loop.ownerAlive(owner_)) shared_->loop.releaseOwner(owner_);
}

void LocalAdvert::load() {
  if (!shared_->alive) return;
  record(shared_->log, std::string("ads.load") + callName(kind_));
  // A repeated load is recorded but brings no further signal.
  if (loading_ || loaded_) return;
  loading_ = true;
  // Read now rather than in the task, so a later change of behaviour affects the next load. show()
  // reads it afresh, and an advert that loaded well can still fail to show.
  const AdOutcome outcome = shared_->behaviour->outcome(kind_);
  post([this, outcome] {
    loading_ = false;
    if (outcome == AdOutcome::NoFill || outcome == AdOutcome::Unsupported) {
      onLoadError.emit(outcome == AdOutcome::NoFill ? "no fill" : "advert kind not supported");
      return;
    }
    // Set before the signal, so a handler may call show() straight away.
    loaded_ = true;
    onLoaded.emit();
  });
}

void LocalAdvert::show() {
  if (!shared_->alive) return;
  record(shared_->log, std::string("ads.show") + callName(kind_));
  // Tested before loaded_, which show() has cleared by now; otherwise a second show would report
  // that nothing is loaded. An advert loaded during the showing stays loaded.
  if (showing_) {
    post([this] { onShowFailed.emit("an advert is already showing"); });
    return;
  }
  if (!loaded_) {
    post([this] { onShowFailed.emit("no advert loaded"); });
    return;
  }
  loaded_ = false;  // a loaded advert is shown once
  // The loaded advert is used up already, so after any failure from here on it must be loaded
  // again.
  const AdOutcome outcome = shared_->behaviour->outcome(kind_);
  if (outcome == AdOutcome::ShowFail) {
    post([this] { onShowFailed.emit("the advert failed to show"); });
    return;
  }
  AdPresentation presentation;
  presentation.kind = kind_;
  presentation.unitId = unitId_;
  presentation.rewardAfterMs = isRewardedKind(kind_) ? shared_->rewardAfterMs : 0;
  // The presenter may keep the callback longer than the advert lives. The weak reference neither
  // prolongs that life nor lets a late press reach a destroyed advert.
  std::weak_ptr<LocalAdvert> weak = weak_from_this();
  const bool shown = shared_->presenter != nullptr && shared_->presenter->present(presentation, [weak] {
    if (auto self = weak.lock()) self->closePressed();
  });
  if (!shown) {
    post([this] { onShowFailed.emit("no advert presenter"); });
    return;
  }
  showing_ = true;
  closing_ = false;
  post([this] { onShown.emit(); });
  // With a reward due after 5000 ms, closing at 3000 clears the timer and onReward never fires;
  // closing at 6000 comes after the reward. NoReward plays the advert without starting the timer.
  if (isRewardedKind(kind_) && outcome != AdOutcome::NoReward) {
    rewardTimer_ = shared_->loop.setTimeout(owner_, presentation.rewardAfterMs, [this] {
      // Zeroed first, so a later close does not try to clear a timer that has already fired.
      rewardTimer_ = 0;
      if (shared_->presenter) shared_->presenter->rewardEarned();
      onReward.emit(AdReward{});
    });
  }
}

void LocalAdvert::closePressed() {
  if (!showing_ || closing_ || !shared_->alive) return;
  closing_ = true;
  // Done in a task, so the presenter is not dismissed from inside its own callback.
  post([this] {
    if (rewardTimer_ != 0) {
      shared_->loop.clearTimeout(rewardTimer_);  // closed before the reward was earned
      rewardTimer_ = 0;
    }
    if (shared_->presenter) shared_->presenter->dismiss();
    // The flags are reset before the signal, so a handler can load and show the next advert at
    // once.
    showing_ = false;
    closing_ = false;
    onDismissed.emit();
  });
}

}  // namespace

LocalAdService::LocalAdService(rt::EventLoop& loop, std::shared_ptr<AdBehaviour> behaviour, AdPresenter* presenter,
                               double rewardAfterMs, CallLog* log)
    : LoopBound(loop) {
  // The values follow the field order of Shared, and alive keeps its default of true.
  shared_ = std::make_shared<Shared>(Shared{loop, owner(), std::move(behaviour), presenter, rewardAfterMs, log});
}

LocalAdService::~LocalAdService() { shared_->alive = false; }

bool LocalAdService::isSupported() const { return shared_->behaviour->supported; }
bool LocalAdService::isMediationSupported() const { return shared_->behaviour->mediationSupported; }

void LocalAdService::initialiseMediation() { record(shared_->log, "ads.initialiseMediation"); }

void LocalAdService::initialise() {
  record(shared_->log, "ads.initialise");
  deliver([this] { onInitialised.emit(); });
}

bool LocalAdService::supports(AdKind kind) const {
  return shared_->behaviour->supported && shared_->behaviour->outcome(kind) != AdOutcome::Unsupported;
}

AdvertRef LocalAdService::createAdvert(AdKind kind, const std::string& unitId) {
  record(shared_->log, std::string("ads.create") + callName(kind) + " " + unitId);
  // The request is recorded even when refused, and callers must be ready for a null advert.
  if (!supports(kind)) return nullptr;
  return std::make_shared<LocalAdvert>(shared_, kind, unitId);
}

// Adverts that already exist see the new presenter as well, since they read it from the shared
// state.
void LocalAdService::setPresenter(AdPresenter* presenter) { shared_->presenter = presenter; }

// ---- presenter of the doubles ----

TimedAdPresenter::TimedAdPresenter(rt::EventLoop& loop, double playMs) : LoopBound(loop), playMs_(playMs) {}

// Plays one advert at a time: a nonzero timer_ means one is running, and a second is turned down.
bool TimedAdPresenter::present(const AdPresentation&, std::function<void()> closePressed) {
  if (timer_ != 0) return false;
  // The close is pressed when playMs_ runs out. With 1000 ms here and a reward due after 3000, the
  // advert closes before the reward is earned.
  timer_ = deliverAfter(playMs_, [this, closePressed = std::move(closePressed)] {
    // Reset first, because the callback leads to dismiss(), which would otherwise clear a timer
    // that has fired.
    timer_ = 0;
    closePressed();
  });
  return true;
}

// Stops the playing time without calling closePressed, and does nothing when no advert is running.
void TimedAdPresenter::dismiss() {
  if (timer_ != 0) loop().clearTimeout(timer_);
  timer_ = 0;
}

// ---- consent ----

LocalConsent::LocalConsent(rt::EventLoop& loop, std::shared_ptr<ConsentBehaviour> behaviour, CallLog* log)
    : LoopBound(loop), behaviour_(std::move(behaviour)), log_(log) {}

void LocalConsent::requestInfoUpdate() {
  record(log_, "consent.requestInfoUpdate");
  // Result and status are fixed at the time of the request; changes made before the task runs
  // count for the next one.
  const bool ok = behaviour_->updateSucceeds;
  const ConsentStatus status = behaviour_->status;
  deliver([this, ok, status] {
    if (!ok) {
      onInfoUpdateFailure.emit("consent information update failed");
      return;
    }
    // Stays set if a later update fails, so the last known status remains valid.
    updated_ = true;
    status_ = status;
    onInfoUpdateSuccess.emit();
  });
}

ConsentStatus LocalConsent::status() const { return updated_ ? status_ : ConsentStatus::Unknown; }

// A form whose loading will fail still counts as available; the failure shows up only in
// loadForm().
bool LocalConsent::isFormAvailable() const { return updated_ && behaviour_->form != ConsentFormMode::Unavailable; }

void LocalConsent::loadForm() {
  record(log_, "consent.loadForm");
  const ConsentFormMode mode = behaviour_->form;
  deliver([this, mode] {
    if (mode == ConsentFormMode::Unavailable) {
      onFormLoadFailure.emit("no consent form available");
    } else if (mode == ConsentFormMode::LoadFails) {
      onFormLoadFailure.emit("the consent form failed to load");
    } else {
      formLoaded_ = true;
      onFormLoaded.emit();
    }
  });
}

void LocalConsent::showForm() {
  record(log_, "consent.showForm");
  if (!formLoaded_) {
    // Reported through the dismissal signal, so the caller gets an answer on the same path as
    // after a real form.
    deliver([this] { onFormDismissed.emit("the consent form is not loaded"); });
    return;
  }
  // Cleared at once rather than in the task, so a second call before the task runs finds no loaded
  // form.
  formLoaded_ = false;  // a loaded form is shown once
  deliver([this] {
    // The player's answer is kept: later updates report consent as obtained.
    if (status_ == ConsentStatus::Required) status_ = behaviour_->status = ConsentStatus::Obtained;
    onFormDismissed.emit("");
  });
}

}  // namespace plat
