// The root timeline of the UI library movie CL_UI. On its first frame it
// takes the CommonCode instance into its member `commonObj`, where the shell
// finds it when the library has loaded.
#pragma once

#include "runtime/display/movie_clip.h"

namespace cl_ui {

class LibraryTimeline : public rt::MovieClip {
 public:
  // The registered behaviour name.
  static constexpr const char* kBehaviour = "CL_UI_MainTimeline";

  LibraryTimeline();

  // Sets the member `commonObj` to CommonCode::getInstance().
  void keepCommonCode();

  // keepCommonCode is the operation of its first frame.
  static constexpr rt::Handler<LibraryTimeline> handlers[] = {{"keepCommonCode", &LibraryTimeline::keepCommonCode}};
};

}  // namespace cl_ui
