// The news panel (class NewsPanelMc), made by the menus' NewsFun on first
// use and kept in the shell's `Newspanel` inside the holder `Newspanelv`.
// Frames 1 and 2 are its two layouts; frame 3 sends it back to frame 1.
// What it shows is filled by NewsFun.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace panels {

class NewsPanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "NewsPanelMc";

  // Close (pointer down on close_btn): hides the panel, keeping its frame and
  // content, then the click sound.
  void closeFunn(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void firstLayout();
  void secondLayout();
  void backToFirst();
};

}  // namespace panels
