// Decorations of the main movie: language text clips (one frame per language
// id, shown at the current Language when frame 1 is entered) and clips that
// take no presses (fully transparent: neither the clip nor its children;
// self-transparent: the clip alone).
#pragma once

#include "runtime/content/class_registry.h"
#include "runtime/display/movie_clip.h"

namespace panels {

class Decoration : public rt::MovieClip {
 public:
  enum class Presses { AsDrawn, None, ChildrenOnly };
  struct Kind {
    const char* behaviour;
    bool stops;         // stops on entering frame 1
    bool language;      // then stops at the frame labelled with Language
    Presses presses;
  };
  static constexpr Kind kKinds[] = {
      {"Symbol13_113", true, true, Presses::None},
      {"Symbol38copy6_244", true, true, Presses::ChildrenOnly},
      {"Symbol46copy4_628", true, true, Presses::AsDrawn},
      {"Symbol80copy2_411", true, true, Presses::AsDrawn},
      {"Symbol89copy2_610", true, true, Presses::None},
      {"Symbol13copy10_52", true, false, Presses::None},
      {"Symbol14_109", false, false, Presses::None},
      {"Symbol15copy11_43", true, false, Presses::None},
      {"Symbol8copy68_166", true, false, Presses::ChildrenOnly},
  };

  explicit Decoration(const Kind& kind) : kind_(kind) {}
  static void registerAll(rt::ClassRegistry& registry);

 protected:
  void onContentReady() override;

 private:
  void enterFirstFrame();
  Kind kind_;
};

}  // namespace panels
