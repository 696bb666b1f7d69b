// Text fields and the one interface through which text is measured.
//
// A field has a box (width and height, set directly: setting them does not
// scale), a text, one format and a layout of lines. Lines break at hard line
// breaks ("\n", "\r", "\r\n") and, with wordWrap, where the next word would
// pass the box's inner width (the box less a 2-pixel gutter on each side); a
// word longer than a line is broken between characters. textWidth and
// textHeight measure the laid-out lines; numLines counts them (an empty text
// has one empty line and a text height of 0).
//
// autoSize other than none fits the box to the text after every change: its
// height becomes textHeight plus the gutters, the top staying in place; without
// wordWrap its width becomes textWidth plus the gutters, and the left edge
// (left), centre (center) or right edge (right) stays in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/symbols.h"
#include "runtime/display/display_object.h"

namespace rt {

struct TextFormat {
  double size = 12;
  std::uint32_t colour = 0x000000;
  bool bold = false;
  std::string align = "left";  // left | center | right
  std::string font;            // empty: the default family
  bool operator==(const TextFormat&) const = default;
};

enum class AutoSize { None, Left, Center, Right };
// "none", "left", "center", "right"; anything else is none.
AutoSize parseAutoSize(std::string_view s);

// Measures text for layout. The default measures every code point as 0.55 of
// the font size wide (0.6 when bold) and a line as 1.2 of the size high; the
// window replaces it with one that reads real fonts.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of a run of UTF-8 text on one line.
  virtual double runWidth(std::string_view utf8, const TextFormat& format) const = 0;
  // Height of one line, leading included.
  virtual double lineHeight(const TextFormat& format) const = 0;
};

class DefaultTextMeasurer : public TextMeasurer {
 public:
  double runWidth(std::string_view utf8, const TextFormat& format) const override;
  double lineHeight(const TextFormat& format) const override;
};

const TextMeasurer& textMeasurer();
// Replaces the measurer for fields laid out from now on; null restores the default.
void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

class TextField : public DisplayObject {
 public:
  static constexpr double kGutter = 2;

  struct Line {
    std::string text;
    double width = 0;
  };

  TextField();
  // Box, format, flags and text from content.
  void applyDef(const content::TextDef& def);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  void appendText(std::string_view more);
  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat format);
  bool multiline() const { return multiline_; }
  void setMultiline(bool v) { multiline_ = v; }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }

  // The box in the parent's space (scaled); setting them sizes the box.
  double width() const override;
  double height() const override;
  void setWidth(double v) override;
  void setHeight(double v) override;
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }

  double textWidth() const { return textW_; }
  double textHeight() const { return textH_; }
  int numLines() const { return static_cast<int>(lines_.size()); }
  const std::vector<Line>& lines() const { return lines_; }
  // Re-measures with the current measurer (after the measurer was replaced).
  void relayout();

  std::optional<Rect> contentRect() const override;
  bool hitContent(double lx, double ly) const override;

 private:
  void layout();

  std::string text_;
  TextFormat format_;
  bool multiline_ = false;
  bool wordWrap_ = false;
  bool selectable_ = true;
  AutoSize autoSize_ = AutoSize::None;
  double boxW_ = 100, boxH_ = 100;
  double textW_ = 0, textH_ = 0;
  std::vector<Line> lines_;
};

}  // namespace rt
