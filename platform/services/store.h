// The store: the in-app update check with the store's own update flow, the
// rating service's registration and the in-app review prompt.
//
//   checkForUpdate() -> onUpdateCheckSuccess(result) | onUpdateCheckFailed(reason)
//   requestReview()  -> onReviewFinished
#pragma once

#include <string>

#include "platform/services/signal.h"

namespace plat {

struct UpdateCheckResult {
  bool updateAvailable = false;
  std::string availableVersion;  // empty without an update
};

class StoreService {
 public:
  virtual ~StoreService() = default;

  virtual bool isUpdateServiceSupported() const = 0;
  virtual void checkForUpdate() = 0;
  // Hands over to the store's own update flow (after an available update).
  virtual void startUpdateFlow() = 0;
  // Tells the rating service which store package this application is.
  virtual void registerRatingApp(const std::string& packageId) = 0;
  virtual bool isReviewSupported() const = 0;
  virtual void requestReview() = 0;

  Signal<const UpdateCheckResult&> onUpdateCheckSuccess;
  Signal<const std::string&> onUpdateCheckFailed;
  Signal<> onReviewFinished;
};

}  // namespace plat
