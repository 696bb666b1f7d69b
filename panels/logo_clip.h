// The logo clip `QMB` of the main movie's first frame (class Symbol4copy6_1).
//
// The shell's first frame plays it from frame 2. At its frame 100 it stops,
// stops every sound that is playing and moves the shell's timeline to
// "declaration": the only way out of the first frame.
#pragma once

#include "runtime/display/movie_clip.h"

namespace panels {

class LogoClip : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "Symbol4copy6_1";
  // The frame whose action ends the logo.
  static constexpr int kEndFrame = 100;
  // Where the shell's timeline goes then.
  static constexpr const char* kNextLabel = "declaration";

  LogoClip();

  // The action of frame kEndFrame (attached by code, so that the frame ends
  // the logo whatever the content authored there).
  void logoEnd();

  static constexpr rt::Handler<LogoClip> handlers[] = {{"logoEnd", &LogoClip::logoEnd}};

 protected:
  void onContentReady() override;

 private:
  bool ended_ = false;
};

}  // namespace panels
