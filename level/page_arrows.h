// The page arrows of a clip of pages (class "mcNavigationparentcopy49_294"):
// two buttons, btnLeft and btnRight, placed on every page of the clip they
// step. The clip of pages stands still; a press on an arrow shows its next or
// previous page. The left arrow is hidden on the first page, the right one on
// the last.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace level {

class PageArrows : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "PageArrows";

  PageArrows();
  // Its first frame: the pages stopped, the presses heard, the arrows set.
  void arrowsReady();
  void arrowPressed(rt::Event& event);
  // Both arrows shown, then the left one hidden on the first page, else the
  // right one on the last.
  void setArrows();

  static constexpr rt::Handler<PageArrows> handlers[] = {{"arrowsReady", &PageArrows::arrowsReady}};

 private:
  rt::MovieClip* pages() const;
};

}  // namespace level
