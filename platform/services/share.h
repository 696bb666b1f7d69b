// The system share sheet.
//
//   share(content) -> onShareFinished(true when shared, false when cancelled
//                     or not possible)
#pragma once

#include <string>

#include "platform/services/signal.h"

namespace plat {

struct ShareContent {
  std::string text;
  std::string url;
  std::string imagePath;  // empty: no image
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual bool isAvailable() const = 0;
  virtual void share(const ShareContent& content) = 0;

  Signal<bool> onShareFinished;
};

}  // namespace plat
