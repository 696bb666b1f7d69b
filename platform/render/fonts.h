// Real fonts for text: a library of font faces read through SDL2_ttf (with
// HarfBuzz shaping), the split of a line of text into runs by writing system,
// direction and font, and the text measurer that the display runtime lays
// text fields out with.
//
// Faces. One face serves each writing system the game's languages use:
// Noto Sans for Latin, Greek and Cyrillic (and Vietnamese), Noto Sans Arabic,
// Hebrew, Thai and Devanagari, and Noto Sans CJK for Han, Kana and Hangul
// (its Japanese, Korean, simplified and traditional Chinese faces). DejaVu
// Sans is a further fallback. A code point that its writing system's face
// lacks is drawn with the first face that has it.
//
// Lines. A line is split into runs: first into levels of direction (a
// simplified Unicode bidirectional algorithm: the first strong character sets
// the line's direction; Hebrew and Arabic letters run right to left, other
// letters left to right, European numbers left to right inside right-to-left
// text, neutral characters take the direction of their neighbours when both
// agree and the line's otherwise), then by face and script. Runs are shaped
// one at a time, right-to-left ones in that direction, and placed in visual
// order. Spaces, digits and punctuation stay in the face of the text around
// them.
//
// Sizes. Text is measured at its format's size (stage pixels, to a quarter
// pixel) and drawn at the size it has on the output, so that layout is the
// same whatever the window's scale and the same fonts always give the same
// metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/text_field.h"

namespace plat {

enum class Script { Common, Inherited, Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Devanagari, Han, Kana, Hangul, Other };

// The writing system of a code point, for the choice of a face.
Script scriptOf(char32_t cp);

// Which regional forms Han characters take when the line gives no hint
// (a line with Kana is Japanese, one with Hangul Korean).
enum class HanVariant { Simplified, Traditional, Japanese, Korean };
// "chineseT" traditional, "japanese", "korean", anything else simplified.
HanVariant hanVariantForLanguage(std::string_view languageId);

// UTF-8 to code points: malformed bytes become U+FFFD, one per byte.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

// One shaped piece of a line.
struct TextRun {
  std::string text;    // UTF-8, in reading order
  int face = 0;        // index into the library's faces
  bool rtl = false;    // shaped right to left
  std::string script;  // ISO 15924 tag given to the shaper ("Latn", "Arab", ...)
  double x = 0;        // left edge, from the line's left edge (layout pixels)
  double width = 0;    // advance width (layout pixels)
};

struct LineLayout {
  std::vector<TextRun> runs;  // in visual order, left to right
  double width = 0;
  bool rtl = false;  // the line's own direction
};

// A run drawn as coverage, one byte a pixel, with the baseline baseline
// pixels below its top row. Rows are stride bytes apart (a multiple of 4, as
// pixman reads masks).
struct TextMask {
  int width = 0, height = 0;
  int stride = 0;
  int baseline = 0;
  std::vector<std::uint8_t> alpha;
};

class FontLibrary {
 public:
  // Face indices of the built-in faces.
  enum FaceId { kSans, kArabic, kHebrew, kThai, kDevanagari, kCjkJapanese, kCjkKorean, kCjkSimplified, kCjkTraditional, kDejaVu, kBuiltInFaces };

  // Finds the font files below the given folders (default: the folders in the
  // environment variable DH_FONT_DIRS, separated by ':', else /usr/share/fonts).
  // Missing files leave their faces unavailable; the library still works,
  // with whatever it found.
  static std::shared_ptr<FontLibrary> open(std::vector<std::string> folders = {});
  // One library for the whole process, opened on first use.
  static std::shared_ptr<FontLibrary> shared();

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Whether the Latin face was found; without it text is measured by the
  // runtime's default rule and not drawn.
  bool ok() const;
  int faceCount() const;
  bool faceAvailable(int face) const;
  // The face's file (regular weight), empty when it was not found.
  std::string faceFile(int face) const;
  // File names that were looked for and not found.
  std::vector<std::string> missingFiles() const;

  // Makes name (TextFormat::font) a family whose Latin text uses these files;
  // an empty bold file synthesises bold from the regular one. Returns false
  // when the regular file cannot be opened.
  bool registerFamily(const std::string& name, const std::string& regularFile, const std::string& boldFile = "");

  void setHanVariant(HanVariant v);
  HanVariant hanVariant() const;

  // Splits and measures one line (no line breaks in it).
  LineLayout layoutLine(std::string_view utf8, const rt::TextFormat& format);
  // Height of a line and the baseline's distance below its top, from the
  // format's Latin face; the same for every text.
  double lineHeight(const rt::TextFormat& format);
  double ascent(const rt::TextFormat& format);

  // Code points of the text that no available face has a glyph for (they
  // would show as the missing-glyph box); joiners and variation selectors
  // are not counted.
  std::vector<char32_t> missingGlyphs(std::string_view utf8, const rt::TextFormat& format);

  // The run drawn at pixelSize pixels per em; null when it draws nothing.
  std::shared_ptr<const TextMask> renderRun(const TextRun& run, const rt::TextFormat& format, double pixelSize);

  // Drops cached measurements and drawings (the caches are bounded anyway).
  void clearCaches();

 private:
  struct Impl;
  explicit FontLibrary(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The display runtime's text measurer on real fonts.
class FontTextMeasurer : public rt::TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts);
  double runWidth(std::string_view utf8, const rt::TextFormat& format) const override;
  double lineHeight(const rt::TextFormat& format) const override;
  const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

 private:
  std::shared_ptr<FontLibrary> fonts_;
};

// Makes text fields laid out from now on measure with the library (falls
// back to the runtime's default when the library has no Latin face).
void installTextMeasurer(std::shared_ptr<FontLibrary> fonts);
// Lays out again every text field in the tree below root (root included),
// after the measurer changed.
void relayoutText(rt::DisplayObject& root);

}  // namespace plat
