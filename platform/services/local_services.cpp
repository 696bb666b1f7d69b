/*
 * Answers analytics, push, store and share requests from small behaviour structs held by
 * shared_ptr, so a holder of the same struct can change the answers while a service lives. A
 * request is written to the call log, then its outcome is emitted from a task given to deliver(),
 * so listeners run on a later turn of the loop and not inside the request. The services differ in
 * when they read the struct: push reads the permission when the task runs, while the update check
 * and share fix their answer at the call.
 */
#include "platform/services/local_services.h"

#include <nlohmann/json.hpp>

#include "platform/services/file_io.h"
#include "runtime/core/log.h"

namespace plat {

// Starts from an object, so an event without parameters gives {} and not null. Parameters keep
// their order; a repeated key keeps its first place and takes the last value. The replace handler
// swaps invalid UTF-8 for the replacement character, where the default would throw.
std::string analyticsParamsJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParam& p : event.params) params[p.key] = p.value;
  return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const char* pushPermissionName(PushPermission permission) {
  switch (permission) {
    case PushPermission::NotDetermined:
      return "notdetermined";
    case PushPermission::Granted:
      return "granted";
    case PushPermission::Denied:
      return "denied";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler that checks
  // switches can point out an enumerator added later.
  return "?";
}

// ---- analytics ----

LocalAnalytics::LocalAnalytics(rt::EventLoop& loop, std::shared_ptr<AnalyticsBehaviour> behaviour,
                               std::optional<std::filesystem::path> file, CallLog* log)
    : LoopBound(loop), behaviour_(std::move(behaviour)), file_(std::move(file)), log_(log) {}

bool LocalAnalytics::isSupported() const { return behaviour_->supported; }

// A call that fails leaves the flag as it was, so an earlier success is not undone.
void LocalAnalytics::initialise() {
  record(log_, "analytics.initialise");
  if (behaviour_->supported && behaviour_->initialiseSucceeds) initialised_ = true;
}

bool LocalAnalytics::isInitialised() const { return initialised_; }

void LocalAnalytics::logEvent(const AnalyticsEvent& event) {
  const std::string params = analyticsParamsJson(event);
  record(log_, "analytics.log " + event.name + " " + params);
  // The call is already recorded here, so the call log also shows events that are dropped as
  // unsupported or logged before initialise().
  if (!behaviour_->supported || !initialised_) return;
  if (log_) events_.push_back(event);
  if (!file_) return;
  nlohmann::ordered_json line;
  line["time"] = loop().epochMs();
  line["event"] = event.name;
  // Parsed back so that params nests as an object in the line and not as a quoted string. The text
  // came from dump() with replacement, so it is valid JSON.
  line["params"] = nlohmann::ordered_json::parse(params);
  std::string error;
  // Indent -1 keeps the record on one line, and dump() escapes newlines inside values, so the
  // added newline is the only one. The append is tried for each event; only the warning is limited
  // to the first failure.
  if (!appendToFile(*file_, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
                    &error) &&
      !fileErrorSaid_) {
    fileErrorSaid_ = true;
    rt::log::warn("analytics log not written: " + error);
  }
}

// ---- push ----

LocalPush::LocalPush(rt::EventLoop& loop, std::shared_ptr<PushBehaviour> behaviour, CallLog* log)
    : LoopBound(loop), behaviour_(std::move(behaviour)), log_(log) {}

bool LocalPush::isSupported() const { return behaviour_->supported; }

void LocalPush::setup(const PushSetup& setup) {
  std::string entry = "push.setup";
  for (const PushCategory& c : setup.categories) entry += " category:" + c.id;
  for (const PushChannel& c : setup.channels) entry += " channel:" + c.id;
  record(log_, entry);
  // Replaces the whole previous setup; categories and channels of two calls are not merged.
  setup_ = setup;
}

PushPermission LocalPush::permission() const { return behaviour_->permission; }

void LocalPush::requestAuthorisation() {
  record(log_, "push.requestAuthorisation");
  // The permission is tested when the task runs. Of two requests made in one turn, the first to
  // run decides and emits, and the other finds the permission set and emits nothing.
  deliver([this] {
    if (behaviour_->permission != PushPermission::NotDetermined) return;  // asked before: nothing changes
    behaviour_->permission = behaviour_->grantOnRequest ? PushPermission::Granted : PushPermission::Denied;
    onAuthorisationChanged.emit(behaviour_->permission);
  });
}

void LocalPush::registerDevice() {
  record(log_, "push.registerDevice");
  // The success flag is fixed at the call, but permission and token are read in the task. With
  // tasks run in posting order, registerDevice() called right after requestAuthorisation()
  // therefore sees the permission just granted.
  const bool succeeds = behaviour_->registerSucceeds;
  deliver([this, succeeds] {
    onRegistering.emit();
    if (behaviour_->permission != PushPermission::Granted) {
      onRegisterFailed.emit("notifications are not authorised");
    } else if (!succeeds) {
      onRegisterFailed.emit("registration failed");
    } else {
      onRegisterSuccess.emit(behaviour_->token);
    }
  });
}

void LocalPush::deliverNotification(const PushNotification& notification, bool selected) {
  // Captures a copy, because the caller's notification may be gone by the time the task runs.
  deliver([this, notification, selected] {
    if (selected) {
      onNotificationSelected.emit(notification);
    } else {
      onNotification.emit(notification);
    }
  });
}

// ---- store ----

LocalAppStore::LocalAppStore(rt::EventLoop& loop, std::shared_ptr<StoreBehaviour> behaviour, LinkOpener* links,
                       std::string storePage, CallLog* log)
    : LoopBound(loop), behaviour_(std::move(behaviour)), links_(links), storePage_(std::move(storePage)), log_(log) {}

bool LocalAppStore::isUpdateServiceSupported() const { return behaviour_->updateSupported; }

void LocalAppStore::checkForUpdate() {
  record(log_, "store.checkForUpdate");
  // Copies the whole struct so that outcome and version belong together, even if the behaviour
  // changes before the task runs. Lack of support wins over the update outcome.
  const StoreBehaviour b = *behaviour_;
  deliver([this, b] {
    if (!b.updateSupported) {
      onUpdateCheckFailed.emit("the update service is not supported");
    } else if (b.update == UpdateOutcome::Fail) {
      onUpdateCheckFailed.emit("the update check failed");
    } else if (b.update == UpdateOutcome::Available) {
      onUpdateCheckSuccess.emit(UpdateCheckResult{true, b.availableVersion});
    } else {
      onUpdateCheckSuccess.emit(UpdateCheckResult{});
    }
  });
}

void LocalAppStore::startUpdateFlow() {
  record(log_, "store.startUpdateFlow");
  // Without a link opener or a store page the call is only recorded. No signal reports the end of
  // the flow.
  if (links_ && !storePage_.empty()) links_->open(storePage_);
}

void LocalAppStore::registerRatingApp(const std::string& packageId) {
  record(log_, "store.registerRatingApp " + packageId);
  ratingPackageId_ = packageId;
}

bool LocalAppStore::isReviewSupported() const { return behaviour_->reviewSupported; }

void LocalAppStore::requestReview() {
  record(log_, "store.requestReview");
  // Ends without onReviewFinished, so a caller that waits for the signal has to ask
  // isReviewSupported() first. When supported, the signal comes whether or not a page was opened.
  if (!behaviour_->reviewSupported) return;
  if (links_ && !storePage_.empty()) links_->open(storePage_);
  deliver([this] { onReviewFinished.emit(); });
}

// ---- share ----

LocalShare::LocalShare(rt::EventLoop& loop, std::shared_ptr<ShareBehaviour> behaviour, CallLog* log)
    : LoopBound(loop), behaviour_(std::move(behaviour)), log_(log) {}

bool LocalShare::isAvailable() const { return behaviour_->available; }

void LocalShare::share(const ShareContent& content) {
  record(log_, "share.share " + content.text + " " + content.url);
  // An unavailable sheet and a cancelled one both report false; the listener gets one answer per
  // call either way.
  const bool shared = behaviour_->available && behaviour_->completes;
  deliver([this, shared] { onShareFinished.emit(shared); });
}

}  // namespace plat
