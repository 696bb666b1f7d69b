// Text through real fonts: script and direction runs, shaping, face choice,
// the measurer and malformed input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/fonts.h"
#include "runtime/display/text_field.h"
#include "tests/platform/render/language_samples.h"

namespace {

using plat::FontLibrary;
using plat::LineLayout;

rt::TextFormat format(double size = 24, bool bold = false) {
  rt::TextFormat f;
  f.size = size;
  f.bold = bold;
  return f;
}

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts = FontLibrary::shared();
    ASSERT_TRUE(fonts && fonts->ok()) << "Noto Sans not found below /usr/share/fonts (fonts-noto-core)";
  }
  void TearDown() override { fonts->setHanVariant(plat::HanVariant::Simplified); }
  std::shared_ptr<FontLibrary> fonts;
};

// Every language's sample: a face for every code point, a width, and the
// runs shaped in the sample's script.
TEST_F(FontsTest, EveryLanguageHasGlyphsAndWidth) {
  for (const auto& s : render_test::kLanguageSamples) {
    SCOPED_TRACE(s.id);
    fonts->setHanVariant(plat::hanVariantForLanguage(s.id));
    EXPECT_TRUE(fonts->missingGlyphs(s.text, format()).empty());
    LineLayout l = fonts->layoutLine(s.text, format());
    EXPECT_GT(l.width, 0);
    ASSERT_FALSE(l.runs.empty());
    bool sawScript = false;
    for (const auto& r : l.runs) {
      EXPECT_TRUE(fonts->faceAvailable(r.face));
      sawScript = sawScript || r.script == s.script;
    }
    EXPECT_TRUE(sawScript) << "no run shaped as " << s.script;
  }
}

// The missing-glyph check itself: code points no installed face has are reported.
TEST_F(FontsTest, UncoveredCodePointsAreReported) {
  // U+FFFF is a noncharacter, U+10FFFD private use: no font draws them.
  std::string text = "a" + plat::encodeUtf8(std::u32string{0xFFFF, 0x10FFFD}) + "b";
  std::vector<char32_t> missing = fonts->missingGlyphs(text, format());
  EXPECT_EQ(missing, (std::vector<char32_t>{0xFFFF, 0x10FFFD}));
}

struct FaceCase {
  const char* name;
  const char* text;
  plat::HanVariant variant;
  int face;
};

TEST_F(FontsTest, FaceFollowsScriptAndHanVariant) {
  const FaceCase cases[] = {
      {"latin", "key", plat::HanVariant::Simplified, FontLibrary::kSans},
      {"cyrillic", "ключ", plat::HanVariant::Simplified, FontLibrary::kSans},
      {"arabic", "مفتاح", plat::HanVariant::Simplified, FontLibrary::kArabic},
      {"hebrew", "מפתח", plat::HanVariant::Simplified, FontLibrary::kHebrew},
      {"thai", "กุญแจ", plat::HanVariant::Simplified, FontLibrary::kThai},
      {"devanagari", "चाबी", plat::HanVariant::Simplified, FontLibrary::kDevanagari},
      {"han simplified", "钥匙", plat::HanVariant::Simplified, FontLibrary::kCjkSimplified},
      {"han traditional", "鑰匙", plat::HanVariant::Traditional, FontLibrary::kCjkTraditional},
      {"han beside kana is japanese", "鍵を", plat::HanVariant::Simplified, FontLibrary::kCjkJapanese},
      {"hangul", "열쇠", plat::HanVariant::Traditional, FontLibrary::kCjkKorean},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fonts->setHanVariant(c.variant);
    LineLayout l = fonts->layoutLine(c.text, format());
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].face, c.face);
  }
}

// Arabic letters join: the shaped word is narrower than its letters set
// apart in their isolated forms.
TEST_F(FontsTest, ArabicIsShaped) {
  const std::u32string word = U"ابحث";
  double joined = fonts->layoutLine(plat::encodeUtf8(word), format(48)).width;
  double apart = 0;
  for (char32_t c : word) apart += fonts->layoutLine(plat::encodeUtf8(std::u32string(1, c)), format(48)).width;
  EXPECT_LT(joined, apart * 0.9);
}

struct RunExpect {
  std::string text;
  bool rtl;
};
struct BidiCase {
  const char* name;
  const char* text;
  bool lineRtl;
  std::vector<RunExpect> runs;  // left to right on screen
};

TEST_F(FontsTest, DirectionRunsAreInVisualOrder) {
  const BidiCase cases[] = {
      {"latin only", "abc def", false, {{"abc def", false}}},
      {"hebrew only", "אבג דה", true, {{"אבג דה", true}}},
      {"hebrew inside latin", "abc אבג def", false, {{"abc ", false}, {"אבג", true}, {" def", false}}},
      {"latin inside hebrew", "אבג abc דה", true, {{" דה", true}, {"abc", false}, {"אבג ", true}}},
      {"number after hebrew", "שלום 123", true, {{"123", false}, {"שלום ", true}}},
      {"number after latin in hebrew line", "אב x1", true, {{"x1", false}, {"אב ", true}}},
      {"arabic with number", "باب 42", true, {{"42", false}, {"باب ", true}}},
      {"trailing space keeps line direction", "abc אבג ", false, {{"abc ", false}, {"אבג", true}, {" ", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineLayout l = fonts->layoutLine(c.text, format());
    EXPECT_EQ(l.rtl, c.lineRtl);
    // Runs of one direction may be split further by face; join them for the comparison.
    std::vector<RunExpect> got;
    for (const auto& r : l.runs) {
      if (!got.empty() && got.back().rtl == r.rtl && r.rtl == false) {
        got.back().text += r.text;
      } else if (!got.empty() && got.back().rtl && r.rtl) {
        got.back().text = r.text + got.back().text;  // visually left of the previous piece
      } else {
        got.push_back(RunExpect{r.text, r.rtl});
      }
    }
    ASSERT_EQ(got.size(), c.runs.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.runs[i].text) << "run " << i;
      EXPECT_EQ(got[i].rtl, c.runs[i].rtl) << "run " << i;
    }
    // Runs abut from 0 to the line's width.
    double x = 0;
    for (const auto& r : l.runs) {
      EXPECT_DOUBLE_EQ(r.x, x);
      x += r.width;
    }
    EXPECT_DOUBLE_EQ(l.width, x);
  }
}

// Metrics are a function of the fonts alone: a second library reading the
// same files measures the same; bold is wider; the line height does not
// depend on the text.
TEST_F(FontsTest, MetricsAreDeterministic) {
  auto other = FontLibrary::open();
  ASSERT_TRUE(other->ok());
  for (const auto& s : render_test::kLanguageSamples) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(fonts->layoutLine(s.text, format(30)).width, other->layoutLine(s.text, format(30)).width);
  }
  EXPECT_GT(fonts->layoutLine("Golden key", format(30, true)).width, fonts->layoutLine("Golden key", format(30)).width);
  EXPECT_GT(fonts->layoutLine("Golden key", format(40)).width, fonts->layoutLine("Golden key", format(20)).width);
  plat::FontTextMeasurer m(fonts);
  EXPECT_EQ(m.lineHeight(format(30)), fonts->lineHeight(format(30)));
  EXPECT_GT(m.lineHeight(format(30)), 30);
  EXPECT_LT(m.lineHeight(format(30)), 30 * 1.6);
}

// Text fields laid out with the installed measurer use the real widths, also
// for word wrapping.
TEST_F(FontsTest, TextFieldsLayOutWithRealFonts) {
  plat::installTextMeasurer(fonts);
  rt::TextField field;
  field.setFormat(format(20));
  field.setText("iiiiiiii");
  double narrow = field.textWidth();
  field.setText("WWWWWWWW");
  double wide = field.textWidth();
  // The runtime's default measures every code point alike.
  EXPECT_GT(wide, narrow * 2);
  EXPECT_EQ(wide, fonts->layoutLine("WWWWWWWW", format(20)).width);

  field.setWordWrap(true);
  field.setWidth(fonts->layoutLine("golden key", format(20)).width + 2 * rt::TextField::kGutter);
  field.setText("golden key golden key");
  EXPECT_EQ(field.numLines(), 2);
  EXPECT_EQ(field.lines()[0].text, "golden key");
  rt::setTextMeasurer(nullptr);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string want;
};

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  const Utf8Case cases[] = {
      {"ascii and two-byte", "a\xC3\xA9", U"a\u00E9"},
      {"four-byte", "\xF0\x9F\x94\x91", U"\U0001F511"},
      {"lone continuation", "a\x80z", U"a\uFFFDz"},
      {"truncated three-byte", "\xE6\x89", U"\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::decodeUtf8(c.bytes), c.want);
  }
  EXPECT_EQ(plat::encodeUtf8(U"a\u00E9\U0001F511"), "a\xC3\xA9\xF0\x9F\x94\x91");
}

TEST_F(FontsTest, MalformedAndControlTextIsMeasuredSafely) {
  const std::string texts[] = {"\xFF\xFE garbage \xC3", std::string("nul\0inside", 10), "\x01\x02\x1F", "tab\there",
                               std::string(5000, 'x')};
  for (const auto& t : texts) {
    LineLayout l = fonts->layoutLine(t, format());
    EXPECT_GE(l.width, 0);
    for (const auto& r : l.runs) {
      EXPECT_EQ(r.text.find('\0'), std::string::npos);
      EXPECT_EQ(r.text.find('\t'), std::string::npos);
    }
  }
  EXPECT_EQ(fonts->layoutLine("\x01\x02", format()).width, 0);
}

// Without any font the library reports what it lacks and the measurer
// falls back to the runtime's rule.
TEST(FontLibraryTest, MissingFontsFallBack) {
  auto none = FontLibrary::open({"/nonexistent-font-folder"});
  EXPECT_FALSE(none->ok());
  EXPECT_FALSE(none->missingFiles().empty());
  plat::FontTextMeasurer m(none);
  rt::DefaultTextMeasurer d;
  rt::TextFormat f;
  EXPECT_EQ(m.runWidth("abc", f), d.runWidth("abc", f));
  EXPECT_EQ(m.lineHeight(f), d.lineHeight(f));
  plat::TextRun run;
  run.text = "abc";
  EXPECT_EQ(none->renderRun(run, f, 12), nullptr);
}

TEST_F(FontsTest, RegisteredFamilyServesLatinText) {
  std::string dejavu = fonts->faceFile(FontLibrary::kDejaVu);
  ASSERT_FALSE(dejavu.empty());
  auto lib = FontLibrary::open();
  EXPECT_FALSE(lib->registerFamily("Broken", "/nonexistent.ttf"));
  ASSERT_TRUE(lib->registerFamily("Plain", dejavu));
  rt::TextFormat f = format();
  f.font = "Plain";
  LineLayout l = lib->layoutLine("key", f);
  ASSERT_EQ(l.runs.size(), 1u);
  EXPECT_EQ(lib->faceFile(l.runs[0].face), dejavu);
  f.font = "Unknown family";
  EXPECT_EQ(lib->layoutLine("key", f).runs[0].face, FontLibrary::kSans);
}

}  // namespace
