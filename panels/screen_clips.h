// Clips of the start-up and of the screens: the intro animation, the credits
// roll `creditpage` and the loading clip `board1` of the game page.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace panels {

// The intro animation (class Symbol5_25): plays from the moment it is shown,
// a sound cue on six frames, and ends stopped on frame 99.
class IntroClip : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol5_25";
  static constexpr int kLastFrame = 99;
  struct Cue {
    int frame;
    const char* sound;
  };
  static constexpr Cue kCues[] = {{2, "imapactbgm"}, {19, "blooddrop"}, {29, "thunder"},
                                  {40, "battsound"},  {55, "monster"},   {72, "splattt"}};

 protected:
  void onContentReady() override;
};

// The credits roll `creditpage` (class Symbol4copy10_631): at rest stopped
// on frame 1; the credits button plays it from frame 2, and its last frame
// starts the next pass at frame 2, until the roll is closed (hidden; it runs
// on unseen). A click on `clbtn` closes it.
class CreditsRoll : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol4copy10_631";
  static constexpr int kLastFrame = 1277;

  void closecredit(rt::Event& event);

 protected:
  void onContentReady() override;

 private:
  void atRest();
  void nextPass();
};

// The loading clip `board1` (class Symbol96copy5_667) of the game page. The
// level road names the packaged movie and plays the clip from frame 2; at
// frame 42 it stops and starts the load: a packaged level (ssst up to
// offcount, no mini-game chosen) through Llod, a mini-game through Llod3,
// and nothing otherwise.
class LoadingClip : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol96copy5_667";
  static constexpr int kLoadFrame = 42;

 protected:
  void onContentReady() override;

 private:
  void startLoad();
};

}  // namespace panels
