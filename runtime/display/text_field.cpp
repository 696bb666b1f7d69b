/*
 * Breaks a field's text into measured lines and keeps its text size and box in step with them.
 * Setters that can move line breaks store their value and run layout(), which splits the text into
 * paragraphs and words, measures candidates through one shared measurer and rebuilds the lines
 * from scratch. With autosizing on, layout() then resizes the box and may move the field.
 * Replacing the measurer leaves existing fields as they are until their next layout.
 */
#include "runtime/display/text_field.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Holds null until a measurer is set; being a local static, it is ready on first use, whatever the
// initialization order of other files.
std::shared_ptr<const TextMeasurer>& measurerSlot() {
  static std::shared_ptr<const TextMeasurer> slot;
  return slot;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

// The byte length of the code point that starts at i.
std::size_t codePointLength(std::string_view s, std::size_t i) {
  // Starting one past i makes the length at least 1 even on a stray continuation byte, so callers
  // always move forward.
  std::size_t j = i + 1;
  while (j < s.size() && isContinuation(static_cast<unsigned char>(s[j]))) ++j;
  return j - i;
}

// Returns views into text, one more than the number of breaks: "a\r\nb\n" gives "a", "b" and "",
// and an empty text gives one empty paragraph.
std::vector<std::string_view> paragraphs(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// Consecutive spaces yield empty words, so joining with single spaces restores them: "a  b" gives
// "a", "", "b".
std::vector<std::string_view> words(std::string_view para) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= para.size(); ++i) {
    if (i == para.size() || para[i] == ' ') {
      out.push_back(para.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

AutoSize parseAutoSize(std::string_view s) {
  if (s == "left") return AutoSize::Left;
  if (s == "center") return AutoSize::Center;
  if (s == "right") return AutoSize::Right;
  return AutoSize::None;
}

double DefaultTextMeasurer::runWidth(std::string_view utf8, const TextFormat& format) const {
  return static_cast<double>(codePoints(utf8)) * format.size * (format.bold ? 0.6 : 0.55);
}

double DefaultTextMeasurer::lineHeight(const TextFormat& format) const { return format.size * 1.2; }

const TextMeasurer& textMeasurer() {
  static const DefaultTextMeasurer fallback;
  const auto& slot = measurerSlot();
  return slot ? *slot : fallback;
}

void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurerSlot() = std::move(measurer); }

TextField::TextField() {
  setClassName("TextField");
  layout();
}

void TextField::applyDef(const content::TextDef& def) {
  boxW_ = std::max(0.0, def.width);
  boxH_ = std::max(0.0, def.height);
  format_.size = def.size;
  format_.colour = def.colour;
  format_.bold = def.bold;
  format_.align = def.align;
  format_.font = def.font;
  multiline_ = def.multiline;
  wordWrap_ = def.wordWrap;
  autoSize_ = parseAutoSize(def.autoSize);
  text_ = def.text;
  layout();
}

void TextField::setText(std::string text) {
  // An unchanged text skips both the layout and the change notice.
  if (text == text_) return;
  text_ = std::move(text);
  layout();
}

void TextField::appendText(std::string_view more) {
  text_ += more;
  layout();
}

void TextField::setFormat(TextFormat format) {
  format_ = std::move(format);
  layout();
}

void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  layout();
}

void TextField::setAutoSize(AutoSize a) {
  autoSize_ = a;
  layout();
}

double TextField::width() const { return matrix().mapRect(Rect{0, 0, boxW_, boxH_}).width; }
double TextField::height() const { return matrix().mapRect(Rect{0, 0, boxW_, boxH_}).height; }

void TextField::setWidth(double v) {
  if (!std::isfinite(v)) return;
  // The box is kept in unscaled units: a width of 200 at scaleX 2 stores 100. At scale 0 there is
  // nothing to divide by, so v is stored as given.
  double s = std::fabs(scaleX());
  boxW_ = std::max(0.0, s > 0 ? v / s : v);
  layout();
}

void TextField::setHeight(double v) {
  if (!std::isfinite(v)) return;
  double s = std::fabs(scaleY());
  boxH_ = std::max(0.0, s > 0 ? v / s : v);
  // The height plays no part in line breaking, so the lines stay valid without a layout.
  changed();
}

void TextField::relayout() { layout(); }

void TextField::layout() {
  changed();
  const TextMeasurer& m = textMeasurer();
  lines_.clear();
  // Negative for a box narrower than both gutters; words are then broken to one code point a line.
  const double avail = boxW_ - 2 * kGutter;
  auto width = [&](std::string_view s) { return m.runWidth(s, format_); };
  auto push = [&](std::string line) {
    double w = width(line);
    lines_.push_back(Line{std::move(line), w});
  };

  for (std::string_view para : paragraphs(text_)) {
    if (!wordWrap_) {
      push(std::string(para));
      continue;
    }
    std::string line;
    for (std::string_view word : words(para)) {
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // The whole candidate is measured, not a sum of word widths; the small tolerance keeps
      // rounding from breaking a line that fits exactly.
      if (width(candidate) <= avail + 1e-9) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) {
        push(std::move(line));
        line.clear();
      }
      if (width(word) <= avail + 1e-9) {
        line = std::string(word);
        continue;
      }
      // A word wider than the line: broken between code points, at least one a line.
      std::size_t i = 0;
      while (i < word.size()) {
        std::size_t end = i + codePointLength(word, i);
        while (end < word.size()) {
          std::size_t next = end + codePointLength(word, end);
          if (width(word.substr(i, next - i)) > avail + 1e-9) break;
          end = next;
        }
        if (end >= word.size()) {
          // The tail stays open so that following words can join it: with room for three
          // characters, "abcdefgh" pushes "abc" and "def" and leaves "gh".
          line = std::string(word.substr(i));
          break;
        }
        push(std::string(word.substr(i, end - i)));
        i = end;
      }
    }
    push(std::move(line));
  }

  textW_ = 0;
  for (const auto& l : lines_) textW_ = std::max(textW_, l.width);
  textH_ = text_.empty() ? 0 : static_cast<double>(lines_.size()) * m.lineHeight(format_);

  if (autoSize_ == AutoSize::None) return;
  // Shrinking from 100 to 60 shifts the origin by 20 for Center and 40 for Right; mx.a and mx.b
  // turn that local shift into the parent's axes, so it also holds for a rotated field.
  if (!wordWrap_) {
    double oldW = boxW_;
    boxW_ = textW_ + 2 * kGutter;
    // The anchored edge stays where it was in the parent's space.
    double shift = autoSize_ == AutoSize::Center ? (oldW - boxW_) / 2 : autoSize_ == AutoSize::Right ? oldW - boxW_ : 0;
    if (shift != 0) {
      Matrix mx = matrix();
      setX(x() + mx.a * shift);
      setY(y() + mx.b * shift);
    }
  }
  boxH_ = textH_ + 2 * kGutter;
}

std::optional<Rect> TextField::contentRect() const { return Rect{0, 0, boxW_, boxH_}; }

bool TextField::hitContent(double lx, double ly) const {
  return lx >= 0 && ly >= 0 && lx <= boxW_ && ly <= boxH_ && boxW_ > 0 && boxH_ > 0;
}

}  // namespace rt
