// The desktop's placeholder advert: a full-screen clip on the display list
// with a close button and, for the rewarded kinds, a countdown to the reward.
//
// The clip ("adPlaceholder") is added as the topmost child of the given layer
// and covers the whole stage, so presses do not reach what lies below. Its
// parts: "backdrop" (the cover), "title" and "unit" (texts), "countdown"
// ("Reward in N s", then "Reward earned"; empty for interstitials) and
// "closeBtn" (a press on it reports the close to the advert service, which
// decides about the reward and takes the clip away).
#pragma once

#include <functional>
#include <memory>

#include "platform/services/adverts.h"
#include "platform/services/loop_bound.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace plat {

class DisplayAdPresenter : public AdPresenter, private LoopBound {
 public:
  DisplayAdPresenter(rt::EventLoop& loop, std::shared_ptr<rt::Container> layer);
  ~DisplayAdPresenter() override;

  // False while a clip is showing or when the layer is gone.
  bool present(const AdPresentation& presentation, std::function<void()> closePressed) override;
  void rewardEarned() override;
  void dismiss() override;

  // The clip on show, or null.
  std::shared_ptr<rt::Container> clip() const { return clip_; }

  static constexpr double kCloseSize = 110;
  static constexpr double kCloseMargin = 40;

 private:
  void updateCountdown();

  std::weak_ptr<rt::Container> layer_;
  std::shared_ptr<rt::Container> clip_;
  std::shared_ptr<rt::TextField> countdown_;
  std::function<void()> closePressed_;
  double shownAtMs_ = 0;
  double rewardAfterMs_ = 0;
  bool rewarded_ = false;
  rt::TimerHandle ticker_ = 0;
};

}  // namespace plat
