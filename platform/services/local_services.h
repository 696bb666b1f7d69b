// The analytics, push, store and share services that run on this machine,
// used by the desktop bundle and, with recording and stubbed behaviour, by
// the test doubles.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/call_log.h"
#include "platform/services/links.h"
#include "platform/services/loop_bound.h"
#include "platform/services/push.h"
#include "platform/services/share.h"
#include "platform/services/store.h"

namespace plat {

// ---- analytics ----

struct AnalyticsBehaviour {
  bool supported = true;
  bool initialiseSucceeds = true;
};

// Logs events as JSON lines appended to a file, one object per event:
//   {"time":<epoch ms>,"event":"LEVEL_START","params":{"level_name":"Level1 play",...}}
// and/or keeps them in memory (when it records calls). A file that cannot be
// written is reported once on the log and otherwise ignored.
class LocalAnalytics : public Analytics, private LoopBound {
 public:
  LocalAnalytics(rt::EventLoop& loop, std::shared_ptr<AnalyticsBehaviour> behaviour,
                 std::optional<std::filesystem::path> file, CallLog* log);

  bool isSupported() const override;
  void initialise() override;
  bool isInitialised() const override;
  void logEvent(const AnalyticsEvent& event) override;

  // The events logged while supported and initialised (kept only when
  // recording calls).
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::shared_ptr<AnalyticsBehaviour> behaviour_;
  std::optional<std::filesystem::path> file_;
  CallLog* log_;
  bool initialised_ = false;
  bool fileErrorSaid_ = false;
  std::vector<AnalyticsEvent> events_;
};

// ---- push ----

struct PushBehaviour {
  bool supported = true;
  PushPermission permission = PushPermission::NotDetermined;  // the device's current setting
  bool grantOnRequest = true;
  bool registerSucceeds = true;
  std::string token = "test-device-token";
};

class LocalPush : public PushNotifications, private LoopBound {
 public:
  LocalPush(rt::EventLoop& loop, std::shared_ptr<PushBehaviour> behaviour, CallLog* log);

  bool isSupported() const override;
  void setup(const PushSetup& setup) override;
  PushPermission permission() const override;
  void requestAuthorisation() override;
  void registerDevice() override;

  const std::optional<PushSetup>& lastSetup() const { return setup_; }
  // Delivers a notification as if it arrived (selected: the player opened it).
  void deliverNotification(const PushNotification& notification, bool selected);

 private:
  std::shared_ptr<PushBehaviour> behaviour_;
  CallLog* log_;
  std::optional<PushSetup> setup_;
};

// ---- store ----

enum class UpdateOutcome { None, Available, Fail };

struct StoreBehaviour {
  bool updateSupported = true;
  UpdateOutcome update = UpdateOutcome::None;
  std::string availableVersion = "99.0.0";
  bool reviewSupported = true;
};

// The update check answers by its behaviour. With a link opener and a store
// page, the update flow and the review prompt open the store page (the
// desktop's stand-in for the store's own screens).
class LocalAppStore : public StoreService, private LoopBound {
 public:
  LocalAppStore(rt::EventLoop& loop, std::shared_ptr<StoreBehaviour> behaviour, LinkOpener* links, std::string storePage,
             CallLog* log);

  bool isUpdateServiceSupported() const override;
  void checkForUpdate() override;
  void startUpdateFlow() override;
  void registerRatingApp(const std::string& packageId) override;
  bool isReviewSupported() const override;
  void requestReview() override;

  const std::string& ratingPackageId() const { return ratingPackageId_; }

 private:
  std::shared_ptr<StoreBehaviour> behaviour_;
  LinkOpener* links_;
  std::string storePage_;
  CallLog* log_;
  std::string ratingPackageId_;
};

// ---- share ----

struct ShareBehaviour {
  bool available = true;
  bool completes = true;  // false: the player cancels the sheet
};

class LocalShare : public ShareSheet, private LoopBound {
 public:
  LocalShare(rt::EventLoop& loop, std::shared_ptr<ShareBehaviour> behaviour, CallLog* log);
  bool isAvailable() const override;
  void share(const ShareContent& content) override;

 private:
  std::shared_ptr<ShareBehaviour> behaviour_;
  CallLog* log_;
};

}  // namespace plat
