// Text fields: line breaking, auto-size and the measuring interface. With the
// default measurer a size-20 character is 11 px wide and a line 24 px high; a
// 100 px box leaves 96 px inside its gutters, room for 8 characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/display/text_field.h"

namespace {

using ::testing::ElementsAre;

std::shared_ptr<rt::TextField> field(const std::string& text, bool wrap, rt::AutoSize autoSize, double width = 100) {
  auto f = std::make_shared<rt::TextField>();
  rt::TextFormat format;
  format.size = 20;
  f->setFormat(format);
  f->setWidth(width);
  f->setHeight(30);
  f->setWordWrap(wrap);
  f->setMultiline(wrap);
  f->setAutoSize(autoSize);
  f->setText(text);
  return f;
}

struct LineCase {
  const char* name;
  std::string text;
  bool wrap;
  std::vector<std::string> lines;
};

TEST(TextField, LinesBreakAtHardBreaksAndWhereTheNextWordWouldNotFit) {
  const std::vector<LineCase> cases = {
      {"one short line", "hello", true, {"hello"}},
      {"words wrap", "hello world foo", true, {"hello", "world", "foo"}},
      {"words that fit share a line", "ab cd ef", true, {"ab cd ef"}},
      {"without wrap one line per paragraph", "hello world foo bar baz", false, {"hello world foo bar baz"}},
      {"every kind of hard break", "a\nb\r\nc\rd", false, {"a", "b", "c", "d"}},
      {"a word longer than the line is split", "abcdefghijklmnopq", true, {"abcdefgh", "ijklmnop", "q"}},
      {"an empty text has one empty line", "", true, {""}},
      {"an empty paragraph is a line", "top\n\nend", true, {"top", "", "end"}},
      {"multi-byte characters count once", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", true,
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto f = field(tc.text, tc.wrap, rt::AutoSize::None);
    std::vector<std::string> got;
    for (const auto& l : f->lines()) got.push_back(l.text);
    EXPECT_EQ(got, tc.lines);
    EXPECT_EQ(f->numLines(), static_cast<int>(tc.lines.size()));
    EXPECT_DOUBLE_EQ(f->textHeight(), tc.text.empty() ? 0 : 24.0 * tc.lines.size());
  }
}

TEST(TextField, AutoSizeFitsTheBoxToTheText) {
  // Word-wrapped: the height follows the lines, the width and top stay.
  auto wrapped = field("hello world foo", true, rt::AutoSize::Center);
  EXPECT_EQ(wrapped->numLines(), 3);
  EXPECT_DOUBLE_EQ(wrapped->height(), 3 * 24 + 4);
  EXPECT_DOUBLE_EQ(wrapped->width(), 100);
  EXPECT_EQ(wrapped->x(), 0);
  EXPECT_LE(wrapped->textHeight(), wrapped->height() - 4) << "the text fits";

  // Not wrapped: the width follows the text around the anchored edge.
  struct Case {
    rt::AutoSize mode;
    double x;
  };
  for (const Case& c : std::vector<Case>{{rt::AutoSize::Left, 0}, {rt::AutoSize::Center, 26}, {rt::AutoSize::Right, 52}}) {
    auto f = field("abcd", false, c.mode);  // 44 px of text in a 48 px box
    EXPECT_DOUBLE_EQ(f->width(), 48);
    EXPECT_DOUBLE_EQ(f->x(), c.x);
    EXPECT_DOUBLE_EQ(f->height(), 28);
  }

  // Without auto-size the box keeps its size and the text may overflow it.
  auto fixed = field("hello world foo", true, rt::AutoSize::None);
  EXPECT_DOUBLE_EQ(fixed->height(), 30);
  EXPECT_GT(fixed->textHeight(), fixed->height());
}

TEST(TextField, AnAutoSizedFieldCanBeRecentredByHalfItsGrowth) {
  auto f = field("one", true, rt::AutoSize::Center);
  f->setY(200);
  double before = f->height();
  f->setText("one two three four");
  f->setY(f->y() - (f->height() - before) / 2);
  EXPECT_EQ(f->numLines(), 3);
  EXPECT_DOUBLE_EQ(f->y(), 200 - 24);
}

TEST(TextField, ContentSetsBoxFormatAndFlags) {
  rt::content::TextDef def;
  def.text = "alpha beta";
  def.width = 60;
  def.height = 40;
  def.size = 10;
  def.bold = true;
  def.wordWrap = true;
  def.autoSize = "left";
  rt::TextField f;
  f.applyDef(def);
  EXPECT_TRUE(f.format().bold);
  EXPECT_EQ(f.autoSize(), rt::AutoSize::Left);
  // Bold size 10: 6 px a character, 56 px inside: "alpha beta" is 60 px.
  EXPECT_EQ(f.numLines(), 2);
  EXPECT_DOUBLE_EQ(f.boxHeight(), 2 * 12 + 4);
}

class FixedWidth : public rt::TextMeasurer {
 public:
  double runWidth(std::string_view s, const rt::TextFormat&) const override { return 30.0 * s.size(); }
  double lineHeight(const rt::TextFormat&) const override { return 50; }
};

TEST(TextField, TheMeasurerCanBeReplaced) {
  auto f = field("ab cd", true, rt::AutoSize::None);
  EXPECT_EQ(f->numLines(), 1);
  rt::setTextMeasurer(std::make_shared<FixedWidth>());
  f->relayout();
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_DOUBLE_EQ(f->textHeight(), 100);
  rt::setTextMeasurer(nullptr);
  f->relayout();
  EXPECT_EQ(f->numLines(), 1);
}

}  // namespace
