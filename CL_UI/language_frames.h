// Clips with one frame per language, and the clips whose layout follows the
// language's writing system.
//
// LanguageFrameClip. A clip authored as a one-frame template: its text
// placements named `caption` carry, as their text, the key of a caption of
// the language table ("name", "continue", "play", "choose", "language").
// When the clip is made its frames are generated from the table: frame n is
// labelled with the id of language n and shows that language's caption, the
// other placements show on every frame, and every frame stops. The clip shows
// a language by stopping at the frame labelled with its id; an id it has no
// label for leaves it where it is.
//
// Where a clip takes its language on its first frame is fixed per registered
// class: nowhere (the panel that shows it stops it), the Language of
// CommonCode, the shell's Language through the rootAccess of CommonCode, or
// the shell's Language as the root of the display tree (the design panel's
// clips; outside the shell's tree they stay on "english").
//
// ScriptFamilyClip. A clip with one frame per writing-system family laying
// out a text field that code fills; its first frame picks the family of the
// Language of CommonCode (see scriptFamilyFrame).
#pragma once

#include <memory>
#include <string>

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
}

namespace cl_ui {

class LanguageFrameClip : public rt::MovieClip {
 public:
  enum class Source { Shown, Library, LibraryShell, DisplayRoot };
  enum class Transparency { None, Full, Self };

  LanguageFrameClip(Source source, Transparency transparency);

  // Stops at the frame labelled with the id; false when there is none.
  bool showLanguage(const std::string& id);
  // The language of the clip's source, "" for a clip shown by its panel.
  std::string sourceLanguage() const;

  // The frame-1 operation of a clip that picks its own language.
  void showSourceLanguage();

  // Registers one class of the kind under the name.
  static void registerAs(rt::ClassRegistry& registry, const std::string& name, Source source,
                         Transparency transparency);

 protected:
  void buildContent() override;
  void onContentReady() override;
  void contentBuilt() override;

 private:
  Source source_;
  bool generated_ = false;
  bool generating_ = false;
  // The template's own pass, after its generated frames were built.
  bool templatePass_ = false;
};

// The authored one-frame template turned into the 26 language frames.
std::shared_ptr<const rt::content::ClipDef> generateLanguageFrames(const rt::content::ClipDef& templ,
                                                                   bool pickOnFirstFrame);

class ScriptFamilyClip : public rt::MovieClip {
 public:
  ScriptFamilyClip();
  // Its first frame: the family frame of the Language of CommonCode.
  void pickFamily();
  static constexpr rt::Handler<ScriptFamilyClip> handlers[] = {{"pickFamily", &ScriptFamilyClip::pickFamily}};
};

// A decorative clip over buttons: neither it nor its children take presses.
class DecorativeClip : public rt::MovieClip {
 public:
  DecorativeClip();
};

// Adds the library's language frames, script-family and decorative clips.
void registerLanguageClips(rt::ClassRegistry& registry);

}  // namespace cl_ui
