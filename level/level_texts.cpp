/*
 * Looks up a level's text by key and language column, and puts a text into the frame that a box
 * shows for a language. A caller gets the string from sheetText and hands it to showInLanguageBox,
 * which picks the frame through languageBoxFrame and stops there when drawnLanguage holds. No
 * state is kept between calls, and a missing row or field is logged and passed over.
 */
#include "level/level_texts.h"

#include <cmath>

#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"

namespace level {

int languageBoxFrame(std::string_view language, bool vietnameseFrame) {
  if (language == "english") return 2;
  if (language == "arabic") return 3;
  if (language == "hebrew") return 4;
  if (language == "vietnamese" && vietnameseFrame) return 5;
  return 1;
}

bool drawnLanguage(std::string_view language) { return language == "arabic" || language == "hebrew"; }

std::string sheetText(const rt::ObjectRef& sheet, std::string_view key, int col) {
  const std::string name(key);
  rt::ListRef row = sheet ? sheet->get(name).list() : nullptr;
  if (!row) {
    rt::log::warn("the level's language sheet has no row " + name + "; the text is left empty");
    return {};
  }
  if (col < 0 || static_cast<std::size_t>(col) >= row->size()) {
    rt::log::warn("the level's language sheet row " + name + " has no cell " + std::to_string(col) +
                  "; the text is left empty");
    return {};
  }
  // A missing value inside the row gives an empty text without a log line; a value that is not
  // text is converted.
  const rt::Value cell = row->at(static_cast<std::size_t>(col));
  if (const auto text = cell.getText()) return std::string(*text);
  return cell.isMissing() ? std::string() : cell.toString();
}

void showInLanguageBox(rt::MovieClip& box, std::string_view language, const std::string& text,
                       const LanguageBoxLayout& layout) {
  box.gotoAndStop(languageBoxFrame(language, layout.vietnameseFrame));
  if (drawnLanguage(language)) return;
  auto field = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(&box, layout.field));
  if (!field) {
    rt::log::warn("the text box " + box.name() + " has no field " + std::string(layout.field) + " on frame " +
                  std::to_string(box.currentFrame()));
    return;
  }
  // Read after the frame change, since the field is looked up on the new frame, and before sizing
  // or text can alter the height.
  const double before = std::floor(field->height());
  if (layout.fit != LanguageBoxLayout::Fit::None) {
    // Wrapping first, so that sizing keeps the field's width.
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(layout.fit == LanguageBoxLayout::Fit::Center ? rt::AutoSize::Center : rt::AutoSize::Left);
  }
  field->setText(text);
  // A height of 40.6 before and 60 after moves the field by (40 - 60) / 2 = -10; keepBottom would
  // move it by the full -20.
  if (layout.recentre) field->setY(field->y() + (before - field->height()) / 2);
  if (layout.keepBottom) field->setY(field->y() + (before - field->height()));
}

}  // namespace level
