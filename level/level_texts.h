// Level texts: the level's language sheet as the shell parsed it (key to row,
// cell n the text in language column n) and the LanguageBox convention of the
// level's text boxes.
//
// A LanguageBox is a clip with one frame per script group: 2 "english",
// 3 "arabic", 4 "hebrew", 5 "vietnamese" (where the box has that frame), 1
// every other language. The Arabic and Hebrew frames carry their text as
// drawn in the level movie; on the others the frame's text field gets the
// sheet text and, where the box says so, sizes to it (keeping its width, top
// edge fixed) and is moved so that the text block keeps the box's vertical
// centre: down by (H0 - H1) / 2, H0 the field's height before (cut to a
// whole number), H1 after.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value/value.h"

namespace rt {
class MovieClip;
}

namespace level {

// How a box lays out its text.
struct LanguageBoxLayout {
  enum class Fit { None, Left, Center };
  Fit fit = Fit::None;           // auto-size mode; None writes the text only
  bool recentre = false;         // keep the vertical centre
  bool vietnameseFrame = true;   // the box has frame 5; else Vietnamese shows frame 1
  std::string_view field = "Txtbox1";
  bool keepBottom = false;       // moved up by the whole height change: the bottom edge stays
};

// The box's frame for a language.
int languageBoxFrame(std::string_view language, bool vietnameseFrame);
// Whether a language's box frames carry their text as drawn.
bool drawnLanguage(std::string_view language);

// Cell `col` of the sheet's row under `key`. A missing key, row or cell
// gives an empty text and is logged.
std::string sheetText(const rt::ObjectRef& sheet, std::string_view key, int col);

// Stops the box at its frame for the language and, unless the language's
// frames are drawn, writes the text into the frame's field by the layout.
void showInLanguageBox(rt::MovieClip& box, std::string_view language, const std::string& text,
                       const LanguageBoxLayout& layout);

}  // namespace level
