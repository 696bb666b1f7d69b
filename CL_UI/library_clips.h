// The UI library's small scripted clips: the level-number labels and the two
// clips that are buttons as a whole. Each acts once, when it is made.
#pragma once

#include <string>

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
}

namespace cl_ui {

// The number a level-number label shows for level n.
enum class LevelNumbering { Plain, InChapter, Minus10, Minus25 };
int shownLevelNumber(LevelNumbering numbering, int n);

// A label that writes the shell's current level `ssst`, read through the
// rootAccess of CommonCode, into its text field (`txt` for the plain label,
// `ltxt` for the others). Before the first level hand-over it keeps its
// authored text.
class LevelNumberLabel : public rt::MovieClip {
 public:
  explicit LevelNumberLabel(LevelNumbering numbering);
  void showLevelNumber();
  static void registerAs(rt::ClassRegistry& registry, const std::string& name, LevelNumbering numbering);

 private:
  LevelNumbering numbering_;
};

// A clip that is a button as a whole: a press calls one operation of
// CommonCode (the language button langbtnfun, the home button GotoLevels).
class LanguageButtonClip : public rt::MovieClip {
 public:
  LanguageButtonClip();
};
class HomeButtonClip : public rt::MovieClip {
 public:
  HomeButtonClip();
};

void registerLibraryClips(rt::ClassRegistry& registry);

}  // namespace cl_ui
