// Push notifications: authorisation, registration of the device, categories
// with actions, channels, and the events of notifications that arrive.
//
//   requestAuthorisation() -> onAuthorisationChanged(new permission)
//   registerDevice()       -> onRegistering, then onRegisterSuccess(token) | onRegisterFailed(reason)
//
// Notifications arrive by themselves: onNotification (received while
// running), onNotificationSelected (the player opened one), onAction (the
// player chose one of its category's actions), onGroupSelected.
#pragma once

#include <string>
#include <vector>

#include "platform/services/signal.h"

namespace plat {

enum class PushPermission { NotDetermined, Granted, Denied };

// "notdetermined", "granted", "denied".
const char* pushPermissionName(PushPermission permission);

struct PushAction {
  std::string id;
  std::string title;
  bool destructive = false;
};

struct PushCategory {
  std::string id;
  std::vector<PushAction> actions;
};

struct PushChannel {
  std::string id;
  std::string name;  // what the device's notification settings show
};

struct PushSetup {
  bool sandbox = false;
  bool showWhileActive = true;
  std::vector<PushCategory> categories;
  std::vector<PushChannel> channels;
};

struct PushNotification {
  std::string id;
  std::string title;
  std::string body;
  std::string category;
  std::string payload;
};

class PushNotifications {
 public:
  virtual ~PushNotifications() = default;

  // The service's cloud-messaging variant exists on this platform.
  virtual bool isSupported() const = 0;
  virtual void setup(const PushSetup& setup) = 0;
  virtual PushPermission permission() const = 0;
  virtual void requestAuthorisation() = 0;
  virtual void registerDevice() = 0;

  Signal<PushPermission> onAuthorisationChanged;
  Signal<> onRegistering;
  Signal<const std::string&> onRegisterSuccess;  // the device token
  Signal<const std::string&> onRegisterFailed;
  Signal<const std::string&> onRegistrationChanged;  // a new token
  Signal<const std::string&> onError;
  Signal<const PushNotification&> onNotification;
  Signal<const PushNotification&> onNotificationSelected;
  Signal<const std::string&, const PushNotification&> onAction;  // action id
  Signal<const std::vector<PushNotification>&> onGroupSelected;
};

}  // namespace plat
