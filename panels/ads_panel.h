// The advert-unavailable panel (class adspanelMc), made by the adverts on
// first use and kept in the shell's `adspanel`: it tells the player that no
// rewarded advert could be shown. The adverts wire `test_btn` (the consent
// form again); the panel wires its own close.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace panels {

class AdsPanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "adspanelMc";

  // Click on btnClose: the click sound, then hidden.
  void closeFun(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void firstFrame();
};

}  // namespace panels
