// The design panel's language panel (class "languagepanel_mc1"): 26 buttons
// `l1` ... `l26`, one per language in column order, on which the player
// chooses the game's language; `lang_btn` shows the chosen language, `_atext`
// the panel's title, and the continue button `Titlecontinue`, with its caption
// `txt1`, belongs to the shell, which wires it.
//
// The panel is made by the shell and added to its display tree, and reaches
// GameShell as the root of that tree. A choice takes effect in the shell at
// once (fields and record keys) but writes no file: the keys reach the save
// file with the next write of the record.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}
namespace shell {
class GameShell;
}

namespace design_panel {

class LanguagePanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "LanguagePanel";

  LanguagePanel();

  // "" at index 0, then the 26 language ids, so that button l<n> indexes its id.
  std::vector<std::string> LanguageArray;

  // The panel's first frame: fills LanguageArray, names each button in its own
  // language, wires the buttons (click) and marks the shell's current
  // language (`l` + Langstr; l1 when no language was ever chosen, or when
  // Langstr names no button).
  void LanguageSelect();
  // The click of a language button `l<n>`: the choice of language n.
  void selectLanguageFun(rt::Event& event);
  void select(int n);
  // All 26 buttons to frame 1.
  void resetFrames();

  static constexpr rt::Handler<LanguagePanel> handlers[] = {
      {"LanguageSelect", &LanguagePanel::LanguageSelect},
      {"resetFrames", &LanguagePanel::resetFrames},
  };

 private:
  // The shell at the root of the display tree, or null outside it.
  shell::GameShell* shellRoot() const;
  std::shared_ptr<rt::MovieClip> button(int n) const;
  // lang_btn, _atext and the continue caption to the language.
  void showTexts(const std::string& id);
};

}  // namespace design_panel
